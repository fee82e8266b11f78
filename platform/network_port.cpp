/*
 * Turns the bytes of each client into lines, hands them to the handler in order, and queues
 * replies until the transport takes them. A transport feeds received(), which splits the lines and
 * calls offer(); a refused line stays at the front until offerHeldLines() or new bytes offer it
 * again. Replies leave through flushReplies(), which also removes clients.
 */
#include "platform/network_port.h"

namespace talvor {

std::vector<int> NetworkPort::clientIds() const {
  // A copy of the ids, so that callers can remove clients while they loop over it.
  std::vector<int> ids;
  for (const auto& [id, client] : clients_) ids.push_back(id);
  return ids;
}

NetworkPort::Client* NetworkPort::find(int client) {
  auto it = clients_.find(client);
  return it == clients_.end() ? nullptr : &it->second;
}

bool NetworkPort::addClient(int client) {
  if (clients_.size() >= kMaxClients) return false;
  clients_[client] = Client{};
  ++promptWakeups_;
  return true;
}

void NetworkPort::removeClient(int client) {
  // Erasing comes first, so a second call for the same client does not disconnect it again.
  if (clients_.erase(client)) disconnect(client);
}

bool NetworkPort::received(int client, const char* data, std::size_t size) {
  Client* state = find(client);
  if (!state || state->closing) return true;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = data[i];
    if (c == '\n') {
      if (!state->input.empty() && state->input.back() == '\r') state->input.pop_back();
      state->lines.push_back(std::move(state->input));
      // A moved-from string has an unspecified value, so it is emptied before the next line.
      state->input.clear();
    } else {
      state->input += c;
      if (state->input.size() > kMaxLine) return false;
    }
  }
  offer(client);
  return true;
}

void NetworkPort::offer(int client) {
  // The handler may reply, wait and so come back here, or drop the client: a client's line
  // is offered once at a time, and the client is looked up again after each.
  while (handler_) {
    Client* state = find(client);
    if (!state || state->closing || state->busy || state->lines.empty()) return;
    const std::string line = state->lines.front();
    state->busy = true;
    const bool taken = handler_->handleLine(client, line);
    state = find(client);
    if (!state) return;
    state->busy = false;
    if (!taken) {
      ++promptWakeups_;
      return;
    }
    // The front is still the line just taken: received() appends at the back, and busy stops a
    // nested offer.
    state->lines.erase(state->lines.begin());
  }
}

void NetworkPort::offerHeldLines() {
  for (int id : clientIds()) offer(id);
}

void NetworkPort::reply(int client, const std::string& text) {
  Client* state = find(client);
  if (!state || state->closing) return;
  state->unsent += text;
  flushReplies();
}

void NetworkPort::closeAfterReplies(int client) {
  Client* state = find(client);
  if (!state) return;
  state->closing = true;
  flushReplies();
}

void NetworkPort::flushReplies() {
  // This serves all clients, so a reply to one can remove another, or the very client replied to.
  for (int id : clientIds()) {
    Client* state = find(id);
    if (!state) continue;
    if (!state->unsent.empty()) {
      const long written = transmit(id, state->unsent);
      if (written < 0) {
        removeClient(id);
        continue;
      }
      state->unsent.erase(0, static_cast<std::size_t>(written));
    }
    if (state->unsent.size() > kMaxUnsent || (state->closing && state->unsent.empty()))
      removeClient(id);
  }
}

}  // namespace talvor
