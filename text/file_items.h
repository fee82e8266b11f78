// Reading the comma-separated items of text files, and the existence test every optional
// data file goes through.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_store.h"

namespace talvor {

// 1 when the file exists and holds at least one byte, else 0; an empty file is removed.
int FILEXIST(FileStore& files, const std::string& name);

// The free-format item reader over the text of a whole file. Line ends (CR LF or LF) and
// blanks before an item are skipped; a text item ends at a comma or line end; a quoted text
// may hold commas; a number ends at a comma, a blank or a line end; the ending comma is
// consumed.
class ItemReader {
 public:
  explicit ItemReader(std::string text) : text_(std::move(text)) {}

  // True when only line ends and blanks are left.
  bool atEnd();
  std::string readText();
  float readNumber();

 private:
  void skipSeparators();
  void consumeComma();

  std::string text_;
  std::size_t pos_ = 0;
};

// Shorthand used by readers of optional files: true when the file exists, is not empty and
// could be read whole into `contents`.
bool readDataFile(FileStore& files, const std::string& name, std::string& contents);

// The text without the UTF-8 byte order mark some editors put at the start of a file, which
// would otherwise be read as the start of its first line.
std::string_view withoutByteOrderMark(std::string_view text);

// The lines of a text, each ended by CR LF, LF or a CR alone.
std::vector<std::string> splitLines(const std::string& text);
// The same lines one at a time, as views into the text with the offset each begins at, for
// files too large to copy.
void forEachLine(std::string_view text,
                 const std::function<void(std::string_view line, std::size_t offset)>& visit);

// About the number of lines forEachLine gives (LF counted), to size what is kept per line
// before reading them.
inline std::size_t lineCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += c == '\n';
  return count + (!text.empty() && text.back() != '\n');
}

}  // namespace talvor
