/*
 * Carries the network control port over TCP sockets, with each client's descriptor serving as its
 * client number. addDescriptors() tells a poll what to wait for; service() then accepts, reads,
 * offers kept lines again and flushes replies. The base class holds the buffers and calls back
 * into transmit() and disconnect().
 */
#include "platform/posix_network.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace talvor {

namespace {

// With kReadsPerService this bounds one service() call to 16 x 4096 = 65536 bytes from a client.
constexpr int kReadChunk = 4096;
constexpr int kReadsPerService = 16;  // a flooding client cannot hold the wait

void makeNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  // Keeps the socket from staying open in programs started through exec.
  fcntl(fd, F_SETFD, FD_CLOEXEC);
}

}  // namespace

bool parseListenAddress(const std::string& where, std::string& address, int& port) {
  address = "127.0.0.1";
  std::string portText = where;
  // The last colon splits off the port, so "[::1]:8000" gives "[::1]" and "8000"; the brackets are
  // then removed.
  const std::size_t colon = where.rfind(':');
  if (colon != std::string::npos) {
    address = where.substr(0, colon);
    portText = where.substr(colon + 1);
    if (address.size() > 2 && address.front() == '[' && address.back() == ']')
      address = address.substr(1, address.size() - 2);
  }
  // Five digits reach at most 99999, so the sum below cannot overflow an int.
  if (portText.empty() || portText.size() > 5) return false;
  port = 0;
  for (char c : portText) {
    if (c < '0' || c > '9') return false;
    port = port * 10 + (c - '0');
  }
  return port >= 1 && port <= 65535 && !address.empty();
}

PosixNetworkPort::~PosixNetworkPort() {
  // Closed directly, without removeClient(), so the handler gets no clientLeft() calls during
  // destruction.
  for (int id : clientIds()) ::close(id);
  if (listener_ >= 0) ::close(listener_);
}

bool PosixNetworkPort::listenOn(const std::string& where, std::string& error) {
  std::string address;
  int port = 0;
  if (!parseListenAddress(where, address, port)) {
    error = "not [ADDRESS:]PORT: " + where;
    return false;
  }
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = AF_INET;
  auto* v4 = reinterpret_cast<sockaddr_in*>(&storage);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
  // Only numeric addresses are accepted, IPv4 tried first; no name is looked up.
  if (inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    length = sizeof(*v4);
  } else if (inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    family = AF_INET6;
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    length = sizeof(*v6);
  } else {
    error = "not a numeric address: " + address;
    return false;
  }
  listener_ = ::socket(family, SOCK_STREAM, 0);
  if (listener_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  int yes = 1;
  // Lets a restarted program bind the port while old connections still linger in TIME_WAIT.
  setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&storage), length) != 0 ||
      ::listen(listener_, 16) != 0) {
    error = "cannot listen on " + where + ": " + std::strerror(errno);
    ::close(listener_);
    listener_ = -1;
    return false;
  }
  makeNonBlocking(listener_);
  return true;
}

void PosixNetworkPort::addDescriptors(std::vector<pollfd>& fds) {
  if (listener_ >= 0) fds.push_back(pollfd{listener_, POLLIN, 0});
  for (int id : clientIds()) {
    const Client* client = find(id);
    if (!client) continue;
    // A client whose lines already wait, or that has ended, is not read: its readable socket
    // would otherwise end every wait at once.
    short events = wantsInput(id) ? POLLIN : 0;
    if (!client->unsent.empty() && !client->deaf) events |= POLLOUT;
    // A descriptor with no events is left out altogether, because poll reports a hang-up or error
    // even when nothing was asked for.
    if (events != 0) fds.push_back(pollfd{id, events, 0});
  }
}

void PosixNetworkPort::service() {
  if (listener_ < 0) return;
  for (;;) {
    // The listener does not block, so the loop ends once no connection is waiting.
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) break;
    makeNonBlocking(fd);
    if (!addClient(fd)) ::close(fd);  // the port is full: refused
  }
  char buffer[kReadChunk];
  for (int id : clientIds()) {
    for (int pass = 0; pass < kReadsPerService && wantsInput(id); ++pass) {
      const ssize_t n = ::recv(id, buffer, sizeof(buffer), 0);
      if (n > 0) {
        if (!received(id, buffer, static_cast<std::size_t>(n))) {
          removeClient(id);
          break;
        }
        continue;
      }
      if (n == 0) {
        // The peer has finished sending but may still read, so its replies are kept; on a real
        // error below they are given up.
        peerEnded(id, false);
      } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
        peerEnded(id, true);
      }
      break;
    }
  }
  reofferHeldLines();
  // Also retries replies left over from earlier partial writes and removes clients that are done.
  flushReplies();
}

long PosixNetworkPort::transmit(int client, const std::string& text) {
  // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
  // could end the program.
  const ssize_t n = ::send(client, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  if (n >= 0) return static_cast<long>(n);
  // 0 leaves the text queued for a later flush; -1 makes flushReplies() discard it and mark the
  // client deaf and ended.
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

// removeClient() has already erased the entry, so the system may give this number to a new
// connection.
void PosixNetworkPort::disconnect(int client) {
  ::close(client);
}

}  // namespace talvor
