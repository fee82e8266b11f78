// --port naming the terminal the program runs in (/dev/tty, or the terminal's own device) is
// refused in one line: set up as a serial line, it would take the program's screen and keys.
#include <gtest/gtest.h>

#include "tests/support/process_support.h"
#include "tests/support/tmux_session.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

TEST(OwnTerminalPort, IsRefusedInOneLine) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
  const std::string dir = makeTempDirectory("ownterminal");
  const std::string script = "cd " + dir + "\n" + kBin +
                             "/talvor --terminal --port /dev/tty 2> tty.err\n"
                             "echo \"FIRST $?\"\n" +
                             kBin +
                             "/talvor --terminal --port $(tty) 2> own.err\n"
                             "echo \"SECOND $?\"\n"
                             "exec sleep 600\n";
  TmuxSession session(dir, script, 80, 30);
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("SECOND"); }))
      << joined(session.capture());
  EXPECT_TRUE(session.contains("FIRST 1")) << joined(session.capture());
  EXPECT_TRUE(session.contains("SECOND 1")) << joined(session.capture());
  for (const char* name : {"/tty.err", "/own.err"}) {
    const std::string err = readText(dir + name);
    EXPECT_NE(err.find("it is the terminal this program runs in"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  }
}

}  // namespace
}  // namespace talvor::testing
