// The folder a recording goes to: made when it is missing, and how much room it has left.
#pragma once

#include <string>

namespace talvor {

// Makes `directory` (and the folders above it) when missing; true when it is there after.
// `made` tells whether it had to be made.
bool makeMissingFolder(const std::string& directory, bool& made, std::string& error);

// Bytes an unprivileged writer may still put in the folder's file system; -1 when unknown.
long long freeBytes(const std::string& directory);

}  // namespace talvor
