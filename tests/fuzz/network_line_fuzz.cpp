// Bytes of network clients through the port's line reader and the protocol, at the prompt
// and elsewhere: the first byte chooses where the program is and how the bytes are cut.
#include "core/network_control.h"
#include "platform/network_port.h"
#include "tests/fuzz/fuzz_program.h"

namespace {

class FuzzPort : public talvor::NetworkPort {
 public:
  bool connect(int client) { return addClient(client); }
  bool send(int client, const std::string& bytes) {
    return received(client, bytes.data(), bytes.size());
  }
  void ends(int client, bool deaf) { peerEnded(client, deaf); }
  void service() override { flushReplies(); }
  std::size_t delivered = 0;

 protected:
  long transmit(int, const std::string& text) override {
    delivered += text.size();
    return static_cast<long>(text.size() % 3 == 0 ? text.size() / 2 : text.size());
  }
  void disconnect(int) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  talvor::fuzzing::FuzzProgram f;
  FuzzPort port;
  f.machineView.network = &port;
  const std::uint8_t how = data[0];
  f.program.loop.networkAtPrompt = how & 1;
  f.program.radio.units = how & 2 ? "K" : "M";
  if (how & 4) f.program.report.lastValidWindow = " 000 302<8  29.45000 MHz         00";
  auto control = talvor::attachNetworkControl(f.program);
  port.connect(1);
  port.connect(2);
  // Cut the rest into pieces at every byte 0xFF, taken in turn by the two clients.
  std::string piece;
  int client = 1;
  for (std::size_t i = 1; i <= size; ++i) {
    if (i == size || data[i] == 0xFF) {
      if (!port.send(client, piece)) port.ends(client, true);
      control->serveAtPrompt();
      piece.clear();
      client = 3 - client;
    } else {
      piece += static_cast<char>(data[i]);
    }
  }
  port.ends(1, how & 8);
  port.ends(2, false);
  for (int i = 0; i < 4; ++i) control->serveAtPrompt();
  return 0;
}
