#include "platform/app/InputScript.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/OptionNumbers.h"

namespace kp {

bool InputScript::Load(const std::string& path, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = path + ": is a folder, not an input script";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), path, error);
}

bool InputScript::Parse(const std::string& text, const std::string& name, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    if (error) *error = name + ": line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameText, verb;
    if (!(words >> frameText)) continue;
    unsigned long long value = 0;
    if (!ReadWholeNumber(frameText, 1, kMaxFrames, &value))
      return fail("frame \"" + frameText + "\" " + WholeNumberRange(1, kMaxFrames) +
                  " (frames count from 1)");
    long frame = static_cast<long>(value);
    if (!(words >> verb)) return fail("an event is missing after the frame number");
    ScriptEvent e{};
    if (verb == "down" || verb == "move" || verb == "up") {
      e.kind = verb == "down"   ? ScriptEvent::Kind::Down
               : verb == "move" ? ScriptEvent::Kind::Move
                                : ScriptEvent::Kind::Up;
      if (!(words >> e.x >> e.y)) return fail("\"" + verb + "\" needs X and Y in pixels");
    } else if (verb == "back") {
      e.kind = ScriptEvent::Kind::Back;
    } else if (verb == "pause") {
      e.kind = ScriptEvent::Kind::Pause;
    } else if (verb == "resume") {
      e.kind = ScriptEvent::Kind::Resume;
    } else {
      return fail("unknown event \"" + verb + "\" (down, move, up, back, pause, resume)");
    }
    std::string extra;
    if (words >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
    events_[frame].push_back(e);
  }
  return true;
}

const std::vector<ScriptEvent>* InputScript::EventsAt(long frame) const {
  auto it = events_.find(frame);
  return it == events_.end() ? nullptr : &it->second;
}

InputEvents ScriptedPointer::Next(const std::vector<ScriptEvent>* events, bool* pause,
                                  bool* resume) {
  InputEvents out;
  if (events) {
    for (const ScriptEvent& e : *events) {
      Vec2 p{e.x, static_cast<float>(height_) - e.y};
      switch (e.kind) {
        case ScriptEvent::Kind::Down:
          out.pressed = true;
          held_ = true;
          position_ = p;
          break;
        case ScriptEvent::Kind::Move:
          out.moved = true;
          position_ = p;
          break;
        case ScriptEvent::Kind::Up:
          out.released = true;
          held_ = false;
          position_ = p;
          break;
        case ScriptEvent::Kind::Back:
          out.back = true;
          break;
        case ScriptEvent::Kind::Pause:
          *pause = true;
          break;
        case ScriptEvent::Kind::Resume:
          *resume = true;
          break;
      }
    }
  }
  out.held = held_;
  out.position = position_;
  return out;
}

}  // namespace kp
