// The one-way include rule of the source folders: which folder's files may include which.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvor::testing {

struct FolderRule {
  std::string folder;
  // Folders this one may include besides itself.
  std::vector<std::string> mayInclude;
  // Headers of those folders it may not include all the same.
  std::vector<std::string> mayNotInclude = {};
};

// The layer table, bottom up.
const std::vector<FolderRule>& folderRules();

// Every quoted include under `root` that the rules forbid, as "file:line: reason"; a file in
// a folder the table does not name is reported too, so that a new folder gets its place.
std::vector<std::string> includeViolations(const std::filesystem::path& root,
                                           const std::vector<FolderRule>& rules);

// Every call of the link's sendCommand or sendRaw in the program's folders outside radio/ and
// link/, as "file:line: reason": the receiver is spoken to through radio/'s operations.
std::vector<std::string> receiverCommandViolations(const std::filesystem::path& root);

}  // namespace talvor::testing
