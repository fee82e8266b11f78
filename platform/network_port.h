// The clients of the network control port: their line buffers and limits, whatever carries
// the bytes (TCP sockets in the program, in-memory pipes in the scripted runner).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace talvor {

// Takes the lines of clients as they complete.
class NetworkLineHandler {
 public:
  virtual ~NetworkLineHandler() = default;
  // False keeps the line, and every later line of that client, for a later offer.
  virtual bool handleLine(int client, const std::string& line) = 0;
};

class NetworkPort {
 public:
  static constexpr std::size_t kMaxLine = 4096;         // without a line end: the client is closed
  static constexpr std::size_t kMaxUnsent = 64 * 1024;  // replies not taken: the client is dropped
  static constexpr std::size_t kMaxClients = 8;

  virtual ~NetworkPort() = default;

  void setHandler(NetworkLineHandler* handler) { handler_ = handler; }
  bool hasClients() const { return !clients_.empty(); }
  // How often the prompt has had a reason to look at the port: a line kept back for it, a
  // client come (whose presence shortens the status refresh). A wait ends when it grows.
  unsigned long promptWakeups() const { return promptWakeups_; }
  std::vector<int> clientIds() const;

  // Accepts, reads and writes what can be without waiting, and offers complete lines.
  virtual void service() = 0;

  // Queues a reply for the client; it goes out in one write when the transport allows.
  void reply(int client, const std::string& text);
  // Closes the client once its queued replies are out (or at once when they cannot be).
  void closeAfterReplies(int client);
  // Offers the lines kept back to the handler again.
  void offerHeldLines();

 protected:
  struct Client {
    std::string input;               // bytes of an incomplete line
    std::vector<std::string> lines;  // complete lines not yet taken
    std::string unsent;
    bool closing = false;
    bool busy = false;  // a line of it is with the handler
  };

  // For the transports: a new client (false when the port is full), bytes it sent, and its
  // end. received() returns false when the client broke a limit and must be closed.
  bool addClient(int client);
  bool received(int client, const char* data, std::size_t size);
  void removeClient(int client);
  Client* find(int client);

  // Writes as much of `text` as the transport takes now; the number of bytes written, or -1
  // when the client is gone.
  virtual long transmit(int client, const std::string& text) = 0;
  virtual void disconnect(int client) = 0;

  // Sends what is queued; drops clients whose queue overflowed or that are gone.
  void flushReplies();

 private:
  void offer(int client);

  NetworkLineHandler* handler_ = nullptr;
  unsigned long promptWakeups_ = 0;
  std::map<int, Client> clients_;
};

}  // namespace talvor
