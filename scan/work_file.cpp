/*
 * Keeps a list scan's records in a file that open() reads whole into memory, so record() never
 * touches the disk. The order is write, open, record.
 */
#include "scan/work_file.h"

#include <cmath>

#include "text/file_items.h"

namespace talvor {

WorkFile::WorkFile(FileStore& files, std::string name, std::size_t recordBytes)
    : files_(files), name_(std::move(name)), recordBytes_(recordBytes) {
  remove();
}

WorkFile::~WorkFile() {
  remove();
}

bool WorkFile::write(const std::string& records) {
  return files_.replace(name_, records);
}

bool WorkFile::open() {
  contents_.clear();
  count_ = 0;
  if (FILEXIST(files_, name_) == 0 || !files_.read(name_, contents_)) return false;
  // With 100-byte records, 250 bytes count as 3 and 240 as 2; recordBytes_ must not be zero.
  count_ = std::lround(static_cast<double>(contents_.size()) / static_cast<double>(recordBytes_));
  return true;
}

std::string WorkFile::record(long n) const {
  std::string result;
  if (n >= 1) {
    const std::size_t start = static_cast<std::size_t>(n - 1) * recordBytes_;
    if (start < contents_.size()) result = contents_.substr(start, recordBytes_);
  }
  result.resize(recordBytes_, ' ');
  return result;
}

// Afterwards record() gives only blanks, while count() keeps its value.
void WorkFile::close() {
  contents_.clear();
  contents_.shrink_to_fit();
}

void WorkFile::remove() {
  if (files_.size(name_) >= 0) files_.remove(name_);
}

}  // namespace talvor
