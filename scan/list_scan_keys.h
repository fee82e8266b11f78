// The key filter and the record wrap-around both list scans share.
#pragma once

#include <string>

namespace talvor {

// Keeps Enter, blank, "E", "R", "U", "D", "C", "F" and "G"; any other key becomes "".
std::string TESTFL(const std::string& key);

// The record number wrapped round: below 1 it becomes `count`, above `count` 1.
void RECTEST(long& record, long count);

}  // namespace talvor
