/*
 * Turns the operator's schedule text into a work file of fixed-size records and reads single
 * records back by number. INSCHED comes first: it drops the previous work file, asks for a name
 * and stores one record per accepted line. GETREC and scheduleEntryCount then work from that file
 * alone, finding records by position.
 */
#include "clock/schedule_file.h"

#include "screen/line_editor.h"
#include "text/file_items.h"

namespace talvor {

namespace {

void pauseOnMessage(Program& program, const std::string& message) {
  program.console.printAt(22, 15, message);
  program.console.pauseOrKey(2);
  program.console.blankRow(22);
}

}  // namespace

std::string scheduleWorkBytes(const std::string& sourceText) {
  std::string bytes;
  ScheduleRecord record;
  forEachLine(sourceText, [&](std::string_view line, std::size_t) {
    // A skipped line leaves the previous entry in record, so bytes may grow only on the accepted
    // count.
    if (PARSER3(line, record) == kScheduleLineCommas) bytes += workRecordBytes(record);
  });
  return bytes;
}

bool INSCHED(Program& program, std::string& fileName) {
  FileStore& files = program.machine.files;
  files.remove(kScheduleWorkFile);
  fileName = INNER(program, "NAME OF SCHEDULE FILE>", 21, 12);
  program.console.blankRow(21);
  if (fileName.empty()) return false;

  const std::string path = matchFileName(files, fileName);
  if (FILEXIST(files, path) == 0) {
    pauseOnMessage(program, "FILE DOES NOT EXIST");
    return false;
  }
  std::string source;
  if (!files.read(path, source)) {
    pauseOnMessage(program, "FILE CANNOT BE READ");
    return false;
  }
  const std::string bytes = scheduleWorkBytes(source);
  source.clear();
  source.shrink_to_fit();
  if (bytes.empty()) return true;
  if (!files.replace(kScheduleWorkFile, bytes))
    pauseOnMessage(program, "WORK FILE CANNOT BE WRITTEN");
  return false;
}

void GETREC(FileStore& files, const std::string& model, int entry, ScheduleRecord& record) {
  std::string bytes;
  // Entry 3 starts at byte 2 * 68 = 136. A failed read becomes an empty string, which reads back
  // as blanks.
  const long long offset =
      static_cast<long long>(entry - 1) * static_cast<long long>(kScheduleRecordSize);
  if (!files.readRange(kScheduleWorkFile, offset, kScheduleRecordSize, bytes)) bytes.clear();
  record = fromWorkRecordBytes(bytes);
  readBackForModel(model, record);
}

int scheduleEntryCount(FileStore& files) {
  const long long size = files.size(kScheduleWorkFile);
  if (size <= 0) return 0;
  // The division drops an incomplete last record: 150 bytes count as 2.
  const long long count = size / static_cast<long long>(kScheduleRecordSize);
  return count > 2'000'000'000LL ? 2'000'000'000 : static_cast<int>(count);
}

}  // namespace talvor
