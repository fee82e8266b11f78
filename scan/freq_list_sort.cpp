/*
 * Sorts a list's entries by rising frequency and keeps one entry of each frequency, handling
 * indices instead of copied lines. sortFreqList notes a span and a key per entry, makes the first
 * pass itself, leaves further passes to passSortOrder and writes the result through PRTSCFRQ. The
 * spans refer to `contents`, which must stay unchanged during the call, also by `progress`.
 */
#include "scan/freq_list_sort.h"

#include <cstdint>
#include <vector>

#include "channels/pass_sort.h"
#include "scan/freq_list_lines.h"
#include "text/file_items.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr std::size_t kProgressEvery = 4096;

// Where an entry's line lies in the file; its fields are split again when it is written.
struct EntrySpan {
  // An offset into the text, so it must fit in 32 bits.
  std::uint32_t offset;
  std::uint32_t length;
};

// `scratch` is reused from call to call to spare a new string for each entry.
float keyOf(std::string_view frequencyText, std::string& scratch) {
  scratch.assign(frequencyText);
  return textToNumber(scratch);
}

}  // namespace

SortedFreqList sortFreqList(std::string_view contents, bool skipFirstLine, const std::string& units,
                            const std::function<void()>& progress) {
  SortedFreqList sorted;
  std::vector<EntrySpan> entries;
  std::vector<float> keys;
  std::string scratch;
  std::size_t seen = 0;
  bool first = true;
  const std::size_t lines = lineCount(contents);
  entries.reserve(lines);
  keys.reserve(lines);
  forEachLine(contents, [&](std::string_view line, std::size_t offset) {
    // Lines are counted, headers and blank ones included; the test of `progress` comes first
    // because calling an empty std::function throws.
    if (progress && ++seen % kProgressEvery == 0) progress();
    const bool header = first && skipFirstLine;
    first = false;
    std::string_view frequency, name;
    if (header || !splitListLine(line, frequency, name)) return;
    entries.push_back(
        {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(line.size())});
    keys.push_back(keyOf(frequency, scratch));
  });
  if (entries.empty()) return sorted;
  sorted.anyEntry = true;

  auto fields = [&](std::uint32_t entry, std::string_view& frequency, std::string_view& name) {
    const EntrySpan span = entries[entry];
    // The result needs no check: only lines that split once were recorded.
    splitListLine(contents.substr(span.offset, span.length), frequency, name);
  };

  // The first pass compares the frequencies as they stand and writes them cut to 9 columns.
  std::vector<std::uint32_t> afterFirst;
  afterFirst.reserve(entries.size());
  bool moved = false;
  std::uint32_t held = 0;
  // `held` is the highest entry so far. For 5, 3, 5, 7 the 3 is written past the held 5, the
  // second 5 replaces the first, which is dropped, and 7 pushes it out: 3, 5, 7. Dropping an equal
  // entry does not set `moved`.
  for (std::uint32_t e = 1; e < entries.size(); ++e) {
    if (keys[held] > keys[e]) {
      afterFirst.push_back(e);
      moved = true;
    } else {
      if (keys[held] < keys[e]) afterFirst.push_back(held);
      held = e;
    }
  }
  afterFirst.push_back(held);
  // Swapping with an empty vector releases the memory, which clear() would not have to do.
  std::vector<float>().swap(keys);

  std::vector<std::uint32_t> order;
  sorted.passes = 1;
  if (moved) {
    std::vector<float> cutKeys;
    cutKeys.reserve(afterFirst.size());
    for (std::uint32_t e : afterFirst) {
      std::string_view frequency, name;
      fields(e, frequency, name);
      // Later passes compare the text as written, so the key comes from the cut frequency.
      cutKeys.push_back(keyOf(frequency.substr(0, kFreqTextWidth), scratch));
    }
    PassSortOrder rest = passSortOrder(cutKeys);
    std::vector<float>().swap(cutKeys);
    sorted.passes += rest.passes;
    order.reserve(rest.kept.size());
    // `kept` indexes cutKeys, which runs parallel to afterFirst, so it is mapped back to entry
    // numbers.
    for (std::uint32_t k : rest.kept) order.push_back(afterFirst[k]);
    std::vector<std::uint32_t>().swap(afterFirst);
  } else {
    order.swap(afterFirst);
  }

  // The exact size, so that the text is never grown (and held twice) while it is written.
  std::size_t size = freqListHeader(units).size() + 2;
  for (std::uint32_t e : order) {
    std::string_view frequency, name;
    fields(e, frequency, name);
    size += kFreqTextWidth + 2 + name.size() + 2;
  }
  sorted.text.reserve(size);
  int headerFlag = 0;
  std::size_t written = 0;
  for (std::uint32_t e : order) {
    if (progress && ++written % kProgressEvery == 0) progress();
    std::string_view frequency, name;
    fields(e, frequency, name);
    PRTSCFRQ(sorted.text, headerFlag, units, frequency, name);
  }
  return sorted;
}

}  // namespace talvor
