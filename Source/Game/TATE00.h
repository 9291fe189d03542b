// The stage driver.
#pragma once
#include "types.h"

// The per-frame stage driver.
void TATE00(void);
