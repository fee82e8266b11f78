// CPU use and wake-ups of build/talvor --terminal in tmux, against build/talvor-sim, left
// alone in each of its modes: the prompt, the scan command mode, the forms, the spectrum's
// pointer mode, the schedule and the special scans while paused. A wake-up is one sleep of
// the program's thread that ended (a voluntary switch). Targets: at most 0.05 % of a core and
// 2 wake-ups a second in every mode. Usage: talvor-bench-modes_at_rest_terminal [SECONDS [MODE]]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bench_receiver.h"
#include "bench/rest_use.h"
#include "tests/support/process_support.h"
#include "tests/support/tmux_session.h"

namespace {

using namespace talvor::testing;

// A line typed (Enter after it) once the screen shows `awaited`; an empty line is Enter alone.
struct Step {
  std::string awaited;
  std::string typed;
};

struct Mode {
  std::string name;
  std::vector<Step> steps;
  std::string restsAt;  // on the screen once the mode is at rest
};

const std::vector<Mode>& modes() {
  static const std::vector<Mode> all = {
      {"COMMAND> prompt", {}, "COMMAND>"},
      // The first SCAN asks for the scan's data and a key after its advice; no scan runs.
      {"scan command mode",
       {{"COMMAND>", "SCAN"},
        {"SCAN DATA", "A-B"},
        {"", "TIME"},
        {"", "M"},
        {"", "K"},
        {"", "7000"},
        {"", "7100"},
        {"", "Y"},
        {"PRESS ANY KEY TO CONTINUE", " "}},
       "*SCAN* COMMANDS"},
      {"channel data form", {{"COMMAND>", "CHANNEL DATA"}}, "CHANNEL"},
      {"spectrum form", {{"COMMAND>", "SPECTRUM"}}, "SPECTRUM SCAN DATA"},
      {"spectrum pointer mode",
       {{"COMMAND>", "SPECTRUM"},
        {"SPECTRUM SCAN DATA", "K"},
        {"", "7000"},
        {"", "7100"},
        {"", "M"},
        {"", "1"},
        {"", "5"},
        {"", "Y"}},
       "<E> EXIT"},
      {"schedule", {{"COMMAND>", "SCHEDULE"}, {"NAME OF SCHEDULE FILE>", "SKED.TXT"}}, "NEXT>"},
      {"scan A-B special form", {{"COMMAND>", "SCAN A-B SPECIAL"}}, "FREQUENCY UNITS"},
      {"scan freq special, paused",
       {{"COMMAND>", "SCNF"},
        {"SCAN FREQ SPECIAL", "2"},
        {"", "FREQS.TXT"},
        {"", ""},
        {"", ""},
        {"", ""}},
       "SCAN: FREQS.TXT"},
      {"scan list special, paused",
       {{"COMMAND>", "SCNL"},
        {"SCAN LIST SPECIAL", "5"},
        {"", "LIST.TXT"},
        {"", ""},
        {"", ""},
        {"", ""}},
       "SCAN: LIST.TXT"},
  };
  return all;
}

std::string sessionScript(const std::string& dir) {
  return programScript(dir, std::string(TALVOR_BINARY_DIR) + "/talvor --terminal", "", false);
}

void writeFiles(const std::string& dir) {
  // An entry that opens in an hour: the schedule waits for it.
  std::ofstream(dir + "/SKED.TXT")
      << "CH,HZ,SYNC,MEMLOCK,NBLANK,AGC,GAIN,NOTCH,ANT,MODE,BW,FREQMHZ,NAME,START,END\r\n"
         "1,M,OFF,OFF,OFF,S,OFF,OFF,1,AM,6.0,9.58,\"RADIO A\",0000,0001\r\n";
  std::ofstream(dir + "/FREQS.TXT") << " FREQKHZ    NAME\r\n7050 ONE\r\n7200 TWO\r\n";
  std::ofstream(dir + "/LIST.TXT") << "1,M,OFF,OFF,OFF,S,NONE,OFF,1,AM,6.0,7.05,ONE\r\n"
                                      "2,M,OFF,OFF,OFF,S,NONE,OFF,1,AM,6.0,7.20,TWO\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  // A second argument measures only the modes whose name holds it.
  const std::string only = argc > 2 ? argv[2] : "";
  if (!tmuxAvailable()) {
    std::fprintf(stderr, "tmux is not installed\n");
    return 1;
  }
  std::printf("%-28s %12s %14s\n", "mode at rest", "% of a core", "wake-ups/s");
  for (const Mode& mode : modes()) {
    if (mode.name.find(only) == std::string::npos) continue;
    const std::string dir = makeTempDirectory("modes-rest");
    Child sim = talvor::bench::startBenchReceiver(dir);
    writeFiles(dir);
    double cpu = -1, wakes = -1;
    {
      TmuxSession session(dir, sessionScript(dir), 80, 30);
      bool ready = session.waitUntil([&] { return session.contains("COMMAND>"); });
      for (const Step& step : mode.steps) {
        if (!ready) break;
        if (!step.awaited.empty())
          ready = session.waitUntil([&] { return session.contains(step.awaited); });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (step.typed == " ") {
          session.key("Space");
          continue;
        }
        if (!step.typed.empty()) session.type(step.typed);
        session.key("Enter");
      }
      if (ready && !mode.restsAt.empty())
        ready = session.waitUntil([&] { return session.contains(mode.restsAt); }, 60);
      if (ready) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const talvor::bench::RestUse rest = talvor::bench::measureRest(programPid(dir), seconds);
        cpu = 100.0 * rest.cpu / rest.wall;
        wakes = static_cast<double>(rest.wakes) / rest.wall;
      } else {
        std::fprintf(stderr, "%s: did not come to rest:\n%s\n", mode.name.c_str(),
                     joined(session.capture()).c_str());
      }
    }
    stopProcess(sim);
    std::printf("%-28s %12.3f %14.2f\n", mode.name.c_str(), cpu, wakes);
    std::fflush(stdout);
  }
  return 0;
}
