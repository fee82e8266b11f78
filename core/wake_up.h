// Waking the receiver before the first command, and again when its device comes back.
#pragma once

#include "state/program.h"

namespace talvor {

// Powers the receiver on, identifies it, draws the first status screen and corrects the
// configured model to R8A when the receiver is one.
void wakeReceiver(Program& program);

// The wake-up commands with their waits; what the receiver answers is added to `reply`.
void sendWakeUpCommands(SerialLink& link, std::string& reply);

// The wake-up for a device that has come back: the commands of the first wake-up; at
// COMMAND> the next periodic step then redraws the screen, elsewhere the mode's own refresh.
class ReceiverWakeUp : public WakeUpService {
 public:
  explicit ReceiverWakeUp(Program& program) : program_(program) {}
  void wakeReceiverAgain() override;

 private:
  Program& program_;
};

}  // namespace talvor
