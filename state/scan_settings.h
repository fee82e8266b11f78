// The receiver's scan settings: one record for the whole run, shared with the spectrum display.
// Everything starts empty; only the scan commands and the SCAN DATA form set it.
#pragma once

#include <string>

namespace talvor {

struct ScanSettings {
  std::string scanType;          // "MEM", "LIST", "A-B" or ""
  std::string scanResume;        // "SEEK", "TIME", "CARR" or "" (the scan mode)
  std::string resolutionLetter;  // "F", "M", "C" or ""
  std::string resolutionCode;    // "ST1", "ST2", "ST3" or ""
  float lowerLimit = 0;          // limit A, in the current frequency units
  float upperLimit = 0;          // limit B, in the current frequency units
  // What the list scans last searched for; kept from one scan to the next.
  std::string searchText;
  std::string searchFrequencyText;
  std::string searchFrequencyUnits;  // the list scan's "K" or "M" answer for that frequency
};

}  // namespace talvor
