// Presses and releases keys on the X display through the XTest extension and
// says when, on CLOCK_REALTIME: the clock that Wine's programs read as the
// system time, so their own timestamps compare with ours.
//
// Reads commands from standard input, one a line: "down KEYSYM" or
// "up KEYSYM" (e.g. "down Control_L", "up F1"). For each it reads the clock
// right before the event, sends it, waits until the server has it (XSync) and
// answers "<unix microseconds> <microseconds the send took>".
// Auto-repeat is switched off first: a key held while a shout runs must stay
// one press.

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <time.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::int64_t NowUs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "xtest_press: cannot open the display\n");
    return 1;
  }
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "xtest_press: no XTest extension on this display\n");
    return 1;
  }
  XAutoRepeatOff(display);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);

  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string action, name;
    words >> action >> name;
    KeySym sym = XStringToKeysym(name.c_str());
    KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(display, sym);
    if ((action != "down" && action != "up") || code == 0) {
      std::printf("error %s\n", line.c_str());
      std::fflush(stdout);
      continue;
    }
    std::int64_t before = NowUs();
    XTestFakeKeyEvent(display, code, action == "down" ? True : False, CurrentTime);
    XSync(display, False);
    std::int64_t after = NowUs();
    std::printf("%lld %lld\n", static_cast<long long>(before), static_cast<long long>(after - before));
    std::fflush(stdout);
  }
  XAutoRepeatOn(display);
  XCloseDisplay(display);
  return 0;
}
