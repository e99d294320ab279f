/*
 * Plays the game as a separate process and turns what it dumps into data a test can query. Run
 * writes the input script to a temporary folder, starts the binary through the shell and parses
 * one JSON tree per requested frame; the Dump lookups then search such a tree by object path.
 * Problems are reported as test failures and a neutral value is returned, so a caller carries on
 * after them.
 */
#include "tests/plane/WoodsRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace woods {

// The pointer leads into this dump's own tree, so it is good only while the dump lives unchanged.
const nlohmann::json* Dump::Find(const std::string& path) const {
  for (auto& o : tree.at("objects"))
    if (o.at("path") == path) return &o;
  ADD_FAILURE() << "no object " << path << " in the dump";
  return nullptr;
}

// A missing object reads as inactive, but Find has already failed the test, so a mistyped path
// can't pass as a hidden object.
bool Dump::Active(const std::string& path) const {
  auto* o = Find(path);
  return o && o->at("active").get<bool>();
}

float Dump::X(const std::string& path) const {
  auto* o = Find(path);
  return o ? o->at("position")[0].get<float>() : 0;
}

float Dump::Y(const std::string& path) const {
  auto* o = Find(path);
  return o ? o->at("position")[1].get<float>() : 0;
}

float Dump::RotationY(const std::string& path) const {
  auto* o = Find(path);
  return o ? o->at("rotation")[1].get<float>() : 0;
}

std::map<long, Dump> Run(const std::string& script, const std::vector<long>& at, long frames,
                         const std::string& options) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running side by side apart; the random number separates
  // calls within one process.
  fs::path dir = fs::temp_directory_path() /
                 ("kp_woods_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand()));
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the script is fully written
  // before the game starts.
  std::ofstream(dir / "input.txt") << script;
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KP_GAME_BINARY +
                    " --headless --scene Woods --frames " + std::to_string(frames) + " --input " +
                    (dir / "input.txt").string();
  for (long f : at)
    cmd +=
        " --dump-tree " + std::to_string(f) + ":" + (dir / (std::to_string(f) + ".json")).string();
  if (!options.empty()) cmd += " " + options;
  cmd += " 2>" + (dir / "stderr.txt").string();
  int rc = std::system(cmd.c_str());
  std::map<long, Dump> out;
  // The map comes back empty and the folder stays on disk, with the script and the error output in
  // it.
  if (rc != 0) {
    std::ifstream err(dir / "stderr.txt");
    std::string text((std::istreambuf_iterator<char>(err)), {});
    ADD_FAILURE() << cmd << " exited with " << rc << ": " << text;
    return out;
  }
  for (long f : at) {
    std::ifstream in(dir / (std::to_string(f) + ".json"));
    out[f].tree = nlohmann::json::parse(in);
  }
  fs::remove_all(dir);
  return out;
}

std::string MakeProfile(const std::string& values) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() /
                 ("kp_profile_" + std::to_string(::getpid()) + "_" + std::to_string(std::rand()));
  fs::create_directories(dir);
  std::string path = (dir / "profile.db").string();
  std::string cmd = std::string(KP_GAME_BINARY) + " profile set " + values + " --profile " + path +
                    " >/dev/null 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  return path;
}

}  // namespace woods
