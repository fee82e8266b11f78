#include "text/file_items.h"

#include "text/numbers.h"

namespace talvor {

int FILEXIST(FileStore& files, const std::string& name) {
  long long size = files.size(name);
  if (size < 0) return 0;
  if (size == 0) {
    files.remove(name);
    return 0;
  }
  return 1;
}

bool readDataFile(FileStore& files, const std::string& name, std::string& contents) {
  return FILEXIST(files, name) == 1 && files.read(name, contents);
}

void forEachLine(std::string_view all,
                 const std::function<void(std::string_view line, std::size_t offset)>& visit) {
  std::size_t start = 0;
  while (start < all.size()) {
    // A plain scan: find_first_of looks each byte up in the set, which costs more than the
    // lines of a long file take to read.
    std::size_t end = start;
    while (end < all.size() && all[end] != '\r' && all[end] != '\n') ++end;
    visit(all.substr(start, end - start), start);
    // CR LF is one line end; a CR or an LF alone is one too.
    start = end + (all.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  forEachLine(text, [&](std::string_view line, std::size_t) { lines.emplace_back(line); });
  return lines;
}

void ItemReader::skipSeparators() {
  while (pos_ < text_.size() &&
         (text_[pos_] == ' ' || text_[pos_] == '\r' || text_[pos_] == '\n' || text_[pos_] == '\t'))
    ++pos_;
}

bool ItemReader::atEnd() {
  skipSeparators();
  return pos_ >= text_.size();
}

void ItemReader::consumeComma() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
}

std::string ItemReader::readText() {
  skipSeparators();
  std::string item;
  if (pos_ < text_.size() && text_[pos_] == '"') {
    ++pos_;
    // An unclosed quote ends with its line, whatever the line end.
    while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n' && text_[pos_] != '\r')
      item += text_[pos_++];
    if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
    consumeComma();
    return item;
  }
  while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r')
    item += text_[pos_++];
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
  return item;
}

float ItemReader::readNumber() {
  skipSeparators();
  std::string item;
  while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != ' ' && text_[pos_] != '\n' &&
         text_[pos_] != '\r')
    item += text_[pos_++];
  consumeComma();
  return textToNumber(item);
}

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

}  // namespace talvor
