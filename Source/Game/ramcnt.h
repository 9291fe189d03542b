// Memory keys: blocks of the memory-key heap handed out by key.
#pragma once
#include "types.h"

// Sets up the memory-key heap over the rest of the work pool (start-up).
void Init_ram_control_work(void *adrs, s32 size);
