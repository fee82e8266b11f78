// A terminal closed under the program hangs up twice (the shell passes its SIGHUP on, and the
// terminal's driver sends its own): that is one request to stop, which ends the run as END
// does, while a stop asked for twice still ends the process at once. Both sets of handlers,
// the program's own and the terminal front end's, each in a child process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <cstdlib>
#include <ostream>

#include "platform/stop_signals.h"
#include "platform/terminal/terminal_signals.h"

namespace talvor::testing {
namespace {

struct Handlers {
  const char* name;
  void (*install)();
  bool (*stopped)();
};

const Handlers kHandlers[] = {
    {"program", [] { installStopSignals(); }, [] { return stopSignalled(); }},
    {"terminal", [] { takeSignals(termios{}); }, [] { return stopSignalSeen() != 0; }},
};

void PrintTo(const Handlers& handlers, std::ostream* out) {
  *out << handlers.name;
}

class StopSignalsTwice : public ::testing::TestWithParam<Handlers> {};

TEST_P(StopSignalsTwice, AHangUpTwiceIsOneStopAndAStopAskedAgainEndsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const Handlers handlers = GetParam();
  EXPECT_EXIT(
      {
        handlers.install();
        raise(SIGHUP);
        raise(SIGHUP);
        std::exit(handlers.stopped() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        handlers.install();
        raise(SIGTERM);
        raise(SIGHUP);
        std::exit(handlers.stopped() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        handlers.install();
        raise(SIGHUP);
        raise(SIGTERM);
        std::exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

INSTANTIATE_TEST_SUITE_P(Handlers, StopSignalsTwice, ::testing::ValuesIn(kHandlers),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace talvor::testing
