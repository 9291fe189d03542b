// The list of every built-in bank.
#include "mseDataFiles.h"

// Collects the banks for lookup by number, so the order matters: fighter 19's is entry 20.
const SoundEvent *const mseTSBDataTable[TSB_BANKS] = {
    TSB_SE,   TSB_PL00, TSB_PL01, TSB_PL02, TSB_PL03, TSB_PL04, TSB_PL05,
    TSB_PL06, TSB_PL07, TSB_PL08, TSB_PL09, TSB_PL10, TSB_PL11, TSB_PL12,
    TSB_PL13, TSB_PL14, TSB_PL15, TSB_PL16, TSB_PL17, TSB_PL18, TSB_PL19,
};
