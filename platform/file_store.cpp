#include "platform/file_store.h"

#include <algorithm>
#include <cctype>

namespace talvor {

namespace {
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

// The entry of `entries` named `part`, else the one whose name is `part` when letter case is
// ignored; "" when there is none or more than one.
std::string entryFor(const std::vector<std::string>& entries, const std::string& part) {
  if (std::find(entries.begin(), entries.end(), part) != entries.end()) return part;
  std::string found;
  int matches = 0;
  for (const std::string& entry : entries) {
    if (sameIgnoringCase(entry, part)) {
      found = entry;
      ++matches;
    }
  }
  return matches == 1 ? found : "";
}
}  // namespace

std::string matchFileName(FileStore& files, const std::string& name) {
  if (name.empty() || files.size(name) >= 0) return name;
  // Each folder of the path and the file itself are matched in turn, so that a typed
  // "/HOME/OP/CHANS.TXT" finds /home/op/chans.txt.
  std::string path = name.front() == '/' ? "/" : "";
  std::size_t start = path.size();
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (!part.empty() && part != "." && part != "..") {
      part = entryFor(files.list(path), part);
      if (part.empty()) return name;
    }
    path += part;
    if (end < name.size()) path += '/';
    start = end + 1;
  }
  return path;
}

bool appendRecordRows(FileStore& files, const std::string& path, const std::string& header,
                      const std::string& rows, bool& diskFull) {
  const long long size = files.size(path);
  std::string text;
  if (size <= 0) {
    text.append(header).push_back('\n');
  } else {
    std::string last;
    if (files.readRange(path, size - 1, 1, last) && last != "\n") text.push_back('\n');
  }
  text.append(rows);
  return files.append(path, text, diskFull);
}

}  // namespace talvor
