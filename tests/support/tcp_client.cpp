/*
 * Talks to a server on the loopback address through one blocking socket, with polls against a
 * steady-clock deadline bounding the waits for input. connectTo has to succeed before text is sent
 * or read. readLines collects bytes in pending_ and leaves there what goes beyond the lines asked
 * for; close drops them with the socket. closedByPeer consumes and discards input while it looks
 * for the end of the stream, whereas peerHungUp leaves the input unread.
 */
#include "tests/support/tcp_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace talvor::testing {

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

double now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

TcpClient::~TcpClient() {
  close();
}

bool TcpClient::connectTo(int port, double seconds, bool smallBuffer) {
  const double until = now() + seconds;
  do {
    // Each try gets a new socket, since one whose connect failed cannot be relied on for another.
    // The loop tests the time last, so even `seconds` = 0 makes one try.
    close();
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // Set before connecting, because the window offered to the peer is settled during the
    // handshake.
    if (smallBuffer) {
      int size = 4096;
      setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    }
    sockaddr_in address = loopback(port);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (now() < until);
  close();
  return false;
}

bool TcpClient::sendText(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; a SIGPIPE would end
    // the test process.
    const ssize_t n = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::string TcpClient::readLines(int lines, double seconds) {
  const double until = now() + seconds;
  for (;;) {
    if (std::count(pending_.begin(), pending_.end(), '\n') >= lines) break;
    const double left = until - now();
    if (left <= 0) break;
    pollfd fd{fd_, POLLIN, 0};
    // The added millisecond rounds up: with 0.0004 s left the poll waits 1 ms and does not spin on
    // a zero time-out.
    if (::poll(&fd, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
  // Hand back exactly the lines asked for; the rest stays for the next read.
  std::size_t end = 0;
  // With "a\nb\nc" pending and one line wanted, end becomes 2: "a\n" is returned and "b\nc" stays.
  // With too few line ends, everything pending goes out, an unfinished line included.
  for (int i = 0; i < lines; ++i) {
    const std::size_t at = pending_.find('\n', end);
    if (at == std::string::npos) {
      end = pending_.size();
      break;
    }
    end = at + 1;
  }
  std::string out = pending_.substr(0, end);
  pending_.erase(0, end);
  return out;
}

bool TcpClient::closedByPeer(double seconds) {
  const double until = now() + seconds;
  while (now() < until) {
    pollfd fd{fd_, POLLIN, 0};
    if (::poll(&fd, 1, 50) <= 0) continue;
    char buffer[65536];
    const ssize_t n = ::recv(fd_, buffer, sizeof(buffer), 0);
    if (n <= 0) return true;
  }
  return false;
}

bool TcpClient::peerHungUp() {
  // POLLRDHUP reports the peer's shutdown even while unread data is queued, which a recv would
  // have to drain first.
  pollfd fd{fd_, POLLRDHUP, 0};
  return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLRDHUP | POLLHUP | POLLERR));
}

void TcpClient::finishSending() {
  if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
}

void TcpClient::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pending_.clear();
}

int freeTcpPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Binding to port 0 makes the kernel choose a free port; getsockname then tells which.
  sockaddr_in address = loopback(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  const int port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

}  // namespace talvor::testing
