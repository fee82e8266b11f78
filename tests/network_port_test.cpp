#include "platform/network_port.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace talvor {
namespace {

// A transport that takes at most `window` bytes a write, and records what each client got.
class FakePort : public NetworkPort {
 public:
  std::size_t window = 1 << 30;
  std::map<int, std::string> delivered;
  std::vector<int> dropped;

  bool connect(int client) { return addClient(client); }
  bool send(int client, const std::string& bytes) {
    return received(client, bytes.data(), bytes.size());
  }
  void service() override { flushReplies(); }

 protected:
  long transmit(int client, const std::string& text) override {
    const std::size_t n = std::min(window, text.size());
    delivered[client] += text.substr(0, n);
    return static_cast<long>(n);
  }
  void disconnect(int client) override { dropped.push_back(client); }
};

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
  EXPECT_EQ(port.delivered[1], "<f>\n");
  EXPECT_EQ(port.promptWakeups(), wakeups + 1);
  echo.holdSets = false;
  port.offerHeldLines(1);
  EXPECT_EQ(port.delivered[1], "<f>\n<F 7074000>\n<m>\n");
}

}  // namespace
}  // namespace talvor
