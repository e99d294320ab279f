// A start that cannot run (a scene that is not there, content that does not load) makes no
// profile file, no lock and no folder, and leaves an existing profile exactly as it was.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/profile/GameBinary.h"
#include "tests/profile/ProfileTestSupport.h"

namespace fs = std::filesystem;

namespace {

using kptest::ReadAll;

// Runs the game binary with one failing argument after another and checks that the disk looks as
// it did before. The test first writes a small content folder, with one good scene and three that
// cannot start, and lets a good start create a profile. It then records the folder tree and that
// profile's bytes, and compares the state after each failed start with them. A failure has to end
// with code 2 and one line of output that names the cause.
kptest::GameRun Start(const std::string& args) {
  return kptest::RunGame("--headless --frames 1 " + args);
}

// Folders are listed as well as files, so an empty folder left behind would show. File contents
// are not compared here.
std::set<std::string> Tree(const fs::path& folder) {
  std::set<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(e.path(), folder).string());
  return names;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // The temporary stream is closed at the end of the statement, so the text is written out before
  // the game is started.
  std::ofstream(file) << text;
}

}  // namespace

TEST(ProfileStart, AStartThatFailsMakesNoProfileAndChangesNone) {
  kptest::TempDir dir;
  fs::path content = dir.File("content"), profiles = dir.File("profiles");
  Write(content / "build.json", R"({"scenes": ["Good", "Broken", "Strange", "Dangling"]})");
  Write(content / "scenes/Good.json", R"({"objects": [{"name": "A"}]})");
  Write(content / "scenes/Broken.json", R"({"objects": [{"name": "A",)");
  Write(content / "scenes/Strange.json",
        R"({"objects": [{"name": "A", "components": [{"type": "NoSuchComponent"}]}]})");
  // Only building the objects finds this one, after the profile is open: what the start made
  // is taken back.
  Write(content / "scenes/Dangling.json",
        R"({"objects": [{"name": "A", "components": [)"
        R"({"type": "TestReleaseSwitch", "target": {"ref": "Nowhere"}}]}]})");
  std::string existing = (profiles / "old.db").string();
  ASSERT_EQ(Start("--content '" + content.string() + "' --profile '" + existing + "'").code, 0);
  // Taken after the good start, so the profile it made belongs to the expected state.
  const std::string stored = ReadAll(existing);
  const std::set<std::string> before = Tree(dir.File(""));

  struct Case {
    const char* what;
    std::string args;
    std::string said;
  };
  const Case cases[] = {
      {"a scene name that is not there", "--scene Elsewhere", "Elsewhere"},
      {"a build index beyond the list", "--scene 7", "no scene has build index 7"},
      {"a scene file that does not parse", "--scene Broken", "Broken.json"},
      {"a component type that does not exist", "--scene Strange", "NoSuchComponent"},
      {"a reference that names no object", "--scene Dangling", "\"Nowhere\" names no object"},
  };
  for (const Case& c : cases) {
    // A path whose folders do not exist, a new file in an existing folder, and a profile that is
    // already there: each could leave something different behind.
    for (const std::string& profile :
         {(profiles / "new/sub/profile.db").string(), (profiles / "fresh.db").string(), existing}) {
      SCOPED_TRACE(std::string(c.what) + ", " + profile);
      kptest::GameRun r =
          Start("--content '" + content.string() + "' " + c.args + " --profile '" + profile + "'");
      EXPECT_EQ(r.code, 2) << r.out;
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
      EXPECT_NE(r.out.find(c.said), std::string::npos) << r.out;
      EXPECT_EQ(Tree(dir.File("")), before) << "no file, lock or folder made";
      EXPECT_EQ(ReadAll(existing), stored);
    }
  }
}
