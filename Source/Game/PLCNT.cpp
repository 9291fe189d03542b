// The fighter records and their per-side records.
#include "PLCNT.h"

PLW plw[2];
SA_WORK super_arts[2];
PiyoriType piyori_type[2];
ZanzouTableEntry zanzou_table[2][48];
