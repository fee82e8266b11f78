/*
 * Writes progress text on the message row, giving way to a standing link notice. TimedProgress
 * limits how often that happens and blanks the row on destruction if it wrote anything;
 * SortProgress creates one only for big files. Both work through the program's clock and console,
 * so the program must outlive them.
 */
#include "screen/progress_line.h"

#include <cmath>
#include <cstdio>

#include "display/link_notices.h"
#include "text/file_items.h"

namespace talvor {

namespace {
constexpr double kProgressEvery = 1.0;
// To the end of the row, so that neither a longer text before it nor a notice that has
// cleared leaves anything behind.
constexpr std::size_t kProgressWidth = 80 - kProgressColumn + 1;
}  // namespace

std::string channelProgressText(long reached, long total, double secondsSoFar) {
  // Scales the average time per channel to those remaining: 120 of 1000 in 7.1 s gives 7.1 / 120 *
  // 880, about 52 s, shown as 0:52. It stays 0 before the first channel, which avoids a division
  // by zero, and once the total is reached.
  long left = 0;
  if (reached > 0 && total > reached)
    left = std::lround(secondsSoFar / static_cast<double>(reached) *
                       static_cast<double>(total - reached));
  char text[80];
  std::snprintf(text, sizeof text, "CHANNEL %ld OF %ld  %ld:%02ld LEFT", reached, total, left / 60,
                left % 60);
  return text;
}

bool showProgress(Program& program, const std::string& text) {
  if (linkNoticeStands(program, kProgressRow)) return false;
  std::string padded = text;
  // Only pads, never cuts: a text over 69 characters would run past column 80.
  if (padded.size() < kProgressWidth) padded.resize(kProgressWidth, ' ');
  program.console.printAt(kProgressRow, kProgressColumn, padded);
  return true;
}

void clearProgress(Program& program) {
  if (linkNoticeStands(program, kProgressRow)) return;
  program.console.printAt(kProgressRow, kProgressColumn, std::string(kProgressWidth, ' '));
}

TimedProgress::TimedProgress(Program& program)
    : program_(program), next_(program.machine.clock.elapsed() + kProgressEvery) {}

TimedProgress::~TimedProgress() {
  if (shown_) clearProgress(program_);
}

bool TimedProgress::due() {
  const double now = program_.machine.clock.elapsed();
  if (now < next_) return false;
  // Counted from now and not from the missed time, so a late call is not followed by a burst of
  // catching up.
  next_ = now + kProgressEvery;
  return true;
}

void TimedProgress::show(const std::string& text) {
  if (!showProgress(program_, text)) return;
  shown_ = true;
  program_.machine.clock.wait(0);
}

SortProgress::SortProgress(Program& program, std::string_view contents)
    : lines_(lineCount(contents)) {
  // At 50000 lines or fewer this stays empty, and update does nothing.
  if (lines_ > kBigFileLines) progress_.emplace(program);
}

void SortProgress::update() {
  if (progress_) progress_->update([&] { return "SORTING " + std::to_string(lines_) + " LINES"; });
}

}  // namespace talvor
