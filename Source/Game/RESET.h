// The reset task's globals.
#pragma once
#include "types.h"

// Set while soft resets are refused.
extern u8 Forbid_Reset;
