/*
 * Reduces many sweeps of a band to three curves and draws them over a labelled grid. bandTraces
 * gathers the levels column by column, with -1 standing for a column without data. drawTraces maps
 * columns and frequencies to pixels through one shared scale, so that grid, curves and station
 * labels line up. It paints from back to front: grid, curves, labels, then title and key. The
 * sweeps must come in time order, since the title takes its span from the first and last.
 */
#include "records/traces.h"

#include <algorithm>
#include <cmath>

#include "records/peaks.h"
#include "records/scales.h"

namespace talvor {

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kPlotLeft = 40;
constexpr int kPlotRight = 629;
constexpr int kPlotTop = 60;  // where +60 stands; S1 stands 320 pixels lower, as on the screen
constexpr Rgb kGrid = 0x555555;
constexpr Rgb kText = 0xC0C0C0;
constexpr Rgb kPeakHold = 0xFF5555;
constexpr Rgb kAverage = 0x55FF55;
constexpr Rgb kMinimum = 0x5555FF;

// The spectrum screen's scale: nine S units below S9 in 187.5 pixels, ten dB a unit above.
double levelY(double level) {
  // Both halves meet at level 9: 320 - 187.5 = 132.5. Level 0 lies 320 pixels below kPlotTop and
  // level 15 an eighth of a pixel below it; levels above 15 rise past it.
  const double y = level <= 9 ? 320 - 187.5 * level / 9 : 132.5 - 22.0625 * (level - 9);
  return kPlotTop + y;
}

void drawGrid(Picture& picture, const Band& band, const std::function<int(double)>& xOf) {
  for (int level = 1; level <= 15; ++level) {
    const int y = static_cast<int>(std::lround(levelY(level)));
    // Lines of odd levels, the ones labelled below, reach 15 pixels further left towards their
    // labels.
    picture.line(level % 2 == 1 ? kPlotLeft - 15 : kPlotLeft, y, kPlotRight, y, kGrid);
  }
  for (int level : {1, 3, 5, 7, 9, 11, 13, 15}) {
    const int y = static_cast<int>(std::lround(levelY(level)));
    picture.text(0, y - 16, levelLabel(level), kText);
  }
  const int bottom = static_cast<int>(std::lround(levelY(1)));
  const int top = static_cast<int>(std::lround(levelY(15)));
  for (double tick : roundTicks(static_cast<double>(band.low), static_cast<double>(band.high), 6)) {
    const int x = xOf(tick);
    picture.line(x, top, x, bottom, kGrid);
    const std::string label = kilohertzLabel(tick);
    // The label is centred on its tick, then pushed inwards where it would run off the picture's
    // left or right edge.
    picture.text(
        std::clamp(x - Picture::textWidth(label) / 2, 0, kWidth - Picture::textWidth(label)),
        bottom + 4, label, kText);
  }
}

void drawTrace(Picture& picture, const std::vector<float>& values,
               const std::function<int(double)>& xOfColumn, Rgb colour) {
  int lastX = 0, lastY = 0;
  bool have = false;
  for (std::size_t c = 0; c < values.size(); ++c) {
    // A column without data breaks the curve, so no line bridges the hole; the next value starts
    // afresh.
    if (values[c] < 0) {
      have = false;
      continue;
    }
    const int x = xOfColumn(static_cast<double>(c));
    const int y = static_cast<int>(std::lround(levelY(std::max(values[c], 0.0f))));
    if (have) picture.line(lastX, lastY, x, y, colour);
    // A value with holes on both sides gets no line, and would not show without this pixel.
    picture.set(x, y, colour);
    lastX = x;
    lastY = y;
    have = true;
  }
}

}  // namespace

BandTraces bandTraces(const std::vector<RecordedSweep>& sweeps, const BandColumns& columns) {
  const std::size_t n = static_cast<std::size_t>(columns.count());
  BandTraces traces{std::vector<float>(n, -1), std::vector<float>(n, -1),
                    std::vector<float>(n, -1)};
  std::vector<double> sums(n, 0);
  std::vector<long> counts(n, 0);
  for (const RecordedSweep& sweep : sweeps) {
    const std::vector<float> levels = columns.levels(sweep);
    for (std::size_t c = 0; c < n; ++c) {
      const float level = levels[c];
      if (level < 0) continue;
      traces.peakHold[c] = std::max(traces.peakHold[c], level);
      // The first reading must replace the -1 outright, as std::min would keep -1 for good. This
      // is why the count is raised only afterwards. Readings 5, 3 and 7 leave a minimum of 3, a
      // peak hold of 7 and an average of 5.
      traces.minimum[c] = counts[c] == 0 ? level : std::min(traces.minimum[c], level);
      sums[c] += level;
      ++counts[c];
    }
  }
  // Columns never counted keep their -1 and avoid a division by zero.
  for (std::size_t c = 0; c < n; ++c)
    if (counts[c] > 0)
      traces.average[c] = static_cast<float>(sums[c] / static_cast<double>(counts[c]));
  return traces;
}

Picture drawTraces(const std::vector<RecordedSweep>& sweeps, const Band& band,
                   const PeakNamer& namer) {
  Picture picture(kWidth, kHeight, 0x000000);
  // The plot is 629 - 40 + 1 = 590 pixels wide, which is the column limit passed here.
  const BandColumns columns(sweeps, band, kPlotRight - kPlotLeft + 1);
  const auto xOfColumn = [&](double column) {
    // With a single column this stays 1, so the next line does not divide by zero. Columns are
    // spread over the full width: of 101, column 50 falls at 40 + 50 * 589 / 100, rounded to 335.
    const int last = std::max(1, columns.count() - 1);
    return kPlotLeft + static_cast<int>(std::lround(column * (kPlotRight - kPlotLeft) / last));
  };
  // A frequency becomes a fractional column first and then goes through xOfColumn, which keeps the
  // ticks on the curves' scale. A band of no width puts everything at column 0.
  const auto xOf = [&](double hertz) {
    const double span = static_cast<double>(band.high - band.low);
    return xOfColumn(span > 0 ? (hertz - static_cast<double>(band.low)) / span *
                                    static_cast<double>(columns.count() - 1)
                              : 0);
  };
  drawGrid(picture, band, xOf);
  const BandTraces traces = bandTraces(sweeps, columns);
  // Later curves cover earlier ones, so where the three coincide the peak hold is what shows.
  drawTrace(picture, traces.minimum, xOfColumn, kMinimum);
  drawTrace(picture, traces.average, xOfColumn, kAverage);
  drawTrace(picture, traces.peakHold, xOfColumn, kPeakHold);

  // Each station once, over the peak-hold line at its strongest peak; labels that would
  // overlap are moved up a line.
  if (namer) {
    struct Named {
      std::string name;
      int column = 0;
      float level = -1;
    };
    std::vector<Named> named;
    for (const RecordedSweep& sweep : sweeps) {
      for (const Peak& peak : sweepPeaks(sweep.points)) {
        const std::string name = namer(sweep.start, peak.hertz);
        if (name.empty()) continue;
        const int column = columns.columnOf(peak.hertz);
        // Peaks of one name merge when at most two columns apart, which absorbs small shifts
        // between sweeps. The same name further away becomes an entry of its own.
        const auto same = std::find_if(named.begin(), named.end(), [&](const Named& n) {
          return n.name == name && std::abs(n.column - column) <= 2;
        });
        // A stronger peak replaces the column as well as the level, so the label moves to it; on
        // equal levels the earlier peak stays.
        if (same == named.end())
          named.push_back({name, column, peak.level});
        else if (peak.level > same->level)
          *same = {name, column, peak.level};
      }
    }
    // Labels are placed from left to right, so it is the right-hand one of two neighbours that
    // moves up.
    std::sort(named.begin(), named.end(),
              [](const Named& a, const Named& b) { return a.column < b.column; });
    struct Box {
      int x0, x1, y;
    };
    std::vector<Box> placed;
    for (const Named& n : named) {
      const int x = xOfColumn(n.column);
      const float hold = traces.peakHold[static_cast<std::size_t>(n.column)];
      const int peakY = static_cast<int>(std::lround(levelY(std::max(hold, 0.0f))));
      const int w = Picture::textWidth(n.name);
      const int x0 = std::clamp(x - w / 2, 0, kWidth - w);
      int y = peakY - 6 - Picture::kGlyphHeight;
      // Two labels collide when less than 4 pixels lie between them sideways and their tops are
      // less than a glyph's height apart. Each step up is one glyph height. The climb ends near
      // the top of the picture, even if the place is still taken.
      const auto overlaps = [&](int at) {
        return std::any_of(placed.begin(), placed.end(), [&](const Box& b) {
          return x0 < b.x1 + 4 && b.x0 < x0 + w + 4 && std::abs(b.y - at) < Picture::kGlyphHeight;
        });
      };
      while (overlaps(y) && y > Picture::kGlyphHeight + 4) y -= Picture::kGlyphHeight;
      placed.push_back({x0, x0 + w, y});
      // A thin line ties the label to its peak, which matters most once the label has been moved
      // up.
      picture.line(x, y + Picture::kGlyphHeight, x, peakY - 2, 0xFFFFFF);
      picture.text(x0, y, n.name, 0xFFFFFF);
    }
  }

  std::string title = bandText(band);
  if (!sweeps.empty()) title += "   " + spanText(sweeps.front().start, sweeps.back().start);
  picture.text(std::max(0, (kWidth - Picture::textWidth(title)) / 2), 4, title, 0xFFFFFF);
  const int keyY = kHeight - 40;
  picture.text(kPlotLeft, keyY, "PEAK HOLD", kPeakHold);
  picture.text(kPlotLeft + 120, keyY, "AVERAGE", kAverage);
  picture.text(kPlotLeft + 220, keyY, "MINIMUM", kMinimum);
  picture.text(kPlotLeft + 320, keyY, std::to_string(sweeps.size()) + " SWEEPS", kText);
  picture.text(kPlotRight - 24, static_cast<int>(std::lround(levelY(1))) + 22, "kHz", kText);
  return picture;
}

}  // namespace talvor
