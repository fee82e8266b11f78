// The spectrum display's arithmetic: points of a scan, signal levels, trace colours, the S
// reading, the frequency grid, the pointer's band limits, the scan step table, the sample
// lines and the alternate command table.
#include <gtest/gtest.h>

#include <cmath>

#include "radio/s_meter.h"
#include "spectrum/alternate_commands.h"
#include "spectrum/grid.h"
#include "spectrum/plot.h"
#include "spectrum/status_lines.h"
#include "spectrum/sweep.h"
#include "spectrum/sweep_record.h"
#include "support/fake_machine.h"

namespace talvor::testing {
namespace {

// Calls the spectrum functions directly with fixed numbers and compares what they return or write
// into reference arguments, so no script run is involved. Most tests walk a table of cases, print
// the case's input on failure, and start outputs from fresh values. The signal level and S reading
// tests share the fifteen-row table built here, whose raws rise from row to row; levels count its
// rows from 1, so label "10" is level 10 and "60" is level 15. The test that needs program state
// builds its own Program on a FakeMachine.
SUnitTable builtInTable() {
  SUnitTable table{};
  const int raws[] = {0, 1, 15, 29, 43, 50, 75, 90, 107, 130, 147, 181, 208, 219, 229};
  const char* labels[] = {"1", "2",  "3",  "4",  "5",  "6",  "7", "8",
                          "9", "10", "20", "30", "40", "50", "60"};
  for (int i = 0; i < 15; ++i) table[static_cast<std::size_t>(i)] = {labels[i], float(raws[i])};
  return table;
}

// The expected count is the number of steps n plus 2, or 300 once n exceeds 300. For 7089.7-7100
// at 0.1 kHz that is 103 + 2 = 105; for 7000-7100 n is 1000, so 300. With index 1 the band splits
// at 540 and 1800 kHz, and the broadcast step applies only between them.
TEST(SpectrumSweep, PointsOfAScan) {
  struct Case {
    int index;
    const char* units;
    float start, upper, broadcast;
    int count;
    float step;
  };
  const Case cases[] = {
      {0, "K", 7000, 7300, 0, 302, 1},            // n = 300: the cap applies only above
      {0, "K", 7000, 7301, 0, 300, 1},            // n = 301
      {0, "M", 7.0f, 7.3f, 0, 300, 0.001f},       // in single precision 7.3 - 7 is above 0.3
      {2, "K", 7000, 7100, 0, 300, 0.1f},         // n = 1000: several chunks
      {2, "K", 7089.7f, 7100, 0, 105, 0.1f},      // the last chunk of them
      {1, "K", 500, 2000, 9, 190, 5},             // 40/5 + 1260/9 + 200/5 = 188
      {1, "K", 560, 1700, 10, 116, 10},           // the broadcast step inside the band
      {1, "M", 0.5f, 2.0f, 0.009f, 190, 0.005f},  // the same in MHz
      {1, "K", 7000, 7300, 0, 62, 5},             // above 1800 kHz: 5 kHz steps
  };
  for (const Case& c : cases) {
    float step = 0;
    int count = 0;
    // The upper limit goes in before the start, the reverse of the order in Case; swapped floats
    // would still compile.
    INCRMENT(c.index, c.units, c.upper, c.start, step, c.broadcast, count);
    EXPECT_EQ(count, c.count) << c.start << "-" << c.upper;
    EXPECT_FLOAT_EQ(step, c.step) << c.start << "-" << c.upper;
  }
}

// Well-formed samples the receiver cannot have sent in a 7000-7010 kHz sweep: they neither end
// the chunk (the highest frequency in the band decides) nor enter the sweep record.
TEST(SpectrumSweep, SamplesOutsideTheBandArePassedOver) {
  FakeMachine fake;
  Machine machine = fake.machine();
  Program program{machine};
  program.radio.units = "K";
  program.scan.lowerLimit = 7000;
  program.scan.upperLimit = 7010;
  SpectrumState state;
  state.samples = {"  7000.00 10", "  7001.00 20", "  99999.0 30", "     7.00 40",
                   "777777792 50", "  7002.00 60", "  7010.00 70", "  7010.50 80"};
  float highest = 0;
  // The result is a line number counted from 1: 7010.00 is the seventh sample, and 7010.50 after
  // it lies above the band.
  EXPECT_EQ(highestSampleLine(program, state, highest), 7);
  EXPECT_FLOAT_EQ(highest, 7010);
  // With both 7010 samples gone the answer is 6, not 3, because passed-over lines still count in
  // the numbering.
  state.samples.pop_back();
  state.samples.pop_back();
  EXPECT_EQ(highestSampleLine(program, state, highest), 6);
  EXPECT_FLOAT_EQ(highest, 7002);
  // Of the six lines only 7000, 7001 and 7002 lie within the limits, so three points enter the
  // sweep. The level digits are hexadecimal, hence 0x60.
  plotChunk(program, state, 6, true);
  ASSERT_EQ(state.sweep.size(), 3u);
  EXPECT_EQ(state.sweep[2].raw, 0x60);
  EXPECT_FLOAT_EQ(state.sweep[2].frequency, 7002);
}

// SUNER interpolates between rows: raw 22 lies 7 of the 14 counts from 15 to 29, giving 3.5. From
// row 14 (219) up it no longer interpolates, so 225 already gives 15.
TEST(SpectrumSweep, SignalLevelsAndTraceColours) {
  const SUnitTable table = builtInTable();
  EXPECT_FLOAT_EQ(SUNER(table, 43), 5.0f);    // row 5's value
  EXPECT_FLOAT_EQ(SUNER(table, 22), 3.5f);    // half-way between rows 3 and 4
  EXPECT_FLOAT_EQ(SUNER(table, 225), 15.0f);  // above row 14: level 15
  EXPECT_FLOAT_EQ(SUNER(table, 255), 15.0f);
  EXPECT_FLOAT_EQ(SUNER(table, 0), 1.0f);  // the lowest point the plot reaches
  EXPECT_DOUBLE_EQ(levelY(0), 320);
  // The scale is not one straight line: 0 to 9 takes 187.5 pixels, about 20.8 a level, which
  // carried on would put level 15 at 7.5 rather than 0.125.
  EXPECT_DOUBLE_EQ(levelY(9), 132.5);
  EXPECT_DOUBLE_EQ(levelY(15), 0.125);
  EXPECT_DOUBLE_EQ(frequencyX(7000, 7000, 7300), 30);
  EXPECT_DOUBLE_EQ(frequencyX(7300, 7000, 7300), 639);

  // Trace colours go round 10, 13, 9, 12 and back to 10; 15 and 0 are outside the cycle and stay
  // as they are.
  const std::pair<int, int> colours[] = {{10, 13}, {13, 9}, {9, 12}, {12, 10}, {15, 15}, {0, 0}};
  for (auto [from, to] : colours) {
    int colour = from;
    DELCOL(colour);
    EXPECT_EQ(colour, to) << from;
  }
}

// Unlike SUNER, the reading picks the nearest row. Between 107 and 130 the midpoint is 118.5, so
// 118 reads S9 and 119 reads +10; raws past the last row keep +60.
TEST(SpectrumStatusLines, SReadings) {
  const SUnitTable table = builtInTable();
  const std::pair<int, const char*> cases[] = {
      {22, " S4"},  // exactly half-way between 15 and 29 takes the upper row
      {21, " S3"},  {0, " S1"},   {107, " S9"}, {118, " S9"}, {119, "+10"},
      {229, "+60"}, {230, "+60"}, {240, "+60"}, {181, "+30"},
  };
  for (auto [raw, text] : cases) EXPECT_EQ(sReadingText(table, raw), text) << raw;
}

TEST(SpectrumStatusLines, PointerStaysInTheBand) {
  struct Case {
    float frequency, pointer, expected;
  };
  const Case cases[] = {
      {7350, 7100, 7300},  // above the band: the upper limit
      {6900, 7100, 7000},  // below: the lower limit
      {7150, 7100, 7150},  // inside: follows
      {7100, 7100, 7100},  // unchanged
  };
  for (const Case& c : cases) {
    // RADXER changes the pointer in place, so it works on a copy of the constant case.
    float pointer = c.pointer;
    RADXER(c.frequency, pointer, 7000, 7300);
    EXPECT_FLOAT_EQ(pointer, c.expected) << c.frequency;
  }
}

TEST(SpectrumGrid, BandOf300KilohertzIsLabelledEvery50) {
  const FrequencyGrid grid = frequencyGrid(7300, 7000, "K");
  EXPECT_FLOAT_EQ(grid.major, 50);
  EXPECT_FLOAT_EQ(grid.minor, 10);
  ASSERT_EQ(grid.lines.size(), 31u);  // a line every 10 kHz from 7000 to 7300
  std::vector<std::string> written;
  // Far enough left that the first label passes the spacing check.
  int lastColumn = -100;
  for (const GridLine& line : grid.lines) {
    const bool fifty = std::fmod(line.frequency, 50.0f) == 0;
    EXPECT_EQ(line.labelled, fifty) << line.frequency;
    if (!line.written) continue;
    // Labels are eight characters wide, so nine columns from start to start leaves at least one
    // blank between them.
    EXPECT_GE(line.column, lastColumn + 9) << line.frequency;
    lastColumn = line.column;
    written.push_back(line.label);
  }
  const std::vector<std::string> expected = {" 7000.00", " 7050.00", " 7100.00", " 7150.00",
                                             " 7200.00", " 7250.00", " 7300.00"};
  EXPECT_EQ(written, expected);
  EXPECT_EQ(grid.lines.front().x, 30);
  EXPECT_EQ(grid.lines.back().x, 639);
  EXPECT_EQ(grid.lines.front().column, 1);
  // Eight characters from column 73 end exactly at column 80.
  EXPECT_EQ(grid.lines.back().column, 73);
}

TEST(SpectrumGrid, OtherBands) {
  struct Case {
    float lower, upper;
    const char* units;
    float major, minor;
    const char* firstLabel;
  };
  const Case cases[] = {
      {7000, 7100, "K", 25, 5, " 7000.00"},
      {7.0f, 7.1f, "M", 0.025f, 0.005f, "7.00000"},
      {100, 30000, "K", 5000, 1000,
       " 1000.00"},  // the first grid line     {0.1f, 30, "M", 5, 1, "1.00000"},
      {14000, 14001, "K", 0.25f, 0.05f, "14000.00"},
  };
  for (const Case& c : cases) {
    const FrequencyGrid grid = frequencyGrid(c.upper, c.lower, c.units);
    // The tolerance scales with the step, since the cases run from thousands of kHz down to
    // thousandths of a MHz.
    EXPECT_NEAR(grid.major, c.major, c.major * 1e-4) << c.lower << "-" << c.upper;
    EXPECT_NEAR(grid.minor, c.minor, c.minor * 1e-4) << c.lower << "-" << c.upper;
    ASSERT_FALSE(grid.lines.empty());
    EXPECT_GE(grid.lines.front().frequency, c.lower);
    EXPECT_LE(grid.lines.back().frequency, c.upper);
    EXPECT_TRUE(grid.lines.back().labelled);
    const GridLine* first = nullptr;
    for (const GridLine& line : grid.lines)
      if (line.written && !first) first = &line;
    ASSERT_NE(first, nullptr);
    // A search rather than an equality, so padding around the expected text does not matter.
    EXPECT_NE(first->label.find(c.firstLabel), std::string::npos) << first->label;
    for (const GridLine& line : grid.lines) {
      EXPECT_GE(line.x, 30);
      EXPECT_LE(line.x, 639);
      if (line.written) {
        EXPECT_LE(line.column + 7, 80);
      }
    }
  }
}

// A measured difference is snapped to a known step when close enough: 9.01 becomes 9, but 1.03 is
// too far from 1. The indexes are those INCRMENT takes: 0 for 1 kHz, 1 for the coarse steps, 2 for
// 0.1 kHz.
TEST(SpectrumSweep, ScanStepTable) {
  struct Case {
    const char* units;
    float difference;
    bool matches;
    int index;
    float step;
  };
  const Case cases[] = {
      {"K", 10, true, 1, 10},         {"K", 9.01f, true, 1, 9},
      {"K", 5, true, 1, 5},           {"K", 1, true, 0, 1},
      {"K", 0.1f, true, 2, 0.1f},     {"K", 0.5f, false, 0, 0},
      {"K", 1.03f, false, 0, 0},      {"K", 0, false, 0, 0},
      {"M", 0.01f, true, 1, 0.01f},   {"M", 0.009f, true, 1, 0.009f},
      {"M", 0.001f, true, 0, 0.001f}, {"M", 0.0001f, true, 2, 0.0001f},
      {"M", 1, false, 0, 0},
  };
  for (const Case& c : cases) {
    int index = -1;
    float step = -1;
    EXPECT_EQ(classifyStep(c.units, c.difference, index, step), c.matches)
        << c.units << " " << c.difference;
    // Without a match the table's index and step are only fillers and are not compared.
    if (!c.matches) continue;
    EXPECT_EQ(index, c.index) << c.units << " " << c.difference;
    EXPECT_FLOAT_EQ(step, c.step);
  }
  // The level's hexadecimal digits never join the frequency's decimals, nor "E" an exponent.
  EXPECT_FLOAT_EQ(sampleFrequency("   562.00 E5"), 562);
  // Were the level digits run on, 0.562001 less 0.5610099 would give 0.0009911, well outside this
  // tolerance.
  EXPECT_NEAR(sampleFrequency("  0.56200 1E") - sampleFrequency("  0.56100 99"), 0.001f, 1e-6);
  EXPECT_EQ(sampleRaw("  7050.00 C8"), 200);
}

TEST(SpectrumSweep, SampleLinesKeepOnlyTheirOwnCharacters) {
  SampleLines reader;
  std::vector<std::string> lines;
  // One reader takes the whole stream, since a line builds up over many calls. The "*", "G" and
  // "x" are dropped without spoiling their line, and the empty line yields nothing.
  for (char c : std::string("  7000.00 1F\r\n*  7001.00 Gx2A\r\n\r\n  7002.00 00\r\n"))
    reader.take(static_cast<unsigned char>(c), lines);
  const std::vector<std::string> expected = {"  7000.00 1F", "  7001.00 2A", "  7002.00 00"};
  EXPECT_EQ(lines, expected);
}

// Names must match exactly, so a doubled space is unrecognized, while a receiver code such as AS
// may be typed as it is.
TEST(SpectrumCommands, AlternateCommandTable) {
  struct Case {
    const char* typed;
    AlternateCommand kind;
    const char* command;
  };
  const Case cases[] = {
      {"AGC SLOW", AlternateCommand::Receiver, "AS"},
      {"AS", AlternateCommand::Receiver, "AS"},
      {"ATTN ON", AlternateCommand::Receiver, "G-"},
      {".", AlternateCommand::Receiver, "ST2"},
      {"LAMP 2", AlternateCommand::Receiver, "LB"},
      {"BRIGHTER", AlternateCommand::Receiver, "LB"},
      {"RSS", AlternateCommand::None, ""},  // nothing is sent, not a bare carriage return
      {"SIG", AlternateCommand::None, ""},
      {"RRATE 2", AlternateCommand::RefreshPeriod, ""},
      {"REFRESH OFF", AlternateCommand::RefreshPeriod, ""},
      {"TL?", AlternateCommand::ClockExchange, ""},
      {"TU123456", AlternateCommand::ClockExchange, ""},
      {"AGC  SLOW", AlternateCommand::Unrecognized, ""},
      {"F7100", AlternateCommand::Unrecognized, ""},
      {"", AlternateCommand::Unrecognized, ""},
  };
  for (const Case& c : cases) {
    // Starts non-empty so that the cases expecting "" prove MSG1 clears it, even for unrecognized
    // input.
    std::string command = "x";
    EXPECT_EQ(MSG1(c.typed, command), c.kind) << c.typed;
    EXPECT_EQ(command, c.command) << c.typed;
  }
}

TEST(SpectrumSweepRecord, RowsAndDates) {
  // Days are counted from 1970-01-01; day 59 after 2000-01-01 is 29 February because 2000 is a
  // leap year.
  EXPECT_EQ(calendarDate(10957), "2000-01-01");
  EXPECT_EQ(calendarDate(10957 + 59), "2000-02-29");
  EXPECT_EQ(calendarDate(0), "1970-01-01");
  SpectrumState state;
  // Decibels are 6 a level below 9 and 10 a level above: level 1 gives -8 x 6 = -48, and 12.7037
  // gives 37.0.
  state.sweep = {{7050, 200, 12.7037f}, {7.0f, 0, 1.0f}, {7001, 107, 9}};
  const std::string rows = sweepRows(state, "K", "2000-01-01T12:00:07Z");
  EXPECT_EQ(rows,
            "2000-01-01T12:00:07Z,7050000,200,12.70,37.0\n"
            "2000-01-01T12:00:07Z,7000,0,1.00,-48.0\n"
            "2000-01-01T12:00:07Z,7001000,107,9.00,0.0\n");
  state.sweep = {{14.23456f, 43, 5}};
  EXPECT_EQ(sweepRows(state, "M", "T"), "T,14234560,43,5.00,-24.0\n");
  // The hertz read from the sample's digits win over its single-precision value.
  state.sweep = {{29.45f, 43, 5, 29450000}};
  // As a float 29.45 is about 29.4500008, which would round to 29450001 Hz.
  EXPECT_EQ(sweepRows(state, "M", "T"), "T,29450000,43,5.00,-24.0\n");
}

}  // namespace
}  // namespace talvor::testing
