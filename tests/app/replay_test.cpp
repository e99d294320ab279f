// Recording a run and playing it back through the binary: the same world to the last frame, the
// first checkpoint after an edited input, other content and damaged files refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/app/ReplayFile.h"
#include "tests/e2e/BinaryRun.h"

namespace {

namespace fs = std::filesystem;

std::string Data(const std::string& name) { return std::string(KP_TEST_DATA_DIR) + "/" + name; }

std::string Times(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A flight in Woods: take off, steer with the finger held, lift it for slow time, touch again,
// the game to the background and back (it waits on the pause screen then).
constexpr const char* kFlight =
    "5 down 270 450\n6 up 270 450\n40 down 270 720\n50 move 150 700\n70 move 380 690\n"
    "90 up 380 690\n110 down 300 700\n130 move 120 690\n150 move 420 700\n170 pause\n"
    "174 resume\n";

class Replay : public kptest::BinaryRun {
 protected:
  // Records the flight (`frames` frames) and dumps its last tree: the replay's path.
  std::string Record(long frames, nlohmann::json* last = nullptr) {
    const std::string replay = (dir / "run.replay").string();
    auto dumps =
        RunHeadless("--scene Woods --frames " + std::to_string(frames) + " --record " + replay,
                    kFlight, {frames});
    if (last) *last = dumps[frames];
    return replay;
  }
  kptest::GameRun Play(const std::string& args) const {
    return kptest::RunGameApart("--headless " + args,
                                "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ");
  }
};

TEST_F(Replay, RecordedRunPlaysBackToTheSameTree) {
  nlohmann::json recorded;
  const std::string replay = Record(200, &recorded);
  const std::string text = ReadText(replay);
  // The frame's input as the game read it, the pause and resume, a checksum every 60 frames and
  // at the end.
  for (const char* line :
       {"\n5 in ph ", "\n6 in r ", "\n50 in hm ", "\n170 pause\n", "\n174 resume\n", "\n60 check ",
        "\n180 check ", "\n200 check ", "\nend 200\n", "\nprofile file\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
  const fs::path tree = dir / "played.json";
  kptest::GameRun r =
      Play("--profile " + profile + " --replay " + replay + " --dump-tree 200:" + tree.string());
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json played = nlohmann::json::parse(ReadText(tree));
  EXPECT_EQ(played, recorded) << "the replay's last tree differs from the recorded run's";
  // Made on a profile file, it is not played on a scratch one, which would fly another plane.
  r = Play("--replay " + replay);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("was recorded on a profile file: give --profile"), std::string::npos)
      << r.err;
}

TEST_F(Replay, AnEditedInputStopsAtTheFirstCheckpointAfterIt) {
  const std::string replay = Record(300);
  std::string text = ReadText(replay);
  // The finger that moved at frame 130 moves elsewhere: the plane follows another path from
  // there, and the checksum after frame 180 is the first that cannot match.
  std::regex line("\n130 in hm [0-9.e+-]+ ");
  ASSERT_TRUE(std::regex_search(text, line)) << text;
  std::ofstream(replay) << std::regex_replace(text, line, "\n130 in hm 500 ");
  kptest::GameRun r = Play("--profile " + profile + " --replay " + replay);
  EXPECT_EQ(r.code, 3);
  EXPECT_EQ(r.err, "kobbin-plane: replay " + replay +
                       ": the world differs from the recording at frame 180\n");
  // Played only as far as the edit, it still matches.
  r = Play("--profile " + profile + " --replay " + replay + " --frames 120");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(Replay, TheGameOptionsOfTheRunComeBackWithIt) {
  const std::string replay = (dir / "stage.replay").string();
  Game("--headless --scene Woods --stage 4 --frames 60 --record " + replay);
  std::string text = ReadText(replay);
  ASSERT_NE(text.find("\noption --stage 4\n"), std::string::npos) << text;
  kptest::GameRun r = Play("--replay " + replay);
  EXPECT_EQ(r.code, 0) << r.err;
  // Played at another stage, the world is another from the start.
  std::ofstream(replay) << std::regex_replace(text, std::regex("--stage 4"), "--stage 1");
  r = Play("--replay " + replay);
  EXPECT_EQ(r.code, 3);
  EXPECT_NE(r.err.find("differs from the recording at frame 0"), std::string::npos) << r.err;
}

TEST_F(Replay, AReplayOfOtherContentIsRefusedNamingBothHashes) {
  const std::string replay = (dir / "fixture.replay").string();
  Game("--headless --content " + Data("runner") + " --frames 30 --record " + replay);
  std::smatch m;
  const std::string text = ReadText(replay);
  ASSERT_TRUE(std::regex_search(text, m, std::regex("content ([0-9a-f]{16})"))) << text;
  kptest::GameRun r = Play("--replay " + replay);
  EXPECT_EQ(r.code, 2);
  std::smatch here;
  ASSERT_TRUE(std::regex_search(r.err, here,
                                std::regex("recorded for other content \\(content " + m[1].str() +
                                           "\\); this content is ([0-9a-f]{16})\n$")))
      << r.err;
  EXPECT_NE(here[1].str(), m[1].str());
  // On the content it was made for, it plays.
  r = Play("--content " + Data("runner") + " --replay " + replay);
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST(ReplayFile, DamagedFilesAreRefusedByLineAndField) {
  const std::string head =
      "kobbin-plane replay 1\ncontent 00000000000000ff\nseed 7\ndt 0.016666666666666666\n"
      "scene Woods\nprofile scratch\nevery 60\n";
  struct Case {
    std::string text, message;
  };
  const Case cases[] = {
      {"", "replay.txt: is empty, not a replay"},
      {"kobbin-plane replay 2\n",
       "replay.txt: line 1: version \"2\" is not one this game reads (1)"},
      {"{\"scene\": 1}\n", "replay.txt: line 1: does not start with \"kobbin-plane replay 1\""},
      {head + "0 check 0000000000000001\n60 in h 1 2\n", "has no \"end\" line"},
      {head + "end 10\n11 in h 1 2\n", "line 9: nothing may follow the \"end\" line"},
      {"kobbin-plane replay 1\ncontent 00ff\n", "line 2: content \"00ff\" must be 16 hex digits"},
      {"kobbin-plane replay 1\nseed 18446744073709551616\n",
       "line 2: seed \"18446744073709551616\" must be a whole number from 0"},
      {"kobbin-plane replay 1\ndt nan\n", "line 2: dt \"nan\" must be a number of seconds"},
      {"kobbin-plane replay 1\ndt 0\n", "line 2: dt \"0\" must be a number of seconds"},
      {"kobbin-plane replay 1\nseed 1\nseed 2\n", "line 3: \"seed\" is given twice"},
      {"kobbin-plane replay 1\nframes 3\n", "line 2: unknown line \"frames\""},
      {"kobbin-plane replay 1\nseed 1\n5 in h 1 2\n", "line 3: the \"content\" line is missing"},
      {head + "5 in h 1 2\nseed 3\n", "line 9: \"seed\" belongs before the first frame line"},
      {head + "5 in hx 1 2\n", "line 8: \"in\": \"hx\" holds letters other than p r h b m k g"},
      {head + "5 in hk 1 2 s1\n", "line 8: \"in\": \"s1\" must be s and two hex digits"},
      {head + "5 in hk 1 2 sxy\n", "line 8: \"in\": \"sxy\" must be s and two hex digits"},
      {head + "5 in h 1\n", "line 8: \"in\" needs its letters"},
      {head + "5 in h inf 2\n", "line 8: X \"inf\" must be a finite number of pixels"},
      {head + "5 in h 1 2\n5 in m 1 2\n", "line 9: a second \"in\" line for frame 5"},
      {head + "9 in h 1 2\n5 in h 1 2\n", "line 9: frame 5 comes after frame 9"},
      {head + "99999999999 in h 1 2\n", "line 8: frame \"99999999999\" must be a whole number"},
      {head + "0 in h 1 2\n", "line 8: \"in\" at frame 0"},
      {head + "60 check 12\n", "line 8: \"check\" needs the checksum"},
      {head + "60 jump\n", "line 8: unknown item \"jump\""},
      {head + "60 pause now\n", "line 8: unexpected \"now\" at the end of the line"},
      {head + "end\n", "line 8: \"end\" needs the last frame"},
      {head + Times("3 pause\n", 17), "line 24: more than 16 pauses and resumes before frame 3"},
      {"kobbin-plane replay 1\noption stage 3\n", "line 2: option \"stage\" must be a game option"},
      {"kobbin-plane replay 1\nprofile mine\n", "line 2: profile \"mine\" must be"},
      {"kobbin-plane replay 1\nscene A\x01"
       "B\n",
       "line 2: the scene \"A\\x01B\" is not a scene"},
  };
  for (const Case& c : cases) {
    kp::ReplayData d;
    std::string error;
    EXPECT_FALSE(kp::ParseReplay(c.text, "replay.txt", &d, &error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\ngave: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // What a recording writes reads back as it was.
  kp::ReplayData d;
  std::string error;
  kp::InputEvents e{true, false, true, false, true, {270.25f, 0.1f}};
  // Keys were the last control on frame 7, which pressed shortcuts 2 and 8.
  kp::InputEvents keys{false, false, true, false, false, {270.25f, 0.1f}, kp::Control::Keys, 0x82};
  ASSERT_TRUE(kp::ParseReplay(head + "option --stage 4\n" + kp::ReplayInputLine(5, e) +
                                  kp::ReplayPauseLine(6, true) + kp::ReplayInputLine(7, keys) +
                                  kp::ReplayCheckLine(60, 0xabcdefULL) + kp::ReplayEndLine(60),
                              "replay.txt", &d, &error))
      << error;
  EXPECT_EQ(d.seed, 7u);
  EXPECT_EQ(d.dt, 0.016666666666666666);
  EXPECT_EQ(d.scene, "Woods");
  ASSERT_EQ(d.options.size(), 1u);
  EXPECT_EQ(d.options[0].first, "--stage");
  kp::InputEvents last;
  kp::InputEvents five = (d.InputAt(4, last), d.InputAt(5, last));
  EXPECT_TRUE(five.pressed && five.held && five.moved && !five.released && !five.back);
  EXPECT_EQ(five.position.x, 270.25f);
  EXPECT_EQ(five.position.y, 0.1f);
  kp::InputEvents six = d.InputAt(6, last);  // no line: held on where it was, no event
  EXPECT_TRUE(six.held && !six.pressed && !six.moved && six.position.x == 270.25f);
  EXPECT_EQ(six.control, kp::Control::Touch);
  kp::InputEvents seven = d.InputAt(7, last);
  EXPECT_EQ(seven.control, kp::Control::Keys);
  EXPECT_EQ(seven.shortcuts, 0x82u);
  kp::InputEvents eight = d.InputAt(8, last);  // the control stays, a shortcut is pressed once
  EXPECT_EQ(eight.control, kp::Control::Keys);
  EXPECT_EQ(eight.shortcuts, 0u);
  EXPECT_EQ(d.checks.at(60), 0xabcdefULL);
  EXPECT_EQ(d.end, 60);
}

TEST_F(Replay, RefusedFilesAndOptionsSayWhatIsWrong) {
  const std::string bad = (dir / "bad.replay").string();
  std::ofstream(bad) << "kobbin-plane replay 1\ncontent zz\n";
  struct Case {
    std::string args, message;
  };
  const Case cases[] = {
      {"--replay " + bad, "kobbin-plane: " + bad + ": line 2: content \"zz\" must be 16 hex"},
      {"--replay " + dir.string(), "kobbin-plane: " + dir.string() + ": is a folder, not a replay"},
      {"--replay /dev/zero", "kobbin-plane: /dev/zero: is not a regular file"},
      {"--replay " + (dir / "none").string(), (dir / "none").string() + ": cannot be read"},
      {"--replay " + bad + " --seed 3", "--replay plays the run as it was recorded: --seed is not"},
      {"--replay " + bad + " --stage 3", "--stage is not taken with it"},
      {"--replay \"\"", "--replay: the value is empty"},
      {"--scene Woods --record " + (dir / "no" / "such" / "r").string(), "cannot be written"},
  };
  for (const Case& c : cases) {
    kptest::GameRun r = Play(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\ngave: " << r.err;
  }
}

TEST_F(Replay, TheCommittedWoodsFlightStillMatches) {
  // If content or the game changes on purpose: bash scripts/record-replays.sh
  kptest::GameRun r = Play("--replay " + Data("replays/woods.replay"));
  EXPECT_EQ(r.code, 0) << r.err
                       << "(re-record with bash scripts/record-replays.sh when the "
                          "content or the game changed on purpose)";
}

}  // namespace
