// talvor-sim serves the emulator on a pseudo-terminal in real time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each test gets its own talvor-sim child, with pipes on its standard input and output and a
// temporary file for its standard error. SetUp reads the pseudo-terminal's path from the child's
// first output line and opens it; send and readUntil then talk to the emulator over that device,
// while typeLine uses the standard input pipe and looks for the answer in the log file. TearDown
// ends the child with SIGTERM and expects exit status 0, so an orderly shutdown is checked after
// every test.
class SimPty : public ::testing::Test {
 protected:
  void SetUp() override {
    int out[2];
    int in[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(in), 0);
    char log[] = "/tmp/talvor-sim-log-XXXXXX";
    const int logFd = mkstemp(log);
    ASSERT_GE(logFd, 0);
    logPath_ = log;
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(in[0], STDIN_FILENO);
      dup2(logFd, STDERR_FILENO);
      close(out[0]);
      // If the child kept this write end, its standard input would never reach end of file when
      // the test closes its own copy.
      close(in[1]);
      const std::string program = std::string(TALVOR_BINARY_DIR) + "/talvor-sim";
      execl(program.c_str(), program.c_str(), "R8A", static_cast<char*>(nullptr));
      // Reached when execl fails. _exit leaves out the exit handlers and buffered output copied
      // from the test process.
      _exit(127);
    }
    // With this copy left open, a child that died early would give no end of file, and the read
    // below would wait out its 5 seconds.
    close(out[1]);
    close(in[0]);
    close(logFd);
    stdout_ = out[0];
    stdin_ = in[1];
    path_ = readUntil(stdout_, "\n", 5.0);
    ASSERT_FALSE(path_.empty());
    path_.pop_back();
    device_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(device_, 0) << path_;
  }

  void TearDown() override {
    if (device_ >= 0) close(device_);
    if (stdout_ >= 0) close(stdout_);
    if (stdin_ >= 0) close(stdin_);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    if (!logPath_.empty()) unlink(logPath_.c_str());
  }

  // A line typed on the emulator's standard input; true once it is acknowledged on its
  // standard error with `ack`.
  bool typeLine(const std::string& line, const std::string& ack) {
    const std::string text = line + "\n";
    if (write(stdin_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < deadline) {
      // The log is read again from its start every 20 ms, so an `ack` already there from an
      // earlier line would match at once; each call within a test needs a text of its own.
      std::ifstream in(logPath_);
      std::stringstream log;
      log << in.rdbuf();
      if (log.str().find(ack) != std::string::npos) return true;
      usleep(20'000);
    }
    return false;
  }

  // Reads until the text ends with `end` or `seconds` have passed.
  static std::string readUntil(int fd, const std::string& end, double seconds) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The size check comes first so that the subtraction cannot wrap; compare gives nonzero while
    // the tail differs. Reading one byte at a time leaves whatever follows `end` for the next
    // call. On a timeout or a read error the partial text is returned, and the caller's comparison
    // shows it.
    while (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
      char c;
      if (read(fd, &c, 1) != 1) break;
      text += c;
    }
    return text;
  }

  void send(const std::string& text) {
    // A failed ASSERT here leaves only this helper; the test that called it goes on.
    ASSERT_EQ(write(device_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }

  pid_t pid_ = -1;
  int stdout_ = -1;
  int stdin_ = -1;
  int device_ = -1;
  std::string path_;
  std::string logPath_;
};

TEST_F(SimPty, AnswersOnTheDeviceAtLineSpeed) {
  send("ID\r");
  EXPECT_EQ(readUntil(device_, "\r\n", 3.0), "R8A\r\n");

  send("SK\r");
  const auto asked = std::chrono::steady_clock::now();
  send("RA\r");
  const std::string report = readUntil(device_, "\r\n", 3.0);
  const double took =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
  EXPECT_EQ(report, " 000 302<8   7100.00 kHz         00\r\n");
  // The report is 37 bytes with its line end, about 38.5 ms at 960 bytes a second; the factor 0.9
  // lowers the bound to about 34.7 ms.
  EXPECT_GE(took, 0.9 * 37 / 960.0);  // paced at 960 bytes a second
}

TEST_F(SimPty, TakesACarrierAndTheKnobFromStandardInput) {
  ASSERT_TRUE(typeLine("signal 7100 200", "talvor-sim: signal 7100 200\n"));
  send("RSS\r");
  // The strength comes back in hexadecimal: 200 is C8. After the knob moves to 7123.5, away from
  // the carrier at 7100, the same question gives 00.
  EXPECT_EQ(readUntil(device_, "\r\n", 3.0), "C8\r\n");
  ASSERT_TRUE(typeLine("tune 7123.5", "talvor-sim: tune 7123.5\n"));
  send("SK\rRA\r");
  EXPECT_NE(readUntil(device_, "\r\n", 3.0).find("7123.50 kHz"), std::string::npos);
  send("RSS\r");
  EXPECT_EQ(readUntil(device_, "\r\n", 3.0), "00\r\n");
  // The " (" after the echoed line tells "signal 7100" apart from "signal 7100 256", whose message
  // is already in the log and begins the same way.
  for (const char* wrong : {"signal 7100 256", "signal 7100", "signal -5 10", "tune 7,1",
                            "tune 7100 1", "signal 7100 20 1"})
    EXPECT_TRUE(typeLine(wrong, std::string("not understood: ") + wrong + " (")) << wrong;
}

TEST_F(SimPty, KeepsServingAfterTheDeviceIsClosed) {
  close(device_);
  device_ = -1;
  // The pause makes the emulator live through a time with the device closed, not just a close and
  // open in quick succession.
  usleep(100'000);
  device_ = open(path_.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(device_, 0);
  send("\nID\r");
  EXPECT_EQ(readUntil(device_, "\r\n", 3.0), "R8A\r\n");
}

TEST_F(SimPty, FreesTheDeviceThatAKilledProgramLeftExclusive) {
  auto exclusive = [this] {
    // The mode belongs to the terminal, not to one descriptor, so device_, opened before the
    // client set it, can ask for it.
    int on = 0;
    return ioctl(device_, TIOCGEXCL, &on) == 0 && on != 0;
  };
  // A program holds the device as talvor does: under a lock, in exclusive mode.
  int client = open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(client, 0);
  ASSERT_EQ(flock(client, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(ioctl(client, TIOCEXCL), 0);
  usleep(1'200'000);
  EXPECT_TRUE(exclusive());  // left alone while in use
  // Closing the client's one descriptor drops its lock, but the terminal stays exclusive because
  // device_ still holds it open. Clearing the mode is thus left to the emulator, which has 1.2
  // seconds to do it.
  close(client);             // ends without clearing the mode
  usleep(1'200'000);
  EXPECT_FALSE(exclusive());
}

}  // namespace
