// The command lines of the three programs, and how build/talvor fails before it can work.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "core/command_line.h"
#include "display/status_frame.h"
#include "tests/support/case_names.h"
#include "tests/support/process_support.h"
#include "text/text_helpers.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

// The status -1 is no exit status a program can return, so an Outcome with it fails each
// comparison with 0, 1 or 2 below.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs a command line through the shell in `dir`, with standard input from /dev/null (so no
// terminal) and the environment as `env` (assignments in the form of env(1)) changes it.
Outcome runIn(const std::string& dir, const std::string& command, const std::string& env = "") {
  // Both files have fixed names inside `dir`, so a second run in the same folder overwrites them.
  // The Outcome holds their text as strings, so an earlier result stays good after a later run.
  const std::string out = dir + "/run.out", err = dir + "/run.err";
  // Only the paths are quoted. `command` and `env` go to the shell as they stand, so a test can
  // use $(...) in them, and a word with blanks must bring its own quotes. The redirections belong
  // to the part after &&, so they are opened once the shell is in `dir`: a relative `dir` would no
  // longer lead to the files.
  const std::string line = "cd '" + dir + "' && env " + env + " " + command + " </dev/null >'" +
                           out + "' 2>'" + err + "'";
  // std::system gives a wait status, not an exit code: on Linux a program that exits with 2 comes
  // back as 512, and WEXITSTATUS takes the 2 out of it.
  const int raw = std::system(line.c_str());
  return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readText(out), readText(err)};
}

// Counts newlines, so a last line without one is not counted: "a\n" gives 1, "a" gives 0. A test
// that expects 1 therefore also demands that the message ends its line.
int lineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// The parameter is the program's file name, which is also the name it must give itself in its
// usage, version and error lines.
class EveryProgram : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryProgram, HelpVersionAndUnknownOption) {
  const std::string name = GetParam();
  const std::string program = kBin + "/" + name;
  const std::string dir = makeTempDirectory("cmdline");

  Outcome help = runIn(dir, program + " --help");
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the start, so this is a "begins with" test; the other
  // rfind(..., 0) checks work the same way.
  EXPECT_EQ(help.out.rfind("usage: " + name + " ", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
  // Help that was asked for is a result and goes to standard output, while the usage after a wrong
  // option goes to standard error and leaves standard output empty.
  EXPECT_EQ(help.err, "");

  Outcome version = runIn(dir, program + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, name + " " + talvorVersion() + "\n");

  // One of each kind: a long option that does not exist, a value given to an option that takes
  // none, and an unknown short option.
  for (const char* wrong : {"--bogus", "--help=yes", "-x"}) {
    Outcome bad = runIn(dir, program + " " + wrong);
    EXPECT_EQ(bad.status, 2) << wrong;
    EXPECT_EQ(bad.out, "") << wrong;
    const std::size_t firstEnd = bad.err.find('\n');
    // Without a newline firstEnd would be npos, and firstEnd + 1 would wrap round to 0, so the
    // check of the second line would read the first one instead.
    ASSERT_NE(firstEnd, std::string::npos) << wrong;
    EXPECT_EQ(bad.err.rfind(name + ": ", 0), 0u) << bad.err;
    // The second line must begin with the usage. The 7 is the length of "usage: ", so for talvor 7
    // + 6 = 13 characters are compared and the rest of the line is free.
    EXPECT_EQ(bad.err.compare(firstEnd + 1, 7 + name.size(), "usage: " + name), 0) << bad.err;
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, EveryProgram,
                         ::testing::Values("talvor", "talvor-sim", "talvor-script"), CaseNumber());

TEST(CommandLine, OptionsTakeTheirValueEitherWayAndRefuseWhatIsMissing) {
  TalvorCommandLine line;
  // The rows write into `line`: parseOptions is handed only the rows, yet the values turn up in
  // line.port and line.directory. So `line` must live as long as the rows are used.
  const std::vector<OptionRow> rows = talvorOptionRows(line);
  std::vector<std::string> operands;
  std::string error;
  // The port comes in the one-word form and the folder in the two-word form. The "--" ends the
  // options, so "--x" after it is an operand and not an unknown option. The program's name at
  // index 0 is not among the operands.
  const char* both[] = {"talvor", "--port=/dev/ttyUSB0", "--dir", "/srv/radio", "--", "--x"};
  ASSERT_TRUE(parseOptions(6, both, rows, operands, error)) << error;
  EXPECT_EQ(line.port, "/dev/ttyUSB0");
  EXPECT_EQ(line.directory, "/srv/radio");
  EXPECT_EQ(operands, std::vector<std::string>{"--x"});

  // An option at the end with no value, one with an empty value after the equals sign, and a
  // shortened name, which must be refused and not taken for --port.
  for (std::vector<const char*> wrong :
       {std::vector<const char*>{"talvor", "--port"}, std::vector<const char*>{"talvor", "--dir="},
        std::vector<const char*>{"talvor", "--por", "x"}}) {
    // Cleared so that the message of the case before cannot satisfy the check of this one.
    error.clear();
    EXPECT_FALSE(parseOptions(static_cast<int>(wrong.size()), wrong.data(), rows, operands, error));
    EXPECT_NE(
        error.find(wrong[1] == std::string("--por") ? "unknown option --por" : "needs a value"),
        std::string::npos)
        << error;
  }
}

TEST(CommandLine, TalvorRefusesArgumentsAndAFolderItCannotUse) {
  const std::string dir = makeTempDirectory("cmdline");
  // A wrong command line ends with status 2, while the folder below, a sound option that fails
  // when it is carried out, ends with 1.
  Outcome extra = runIn(dir, kBin + "/talvor TALVOR.CFG");
  EXPECT_EQ(extra.status, 2);
  EXPECT_EQ(extra.err.rfind("talvor: unexpected argument TALVOR.CFG\n", 0), 0u) << extra.err;

  // A folder that cannot be made (under a file); the bytes of the argument shown safely.
  std::ofstream(dir + "/AFILE") << "x";
  // The doubled backslashes leave \033 and \007 for the shell's printf, which makes the bytes 1b
  // and 07 of them. Printed raw, the sequence would set a terminal's title, so the message must
  // show these bytes as <1b> and <07>.
  Outcome folder = runIn(dir, kBin + "/talvor --dir $(printf 'AFILE/r\\033]0;x\\007')");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err,
            "talvor: cannot make the folder AFILE/r<1b>]0;x<07> for --dir: Not a directory\n");
}

TEST(CommandLine, TalvorScriptRefusesAScriptItCannotRead) {
  const std::string dir = makeTempDirectory("cmdline");
  std::filesystem::create_directory(dir + "/folder");
  // On Linux a folder can be opened for reading and only the read itself fails, so a check of the
  // open alone would catch "missing" but not "folder".
  for (const char* script : {"missing", "folder"}) {
    Outcome run = runIn(dir, kBin + "/talvor-script " + script);
    EXPECT_EQ(run.status, 2) << script;
    EXPECT_EQ(run.err, std::string("talvor-script: cannot read ") + script + "\n");
  }
}

// The emulator's --link replaces a link of its own, never a file that is there.
TEST(CommandLine, TalvorSimLinksOnlyOverALink) {
  const std::string dir = makeTempDirectory("cmdline");
  std::ofstream(dir + "/notes") << "keep";
  // Bounded: an emulator that starts serves until it is stopped.
  Outcome run = runIn(dir, "timeout 10 " + kBin + "/talvor-sim --link notes");
  // timeout(1) ends with 124 when the time runs out, so an emulator that went on serving fails
  // here too.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "talvor-sim: --link: File exists\n");
  EXPECT_EQ(readText(dir + "/notes"), "keep");
}

// Folders named by options are made with their parents, each said in one line, before the
// program goes on (here to a port that is not there).
TEST(CommandLine, FoldersOfTheOptionsAreMadeWhenMissing) {
  const std::string dir = makeTempDirectory("cmdline-make");
  for (const std::string program : {"talvor", "talvor-script"}) {
    const std::string data = program + "-data/a/b";
    // The paths are relative to the working folder, with one difference that the checks below rely
    // on: talvor places sweeps/x inside the folder of --dir, talvor-script places its folder under
    // the working one. /dev/null serves as an empty script, so talvor-script has nothing to run
    // and ends with 0.
    const std::string options = program == "talvor"
                                    ? "--dir " + data + " --sweeps sweeps/x --port /nonexistent"
                                    : "--sweeps " + data + "/sweeps-x /dev/null";
    Outcome made = runIn(dir, kBin + "/" + program + " " + options, "SDL_VIDEODRIVER=offscreen");
    const std::vector<std::string> lines = [&] {
      std::vector<std::string> all;
      std::istringstream in(made.err);
      for (std::string line; std::getline(in, line);) all.push_back(line);
      return all;
    }();
    ASSERT_GE(lines.size(), 1u) << program;
    // The order of the two lines matters, as the folder of --dir has to exist before sweeps/x can
    // be made in it. talvor may say more after them, since its port cannot be opened, so only the
    // first two lines are fixed; talvor-script must say exactly one.
    if (program == "talvor") {
      EXPECT_EQ(lines[0], "talvor: made the folder " + data + " for --dir");
      ASSERT_GE(lines.size(), 2u) << made.err;
      EXPECT_EQ(lines[1], "talvor: made the folder sweeps/x for --sweeps");
      EXPECT_TRUE(std::filesystem::is_directory(dir + "/" + data + "/sweeps/x"));
    } else {
      EXPECT_EQ(made.status, 0) << made.err;
      EXPECT_EQ(made.err, "talvor-script: made the folder " + data + "/sweeps-x for --sweeps\n");
      EXPECT_TRUE(std::filesystem::is_directory(dir + "/" + data + "/sweeps-x"));
    }
  }
}

// --dir is where TALVOR.CFG is read; --port stands in for its first item.
TEST(CommandLine, DirFindsTheConfigurationAndPortOverridesIt) {
  // The program runs in `home` while TALVOR.CFG lies in `data`, so it can be found only through
  // --dir.
  const std::string home = makeTempDirectory("cmdline-home");
  const std::string data = makeTempDirectory("cmdline-data");
  std::ofstream(data + "/TALVOR.CFG") << "/nonexistent/ttyCFG\r\n0,test\r\nR8B\r\nLOCAL\r\n";

  Outcome fromFile = runIn(home, kBin + "/talvor --dir " + data, "SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(fromFile.status, 1);
  EXPECT_NE(fromFile.err.find("/nonexistent/ttyCFG"), std::string::npos) << fromFile.err;

  Child sim = startProcess(kBin + "/talvor-sim", {}, home);
  // The emulator's first line on standard output is the path of the device it serves, which is
  // then given to the program as its port.
  const std::string device = readLine(sim, 10);
  ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
  Child program = startProcess(kBin + "/talvor", {"--dir", data, "--port", device}, home,
                               {"SDL_VIDEODRIVER=offscreen"});
  // The configuration still names a port that does not exist, so "RA" in the emulator's standard
  // error shows that --port won and the program reached the device.
  const bool woke = waitForText(sim.stderrPath, "RA", 20);
  stopProcess(program);
  stopProcess(sim);
  EXPECT_TRUE(woke) << readText(program.stderrPath);
}

// Each text of `expected` must occur somewhere in the message, in any order, so the wording
// between them can change without breaking a case.
struct PortFault {
  const char* port;
  std::vector<const char*> expected;  // in the one line on standard error
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// PortFault; without it a failing case would be shown as raw bytes.
void PrintTo(const PortFault& c, std::ostream* os) {
  *os << "port " << c.port;
}

// The cases run as the suite Cases/ProgramNamesTheFix, so the plain TEST of the same name further
// down forms a suite of its own, and a test filter has to name both.
class ProgramNamesTheFix : public ::testing::TestWithParam<PortFault> {};

TEST_P(ProgramNamesTheFix, ForAPortThatCannotBeOpened) {
  const PortFault& c = GetParam();
  const std::string dir = makeTempDirectory("portfault");
  Outcome run = runIn(dir, kBin + "/talvor --port " + c.port, "SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(lineCount(run.err), 1) << run.err;
  for (const char* text : c.expected) EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
}

// COM3 must be shown with the device it stands for, whose number is one lower (ttyS2). COM9 lies
// outside COM1 to COM4, so the message names that range instead.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramNamesTheFix,
                         ::testing::Values(PortFault{"/dev/ttyNOSUCH9",
                                                     {"/dev/ttyNOSUCH9",
                                                      "No such file or directory", "TALVOR.CFG",
                                                      "--port PATH"}},
                                           PortFault{"COM3", {"COM3 (/dev/ttyS2)"}},
                                           PortFault{"COM9", {"COM1 to COM4", "--port"}}),
                         CaseNumber());

// A device the user may not open: the message names its group and the command that helps. As
// root, whom no permission stops, the program runs as nobody through setpriv(1).
TEST(ProgramNamesTheFix, ForADeviceOfAGroupTheUserIsNotIn) {
  const std::string dir = makeTempDirectory("denied");
  // The user nobody must be able to pass through the folder; otherwise the folder would refuse the
  // program and not the device's own permissions.
  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  // An ordinary file is enough here, because the permissions are checked when it is opened, before
  // it matters whether it is a terminal.
  const std::string device = dir + "/ttyDENIED";
  std::ofstream(device) << "";
  const group* dialout = ::getgrnam("dialout");
  const gid_t gid = dialout ? dialout->gr_gid : ::getgid();
  const std::string groupName = dialout ? "dialout" : ::getgrgid(gid)->gr_name;
  ASSERT_EQ(::chown(device.c_str(), ::getuid(), gid), 0);
  std::string prefix;
  std::string user;
  if (::getuid() == 0) {
    // The build folder may lie where nobody cannot go, such as under root's home. The probe tells
    // that, or a setpriv that does not work, from a real failure, and the test is skipped.
    Outcome probe = runIn(
        dir, "setpriv --reuid=65534 --regid=65534 --clear-groups test -x " + kBin + "/talvor");
    if (probe.status != 0) GTEST_SKIP() << "cannot run the program as nobody: " << probe.err;
    // Clearing the supplementary groups matters, as root's own groups would otherwise be kept and
    // could include the one that may open the device.
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    user = "nobody";
    // With 0660 the owner and the group may open the device, and nobody is neither.
    ASSERT_EQ(::chmod(device.c_str(), 0660), 0);
  } else {
    user = std::getenv("USER") ? std::getenv("USER") : "";
    // The test's user owns the file, and for an owner only the owner bits count, so they must be
    // off as well: mode 0 denies the open whatever groups the user is in.
    ASSERT_EQ(::chmod(device.c_str(), 0), 0);
  }
  Outcome run = runIn(dir, prefix + kBin + "/talvor --dir " + dir + " --port " + device,
                      "SDL_VIDEODRIVER=offscreen");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(lineCount(run.err), 1) << run.err;
  EXPECT_NE(run.err.find("Permission denied"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("group " + groupName + ": sudo usermod -aG " + groupName + " " + user +
                         ", then log in again"),
            std::string::npos)
      << run.err;
}

// `cmake --install` to any prefix: the programs (the font is built in), a manual page for
// each, and what the desktop needs to show and start TALVOR.
TEST(Install, PutsTheProgramsTheirManualsAndTheDesktopEntryUnderThePrefix) {
  const std::string prefix = makeTempDirectory("prefix") + "/opt/talvor";
  const std::string dir = makeTempDirectory("install");
  Outcome install = runIn(dir, std::string("'") + TALVOR_CMAKE_COMMAND + "' --install '" + kBin +
                                   "' --prefix '" + prefix + "' --strip");
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  // The build passes the names as one string parted by blanks, so a program added to that list is
  // checked here too, its manual included.
  std::istringstream programs(TALVOR_PROGRAMS);
  for (std::string name; programs >> name;) {
    Outcome version = runIn(dir, prefix + "/bin/" + name + " --version");
    EXPECT_EQ(version.out, name + " " + talvorVersion() + "\n");
    // With -l man formats the named file instead of searching its own path. An empty
    // MAN_KEEP_FORMATTING lets it strip bold and underline when writing to a file; left in, they
    // could split the letters of NAME and the search would miss it.
    Outcome manual = runIn(dir, "man -l '" + prefix + "/share/man/man1/" + name + ".1.gz'",
                           "MANWIDTH=80 MAN_KEEP_FORMATTING=");
    EXPECT_NE(manual.out.find("NAME"), std::string::npos) << name << ": " << manual.err;
  }
  const std::string desktop = readText(prefix + "/share/applications/org.talvor.talvor.desktop");
  // The newlines on both sides make this a match of the whole line, so an extra argument after
  // --desktop fails it.
  EXPECT_NE(desktop.find("\nExec=talvor --desktop\n"), std::string::npos) << desktop;
  EXPECT_NE(readText(prefix + "/share/icons/hicolor/scalable/apps/talvor.svg").find("<svg"),
            std::string::npos);
  EXPECT_NE(readText(prefix + "/share/doc/talvor/copyright").find("MIT License"),
            std::string::npos);
}

// The title every screen shows names the version the programs report, less its last number.
TEST(Version, AgreesWithTheScreensTitle) {
  const std::string version = talvorVersion();
  // A version such as 1.4.2 gives 1.4, the part before its last dot.
  const std::string shown = version.substr(0, version.rfind('.'));
  EXPECT_TRUE(endsWith(kTitle, " version " + shown)) << kTitle << " / " << version;
}

// With no display the program says so and how to run it, and never reaches the port: the
// port named here does not exist, yet it is not the port that is reported.
TEST(ProgramWithoutDisplay, ExitsWithOneLineBeforeThePortIsOpened) {
  const std::string dir = makeTempDirectory("nodisplay");
  // With nothing to show on, SDL left to itself would fall back on its offscreen driver.
  for (const char* env :
       {"-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
        "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11", "SDL_VIDEODRIVER=no-such-driver"}) {
    // The three settings leave SDL no driver named and no display, a driver whose display is
    // missing, and a driver that does not exist. Each must end in the same single line.
    Outcome run = runIn(dir, kBin + "/talvor --port /dev/ttyNOSUCH9", env);
    EXPECT_EQ(run.status, 1) << env;
    EXPECT_EQ(lineCount(run.err), 1) << run.err;
    EXPECT_EQ(run.err.rfind("talvor: cannot open the window (", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("desktop session"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("ttyNOSUCH9"), std::string::npos) << run.err;
  }
}

TEST(SweepRecordOption, AFolderThatCannotBeMadeStopsEitherProgramAtOnce) {
  namespace fs = std::filesystem;
  const std::string bin = TALVOR_BINARY_DIR;
  const fs::path dir =
      fs::temp_directory_path() / ("talvor-sweeps-opt-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "AFILE") << "x";
  for (const std::string program : {"talvor", "talvor-script"}) {
    const std::string err = (dir / "err").string();
    // No SDL driver is chosen here, so on a machine without a display the folder must be tried
    // before the window, or the first line would be about the window.
    const std::string command = "cd '" + dir.string() + "' && " + bin + "/" + program +
                                " --sweeps AFILE/sweeps </dev/null >/dev/null 2>'" + err + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << program;
    std::ifstream in(err);
    std::string first, more;
    std::getline(in, first);
    EXPECT_NE(first.find("cannot make the folder AFILE/sweeps for --sweeps"), std::string::npos)
        << program << ": " << first;
    // The second read must fail: the message is one line with nothing after it.
    EXPECT_FALSE(std::getline(in, more)) << program << ": " << more;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace talvor::testing
