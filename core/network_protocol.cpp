/*
 * Turns one line of client text into the reply text to send back. The line is cut into words, each
 * command word is looked up in a table, its arguments are gathered, the command is run against a
 * NetworkReceiver and the result is written in plain or extended form. Nothing is kept from one
 * call to the next; what must wait for later goes back to the caller through `rest`. Two separate
 * tests let the caller classify a line before having it answered, and they split words the same
 * way, so both views of a line agree.
 */
#include "core/network_protocol.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string_view>
#include <vector>

namespace talvor {

namespace {

// On a tie nearestPassband keeps the earlier entry, so the ascending order makes the narrower
// width win. bandwidthCommand in core/network_control.cpp needs a case for each width but 6000,
// which is its default.
constexpr std::array<long, 5> kPassbands = {500, 1800, 2300, 4000, 6000};
// Both limits are themselves accepted by set_freq. kDumpState repeats them as text, so change the
// two together.
constexpr double kLowestHz = 100000;
constexpr double kHighestHz = 30000000;

const char* const kDumpState =
    "1\n"
    "2\n"
    "0\n"
    "100000.000000 30000000.000000 0x3f -1 -1 0x1 0x0\n"
    "0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0\n"
    "0x3f 1\n"
    "0 0\n"
    "0xc 2400\n"
    "0x12 500\n"
    "0x1 6000\n"
    "0x20 12000\n"
    "0 0\n"
    "0\n"
    "0\n"
    "0\n"
    "0\n"
    "\n"
    "\n"
    "0x0\n"
    "0x0\n"
    "0x40000000\n"
    "0x0\n"
    "0x0\n"
    "0x0\n"
    "vfo_ops=0x0\n"
    "ptt_type=0x0\n"
    "targetable_vfo=0x0\n"
    "has_set_vfo=0\n"
    "has_get_vfo=1\n"
    "has_set_freq=1\n"
    "has_get_freq=1\n"
    "done\n";

const char* const kDumpCaps =
    "Caps dump for model: 2\n"
    "Model name:\tR8B\n"
    "Mfg name:\tTALVOR\n"
    "Rig type:\tReceiver\n"
    "Can set Frequency:\tY\n"
    "Can get Frequency:\tY\n"
    "Can set Mode:\tY\n"
    "Can get Mode:\tY\n"
    "Can set VFO:\tY\n"
    "Can get VFO:\tY\n"
    "Can set PTT:\tN\n"
    "Can get PTT:\tY\n"
    "Can set Power Stat:\tN\n"
    "Can get Power Stat:\tY\n"
    "Can send Morse:\tN\n"
    "Can send Voice:\tN\n";

bool isVfoWord(std::string_view word) {
  return word == "VFOA" || word == "VFOB" || word == "currVFO" || word == "Main";
}

// Runs of blanks yield no empty words, so callers may look at word[0] freely. A carriage return
// counts as a blank and never sticks to the last argument.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The whole text must be a number: "7.074e6" passes, "7074000x" stops short of the end and fails.
// strtod leaves errno alone on success, hence the reset first. It also accepts "inf" and "nan",
// which the finite test turns away.
bool parseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return errno == 0 && end && *end == '\0' && std::isfinite(value);
}

// "2400.0" is whole, "2400.5" is not. The 1e9 bound keeps the cast in range even where long has 32
// bits. On failure `value` is left as it was.
bool parseWhole(const std::string& text, long& value) {
  double number = 0;
  if (!parseNumber(text, number) || number != std::floor(number) || std::fabs(number) > 1e9)
    return false;
  value = static_cast<long>(number);
  return true;
}

// The sign of the error does not matter: 11 and -11 both give "RPRT -11".
std::string report(int error) {
  return "RPRT " + std::to_string(error == 0 ? 0 : -std::abs(error)) + "\n";
}

struct Command {
  const char* shortName;  // e.g. "f"
  const char* longName;   // e.g. "get_freq"
  int arguments;          // words taken after the command (a VFO word aside)
  bool sets;              // changes the receiver: taken only where sets are allowed
  bool takesVfoArgument;  // the VFO word is the argument itself
};

// run() picks its branch by the long name, so a new row needs a branch there, or it answers as an
// empty success. The array size must match the rows: a spare entry would have a null longName,
// which findCommand compares with. Rows without a short name are reached only by backslash and
// long name.
constexpr std::array<Command, 17> kCommands = {{
    {"f", "get_freq", 0, false, false},
    {"F", "set_freq", 1, true, false},
    {"m", "get_mode", 0, false, false},
    {"M", "set_mode", 2, true, false},
    {"v", "get_vfo", 0, false, false},
    {"V", "set_vfo", 1, true, true},
    {"s", "get_split_vfo", 0, false, false},
    {"S", "set_split_vfo", 2, true, true},
    {"t", "get_ptt", 0, false, false},
    {"T", "set_ptt", 1, true, false},
    {"l", "get_level", 1, false, false},
    {"q", "quit", 0, false, false},
    {nullptr, "chk_vfo", 0, false, false},
    {nullptr, "get_powerstat", 0, false, false},
    {nullptr, "get_lock_mode", 0, false, false},
    {nullptr, "set_vfo_opt", 1, false, false},
    {nullptr, "dump_state", 0, false, false},
}};

const Command kDumpCapsCommand = {nullptr, "dump_caps", 0, false, false};

// Case matters: "f" reads the frequency and "F" sets it. A long name counts only after a
// backslash, so "get_freq" alone is unknown.
const Command* findCommand(std::string_view word) {
  if (word == "\\dump_caps" || word == "1") return &kDumpCapsCommand;
  for (const Command& command : kCommands) {
    if (command.shortName && word == command.shortName) return &command;
    if (word.size() > 1 && word[0] == '\\' && word.substr(1) == command.longName) return &command;
  }
  return nullptr;
}

// The values of one command, as "Label: value" pairs for the extended form; the plain form
// prints the values alone.
struct Reply {
  std::vector<std::pair<std::string, std::string>> values;
  int error = 0;
  bool isSet = false;
  std::string raw;  // a block printed as it is (dump_state, dump_caps)
};

// Reads args[0] and args[1] without checking: the caller must pass as many words as
// command.arguments says, as answerNetworkLine does.
Reply run(const Command& command, const std::vector<std::string>& args, NetworkReceiver& receiver) {
  Reply reply;
  reply.isSet = command.sets;
  const std::string name = command.longName;
  // The refusal comes before the arguments are looked at, so a refused set with a bad argument
  // answers the refusal.
  if (command.sets && receiver.setRefusal() != 0) {
    reply.error = receiver.setRefusal();
    return reply;
  }
  if (name == "get_freq") {
    reply.values = {{"Frequency", std::to_string(receiver.reading().frequencyHz)}};
  } else if (name == "set_freq") {
    double hz = 0;
    // NaN would slip through both range tests below; parseNumber has already rejected it.
    if (!parseNumber(args[0], hz))
      reply.error = kNetInvalidParameter;
    else if (hz < kLowestHz || hz > kHighestHz)
      reply.error = kNetOutOfRange;
    else
      reply.error = receiver.setFrequency(hz);
  } else if (name == "get_mode") {
    const NetworkReading r = receiver.reading();
    reply.values = {{"Mode", r.mode}, {"Passband", std::to_string(r.passbandHz)}};
  } else if (name == "set_mode") {
    long passband = 0;
    static const std::array<std::string_view, 6> kModes = {"AM", "USB", "LSB", "CW", "RTTY", "FM"};
    bool known = false;
    for (std::string_view mode : kModes) known = known || args[0] == mode;
    // -1 is let through because NetworkControl::setMode takes it as leaving the bandwidth alone,
    // and 0 because nearestPassband turns it into the mode's default.
    if (!known || !parseWhole(args[1], passband) || passband < -1)
      reply.error = kNetInvalidParameter;
    else
      reply.error = receiver.setMode(args[0], passband);
  } else if (name == "get_vfo") {
    reply.values = {{"VFO", receiver.reading().vfo}};
  } else if (name == "set_vfo") {
    // "currVFO" succeeds without a call to the receiver, though the command still counts as a set
    // and is subject to refusal.
    if (args[0] == "VFOA" || args[0] == "Main" || args[0] == "currVFO")
      reply.error = args[0] == "currVFO" ? kNetOk : receiver.setVfo('A');
    else if (args[0] == "VFOB")
      reply.error = receiver.setVfo('B');
    else
      reply.error = 16;
  } else if (name == "get_split_vfo") {
    reply.values = {{"Split", "0"}, {"TX VFO", receiver.reading().vfo}};
  } else if (name == "set_split_vfo") {
    // Split is reported as off by get_split_vfo, so turning it off succeeds with nothing to do.
    // The second word is consumed but not looked at.
    if (args[0] != "0") reply.error = args[0] == "1" ? kNetNotAvailable : kNetInvalidParameter;
  } else if (name == "get_ptt") {
    reply.values = {{"PTT", "0"}};
  } else if (name == "set_ptt") {
    if (args[0] != "0") reply.error = args[0] == "1" ? kNetNotAvailable : kNetInvalidParameter;
  } else if (name == "get_level") {
    if (args[0] == "STRENGTH")
      reply.values = {{"Level Value", std::to_string(receiver.reading().strengthDb)}};
    else
      reply.error = kNetNotAvailable;
  } else if (name == "chk_vfo") {
    reply.values = {{"ChkVFO", "0"}};
  } else if (name == "get_powerstat") {
    reply.values = {{"Power Status", receiver.reading().powered ? "1" : "0"}};
  } else if (name == "get_lock_mode") {
    reply.values = {{"Locked", "0"}};
  } else if (name == "set_vfo_opt") {
    reply.isSet = true;
    reply.error = kNetNotAvailable;
  } else if (name == "dump_state") {
    // isSet stays false, so the plain form ends with the block's own last line and no RPRT.
    reply.raw = kDumpState;
  } else if (name == "dump_caps") {
    reply.raw = kDumpCaps;
    reply.isSet = true;  // ends with RPRT 0
  } else if (name == "quit") {
    reply.isSet = true;
  }
  return reply;
}

// For "+f" at 7074000 the text is "get_freq:", "Frequency: 7074000" and "RPRT 0", on a line each;
// for "f" it is just "7074000". An error drops the values in both forms, and a plain get that
// succeeds carries no RPRT line.
std::string format(const Command& command, const std::vector<std::string>& args, const Reply& reply,
                   bool extended) {
  std::string text;
  if (extended) {
    text = std::string(command.longName) + ":";
    for (const std::string& a : args) text += " " + a;
    text += "\n";
    if (reply.error == 0) {
      text += reply.raw;
      for (const auto& [label, value] : reply.values) text += label + ": " + value + "\n";
    }
    return text + report(reply.error);
  }
  if (reply.error != 0) return report(reply.error);
  text = reply.raw;
  for (const auto& value : reply.values) text += value.second + "\n";
  if (reply.isSet) text += report(0);
  return text;
}

}  // namespace

// With USB, 0 gives 2300 and 2400 also gives 2300, being 100 away against 1600 for 4000. A
// passband of 1150 lies 650 from both 500 and 1800 and gives 500. The -1 of set_mode must be
// filtered out before the call, or it would count as a width and give 500.
long nearestPassband(const std::string& mode, long passbandHz) {
  if (passbandHz == 0) {
    if (mode == "USB" || mode == "LSB") return 2300;
    if (mode == "CW") return 500;
    if (mode == "RTTY") return 1800;
    return 6000;
  }
  long best = kPassbands[0];
  for (long p : kPassbands)
    if (std::labs(p - passbandHz) < std::labs(best - passbandHz)) best = p;
  return best;
}

// Looks at each word, not just the first, so "f F 7074000" counts as a set line. The "+" is
// stripped as in answerNetworkLine.
bool lineSetsReceiver(const std::string& line) {
  for (std::string word : splitWords(line)) {
    if (word.size() > 1 && word[0] == '+') word.erase(0, 1);
    const Command* command = findCommand(word);
    if (command && command->sets) return true;
  }
  return false;
}

// "+F 7074000" does not qualify: its reply echoes the command, while replacesHeld answers an
// overtaken line with a bare "RPRT 0".
bool isPlainFrequencySet(const std::string& line) {
  const std::vector<std::string> words = splitWords(line);
  if (words.size() == 3 && isVfoWord(words[1])) return words[0] == "F";
  return words.size() == 2 && words[0] == "F";
}

NetworkAnswer answerNetworkLine(const std::string& line, NetworkReceiver& receiver,
                                std::string* rest) {
  NetworkAnswer answer;
  if (rest) rest->clear();
  const std::vector<std::string> words = splitWords(line);
  std::size_t i = 0;
  while (i < words.size()) {
    std::string word = words[i++];
    bool extended = false;
    if (word.size() > 1 && word[0] == '+') {
      extended = true;
      word.erase(0, 1);
    }
    const Command* command = findCommand(word);
    if (!command) {
      // Only the unknown word is skipped: "x f" answers "RPRT -11" and then the frequency.
      answer.text += report(kNetNotAvailable);
      continue;
    }
    // An optional VFO word is dropped without being used: "F VFOB 7074000" tunes just as "F
    // 7074000" does. Left in place, it would be read as the frequency here, or as an unknown
    // command after "f". "V VFOB" keeps the word, as its argument.
    if (!command->takesVfoArgument && i < words.size() && isVfoWord(words[i]) &&
        command->arguments > 0)
      ++i;
    else if (command->arguments == 0 && i < words.size() && isVfoWord(words[i]))
      ++i;
    std::vector<std::string> args;
    while (static_cast<int>(args.size()) < command->arguments && i < words.size())
      args.push_back(words[i++]);
    // Too few words means the line is used up; run() must not be reached, since it indexes args.
    if (static_cast<int>(args.size()) < command->arguments) {
      answer.text += report(kNetInvalidParameter);
      break;
    }
    const Reply reply = run(*command, args, receiver);
    answer.text += format(*command, args, reply, extended);
    if (std::string_view(command->longName) == "quit") {
      answer.close = true;
      break;
    }
    // Stops after a set even when it failed or was refused. "f F 7074000 m" answers the first two
    // commands and leaves "m" in `rest`; an empty `rest` tells the caller that the line is
    // finished.
    if (rest && command->sets) {
      for (std::size_t j = i; j < words.size(); ++j) *rest += (rest->empty() ? "" : " ") + words[j];
      break;
    }
  }
  return answer;
}

}  // namespace talvor
