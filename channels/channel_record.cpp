/*
 * Gathers the working channel's thirteen texts from the receiver settings and the three fields
 * held apart, and spreads a record back over the same two places.
 */
#include "channels/channel_record.h"

namespace talvor {

ChannelRecord workingChannel(const Program& program) {
  const RadioState& radio = program.radio;
  const ChannelState& held = program.channels;
  // The values are matched by position, so they must follow the order in which ChannelRecord
  // declares its fields; two swapped texts would still compile.
  return ChannelRecord{radio.channelText,  radio.units, radio.syncState, held.memoryLock,
                       radio.noiseBlanker, radio.agc,   radio.gain,      radio.notchState,
                       radio.antenna,      radio.mode,  radio.bandwidth, held.frequencyText,
                       held.nameText};
}

void setWorkingChannel(Program& program, const ChannelRecord& record) {
  RadioState& radio = program.radio;
  ChannelState& held = program.channels;
  radio.channelText = record.channelText;
  radio.units = record.units;
  radio.syncState = record.syncState;
  held.memoryLock = record.memoryLock;
  radio.noiseBlanker = record.noiseBlanker;
  radio.agc = record.agc;
  radio.gain = record.gain;
  radio.notchState = record.notchState;
  radio.antenna = record.antenna;
  radio.mode = record.mode;
  radio.bandwidth = record.bandwidth;
  held.frequencyText = record.frequencyText;
  held.nameText = record.nameText;
}

}  // namespace talvor
