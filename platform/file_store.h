// The program's file operations, as the machine offers them: the real disk in `build/talvor`,
// a disk that can be made to fail in the runner, a store in memory for the unit tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace talvor {

class FileStore {
 public:
  static constexpr long long kReadLimit = 256LL * 1024 * 1024;

  virtual ~FileStore() = default;

  // The size in bytes of a plain file, or -1 when there is none.
  virtual long long size(const std::string& path) = 0;
  // The whole file; false when it cannot be read. Files larger than `limit` are refused.
  virtual bool read(const std::string& path, std::string& contents,
                    long long limit = kReadLimit) = 0;
  // Up to `length` bytes from `offset` (fewer at the end of the file); false when the file
  // cannot be read.
  virtual bool readRange(const std::string& path, long long offset, std::size_t length,
                         std::string& contents) = 0;
  // Replaces the file as a whole: until it succeeds the old file stays as it was.
  virtual bool replace(const std::string& path, const std::string& contents) = 0;
  // As replace, for a copy of `original`, which a store that keeps permissions gives the copy.
  virtual bool replaceCopy(const std::string& path, const std::string& contents,
                           const std::string& original) {
    (void)original;
    return replace(path, contents);
  }
  // Appends and flushes: once true, the text is kept; a failed append leaves the file as it
  // was, and `diskFull` tells a lack of room from other failures.
  virtual bool append(const std::string& path, const std::string& text, bool& diskFull) = 0;
  // True when the file is gone afterwards (also when there was none).
  virtual bool remove(const std::string& path) = 0;
  // The names of the entries of a folder ("" is the present folder), "." and ".." left out.
  virtual std::vector<std::string> list(const std::string& folder) = 0;
  // Bytes that may still be written in the folder, or -1 when it cannot be told.
  virtual long long freeSpace(const std::string& folder) = 0;
};

// The file that `name` stands for when letter case is ignored, in every folder of its path:
// typed names arrive upper-cased, while Linux file names keep their case. `name` itself when
// that file exists, or when some part of it matches no entry (or more than one).
std::string matchFileName(FileStore& files, const std::string& name);

// Appends `rows` to a csv record: the header first when the file is new or empty, and a line
// end first when its last row was cut short, so that the rows never run on from a torn one.
bool appendRecordRows(FileStore& files, const std::string& path, const std::string& header,
                      const std::string& rows, bool& diskFull);

}  // namespace talvor
