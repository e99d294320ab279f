#include "platform/app/Window.h"

#include <cstdio>
#include <cstdlib>

namespace kp {

int RunWindow(const RunOptions&) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr,
                 "kobbin-plane: no display found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                 "  Run it headless:  kobbin-plane --headless --frames 600 --screenshot 600:shot.png\n"
                 "  or under Xvfb:    xvfb-run -a -s '-screen 0 540x960x24' kobbin-plane\n");
    return 2;
  }
  std::fprintf(stderr, "kobbin-plane: the window is not available in this build\n");
  return 2;
}

}  // namespace kp
