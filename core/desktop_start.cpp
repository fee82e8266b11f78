/*
 * Gives a desktop start its own data folder and a first configuration. An existing TALVOR.CFG with
 * content is left untouched, so the user's edits survive later starts.
 */
#include "core/desktop_start.h"

#include "platform/files.h"
#include "platform/user_folders.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

namespace talvor {

// Four lines in fixed order, each ended by CR LF. The note shares the second line with the offset,
// after a comma.
std::string startingConfiguration(const std::string& port, double utcOffsetHours) {
  return port + "\r\n" + trimBlanks(numberToText(static_cast<float>(utcOffsetHours))) +
         ",edit the UTC offset before this note (hours: local time minus UTC) and the model "
         "below it (R8A or R8B)\r\n"
         "R8B\r\n"
         "LOCAL\r\n";
}

bool prepareDesktopStart(std::string& folder, std::string& error) {
  folder = makeUserDataFolder("talvor", error);
  // An empty path is the sign of failure.
  if (folder.empty()) return false;
  const std::string configuration = folder + "/TALVOR.CFG";
  // An empty file is taken for none, as the start-up does.
  if (fileSize(configuration) > 0) return true;
  std::string port = firstSerialDeviceById();
  if (port.empty()) port = "/dev/ttyUSB0";
  if (!replaceFile(configuration, startingConfiguration(port, localUtcOffsetHours()))) {
    error = configuration + " cannot be written";
    return false;
  }
  return true;
}

}  // namespace talvor
