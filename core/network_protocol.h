// The plain-text rig-control protocol of the network control port: one line of a client in,
// the replies to its commands out. Nothing here touches a socket or the receiver; reads and
// sets go through a NetworkReceiver.
#pragma once

#include <string>

namespace talvor {

// What get commands answer: taken from the last valid status report and the S-meter.
struct NetworkReading {
  long long frequencyHz = 0;
  std::string mode = "AM";  // AM, USB, LSB, CW, RTTY, FM
  long passbandHz = 6000;
  std::string vfo = "VFOA";  // VFOA or VFOB
  int strengthDb = -54;      // relative to S9
  bool powered = true;
};

// Protocol error numbers, answered as "RPRT -n".
enum NetworkError : int {
  kNetOk = 0,
  kNetInvalidParameter = 1,
  kNetTimeout = 5,
  kNetIoError = 6,
  kNetRejected = 9,
  kNetNotAvailable = 11,
  kNetOutOfRange = 17,
};

class NetworkReceiver {
 public:
  virtual ~NetworkReceiver() = default;
  virtual NetworkReading reading() = 0;
  // 0 while a client may change the receiver; otherwise the error a set answers without
  // changing anything (kNetRejected in a mode that takes no sets, say).
  virtual int setRefusal() = 0;
  // Each returns 0 or a NetworkError; called only while setRefusal() is 0.
  virtual int setFrequency(double hz) = 0;
  virtual int setMode(const std::string& mode, long passbandHz) = 0;
  virtual int setVfo(char vfo) = 0;
};

struct NetworkAnswer {
  std::string text;    // every reply of the line, in order, each line ended by "\n"
  bool close = false;  // "q": close the connection after the text
};

// True when the line holds a command that would change the receiver.
bool lineSetsReceiver(const std::string& line);

// Answers the commands of one line (without its line end). With `rest`, stops after the first
// set command and leaves the commands not yet answered there, for a later turn; without it,
// answers them all.
NetworkAnswer answerNetworkLine(const std::string& line, NetworkReceiver& receiver,
                                std::string* rest = nullptr);

// True when the line is one plain frequency set ("F 7074000", a VFO word allowed): a newer
// one may overtake it before it is carried out.
bool isPlainFrequencySet(const std::string& line);

// The receiver's bandwidths in Hz, and the nearest one to a passband; 0 gives the mode's
// default.
long nearestPassband(const std::string& mode, long passbandHz);

}  // namespace talvor
