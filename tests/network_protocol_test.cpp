/*
 * Checks the text protocol through which network clients read and set the receiver.
 * answerNetworkLine takes one line and a NetworkReceiver, and returns the reply text and whether
 * to close the connection. FakeReceiver supplies a fixed reading and records the sets that reach
 * it, so a test can compare both the reply and its effect. The passband rounding is tested
 * separately through nearestPassband.
 */
#include "core/network_protocol.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvor {
namespace {

class FakeReceiver : public NetworkReceiver {
 public:
  NetworkReading now;
  bool taken = true;
  std::vector<std::string> calls;

  NetworkReading reading() override { return now; }
  // A nonzero result becomes the RPRT code of the reply, and no set call follows.
  int setRefusal() override { return taken ? 0 : kNetRejected; }
  int setFrequency(double hz) override {
    // The cast drops the fraction, so 7074000.000000 is recorded as F 7074000.
    calls.push_back("F " + std::to_string(static_cast<long long>(hz)));
    return 0;
  }
  int setMode(const std::string& mode, long passband) override {
    // Records the passband as the client asked for it: M USB 2400 arrives as 2400, not as the 2300
    // that nearestPassband would choose.
    calls.push_back("M " + mode + " " + std::to_string(passband));
    return 0;
  }
  int setVfo(char vfo) override {
    calls.push_back(std::string("V ") + vfo);
    return 0;
  }
};

struct LineCase {
  const char* line;
  const char* answer;
  const char* call;  // what reached the receiver, "" for nothing
};

// GoogleTest finds this by its name and prints the command line of a failing case instead of the
// raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << '"' << c.line << '"';
}

class AnswersALine : public ::testing::TestWithParam<LineCase> {};

TEST_P(AnswersALine, WithTheRepliesInOrder) {
  const LineCase& c = GetParam();
  FakeReceiver receiver;
  // Only the frequency is set; the other answers in the table are those for a default
  // NetworkReading.
  receiver.now.frequencyHz = 7100000;
  const NetworkAnswer answer = answerNetworkLine(c.line, receiver);
  EXPECT_EQ(answer.text, c.answer);
  std::string calls;
  // Joined with a separator, so an unexpected second call shows up as well as a missing one.
  for (const std::string& call : receiver.calls) calls += (calls.empty() ? "" : "; ") + call;
  EXPECT_EQ(calls, c.call);
}

// The refusals differ by cause: -1 for a missing or unreadable value, nan included, -17 for a
// frequency that reads well but is out of range, such as 99999 or 30000001, and -11 for what is
// not offered. S 0 VFOA and T 0 succeed without a call to the receiver. A leading + adds the
// command name, labels and a closing RPRT 0. In "q f" the f gets no answer, because q ends the
// line.
INSTANTIATE_TEST_SUITE_P(
    Lines, AnswersALine,
    ::testing::Values(
        LineCase{"f", "7100000\n", ""}, LineCase{"m", "AM\n6000\n", ""},
        LineCase{"v", "VFOA\n", ""}, LineCase{"s", "0\nVFOA\n", ""}, LineCase{"t", "0\n", ""},
        LineCase{"\\chk_vfo", "0\n", ""}, LineCase{"\\get_powerstat", "1\n", ""},
        LineCase{"\\get_lock_mode", "0\n", ""}, LineCase{"\\set_vfo_opt 1", "RPRT -11\n", ""},
        LineCase{"F 7074000", "RPRT 0\n", "F 7074000"},
        LineCase{"F   7074000.000000  ", "RPRT 0\n", "F 7074000"},
        LineCase{"F VFOA 7074000", "RPRT 0\n", "F 7074000"}, LineCase{"F 99999", "RPRT -17\n", ""},
        LineCase{"F 30000001", "RPRT -17\n", ""}, LineCase{"F seven", "RPRT -1\n", ""},
        LineCase{"F nan", "RPRT -1\n", ""}, LineCase{"F", "RPRT -1\n", ""},
        LineCase{"M USB 2400", "RPRT 0\n", "M USB 2400"}, LineCase{"M SSB 2400", "RPRT -1\n", ""},
        LineCase{"V VFOB", "RPRT 0\n", "V B"}, LineCase{"S 0 VFOA", "RPRT 0\n", ""},
        LineCase{"S 1 VFOB", "RPRT -11\n", ""}, LineCase{"T 0", "RPRT 0\n", ""},
        LineCase{"T 1", "RPRT -11\n", ""}, LineCase{"l STRENGTH", "-54\n", ""},
        LineCase{"l AF", "RPRT -11\n", ""}, LineCase{"xyz", "RPRT -11\n", ""},
        LineCase{"f m v", "7100000\nAM\n6000\nVFOA\n", ""},
        LineCase{"+f", "get_freq:\nFrequency: 7100000\nRPRT 0\n", ""},
        LineCase{"+\\chk_vfo", "chk_vfo:\nChkVFO: 0\nRPRT 0\n", ""},
        LineCase{"+F 7074000", "set_freq: 7074000\nRPRT 0\n", "F 7074000"},
        LineCase{"\\get_freq", "7100000\n", ""}, LineCase{"q f", "RPRT 0\n", ""}));

TEST(NetworkProtocol, SetsAreRefusedWhereTheProgramTakesNone) {
  FakeReceiver receiver;
  receiver.taken = false;
  // A refused set does not end the line: the f after it is still answered, with the 0 of an unset
  // reading.
  EXPECT_EQ(answerNetworkLine("F 7074000 f", receiver).text, "RPRT -9\n0\n");
  EXPECT_EQ(answerNetworkLine("M USB 0", receiver).text, "RPRT -9\n");
  EXPECT_TRUE(receiver.calls.empty());
}

TEST(NetworkProtocol, QuitClosesAndDumpStateEndsWithDone) {
  FakeReceiver receiver;
  EXPECT_TRUE(answerNetworkLine("q", receiver).close);
  const std::string state = answerNetworkLine("\\dump_state", receiver).text;
  EXPECT_EQ(state.substr(0, 4), "1\n2\n");
  EXPECT_EQ(state.substr(state.size() - 5), "done\n");
  const std::string caps = answerNetworkLine("\\dump_caps", receiver).text;
  // Only the presence of these entries is required, not their order or what stands between them.
  for (const char* key : {"Model name:", "Can get VFO:\tY", "Can set Power Stat:\tN",
                          "Can send Morse:\tN", "Can send Voice:\tN", "RPRT 0\n"})
    EXPECT_NE(caps.find(key), std::string::npos) << key;
}

TEST(NetworkProtocol, PassbandsGoToTheNearestFilter) {
  EXPECT_EQ(nearestPassband("USB", 2400), 2300);
  // A passband of 0 asks for the mode's usual filter: 2300 for USB, 500 for CW, 6000 for AM.
  EXPECT_EQ(nearestPassband("USB", 0), 2300);
  EXPECT_EQ(nearestPassband("CW", 0), 500);
  EXPECT_EQ(nearestPassband("AM", 0), 6000);
  // Above the widest filter the widest is taken.
  EXPECT_EQ(nearestPassband("AM", 9000), 6000);
  EXPECT_EQ(nearestPassband("AM", 1000), 500);
  // 3200 is 800 away from 4000 but 900 from 2300, so the wider filter wins.
  EXPECT_EQ(nearestPassband("AM", 3200), 4000);
}

}  // namespace
}  // namespace talvor
