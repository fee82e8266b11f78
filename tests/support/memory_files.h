// Files held in memory, for programs run on the unit tests' fake machine: what a test puts in
// `files` the program reads, and what the program writes the test finds there.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/file_store.h"

namespace talvor::testing {

class MemoryFiles : public FileStore {
 public:
  long long size(const std::string& path) override {
    auto found = files.find(path);
    return found == files.end() ? -1 : static_cast<long long>(found->second.size());
  }
  bool read(const std::string& path, std::string& contents, long long limit) override {
    contents.clear();
    auto found = files.find(path);
    if (found == files.end() || static_cast<long long>(found->second.size()) > limit) return false;
    contents = found->second;
    return true;
  }
  bool readRange(const std::string& path, long long offset, std::size_t length,
                 std::string& contents) override {
    contents.clear();
    auto found = files.find(path);
    if (found == files.end() || offset < 0) return false;
    if (static_cast<std::size_t>(offset) < found->second.size())
      contents = found->second.substr(static_cast<std::size_t>(offset), length);
    return true;
  }
  bool replace(const std::string& path, const std::string& contents) override {
    if (full) return false;
    files[path] = contents;
    return true;
  }
  bool append(const std::string& path, const std::string& text, bool& diskFull) override {
    diskFull = full;
    if (full) return false;
    files[path] += text;
    return true;
  }
  bool remove(const std::string& path) override {
    files.erase(path);
    return true;
  }
  // The names directly in `folder`; a file "A/B" makes "A" an entry of "".
  std::vector<std::string> list(const std::string& folder) override {
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> names;
    for (const auto& [path, contents] : files) {
      if (path.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string entry =
          path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
      if (names.empty() || names.back() != entry) names.push_back(entry);
    }
    return names;
  }
  long long freeSpace(const std::string&) override { return full ? 0 : 1LL << 30; }

  std::map<std::string, std::string> files;
  bool full = false;  // every write fails, as on a disk without space
};

}  // namespace talvor::testing
