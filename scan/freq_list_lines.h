// The lines of a frequency list file: "7100  WWV", a frequency and a name, with an optional
// first line naming the units ("MHZ" or "KHZ"), and the 59-byte records of the work file the
// scan reads.
#pragma once

#include <string>
#include <string_view>

namespace talvor {

inline constexpr const char* kFreqListWorkFile = "FREQLIST.RND";
inline constexpr std::size_t kFreqRecordBytes = 59;
inline constexpr std::size_t kFreqTextWidth = 9;
inline constexpr std::size_t kFreqNameWidth = 50;

// Splits a list line: the run of digits and points at its first non-blank character is the
// frequency, the rest after blanks and commas the name. `end` is 0 when the line holds no
// entry, else the position (from 1) of the frequency's last character.
void PARSER(std::string_view line, std::string& frequencyText, std::string& name, int& end);

// The same split without copies; false for a line without an entry.
bool splitListLine(std::string_view line, std::string_view& frequencyText, std::string_view& name);

// "M" or "K" when the line names MHz or kHz in any letter case (the one furthest to the right
// when both), else "".
std::string headerUnits(std::string_view firstLine);

// " FREQMHZ    NAME" or " FREQKHZ    NAME".
std::string freqListHeader(const std::string& units);

// One list line as the program writes it: the frequency in 9 columns, two blanks, the name.
std::string freqListLine(std::string_view frequencyText, std::string_view name);

// PRTSCFRQ: a line added to `file`, after the header when `headerFlag` is 0 (it becomes 1).
void PRTSCFRQ(std::string& file, int& headerFlag, const std::string& units,
              std::string_view frequencyText, std::string_view name);

// PRTSCFR2: an appended entry converted from `sourceUnits` to `targetUnits`, rounded to 10 Hz
// and added to `file` (header first when `headerFlag` is 0).
void PRTSCFR2(std::string& file, int& headerFlag, const std::string& targetUnits,
              std::string_view frequencyText, const std::string& sourceUnits,
              std::string_view name);

// A work-file record and its two fields back.
std::string freqListRecord(std::string_view frequencyText, std::string_view name);
void readFreqListRecord(std::string_view record, std::string& frequencyText, std::string& name);

}  // namespace talvor
