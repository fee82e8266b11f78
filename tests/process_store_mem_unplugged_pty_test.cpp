// STORE MEM by the real program (build/talvor --terminal in tmux) into build/talvor-sim over a
// pseudo-terminal, the emulator unplugged and replugged in the middle of the store: read back
// afterwards, its memories hold the file's channels up to the one the message names and
// nothing after, so no wake-up command and no shifted channel landed in them.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/support/process_support.h"
#include "tests/support/tmux_session.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;
constexpr int kFirst = 20;
constexpr int kLast = 49;

std::string sessionScript(const std::string& dir) {
  return "cd " + dir +
         "\n"
         "export LANG=C.UTF-8\n"
         "unset LC_ALL LC_CTYPE\n" +
         kBin +
         "/talvor --terminal 2> talvor.err\n"
         "exec sleep 600\n";
}

std::string frequencyOf(int channel) {
  char text[16];
  std::snprintf(text, sizeof text, "%.5f", 7.0 + channel / 1000.0);
  return text;
}

// Channel number to the frequency and name of each channel line of a channel file.
std::map<int, std::string> channelsIn(const std::string& text) {
  std::map<int, std::string> channels;
  std::istringstream lines(text);
  std::string line;
  const std::regex record(R"(^ *(\d+),[^,]*(?:,[^,]*){9}, *([0-9.]+),(.*?)\s*$)");
  std::smatch match;
  while (std::getline(lines, line))
    if (std::regex_match(line, match, record))
      channels[std::stoi(match[1])] = match[2].str() + " " + match[3].str();
  return channels;
}

bool answer(TmuxSession& session, const std::string& prompt, const std::string& text) {
  if (!session.waitUntil([&] { return session.contains(prompt); })) return false;
  session.type(text);
  session.key("Enter");
  return true;
}

TEST(StoreMemUnplugged, TheMemoriesHoldTheChannelsBeforeTheNamedOneAndNothingElse) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
  const std::string dir = makeTempDirectory("storeunplug");
  const std::string link = dir + "/LINK";
  Child sim = startProcess(kBin + "/talvor-sim", {"--link", link, "R8B"}, dir, {}, true);
  ASSERT_EQ(readLine(sim, 10).rfind("/dev/", 0), 0u);
  std::ofstream(dir + "/TALVOR.CFG") << link << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  {
    std::ofstream file(dir + "/CHANNELS.TXT", std::ios::binary);
    for (int channel = kFirst; channel <= kLast; ++channel)
      file << channel << ",M,OFF,OFF,OFF,S,NONE,OFF,1,AM,6.0," << frequencyOf(channel) << ",CH"
           << channel << "\r\n";
  }
  TmuxSession session(dir, sessionScript(dir), 80, 30);
  auto fail = [&](const std::string& what) {
    return what + "\n" + joined(session.capture()) + readText(sim.stderrPath) +
           readText(dir + "/talvor.err");
  };
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); })) << fail("no prompt");
  ASSERT_TRUE(waitForText(sim.stderrPath, "RA", 20)) << fail("no wake-up");
  session.type("STORE MEM");
  session.key("Enter");
  ASSERT_TRUE(answer(session, "FILE TO LOAD TO R8A>", "CHANNELS.TXT")) << fail("no file prompt");

  ASSERT_TRUE(waitForText(sim.stderrPath, "BS channel 30", 60)) << fail("no store");
  ASSERT_TRUE(writeLine(sim, "unplug"));
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_TRUE(writeLine(sim, "replug"));

  std::smatch match;
  const std::regex message(R"(RADIO LOST AT CHANNEL (\d+)- CHANNELS FROM (\d+) NOT STORED)");
  std::string shown;
  ASSERT_TRUE(session.waitUntil([&] {
    shown = joined(session.capture());
    return std::regex_search(shown, match, message) && !session.contains("RADIO DISCONNECTED");
  })) << fail("no message of the lost store");
  const int from = std::stoi(match[2]);
  EXPECT_GT(from, 30) << shown;
  EXPECT_LE(from, kLast) << shown;

  // The memories, read back over the same line once the receiver is awake again.
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }));
  session.type("READ MEM");
  session.key("Enter");
  ASSERT_TRUE(answer(session, "LOWER CHANNEL>", std::to_string(kFirst)));
  ASSERT_TRUE(answer(session, "UPPER CHANNEL>", std::to_string(kLast + 10)));
  ASSERT_TRUE(answer(session, "NAME OF OUTPUT FILE>", "PART.SAV"));
  ASSERT_TRUE(session.waitUntil([&] { return !readText(dir + "/PART.SAV").empty(); }, 90))
      << fail("nothing read back");

  std::map<int, std::string> expected;
  for (int channel = kFirst; channel < from; ++channel)
    expected[channel] = frequencyOf(channel) + " CH" + std::to_string(channel);
  EXPECT_EQ(channelsIn(readText(dir + "/PART.SAV")), expected)
      << readText(dir + "/PART.SAV") << fail("");
  stopProcess(sim);
}

}  // namespace
}  // namespace talvor::testing
