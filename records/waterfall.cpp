/*
 * Paints sweeps as coloured rows with time running down, then adds axes, station names, a title
 * and a colour legend. drawWaterfall first lets waterfallRows thin a long record, and everything
 * after that, gaps included, works on the thinned rows. gapsAfter decides where a striped row
 * marks a pause, so a sweep's index and its row differ once a gap has passed. rowOfSweep records
 * that mapping while the plot is painted, and the time axis and station labels read it afterwards.
 * The sweeps must be in time order.
 */
#include "records/waterfall.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "records/peaks.h"
#include "records/scales.h"

namespace talvor {

namespace {

constexpr int kLeft = 64;
constexpr int kTop = 40;
constexpr int kRightMargin = 80;
constexpr int kBottomMargin = 44;
constexpr int kMostColumns = 1200;
constexpr int kLeastPlotWidth = 600;
constexpr int kLeastPlotHeight = 240;
constexpr int kLeastRowHeight = 2;
constexpr int kMostRows = 8000;  // beyond, a picture too tall to open or to hold
constexpr int kRelabelAfter = 8 * Picture::kGlyphHeight;
constexpr Rgb kBackground = 0x000000;
constexpr Rgb kNoPoint = 0x181818;
constexpr Rgb kAxis = 0xC0C0C0;
constexpr Rgb kLabel = 0xFFFFFF;

// Adding x and row slants the stripes: two light pixels, then two dark ones, shifted by one on
// each line.
void drawGap(Picture& picture, int left, int y, int width, int height) {
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x)
      picture.set(left + x, y + row, (x + row) % 4 < 2 ? 0x606060 : 0x303030);
}

// White text with a dark edge, readable over any colour of the plot.
void outlinedText(Picture& picture, int x, int y, const std::string& text) {
  // The edge is the text drawn in black at the eight neighbouring offsets. The white copy has to
  // come last or the black would cover it.
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (dx != 0 || dy != 0) picture.text(x + dx, y + dy, text, 0x000000);
  picture.text(x, y, text, kLabel);
}

}  // namespace

std::vector<RecordedSweep> waterfallRows(const std::vector<RecordedSweep>& sweeps) {
  if (sweeps.size() <= static_cast<std::size_t>(kMostRows)) return sweeps;
  // Rounded up so that the rows stay within the limit: 8,001 sweeps give groups of 2 and 4,001
  // rows, the last holding one sweep.
  const std::size_t group = (sweeps.size() + kMostRows - 1) / kMostRows;
  std::vector<RecordedSweep> rows;
  for (std::size_t i = 0; i < sweeps.size(); i += group) {
    // Keyed by frequency, the map merges equal frequencies and hands the points back in rising
    // order, as a RecordedSweep keeps them. Frequencies found in just some of the group's sweeps
    // are kept too.
    std::map<long long, float> strongest;
    for (std::size_t j = i; j < std::min(sweeps.size(), i + group); ++j)
      for (const SweepPoint& point : sweeps[j].points) {
        const auto [at, added] = strongest.emplace(point.hertz, point.level);
        if (!added) at->second = std::max(at->second, point.level);
      }
    // The merged row carries the start of its group's first sweep, so rows remain in time order.
    RecordedSweep row{sweeps[i].start, {}};
    for (const auto& [hertz, level] : strongest) row.points.push_back({hertz, level});
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<bool> gapsAfter(const std::vector<RecordedSweep>& sweeps) {
  std::vector<bool> gaps(sweeps.size(), false);
  // Two sweeps have a single interval, which gives nothing to compare it with.
  if (sweeps.size() < 3) return gaps;
  std::vector<long long> intervals;
  for (std::size_t i = 1; i < sweeps.size(); ++i)
    intervals.push_back(sweeps[i].start - sweeps[i - 1].start);
  // nth_element reorders its input, and the intervals are still needed in time order below, hence
  // the copy.
  std::vector<long long> sorted = intervals;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                   sorted.end());
  // At least 1, or a median of 0 would turn each positive interval into a gap. Starts of 0, 60,
  // 120 and 400 give intervals 60, 60 and 280; the usual one is 60, and 280 > 120 marks a gap
  // after the third sweep.
  const long long usual = std::max<long long>(1, sorted[sorted.size() / 2]);
  for (std::size_t i = 0; i < intervals.size(); ++i) gaps[i] = intervals[i] > 2 * usual;
  return gaps;
}

Picture drawWaterfall(const std::vector<RecordedSweep>& recorded, const Band& band,
                      const PeakNamer& namer, WaterfallLayout* layout) {
  const std::vector<RecordedSweep> sweeps = waterfallRows(recorded);
  const BandColumns columns(sweeps, band, kMostColumns);
  // Rounded up so that the plot is at least 600 pixels wide: 250 columns become 3 pixels each, 750
  // in all.
  const int columnWidth = std::max(1, (kLeastPlotWidth + columns.count() - 1) / columns.count());
  const int plotWidth = columns.count() * columnWidth;
  const std::vector<bool> gaps = gapsAfter(sweeps);
  // Each gap marker takes a full row, so it counts towards the height.
  const int rows = static_cast<int>(sweeps.size()) +
                   static_cast<int>(std::count(gaps.begin(), gaps.end(), true));
  // Short records get taller rows: 50 rows become 5 pixels each, 250 in all. Counting at least one
  // row avoids a division by zero when there are no sweeps.
  const int rowHeight =
      std::max(kLeastRowHeight, (kLeastPlotHeight + std::max(rows, 1) - 1) / std::max(rows, 1));
  const int plotHeight = std::max(rows * rowHeight, kLeastPlotHeight);
  Picture picture(kLeft + plotWidth + kRightMargin, kTop + plotHeight + kBottomMargin, kBackground);
  if (layout) *layout = {kLeft, kTop, columnWidth, rowHeight, rows, plotWidth};

  // Filled while painting: with a gap after sweep 0, sweep 1 stands in row 2.
  std::vector<int> rowOfSweep(sweeps.size(), 0);
  int row = 0;
  for (std::size_t i = 0; i < sweeps.size(); ++i) {
    rowOfSweep[i] = row;
    const int y = kTop + row * rowHeight;
    const std::vector<float> levels = columns.levels(sweeps[i]);
    for (int c = 0; c < columns.count(); ++c) {
      const float level = levels[static_cast<std::size_t>(c)];
      picture.fill(kLeft + c * columnWidth, y, columnWidth, rowHeight,
                   level < 0 ? kNoPoint : levelColour(level));
    }
    ++row;
    // The increment uses up the marker's row, so the next sweep lands below it.
    if (gaps[i]) drawGap(picture, kLeft, kTop + row++ * rowHeight, plotWidth, rowHeight);
  }

  // The frequency axis.
  const int axisY = kTop + plotHeight + 2;
  picture.line(kLeft, axisY, kLeft + plotWidth - 1, axisY, kAxis);
  // Adding half a column's width puts the mark in the middle of its column instead of at the left
  // edge.
  const auto xOf = [&](double hertz) {
    const double span = static_cast<double>(band.high - band.low);
    const double column = span > 0 ? (hertz - static_cast<double>(band.low)) / span *
                                         static_cast<double>(columns.count() - 1)
                                   : 0;
    return kLeft + static_cast<int>(std::lround(column * columnWidth)) + columnWidth / 2;
  };
  for (double tick : roundTicks(static_cast<double>(band.low), static_cast<double>(band.high),
                                std::max(2, plotWidth / 90))) {
    const int x = xOf(tick);
    picture.line(x, axisY, x, axisY + 4, kAxis);
    const std::string label = kilohertzLabel(tick);
    picture.text(x - Picture::textWidth(label) / 2, axisY + 6, label, kAxis);
  }
  picture.text(kLeft + plotWidth + 28, axisY + 6, "kHz", kAxis);

  // The time axis: a tick at the first sweep at or after each round time.
  if (!sweeps.empty()) {
    const int axisX = kLeft - 3;
    picture.line(axisX, kTop, axisX, kTop + plotHeight - 1, kAxis);
    picture.text(axisX - 28, kTop - 18, "UTC", kAxis);
    // Far enough above the picture for the first tick to pass the spacing test.
    int lastY = -1000;
    const long long first = sweeps.front().start, last = sweeps.back().start;
    for (long long tick : timeTicks(first, last, std::max(2, plotHeight / 48))) {
      // The search needs sweeps in time order. Ticks that fall in one pause all find the sweep
      // after it; the spacing test below then keeps the first and drops the others.
      const auto at =
          std::lower_bound(sweeps.begin(), sweeps.end(), tick,
                           [](const RecordedSweep& sweep, long long t) { return sweep.start < t; });
      if (at == sweeps.end()) continue;
      const int y = kTop + rowOfSweep[static_cast<std::size_t>(at - sweeps.begin())] * rowHeight;
      if (y - lastY < Picture::kGlyphHeight + 2) continue;
      lastY = y;
      picture.line(axisX - 4, y, axisX, y, kAxis);
      picture.text(axisX - 4 - Picture::textWidth("00:00") - 2, y - 8, clockLabel(tick), kAxis);
    }
  }

  // Stations at their peaks: named where a run of sweeps hearing them begins, and again
  // every few lines of text while it lasts.
  if (namer) {
    struct Seen {
      std::size_t sweep = 0;
      int labelY = 0;
    };
    // The key is the name alone, so a station with peaks at two frequencies shares one entry and
    // one run.
    std::map<std::string, Seen> seen;
    struct Box {
      int x0, y0, x1, y1;
    };
    std::vector<Box> placed;
    for (std::size_t i = 0; i < sweeps.size(); ++i) {
      const int y = kTop + rowOfSweep[i] * rowHeight;
      for (const Peak& peak : sweepPeaks(sweeps[i].points)) {
        const std::string name = namer(sweeps[i].start, peak.hertz);
        if (name.empty()) continue;
        const auto before = seen.find(name);
        // A run survives only if the name was last met in this sweep or the one before: after
        // sweep 3, sweep 4 continues it and sweep 5 begins a new one. It also ends, so that the
        // name is repeated, once the last label is eight glyph heights or more above.
        const bool runGoesOn = before != seen.end() && before->second.sweep + 1 >= i &&
                               y - before->second.labelY < kRelabelAfter;
        if (runGoesOn) {
          before->second.sweep = i;
          continue;
        }
        const int x = xOf(static_cast<double>(peak.hertz));
        const Box box{x - 1, y, x + 5 + Picture::textWidth(name), y + Picture::kGlyphHeight};
        // Another station's label there: this one waits for a later sweep.
        if (std::any_of(placed.begin(), placed.end(), [&](const Box& b) {
              // Boxes that merely touch do not count as overlapping. On a collision `seen` is left
              // as it was, so the name's next peak tries again rather than being taken as already
              // labelled.
              return box.x0 < b.x1 && b.x0 < box.x1 && box.y0 < b.y1 && b.y0 < box.y1;
            }))
          continue;
        placed.push_back(box);
        seen[name] = {i, y};
        // A white mark three pixels wide, centred on the peak and one row high, shows which point
        // the name belongs to.
        picture.fill(x - 1, y, 3, rowHeight, kLabel);
        outlinedText(picture, x + 4, y, name);
      }
    }
  }

  std::string title = bandText(band);
  if (!sweeps.empty()) title += "   " + spanText(sweeps.front().start, sweeps.back().start);
  picture.text(std::max(4, (picture.width() - Picture::textWidth(title)) / 2), 8, title, kLabel);
  // The legend is never taller than the plot, and stops at 240 pixels beside a long one.
  drawLevelLegend(picture, kLeft + plotWidth + 12, kTop, std::min(plotHeight, 240));
  return picture;
}

}  // namespace talvor
