// Fighter 16's power-up colours, authored: none, so the power-up keeps the
// fighter's own colours.
#include "effl8.h"

const u16 *const pl17_0_00 = nullptr;
