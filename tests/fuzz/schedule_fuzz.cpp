// A schedule file as SCHEDULE takes it: each line through PARSER3 into the work file, each
// record read back for both models, its times worked out and its setting sent to the
// receiver.
#include "channels/byte_form.h"
#include "clock/schedule_file.h"
#include "clock/schedule_record.h"
#include "display/clock_display.h"
#include "tests/fuzz/fuzz_program.h"
#include "text/numbers.h"
#include "text/text_helpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvor;
  const std::string bytes = scheduleWorkBytes(fuzzing::asText(data, size));
  if (bytes.size() % kScheduleRecordSize != 0) __builtin_trap();
  fuzzing::FuzzProgram f;
  for (std::size_t offset = 0; offset < bytes.size() && offset < 40 * kScheduleRecordSize;
       offset += kScheduleRecordSize) {
    for (const char* model : {"R8A", "R8B"}) {
      ScheduleRecord record = fromWorkRecordBytes(std::string_view(bytes).substr(offset));
      if (workRecordBytes(record) != bytes.substr(offset, kScheduleRecordSize)) __builtin_trap();
      readBackForModel(model, record);
      const float shift = contains(record.startField, "L") ? -5.5f : 0;
      UTCER(shift, timeDigits(record.startField));
      UTCER(shift, timeDigits(record.endField));
      float mhz = textToNumber(record.setting.frequencyText);
      numberToText(mhz * 1000);
      f.program.options.model = model;
      QOUT(f.program, 0.01, record.setting);
    }
  }
  // A short last record reads as padded with blanks.
  if (size > 0) fromWorkRecordBytes(std::string_view(bytes).substr(0, size % kScheduleRecordSize));
  return 0;
}
