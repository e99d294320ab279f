#pragma once
// The scene the game goes back to between runs: the menus and the hangar.

namespace shell {

inline constexpr const char* kMainScene = "MainScene";

// Loads it at the end of the frame.
void LoadMainScene();

}  // namespace shell
