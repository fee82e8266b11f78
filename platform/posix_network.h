// The network control port on TCP: a listening socket and its clients, all non-blocking, for
// the system clock's wait to sleep on.
#pragma once

#include <poll.h>

#include <string>
#include <vector>

#include "platform/network_port.h"

namespace talvor {

class PosixNetworkPort : public NetworkPort {
 public:
  ~PosixNetworkPort() override;

  // "[ADDRESS:]PORT", 127.0.0.1 unless an address is given; false with a reason.
  bool listenOn(const std::string& where, std::string& error);

  void service() override;
  // The descriptors a wait sleeps on for the port.
  void addDescriptors(std::vector<pollfd>& fds);

 protected:
  long transmit(int client, const std::string& text) override;
  void disconnect(int client) override;

 private:
  int listener_ = -1;
};

// Splits "[ADDRESS:]PORT"; false when the port is not a number from 1 to 65535.
bool parseListenAddress(const std::string& where, std::string& address, int& port);

}  // namespace talvor
