/*
 * Reduces logged dwells to one entry for each pair of frequency and name, then paints them as a
 * chart against time. The entries fix the line order, the label width and the height of the
 * picture, so they are worked out before the picture is made. The dwells that still have a line
 * then fix the time span, which one mapping turns into x positions for cells and ticks alike.
 * Axis, title and legend are placed around the plot from the same measures.
 */
#include "records/activity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "records/scales.h"

namespace talvor {

namespace {

constexpr int kTop = 40;
constexpr int kLineHeight = Picture::kGlyphHeight + 2;
constexpr int kPlotWidth = 720;
constexpr int kRightMargin = 110;
constexpr int kBottomMargin = 44;
constexpr std::size_t kLongestName = 24;
constexpr std::size_t kMostEntries = 2000;
constexpr Rgb kText = 0xC0C0C0;
constexpr Rgb kGreyText = 0x606060;
constexpr Rgb kNoReading = 0x505050;

// The frequency is padded to nine characters so that the decimal points line up in the fixed-width
// font. The cut of the name affects the label alone: two names that differ after 24 characters
// still get two lines.
std::string entryLabel(const ActivityEntry& entry) {
  char frequency[32];
  std::snprintf(frequency, sizeof frequency, "%9.2f", static_cast<double>(entry.hertz) / 1000.0);
  std::string name = entry.name.substr(0, kLongestName);
  return std::string(frequency) + " " + name;
}

}  // namespace

std::vector<ActivityEntry> activityEntries(const std::vector<LoggedDwell>& dwells) {
  // Ordered by frequency, then name: the order of the chart.
  std::map<std::pair<long long, std::string>, float> loudest;
  for (const LoggedDwell& dwell : dwells) {
    // emplace leaves an existing entry as it was and returns its position, so a repeated key falls
    // through to the maximum. A level of -1 gives way to any reading: -1, 4, 2 ends as 4.
    const auto [at, added] = loudest.emplace(std::make_pair(dwell.hertz, dwell.name), dwell.level);
    if (!added) at->second = std::max(at->second, dwell.level);
  }
  std::vector<ActivityEntry> entries;
  for (const auto& [key, level] : loudest) entries.push_back({key.first, key.second, level});
  return entries;
}

Picture drawActivity(const std::vector<LoggedDwell>& logged, ActivityLayout* layout) {
  std::vector<ActivityEntry> entries = activityEntries(logged);
  // A picture taller than this would not open; the entries beyond it are left out, and said so.
  const std::size_t allEntries = entries.size();
  // The entries are sorted by frequency, so the ones cut off are those at the high end.
  if (entries.size() > kMostEntries) entries.resize(kMostEntries);
  std::map<std::pair<long long, std::string>, std::size_t> lineOf;
  for (std::size_t e = 0; e < entries.size(); ++e) lineOf[{entries[e].hertz, entries[e].name}] = e;
  std::vector<LoggedDwell> dwells;
  for (const LoggedDwell& dwell : logged)
    if (lineOf.count({dwell.hertz, dwell.name})) dwells.push_back(dwell);
  int labelWidth = 0;
  for (const ActivityEntry& entry : entries)
    labelWidth = std::max(labelWidth, Picture::textWidth(entryLabel(entry)));
  const int left = labelWidth + 12;
  const int plotHeight = std::max(1, static_cast<int>(entries.size())) * kLineHeight;
  // The least plot height of 240 leaves room for the legend, whose bar and NONE box reach 227
  // pixels below the top however few entries there are.
  Picture picture(left + kPlotWidth + kRightMargin,
                  kTop + std::max(plotHeight, 240) + kBottomMargin, 0x000000);
  if (layout) *layout = {left, kTop, kPlotWidth, kLineHeight};

  long long first = 0, last = 0;
  for (std::size_t i = 0; i < dwells.size(); ++i) {
    // Rounded up so that the last fraction of a second of a dwell still lies inside the span.
    const long long end = dwells[i].start + static_cast<long long>(std::ceil(dwells[i].seconds));
    first = i == 0 ? dwells[i].start : std::min(first, dwells[i].start);
    last = i == 0 ? end : std::max(last, end);
  }
  // At least one second, since xOf divides by it; with no dwells both ends are 0.
  const double span = std::max<double>(1, static_cast<double>(last - first));
  // Maps the first moment to the left edge and the last to the rightmost pixel of the plot: over a
  // span of 100 seconds, second 50 lands at left + 360.
  const auto xOf = [&](double t) {
    return left + static_cast<int>(
                      std::lround((t - static_cast<double>(first)) / span * (kPlotWidth - 1)));
  };

  for (std::size_t e = 0; e < entries.size(); ++e) {
    const int y = kTop + static_cast<int>(e) * kLineHeight;
    picture.text(4, y, entryLabel(entries[e]), entries[e].heard() ? kText : kGreyText);
    picture.fill(left, y + kLineHeight - 1, kPlotWidth, 1, 0x202020);
  }
  for (const LoggedDwell& dwell : dwells) {
    const std::size_t line = lineOf[{dwell.hertz, dwell.name}];
    const ActivityEntry* entry = &entries[line];
    const int y = kTop + static_cast<int>(line) * kLineHeight;
    const int x0 = xOf(static_cast<double>(dwell.start));
    // A dwell too short for the scale still gets one pixel, or it would vanish from a long log.
    const int x1 = std::max(x0 + 1, xOf(static_cast<double>(dwell.start) + dwell.seconds));
    // A negative level is a dwell without a reading and has its own grey, as the colour scale
    // would clamp it to S1.
    Rgb colour = dwell.level < 0 ? kNoReading : levelColour(dwell.level);
    // Judged by the loudest dwell of the entry, so one strong dwell keeps the whole line in
    // colour.
    if (!entry->heard()) colour = greyed(colour);
    // The cell covers y + 1 to y + 15, clear of the separator at y + 17. Where dwells overlap, the
    // later one in the log is on top.
    picture.fill(x0, y + 1, x1 - x0, Picture::kGlyphHeight - 1, colour);
  }

  // Follows the last line of entries, not the padded height, so a short chart has its axis right
  // beneath it.
  const int axisY = kTop + plotHeight + 2;
  picture.line(left, axisY, left + kPlotWidth - 1, axisY, kText);
  // Under ten minutes the ticks can be closer than a minute, and labels without seconds would
  // repeat.
  const bool seconds = last - first < 600;
  for (long long tick : timeTicks(first, last, kPlotWidth / 100)) {
    const int x = xOf(static_cast<double>(tick));
    const std::string label = clockLabel(tick, seconds);
    picture.line(x, axisY, x, axisY + 4, kText);
    picture.text(x - Picture::textWidth(label) / 2, axisY + 6, label, kText);
  }
  picture.text(left + kPlotWidth + 8, axisY + 6, "UTC", kText);

  // Shows "2000 OF 2500" when entries were cut; the dwell count beside it covers the entries
  // shown.
  const std::string shown = entries.size() == allEntries ? std::to_string(allEntries)
                                                         : std::to_string(entries.size()) + " OF " +
                                                               std::to_string(allEntries);
  std::string title =
      "SCAN LOG   " + shown + " ENTRIES, " + std::to_string(dwells.size()) + " DWELLS";
  if (!dwells.empty()) title += "   " + spanText(first, last);
  picture.text(std::max(4, (picture.width() - Picture::textWidth(title)) / 2), 8, title, 0xFFFFFF);
  const int legendX = left + kPlotWidth + 40;
  drawLevelLegend(picture, legendX, kTop, 200);
  picture.fill(legendX, kTop + 212, 14, 14, kNoReading);
  picture.text(legendX + 20, kTop + 211, "NONE", kText);
  return picture;
}

}  // namespace talvor
