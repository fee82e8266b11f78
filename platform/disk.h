// The real disk, relative names in the present folder. Files are replaced atomically (a
// temporary file beside the target, flushed, renamed over it).
#pragma once

#include "platform/file_store.h"

namespace talvor {

class Disk : public FileStore {
 public:
  long long size(const std::string& path) override;
  bool read(const std::string& path, std::string& contents, long long limit) override;
  bool readRange(const std::string& path, long long offset, std::size_t length,
                 std::string& contents) override;
  bool replace(const std::string& path, const std::string& contents) override;
  bool replaceCopy(const std::string& path, const std::string& contents,
                   const std::string& original) override;
  bool append(const std::string& path, const std::string& text, bool& diskFull) override;
  bool remove(const std::string& path) override;
  std::vector<std::string> list(const std::string& folder) override;
  long long freeSpace(const std::string& folder) override;
};

}  // namespace talvor
