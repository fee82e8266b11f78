/*
 * Opens the network port and, once that succeeds, has the clock wait on it; call listen() before
 * machine(), which otherwise passes a null network.
 */
#include "platform/posix_machine_parts.h"

namespace talvor {

bool PosixMachineParts::listen(const std::string& where, std::string& error) {
  if (!network.listenOn(where, error)) return false;
  listening_ = true;
  clock.setNetwork(&network);
  return true;
}

}  // namespace talvor
