// Times the sort of a channel file of 20,000 lines in reverse channel order, as STORE MEM
// sorts it before loading, including writing the sorted file.
#include "channels/channel_sort.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"

int main() {
  constexpr int kLines = 20000;
  std::string file;
  for (int i = 0; i < kLines; ++i) {
    // Channels 999 down to 0, twenty lines each.
    const int channel = 999 - i * 1000 / kLines;
    file += std::to_string(channel) + ",M,OFF,OFF,OFF,F,NONE,OFF,1,AM,6.0,9.58,N" +
            std::to_string(i) + "\r\n";
  }

  char directory[] = "/tmp/talvor-bench-XXXXXX";
  if (!mkdtemp(directory)) return 1;
  const std::string path = std::string(directory) + "/CHANNELS.TXT";

  const auto start = std::chrono::steady_clock::now();
  const talvor::SortedChannelFile sorted = talvor::sortChannelFile(file);
  const bool written = talvor::replaceFile(path, sorted.text);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  talvor::removeFile(path);
  rmdir(directory);
  std::printf("channel sort: %d lines in reverse order, %zu channels, %ld passes: %.3f s\n", kLines,
              sorted.channels.size(), sorted.passes, seconds);
  return written ? 0 : 1;
}
