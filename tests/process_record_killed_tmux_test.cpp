// The recorder in the real program (build/talvor --terminal in tmux, SDL's disk audio driver
// feeding a file as the capture device): a recording killed with SIGKILL reads back up to
// about the kill; one ended by SIGTERM is closed properly, its length in its header.
#include <gtest/gtest.h>
#include <signal.h>
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include "platform/sound_file.h"
#include "tests/support/process_support.h"
#include "tests/support/tmux_session.h"

namespace talvor::testing {
namespace {

namespace fs = std::filesystem;
const std::string kBin = TALVOR_BINARY_DIR;

// A minute of a 1 kHz tone at -12 dBFS, as the disk driver reads it: raw 16-bit mono.
void writeTone(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 16000 * 60; ++i) {
    const auto sample =
        static_cast<std::int16_t>(std::lround(8231 * std::sin(2 * std::numbers::pi * i / 16)));
    out.write(reinterpret_cast<const char*>(&sample), sizeof sample);
  }
}

std::string sessionScript(const std::string& dir) {
  return programScript(dir, kBin + "/talvor --terminal --record rec",
                       " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN=" + dir + "/tone.raw", true);
}

std::string onlyRecording(const std::string& dir) {
  std::string found;
  if (!fs::is_directory(dir + "/rec")) return found;
  for (const auto& entry : fs::directory_iterator(dir + "/rec")) found = entry.path().string();
  return found;
}

// TO typed at COMMAND>, the recording left to run `seconds`, then the signal; the seconds the
// recording ran until the signal.
double recordThenSignal(const std::string& dir, int signal, double seconds) {
  TmuxSession session(dir, sessionScript(dir), 80, 30);
  EXPECT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  session.type("TO");
  session.key("Enter");
  EXPECT_TRUE(session.waitUntil([&] { return !onlyRecording(dir).empty(); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  const auto started = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  // The terminal's title (the xterm sequence, which tmux keeps as the pane's title).
  EXPECT_NE(
      session.tmux("display-message -p '#{pane_title}'").find("TALVOR - REC 7100.00 kHz 00:00:0"),
      std::string::npos);
  EXPECT_EQ(::kill(programPid(dir), signal), 0);
  const double ran =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::string ended = signal == SIGKILL ? "EXITED 137" : "EXITED 0";
  EXPECT_TRUE(session.waitUntil([&] { return session.contains(ended); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  return ran;
}

class RecordingEnded : public ::testing::TestWithParam<int> {};

TEST_P(RecordingEnded, BySignalReadsBackToTheSignal) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
  const int signal = GetParam();
  const std::string dir = makeTempDirectory("recordkilled");
  writeTone(dir + "/tone.raw");
  Child sim = startProcess(kBin + "/talvor-sim", {"R8B"}, dir);
  const std::string device = readLine(sim, 10);
  ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
  std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8B\r\nUTC\r\n";
  const double ran = recordThenSignal(dir, signal, 6);
  stopProcess(sim);

  const std::string path = onlyRecording(dir);
  ASSERT_NE(path.find("-7100.00kHz.flac"), std::string::npos) << path;
  SoundFileSummary summary;
  std::string error;
  ASSERT_TRUE(readSoundFileSummary(path, summary, error)) << error;
  const double seconds = static_cast<double>(summary.frames) / summary.rate;
  EXPECT_GT(seconds, ran - 2) << "ran " << ran;
  EXPECT_LT(seconds, ran + 1) << "ran " << ran;
  EXPECT_NEAR(summary.peakDbfs, -12, 0.1);

  // Closed properly, a FLAC file says its own length; killed, it cannot.
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  ASSERT_NE(file, nullptr);
  sf_close(file);
  // And to the reference decoder, where it is installed.
  if (::access("/usr/bin/flac", X_OK) == 0) {
    EXPECT_EQ(std::system(("/usr/bin/flac -t -s " + path + " 2>/dev/null").c_str()), 0);
  }
  if (signal == SIGTERM) {
    EXPECT_EQ(info.frames, summary.frames);
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, RecordingEnded, ::testing::Values(SIGKILL, SIGTERM),
                         [](const auto& testInfo) {
                           return std::string(testInfo.param == SIGKILL ? "Kill" : "Term");
                         });

}  // namespace
}  // namespace talvor::testing
