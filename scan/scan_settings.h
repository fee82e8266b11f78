// The receiver's scan settings, shared with the spectrum display.
#pragma once

#include <string>

namespace talvor {

struct ScanSettings {};

}  // namespace talvor
