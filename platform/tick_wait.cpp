#include "platform/tick_wait.h"

#include <algorithm>
#include <cmath>

namespace talvor {

void waitTicks(Clock& clock, double seconds) {
  if (!(seconds > 0) || seconds >= kTickWaitLimit) return;
  const long n = std::min(static_cast<long>(std::floor(seconds * 18.2)), 32767L);
  if (n < 1) return;
  long last = clock.ticks();
  long changes = 0;
  while (changes < n) {
    // Sleep until just past the next tick boundary rather than spinning on the count.
    const double nextTick = (static_cast<double>(last) + 1) / 18.2;
    const double remaining = nextTick - clock.elapsed();
    clock.wait(remaining > 0 ? remaining + 1e-6 : 1e-6);
    const long now = clock.ticks();
    if (now != last) {
      changes += now - last;
      last = now;
    }
  }
}

}  // namespace talvor
