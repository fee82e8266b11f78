// The network control port in the scripted runner: clients numbered by the script, whose
// lines reach the program during its waits, on virtual time.
#pragma once

#include <map>
#include <string>

#include "platform/network_port.h"

namespace talvor::runner {

class VirtualNetworkPort : public NetworkPort {
 public:
  // False when the port already has its most clients, or the number is taken.
  bool connectClient(int client);
  void sendLine(int client, const std::string& text);
  // What the client has received since the last call.
  std::string takeReceived(int client);
  void closeClient(int client);

  void service() override;

 protected:
  long transmit(int client, const std::string& text) override;
  void disconnect(int client) override;

 private:
  std::map<int, std::string> toProgram_;
  std::map<int, std::string> received_;
  std::map<int, bool> closedByClient_;
};

}  // namespace talvor::runner
