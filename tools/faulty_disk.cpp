/*
 * Passes each file operation on to a wrapped store after first charging it as one slow operation.
 * Writes reach that store only while neither the full nor the read-only switch is on; reads, sizes
 * and listings go through whatever the switches say.
 */
#include "tools/faulty_disk.h"

namespace talvor::runner {

void FaultyDisk::operation() {
  // Without a spend function a slow disk costs nothing, since calling an empty std::function would
  // throw.
  if (slowSeconds_ > 0 && spend_) spend_(slowSeconds_);
}

long long FaultyDisk::size(const std::string& path) {
  operation();
  return inner_.size(path);
}

bool FaultyDisk::read(const std::string& path, std::string& contents, long long limit) {
  operation();
  return inner_.read(path, contents, limit);
}

bool FaultyDisk::readRange(const std::string& path, long long offset, std::size_t length,
                           std::string& contents) {
  operation();
  return inner_.readRange(path, offset, length, contents);
}

bool FaultyDisk::replace(const std::string& path, const std::string& contents) {
  operation();
  return writable() && inner_.replace(path, contents);
}

bool FaultyDisk::replaceCopy(const std::string& path, const std::string& contents,
                             const std::string& original) {
  operation();
  return writable() && inner_.replaceCopy(path, contents, original);
}

bool FaultyDisk::append(const std::string& path, const std::string& text, bool& diskFull) {
  operation();
  // Set before the check, so a refusal by read-only alone reports false here.
  diskFull = full_;
  return writable() && inner_.append(path, text, diskFull);
}

bool FaultyDisk::remove(const std::string& path) {
  operation();
  // Tests read-only alone: a full disk still lets files be removed.
  return !readOnly_ && inner_.remove(path);
}

std::vector<std::string> FaultyDisk::list(const std::string& folder) {
  operation();
  return inner_.list(folder);
}

long long FaultyDisk::freeSpace(const std::string& folder) {
  operation();
  return full_ ? 0 : inner_.freeSpace(folder);
}

}  // namespace talvor::runner
