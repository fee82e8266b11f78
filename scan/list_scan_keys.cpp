/*
 * Filters a typed key down to those a list scan obeys and wraps record numbers at both ends.
 */
#include "scan/list_scan_keys.h"

namespace talvor {

std::string TESTFL(const std::string& key) {
  static const char* const kKept[] = {"\r", " ", "E", "R", "U", "D", "C", "F", "G"};
  for (const char* kept : kKept)
    if (key == kept) return key;
  return "";
}

void RECTEST(long& record, long count) {
  if (record < 1) record = count;
  if (record > count) record = 1;
}

}  // namespace talvor
