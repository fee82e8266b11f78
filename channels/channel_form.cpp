/*
 * Fills in a channel record by questions on the screen, one row for each field. Form asks for the
 * number, then the ten settings described by the choiceFields table, then the frequency and the
 * name, and repeats a question until its reply can be used. Replies go straight into the caller's
 * record, so it is changed even when the operator quits at the end. Answering N starts another
 * pass in which the earlier replies are offered again.
 */
#include "channels/channel_form.h"

#include <cmath>
#include <string>
#include <vector>

#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr int kFieldColumn = 15;
constexpr int kMessageRow = 25;
// Covers columns 15 to 79 when printed at kFieldColumn.
const std::string kFieldArea(65, ' ');
constexpr const char* kValueMask = "\\       \\";
// Seven characters wide against nine for kValueMask; askName prints two blanks after it to make up
// the difference.
constexpr const char* kNameMask = "\\     \\";

// The pointer to member lets one routine, askChoice, serve all ten settings. `normalise` is
// applied to the value already in the record, not to what the operator types.
struct ChoiceField {
  int row;
  std::string ChannelRecord::*value;
  const char* prompt;
  std::vector<std::string> accepted;
  const char* message;
  bool upperCaseReply;
  std::string (*normalise)(const std::string&);
};

std::string unchanged(const std::string& value) {
  return value;
}

std::string onOff(const std::string& value) {
  return startsWith(value, "ON") ? "ON" : value;
}

// An empty lock is offered as OFF, so that <Enter> alone can accept it.
std::string lockOnOff(const std::string& value) {
  return value.empty() ? "OFF" : onOff(value);
}

// Shortens a text to its first letter if that is one of `letters`: with "WN", "WIDE" becomes "W",
// while "OFF" and an empty text pass unchanged.
std::string firstLetter(const std::string& value, const char* letters) {
  for (const char* c = letters; *c; ++c)
    if (!value.empty() && value[0] == *c) return std::string(1, *c);
  return value;
}

std::string blanker(const std::string& value) {
  return firstLetter(value, "WN");
}
std::string agcSpeed(const std::string& value) {
  return firstLetter(value, "FS");
}
std::string antennaNumber(const std::string& value) {
  return firstLetter(value, "12");
}

std::string gainSetting(const std::string& value) {
  if (startsWith(value, "PRE")) return "PRE";
  // Exactly four blanks count as OFF. An empty text passes unchanged and is not an accepted value,
  // so the operator must then type one.
  if (value == "    ") return "OFF";
  return value;
}

std::string modeName(const std::string& value) {
  // RTTY is not in this list, so it is accepted from the record only when it stands there exactly.
  for (const char* mode : {"AM", "CW", "FM", "LSB", "USB"})
    if (startsWith(value, mode)) return mode;
  return value;
}

const std::vector<ChoiceField>& choiceFields() {
  // Built at the first call and kept, so the returned reference stays valid. The order here is the
  // order of the questions, and the prompts are padded to one width so that the replies line up.
  static const std::vector<ChoiceField> kFields = {
      {13,
       &ChannelRecord::units,
       "DISPLAY UNITS- K<Hz> OR M<Hz>:     ",
       {"K", "M"},
       "DISPLAY UNITS MUST BE K OR M- TRY AGAIN",
       true,
       unchanged},
      {14,
       &ChannelRecord::syncState,
       "SYNCHRONOUS DETECTOR- ON/OFF:      ",
       {"ON", "OFF"},
       "SYNCHRONOUS DETECTOR MUST BE ON OR OFF- TRY AGAIN",
       true,
       onOff},
      {15,
       &ChannelRecord::memoryLock,
       "MEMORY LOCK- ON/OFF:               ",
       {"ON", "OFF"},
       "MEMORY LOCK MUST BE ON OR OFF- TRY AGAIN",
       true,
       lockOnOff},
      {16,
       &ChannelRecord::noiseBlanker,
       "NOISE BLANK- OFF/W<ide>/N<arrow>:  ",
       {"OFF", "W", "N"},
       "NOISE BLANKER MUST BE OFF, W, OR N- TRY AGAIN",
       true,
       blanker},
      {17,
       &ChannelRecord::agc,
       "AGC CONTROL- OFF/F<ast>/S<low>:    ",
       {"OFF", "F", "S"},
       "AGC CONTROL MUST BE OFF, F, OR S- TRY AGAIN",
       true,
       agcSpeed},
      {18,
       &ChannelRecord::gain,
       "GAIN- ATTN/PRE/OFF:                ",
       {"ATTN", "PRE", "OFF"},
       "GAIN MUST BE ATTN, PRE, OR OFF- TRY AGAIN",
       true,
       gainSetting},
      {19,
       &ChannelRecord::notchState,
       "NOTCH FILTER- ON/OFF:              ",
       {"ON", "OFF"},
       "NOTCH FILTER MUST BE ON OR OFF- TRY AGAIN",
       true,
       onOff},
      {20,
       &ChannelRecord::antenna,
       "ANTENNA- 1/2/VHF:                  ",
       {"1", "2", "VHF"},
       "ANTENNA MUST BE 1, 2, OR VHF- TRY AGAIN",
       true,
       antennaNumber},
      {21,
       &ChannelRecord::mode,
       "MODE- AM/CW/RTTY/FM/LSB/USB:       ",
       {"AM", "CW", "RTTY", "FM", "LSB", "USB"},
       "MODE MUST BE AM, CW, RTTY, FM, LSB, OR USB- TRY AGAIN",
       true,
       modeName},
      {22,
       &ChannelRecord::bandwidth,
       "IF FILTER BW- 0.5/1.8/2.3/4.0/6.0: ",
       {"0.5", "1.8", "2.3", "4.0", "6.0"},
       "BW MUST BE 0.5, 1.8, 2.3, 4.0, OR 6.0- TRY AGAIN",
       false,
       unchanged},
  };
  return kFields;
}

// Holds references to the console and the caller's record, so it must not outlive them; CHDATA
// uses a temporary for a single run.
class Form {
 public:
  Form(Program& program, ChannelRecord& channel, const std::string& model)
      : console_(program.console), channel_(channel), limit_(highestChannel(model)) {}

  std::string run() {
    console_.clearScreen();
    // The number, frequency and name start empty, while the ten settings keep their values and are
    // offered as defaults.
    channel_.channelText.clear();
    channel_.frequencyText.clear();
    channel_.nameText.clear();
    console_.printAt(9, 19, "TALVOR Receiver Controller version 1.4");
    console_.printAt(10, 19, "             CHANNEL DATA             ");
    for (;;) {
      askChannelNumber();
      for (const ChoiceField& field : choiceFields()) askChoice(field);
      askFrequency();
      askName();
      const std::string answer = confirm();
      // Y and Q both end the form, and the caller tells them apart by the answer. After N nothing
      // is cleared but the message row, so <Enter> keeps an earlier reply.
      if (answer != "N") return answer;
      blankFrom(kMessageRow);
    }
  }

 private:
  void blankFrom(int row) { console_.printAt(row, kFieldColumn, kFieldArea); }

  // Does not blank the row first, so a shorter text would leave the end of a longer one.
  // accepted() clears it between fields, and confirm() before its own message.
  void message(const std::string& text) { console_.printAt(kMessageRow, kFieldColumn, text); }

  // "(", the value, ")" and the prompt; the reply is typed after it.
  std::string ask(int row, const std::string& value, const char* prompt) {
    // Removes the refused reply before the question is asked again.
    blankFrom(row);
    console_.moveCursor(row, kFieldColumn);
    console_.printText("(");
    console_.printFormatted(kValueMask, value);
    console_.printText(")");
    return console_.promptLine(prompt);
  }

  void accepted(int row, const std::string& value, const char* mask = kValueMask) {
    console_.moveCursor(row, kFieldColumn);
    console_.printText("(");
    console_.printFormatted(mask, value);
    console_.printLine();
    // Takes away the error message left by an earlier try at this field.
    blankFrom(kMessageRow);
  }

  void askChannelNumber() {
    for (;;) {
      const std::string reply =
          ask(12, channel_.channelText, "CHANNEL NUMBER:                    ");
      const int n = roundToInt(textToNumber(reply));
      // An empty reply will do only when an earlier pass left a number; in the first pass run()
      // has just cleared it.
      if ((!reply.empty() && (n < 0 || n > limit_)) ||
          (reply.empty() && channel_.channelText.empty())) {
        message("CHANNEL NUMBER MUST BE BETWEEN 0 AND " + std::to_string(limit_) + "- TRY AGAIN");
        continue;
      }
      if (!reply.empty()) channel_.channelText = reply;
      accepted(12, channel_.channelText);
      return;
    }
  }

  void askChoice(const ChoiceField& field) {
    std::string& value = channel_.*field.value;
    for (;;) {
      // The shortened value is only offered here; the record changes once a reply is accepted. A
      // record holding "WIDE" shows W, and <Enter> then stores "W".
      const std::string current = field.normalise(value);
      std::string reply = ask(field.row, current, field.prompt);
      if (field.upperCaseReply) reply = upperCased(reply);
      // Comes after the upper-casing, so a value kept by <Enter> must match an accepted text as it
      // stands. A typed "usb" passes as "USB", but a typed "WIDE" is refused.
      if (reply.empty()) reply = current;
      bool ok = false;
      for (const std::string& text : field.accepted) ok = ok || reply == text;
      if (!ok) {
        message(field.message);
        continue;
      }
      value = reply;
      accepted(field.row, value);
      return;
    }
  }

  void askFrequency() {
    for (;;) {
      std::string reply = ask(23, channel_.frequencyText, "FREQUENCY (MHz):                   ");
      if (reply.empty()) reply = channel_.frequencyText;
      // Always MHz, rounded to 10 Hz.
      const double x = static_cast<double>(textToNumber(reply)) * 10;
      // Only the fraction of the tenfold value is scaled and rounded. For 7.123456, x is 71.23456
      // and w is 71; 2345.6 rounds to 2346, which gives 71.2346 and so 7.12346 MHz.
      const double w = std::floor(x);
      const float mhz = static_cast<float>((roundToInt((x - w) * 10000) / 10000.0 + w) / 10);
      // Tests the rounded value, so a reply a few hertz above 30 that rounds to 30 is taken.
      if (mhz > 30 || mhz < 0.1f) {
        message("FREQUENCY MUST BE BETWEEN 0.1 AND 30.0- TRY AGAIN      ");
        continue;
      }
      channel_.frequencyText = numberToText(mhz);
      accepted(23, channel_.frequencyText);
      return;
    }
  }

  void askName() {
    blankFrom(24);
    console_.moveCursor(24, kFieldColumn);
    console_.printText("(");
    console_.printFormatted(kNameMask, channel_.nameText);
    console_.printText("  )");
    std::string reply = console_.promptRawLine("NAME (7 CHARACTERS MAXIMUM):       ");
    if (reply.empty()) reply = channel_.nameText;
    // No name is refused: it may be empty, and a long one is cut, so "Radio North" becomes "RADIO
    // N".
    channel_.nameText = upperCased(reply).substr(0, 7);
    console_.moveCursor(24, kFieldColumn);
    console_.printText("(");
    console_.printFormatted(kNameMask, channel_.nameText);
    console_.printLine();
  }

  std::string confirm() {
    for (;;) {
      blankFrom(kMessageRow);
      console_.moveCursor(kMessageRow, kFieldColumn);
      const std::string answer =
          upperCased(console_.promptLine("IS THE ABOVE CORRECT? Y<es>, N<o>, Q<uit>: "));
      // There is no default here; <Enter> alone gets the error message and the question again.
      if (answer == "Y" || answer == "N" || answer == "Q") return answer;
      blankFrom(kMessageRow);
      message("INPUT MUST BE Y, N, OR Q- TRY AGAIN");
      // Leaves the message time to be read, since the next round begins by blanking its row.
      console_.pauseOrKey(2);
    }
  }

  Console& console_;
  ChannelRecord& channel_;
  const int limit_;
};

}  // namespace

// Gives "Y" or "Q"; the record holds the operator's replies in both cases, so the caller must look
// at the answer before storing it.
std::string CHDATA(Program& program, ChannelRecord& channel, const std::string& model) {
  return Form(program, channel, model).run();
}

}  // namespace talvor
