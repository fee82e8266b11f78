/*
 * Drives the line handling of NetworkPort without sockets. Bytes given to FakePort::send go into
 * the port, which cuts them into lines and offers each to Echo; Echo replies through the port, and
 * the replies come out in FakePort::transmit. Echo can decline a line, which the port then holds
 * until offerHeldLines. The tests cover line splitting, limits, slow readers, held and overtaken
 * lines, and clients that end while lines are held.
 */
#include "platform/network_port.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace talvor {
namespace {

// A transport that takes at most `window` bytes a write, and records what each client got.
class FakePort : public NetworkPort {
 public:
  // At 0 nothing leaves and replies pile up in the port; a small value forces replies to be sent
  // in pieces.
  std::size_t window = 1 << 30;
  std::map<int, std::string> delivered;
  std::vector<int> dropped;

  bool connect(int client) { return addClient(client); }
  bool reading(int client) const { return wantsInput(client); }
  void ends(int client, bool deaf) { peerEnded(client, deaf); }
  // Bytes received but not yet taken as lines; an unknown client also gives 0.
  std::size_t unread(int client) const { return find(client) ? find(client)->input.size() : 0; }
  bool send(int client, const std::string& bytes) {
    return received(client, bytes.data(), bytes.size());
  }
  void service() override { flushReplies(); }

 protected:
  // The returned count tells the port how much was taken; the rest stays queued for a later
  // flushReplies.
  long transmit(int client, const std::string& text) override {
    const std::size_t n = std::min(window, text.size());
    delivered[client] += text.substr(0, n);
    return static_cast<long>(n);
  }
  void disconnect(int client) override { dropped.push_back(client); }
};

// Answers a line with the same text in angle brackets and records it. While holdSets is true it
// returns false for lines starting with F, without recording or answering them, so lines shows
// just what was carried out.
class Echo : public NetworkLineHandler {
 public:
  explicit Echo(NetworkPort& port) : port_(port) {}
  bool holdSets = false;
  std::vector<std::string> lines;
  bool handleLine(int client, std::string& line) override {
    if (holdSets && line[0] == 'F') return false;
    lines.push_back(line);
    port_.reply(client, "<" + line + ">\n");
    return true;
  }
  // An "F" overtakes an "F" held.
  bool replacesHeld(const std::string& held, const std::string& newer,
                    std::string& heldAnswer) override {
    if (held[0] != 'F' || newer[0] != 'F') return false;
    // The overtaken line never reaches handleLine, so its answer has to be made here; the client
    // still gets one reply for each command.
    heldAnswer = "<" + held + " overtaken>\n";
    return true;
  }

 private:
  NetworkPort& port_;
};

TEST(NetworkPort, SplitsLinesOnLfAndCrLfAcrossReads) {
  FakePort port;
  Echo echo(port);
  port.setHandler(&echo);
  ASSERT_TRUE(port.connect(1));
  EXPECT_TRUE(port.send(1, "f\r\nm"));
  // The m of the first read has no line end yet and waits in the port until this read begins with
  // its LF.
  EXPECT_TRUE(port.send(1, "\nv\n"));
  EXPECT_EQ(port.delivered[1], "<f>\n<m>\n<v>\n");
}

TEST(NetworkPort, TakesEightClientsAndRefusesTheNinth) {
  FakePort port;
  for (int i = 1; i <= 8; ++i) EXPECT_TRUE(port.connect(i));
  EXPECT_FALSE(port.connect(9));
}

TEST(NetworkPort, ALineOverFourKilobytesClosesThatClientOnly) {
  FakePort port;
  Echo echo(port);
  port.setHandler(&echo);
  port.connect(1);
  port.connect(2);
  // kMaxLine bytes without a line end are still accepted; the next byte makes received return
  // false.
  EXPECT_TRUE(port.send(1, std::string(NetworkPort::kMaxLine, 'x')));
  EXPECT_FALSE(port.send(1, "x"));
  EXPECT_TRUE(port.send(2, "f\n"));
  EXPECT_EQ(port.delivered[2], "<f>\n");
}

TEST(NetworkPort, AClientThatStopsReadingIsDroppedPastItsQueueLimit) {
  FakePort port;
  Echo echo(port);
  port.setHandler(&echo);
  port.connect(1);
  port.window = 0;  // nothing leaves
  const std::string line(100, 'f');
  // Each reply is the 100-byte line plus two brackets and a LF, 103 bytes, hence the step. The
  // last pass takes the unsent total over kMaxUnsent.
  for (std::size_t sent = 0; sent <= NetworkPort::kMaxUnsent; sent += line.size() + 3)
    port.send(1, line + "\n");
  EXPECT_EQ(port.dropped, std::vector<int>{1});
  EXPECT_FALSE(port.hasClients());
}

TEST(NetworkPort, RepliesThatDoNotFitOneWriteGoOutLaterInOrder) {
  FakePort port;
  Echo echo(port);
  port.setHandler(&echo);
  port.connect(1);
  port.window = 3;
  // Each reply is 6 bytes, so a write of at most 3 cannot carry even one whole.
  port.send(1, "abc\ndef\n");
  port.window = 1 << 30;
  port.service();
  EXPECT_EQ(port.delivered[1], "<abc>\n<def>\n");
}

TEST(NetworkPort, HeldLinesKeepTheirOrderUntilOfferedAgain) {
  FakePort port;
  Echo echo(port);
  port.setHandler(&echo);
  port.connect(1);
  echo.holdSets = true;
  const unsigned long wakeups = port.promptWakeups();
  port.send(1, "f\nF 7074000\nm\n");
  // The m waits too, although Echo would take it now: answering it before the held F would break
  // the order of replies.
  EXPECT_EQ(port.delivered[1], "<f>\n");
  // Holding asks for one prompt wakeup, not one for each waiting line.
  EXPECT_EQ(port.promptWakeups(), wakeups + 1);
  echo.holdSets = false;
  port.offerHeldLines(1);
  EXPECT_EQ(port.delivered[1], "<f>\n<F 7074000>\n<m>\n");
}

// A flood of sets: two lines held, a newer F overtaking the one not yet started, and the
// transport asked to read nothing more while a line of another kind waits behind them.
TEST(NetworkPort, AClientHoldsTwoLinesAndIsNotReadBeyondThem) {
  FakePort port;
  Echo echo(port);
  port.setHandler(&echo);
  port.connect(1);
  echo.holdSets = true;
  std::string flood;
  for (int i = 0; i < 10000; ++i) flood += "F " + std::to_string(7000000 + i) + "\n";
  EXPECT_TRUE(port.send(1, flood));
  // The first F stays held as already started. Each later F replaces the one held behind it, so
  // 10000 lines need only two places and nothing is left unread.
  EXPECT_EQ(port.unread(1), 0u);
  EXPECT_TRUE(port.reading(1));
  EXPECT_TRUE(port.send(1, "m\nv\n"));
  // An m cannot overtake an F, so it finds no free place. Both short lines stay in the input as 4
  // bytes, and reading stops until the held lines are done.
  EXPECT_FALSE(port.reading(1));
  EXPECT_EQ(port.unread(1), 4u);
  echo.holdSets = false;
  port.offerHeldLines(1);
  std::string expected = "<F 7000000>\n";
  for (int i = 1; i < 9999; ++i) expected += "<F " + std::to_string(7000000 + i) + " overtaken>\n";
  expected += "<F 7009999>\n<m>\n<v>\n";
  EXPECT_EQ(port.delivered[1], expected);
  EXPECT_TRUE(port.reading(1));
}

// A client that half-closes, or closes outright, after its sets still has them carried out,
// and goes once they are done.
TEST(NetworkPort, AClientThatEndsKeepsItsHeldLinesUntilDone) {
  for (const bool deaf : {false, true}) {
    FakePort port;
    Echo echo(port);
    port.setHandler(&echo);
    port.connect(1);
    echo.holdSets = true;
    port.send(1, "F 7074000\nm\n");
    port.ends(1, deaf);
    EXPECT_TRUE(port.hasClients());
    // No more input is wanted from a client that has ended, but it stays in the port while its
    // lines are held.
    EXPECT_FALSE(port.reading(1));
    echo.holdSets = false;
    port.offerHeldLines(1);
    EXPECT_EQ(echo.lines, (std::vector<std::string>{"F 7074000", "m"})) << deaf;
    // A deaf client gets no replies, though its lines are carried out just the same; a half-closed
    // one still receives them.
    EXPECT_EQ(port.delivered[1], deaf ? "" : "<F 7074000>\n<m>\n");
    EXPECT_FALSE(port.hasClients());
  }
}

}  // namespace
}  // namespace talvor
