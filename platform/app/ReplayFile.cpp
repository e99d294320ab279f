/*
 * Converts a recorded run between ReplayData and its text form. Reader takes the text line by line
 * through fixed stages: the opening line, the header lines, the frame lines and "end", stopping at
 * the first fault. The Replay...Line functions and ReplayHeader write the same grammar, so a
 * change to one side needs the matching change in the other. InputAt and RepeatsLast are a pair
 * too: the one rebuilds exactly those frames for which the other lets the recorder leave out the
 * line.
 */
#include "platform/app/ReplayFile.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

#include "platform/app/BoundedFile.h"
#include "platform/app/OptionNumbers.h"

namespace kp {

namespace {

// Must stay two words, since Magic reads two and joins them with one blank.
constexpr const char* kMagic = "kobbin-plane replay";
// In the order of the `set` array in ReplayInputLine, which indexes this string; FrameLine maps
// the letters back on its own.
constexpr const char* kFlagLetters = "prhbm";

std::string Number(double v) {
  char buf[40];
  // 17 significant digits bring any double back exactly, so playback steps by the very same frame
  // time.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

std::string Pixel(float v) {
  char buf[40];
  // Nine significant digits are enough to bring any float back exactly.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// Takes exactly 16 lower-case digits, so the shifts fill 64 bits and cannot overflow. A text
// ending in "2a" after zeros gives 2 << 4 | 10 = 42.
bool ReadHex(const std::string& text, uint64_t* out) {
  if (text.size() != 16) return false;
  uint64_t v = 0;
  for (char c : text) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (d < 0) return false;
    v = v << 4 | static_cast<uint64_t>(d);
  }
  *out = v;
  return true;
}

// Serves one parse: its state only moves forward, from no opening line (`number_seen_` 0) to the
// header, the body (`inBody_`) and the end (`ended_`). It fills the caller's ReplayData as it
// goes, so after a failure that holds whatever was read before the bad line.
class Reader {
 public:
  Reader(const std::string& name, ReplayData* out, std::string* error)
      : name_(name), d_(out), error_(error) {}

  bool Run(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      ++number_;
      // A "#" starts a comment anywhere in the line, even within a value.
      if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
      // Matters for the scene, which is cut from the raw line: a '\r' left by a Windows line end
      // would be refused there as a control character.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::istringstream words(line);
      std::string first;
      // Blank and comment lines are skipped here, ahead of the stage checks, so they may also
      // stand before the opening line and after "end".
      if (!(words >> first)) continue;
      if (ended_) return Fail("nothing may follow the \"end\" line");
      if (number_seen_ == 0) {
        if (!Magic(line)) return false;
        number_seen_ = 1;
        continue;
      }
      // A first word made only of digits is a frame number. "-1" goes to HeaderLine and is refused
      // there as an unknown line.
      bool ok = first.find_first_not_of("0123456789") == std::string::npos
                    ? FrameLine(first, words)
                    : HeaderLine(first, words, line);
      if (!ok) return false;
    }
    if (number_seen_ == 0) return Fail("is empty, not a replay", false);
    if (!ended_) return Fail("has no \"end\" line: the recording was cut short", false);
    return true;
  }

 private:
  // Returns false in every case, so that callers can report and leave in one statement.
  bool Fail(const std::string& what, bool withLine = true) {
    if (error_)
      *error_ = name_ + ": " + (withLine ? "line " + std::to_string(number_) + ": " : "") + what;
    return false;
  }

  bool Magic(const std::string& line) {
    std::istringstream words(line);
    std::string a, b, version, extra;
    words >> a >> b >> version;
    if (a + " " + b != kMagic)
      return Fail(std::string("does not start with \"") + kMagic + " " +
                  std::to_string(ReplayData::kVersion) + "\": not a replay");
    unsigned long long v = 0;
    // A missing version leaves the string empty, which ReadWholeNumber refuses, so it ends here as
    // well.
    if (!ReadWholeNumber(version, 0, 1000000, &v) || v != ReplayData::kVersion)
      return Fail("version " + Quoted(version) + " is not one this game reads (" +
                  std::to_string(ReplayData::kVersion) + ")");
    if (words >> extra) return Fail("unexpected " + Quoted(extra) + " at the end of the line");
    return true;
  }

  bool NoMore(std::istringstream& words) {
    std::string extra;
    if (words >> extra) return Fail("unexpected " + Quoted(extra) + " at the end of the line");
    return true;
  }

  // Also notes the key in `seen_`, where StartBody looks for the required ones. "option" may
  // repeat and is not noted.
  bool Once(const std::string& key) {
    if (inBody_) return Fail("\"" + key + "\" belongs before the first frame line");
    if (key != "option" && !seen_.emplace(key, number_).second)
      return Fail("\"" + key + "\" is given twice");
    return true;
  }

  bool HeaderLine(const std::string& key, std::istringstream& words, const std::string& line) {
    if (key == "end") return EndLine(words);
    std::string value;
    if (key == "scene") {
      if (!Once(key)) return false;
      // The first "scene" in the line is the key itself, as only blanks can precede it. For "scene
      // Dark Woods", `at` is 5, `from` 6 and `to` 15, giving the 10 characters "Dark Woods". This
      // is done apart from the other keys because the value may hold blanks or be absent.
      size_t at = line.find("scene") + 5;
      size_t from = line.find_first_not_of(" \t", at);
      size_t to = line.find_last_not_of(" \t");
      d_->scene = from == std::string::npos ? "" : line.substr(from, to + 1 - from);
      for (char c : d_->scene)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
          return Fail("the scene " + Quoted(d_->scene) + " is not a scene name or build index");
      return true;
    }
    // Unknown keys are refused before the value is read, so the message names the key and not a
    // missing value.
    if (key != "content" && key != "seed" && key != "dt" && key != "profile" && key != "option" &&
        key != "now" && key != "every")
      return Fail("unknown line " + Quoted(key) +
                  " (content, seed, dt, scene, profile, option, now, every, or a frame)");
    if (!Once(key)) return false;
    if (!(words >> value)) return Fail("\"" + key + "\" needs a value");
    if (key == "content") {
      if (!ReadHex(value, &d_->content))
        return Fail("content " + Quoted(value) + " must be 16 hex digits (0-9, a-f)");
    } else if (key == "seed") {
      if (!ReadWholeNumber(value, 0, std::numeric_limits<unsigned long long>::max(), &d_->seed))
        return Fail("seed " + Quoted(value) + " " +
                    WholeNumberRange(0, std::numeric_limits<unsigned long long>::max()));
    } else if (key == "dt") {
      if (!ReadFiniteNumber(value, &d_->dt) || d_->dt < kMinFrameTime || d_->dt > kMaxFrameTime)
        return Fail("dt " + Quoted(value) + " must be a number of seconds from " +
                    Number(kMinFrameTime) + " to " + Number(kMaxFrameTime));
    } else if (key == "profile") {
      if (value != "scratch" && value != "file")
        return Fail("profile " + Quoted(value) + " must be \"scratch\" or \"file\"");
      d_->profileFile = value == "file";
    } else if (key == "option") {
      std::string n;
      unsigned long long v = 0;
      // rfind from position 0 is a prefix test; the size test refuses a bare "--". Whether the
      // game has such an option is left to ApplyReplay.
      if (value.rfind("--", 0) != 0 || value.size() < 3)
        return Fail("option " + Quoted(value) + " must be a game option such as --stage");
      if (!(words >> n)) return Fail("option " + value + " needs its number");
      if (!ReadWholeNumber(n, 0, std::numeric_limits<unsigned long long>::max(), &v))
        return Fail("option " + value + ": " + Quoted(n) + " is not a whole number");
      if (d_->options.size() >= 64) return Fail("more than 64 options");
      d_->options.emplace_back(value, v);
    } else if (key == "now") {
      unsigned long long v = 0;
      // From 1970 to the year 9999, as --now takes it.
      if (!ReadWholeNumber(value, 0, 253402300799ULL, &v))
        return Fail("now " + Quoted(value) + " " + WholeNumberRange(0, 253402300799ULL) +
                    " (seconds since 1970)");
      d_->now = static_cast<long long>(v);
    } else {
      unsigned long long v = 0;
      if (!ReadWholeNumber(value, 1, kMaxFrames, &v))
        return Fail("every " + Quoted(value) + " " + WholeNumberRange(1, kMaxFrames));
      // kMaxFrames fits a 32-bit long, so the cast loses nothing. The lower bound of 1 rules out
      // an interval of zero.
      d_->every = static_cast<long>(v);
    }
    return NoMore(words);
  }

  // Runs at the first frame line or at "end", whichever comes first, so a recording without frame
  // lines still needs its whole header. "option" and "now" may be absent and are not asked for.
  bool StartBody() {
    if (inBody_) return true;
    for (const char* key : {"content", "seed", "dt", "scene", "profile", "every"})
      if (!seen_.count(key)) return Fail(std::string("the \"") + key + "\" line is missing");
    inBody_ = true;
    return true;
  }

  bool ReadFrame(const std::string& text, long* frame) {
    unsigned long long v = 0;
    if (!ReadWholeNumber(text, 0, kMaxFrames, &v))
      return Fail("frame " + Quoted(text) + " " + WholeNumberRange(0, kMaxFrames));
    *frame = static_cast<long>(v);
    // Equal numbers pass, since one frame may have an "in" and a "check" line. "end" comes through
    // here too and so cannot lie before the last frame line.
    if (*frame < lastFrame_)
      return Fail("frame " + text + " comes after frame " + std::to_string(lastFrame_) +
                  ": frames go in order");
    lastFrame_ = *frame;
    return true;
  }

  bool FrameLine(const std::string& frameText, std::istringstream& words) {
    if (!StartBody()) return false;
    long frame = 0;
    if (!ReadFrame(frameText, &frame)) return false;
    std::string verb;
    if (!(words >> verb)) return Fail("an item is missing after the frame number");
    // Frame 0 is the world before any play: it can have a checksum but no input or pause.
    if (verb != "check" && frame == 0)
      return Fail("\"" + verb + "\" at frame 0: frames of play count from 1");
    if (verb == "in") {
      std::string flags, xy[2];
      if (!(words >> flags >> xy[0] >> xy[1]))
        return Fail("\"in\" needs its letters (p r h b m k g, or -) and X and Y in pixels");
      if (d_->inputs.count(frame)) return Fail("a second \"in\" line for frame " + frameText);
      InputEvents e;
      // "-" counts only when it stands alone; "p-" fails in the loop below.
      if (flags != "-") {
        for (char c : flags) {
          // The letters may come in any order, and of 'k' and 'g' the later one wins. With
          // neither, `control` keeps its default.
          if (c == 'k' || c == 'g') {
            e.control = c == 'k' ? Control::Keys : Control::Pad;
            continue;
          }
          bool* flag = c == 'p'   ? &e.pressed
                       : c == 'r' ? &e.released
                       : c == 'h' ? &e.held
                       : c == 'b' ? &e.back
                       : c == 'm' ? &e.moved
                                  : nullptr;
          if (!flag)
            return Fail("\"in\": " + Quoted(flags) + " holds letters other than p r h b m k g");
          *flag = true;
        }
      }
      float* out[2] = {&e.position.x, &e.position.y};
      for (int i = 0; i < 2; ++i) {
        double v = 0;
        // The limit of 1e9 also keeps the value well inside a float's range for the cast below.
        if (!ReadFiniteNumber(xy[i], &v) || std::fabs(v) > 1e9)
          return Fail(std::string(i == 0 ? "X " : "Y ") + Quoted(xy[i]) +
                      " must be a finite number of pixels");
        *out[i] = static_cast<float>(v);
      }
      if (std::string keys; words >> keys) {
        // "s" and two hex digits: bit n - 1 is shortcut n, pressed on this frame.
        uint64_t mask = 0;
        // Fourteen zeros pad the two digits to the 16 that ReadHex wants: "s02" gives mask 2, bit
        // 1, which is shortcut 2.
        if (keys.size() != 3 || keys[0] != 's' ||
            !ReadHex(std::string(14, '0') + keys.substr(1), &mask))
          return Fail("\"in\": " + Quoted(keys) +
                      " must be s and two hex digits, the shortcuts pressed");
        e.shortcuts = static_cast<unsigned>(mask);
      }
      d_->inputs[frame] = e;
    } else if (verb == "pause" || verb == "resume") {
      // The order within a frame is kept, because BeforeFrame sends the events one after another.
      auto& list = d_->pauses[frame];
      if (static_cast<int>(list.size()) >= ReplayData::kMaxEventsAFrame)
        return Fail("more than " + std::to_string(ReplayData::kMaxEventsAFrame) +
                    " pauses and resumes before frame " + frameText);
      list.push_back(verb == "pause");
    } else if (verb == "check") {
      std::string hex;
      uint64_t sum = 0;
      if (!(words >> hex) || !ReadHex(hex, &sum))
        return Fail("\"check\" needs the checksum: 16 hex digits (0-9, a-f)");
      // emplace keeps the first entry and reports the duplicate, so a second checksum cannot
      // replace it.
      if (!d_->checks.emplace(frame, sum).second)
        return Fail("a second \"check\" line for frame " + frameText);
    } else {
      return Fail("unknown item " + Quoted(verb) + " (in, pause, resume, check)");
    }
    return NoMore(words);
  }

  bool EndLine(std::istringstream& words) {
    if (!StartBody()) return false;
    std::string text;
    if (!(words >> text)) return Fail("\"end\" needs the last frame");
    long frame = 0;
    if (!ReadFrame(text, &frame)) return false;
    d_->end = frame;
    // From here on Run refuses any further line with words in it.
    ended_ = true;
    return NoMore(words);
  }

  std::string name_;
  ReplayData* d_;
  std::string* error_;
  int number_ = 0;
  int number_seen_ = 0;
  bool inBody_ = false;
  bool ended_ = false;
  long lastFrame_ = 0;
  std::map<std::string, int> seen_;
};

}  // namespace

// Must be asked for each frame in turn, because `last` carries the state forward. After "12 in ph
// 270 480", a frame 13 with no line is still held at 270 480 but no longer pressed; one-frame
// events and shortcuts fall back to none.
InputEvents ReplayData::InputAt(long frame, InputEvents& last) const {
  auto it = inputs.find(frame);
  if (it != inputs.end())
    last = it->second;
  else
    last = InputEvents{false, false, last.held, false, false, last.position, last.control, 0};
  return last;
}

// Must stay the exact reverse of the no-line case in InputAt: a field carried over there is
// compared here, and one reset there has to be unset here. Positions are compared exactly, so the
// smallest move gets a line.
bool RepeatsLast(const InputEvents& e, const InputEvents& last) {
  return !e.pressed && !e.released && !e.back && !e.moved && e.held == last.held &&
         e.position.x == last.position.x && e.position.y == last.position.y &&
         e.control == last.control && e.shortcuts == 0;
}

bool LoadReplay(const std::string& path, ReplayData* out, std::string* error) {
  std::string text;
  if (!ReadBoundedFile(path, ReplayData::kMaxBytes, "a replay", &text, error)) return false;
  return ParseReplay(text, path, out, error);
}

// Starts from a fresh ReplayData, so optional lines that are absent leave defaults and not values
// of an earlier parse.
bool ParseReplay(const std::string& text, const std::string& name, ReplayData* out,
                 std::string* error) {
  *out = ReplayData{};
  return Reader(name, out, error).Run(text);
}

std::string HexDigits(uint64_t value) {
  char buf[20];
  // Padded with zeros because ReadHex accepts no fewer than 16 digits.
  std::snprintf(buf, sizeof buf, "%016" PRIx64, value);
  return buf;
}

// Writes all the lines StartBody requires, even when they hold defaults; only the options and
// "now" depend on the data.
std::string ReplayHeader(const ReplayData& d) {
  std::string s = std::string(kMagic) + " " + std::to_string(ReplayData::kVersion) + "\n";
  s += "content " + HexDigits(d.content) + "\n";
  s += "seed " + std::to_string(d.seed) + "\n";
  s += "dt " + Number(d.dt) + "\n";
  // An empty scene still gets its line, since the reader insists on the key but not on a name.
  s += d.scene.empty() ? "scene\n" : "scene " + d.scene + "\n";
  s += std::string("profile ") + (d.profileFile ? "file" : "scratch") + "\n";
  for (const auto& [name, value] : d.options)
    s += "option " + name + " " + std::to_string(value) + "\n";
  if (d.now) s += "now " + std::to_string(*d.now) + "\n";
  s += "every " + std::to_string(d.every) + "\n";
  return s;
}

std::string ReplayInputLine(long frame, const InputEvents& e) {
  std::string flags;
  const bool set[5] = {e.pressed, e.released, e.held, e.back, e.moved};
  for (int i = 0; i < 5; ++i)
    if (set[i]) flags += kFlagLetters[i];
  if (e.control == Control::Keys) flags += 'k';
  if (e.control == Control::Pad) flags += 'g';
  // The reader splits on blanks, so an empty field would make X pass for the letters.
  if (flags.empty()) flags = "-";
  std::string line = std::to_string(frame) + " in " + flags + " " + Pixel(e.position.x) + " " +
                     Pixel(e.position.y);
  // The last two of the 16 digits are the low byte: shortcuts 2 becomes " s02". With none pressed
  // the field is left out, and the reader then keeps the default.
  if (e.shortcuts) line += " s" + HexDigits(e.shortcuts & 0xffu).substr(14);
  return line + "\n";
}

std::string ReplayPauseLine(long frame, bool paused) {
  return std::to_string(frame) + (paused ? " pause\n" : " resume\n");
}

std::string ReplayCheckLine(long frame, uint64_t checksum) {
  return std::to_string(frame) + " check " + HexDigits(checksum) + "\n";
}

std::string ReplayEndLine(long frame) { return "end " + std::to_string(frame) + "\n"; }

}  // namespace kp
