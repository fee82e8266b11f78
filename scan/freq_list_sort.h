// The sort of a frequency list file by frequency, as the scan's preparation makes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace talvor {

struct SortedFreqList {
  bool anyEntry = false;  // false: nothing to sort, the file stays as it was
  long passes = 0;        // the passes over the file the sort takes, the last moving nothing
  std::string text;       // the sorted file: a header line, then the entries
};

// Sorts the text of a list file in `units`. The first line is passed over when
// `skipFirstLine` (a header that named the units). The result is the file that pass after pass
// of "carry the higher frequency forward, of two equal ones keep the later" reaches; the first
// pass cuts every frequency to the 9 columns of the written line, later ones compare those.
// `progress` is called every few thousand entries.
SortedFreqList sortFreqList(std::string_view contents, bool skipFirstLine, const std::string& units,
                            const std::function<void()>& progress = {});

}  // namespace talvor
