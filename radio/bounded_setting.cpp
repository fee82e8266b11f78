/*
 * Limits the hold for one command and resets it to 0, sent or not.
 */
#include "radio/bounded_setting.h"

namespace talvor {

bool sendBoundedSetting(SerialLink& link, const std::string& code, double holdLimit) {
  link.limitHold(holdLimit);
  const bool sent = link.sendCommand(code);
  link.limitHold(0);
  if (sent) link.SSLEEP(kQuerySettle);
  return sent;
}

}  // namespace talvor
