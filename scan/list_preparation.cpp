/*
 * Reads and rewrites list files, writes the work file, and draws the signs shown on row 20 while
 * that goes on. The file functions report a failure on row 26 and return false, so a caller can
 * stop without a message of its own. Text held by the caller is replaced only once the file has
 * been written.
 */
#include "scan/list_preparation.h"

#include "platform/file_store.h"
#include "text/file_items.h"

namespace talvor {

namespace {

constexpr int kFirstWorkingColumn = 12;
constexpr int kWorkingColumns = 6;

void fileMessage(Program& program, const std::string& text) {
  program.console.printAt(26, 15, text);
  program.console.pauseOrKey(2);
  program.console.blankRow(26);
}

}  // namespace

bool readListFile(Program& program, const std::string& path, std::string& contents) {
  if (program.machine.files.read(path, contents)) {
    // The difference in length is the size of the byte order mark, 0 when there is none. Left in,
    // it would stand before the first digit and make splitListLine refuse the first entry.
    contents.erase(0, contents.size() - withoutByteOrderMark(contents).size());
    return true;
  }
  fileMessage(program, "FILE " + path + " CANNOT BE READ");
  return false;
}

bool appendToListFile(Program& program, const std::string& path, std::string& contents,
                      const std::string& lines) {
  std::string text = contents;
  // Without a line end here the first added line would run into the last one of the file.
  if (!text.empty() && text.back() != '\n') text += "\r\n";
  text += lines;
  // The joined text is built apart and swapped in after the write, so a failure leaves `contents`
  // in step with the file.
  if (!replaceListFile(program, path, text)) return false;
  contents.swap(text);
  return true;
}

bool replaceListFile(Program& program, const std::string& path, const std::string& text) {
  if (program.machine.files.replace(path, text)) return true;
  fileMessage(program, "FILE " + path + " CANNOT BE WRITTEN");
  return false;
}

bool replaceSortedListFile(Program& program, const std::string& path, const std::string& before,
                           const std::string& sorted) {
  // The sort drops lines (entries of a frequency met again, lines it passes over): the file
  // as it was is kept beside it first, and without that copy the file is not rewritten.
  FileStore& files = program.machine.files;
  if (files.replaceCopy(path + ".BAK", before, path) && files.replace(path, sorted)) return true;
  fileMessage(program, "FILE " + path + " CANNOT BE WRITTEN");
  return false;
}

bool writeListWorkFile(Program& program, WorkFile& workFile, const std::string& records) {
  // Without it the scan has nothing to step through and ends: the operator is told why.
  if (workFile.write(records)) return true;
  fileMessage(program, "FILE " + workFile.name() + " CANNOT BE WRITTEN");
  return false;
}

WorkingIndicator::WorkingIndicator(Program& program) : program_(program) {
  draw(column_);
}

void WorkingIndicator::pass() {
  // Moves the word one column to the right and from column 17 back to 12, as (5 + 1) % 6 is 0.
  column_ = kFirstWorkingColumn + (column_ - kFirstWorkingColumn + 1) % kWorkingColumns;
  draw(column_);
}

void WorkingIndicator::show(long passes) {
  if (passes < 1) return;
  // Places the word by the pass count, whatever pass() drew before: passes 1 and 7 give column 12,
  // pass 8 gives 13.
  draw(kFirstWorkingColumn + static_cast<int>((passes - 1) % kWorkingColumns));
}

void WorkingIndicator::draw(int column) {
  // The old word is wiped first, since a shift by one column would leave its first letter behind.
  // The 22 blanks reach beyond the word at its rightmost place.
  program_.console.printAt(20, 12, std::string(22, ' '));
  program_.console.printAt(20, column, "WORKING");
}

WaitIndicator::WaitIndicator(Program& program) : program_(program) {
  program_.console.printAt(20, 12, "        WAIT          ");
}

// Clears the same 22 columns the constructor wrote, so the sign goes away however the scope is
// left.
WaitIndicator::~WaitIndicator() {
  program_.console.printAt(20, 12, std::string(22, ' '));
}

}  // namespace talvor
