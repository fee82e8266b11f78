/*
 * Refuses an existing path unless forced, then has replaceFile write the contents; both failures
 * name the path in `error`.
 */
#include "files/output_file.h"

#include "platform/files.h"

namespace talvor {

bool writeOutputFile(const std::string& path, const std::string& contents, bool force,
                     std::string& error) {
  // A size of 0 counts as existing too.
  if (!force && fileSize(path) >= 0) {
    error = path + " exists (give --force to replace it)";
    return false;
  }
  if (!replaceFile(path, contents)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace talvor
