// The bytes of every CPU global, for comparing states.
#pragma once
#include <vector>

#include "types.h"

std::vector<u8> fx_cpu_state_bytes(void);
