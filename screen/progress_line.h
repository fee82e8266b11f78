// How far long work has got, on the message row under the working mark: (22, 12).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/program.h"

namespace talvor {

inline constexpr int kProgressRow = 22;
inline constexpr int kProgressColumn = 12;

// "CHANNEL 120 OF 1000  0:52 LEFT": the time left at the pace so far.
std::string channelProgressText(long reached, long total, double secondsSoFar);

// Writes `text` at (22, 12) over the last one, unless a link notice stands there: the
// progress waits for it to clear. Returns whether it was written.
bool showProgress(Program& program, const std::string& text);

// Blanks what showProgress left, so that a message of its own finds the row as it was.
void clearProgress(Program& program);

// Files with more lines than this show their line count while they are sorted.
inline constexpr std::size_t kBigFileLines = 50000;

// The progress of work that reports itself often: shown at most once a second, from the
// first second on, the screen presented each time (the work itself does not wait); blanked
// at the end when it was shown.
class TimedProgress {
 public:
  explicit TimedProgress(Program& program);
  ~TimedProgress();
  TimedProgress(const TimedProgress&) = delete;
  TimedProgress& operator=(const TimedProgress&) = delete;
  // Calls `text` for the text only when it is time to show it.
  template <typename Text>
  void update(const Text& text) {
    if (due()) show(text());
  }

 private:
  bool due();
  void show(const std::string& text);

  Program& program_;
  double next_;
  bool shown_ = false;
};

// The sort of a file of more than kBigFileLines lines shows "SORTING 52000 LINES" once a
// second; smaller files show nothing.
class SortProgress {
 public:
  SortProgress(Program& program, std::string_view contents);
  // Called as the sort reports itself.
  void update();

 private:
  std::optional<TimedProgress> progress_;
  std::size_t lines_;
};

}  // namespace talvor
