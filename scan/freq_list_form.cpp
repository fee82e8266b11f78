/*
 * Prepares the list that SCAN FREQ SPECIAL steps through. INSCFREQ takes the form's answers, reads
 * the scan file and settles its units, then appends and sorts if asked, and last turns the text
 * into fixed-length records in the work file. The string `contents` carries the list from stage to
 * stage and is updated only after the scan file has been rewritten. A return before the last stage
 * leaves the work file unwritten.
 */
#include "scan/freq_list_form.h"

#include "channels/pass_sort.h"
#include "platform/files.h"
#include "scan/freq_list_lines.h"
#include "scan/freq_list_sort.h"
#include "scan/list_preparation.h"
#include "screen/line_editor.h"
#include "screen/progress_line.h"
#include "text/file_items.h"

namespace talvor {

// The minimum .2 and the default 1 stand both in the texts and as numbers; a change to one needs
// the other.
const ListScanFormTexts kFreqListFormTexts = {
    "SCAN FREQ SPECIAL",
    "SCAN DELAY (>= .2, <ENTER> = 1, SEC)            :",
    "SCAN DELAY MUST BE >= .2",
    0.2f,
    1.0f,
    "NAME OF PRIMARY FREQUENCY SCAN FILE>            :",
    0,
};

void ASKHZ(Program& program, std::string& units) {
  Console& console = program.console;
  for (;;) {
    const std::string answer = INNER(program, "   USE kHz OR MHz (ENTER K OR M): ", 21, 28);
    if (answer == "K" || answer == "M") {
      units = answer;
      break;
    }
    console.printAt(26, 15, "INPUT MUST BE K OR M");
  }
  console.blankRow(21);
}

namespace {

std::string firstLine(std::string_view contents) {
  std::string line;
  bool taken = false;
  forEachLine(contents, [&](std::string_view text, std::size_t) {
    // A flag rather than a test for an empty `line`, because the first line may itself be empty
    // and must then still win over the second.
    if (!taken) line.assign(text);
    taken = true;
  });
  return line;
}

// The entries of the append file converted to the scan file's units, after a header line.
std::string appendedEntries(std::string_view contents, const std::string& targetUnits,
                            const std::string& sourceUnits) {
  std::string text;
  // Starting at 0 makes the first entry bring a header with it, so the header lands in the middle
  // of the joined file. It does no harm there: splitListLine refuses a line that starts with a
  // letter. Without entries the result is empty.
  int headerFlag = 0;
  bool first = true;
  forEachLine(contents, [&](std::string_view line, std::size_t) {
    // The first line can be dropped unread because the caller goes on only when that line named
    // the units.
    if (first) {
      first = false;
      return;
    }
    std::string_view frequency, name;
    if (splitListLine(line, frequency, name))
      PRTSCFR2(text, headerFlag, targetUnits, frequency, sourceUnits, name);
  });
  return text;
}

std::string workRecords(std::string_view contents, bool skipFirstLine) {
  std::string records;
  bool first = true;
  forEachLine(contents, [&](std::string_view line, std::size_t) {
    // A line that names the units can also look like an entry: "7100 KHZ" would split into a
    // frequency and a name, so it has to be skipped by position.
    const bool header = first && skipFirstLine;
    first = false;
    std::string_view frequency, name;
    if (!header && splitListLine(line, frequency, name)) records += freqListRecord(frequency, name);
  });
  return records;
}

}  // namespace

void INSCFREQ(Program& program, ListScanAnswers& answers, std::string& units, WorkFile& workFile) {
  Console& console = program.console;
  if (!askListScanForm(program, kFreqListFormTexts, answers)) return;

  const std::string scanPath = matchFileName(program.machine.files, answers.scanFile);
  std::string contents;
  if (!readListFile(program, scanPath, contents)) return;
  units = headerUnits(firstLine(contents));
  // Remembered because it also decides whether the first line is a header to skip or an entry to
  // keep.
  const bool headerGaveUnits = !units.empty();
  if (!headerGaveUnits) ASKHZ(program, units);
  program.radio.units = units;

  if (!answers.appendFile.empty()) {
    std::string appendContents;
    if (!readListFile(program, matchFileName(program.machine.files, answers.appendFile),
                      appendContents))
      return;
    const std::string sourceUnits = headerUnits(firstLine(appendContents));
    // Checked before anything is written, so a refused append file leaves the scan file as it was.
    if (sourceUnits.empty()) {
      console.printAt(20, 10, "APPEND FILE HAS NO HEADER TO IDENTIFY UNITS (KHZ/MHZ)");
      console.pauseOrKey(2);
      return;
    }
    if (!appendToListFile(program, scanPath, contents,
                          appendedEntries(appendContents, units, sourceUnits)))
      return;
  }

  bool sorted = false;
  if (answers.sortAnswer == "Y") {
    WorkingIndicator working(program);
    std::optional<SortProgress> progress(std::in_place, program, contents);
    SortedFreqList result = sortFreqList(contents, headerGaveUnits, units, [&] {
      working.pass();
      progress->update();
    });
    // Ends the progress display before the indicator is drawn for the last time.
    progress.reset();
    if (result.anyEntry) {
      working.show(result.passes);
      if (!replaceSortedListFile(program, scanPath, contents, result.text)) return;
      contents.swap(result.text);
      sorted = true;
    }
  }

  WaitIndicator wait(program);
  // After a sort the text begins with a generated header, which splitListLine refuses by itself;
  // only a first line as read from the file needs skipping.
  writeListWorkFile(program, workFile, workRecords(contents, headerGaveUnits && !sorted));
}

}  // namespace talvor
