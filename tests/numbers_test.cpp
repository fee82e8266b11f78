/*
 * Checks the conversions between numbers and text by running tables of inputs through them and
 * comparing the results exactly, with no tolerance. The cases cover a float turned into text, text
 * read back into a float, rounding to an integer, formatting through a mask, and the
 * nine-character frequency display. The parts meet in several tests: one feeds printed text back
 * into the reader, and the display cases first print their number and then hand that text on.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace talvor {
namespace {

// The expected text includes its first character, which is a minus sign for negative values and a
// blank for the others, negative zero among them.
struct TextCase {
  float value;
  const char* text;
};

TEST(NumberToText, PlainAndExponentForms) {
  const std::vector<TextCase> cases = {
      {7.1f, " 7.1"},
      {0.5f, " .5"},
      {0.001f, " .001"},
      {14230.0f, " 14230"},
      {-2.0f, "-2"},
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {100.0f, " 100"},
      {0.1f, " .1"},
      {29.99999f, " 29.99999"},
      {-0.5f, "-.5"},
      {7.1955f, " 7.1955"},
      // Seven digits reach the end of the plain form.
      {1234567.0f, " 1234567"},
      {9999999.0f, " 9999999"},
      {1000000.0f, " 1000000"},
      {10000000.0f, " 1E+07"},
      {12345678.0f, " 1.234568E+07"},
      {-12345678.0f, "-1.234568E+07"},
      // 9999999.5 is not a float; it is stored as 10000000.
      {9999999.5f, " 1E+07"},
      {99999999.0f, " 1E+08"},
      {1e10f, " 1E+10"},
      {3.4e38f, " 3.4E+38"},
      // Small values: plain down to a last digit at 10^-7.
      {0.1234567f, " .1234567"},
      {0.0000001f, " .0000001"},
      {-0.0000001f, "-.0000001"},
      {0.00000015f, " 1.5E-07"},
      {1e-8f, " 1E-08"},
      {0.01234567f, " 1.234567E-02"},
      {1.5e-30f, " 1.5E-30"},
  };
  for (const auto& c : cases) {
    // The stream text names the value, as the cases carry no label of their own.
    EXPECT_EQ(numberToText(c.value), c.text) << "value " << c.value;
  }
}

// The sign position is kept here too, so infinity and NaN start with a blank just as finite
// numbers do.
TEST(NumberToText, NonFiniteValuesGiveText) {
  EXPECT_EQ(numberToText(std::numeric_limits<float>::infinity()), " INF");
  EXPECT_EQ(numberToText(-std::numeric_limits<float>::infinity()), "-INF");
  EXPECT_EQ(numberToText(std::numeric_limits<float>::quiet_NaN()), " NAN");
}

struct ParseCase {
  const char* text;
  float value;
};

// Blanks inside a number are skipped, so " 1 4.2" reads as 14.2, while a comma or a second point
// ends it. An exponent letter may be E or D in either case, but it counts only with digits behind
// it: "1E+" is 1. Text without leading digits gives 0.
TEST(TextToNumber, ReadsUpToTheFirstOtherCharacter) {
  const std::vector<ParseCase> cases = {
      {"12.5 KHZ", 12.5f},
      {" 1 4.2", 14.2f},
      {"ABC", 0.0f},
      {"", 0.0f},
      {"  7.250", 7.25f},
      {"1,5", 1.0f},
      {"7 250", 7250.0f},
      {"\t7.1\r\n", 7.1f},
      {"-2.5", -2.5f},
      {"+3", 3.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"1.2.3", 1.2f},
      {"- 1 . 5", -1.5f},
      {"1E3", 1000.0f},
      {"1e3", 1000.0f},
      {"2.5D-2", 0.025f},
      {"1E", 1.0f},
      {"1E+", 1.0f},
      {"1EX5", 1.0f},
      {"E5", 0.0f},
      {".", 0.0f},
      {"-", 0.0f},
      {"000.0001", 0.0001f},
      {" 1.234568E+07", 12345680.0f},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(textToNumber(c.text), c.value) << "text '" << c.text << "'";
  }
}

// Values beyond the float range stop at the largest float with their sign, and those too small
// become 0. 1.5E-40 lies below the normal range but is still representable, so it must survive.
TEST(TextToNumber, ExtremeExponentsStayFinite) {
  const float largest = std::numeric_limits<float>::max();
  EXPECT_EQ(textToNumber("1E39"), largest);
  EXPECT_EQ(textToNumber("-1E99999999999999999999"), -largest);
  EXPECT_EQ(textToNumber("1E-99999999999999999999"), 0.0f);
  EXPECT_EQ(textToNumber("1E-50"), 0.0f);
  EXPECT_EQ(textToNumber("3.4E38"), 3.4e38f);
  EXPECT_EQ(textToNumber("1.5E-40"), 1.5e-40f);
  // Four hundred nines exceed even the range of a double, so the limit must hold for long digit
  // strings as well as for large exponents.
  EXPECT_EQ(textToNumber(std::string(400, '9')), largest);
  // The 1 stands at the 401st decimal place, so the value is 10^-401 times 10^405, which is 10^4.
  // Dropping the tiny fraction before applying the exponent would give 0.
  EXPECT_EQ(textToNumber("0." + std::string(400, '0') + "1E405"), 1e4f);
}

TEST(NumberText, RoundTripsThroughText) {
  for (float value : {7.1f, 0.5f, 14230.0f, -2.0f, 12345678.0f, 0.01234567f, 29.99999f, 1e-8f,
                      0.0000001f, 30.0f, 0.00001f}) {
    std::string text = numberToText(value);
    // Texts are compared, not floats, because printing keeps seven digits: 12345678 prints as
    // 1.234568E+07 and reads back as 12345680, which prints the same again.
    EXPECT_EQ(numberToText(textToNumber(text)), text);
  }
}

// Results are held to -32768..32767. 32766.5 goes to the even 32766, while 32767.5 would round to
// 32768 and is cut back to 32767.
TEST(RoundToInt, HalvesGoToTheEvenNeighbour) {
  const std::vector<std::pair<double, int>> cases = {
      {2.5, 2},           {3.5, 4},       {-2.5, -2},       {-3.5, -4},         {0.5, 0},
      {1.5, 2},           {-0.5, 0},      {2.4999, 2},      {2.5001, 3},        {-2.6, -3},
      {7.0, 7},           {0.0, 0},       {32767.4, 32767}, {32767.5, 32767},   {1e9, 32767},
      {-32768.4, -32768}, {-1e9, -32768}, {32766.5, 32766}, {-32767.5, -32768},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(roundToInt(value), expected) << "value " << value;
  }
  EXPECT_EQ(roundToInt(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(roundToInt(std::numeric_limits<double>::infinity()), 32767);
  EXPECT_EQ(roundToInt(-std::numeric_limits<double>::infinity()), -32768);
}

// "&" passes text through unchanged. A pair of backslashes makes a field as wide as the mask
// itself, so seven blanks between them give nine characters; longer text is cut on the right and
// shorter text is padded there.
TEST(FormatMask, TextMasks) {
  EXPECT_EQ(formatMask("&", std::string("  AB C ")), "  AB C ");
  EXPECT_EQ(formatMask("\\       \\", std::string("ABCDEFGHIJKL")), "ABCDEFGHI");
  EXPECT_EQ(formatMask("\\       \\", std::string("AB")), "AB       ");
  EXPECT_EQ(formatMask("\\ \\", std::string("")), "   ");
  EXPECT_EQ(formatMask("\\\\", std::string("XYZ")), "XY");
  // A number given to a text mask is its usual text.
  EXPECT_EQ(formatMask("&", 7.1), " 7.1");
  // The usual text " 14.25" is cut to the four characters of the field, leading blank included.
  EXPECT_EQ(formatMask("\\  \\", 14.25), " 14.");
}

struct MaskCase {
  const char* mask;
  double value;
  const char* text;
};

// Halves round away from zero here, so 2.5 gives 3, unlike roundToInt. A result wider than its
// field is printed whole behind a percent sign: 99999.998 rounds to 100000.00, nine characters for
// eight places. Without a plus in the mask, a minus sign takes up a digit place.
TEST(FormatMask, NumericMasks) {
  const std::vector<MaskCase> cases = {
      {"#####.##", 14.5, "   14.50"},
      {"#####.##", 123456.7, "%123456.70"},
      {"#####.##", 99999.994, "99999.99"},
      {"#####.##", 99999.998, "%100000.00"},
      {"###", 999.5, "%1000"},
      {"#####.##", -9999.5, "-9999.50"},
      {"#####.##", -99999.5, "%-99999.50"},
      {"+##.##", -5, " -5.00"},
      {"+##.##", 5, " +5.00"},
      {"+##.##", 12.345, "+12.35"},
      {"+##.##", -123.4, "%-123.40"},
      {"+##.##", -0.001, " +0.00"},
      {"#", 0, "0"},
      {"#", 7.5, "8"},
      {"#", 10, "%10"},
      {"#", -1, "%-1"},
      {"###", -12, "-12"},
      {"###", 2.5, "  3"},
      {"###", -2.5, " -3"},
      {"#######", 1234567, "1234567"},
      {"##.#####", 0.5, " 0.50000"},
      {"##.#####", -0.5, "-0.50000"},
      {"###.#####", 7.1955, "  7.19550"},
      {"###.#####", 29.99999, " 29.99999"},
      {"######.##", 7100, "  7100.00"},
      {"#######.#", 0.04, "      0.0"},
      {"#######.#", -0.04, "      0.0"},
      {"########.##", 2.675, "       2.68"},
      {"#########.#", 1e10, "%10000000000.0"},
      {"#####.#####", 0.000005, "    0.00001"},
      {"#####.#####", 0.000004, "    0.00000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatMask(c.mask, c.value), c.text) << "mask " << c.mask << " value " << c.value;
  }
}

// Text given to a numeric mask is read as a number first, so "ABC" prints as 0. -1e300 is a finite
// double but too large for a float, and it prints as infinity.
TEST(FormatMask, NumericMaskOfTextAndOddValues) {
  EXPECT_EQ(formatMask("#####.##", std::string(" 14.5")), "   14.50");
  EXPECT_EQ(formatMask("###", std::string("ABC")), "  0");
  EXPECT_EQ(formatMask("###", std::numeric_limits<double>::infinity()), "%INF");
  EXPECT_EQ(formatMask("###", -1e300), "%-INF");
  EXPECT_EQ(formatMask("###", std::numeric_limits<double>::quiet_NaN()), "%NAN");
  // One percent sign, 39 digits, the point and two decimals make 43 characters.
  EXPECT_EQ(formatMask("#####.##", 3.4e38).size(), 43u);
}

struct FrequencyCase {
  const char* units;
  float value;
  const char* display;
};

// "M" puts three places before the point and five after, "K" six and two, nine characters either
// way. Surplus decimals are cut, not rounded: 7100.125 shows as 7100.12.
TEST(FRSDISP, PutsThePointInAFixedColumn) {
  const std::vector<FrequencyCase> cases = {
      {"M", 7.1955f, "  7.19550"},  {"M", 14.2f, " 14.20000"},     {"M", 0.5f, "  0.50000"},
      {"M", 30.0f, " 30.00000"},    {"M", 0.00001f, "  0.00001"},  {"M", 7.1234567f, "  7.12345"},
      {"M", 999.99f, "999.99000"},  {"K", 7100.0f, "  7100.00"},   {"K", 5.0f, "     5.00"},
      {"K", 0.5f, "     0.50"},     {"K", 50.0f, "    50.00"},     {"K", 500.0f, "   500.00"},
      {"K", 30000.0f, " 30000.00"}, {"K", 100000.0f, "100000.00"}, {"K", 7100.125f, "  7100.12"},
      {"K", 0.01f, "     0.01"},
  };
  for (const auto& c : cases) {
    std::string number = numberToText(c.value);
    std::string display;
    std::string label;
    FRSDISP(c.units, number, display, label);
    EXPECT_EQ(display, c.display) << c.units << " " << c.value;
    EXPECT_EQ(label, std::string(c.units) == "K" ? "k" : "M");
  }
}

// The number argument is changed as well as read: its leading blank goes and a zero is put before
// the point.
TEST(FRSDISP, LeadingPointBecomesZero) {
  std::string number = " .5";
  std::string display;
  std::string label;
  FRSDISP("K", number, display, label);
  EXPECT_EQ(number, "0.5");
  EXPECT_EQ(display, "     0.50");
}

// Text that does not suit the fixed column is right-aligned as it stands if it fits in nine
// characters, and replaced by nine asterisks if it does not.
TEST(FRSDISP, OutOfRangeTextsStayInNineCharacters) {
  struct OddCase {
    const char* units;
    std::string number;
    const char* display;
  };
  const std::vector<OddCase> cases = {
      {"M", " 1234.5", "   1234.5"},
      {"K", " 1234567", "  1234567"},
      {"K", " 12345678", " 12345678"},
      {"K", " 1.5E-03", "  1.5E-03"},
      {"M", " 1E+07", "    1E+07"},
      {"K", " 1.234568E+07", "*********"},
      {"M", "", "  0.00000"},
      {"K", "", "     0.00"},
      {"M", ".", "  0.00000"},
      {"K", "-5", "   0-5.00"},
      {"K", std::string(200, '7') + ".5", "*********"},
      {"K", "..............", "*********"},
  };
  // Each case is copied because FRSDISP may rewrite the number passed to it, and the table is
  // const.
  for (auto c : cases) {
    std::string display;
    std::string label;
    FRSDISP(c.units, c.number, display, label);
    EXPECT_EQ(display, c.display) << c.units << " '" << c.number << "'";
  }
}

}  // namespace
}  // namespace talvor
