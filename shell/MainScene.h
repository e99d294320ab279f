#pragma once
// The scene the game goes back to between runs (menus and hangar). Until that scene is built,
// the title scene stands in for it.

namespace shell {

inline constexpr const char* kMainScene = "MainScene";
inline constexpr const char* kTitleScene = "Start";

// The scene that loading "MainScene" opens: itself when the build list holds it, else the
// title scene (said once in the log).
const char* MainSceneToLoad();
// Loads it at the end of the frame.
void LoadMainScene();

}  // namespace shell
