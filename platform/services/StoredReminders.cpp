/*
 * Keeps the reminders as text in the profile store, with no copy in memory: each change reads the
 * whole list, alters it and writes it back. Due times are stored as absolute times, so a delay
 * goes on running while the program is closed. ShowDue removes what it has dealt with, whether it
 * was shown on the desktop or only logged.
 */
#include "platform/services/StoredReminders.h"

#include <charconv>
#include <map>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/services/Clock.h"
#include "platform/services/DesktopNotify.h"
#include "platform/store/Store.h"

namespace kp::services {

namespace {

struct Pending {
  std::time_t due;
  std::string message;
};
using PendingList = std::map<int, Pending>;

// Lines that cannot be read are dropped with one log line; the others are kept.
PendingList Read() {
  PendingList list;
  std::istringstream in(Store::GetString(kRemindersKey));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // The first two tabs split the line, so "7", "1700000000" and the message come apart; `b`
    // stays npos when either tab is missing.
    size_t a = line.find('\t'), b = a == std::string::npos ? a : line.find('\t', a + 1);
    int id = 0;
    long long due = 0;
    // `b` is tested first because the pointers below are valid only when both tabs exist. Each
    // number must run right up to its tab, so "7x" is refused.
    bool ok = b != std::string::npos &&
              std::from_chars(line.data(), line.data() + a, id).ptr == line.data() + a &&
              std::from_chars(line.data() + a + 1, line.data() + b, due).ptr == line.data() + b;
    if (!ok) {
      Log::Warn(std::string("profile: ") + kRemindersKey + ": a line that is not a reminder, \"" +
                line.substr(0, 40) + "\", is dropped");
      continue;
    }
    // When an id occurs twice, the later line wins.
    list[id] = {static_cast<std::time_t>(due), line.substr(b + 1)};
  }
  return list;
}

void Write(const PendingList& list) {
  // Removing the key for an empty list lets ShowDue return early on HasKey.
  if (list.empty()) {
    Store::DeleteKey(kRemindersKey);
  } else {
    std::string text;
    for (auto& [id, p] : list)
      text += std::to_string(id) + '\t' + std::to_string(static_cast<long long>(p.due)) + '\t' +
              p.message + '\n';
    Store::SetString(kRemindersKey, text);
  }
  Store::Save();
}

// A message is one line without tabs in the store.
std::string OneLineMessage(std::string m) {
  // A line break left in the message would make its remainder read back as a separate line, which
  // would then be dropped or taken for another reminder.
  for (char& c : m)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return m;
}

class StoredReminders : public ReminderService {
 public:
  void Schedule(int id, long delaySeconds, const std::string& message) override {
    PendingList list = Read();
    list[id] = {Now() + delaySeconds, OneLineMessage(message)};
    Write(list);
    Log::Info("reminder " + std::to_string(id) + " in " + std::to_string(delaySeconds) +
              " s: " + message);
  }

  void Cancel(int id) override {
    PendingList list = Read();
    // An unknown id erases nothing, and the store is then not written.
    if (list.erase(id)) Write(list);
  }

  void ShowDue(std::time_t now) override {
    if (!Store::HasKey(kRemindersKey)) return;
    PendingList list = Read();
    bool session = HasDesktopSession();
    bool changed = false;
    for (auto it = list.begin(); it != list.end();) {
      if (it->second.due > now) {
        ++it;
        continue;
      }
      std::string error;
      if (session && ShowDesktopNotification("Kobbin Plane", it->second.message, &error)) {
        Log::Info("reminder " + std::to_string(it->first) + " shown: " + it->second.message);
      } else {
        if (session) Log::Info("reminder: no desktop notification (" + error + ")");
        Log::Notice("reminder: " + it->second.message);
      }
      // The entry goes even when the notification failed, since its message was then logged; it is
      // not tried again.
      it = list.erase(it);
      changed = true;
    }
    // One write after the loop covers all the removed reminders, however many were due.
    if (changed) Write(list);
  }
};

}  // namespace

std::unique_ptr<ReminderService> MakeStoredReminders() {
  return std::make_unique<StoredReminders>();
}

}  // namespace kp::services
