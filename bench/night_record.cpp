// A night's sweep record drawn and its peaks named, as talvor-files does it: 8 hours of
// 7000-7300 kHz medium sweeps (1,600 sweeps of 301 points, one every 18 s, carriers coming
// and going over a noise floor) generated in the sweep record's own form, then
//   talvor-files waterfall RECORD --png OUT --traces OUT    (target: under 1 s, 100 MB)
//   talvor-files peaks RECORD --stations sked-B25.csv        (target: under 1 s)
// each run as its own process, its wall time and peak memory taken from the kernel.
// The B25 schedule is the tests' copy in the checkout, or the one given as the first argument; a
// second argument is a folder to keep the two pictures in.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"

namespace {

constexpr int kSweeps = 1600;
constexpr int kPoints = 301;
constexpr int kInterval = 18;

std::string nightRecord() {
  std::string text = "time_utc,frequency_hz,raw,s_level,db_over_s9\n";
  text.reserve(static_cast<std::size_t>(kSweeps) * kPoints * 48);
  unsigned noise = 12345;
  for (int s = 0; s < kSweeps; ++s) {
    const int t = 20 * 3600 + s * kInterval;  // from 20:00 UTC over midnight
    char time[32];
    const int day = 1 + t / 86400, inDay = t % 86400;
    std::snprintf(time, sizeof time, "2000-01-%02dT%02d:%02d:%02dZ", day, inDay / 3600,
                  inDay / 60 % 60, inDay % 60);
    for (int p = 0; p < kPoints; ++p) {
      noise = noise * 1103515245u + 12345u;
      float level = 1.0f + static_cast<float>(noise >> 16 & 255) / 255.0f;
      // A carrier every 25 kHz, each on for its own stretch of the night.
      if (p % 25 == 10 && (s / (40 + p)) % 2 == 0) level = 9.0f + static_cast<float>(p % 6);
      const double db = level <= 9 ? (level - 9) * 6 : (level - 9) * 10;
      char row[96];
      std::snprintf(row, sizeof row, "%s,%d,%d,%.2f,%.1f\n", time, 7000000 + p * 1000,
                    static_cast<int>(level * 10), level, db);
      text += row;
    }
  }
  return text;
}

struct Run {
  bool ok = false;
  double seconds = 0;
  double megabytes = 0;  // peak resident set
};

Run runProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);  // or the child's copy of the buffer is printed again
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage use{};
  wait4(pid, &status, 0, &use);
  Run run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.megabytes = static_cast<double>(use.ru_maxrss) / 1024.0;
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string bin = TALVOR_BINARY_DIR;
  // The copy the tests read, in the checkout the build folder stands in.
  const std::string schedule = argc > 1 ? argv[1] : bin + "/../tests/data/eibi/sked-B25.csv";
  char directory[] = "/tmp/talvor-night-XXXXXX";
  if (!mkdtemp(directory)) return 1;
  const std::string dir = directory;
  const std::string record = dir + "/sweeps-20000101.csv";
  if (!talvor::replaceFile(record, nightRecord())) return 1;
  std::printf("record: %d sweeps of %d points, %.1f MB\n", kSweeps, kPoints,
              static_cast<double>(talvor::fileSize(record)) / 1e6);

  bool met = true;
  const Run waterfall = runProgram({bin + "/talvor-files", "waterfall", record, "--png",
                                    dir + "/waterfall.png", "--traces", dir + "/traces.png"});
  std::printf("waterfall and traces: %.3f s, %.1f MB peak%s\n", waterfall.seconds,
              waterfall.megabytes, waterfall.ok ? "" : " (FAILED)");
  met = met && waterfall.ok && waterfall.seconds < 1 && waterfall.megabytes < 100;

  if (talvor::fileSize(schedule) > 0) {
    const Run peaks = runProgram({bin + "/talvor-files", "peaks", record, "--stations", schedule});
    std::printf("peaks with the B25 schedule: %.3f s, %.1f MB peak%s\n", peaks.seconds,
                peaks.megabytes, peaks.ok ? "" : " (FAILED)");
    met = met && peaks.ok && peaks.seconds < 1;
  } else {
    std::printf("peaks: no schedule at %s (give its path as the argument)\n", schedule.c_str());
    met = false;
  }
  std::printf("targets (each under 1 s, the waterfall under 100 MB): %s\n", met ? "met" : "MISSED");
  if (argc > 2) {  // a folder to keep the pictures in, to look at them
    talvor::renameOver(dir + "/waterfall.png", std::string(argv[2]) + "/night-waterfall.png");
    talvor::renameOver(dir + "/traces.png", std::string(argv[2]) + "/night-traces.png");
  }
  for (const char* name : {"/sweeps-20000101.csv", "/waterfall.png", "/traces.png"})
    talvor::removeFile(dir + name);
  rmdir(directory);
  return 0;
}
