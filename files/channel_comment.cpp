/*
 * Writes a channel's receiver settings as one line of KEY=value words behind a fixed mark, and
 * reads such a line back into a record. Reading splits at blanks, takes the first word as proof of
 * origin, and sends each value through a check that gives an empty string for one it does not
 * know. Only values that pass replace a field, so the record's earlier settings stand for the
 * rest.
 */
#include "files/channel_comment.h"

#include <sstream>

#include "files/receiver_settings.h"
#include "text/text_helpers.h"

namespace talvor {

namespace {

constexpr const char* kMark = "TALVOR";

std::string onOff(const std::string& text) {
  const std::string value = upperCased(text);
  return isOneOf(value, {"ON", "OFF"}) ? value : "";
}

std::string blanker(const std::string& text) {
  const std::string value = upperCased(text);
  return isOneOf(value, {"OFF", "N", "W"}) ? value : "";
}

std::string gain(const std::string& text) {
  const std::string value = upperCased(text);
  return isOneOf(value, {"OFF", "NONE", "PRE", "ATTN"}) ? value : "";
}

std::string units(const std::string& text) {
  const std::string value = upperCased(text);
  return isOneOf(value, {"M", "K"}) ? value : "";
}

// An empty value stands for "not known" here, so a bad or missing setting leaves the field as it
// was.
void setIfKnown(std::string& field, const std::string& value) {
  if (!value.empty()) field = value;
}

}  // namespace

std::string channelComment(const ChannelRecord& r) {
  return std::string(kMark) + " AGC=" + trimBlanks(r.agc) + " ANT=" + trimBlanks(r.antenna) +
         " NB=" + trimBlanks(r.noiseBlanker) + " NOTCH=" + trimBlanks(r.notchState) +
         " GAIN=" + trimBlanks(r.gain) + " BW=" + trimBlanks(r.bandwidth) +
         " SYNC=" + trimBlanks(r.syncState) + " LOCK=" + trimBlanks(r.memoryLock) +
         " HZ=" + trimBlanks(r.units);
}

bool readChannelComment(const std::string& comment, ChannelRecord& record) {
  std::istringstream words(comment);
  std::string word;
  // The mark must match exactly, in capitals; this test comes before any field is touched, so a
  // foreign comment leaves the record unchanged.
  if (!(words >> word) || word != kMark) return false;
  while (words >> word) {
    const std::size_t equals = word.find('=');
    // A word without '=' is skipped and reading goes on with the next one.
    if (equals == std::string::npos) continue;
    const std::string key = word.substr(0, equals);
    const std::string value = word.substr(equals + 1);
    if (key == "AGC") setIfKnown(record.agc, receiverAgc(value));
    if (key == "ANT") setIfKnown(record.antenna, receiverAntenna(value));
    if (key == "NB") setIfKnown(record.noiseBlanker, blanker(value));
    if (key == "NOTCH") setIfKnown(record.notchState, onOff(value));
    if (key == "GAIN") setIfKnown(record.gain, gain(value));
    if (key == "BW") setIfKnown(record.bandwidth, receiverBandwidth(value));
    if (key == "SYNC") setIfKnown(record.syncState, onOff(value));
    if (key == "LOCK") setIfKnown(record.memoryLock, onOff(value));
    if (key == "HZ") setIfKnown(record.units, units(value));
  }
  // True says only that the mark was there: "TALVOR" alone gives true and changes nothing.
  return true;
}

}  // namespace talvor
