#include "records/activity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "records/scales.h"

namespace talvor {

namespace {

constexpr int kTop = 40;
constexpr int kLineHeight = Picture::kGlyphHeight + 2;
constexpr int kPlotWidth = 720;
constexpr int kRightMargin = 110;
constexpr int kBottomMargin = 44;
constexpr std::size_t kLongestName = 24;
constexpr Rgb kText = 0xC0C0C0;
constexpr Rgb kGreyText = 0x606060;
constexpr Rgb kNoReading = 0x505050;

std::string entryLabel(const ActivityEntry& entry) {
  char frequency[32];
  std::snprintf(frequency, sizeof frequency, "%9.2f", entry.hertz / 1000.0);
  std::string name = entry.name.substr(0, kLongestName);
  return std::string(frequency) + " " + name;
}

bool sameEntry(const ActivityEntry& entry, const LoggedDwell& dwell) {
  return entry.hertz == dwell.hertz && entry.name == dwell.name;
}

}  // namespace

std::vector<ActivityEntry> activityEntries(const std::vector<LoggedDwell>& dwells) {
  std::vector<ActivityEntry> entries;
  for (const LoggedDwell& dwell : dwells) {
    auto at = std::find_if(entries.begin(), entries.end(),
                           [&](const ActivityEntry& e) { return sameEntry(e, dwell); });
    if (at == entries.end()) {
      entries.push_back({dwell.hertz, dwell.name, -1});
      at = entries.end() - 1;
    }
    at->loudest = std::max(at->loudest, dwell.level);
  }
  std::sort(entries.begin(), entries.end(), [](const ActivityEntry& a, const ActivityEntry& b) {
    return a.hertz != b.hertz ? a.hertz < b.hertz : a.name < b.name;
  });
  return entries;
}

Picture drawActivity(const std::vector<LoggedDwell>& dwells, ActivityLayout* layout) {
  const std::vector<ActivityEntry> entries = activityEntries(dwells);
  int labelWidth = 0;
  for (const ActivityEntry& entry : entries)
    labelWidth = std::max(labelWidth, Picture::textWidth(entryLabel(entry)));
  const int left = labelWidth + 12;
  const int plotHeight = std::max(1, static_cast<int>(entries.size())) * kLineHeight;
  Picture picture(left + kPlotWidth + kRightMargin,
                  kTop + std::max(plotHeight, 240) + kBottomMargin, 0x000000);
  if (layout) *layout = {left, kTop, kPlotWidth, kLineHeight};

  long long first = 0, last = 0;
  for (std::size_t i = 0; i < dwells.size(); ++i) {
    const long long end = dwells[i].start + static_cast<long long>(std::ceil(dwells[i].seconds));
    first = i == 0 ? dwells[i].start : std::min(first, dwells[i].start);
    last = i == 0 ? end : std::max(last, end);
  }
  const double span = std::max<double>(1, static_cast<double>(last - first));
  const auto xOf = [&](double t) {
    return left + static_cast<int>(std::lround((t - first) / span * (kPlotWidth - 1)));
  };

  for (std::size_t e = 0; e < entries.size(); ++e) {
    const int y = kTop + static_cast<int>(e) * kLineHeight;
    picture.text(4, y, entryLabel(entries[e]), entries[e].heard() ? kText : kGreyText);
    picture.fill(left, y + kLineHeight - 1, kPlotWidth, 1, 0x202020);
  }
  for (const LoggedDwell& dwell : dwells) {
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const ActivityEntry& e) { return sameEntry(e, dwell); });
    const int y = kTop + static_cast<int>(entry - entries.begin()) * kLineHeight;
    const int x0 = xOf(static_cast<double>(dwell.start));
    const int x1 = std::max(x0 + 1, xOf(static_cast<double>(dwell.start) + dwell.seconds));
    Rgb colour = dwell.level < 0 ? kNoReading : levelColour(dwell.level);
    if (!entry->heard()) colour = greyed(colour);
    picture.fill(x0, y + 1, x1 - x0, Picture::kGlyphHeight - 1, colour);
  }

  const int axisY = kTop + plotHeight + 2;
  picture.line(left, axisY, left + kPlotWidth - 1, axisY, kText);
  const bool seconds = last - first < 600;
  for (long long tick : timeTicks(first, last, kPlotWidth / 100)) {
    const int x = xOf(static_cast<double>(tick));
    const std::string label = clockLabel(tick, seconds);
    picture.line(x, axisY, x, axisY + 4, kText);
    picture.text(x - Picture::textWidth(label) / 2, axisY + 6, label, kText);
  }
  picture.text(left + kPlotWidth + 8, axisY + 6, "UTC", kText);

  std::string title = "SCAN LOG   " + std::to_string(entries.size()) + " ENTRIES, " +
                      std::to_string(dwells.size()) + " DWELLS";
  if (!dwells.empty()) title += "   " + spanText(first, last);
  picture.text(std::max(4, (picture.width() - Picture::textWidth(title)) / 2), 8, title, 0xFFFFFF);
  const int legendX = left + kPlotWidth + 40;
  drawLevelLegend(picture, legendX, kTop, 200);
  picture.fill(legendX, kTop + 212, 14, 14, kNoReading);
  picture.text(legendX + 20, kTop + 211, "NONE", kText);
  return picture;
}

}  // namespace talvor
