#include "channels/pass_sort.h"

#include <algorithm>
#include <numeric>

namespace talvor {

namespace {

// Counts of marked ranks, for "how many distinct larger keys came before".
class RankCounter {
 public:
  explicit RankCounter(std::size_t size) : tree_(size + 1, 0) {}
  void mark(std::size_t rank) {
    for (std::size_t i = rank + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
  }
  // Marks at ranks 0 to `rank`.
  std::uint32_t upTo(std::size_t rank) const {
    std::uint32_t sum = 0;
    for (std::size_t i = rank + 1; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
  }

 private:
  std::vector<std::uint32_t> tree_;
};

}  // namespace

PassSortOrder passSortOrder(const std::vector<float>& keys) {
  PassSortOrder order;
  if (keys.empty()) return order;
  const auto n = static_cast<std::uint32_t>(keys.size());

  std::vector<std::uint32_t> sorted(n);
  std::iota(sorted.begin(), sorted.end(), 0u);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });

  // Ranks of the distinct keys; of each run of equal keys the last in file order stays.
  std::vector<std::uint32_t> rank(n);
  std::uint32_t distinct = 0;
  for (std::uint32_t j = 0; j < n; ++j) {
    const bool newKey = j == 0 || keys[sorted[j - 1]] < keys[sorted[j]];
    if (newKey) ++distinct;
    rank[sorted[j]] = distinct - 1;
  }
  std::uint32_t keep = 0;
  for (std::uint32_t j = 0; j < n; ++j) {
    const bool lastOfKey = j + 1 == n || keys[sorted[j]] < keys[sorted[j + 1]];
    if (lastOfKey) sorted[keep++] = sorted[j];
  }
  sorted.resize(keep);
  sorted.shrink_to_fit();

  // A pass moves an entry one place ahead of one larger key and merges equal keys as they
  // meet, so the order is complete after as many passes as the most distinct larger keys any
  // entry has before it; one pass more finds nothing to move.
  RankCounter seen(distinct);
  std::vector<bool> marked(distinct, false);
  std::uint32_t distinctSeen = 0;
  std::uint32_t most = 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t r = rank[i];
    most = std::max(most, distinctSeen - seen.upTo(r));
    if (!marked[r]) {
      marked[r] = true;
      seen.mark(r);
      ++distinctSeen;
    }
  }
  order.kept = std::move(sorted);
  order.passes = static_cast<long>(most) + 1;
  return order;
}

}  // namespace talvor
