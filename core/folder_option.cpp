/*
 * Makes the folder an option names and words any failure as one line for the user.
 * prepareRecordFolder builds on prepareFolder and adds a check that the folder can be written.
 */
#include "core/folder_option.h"

#include "platform/files.h"
#include "text/text_helpers.h"

namespace talvor {

bool prepareFolder(const std::string& program, const std::string& option, const std::string& folder,
                   std::ostream& note, std::string& failure) {
  bool made = false;
  std::string error;
  if (!makeFolders(folder, made, error)) {
    failure =
        program + ": cannot make the folder " + shownText(folder) + " for " + option + ": " + error;
    return false;
  }
  // A folder that already exists is accepted without a note.
  if (made)
    note << program << ": made the folder " << shownText(folder) << " for " << option << "\n";
  return true;
}

bool prepareRecordFolder(const std::string& program, const std::string& option,
                         const std::string& folder, const std::string& what, std::ostream& note,
                         std::string& failure) {
  // `failure` is already filled in here.
  if (!prepareFolder(program, option, folder, note, failure)) return false;
  std::string error;
  // Needed because a folder that exists can still refuse new files.
  if (directoryWritable(folder, error)) return true;
  failure = program + ": cannot write the " + what + " in " + shownText(folder) + ": " + error;
  return false;
}

}  // namespace talvor
