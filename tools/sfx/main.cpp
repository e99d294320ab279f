// kp-sfx OUTPUT_DIR [NAME...]: synthesises the game's sounds and music as WAV files.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "catalog.h"
#include "wav.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: kp-sfx OUTPUT_DIR [NAME...]\n"
               "Writes every sound (or only the named ones) as OUTPUT_DIR/<name>.wav.\n");
  return 2;
}

}  // namespace

// Checks all requested names before touching the disk, so a misspelt one leaves nothing half done.
// Returns 2 for bad arguments and 1 when creating the directory, rendering or writing fails.
int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::filesystem::path dir = argv[1];
  // With no names the range is empty, which later means every clip. Repeated names collapse into
  // one, and the views stay valid because argv lives as long as main.
  std::set<std::string_view> wanted(argv + 2, argv + argc);
  for (std::string_view name : wanted) {
    bool known = false;
    for (const sfx::Clip& clip : sfx::allClips()) known = known || clip.name == name;
    if (!known) {
      std::fprintf(stderr, "kp-sfx: no sound called \"%s\"\n", std::string(name).c_str());
      return 2;
    }
  }

  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) {
    std::fprintf(stderr, "kp-sfx: cannot create directory %s: %s\n", dir.string().c_str(),
                 error.message().c_str());
    return 1;
  }

  int written = 0;
  for (const sfx::Clip& clip : sfx::allClips()) {
    if (!wanted.empty() && !wanted.contains(clip.name)) continue;
    const std::filesystem::path file = dir / (std::string(clip.name) + ".wav");
    // Rendering reports failure by exception and writing by a returned message, so both are
    // handled here. Either stops the run, and files finished earlier stay on disk.
    try {
      const std::string problem = sfx::writeWav(file, sfx::renderClip(clip));
      if (!problem.empty()) {
        std::fprintf(stderr, "kp-sfx: cannot write %s: %s\n", file.string().c_str(),
                     problem.c_str());
        return 1;
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kp-sfx: %s: %s\n", file.string().c_str(), e.what());
      return 1;
    }
    ++written;
  }
  std::printf("kp-sfx: wrote %d sounds to %s\n", written, dir.string().c_str());
  return 0;
}
