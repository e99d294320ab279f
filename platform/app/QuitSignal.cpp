#include "platform/app/QuitSignal.h"

#include <csignal>

namespace kp {

namespace {

volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnQuitSignal(int sig) {
  if (g_signal != 0) {
    // Asked twice: the player (or the system) means it. Only async-signal-safe calls here.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  g_signal = sig;
}

}  // namespace

void CatchQuitSignals() {
  struct sigaction action = {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

int QuitSignalled() { return static_cast<int>(g_signal); }

void ClearQuitSignal() { g_signal = 0; }

}  // namespace kp
