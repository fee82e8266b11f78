// CPU use and wake-ups of build/talvor recording, against the same program at rest at
// COMMAND>: build/talvor --terminal in tmux against build/talvor-sim, SDL's disk audio driver
// reading a tone from a file as the capture device, paced in real time. Also the recorded
// file's length against the time the relay was on (from TO typed to TF typed).
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

#include "bench/bench_receiver.h"
#include "bench/rest_use.h"
#include "platform/sound_file.h"
#include "tests/support/process_support.h"
#include "tests/support/tmux_session.h"

namespace {

using Wall = std::chrono::steady_clock;
namespace fs = std::filesystem;

void writeTone(const std::string& path, double seconds) {
  std::ofstream out(path, std::ios::binary);
  const long count = static_cast<long>(seconds * 16000);
  for (long i = 0; i < count; ++i) {
    const auto sample =
        static_cast<std::int16_t>(std::lround(8231 * std::sin(2 * std::numbers::pi * i / 16)));
    out.write(reinterpret_cast<const char*>(&sample), sizeof sample);
  }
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
    pid_t pid = 0;
    std::ifstream(dir + "/talvor.pid") >> pid;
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
                100 * rest.cpu / rest.wall, rest.wakes / rest.wall);
    std::printf("recording: %.2f %% of a core, %.2f wake-ups a second of the main thread\n",
                100 * recording.cpu / recording.wall, recording.wakes / recording.wall);
    std::printf("recording costs %.2f %% of a core beyond rest (target under 1 %%)\n",
                100 * (recording.cpu / recording.wall - rest.cpu / rest.wall));
    std::printf("relay on %.2f s as typed, file %.3f s (%+.3f s; target within 0.1 s)\n", relayOn,
                length, length - relayOn);
  }
  stopProcess(sim);
  return status;
}
