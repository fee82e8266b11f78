// CPU use of build/talvor at rest at COMMAND> against build/talvor-sim on a pseudo-terminal.
// Uses the window when there is a display, else SDL's offscreen driver.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/process_support.h"

namespace {
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoul(field);
    if (i == 15) stime = std::stoul(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
}  // namespace

int main(int argc, char** argv) {
  using namespace talvor::testing;
  double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  std::string bin = TALVOR_BINARY_DIR;
  std::string dir = makeTempDirectory("idle");
  Child sim = startProcess(bin + "/talvor-sim", {}, dir);
  std::string device = readLine(sim, 10);
  std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,bench\r\nR8B\r\nLOCAL\r\n";
  std::vector<std::string> env;
  if (!std::getenv("DISPLAY")) env.push_back("SDL_VIDEODRIVER=offscreen");
  Child program = startProcess(bin + "/talvor", {}, dir, env);
  if (!waitForText(sim.stderrPath, "RA", 20)) {
    std::fprintf(stderr, "talvor did not wake the emulator\n");
    stopProcess(program);
    stopProcess(sim);
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));  // settle at COMMAND>
  double before = cpuSeconds(program.pid);
  auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  double used = cpuSeconds(program.pid) - before;
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  stopProcess(program);
  stopProcess(sim);
  std::printf("idle at COMMAND>: %.2f %% of a core (%.3f s CPU in %.1f s, %s)\n",
              100.0 * used / wall, used, wall, env.empty() ? "window" : "offscreen");
  return 0;
}
