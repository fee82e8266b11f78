/*
 * Puts the frequency, name and settings of a scan at fixed screen positions, from values the
 * caller already holds. FRQFROUT also hands back the tuning command, while SCRNR8 shows a whole
 * record. Both fill blank decimals with zeros before laying out the frequency, and both can show
 * "SCAN", which clears the clock area as well.
 */
#include "channels/scan_display.h"

#include "channels/byte_form.h"
#include "radio/controls.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

void showScanning(Program& program) {
  program.console.printAt(11, 14, "SCAN");
  BLKTIM(program);
}

// Every blank after the decimal point becomes "0".
void zeroFillDecimals(std::string& text) {
  const std::size_t point = text.find('.');
  if (point == std::string::npos) return;
  for (std::size_t i = point + 1; i < text.size(); ++i)
    if (text[i] == ' ') text[i] = '0';
}

// The list scan's records come back without their trailing blanks: each setting goes
// through the print mask of its column, so that it covers a wider one shown before it.
constexpr const char* kThreeWide = "\\ \\";
constexpr const char* kFourWide = "\\  \\";

}  // namespace

void BLKTIM(Program& program) {
  program.console.printAt(15, 1, std::string(10, ' '));
  program.console.printAt(16, 1, std::string(10, ' '));
}

void FRQFROUT(Program& program, std::string& frequencyText, const std::string& units,
              const std::string& nameText, std::string& commandText) {
  std::string& t = frequencyText;
  const bool mhz = units == "M";
  // Built into a local first, because the entry value of `commandText` is still needed for the
  // "DONTSCAN" test below.
  const std::string command = listTuningCommand(t, units);
  if (commandText != "DONTSCAN") showScanning(program);
  program.console.printAt(14, 21, "   ");
  commandText = command;
  zeroFillDecimals(t);

  std::string readout;
  if (mhz) {
    readout = layIntoPattern(t, "  0.00000", 4);
    // A text such as " .5" has no digit before the point, so a zero goes into the units column.
    if (t.size() >= 2 && t[0] == ' ' && t[1] == '.') readout[2] = '0';
  } else {
    readout = layIntoPattern(t, "   000.00", 7);
  }
  program.console.printAt(12, 20, readout + " " + (mhz ? "M" : "k") + "Hz");
  program.console.moveCursor(13, 21);
  program.console.printFormatted(std::string("\\") + std::string(48, ' ') + "\\", nameText);
  program.console.printLine();
}

void SCRNR8(Program& program, int scanFlag, const ChannelRecord& record,
            const std::string& frequencyText, const std::string& units,
            const std::string& nameText) {
  Console& console = program.console;
  if (scanFlag == 1) showScanning(program);
  // The blanks are as wide as the word, so an earlier "SYNC" is erased when the record has it off;
  // gain and notch work the same way.
  console.printAt(11, 66, contains(record.syncState, "ON") ? "SYNC" : "    ");
  console.printAt(12, 59, formatMask(kThreeWide, record.bandwidth));
  console.printAt(12, 66, formatMask(kFourWide, record.mode));
  console.printAt(17, 42, "NB " + formatMask(kThreeWide, record.noiseBlanker));
  console.printAt(17, 32, "AGC " + formatMask(kThreeWide, record.agc));
  console.printAt(17, 24,
                  contains(record.gain, "OFF") ? "    " : formatMask(kFourWide, record.gain));
  console.printAt(18, 23, "ANT " + formatMask(kThreeWide, record.antenna));
  console.printAt(18, 33, contains(record.notchState, "ON") ? "NOTCH" : "     ");

  // A copy is filled, so the caller's text stays as it was, unlike in FRQFROUT.
  std::string mhzText = frequencyText;
  zeroFillDecimals(mhzText);
  std::string t = layIntoPattern(mhzText, "  0.00000", 4);
  if (units == "M") {
    if (t.starts_with("   .")) t[2] = '0';
    console.printAt(12, 20, t + " MHz");
  } else {
    // Kilohertz are made by moving the point three places: " 14.07400" becomes " 14074.00 kHz".
    // Below 1 MHz the lone zero is blanked first, so "  0.53000" shows as "   530.00 kHz" without
    // a leading zero.
    if (t[1] == ' ' && t[2] == '0') t[2] = ' ';
    console.printAt(12, 20, t.substr(0, 3) + t.substr(4, 3) + "." + t.substr(7, 2) + " kHz");
  }
  console.moveCursor(13, 21);
  console.printFormatted("\\        \\", nameText);
  console.printLine();
  console.printAt(14, 21, "    ");
}

}  // namespace talvor
