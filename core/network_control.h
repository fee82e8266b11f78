// Serves the network control port from inside the program: get commands are answered at
// once from the last status report, in whatever mode the program is; set commands are held
// until the COMMAND> prompt takes them, one at a time and the operator's keys first, and
// refused elsewhere.
#pragma once

#include <map>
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

  bool handleLine(int client, std::string& line) override;
  bool replacesHeld(const std::string& held, const std::string& newer,
                    std::string& heldAnswer) override;
  void clientLeft(int client) override { heldSince_.erase(client); }
  NetworkReading reading() override;
  int setRefusal() override;
  int setFrequency(double hz) override;
  int setMode(const std::string& mode, long passbandHz) override;
  int setVfo(char vfo) override;

 private:
  // What the client's set line answers at once instead of waiting for its turn; 0 to wait.
  int waitingSetAnswer(int client, bool setLine);
  // The next client in turn after the last one served, or -1.
  int nextInTurn() const;
  // Sends a setting's code and refreshes the status, all within the set's second.
  int carryOut(const std::string& code);
  // The code of a command as if the operator had typed it, without touching what the
  // operator is typing meanwhile.
  std::string codeOf(const std::string& commandText);

  Program& program_;
  int turnClient_ = -1;       // the client whose set may run now
  bool turnSetDone_ = false;  // one set a turn
  bool inSet_ = false;        // a set is under way: no other starts inside its waits
  int refusal_ = 0;           // what a set answers outside its turn (see setRefusal)
  double setDeadline_ = 0;    // the elapsed time the set under way must be done by
  int lastServed_ = -1;
  // Since when each client's first set has waited for its turn.
  std::map<int, double> heldSince_;
};

// Connects the machine's network port, if it has one, to the program.
std::unique_ptr<NetworkControl> attachNetworkControl(Program& program);

// Marks whether the program is at COMMAND>, where clients may change the receiver; there the
// status is kept fresh at least once a second while a client is connected.
void setNetworkPrompt(Program& program, bool atPrompt);

// The status refresh period while network clients must see the receiver's own knob: once a
// second while one is connected, 0 (the operator's own) otherwise.
void keepFreshForClients(Program& program);

}  // namespace talvor
