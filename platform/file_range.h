// Reading part of a file: the records of a random-access work file, one at a time.
#pragma once

#include <string>

namespace talvor {

// `length` bytes from byte `offset` of the file; fewer when the file ends first. False when the
// file cannot be read.
bool readFileRange(const std::string& path, long long offset, std::size_t length,
                   std::string& contents);

}  // namespace talvor
