// The receiver's own settings of a channel, carried through the generic CSV in its Comment
// column: "TALVOR AGC=S ANT=1 NB=OFF NOTCH=OFF GAIN=OFF BW=6.0 SYNC=OFF LOCK=OFF HZ=M".
#pragma once

#include <string>

#include "channels/channel_record.h"

namespace talvor {

std::string channelComment(const ChannelRecord& record);

// The settings a Comment written by channelComment gives, over those of `record`; false (and
// the record unchanged) for a Comment that is not one. A value the receiver does not know is
// passed over.
bool readChannelComment(const std::string& comment, ChannelRecord& record);

}  // namespace talvor
