/*
 * Builds the text of the receiver's status report from the radio's state. statusReport lays the
 * fields out from left to right and relies on statusDigits for the five packed digits and on
 * hexByte for the signal. Everything comes from the arguments; nothing is kept between calls.
 */
#include "sim/status_report.h"

#include <cstdio>

namespace sim {

namespace {

// Status digit C holds the mode's group, digit D's bit 3 the second mode of the group.
int modeGroup(Mode mode) {
  switch (mode) {
    case Mode::Lsb:
    case Mode::Usb:
      return 0;
    case Mode::Rtty:
    case Mode::Cw:
      return 1;
    case Mode::Fm:
    case Mode::Am:
      return 2;
  }
  return 0;
}

bool upperOfGroup(Mode mode) {
  return mode == Mode::Usb || mode == Mode::Cw || mode == Mode::Am;
}

char digit(int value) {
  return static_cast<char>('0' + (value & 0x0F));
}

}  // namespace

std::string hexByte(int value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", value & 0xFF);
  return text;
}

std::string statusDigits(const Settings& s, bool scanning, bool vfoA) {
  std::string d(5, '0');
  // Each digit packs small fields at fixed bits and may go past '9': Agc::Slow with Blanker::Wide
  // is 3 | 3 << 2 = 15, sent as '?'.
  d[0] = digit(static_cast<int>(s.agc) | static_cast<int>(s.blanker) << 2);
  d[1] = digit((s.notch ? 2 : 0) | static_cast<int>(s.gain) << 2);
  d[2] = digit(modeGroup(s.mode) | static_cast<int>(s.antenna) << 2);
  d[3] = digit(s.bandwidth | (upperOfGroup(s.mode) ? 8 : 0));
  d[4] = digit((s.mhz ? 1 : 0) | (scanning ? 2 : 0) | (s.sync ? 4 : 0) | (vfoA ? 8 : 0));
  return d;
}

std::string statusReport(const RadioState& radio, bool scanning, int signal) {
  char channel[8];
  std::snprintf(channel, sizeof channel, "%03d", radio.channel % 1000);
  std::string r;
  // The parts besides the frequency take 27 characters, so reportFrequency must return 8 to keep
  // the length at 35.
  r.reserve(35);
  r += radio.memoryOperation ? '*' : ' ';
  r += channel;
  r += ' ';
  r += statusDigits(radio.settings, scanning, radio.activeVfo == Vfo::A);
  r += "  ";
  r += reportFrequency(radio.freq(), radio.settings.mhz);
  r += ' ';
  r += radio.settings.mhz ? 'M' : 'k';
  r += "Hz ";
  r += channelName(radio.name());
  r += ' ';
  r += hexByte(signal);
  return r;
}

}  // namespace sim
