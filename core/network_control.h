// Serves the network control port from inside the program: get commands are answered at
// once from the last status report, in whatever mode the program is; set commands are held
// until the COMMAND> prompt takes them, and refused elsewhere.
#pragma once

#include <memory>

#include "core/network_protocol.h"
#include "platform/network_port.h"
#include "state/program.h"

namespace talvor {

class NetworkControl : public NetworkLineHandler, public NetworkReceiver, public PromptService {
 public:
  explicit NetworkControl(Program& program);
  ~NetworkControl() override;

  void serveAtPrompt() override;

  bool handleLine(int client, const std::string& line) override;
  NetworkReading reading() override;
  bool setsTaken() override;
  int setFrequency(double hz) override;
  int setMode(const std::string& mode, long passbandHz) override;
  int setVfo(char vfo) override;

 private:
  // The command as if the operator had typed it, without touching what the operator is
  // typing meanwhile.
  void run(const std::string& commandText);

  Program& program_;
};

// Connects the machine's network port, if it has one, to the program.
std::unique_ptr<NetworkControl> attachNetworkControl(Program& program);

// Marks whether the program is at COMMAND>, where clients may change the receiver; there the
// status is kept fresh at least once a second while a client is connected.
void setNetworkPrompt(Program& program, bool atPrompt);

}  // namespace talvor
