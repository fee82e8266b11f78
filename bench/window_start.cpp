// The cost of the window: how long the first frame takes to show in a new process (SDL's video
// started, the window opened and one frame presented), and the resident memory and threads of
// build/talvor at rest at COMMAND> against build/talvor-sim. Uses the session's display, else
// an Xvfb of its own, else SDL's offscreen driver.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include "bench/bench_receiver.h"
#include "bench/desktop_session.h"
#include "platform/framebuffer.h"
#include "platform/sdl/sdl_screen.h"

namespace {

double firstFrameSeconds() {
  talvor::Framebuffer frame;
  frame.setMode(talvor::ScreenMode::Graphics);
  for (int column = 1; column <= 80; ++column) frame.putChar(1, column, 'A');
  talvor::SdlScreen screen;
  const auto start = std::chrono::steady_clock::now();
  screen.showMode(talvor::ScreenMode::Graphics);
  screen.present(frame);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace talvor::testing;
  if (argc > 1 && std::strcmp(argv[1], "--one-frame") == 0) {
    std::printf("%.6f\n", firstFrameSeconds());
    return 0;
  }
  talvor::bench::DesktopSession session;
  std::printf("display: %s\n", session.kind().c_str());

  // Each in a new process, which pays for loading the driver's libraries as talvor does.
  const std::string dir = makeTempDirectory("window");
  std::vector<double> times;
  for (int run = 0; run < 7; ++run) {
    Child child = startProcess("/proc/self/exe", {"--one-frame"}, dir, session.env());
    const std::string line = readLine(child, 20);
    waitFor(child, 10);
    if (line.empty()) {
      std::fprintf(stderr, "no frame: %s\n", readText(child.stderrPath).c_str());
      return 1;
    }
    times.push_back(std::atof(line.c_str()) * 1000);
  }
  std::sort(times.begin(), times.end());
  std::printf(
      "time to first frame: %.1f ms median, %.1f ms best, %.1f ms worst of %zu starts "
      "(target < 50 ms)\n",
      times[times.size() / 2], times.front(), times.back(), times.size());

  const std::string bin = TALVOR_BINARY_DIR;
  Child sim = talvor::bench::startBenchReceiver(dir);
  Child program = startProcess(bin + "/talvor", {}, dir, session.env());
  if (!waitForText(sim.stderrPath, "RA", 20)) {
    std::fprintf(stderr, "talvor did not wake the emulator:\n%s",
                 readText(program.stderrPath).c_str());
    stopProcess(program);
    stopProcess(sim);
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));  // settle at COMMAND>
  const std::string pid = std::to_string(program.pid);
  const long rss = talvor::bench::procStatusField(pid, "VmRSS");
  const long threads = talvor::bench::procStatusField(pid, "Threads");
  stopProcess(program);
  stopProcess(sim);
  std::printf("talvor at COMMAND>: %.1f MB resident (target < 30 MB), %ld threads\n",
              static_cast<double>(rss) / 1024, threads);
  return 0;
}
