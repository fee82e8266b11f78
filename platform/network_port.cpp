/*
 * Turns the bytes a transport receives into lines for the handler and carries the replies back.
 * Bytes enter through received(), takeLines() cuts them into held lines, offer() passes these one
 * at a time to the handler, and reply() queues text that flushReplies() hands to transmit().
 * Handler calls and flushes can remove a client, so pointers from find() are fetched again after
 * them.
 */
#include "platform/network_port.h"

namespace talvor {

std::vector<int> NetworkPort::clientIds() const {
  std::vector<int> ids;
  for (const auto& [id, client] : clients_) ids.push_back(id);
  return ids;
}

std::vector<int> NetworkPort::clientsHoldingLines() const {
  std::vector<int> ids;
  for (const auto& [id, client] : clients_)
    if (!client.lines.empty() && !client.busy && !client.closing) ids.push_back(id);
  return ids;
}

NetworkPort::Client* NetworkPort::find(int client) {
  auto it = clients_.find(client);
  return it == clients_.end() ? nullptr : &it->second;
}

const NetworkPort::Client* NetworkPort::find(int client) const {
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
  // The entry goes first, so a repeated call for the same number, even from within clientLeft(),
  // finds nothing and disconnect() runs once.
  if (!clients_.erase(client)) return;
  disconnect(client);
  if (handler_) handler_->clientLeft(client);
}

bool NetworkPort::wantsInput(int client) const {
  const Client* state = find(client);
  // A line end still in the input means takeLines() had no room for that line, so reading more
  // would only grow the buffer.
  return state && !state->ended && !state->closing && state->input.find('\n') == std::string::npos;
}

bool NetworkPort::received(int client, const char* data, std::size_t size) {
  Client* state = find(client);
  if (!state || state->closing || state->ended) return true;
  state->input.append(data, size);
  takeLines(*state);
  const std::size_t lineEnd = state->input.rfind('\n');
  // Only bytes after the last line end count against kMaxLine: "ab\ncd" has its line end at 2 and
  // size 5, so 5 - 2 - 1 = 2 are open.
  const std::size_t open =
      lineEnd == std::string::npos ? state->input.size() : state->input.size() - lineEnd - 1;
  if (open > kMaxLine) return false;
  offer(client);
  return true;
}

// Moves complete lines from the input to the held lines while there is room; a newer line
// may take the place of the last one not yet started.
void NetworkPort::takeLines(Client& state) {
  for (;;) {
    const std::size_t end = state.input.find('\n');
    if (end == std::string::npos) return;
    std::string line = state.input.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const bool room = state.lines.size() < kHeldLines;
    std::string heldAnswer;
    if (room) {
      state.lines.push_back(HeldLine{std::move(line), ""});
    } else if (handler_ && handler_->replacesHeld(state.lines.back().text, line, heldAnswer)) {
      state.lines.back().text = std::move(line);
      state.lines.back().answeredBefore += heldAnswer;
    } else {
      return;
    }
    // Reached only when the line was queued or took another's place; otherwise it stays in the
    // input for a later call.
    state.input.erase(0, end + 1);
  }
}

void NetworkPort::peerEnded(int client, bool deaf) {
  Client* state = find(client);
  if (!state) return;
  state->ended = true;
  state->deaf = state->deaf || deaf;
  if (state->deaf) state->unsent.clear();
  // The lines it sent before it ended are still carried out.
  takeLines(*state);
  offer(client);
  state = find(client);
  if (state && finished(*state)) removeClient(client);
}

bool NetworkPort::finished(const Client& state) {
  // A busy client stays until the handler returns. A closing one goes without its held lines being
  // carried out, an ended one only after them.
  if (state.busy) return false;
  if (state.closing) return state.unsent.empty() || state.deaf;
  return (state.ended || state.deaf) && state.lines.empty() && (state.unsent.empty() || state.deaf);
}

void NetworkPort::offer(int client, bool wake) {
  // The handler may reply, wait and so come back here, or drop the client: a client's line
  // is offered once at a time, and the client is looked up again after each.
  while (handler_) {
    Client* state = find(client);
    if (!state || state->closing || state->busy || state->lines.empty()) return;
    std::string line = state->lines.front().text;
    if (!state->lines.front().answeredBefore.empty()) {
      std::string before;
      // Emptied before sending, so a line refused now and offered again does not repeat these
      // replies.
      before.swap(state->lines.front().answeredBefore);
      reply(client, before);
      state = find(client);
      if (!state) return;
    }
    // Makes a nested offer() for this client return at once, and keeps finished() from dropping it
    // when a reply is flushed in the middle of the line.
    state->busy = true;
    const bool taken = handler_->handleLine(client, line);
    state = find(client);
    if (!state) return;
    state->busy = false;
    if (!taken) {
      state->lines.front().text = line;
      if (wake) ++promptWakeups_;
      return;
    }
    state->lines.pop_front();
    // The freed place lets a line left in the input move up for the next turn of the loop.
    takeLines(*state);
  }
}

void NetworkPort::offerHeldLines(int client) {
  offer(client);
  const Client* state = find(client);
  if (state && finished(*state)) removeClient(client);
}

void NetworkPort::reofferHeldLines() {
  for (int id : clientsHoldingLines()) {
    offer(id, false);
    const Client* state = find(id);
    if (state && finished(*state)) removeClient(id);
  }
}

void NetworkPort::reply(int client, const std::string& text) {
  Client* state = find(client);
  if (!state || state->closing || state->deaf) return;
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
  for (int id : clientIds()) {
    Client* state = find(id);
    if (!state) continue;
    if (!state->unsent.empty() && !state->deaf) {
      const long written = transmit(id, state->unsent);
      if (written < 0) {
        // Gone: what it already sent is still carried out, with no one to tell.
        state->deaf = true;
        state->ended = true;
        state->unsent.clear();
      } else {
        // A partial write keeps the rest: of 10 bytes with 4 written, the last 6 wait for the next
        // flush.
        state->unsent.erase(0, static_cast<std::size_t>(written));
      }
    }
    if (state->unsent.size() > kMaxUnsent || finished(*state)) removeClient(id);
  }
}

}  // namespace talvor
