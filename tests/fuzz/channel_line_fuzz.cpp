// Lines of the backup file and of channel files.
#include "channels/channel_file_parser.h"
#include "tests/fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  talvor::ChannelRecord record;
  const int count = talvor::PARSER2(talvor::fuzzing::asText(data, size), record);
  talvor::isChannelLine(count, record);
  return 0;
}
