// CPU use and wake-ups of build/talvor recording, against the same program at rest at
// COMMAND>: build/talvor --terminal in tmux against build/talvor-sim, SDL's disk audio driver
// reading a tone from a file as the capture device, paced in real time. Also the recorded
// file's length against the time the relay was on (from TO typed to TF typed), and whether
// every sample the driver delivered is in the file: the input is a 997 Hz tone, whose phase
// repeats only after a whole second, so a lost buffer of the driver's would break the run.
#include <sndfile.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "bench/bench_receiver.h"
#include "bench/rest_use.h"
#include "platform/sound_file.h"
#include "tests/support/process_support.h"
#include "tests/support/tmux_session.h"

namespace {

using Wall = std::chrono::steady_clock;
namespace fs = std::filesystem;

std::int16_t toneSample(long n) {
  const double turn = std::fmod(997.0 * static_cast<double>(n), 16000.0) / 16000.0;
  return static_cast<std::int16_t>(std::lround(8231 * std::sin(2 * std::numbers::pi * turn)));
}

void writeTone(const std::string& path, double seconds) {
  std::ofstream out(path, std::ios::binary);
  const long count = static_cast<long>(seconds * 16000);
  for (long i = 0; i < count; ++i) {
    const std::int16_t sample = toneSample(i);
    out.write(reinterpret_cast<const char*>(&sample), sizeof sample);
  }
}

// Samples of the file that are not the tone's next one: the capture starts at the tone's
// first sample.
long outOfSequence(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) return -1;
  std::vector<short> block(4096);
  long n = 0, broken = 0;
  for (sf_count_t got; (got = sf_read_short(file, block.data(), sf_count_t(block.size()))) > 0;)
    for (sf_count_t i = 0; i < got; ++i, ++n)
      broken += block[static_cast<std::size_t>(i)] != toneSample(n);
  sf_close(file);
  return broken;
}

std::string recordingIn(const std::string& dir) {
  std::string found;
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir)) found = entry.path().string();
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvor;
  using namespace talvor::testing;
  const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
  if (!tmuxAvailable()) {
    std::fprintf(stderr, "tmux is not installed (Debian package tmux)\n");
    return 1;
  }
  const std::string bin = TALVOR_BINARY_DIR;
  const std::string dir = makeTempDirectory("recording-cpu");
  writeTone(dir + "/tone.raw", seconds + 30);
  Child sim = bench::startBenchReceiver(dir);
  int status = 0;
  {
    TmuxSession session(
        dir,
        "cd " + dir + "\nexport LANG=C.UTF-8 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILEIN=" + dir +
            "/tone.raw\n"
            "sh -c 'echo $$ > talvor.pid; exec " +
            bin + "/talvor --terminal --record rec' 2> talvor.err\nexec sleep 600\n",
        80, 30);
    if (!session.waitUntil([&] { return session.contains("COMMAND>"); })) {
      std::fprintf(stderr, "talvor did not reach COMMAND>\n%s",
                   readText(dir + "/talvor.err").c_str());
      return 1;
    }
    const pid_t pid = programPid(dir);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const bench::RestUse rest = bench::measureRest(pid, seconds);

    session.type("TO");
    session.key("Enter");
    const auto on = Wall::now();
    session.waitUntil([&] { return !recordingIn(dir + "/rec").empty(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const bench::RestUse recording = bench::measureRest(pid, seconds);
    const double left = seconds + 1 - std::chrono::duration<double>(Wall::now() - on).count();
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
    session.type("TF");
    session.key("Enter");
    const double relayOn = std::chrono::duration<double>(Wall::now() - on).count();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    session.type("END");
    session.key("Enter");
    std::this_thread::sleep_for(std::chrono::seconds(5));

    SoundFileSummary summary;
    std::string error;
    if (!readSoundFileSummary(recordingIn(dir + "/rec"), summary, error)) {
      std::fprintf(stderr, "no recording to read: %s\n", error.c_str());
      status = 1;
    }
    const double length = summary.rate > 0 ? double(summary.frames) / summary.rate : 0;
    std::printf("at rest at COMMAND>: %.2f %% of a core, %.2f wake-ups a second\n",
                100 * rest.cpu / rest.wall, static_cast<double>(rest.wakes) / rest.wall);
    std::printf("recording: %.2f %% of a core, %.2f wake-ups a second of the main thread\n",
                100 * recording.cpu / recording.wall,
                static_cast<double>(recording.wakes) / recording.wall);
    std::printf("recording costs %.2f %% of a core beyond rest (target under 1 %%)\n",
                100 * (recording.cpu / recording.wall - rest.cpu / rest.wall));
    std::printf("relay on %.2f s as typed, file %.3f s (%+.3f s; target within 0.1 s)\n", relayOn,
                length, length - relayOn);
    std::printf(
        "samples out of sequence: %ld (what is short is the driver's pacing: it sleeps a "
        "buffer's time after each buffer)\n",
        outOfSequence(recordingIn(dir + "/rec")));
  }
  stopProcess(sim);
  return status;
}
