// build/talvor --terminal against build/talvor-sim, inside tmux: keys typed with send-keys,
// the screen read with capture-pane, the terminal's state asked of tmux.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <ostream>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/process_support.h"
#include "tests/support/tmux_session.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

// The clocks follow the real time of day here and the script's in the runner.
void maskClocks(std::vector<std::string>& rows) {
  for (std::size_t row : {15u, 16u})
    if (rows.size() >= row) rows[row - 1].replace(0, 4, "hhmm");
}

// The screens the runner prints for a script, 30 rows each.
std::vector<std::vector<std::string>> runnerScreens(const std::string& script) {
  std::string dir = makeTempDirectory("tmux-runner");
  std::ofstream(dir + "/TALVOR.CFG") << "COM1\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  std::ofstream(dir + "/script") << script;
  std::vector<std::vector<std::string>> screens;
  for (const std::string& line :
       textLines(commandOutput("cd " + dir + " && " + kBin + "/talvor-script script"))) {
    if (line.size() < 84 || line[2] != '|') continue;
    if (line.compare(0, 2, "01") == 0) screens.emplace_back();
    if (!screens.empty()) screens.back().push_back(line.substr(3, 80));
  }
  for (auto& screen : screens) maskClocks(screen);
  return screens;
}

// The screen's text rows as the runner prints them, clocks masked.
std::vector<std::string> screenText(TmuxSession& session) {
  std::vector<std::string> rows;
  for (const std::string& row : session.capture()) rows.push_back(textOf(row));
  rows.resize(30, std::string(80, ' '));
  maskClocks(rows);
  return rows;
}

class TerminalFrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
    dir = makeTempDirectory("tmux");
    sim = startProcess(kBin + "/talvor-sim", {"R8B"}, dir);
    std::string device = readLine(sim, 10);
    ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
    std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  }
  void TearDown() override {
    if (sim.pid > 0) stopProcess(sim);
  }

  // The program in the pane; what the terminal was like before and after, and how it ended.
  std::string sessionScript() const {
    return "cd " + dir +
           "\n"
           "trap : INT\n"
           "export LANG=C.UTF-8 SHELL=/bin/sh PS1='$ '\n"
           "unset LC_ALL LC_CTYPE\n"
           "stty -a > before.txt\n"
           "sh -c 'echo $$ > talvor.pid; exec " +
           kBin +
           "/talvor --terminal' 2> talvor.err\n"
           "echo \"EXITED $?\"\n"
           "stty -a > after.txt\n"
           "exec sleep 600\n";
  }
  pid_t programPid() const { return talvor::testing::programPid(dir); }
  // SHELL typed at COMMAND>: true once the shell has the terminal under the notice.
  static bool shellHasTheTerminal(TmuxSession& session) {
    session.type("SHELL");
    session.key("Enter");
    return session.waitUntil([&] {
      return session.terminalState() == "0 1\n" &&
             session.contains("TYPE <EXIT> AT THE PROMPT TO RETURN TO TALVOR");
    });
  }
  void expectTerminalRestored(TmuxSession& session, int status) {
    const std::string exited = "EXITED " + std::to_string(status);
    ASSERT_TRUE(session.waitUntil([&] { return session.contains(exited); }))
        << joined(session.capture()) << readText(dir + "/talvor.err");
    EXPECT_EQ(session.terminalState(), "0 1\n");
    EXPECT_EQ(readText(dir + "/before.txt"), readText(dir + "/after.txt"));
  }

  std::string dir;
  Child sim;
};

TEST_F(TerminalFrontEnd, ShowsTheStatusScreenTakesKeysFollowsTheSizeAndRestores) {
  const auto screens =
      runnerScreens("run 3\nscreen\nline AGC FAST\nrun 1\nscreen\nkey PgDn\nrun 0.5\nscreen\n");
  ASSERT_EQ(screens.size(), 3u);
  TmuxSession session(dir, sessionScript(), 80, 30);
  auto matches = [&](const std::vector<std::string>& wanted) {
    return [&] { return screenText(session) == wanted; };
  };

  ASSERT_TRUE(session.waitUntil(matches(screens[0])))
      << "terminal:\n"
      << joined(screenText(session)) << "runner:\n"
      << joined(screens[0]) << readText(dir + "/talvor.err");
  // The frames in their colour: bright green on the 16 colours tmux offers.
  const std::vector<std::string> coloured = session.capture(true);
  ASSERT_GE(coloured.size(), 9u);
  EXPECT_NE(coloured[8].find("\x1b[92m\u250C\u2500"), std::string::npos) << coloured[8];
  EXPECT_NE(session.capture()[19].find("COMMAND>\u28C0"), std::string::npos);

  session.type("AGX");
  session.key("BSpace");
  session.type("C FAST");
  session.key("Enter");
  EXPECT_TRUE(session.waitUntil(matches(screens[1]))) << joined(screenText(session));
  session.key("NPage");
  EXPECT_TRUE(session.waitUntil(matches(screens[2]))) << joined(screenText(session));

  session.tmux("resize-window -t talvor -x 60 -y 20");
  const std::string message = "TALVOR NEEDS 80 x 30- THIS TERMINAL IS 60 x 20";
  EXPECT_TRUE(session.waitUntil([&] {
    const std::vector<std::string> rows = session.capture();
    return rows.size() > 10 && rows[10] == std::string((60 - message.size()) / 2, ' ') + message;
  })) << joined(session.capture());
  session.tmux("resize-window -t talvor -x 80 -y 30");
  EXPECT_TRUE(session.waitUntil(matches(screens[2]))) << joined(screenText(session));
  session.key("Home");
  EXPECT_TRUE(session.waitUntil(matches(screens[1]))) << joined(screenText(session));

  // The shell gets the terminal, with the notice, and gives it back.
  EXPECT_TRUE(shellHasTheTerminal(session)) << joined(session.capture());
  session.type("echo SHELL-RAN; exit");
  session.key("Enter");
  EXPECT_TRUE(session.waitUntil([&] {
    return session.terminalState() == "1 0\n" && session.contains("COMMAND>") &&
           session.contains("AGC F");
  })) << joined(session.capture());

  session.type("END");
  session.key("Enter");
  expectTerminalRestored(session, 0);
}

struct Ending {
  int signal;      // sent to the program (SIGABRT for a fault); 0: Ctrl-C typed
  int exitStatus;  // as the shell reports it
};

void PrintTo(const Ending& c, std::ostream* os) {
  *os << (c.signal == 0 ? std::string("Ctrl-C") : std::string(strsignal(c.signal)));
}

class TerminalFrontEndEnding : public TerminalFrontEnd,
                               public ::testing::WithParamInterface<Ending> {};

TEST_P(TerminalFrontEndEnding, RestoresTheTerminal) {
  const Ending& c = GetParam();
  TmuxSession session(dir, sessionScript(), 80, 30);
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  ASSERT_EQ(session.terminalState(), "1 0\n");
  if (c.signal == 0) {
    session.key("C-c");
  } else {
    ASSERT_EQ(::kill(programPid(), c.signal), 0);
  }
  expectTerminalRestored(session, c.exitStatus);
}

INSTANTIATE_TEST_SUITE_P(Cases, TerminalFrontEndEnding,
                         ::testing::Values(Ending{SIGTERM, 0}, Ending{SIGHUP, 0}, Ending{0, 0},
                                           Ending{SIGABRT, 128 + SIGABRT}),
                         CaseNumber());

// Ctrl-Backslash ends the program at once, as a fault does, and the terminal is put back: the
// normal screen, the cursor, the modes, and the mouse's reports off.
TEST_F(TerminalFrontEnd, QuitTypedRestoresTheTerminal) {
  TmuxSession session(dir, sessionScript(), 80, 30);
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  const std::string mouse = "display -p -t talvor '#{mouse_standard_flag}#{mouse_any_flag}'";
  ASSERT_NE(session.tmux(mouse), "00\n");
  ASSERT_EQ(::kill(programPid(), SIGQUIT), 0);
  expectTerminalRestored(session, 128 + SIGQUIT);
  EXPECT_EQ(session.tmux(mouse), "00\n");
}

// A SHELL that cannot be run leaves the system's own shell for the SHELL command.
TEST_F(TerminalFrontEnd, TheShellCommandFallsBackToTheSystemsShell) {
  TmuxSession session(
      dir, programScript(dir, kBin + "/talvor --terminal", " SHELL=/nonexistent/sh", true), 80, 30);
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  ASSERT_TRUE(shellHasTheTerminal(session)) << joined(session.capture());
  session.type("echo SHELL-$((1+1)); exit");
  session.key("Enter");
  EXPECT_TRUE(session.waitUntil([&] {
    return session.terminalState() == "1 0\n" && session.contains("COMMAND>");
  })) << joined(session.capture());
  session.type("END");
  session.key("Enter");
  EXPECT_TRUE(session.waitUntil([&] { return session.contains("SHELL-2"); }))
      << joined(session.capture());
}

// A stop signal while the command shell runs: the shell is hung up and the program ends as
// END does, within two seconds, the terminal restored.
class StopDuringShell : public TerminalFrontEnd, public ::testing::WithParamInterface<int> {};

TEST_P(StopDuringShell, EndsTheShellAndTheProgramAtOnce) {
  TmuxSession session(dir, sessionScript(), 80, 30);
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  ASSERT_TRUE(shellHasTheTerminal(session)) << joined(session.capture());
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(::kill(programPid(), GetParam()), 0);
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("EXITED 0"); }, 10))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(took, 2.5);  // the limit, and a little for the poll of the pane
  EXPECT_EQ(session.terminalState(), "0 1\n");
  EXPECT_EQ(readText(dir + "/before.txt"), readText(dir + "/after.txt"));
}

INSTANTIATE_TEST_SUITE_P(Signals, StopDuringShell, ::testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& testCase) {
                           return std::string(sigabbrev_np(testCase.param));
                         });

TEST(TerminalFrontEndRefuses, WithoutATerminal) {
  std::string dir = makeTempDirectory("noterminal");
  Child sim = startProcess(kBin + "/talvor-sim", {}, dir);
  std::ofstream(dir + "/TALVOR.CFG") << readLine(sim, 10) << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  Child program = startProcess(kBin + "/talvor", {"--terminal"}, dir);
  int status = waitFor(program, 20);
  stopProcess(program);
  stopProcess(sim);
  std::string err = readText(program.stderrPath);
  EXPECT_EQ(status, 1) << err;
  EXPECT_NE(err.find("standard input and output are not a terminal"), std::string::npos) << err;
}

// A terminal that cannot place the cursor would show nothing while the program ran on unseen.
TEST(TerminalFrontEndRefuses, ATerminalThatCannotPlaceTheCursor) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
  std::string dir = makeTempDirectory("dumbterminal");
  Child sim = startProcess(kBin + "/talvor-sim", {}, dir);
  std::ofstream(dir + "/TALVOR.CFG") << readLine(sim, 10) << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  {
    TmuxSession session(dir, programScript(dir, kBin + "/talvor --terminal", " TERM=dumb", true),
                        80, 30);
    EXPECT_TRUE(session.waitUntil([&] { return session.contains("EXITED 1"); }))
        << joined(session.capture());
  }
  stopProcess(sim);
  const std::string err = readText(dir + "/talvor.err");
  EXPECT_NE(err.find("cannot run in the terminal: the terminal dumb cannot place the cursor"),
            std::string::npos)
      << err;
}

}  // namespace
}  // namespace talvor::testing
