// A serial line to the receiver emulator on virtual time, for the emulator's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/receiver.h"

namespace sim_test {

constexpr double kByte = 1.0 / 960.0;

struct Arrival {
  std::uint8_t byte;
  double t;
};

class Line {
 public:
  explicit Line(sim::Model model = sim::Model::R8B, double timeOfDay = 12 * 3600.0)
      : rx(model, timeOfDay) {}

  // Sends bytes one every 1/960 s, as the program's port does; returns when the last arrived.
  double send(std::string_view bytes) {
    for (char c : bytes) {
      now += kByte;
      rx.receiveByte(static_cast<std::uint8_t>(c), now);
    }
    return now;
  }
  double command(std::string_view text) { return send(std::string(text) + "\r"); }

  // Lets `seconds` pass, waking at every event the receiver announces, and keeps what arrives.
  std::string run(double seconds) {
    const double end = now + seconds;
    for (;;) {
      const double next = rx.nextEventTime();
      if (next > end) break;
      EXPECT_GT(next, now);
      if (next <= now) break;
      now = next;
      rx.advanceTo(now);
      drain();
    }
    now = end;
    rx.advanceTo(now);
    drain();
    std::string text;
    for (const Arrival& a : arrived) text += static_cast<char>(a.byte);
    arrived.clear();
    return text;
  }

  // A command and whatever comes back within `seconds`.
  std::string ask(std::string_view text, double seconds = 0.2) {
    command(text);
    return run(seconds);
  }

  // The status report without its line end.
  std::string report() {
    const std::string r = ask("RA");
    return r.size() == 37 ? r.substr(0, 35) : "bad report: " + r;
  }

  void commands(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) ask(t, 0.05);
  }

  sim::Receiver rx;
  double now = 0;
  std::vector<Arrival> timed;  // every byte with its arrival time, kept across run()

 private:
  void drain() {
    std::uint8_t b;
    while (rx.takeOutput(now, b)) {
      arrived.push_back({b, now});
      timed.push_back({b, now});
    }
  }
  std::vector<Arrival> arrived;
};

}  // namespace sim_test
