// The runner's disk: the real one, with the faults a script can switch on. A full disk fails
// every write as one without space does, a read-only one refuses every write and removal, and
// a slow one spends the given virtual time on every operation.
#pragma once

#include <functional>

#include "platform/file_store.h"

namespace talvor::runner {

class FaultyDisk : public FileStore {
 public:
  explicit FaultyDisk(FileStore& inner) : inner_(inner) {}

  void setFull(bool full) { full_ = full; }
  void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
  void setSlow(double seconds) { slowSeconds_ = seconds; }
  // How virtual time is spent on a slow operation.
  void setSpendTime(std::function<void(double)> spend) { spend_ = std::move(spend); }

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

 private:
  void operation();
  bool writable() const { return !full_ && !readOnly_; }

  FileStore& inner_;
  bool full_ = false;
  bool readOnly_ = false;
  double slowSeconds_ = 0;
  std::function<void(double)> spend_;
};

}  // namespace talvor::runner
