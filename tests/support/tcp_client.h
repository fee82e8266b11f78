// A plain TCP client for the tests and benchmarks of the network control port.
#pragma once

#include <string>

namespace talvor::testing {

class TcpClient {
 public:
  TcpClient() = default;
  ~TcpClient();
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Connects to 127.0.0.1:port, retrying for up to `seconds`; a small receive buffer when
  // `smallBuffer`, for a client that stops reading.
  bool connectTo(int port, double seconds, bool smallBuffer = false);
  bool sendText(const std::string& text);
  // Reads until `lines` line ends have arrived or `seconds` pass; what arrived.
  std::string readLines(int lines, double seconds);
  // True when the server has closed the connection, waiting at most `seconds`.
  bool closedByPeer(double seconds);
  // True when the server has closed the connection, without reading what it sent.
  bool peerHungUp();
  // A half-close: nothing more is sent, replies are still read.
  void finishSending();
  void close();

 private:
  int fd_ = -1;
  std::string pending_;
};

// A TCP port on 127.0.0.1 that nothing listens on just now.
int freeTcpPort();

}  // namespace talvor::testing
