// The built-in meaning of the report's five status digits.
#pragma once

#include "state/radio_state.h"

namespace talvor {

void loadStatusDecodeTable(StatusDecodeTable& table);

}  // namespace talvor
