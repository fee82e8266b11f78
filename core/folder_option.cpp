#include "core/folder_option.h"

#include "platform/files.h"
#include "text/text_helpers.h"

namespace talvor {

bool prepareFolder(const std::string& program, const std::string& option, const std::string& folder,
                   std::ostream& err) {
  bool made = false;
  std::string error;
  if (!makeFolders(folder, made, error)) {
    err << program << ": cannot make the folder " << shownText(folder) << " for " << option << ": "
        << error << "\n";
    return false;
  }
  if (made)
    err << program << ": made the folder " << shownText(folder) << " for " << option << "\n";
  return true;
}

}  // namespace talvor
