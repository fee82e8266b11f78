// Times talvor-files on-air over the whole EiBi winter schedule (about 10,000 broadcasts),
// in this process and as the program, next to awk -F';' doing the same time-window filter on
// the same file in the same run, and measures the memory it takes against the file's size.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/counted_heap.h"
#include "platform/files.h"
#include "tests/support/files_support.h"
#include "tools/files_on_air.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 20;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs a program to its end kRuns times; the best time.
double runProgram(const std::vector<std::string>& args) {
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      std::vector<char*> argv;
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s failed\n", args[0].c_str());
      std::exit(1);
    }
    best = std::min(best, secondsSince(start));
  }
  return best;
}

}  // namespace

int main() {
  const std::string sked = talvor::testing::eibiScheduleFile();
  const long long fileBytes = talvor::fileSize(sked);
  if (fileBytes <= 0) return 1;
  char directory[] = "/tmp/talvor-bench-XXXXXX";
  if (!mkdtemp(directory)) return 1;
  const std::string list = std::string(directory) + "/ONAIR.TXT";

  double inProcess = 1e9;
  double memoryRatio = 0;
  for (int run = 0; run < kRuns; ++run) {
    const talvor::bench::HeapPeak heap;
    const auto start = Clock::now();
    const auto r = talvor::testing::runSubcommand(
        talvor::files::onAirCommand, {"on-air", sked, "--list", list, "--at", "1200", "--force"});
    inProcess = std::min(inProcess, secondsSince(start));
    if (r.status != 0) return 1;
    memoryRatio = static_cast<double>(heap.bytes()) / static_cast<double>(fileBytes);
  }
  const double program = runProgram({std::string(TALVOR_BINARY_DIR) + "/talvor-files", "on-air",
                                     sked, "--list", list, "--at", "1200", "--force"});
  // The same time window at 1200 UTC, the day and the rest left aside.
  const double awk = runProgram(
      {"/usr/bin/awk", "-F;",
       "NR > 1 { s = substr($2, 1, 4) + 0; e = substr($2, 6, 4) + 0;"
       " if ((s < e && 1200 >= s && 1200 < e) || (s > e && (1200 >= s || 1200 < e))) n++ }"
       " END { print n }",
       sked});

  std::printf("on-air over %s (%lld bytes), best of %d runs:\n", sked.c_str(), fileBytes, kRuns);
  std::printf("  talvor-files on-air, the program:  %8.4f s   (target < 0.1 s)\n", program);
  std::printf("  the same, in this process:         %8.4f s\n", inProcess);
  std::printf("  awk -F';' time window only:        %8.4f s   (talvor-files %.2f x awk)\n", awk,
              program / awk);
  std::printf("  heap peak: %.2f x the file (target < 10 x)\n", memoryRatio);
  const bool met = program < 0.1 && memoryRatio < 10;
  std::printf("%s\n", met ? "targets met" : "TARGETS MISSED");
  return met ? 0 : 1;
}
