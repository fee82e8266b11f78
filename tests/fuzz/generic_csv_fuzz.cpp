// A generic CSV of memory channels as talvor-files chirp-in reads it: the rows through the
// CSV parser, each field's frequency, settings and name in the receiver's characters
// (printable ASCII without a comma, or the fuzzer stops), and the rows written back.
#include <cstdlib>
#include <string>

#include "files/channel_comment.h"
#include "files/frequency_text.h"
#include "files/generic_csv.h"
#include "files/receiver_characters.h"
#include "tests/fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace talvor;
  const std::string bytes = fuzzing::asText(data, size);
  GenericCsv csv;
  std::string error;
  if (!readGenericCsv(bytes, csv, error)) return 0;
  ReceiverCharacters characters;
  std::string written = csvRowText(csv.header);
  for (const CsvRow& row : csv.rows) {
    for (const std::string& field : row.fields) {
      for (char c : characters.fromUtf8(field))
        if (c < 32 || c > 126 || c == ',') std::abort();
      long frequency = 0;
      if (parseMhz(field, frequency) && frequency >= 0) mhzField(frequency);
      ChannelRecord record;
      readChannelComment(field, record);
    }
    written += csvRowText(row.fields);
  }
  GenericCsv again;
  if (!readGenericCsv(written, again, error)) std::abort();
  if (again.rows.size() > csv.rows.size()) std::abort();
  return 0;
}
