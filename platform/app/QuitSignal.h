#pragma once
// SIGTERM and SIGINT end a run the way the application's own quit does: the handler only
// notes the signal; the frame loops look at the note once a frame and then quit normally, so
// the game's quit callbacks run and the profile is saved and closed. A second signal while the
// first is still being handled ends the process at once.

namespace kp {

// Installs the handlers (again after ClearQuitSignal, for tests running several loops).
void CatchQuitSignals();
// The signal that asked to quit, or 0.
int QuitSignalled();
void ClearQuitSignal();

}  // namespace kp
