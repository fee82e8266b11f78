// build/talvor --listen over real TCP on 127.0.0.1, against build/talvor-sim on a
// pseudo-terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "tests/support/process_support.h"
#include "tests/support/tcp_client.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

class NetworkOverTcp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = makeTempDirectory("net");
    sim_ = startProcess(kBin + "/talvor-sim", {}, dir_);
    const std::string device = readLine(sim_, 10);
    ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
    std::ofstream(dir_ + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
    port_ = freeTcpPort();
    program_ = startProcess(kBin + "/talvor", {"--listen", std::to_string(port_)}, dir_,
                            {"SDL_VIDEODRIVER=offscreen"});
    ASSERT_TRUE(waitForText(sim_.stderrPath, "RA", 20)) << readText(program_.stderrPath);
    // The first status report is in once `f` answers the emulator's frequency.
    TcpClient first;
    ASSERT_TRUE(first.connectTo(port_, 10));
    std::string answer;
    for (int i = 0; i < 100 && answer != "7100000\n"; ++i) {
      ASSERT_TRUE(first.sendText("f\n"));
      answer = first.readLines(1, 10);
      if (answer != "7100000\n") usleep(100000);
    }
    ASSERT_EQ(answer, "7100000\n");
  }
  void TearDown() override {
    stopProcess(program_);
    stopProcess(sim_);
  }

  // A fresh client's `f` is answered: the port still serves.
  void expectServing() {
    TcpClient probe;
    ASSERT_TRUE(probe.connectTo(port_, 10));
    ASSERT_TRUE(probe.sendText("f\n"));
    EXPECT_EQ(probe.readLines(1, 10), "7100000\n");
  }

  std::string dir_;
  Child sim_, program_;
  int port_ = 0;
};

TEST_F(NetworkOverTcp, PollsAreAnsweredAndSetsTuneTheReceiver) {
  TcpClient client;
  ASSERT_TRUE(client.connectTo(port_, 10));
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(client.sendText("f\nm\n"));
    ASSERT_EQ(client.readLines(3, 10), "7100000\nAM\n6000\n") << "poll " << i;
  }
  ASSERT_TRUE(client.sendText("F 7074000.000000\n"));
  EXPECT_EQ(client.readLines(1, 10), "RPRT 0\n");
  ASSERT_TRUE(client.sendText("f\n"));
  EXPECT_EQ(client.readLines(1, 10), "7074000\n");
  EXPECT_TRUE(waitForText(sim_.stderrPath, "F 7.074", 5)) << readText(sim_.stderrPath);
}

// A client that half-closes, or closes outright, right after its sets still has them
// carried out; the half-closed one reads the replies.
TEST_F(NetworkOverTcp, SetsOfAClientThatLeavesAreCarriedOut) {
  TcpClient halfClosed;
  ASSERT_TRUE(halfClosed.connectTo(port_, 10));
  ASSERT_TRUE(halfClosed.sendText("F 7074000\nf\n"));
  halfClosed.finishSending();
  EXPECT_EQ(halfClosed.readLines(2, 10), "RPRT 0\n7074000\n");
  EXPECT_TRUE(halfClosed.closedByPeer(10));
  {
    TcpClient gone;
    ASSERT_TRUE(gone.connectTo(port_, 10));
    ASSERT_TRUE(gone.sendText("F 9580000\n"));
  }
  EXPECT_TRUE(waitForText(sim_.stderrPath, "F 9.58", 5)) << readText(sim_.stderrPath);
}

TEST_F(NetworkOverTcp, MisbehavingClientsAreClosedAndTheRestServed) {
  // A line over 4 KiB without a line end.
  TcpClient flooder;
  ASSERT_TRUE(flooder.connectTo(port_, 10));
  ASSERT_TRUE(flooder.sendText(std::string(5000, 'f')));
  EXPECT_TRUE(flooder.closedByPeer(10));

  // A ninth client is refused while eight are connected.
  std::vector<std::unique_ptr<TcpClient>> eight;
  for (int i = 0; i < 8; ++i) {
    eight.push_back(std::make_unique<TcpClient>());
    ASSERT_TRUE(eight.back()->connectTo(port_, 10));
    ASSERT_TRUE(eight.back()->sendText("v\n"));
    ASSERT_EQ(eight.back()->readLines(1, 10), "VFOA\n");
  }
  TcpClient ninth;
  ASSERT_TRUE(ninth.connectTo(port_, 10));
  EXPECT_TRUE(ninth.closedByPeer(10));
  eight.clear();

  // A client that disconnects in the middle of its replies.
  {
    TcpClient leaver;
    ASSERT_TRUE(leaver.connectTo(port_, 10));
    std::string many;
    for (int i = 0; i < 200; ++i) many += "\\dump_state\n";
    ASSERT_TRUE(leaver.sendText(many));
  }

  // A client that stops reading is dropped once its replies pile up.
  TcpClient sleeper;
  ASSERT_TRUE(sleeper.connectTo(port_, 10, true));
  std::string requests;
  for (int i = 0; i < 1000; ++i) requests += "\\dump_state\n";
  bool dropped = false;
  for (int round = 0; round < 400 && !dropped; ++round) {
    dropped = !sleeper.sendText(requests) || sleeper.peerHungUp();
    if (!dropped) usleep(20000);
  }
  EXPECT_TRUE(dropped);

  expectServing();
}

}  // namespace
}  // namespace talvor::testing
