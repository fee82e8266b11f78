/*
 * Passes text between numbered clients and the program. sendLine() and closeClient() only record
 * what is to happen; service() carries it out, and transmit() collects replies until
 * takeReceived() empties them.
 */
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
  // The loop works on a copy because disconnect() erases from toProgram_.
  std::vector<std::pair<int, std::string>> arriving(toProgram_.begin(), toProgram_.end());
  toProgram_.clear();
  for (const auto& [client, bytes] : arriving)
    if (!received(client, bytes.data(), bytes.size())) removeClient(client);
  // Closing comes after delivery, so lines sent just before a close still reach the program.
  for (const auto& [client, closed] : closedByClient_)
    if (closed) removeClient(client);
  closedByClient_.clear();
  flushReplies();
}

long VirtualNetworkPort::transmit(int client, const std::string& text) {
  received_[client] += text;
  return static_cast<long>(text.size());
}

void VirtualNetworkPort::disconnect(int client) {
  toProgram_.erase(client);
}

}  // namespace talvor::runner
