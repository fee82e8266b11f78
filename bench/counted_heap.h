// The heap a benchmark's own work takes, counted by replaced allocation functions. They are
// defined here, so only the one source file of a benchmark includes this.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace talvor::bench {

struct HeapCount {
  std::size_t inUse = 0;
  std::size_t peak = 0;
};
// The allocation functions take no argument to pass it in.
inline HeapCount heapCount;

// The peak of the heap above what was in use when it was made.
class HeapPeak {
 public:
  HeapPeak() : base_(heapCount.inUse) { heapCount.peak = heapCount.inUse; }
  std::size_t bytes() const { return heapCount.peak - base_; }

 private:
  std::size_t base_;
};

}  // namespace talvor::bench

void* operator new(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  talvor::bench::HeapCount& count = talvor::bench::heapCount;
  count.inUse += malloc_usable_size(p);
  count.peak = std::max(count.peak, count.inUse);
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  talvor::bench::heapCount.inUse -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  operator delete(p);
}
