// PPG resource containers.
#pragma once
#include "types.h"

// Marks every game texture and palette object free (start-up).
void ppgWorkInitializeApprication(void);
// Fills the texture conversion table (start-up).
void ppgMakeConvTableTexDC(void);
// Sets up the PPG heap over its block of the work pool (start-up).
void ppg_Initialize(void *adrs, s32 size);
