#pragma once
// The scene the game goes back to between runs: the menus and the hangar.

namespace shell {

inline constexpr const char* kMainScene = "MainScene";

// The scene that loading "MainScene" opens (the menus name it through here).
inline const char* MainSceneToLoad() { return kMainScene; }
// Loads it at the end of the frame.
void LoadMainScene();

}  // namespace shell
