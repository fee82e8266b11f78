// What both list scans do to the operator's files before they run: read them, append to
// them and replace them, each change made whole or not at all, and the progress texts on
// row 20.
#pragma once

#include <string>

#include "scan/work_file.h"
#include "state/program.h"

namespace talvor {

// The whole file, without a byte order mark at its start; false (after saying so) when it
// cannot be read.
bool readListFile(Program& program, const std::string& path, std::string& contents);

// `contents` (the file as read) with `lines` added, written as the new file; `contents`
// becomes the new text. A last line without its line end gets one first, so the first line
// added does not join it. False (after saying so) when the file cannot be written; the file
// on disk is then as it was.
bool appendToListFile(Program& program, const std::string& path, std::string& contents,
                      const std::string& lines);

// The file replaced by `text` in one step; false (after saying so) when it cannot be.
bool replaceListFile(Program& program, const std::string& path, const std::string& text);

// The file replaced by its sorted text `sorted`, after the text it held, `before`, has been
// kept as PATH.BAK; false (after saying so) when either cannot be written.
bool replaceSortedListFile(Program& program, const std::string& path, const std::string& before,
                           const std::string& sorted);

// The work file written with `records`; false (after saying so) when it cannot be.
bool writeListWorkFile(Program& program, WorkFile& workFile, const std::string& records);

// "WORKING" on row 20, one column further each pass: 12 to 17, then 12 again.
class WorkingIndicator {
 public:
  explicit WorkingIndicator(Program& program);
  void pass();
  // Where the indicator stands after `passes` passes.
  void show(long passes);

 private:
  void draw(int column);
  Program& program_;
  int column_ = 12;
};

// "WAIT" while the work file is written; blanked when it is done.
class WaitIndicator {
 public:
  explicit WaitIndicator(Program& program);
  ~WaitIndicator();

 private:
  Program& program_;
};

}  // namespace talvor
