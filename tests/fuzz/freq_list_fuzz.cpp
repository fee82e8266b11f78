// A frequency list file as SCAN FREQ SPECIAL takes it: its units from the first line, each
// line split, the entries appended from a list in the other units, the sort, the work-file
// records read back and each entry tuned as the scan tunes it.
#include <string_view>

#include "channels/scan_display.h"
#include "scan/freq_list_lines.h"
#include "scan/freq_list_sort.h"
#include "tests/fuzz/fuzz_program.h"
#include "text/file_items.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvor;
  const std::string contents = fuzzing::asText(data, size);
  const std::string_view view(contents);
  const std::size_t firstEnd = view.find_first_of("\r\n");
  std::string units = headerUnits(view.substr(0, firstEnd));
  const bool headerGaveUnits = !units.empty();
  if (!headerGaveUnits) units = size % 2 ? "K" : "M";
  const std::string otherUnits = units == "M" ? "K" : "M";

  std::string appended;
  int headerFlag = 0;
  forEachLine(view, [&](std::string_view line, std::size_t) {
    std::string frequency, name;
    int end = 0;
    PARSER(line, frequency, name, end);
    if (end > 0) PRTSCFR2(appended, headerFlag, units, frequency, otherUnits, name);
  });

  const SortedFreqList sorted = sortFreqList(view, headerGaveUnits, units);
  const SortedFreqList again = sortFreqList(appended, true, units);

  fuzzing::FuzzProgram f;
  int tuned = 0;
  forEachLine(sorted.anyEntry ? std::string_view(sorted.text) : view,
              [&](std::string_view line, std::size_t) {
                std::string_view frequency, name;
                if (tuned >= 50 || !splitListLine(line, frequency, name)) return;
                std::string frequencyText, nameText;
                readFreqListRecord(freqListRecord(frequency, name), frequencyText, nameText);
                std::string command = "DONTSCAN";
                FRQFROUT(f.program, frequencyText, units, nameText, command);
                ++tuned;
              });
  (void)again;
  return 0;
}
