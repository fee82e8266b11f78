// Times the three file sorts (the channel file of STORE MEM, the frequency list and the
// channel list of the list scans) on files in reverse order, side by side with GNU
// `sort -s -n` on the same files, and measures the memory each takes against the file's size.
// Each sort is timed as the program does it: read the file, sort, replace it atomically.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/counted_heap.h"
#include "channels/channel_sort.h"
#include "platform/files.h"
#include "scan/channel_list_lines.h"
#include "scan/freq_list_sort.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string channelFile(int lines) {
  std::string file;
  for (int i = 0; i < lines; ++i) {
    // Channels 999 down to 0, lines / 1000 lines each.
    const int channel = 999 - static_cast<int>(static_cast<long>(i) * 1000 / lines);
    file += std::to_string(channel) + ",M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58,N" +
            std::to_string(i) + "\r\n";
  }
  return file;
}

std::string freqList(int lines) {
  std::string file = " FREQKHZ    NAME\r\n";
  for (int i = lines; i > 0; --i) {
    char line[64];
    std::snprintf(line, sizeof line, "%d.%02d  STATION %d\r\n", 100 + i / 100, i % 100, i);
    file += line;
  }
  return file;
}

// Frequencies falling through the receiver's range, 10 Hz apart, then round again:
// every line is one the sort keeps, at any size.
std::string channelList(int lines) {
  constexpr int kSteps = 2990000;  // 0.1 to 29.99999 MHz in 10 Hz
  std::string file;
  for (int i = lines; i > 0; --i) {
    char line[128];
    std::snprintf(line, sizeof line, "%d, M, OFF, OFF, OFF, S, OFF, OFF, 1, AM, 6.0, %.5f,ST%d\r\n",
                  i % 1000, 0.1 + (i % kSteps) * 0.00001, i);
    file += line;
  }
  return file;
}

struct Measure {
  double seconds = 1e9;
  double memoryRatio = 0;
};

// The best of a few runs: read, sort, write back.
Measure ours(const std::string& path, const std::string& file,
             const std::function<std::string(const std::string&)>& sort) {
  Measure m;
  for (int run = 0; run < 5; ++run) {
    if (!talvor::replaceFile(path, file)) std::exit(1);
    const talvor::bench::HeapPeak heap;
    const auto start = Clock::now();
    std::string contents;
    if (!talvor::readFile(path, contents)) std::exit(1);
    const std::string sorted = sort(contents);
    if (!talvor::replaceFile(path, sorted)) std::exit(1);
    m.seconds = std::min(m.seconds, secondsSince(start));
    m.memoryRatio = static_cast<double>(heap.bytes()) / static_cast<double>(file.size());
  }
  return m;
}

// GNU sort on the same file, writing its output beside it; the best of a few runs.
Measure gnuSort(const std::string& path) {
  Measure m;
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
      const std::string out = path + ".gnu";
      execlp("sort", "sort", "-s", "-n", "-o", out.c_str(), path.c_str(), nullptr);
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "sort -s -n failed\n");
      std::exit(1);
    }
    m.seconds = std::min(m.seconds, secondsSince(start));
    m.memoryRatio = static_cast<double>(usage.ru_maxrss) * 1024.0;  // bytes, resident peak
  }
  return m;
}

struct Case {
  const char* name;
  std::function<std::string(int)> make;
  std::function<std::string(const std::string&)> sort;
  std::vector<int> sizes;
  double timeTarget;  // at most this many times GNU sort's time from 20,000 lines on
};

}  // namespace

int main() {
  char directory[] = "/tmp/talvor-bench-XXXXXX";
  if (!mkdtemp(directory)) return 1;
  const std::string path = std::string(directory) + "/LIST.TXT";

  const std::vector<Case> cases = {
      {"channel file (STORE MEM)",
       channelFile,
       [](const std::string& c) { return talvor::sortChannelFile(c).text; },
       {2000, 20000},
       3},
      {"frequency list",
       freqList,
       [](const std::string& c) { return talvor::sortFreqList(c, true, "K").text; },
       {2000, 20000},
       3},
      {"channel list",
       channelList,
       [](const std::string& c) { return talvor::sortChannelList(c).text; },
       {2000, 20000, 200000, 2000000},
       2},
  };

  bool met = true;
  std::printf("%-26s %7s %10s %10s %8s %10s %12s\n", "sort", "lines", "ours s", "GNU s", "time x",
              "memory x", "growth x");
  for (const Case& c : cases) {
    double small = 0;
    for (int lines : c.sizes) {
      const std::string file = c.make(lines);
      const Measure mine = ours(path, file, c.sort);
      if (!talvor::replaceFile(path, file)) return 1;
      const Measure gnu = gnuSort(path);
      const double ratio = mine.seconds / gnu.seconds;
      if (lines == 2000) small = mine.seconds;
      char growth[32] = "";
      if (lines == 20000) std::snprintf(growth, sizeof growth, "%.1f", mine.seconds / small);
      std::printf("%-26s %7d %10.4f %10.4f %8.2f %10.2f %12s\n", c.name, lines, mine.seconds,
                  gnu.seconds, ratio, mine.memoryRatio, growth);
      if (lines == 20000 && mine.seconds > 1) met = false;
      if (lines >= 20000 && (ratio > c.timeTarget || mine.memoryRatio > 3)) met = false;
    }
  }
  std::printf(
      "targets (20,000 lines: under 1 s; from 20,000 lines on: within 3x GNU sort's time, 2x "
      "for the channel list, and 3x the file in memory): %s\n",
      met ? "met" : "MISSED");
  talvor::removeFile(path);
  talvor::removeFile(path + ".gnu");
  rmdir(directory);
  return 0;
}
