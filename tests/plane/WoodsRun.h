#pragma once
// Runs the game binary headless on "Woods" with a scripted input and reads the dumped trees.

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace woods {

struct Dump {
  nlohmann::json tree;
  const nlohmann::json* Find(const std::string& path) const;
  bool Active(const std::string& path) const;
  float X(const std::string& path) const;
  float Y(const std::string& path) const;
  float RotationY(const std::string& path) const;
  float TimeScale() const { return tree.at("timeScale").get<float>(); }
};

// Runs `frames` frames with `script` (the --input format) and dumps at each of `at`; `options`
// are added to the command line (a profile, for example).
std::map<long, Dump> Run(const std::string& script, const std::vector<long>& at, long frames,
                         const std::string& options = "");

// A profile file holding `values` ("stars=500 laser=1"), written by the binary's profile
// command; removed with the returned path's folder by the caller.
std::string MakeProfile(const std::string& values);

// Screen points of the scene's controls, in window pixels from the top left.
inline constexpr int kStartCircleX = 270, kStartCircleY = 450;
inline constexpr int kPauseButtonX = 478, kPauseButtonY = 62;
inline constexpr int kControlsType2X = 345, kControlsType2Y = 480;

inline const std::string kPlane = "KobbinPlaneGameplayHOLDER";
inline const std::string kRig = "CameraRig";

}  // namespace woods
