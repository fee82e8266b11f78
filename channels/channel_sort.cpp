#include "channels/channel_sort.h"

#include <algorithm>

#include "channels/channel_file_parser.h"
#include "channels/channel_lines.h"
#include "text/file_items.h"
#include "text/numbers.h"

namespace talvor {

namespace {

constexpr std::size_t kProgressEvery = 2048;

// Counts of marked positions, for "how many distinct higher channels came before".
class MarkCounter {
 public:
  explicit MarkCounter(std::size_t size) : tree_(size + 1, 0) {}
  void mark(std::size_t index) {
    for (std::size_t i = index + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
  }
  // Marks at positions 0 to index.
  long upTo(std::size_t index) const {
    long sum = 0;
    for (std::size_t i = index + 1; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
  }

 private:
  std::vector<long> tree_;
};

// A pass carries the highest channel so far forward past every lower one, so a line moves
// one place ahead of one higher channel per pass, and lines of equal channel merge as they
// meet. The order is complete after as many passes as the most distinct higher channels any
// line has before it; one pass more finds nothing to move.
long passesNeeded(const std::vector<float>& keys, const std::vector<std::size_t>& ranks,
                  std::size_t distinct) {
  MarkCounter seen(distinct);
  std::vector<bool> marked(distinct, false);
  long distinctSeen = 0;
  long most = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::size_t rank = ranks[i];
    most = std::max(most, distinctSeen - seen.upTo(rank));
    if (!marked[rank]) {
      marked[rank] = true;
      seen.mark(rank);
      ++distinctSeen;
    }
  }
  return most + 1;
}

// Every pass writes a line and the next one reads it back. The units field is written as it
// stands after a blank, so units other than "M" and "K" gain a blank a pass; every other field
// is stable after a few rounds.
ChannelRecord afterPasses(ChannelRecord record, long passes) {
  for (long pass = 1; pass < passes; ++pass) {
    ChannelRecord again = record;
    PARSER2(sortedLine(record), again);
    again.units = record.units;
    if (again == record) break;
    record = std::move(again);
  }
  if (record.units != "M" && record.units != "K")
    record.units.insert(0, static_cast<std::size_t>(passes - 1), ' ');
  return record;
}

}  // namespace

SortedChannelFile sortChannelFile(const std::string& contents,
                                  const std::function<void()>& progress) {
  auto tick = [&](std::size_t done) {
    if (progress && done % kProgressEvery == kProgressEvery - 1) progress();
  };

  // The lines the first pass takes: the first channel line whatever it holds, then every
  // channel line with its units field filled in. Only where each lies and its channel are
  // kept, so that a huge file costs little beside its own text.
  struct TakenLine {
    std::size_t begin;
    std::size_t length;
  };
  std::vector<TakenLine> taken;
  std::vector<float> keys;
  std::size_t lineNumber = 0;
  std::string line;
  ChannelRecord record;
  forEachLine(contents, [&](std::string_view view) {
    tick(lineNumber++);
    line.assign(view);
    if (!isChannelLine(PARSER2(line, record), record)) return;
    if (!taken.empty() && record.units.empty()) return;
    taken.push_back({static_cast<std::size_t>(view.data() - contents.data()), view.size()});
    keys.push_back(textToNumber(record.channelText));
  });
  auto recordOf = [&](const TakenLine& at) {
    ChannelRecord parsed;
    PARSER2(contents.substr(at.begin, at.length), parsed);
    return parsed;
  };

  SortedChannelFile sorted;
  if (taken.empty()) return sorted;
  sorted.anyChannelLine = true;

  std::vector<float> distinctKeys = keys;
  std::sort(distinctKeys.begin(), distinctKeys.end());
  distinctKeys.erase(std::unique(distinctKeys.begin(), distinctKeys.end()), distinctKeys.end());
  std::vector<std::size_t> ranks;
  ranks.reserve(keys.size());
  for (float key : keys)
    ranks.push_back(static_cast<std::size_t>(
        std::lower_bound(distinctKeys.begin(), distinctKeys.end(), key) - distinctKeys.begin()));

  sorted.passes = passesNeeded(keys, ranks, distinctKeys.size());

  // Of the lines for one channel the last one stays.
  std::vector<std::size_t> lastOf(distinctKeys.size());
  for (std::size_t i = 0; i < ranks.size(); ++i) lastOf[ranks[i]] = i;

  int lineCount = 0;
  for (std::size_t rank = 0; rank < lastOf.size(); ++rank) {
    tick(rank);
    const ChannelRecord settled = afterPasses(recordOf(taken[lastOf[rank]]), sorted.passes);
    const std::string written = sortedLine(settled);
    appendChannelLine(sorted.text, lineCount, written);
    ChannelRecord reread = settled;
    PARSER2(written, reread);
    sorted.channels.push_back(std::move(reread));
  }
  return sorted;
}

}  // namespace talvor
