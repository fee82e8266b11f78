// talvor --desktop, as the desktop entry starts it: a folder of the user's own and, the first
// time, a TALVOR.CFG to edit there; no other start writes one.
#include "core/desktop_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/support/case_names.h"
#include "tests/support/process_support.h"
#include "text/file_items.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;

const std::string kTalvor = std::string(TALVOR_BINARY_DIR) + "/talvor";

// No window and no failure box: what the program says goes to standard error only.
const std::vector<std::string> kNoDisplay = {"SDL_VIDEODRIVER=offscreen",
                                             "DISPLAY=", "WAYLAND_DISPLAY="};

struct Ended {
  int status;
  std::string err;
};

Ended runTalvor(const std::vector<std::string>& args, const std::string& dir,
                std::vector<std::string> env) {
  env.insert(env.end(), kNoDisplay.begin(), kNoDisplay.end());
  Child child = startProcess(kTalvor, args, dir, env);
  const int status = waitFor(child, 20);
  stopProcess(child);
  return Ended{status, readText(child.stderrPath)};
}

std::string expectedPort() {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator("/dev/serial/by-id", ignored))
    names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  return names.empty() ? "/dev/ttyUSB0" : names.front();
}

// The items as the start-up reads them back.
TEST(DesktopStart, TheStartingConfigurationReadsBackAsWritten) {
  for (double offset : {0.0, 5.5, -3.5}) {
    ItemReader items(startingConfiguration("/dev/serial/by-id/usb-FTDI_A50285BI-if00", offset));
    EXPECT_EQ(items.readText(), "/dev/serial/by-id/usb-FTDI_A50285BI-if00");
    EXPECT_FLOAT_EQ(items.readNumber(), static_cast<float>(offset));
    const std::string note = items.readText();
    EXPECT_NE(note.find("UTC offset"), std::string::npos) << note;
    EXPECT_NE(note.find("model"), std::string::npos) << note;
    EXPECT_EQ(items.readText(), "R8B");
    EXPECT_EQ(items.readText(), "LOCAL");
    EXPECT_TRUE(items.atEnd());
  }
}

struct DataHome {
  const char* xdgDataHome;  // "" for unset; "HOME/..." is under the test's home
  const char* folder;       // where the program must work, under the test's home
};

class DesktopFolder : public ::testing::TestWithParam<DataHome> {};

// The first start makes the folder and writes TALVOR.CFG there, naming the first adapter; the
// port named here does not exist, so the program then stops, naming it.
TEST_P(DesktopFolder, FirstStartWritesTheConfigurationThere) {
  const DataHome& c = GetParam();
  const std::string home = makeTempDirectory("desktop-home");
  std::string xdg = c.xdgDataHome;
  if (xdg.rfind("HOME", 0) == 0) xdg = home + xdg.substr(4);
  Ended run = runTalvor({"--desktop", "--port", "/dev/ttyNOSUCH9"}, home,
                        {"HOME=" + home, "XDG_DATA_HOME=" + xdg});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("/dev/ttyNOSUCH9"), std::string::npos) << run.err;
  const std::string written = readText(home + "/" + c.folder + "/TALVOR.CFG");
  EXPECT_EQ(written.substr(0, written.find("\r\n")), expectedPort()) << written;
  EXPECT_NE(written.find("\r\nR8B\r\nLOCAL\r\n"), std::string::npos) << written;
  EXPECT_EQ(fs::exists(home + "/TALVOR.CFG"), false);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesktopFolder,
                         ::testing::Values(DataHome{"", ".local/share/talvor"},
                                           DataHome{"HOME/data/", "data/talvor"},
                                           // Relative: not a data home, by the XDG rules.
                                           DataHome{"data", ".local/share/talvor"}),
                         CaseNumber());

// A TALVOR.CFG already there is what the program runs with, and stays as it was.
TEST(DesktopStart, LaterStartsRunWithTheFileAsTheUserLeftIt) {
  const std::string home = makeTempDirectory("desktop-home");
  Child sim = startProcess(std::string(TALVOR_BINARY_DIR) + "/talvor-sim", {}, home);
  const std::string device = readLine(sim, 10);
  ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
  const std::string folder = home + "/.local/share/talvor";
  fs::create_directories(folder);
  const std::string edited = device + "\r\n1,shack receiver\r\nR8B\r\nUTC\r\n";
  std::ofstream(folder + "/TALVOR.CFG", std::ios::binary) << edited;

  std::vector<std::string> env = {"HOME=" + home, "XDG_DATA_HOME="};
  env.insert(env.end(), kNoDisplay.begin(), kNoDisplay.end());
  Child program = startProcess(kTalvor, {"--desktop"}, home, env);
  const bool woke = waitForText(sim.stderrPath, "RA", 20);
  stopProcess(program);
  stopProcess(sim);
  EXPECT_TRUE(woke) << readText(program.stderrPath);
  EXPECT_EQ(readText(folder + "/TALVOR.CFG"), edited);
}

TEST(DesktopStart, NoOtherStartWritesAConfigurationAndDirIsRefused) {
  const std::string home = makeTempDirectory("desktop-home");
  Ended plain = runTalvor({"--port", "/dev/ttyNOSUCH9"}, home, {"HOME=" + home});
  EXPECT_EQ(plain.status, 1);
  EXPECT_FALSE(fs::exists(home + "/TALVOR.CFG"));
  EXPECT_FALSE(fs::exists(home + "/.local"));

  Ended both = runTalvor({"--desktop", "--dir", home}, home, {"HOME=" + home});
  EXPECT_EQ(both.status, 2);
  EXPECT_NE(both.err.find("--desktop"), std::string::npos) << both.err;
  EXPECT_FALSE(fs::exists(home + "/.local"));

  // A home where no folder can be made: one line that says so, before any port is touched.
  std::ofstream(home + "/not-a-folder") << "";
  Ended blocked =
      runTalvor({"--desktop"}, home, {"HOME=" + home + "/not-a-folder", "XDG_DATA_HOME="});
  EXPECT_EQ(blocked.status, 1);
  EXPECT_EQ(blocked.err.rfind("talvor: cannot prepare the folder of TALVOR's files: ", 0), 0u)
      << blocked.err;
  EXPECT_NE(blocked.err.find("not-a-folder"), std::string::npos) << blocked.err;
}

}  // namespace
}  // namespace talvor::testing
