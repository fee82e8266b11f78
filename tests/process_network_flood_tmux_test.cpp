// build/talvor --terminal --listen in tmux against build/talvor-sim, while a client floods
// the network port with sets over real TCP: the program's memory stays small and the
// operator's keys still reach the receiver and end the program.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/process_support.h"
#include "tests/support/tcp_client.h"
#include "tests/support/tmux_session.h"

namespace talvor::testing {
namespace {

const std::string kBin = TALVOR_BINARY_DIR;

// Resident memory of a process in kB, from /proc; 0 when it is gone.
long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string word;
  while (status >> word)
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  return 0;
}

// Sends `F` lines as fast as the socket takes them, and drains the replies so the port never
// drops it for not reading.
class Flooder {
 public:
  explicit Flooder(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (connected_) thread_ = std::thread([this] { run(); });
  }
  ~Flooder() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(fd_);
  }
  bool connected() const { return connected_; }
  long long linesSent() const { return sent_; }

 private:
  void run() {
    std::string batch;
    for (int i = 0; i < 200; ++i) batch += "F " + std::to_string(7000000 + 1000 * (i % 50)) + "\n";
    char buffer[65536];
    while (!stop_) {
      const ssize_t n = ::send(fd_, batch.data(), batch.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n > 0) sent_ += n / 10;
      while (::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
      }
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
      if (n <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  int fd_ = -1;
  bool connected_ = false;
  std::atomic<bool> stop_{false};
  std::atomic<long long> sent_{0};
  std::thread thread_;
};

TEST(NetworkFloodInTerminal, MemoryStaysSmallAndTheOperatorsKeysGoFirst) {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed (Debian package tmux)";
  const std::string dir = makeTempDirectory("net-flood");
  Child sim = startProcess(kBin + "/talvor-sim", {"R8B"}, dir);
  const std::string device = readLine(sim, 10);
  ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
  std::ofstream(dir + "/TALVOR.CFG") << device << "\r\n0,test\r\nR8B\r\nLOCAL\r\n";
  const int port = freeTcpPort();
  TmuxSession session(dir,
                      "cd " + dir + "\nexport LANG=C.UTF-8\nsh -c 'echo $$ > talvor.pid; exec " +
                          kBin + "/talvor --terminal --listen " + std::to_string(port) +
                          "' 2> talvor.err\necho \"EXITED $?\"\nexec sleep 600\n",
                      80, 30);
  ASSERT_TRUE(session.waitUntil([&] { return session.contains("COMMAND>"); }))
      << joined(session.capture()) << readText(dir + "/talvor.err");
  const pid_t pid = programPid(dir);
  ASSERT_GT(pid, 0);

  long mostKb = 0;
  double agcDelay = -1;
  {
    Flooder flooder(port);
    ASSERT_TRUE(flooder.connected());
    const auto start = std::chrono::steady_clock::now();
    auto seconds = [&] {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    bool typed = false;
    double typedAt = 0;
    while (seconds() < 10) {
      mostKb = std::max(mostKb, residentKb(pid));
      if (!typed && seconds() >= 4) {
        session.type("AGC FAST");
        session.key("Enter");
        typed = true;
        typedAt = seconds();
      }
      if (typed && agcDelay < 0 && readText(sim.stderrPath).find(" AF\n") != std::string::npos)
        agcDelay = seconds() - typedAt;
      usleep(50000);
    }
    EXPECT_GT(flooder.linesSent(), 10000);
    // The flood's latest frequencies were carried out meanwhile, a few a second.
    const std::string log = readText(sim.stderrPath);
    int tunings = 0;
    for (std::size_t at = log.find("  F 7."); at != std::string::npos;
         at = log.find("  F 7.", at + 1))
      ++tunings;
    EXPECT_GE(tunings, 5) << log.substr(0, 2000);
    // END during the flood ends the program within its own time (three seconds' pause).
    session.type("END");
    session.key("Enter");
    const auto ending = std::chrono::steady_clock::now();
    EXPECT_TRUE(session.waitUntil([&] { return session.contains("EXITED 0"); }, 10))
        << joined(session.capture());
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - ending).count(), 8);
  }
#if !defined(__SANITIZE_ADDRESS__)
  // (The address sanitizer's own bookkeeping would be measured.)
  EXPECT_LT(mostKb, 30 * 1024);
#endif
  EXPECT_GE(agcDelay, 0) << readText(sim.stderrPath).substr(0, 2000);
  EXPECT_LT(agcDelay, 2);
  RecordProperty("resident_kb", static_cast<int>(mostKb));
  RecordProperty("agc_fast_ms", static_cast<int>(agcDelay * 1000));
  std::cout << "resident memory at most " << mostKb << " kB; AGC FAST reached the receiver in "
            << agcDelay << " s\n";
  stopProcess(sim);
}

}  // namespace
}  // namespace talvor::testing
