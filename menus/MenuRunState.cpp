/*
 * Holds the menus' one shared state; ResetMenus overwrites it with defaults.
 */
#include "menus/MenuRunState.h"

namespace {
MenuState menus;
}

MenuState& Menus() { return menus; }
void ResetMenus() { menus = MenuState{}; }
