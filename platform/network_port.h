// The clients of the network control port: their line buffers and limits, whatever carries
// the bytes (TCP sockets in the program, in-memory pipes in the scripted runner).
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace talvor {

// Takes the lines of clients as they complete.
class NetworkLineHandler {
 public:
  virtual ~NetworkLineHandler() = default;
  // False keeps the line, and every later line of that client, for a later offer; the
  // handler may shorten it to what it has not yet carried out.
  virtual bool handleLine(int client, std::string& line) = 0;
  // True when `newer` may take the place of `held`, a line not yet started, which is then
  // answered with `heldAnswer` (as though it had been carried out and overtaken at once).
  virtual bool replacesHeld(const std::string& held, const std::string& newer,
                            std::string& heldAnswer) = 0;
  // The client has gone; its number may come again for another.
  virtual void clientLeft(int /*client*/) {}
};

class NetworkPort {
 public:
  static constexpr std::size_t kMaxLine = 4096;         // without a line end: the client is closed
  static constexpr std::size_t kMaxUnsent = 64 * 1024;  // replies not taken: the client is dropped
  static constexpr std::size_t kMaxClients = 8;
  // Complete lines a client may have waiting: the one under way and the next. Beyond them
  // its bytes stay with the transport, whose window then holds the client back.
  static constexpr std::size_t kHeldLines = 2;

  virtual ~NetworkPort() = default;

  void setHandler(NetworkLineHandler* handler) { handler_ = handler; }
  bool hasClients() const { return !clients_.empty(); }
  // How often the prompt has had a reason to look at the port: a line kept back for it, a
  // client come (whose presence shortens the status refresh). A wait ends when it grows.
  unsigned long promptWakeups() const { return promptWakeups_; }
  std::vector<int> clientIds() const;
  // The clients with a line kept back for a later offer, in order of their numbers.
  std::vector<int> clientsHoldingLines() const;

  // Accepts, reads and writes what can be without waiting, and offers complete lines.
  virtual void service() = 0;

  // Queues a reply for the client; it goes out in one write when the transport allows.
  void reply(int client, const std::string& text);
  // Closes the client once its queued replies are out (or at once when they cannot be).
  void closeAfterReplies(int client);
  // Offers the lines the client has kept back to the handler again.
  void offerHeldLines(int client);

 protected:
  struct HeldLine {
    std::string text;
    std::string answeredBefore;  // replies of lines it replaced, written before its own
  };
  struct Client {
    std::string input;  // bytes received and not yet taken as lines
    std::deque<HeldLine> lines;
    std::string unsent;
    bool closing = false;
    bool busy = false;   // a line of it is with the handler
    bool ended = false;  // it sends nothing more; what it sent is still carried out
    bool deaf = false;   // its replies can no longer be written
  };

  // For the transports: a new client (false when the port is full), bytes it sent, and its
  // end. received() returns false when the client broke a limit and must be closed.
  bool addClient(int client);
  bool received(int client, const char* data, std::size_t size);
  // The client has sent all it will (a close or a half-close); `deaf` when it takes nothing
  // more either. Its lines are still carried out, then it goes.
  void peerEnded(int client, bool deaf);
  void removeClient(int client);
  Client* find(int client);
  const Client* find(int client) const;
  // False while the client's lines already wait (or it has ended): the transport then reads
  // nothing more of it.
  bool wantsInput(int client) const;

  // Writes as much of `text` as the transport takes now; the number of bytes written, or -1
  // when the client is gone.
  virtual long transmit(int client, const std::string& text) = 0;
  virtual void disconnect(int client) = 0;

  // Sends what is queued; drops clients whose queue overflowed or that are done.
  void flushReplies();
  // Offers every line kept back again, without waking the prompt: the handler may answer one
  // that has waited too long.
  void reofferHeldLines();

 private:
  void offer(int client, bool wake = true);
  void takeLines(Client& state);
  static bool finished(const Client& state);

  NetworkLineHandler* handler_ = nullptr;
  unsigned long promptWakeups_ = 0;
  std::map<int, Client> clients_;
};

}  // namespace talvor
