// Fighter 0's palette scripts, authored: no colour has a script, so fighter
// 0's palette does not cycle.
#include "effj7.h"

static const ColorCode *const pl00_scripts[16][2] = {};
const ColorCode *const (&pl00_cctbl)[16][2] = pl00_scripts;
