// The maker-logo and warning screens.
#pragma once
#include "types.h"

// Loads the warning screen's texture.
void Warning_Init(void);
// One frame of the warning screen: 0 while it runs, 1 when it is over.
s16 Warning(void);

// The maker logo: non-zero when it has ended.
s32 MORVAN_Logo(void);
