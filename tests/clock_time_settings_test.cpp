// The receiver clock settings SET TIME works out, and the PC clock texts around them.
#include <gtest/gtest.h>

#include <ostream>

#include "clock/time_settings.h"

namespace talvor {
namespace {

struct SettingCase {
  const char* entered;
  EnteredKind kind;
  float offset;
  const char* local;
  const char* utc;
};

void PrintTo(const SettingCase& c, std::ostream* os) {
  *os << "\"" << c.entered << "\" at offset " << c.offset;
}

class ReceiverSettingsTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(ReceiverSettingsTest, GivesBothSettings) {
  const SettingCase& c = GetParam();
  ReceiverSettings settings = receiverSettings(c.entered, c.kind, c.offset);
  EXPECT_EQ(settings.local, c.local) << c.entered << " offset " << c.offset;
  EXPECT_EQ(settings.utc, c.utc) << c.entered << " offset " << c.offset;
}

constexpr EnteredKind L = EnteredKind::Local;
constexpr EnteredKind U = EnteredKind::Utc;

INSTANTIATE_TEST_SUITE_P(
    Cases, ReceiverSettingsTest,
    ::testing::Values(
        // Local carries the entered seconds plus 1, UTC plus 2, whichever is entered.
        SettingCase{"12:00:00", L, 0, "120001", "120002"},
        SettingCase{"12:00:00", U, 0, "120001", "120002"},
        // The day rolls over; no date is involved.
        SettingCase{"23:30:00", L, -5, "233001", "043002"},
        SettingCase{"04:30:00", U, -5, "233001", "043002"},
        SettingCase{"10:00:00", U, 5.5f, "153001", "100002"},
        // Minutes below zero borrow an hour.
        SettingCase{"12:10:00", L, 5.5f, "121001", "064002"},
        SettingCase{"01:10:00", L, -3.5f, "011001", "044002"},
        SettingCase{"00:20:00", U, -3.5f, "205001", "002002"},
        // The added seconds carry through minutes and hours.
        SettingCase{"12:59:59", L, 0, "130000", "130001"},
        SettingCase{"23:59:59", U, 1, "010000", "000001"},
        SettingCase{"23:59:59", L, 0, "000000", "000001"},
        // Four digits: the last two characters serve for minutes and seconds alike.
        SettingCase{"1234", L, 0, "123435", "123436"},
        SettingCase{"12 34 56", L, 0, "123457", "123458"},
        // Quarter-hour offsets split into hours and minutes with the offset's sign.
        SettingCase{"22:45:00", U, 5.75f, "043001", "224502"},
        // Text without numbers is taken as zeros; nothing fails.
        SettingCase{"", L, 0, "000001", "000002"},
        SettingCase{"AB:CD:EF", L, 2, "000001", "220002"}));

TEST(ReceiverSettingsTest, FoldsEachFieldOnlyOnce) {
  // 99 hours are folded once to 75 and stay out of range, as entered.
  EXPECT_EQ(receiverSettings("99:00:00", EnteredKind::Local, 0).local, "750001");
}

TEST(SplitOffsetTest, BothPartsCarryTheSign) {
  EXPECT_EQ(splitOffset(-5.5f).hours, -5);
  EXPECT_EQ(splitOffset(-5.5f).minutes, -30);
  EXPECT_EQ(splitOffset(5.75f).hours, 5);
  EXPECT_EQ(splitOffset(5.75f).minutes, 45);
  EXPECT_EQ(splitOffset(0).hours, 0);
  EXPECT_EQ(splitOffset(0).minutes, 0);
  // A configuration may hold anything; the parts stay within range.
  EXPECT_EQ(splitOffset(1e30f).hours, 32767);
  EXPECT_EQ(receiverSettings("12:00:00", EnteredKind::Local, -1e30f).utc.size(), 6u);
}

TEST(SettingDigitsTest, BlanksBecomeZeros) {
  EXPECT_EQ(settingDigits(12, 5, 9), "120509");
  EXPECT_EQ(settingDigits(0, 0, 0), "000000");
}

TEST(TimeOfDayTextTest, DropsFractionsAndWrapsTheDay) {
  EXPECT_EQ(timeOfDayText(0), "00:00:00");
  EXPECT_EQ(timeOfDayText(14 * 3600 + 30 * 60 + 5.99), "14:30:05");
  EXPECT_EQ(timeOfDayText(86399.5), "23:59:59");
  EXPECT_EQ(timeOfDayText(86400), "00:00:00");
}

TEST(SettingSecondsTest, OnlyTimesOfDay) {
  EXPECT_EQ(settingSeconds("143005"), 14 * 3600 + 30 * 60 + 5.0);
  EXPECT_EQ(settingSeconds("000000"), 0.0);
  EXPECT_EQ(settingSeconds("235959"), 86399.0);
  for (const char* bad : {"240000", "126000", "120060", "750001", "1200.5", "-50001", "12000"})
    EXPECT_FALSE(settingSeconds(bad).has_value()) << bad;
}

TEST(ShortenClockBasisTest, OnlyTheTwoLongForms) {
  for (auto [before, after] : {std::pair{"LOCAL", "L"}, {"UTC", "U"}, {"L", "L"}, {"GMT", "GMT"}}) {
    std::string basis = before;
    shortenClockBasis(basis);
    EXPECT_EQ(basis, after);
  }
}

}  // namespace
}  // namespace talvor
