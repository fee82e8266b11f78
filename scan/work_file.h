// The random-access work file a list scan reads its entries from. It exists only while the
// scan runs: the guard removes it when the scan ends, however it ends.
#pragma once

#include <string>

#include "platform/file_store.h"

namespace talvor {

class WorkFile {
 public:
  // Removes a file of that name left from before.
  WorkFile(FileStore& files, std::string name, std::size_t recordBytes);
  ~WorkFile();
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Writes the records, back to back, as the whole file.
  bool write(const std::string& records);
  // Opens the file as written; false when it is missing or empty.
  bool open();
  // The number of records: the file length over the record size, rounded.
  long count() const { return count_; }
  // Record n, counted from 1, filled with blanks past the end of the file.
  std::string record(long n) const;
  void close();
  const std::string& name() const { return name_; }
  void remove();

 private:
  FileStore& files_;
  std::string name_;
  std::size_t recordBytes_;
  std::string contents_;
  long count_ = 0;
};

}  // namespace talvor
