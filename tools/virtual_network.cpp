#include "tools/virtual_network.h"

#include <vector>

namespace talvor::runner {

bool VirtualNetworkPort::connectClient(int client) {
  if (find(client)) return false;
  return addClient(client);
}

void VirtualNetworkPort::sendLine(int client, const std::string& text) {
  if (find(client)) toProgram_[client] += text + "\n";
}

std::string VirtualNetworkPort::takeReceived(int client) {
  std::string text;
  text.swap(received_[client]);
  return text;
}

void VirtualNetworkPort::closeClient(int client) {
  if (find(client)) closedByClient_[client] = true;
}

void VirtualNetworkPort::service() {
  // Lines reach the program as a socket would pass them: one at a time, only while the port
  // reads the client; the rest wait here, and a close comes after them.
  for (int client : clientIds()) {
    std::string& bytes = toProgram_[client];
    while (!bytes.empty() && wantsInput(client)) {
      const std::size_t end = bytes.find('\n');
      const std::size_t length = end == std::string::npos ? bytes.size() : end + 1;
      const std::string line = bytes.substr(0, length);
      bytes.erase(0, length);
      if (!received(client, line.data(), line.size())) {
        removeClient(client);
        break;
      }
    }
    auto closed = closedByClient_.find(client);
    if (closed != closedByClient_.end() && find(client) && toProgram_[client].empty()) {
      closedByClient_.erase(closed);
      peerEnded(client, false);
    }
  }
  reofferHeldLines();
  flushReplies();
}

long VirtualNetworkPort::transmit(int client, const std::string& text) {
  received_[client] += text;
  return static_cast<long>(text.size());
}

void VirtualNetworkPort::disconnect(int client) {
  toProgram_.erase(client);
  closedByClient_.erase(client);
}

}  // namespace talvor::runner
