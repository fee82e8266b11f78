// build/talvor --terminal against build/talvor-sim, inside tmux: keys typed with send-keys,
// the screen read with capture-pane, the terminal's state asked of tmux.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/case_names.h"
#include "tests/support/process_support.h"

namespace talvor::testing {
namespace {

// The build directory, handed in by the build as a macro; the programs under test are started from
// there.
const std::string kBin = TALVOR_BINARY_DIR;
// Generous: CI machines may be loaded; every wait ends as soon as its condition holds.
constexpr double kPatience = 30;

// Returns what was read up to end of file; the command's exit status is not passed on. A pipe that
// cannot be opened gives "", the same as a command that prints nothing.
std::string commandOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

bool tmuxAvailable() {
  // An empty answer means the shell found no tmux; the fixture then skips its tests.
  return !commandOutput("command -v tmux 2>/dev/null").empty();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// A terminal row as the program's text: frame lines and dots read as blanks, 80 columns.
std::string textOf(const std::string& utf8) {
  std::string text;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length of the UTF-8 sequence, and the shifted mask keeps its payload
    // bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. E2 A3 80 thus decodes to 0x28C0, a
    // braille pattern that reads as a blank.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // The second condition stops at the end of the row when a sequence is cut short.
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    // The box-drawing and braille blocks. Blanking them lets a terminal row be compared with the
    // plain text the runner prints.
    const bool drawn = (c >= 0x2500 && c <= 0x257F) || (c >= 0x2800 && c <= 0x28FF);
    text += drawn ? ' ' : c < 0x80 ? static_cast<char>(c) : '?';
  }
  // Captured rows come without trailing blanks while the runner's are 80 wide, so both sides need
  // the same width before they are compared.
  text.resize(80, ' ');
  return text;
}

// The clocks follow the real time of day here and the script's in the runner.
void maskClocks(std::vector<std::string>& rows) {
  // Rows count from 1, so these are rows[14] and rows[15]. Both sides of a comparison must pass
  // through here, or the time of day would make them differ. Each row needs at least its four
  // leading characters to be replaced in place.
  for (int row : {15, 16})
    if (static_cast<int>(rows.size()) >= row) rows[row - 1].replace(0, 4, "hhmm");
}

// The screens the runner prints for a script, 30 rows each.
std::vector<std::vector<std::string>> runnerScreens(const std::string& script) {
  std::string dir = makeTempDirectory("tmux-runner");
  // The same settings as the fixture writes, apart from the first line, which names a port here
  // and the simulator's device there; other differences could show on the screens compared.
  std::ofstream(dir + "/TALVOR.CFG") << "COM1\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  std::ofstream(dir + "/script") << script;
  std::vector<std::vector<std::string>> screens;
  for (const std::string& line :
       lines(commandOutput("cd " + dir + " && " + kBin + "/talvor-script script"))) {
    // A screen line is a two-digit row number, a bar, 80 columns and a closing character, 84 in
    // all. Other runner output is passed over.
    if (line.size() < 84 || line[2] != '|') continue;
    // Row 01 opens a new screen, so three `screen` commands give three entries. Rows before the
    // first 01 have no screen to go to and are dropped.
    if (line.compare(0, 2, "01") == 0) screens.emplace_back();
    if (!screens.empty()) screens.back().push_back(line.substr(3, 80));
  }
  for (auto& screen : screens) maskClocks(screen);
  return screens;
}

// One pane under a tmux server whose socket lies in the test's directory. The constructor starts
// the script and returns without waiting for the program to draw, so a test begins with waitUntil.
// The destructor kills the server, which also ends the sleep at the end of the script.
class TmuxSession {
 public:
  // Runs `script` (a shell script) in a new detached session of a private tmux server.
  TmuxSession(const std::string& dir, const std::string& script, int width, int height)
      : dir_(dir) {
    std::ofstream(dir + "/session.sh") << script;
    // The terminal of tmux's own with 16 colours, whatever the machine's tmux defaults to.
    std::ofstream(dir + "/tmux.conf") << "set -g default-terminal tmux-256color\n";
    // -d starts the session without attaching a client, so the test needs no terminal of its own;
    // -x and -y then set the pane's size.
    tmux("new-session -d -s talvor -x " + std::to_string(width) + " -y " + std::to_string(height) +
         " 'sh " + dir + "/session.sh'");
  }
  ~TmuxSession() { tmux("kill-server"); }

  std::string tmux(const std::string& args) {
    // stderr is folded in, so a complaint from tmux appears in the rows a failing test prints.
    return commandOutput("tmux -S " + dir_ + "/tmux.sock -f " + dir_ + "/tmux.conf " + args +
                         " 2>&1");
  }
  std::vector<std::string> capture(bool escapes = false) {
    std::vector<std::string> rows =
        lines(tmux(std::string("capture-pane -p") + (escapes ? " -e" : "") + " -t talvor"));
    return rows;
  }
  std::vector<std::string> screenText() {
    std::vector<std::string> rows;
    for (const std::string& row : capture()) rows.push_back(textOf(row));
    // Exactly 30 rows, blank ones added, so that the comparison with a runner's screen also works
    // while the pane is smaller or tmux gave an error.
    rows.resize(30, std::string(80, ' '));
    maskClocks(rows);
    return rows;
  }
  bool contains(const std::string& text) {
    for (const std::string& row : capture())
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  // "alternate screen, cursor shown" as tmux keeps them for the pane.
  std::string terminalState() {
    return tmux("display -p -t talvor '#{alternate_on} #{cursor_flag}'");
  }
  // Literal typing: the text goes through the shell in single quotes and may hold none itself.
  // Named keys such as Enter or C-c go through key.
  void type(const std::string& text) { tmux("send-keys -t talvor -l '" + text + "'"); }
  void key(const std::string& name) { tmux("send-keys -t talvor " + name); }

  // Polls until `done` holds; false after kPatience seconds.
  bool waitUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kPatience);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The condition gets a final try, as it may have come true while the loop slept past its
    // deadline.
    return done();
  }

 private:
  std::string dir_;
};

std::string joined(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += "|" + row + "|\n";
  return text;
}

// Gives each test a simulator on a pseudo-terminal and a directory whose configuration points the
// program at it. The test then opens its own TmuxSession on sessionScript; being local to the test
// body, that session is gone before TearDown stops the simulator.
class TerminalFrontEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp also skips the test body, but TearDown still runs. `sim` then has its
    // initial pid of -1, hence the check there.
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
    dir = makeTempDirectory("tmux");
    sim = startProcess(kBin + "/talvor-sim", {"R8B"}, dir);
    // The simulator prints the path of its pseudo-terminal first, and the configuration cannot be
    // written before it is known. A time-out gives "", which fails the check below.
    std::string device = readLine(sim, 10);
    ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
    std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  }
  void TearDown() override {
    if (sim.pid > 0) stopProcess(sim);
  }

  // The program in the pane; what the terminal was like before and after, and how it ended.
  std::string sessionScript() const {
    // The trap lets the outer shell outlive a Ctrl-C, which the terminal sends to the whole
    // foreground group. A handler, unlike an ignored signal, is reset in child processes, so the
    // program still receives it. The two stty listings record the terminal's modes on either side
    // of the run, and the sleep holds the pane open for the last checks.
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
  pid_t programPid() const {
    // Stays 0 while the file is missing or empty, so callers wait for the program's screen first.
    pid_t pid = 0;
    std::ifstream(dir + "/talvor.pid") >> pid;
    return pid;
  }
  // Checks that the program ended with `status` and left the terminal as it found it: main screen,
  // cursor visible, and the same modes in both listings. The ASSERT leaves just this helper, not
  // the calling test, so call it as the last step.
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
  // The runner supplies the expected screens: [0] after the start, [1] after AGC FAST, [2] after
  // PgDn. The live program is then taken through the same steps.
  const auto screens =
      runnerScreens("run 3\nscreen\nline AGC FAST\nrun 1\nscreen\nkey PgDn\nrun 0.5\nscreen\n");
  // Stops here when the runner printed too little, since the screens are indexed below.
  ASSERT_EQ(screens.size(), 3u);
  TmuxSession session(dir, sessionScript(), 80, 30);
  // `matches` returns a condition for waitUntil that captures the pane afresh at each poll. It
  // refers to `wanted` without copying it, so the screen passed in must outlive the wait.
  auto matches = [&](const std::vector<std::string>& wanted) {
    return [&] { return session.screenText() == wanted; };
  };

  ASSERT_TRUE(session.waitUntil(matches(screens[0])))
      << "terminal:\n"
      << joined(session.screenText()) << "runner:\n"
      << joined(screens[0]) << readText(dir + "/talvor.err");
  // The frames in their colour: bright green on the 16 colours tmux offers.
  const std::vector<std::string> coloured = session.capture(true);
  ASSERT_GE(coloured.size(), 9u);
  // Escape 92 selects bright green and must stand directly before the frame's top left corner.
  // Only a capture with escapes carries it.
  EXPECT_NE(coloured[8].find("\x1b[92m\u250C\u2500"), std::string::npos) << coloured[8];
  // Taken from the raw capture, because textOf turns this braille character into a blank and the
  // screen comparison would not notice its absence.
  EXPECT_NE(session.capture()[19].find("COMMAND>\u28C0"), std::string::npos);

  // Types a wrong letter on purpose: "AGX" less its last letter plus "C FAST" makes "AGC FAST",
  // the runner's command, so Backspace is tested as well.
  session.type("AGX");
  session.key("BSpace");
  session.type("C FAST");
  session.key("Enter");
  EXPECT_TRUE(session.waitUntil(matches(screens[1]))) << joined(session.screenText());
  // NPage is tmux's name for Page Down.
  session.key("NPage");
  EXPECT_TRUE(session.waitUntil(matches(screens[2]))) << joined(session.screenText());

  // Too small for the 80 by 30 screen, so the notice has to take its place.
  session.tmux("resize-window -t talvor -x 60 -y 20");
  const std::string message = "TALVOR NEEDS 80 x 30- THIS TERMINAL IS 60 x 20";
  EXPECT_TRUE(session.waitUntil([&] {
    const std::vector<std::string> rows = session.capture();
    // The notice is 46 characters long, so (60 - 46) / 2 = 7 blanks centre it on the eleventh row.
    // tmux drops the blanks after it, which is why the row can be compared whole.
    return rows.size() > 10 && rows[10] == std::string((60 - message.size()) / 2, ' ') + message;
  })) << joined(session.capture());
  // The page chosen before the shrinking must come back with the size, without another key.
  session.tmux("resize-window -t talvor -x 80 -y 30");
  EXPECT_TRUE(session.waitUntil(matches(screens[2]))) << joined(session.screenText());
  // Home undoes the Page Down, so the second screen is expected again.
  session.key("Home");
  EXPECT_TRUE(session.waitUntil(matches(screens[1]))) << joined(session.screenText());

  // The shell gets the terminal, with the notice, and gives it back.
  session.type("SHELL");
  session.key("Enter");
  EXPECT_TRUE(session.waitUntil([&] {
    // "0 1" means the main screen with a visible cursor, the state a shell expects. The notice is
    // awaited too, so the next keys go to the shell and not to the program.
    return session.terminalState() == "0 1\n" &&
           session.contains("TYPE <EXIT> AT THE PROMPT TO RETURN TO TALVOR");
  })) << joined(session.capture());
  session.type("echo SHELL-RAN; exit");
  session.key("Enter");
  EXPECT_TRUE(session.waitUntil([&] {
    // Back on the alternate screen with the cursor hidden. Looking for the AGC text as well as the
    // prompt shows that the status part has been redrawn too.
    return session.terminalState() == "1 0\n" && session.contains("COMMAND>") &&
           session.contains("AGC F");
  })) << joined(session.capture());

  // An ordinary end by command, to be reported as status 0.
  session.type("END");
  session.key("Enter");
  expectTerminalRestored(session, 0);
}

// One way for the program to end, with the status expected from it.
struct Ending {
  int signal;      // sent to the program (SIGABRT for a fault); 0: Ctrl-C typed
  int exitStatus;  // as the shell reports it
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the case in its messages,
// where it would otherwise print the raw bytes.
void PrintTo(const Ending& c, std::ostream* os) {
  *os << (c.signal == 0 ? std::string("Ctrl-C") : std::string(strsignal(c.signal)));
}

class TerminalFrontEndEnding : public TerminalFrontEnd,
                               public ::testing::WithParamInterface<Ending> {};

TEST_P(TerminalFrontEndEnding, RestoresTheTerminal) {
  const Ending& c = GetParam();
  TmuxSession session(dir, sessionScript(), 80, 30);
  // The prompt shows that the program has taken over the terminal; ending it earlier would leave
  // nothing to restore. It also means that talvor.pid has been written, as the script does that
  // before the exec. Without this wait programPid could give 0, and kill would then signal the
  // test's own process group.
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  ASSERT_EQ(session.terminalState(), "1 0\n");
  if (c.signal == 0) {
    // Typed as a key, so the interrupt takes the terminal's path and not that of a direct signal.
    session.key("C-c");
  } else {
    ASSERT_EQ(::kill(programPid(), c.signal), 0);
  }
  expectTerminalRestored(session, c.exitStatus);
}

// Ctrl-C, SIGTERM and SIGHUP count as orderly ends with status 0. SIGABRT must still kill the
// program once the terminal is restored, which the shell reports as 128 plus the signal number,
// 134 on Linux.
INSTANTIATE_TEST_SUITE_P(Cases, TerminalFrontEndEnding,
                         ::testing::Values(Ending{SIGTERM, 0}, Ending{SIGHUP, 0}, Ending{0, 0},
                                           Ending{SIGABRT, 128 + SIGABRT}),
                         CaseNumber());

// Started directly and not through tmux: standard input is /dev/null and standard output a pipe,
// so the program has to refuse with a message and status 1.
TEST(TerminalFrontEndRefuses, WithoutATerminal) {
  std::string dir = makeTempDirectory("noterminal");
  Child sim = startProcess(kBin + "/talvor-sim", {}, dir);
  std::ofstream(dir + "/TALVOR.CFG") << readLine(sim, 10) << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  Child program = startProcess(kBin + "/talvor", {"--terminal"}, dir);
  // A program that keeps running gives -1 after 20 seconds and so fails the status check.
  int status = waitFor(program, 20);
  // Both processes are stopped before the checks, so a failure leaves neither behind.
  stopProcess(program);
  stopProcess(sim);
  std::string err = readText(program.stderrPath);
  EXPECT_EQ(status, 1) << err;
  EXPECT_NE(err.find("standard input and output are not a terminal"), std::string::npos) << err;
}

}  // namespace
}  // namespace talvor::testing
