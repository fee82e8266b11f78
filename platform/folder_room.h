// How much room the folder a recording goes to has left.
#pragma once

#include <string>

namespace talvor {

// Bytes an unprivileged writer may still put in the folder's file system; -1 when unknown.
long long freeBytes(const std::string& directory);

}  // namespace talvor
