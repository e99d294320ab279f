#pragma once
// The power-ups that shot-down enemies drop now and then: the kill count towards the next one,
// which of the plane's power-ups it is, and the template each one is made from.

#include <span>

namespace world {

// Counts one kill towards the next power-up. When the count reaches `dropInterval`, the count
// restarts, a new interval is drawn (`profile::DrawDropInterval`) and the answer is true: this
// kill drops one.
bool CountKillForPowerUp(int& killsSinceDrop, int& dropInterval);

// A position in the plane's power-up list, drawn until it differs from `last`. A list of one
// has no other position and gives 0; an empty list gives -1.
int DrawPowerUpPosition(int count, int last);

// The template of a power-up code (1 health, 2 double stars, 3 magnet, 4 shield, 5 armor);
// nullptr for any other code, which drops nothing.
const char* PowerUpTemplate(int code);

}  // namespace world
