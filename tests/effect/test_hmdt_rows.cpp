// Test rows in place of the mark table: kind 0 plays a sound and quakes
// without a sprite; kind 1 plays animation 75, kind 2 animation 74.
#include "eff02.h"

const HMDT hmdt[HMDT_ROWS] = {{300, 0, 0, 0, 0, 6, 3, 0, 0, 0, 0},
                               {0, 75, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                               {0, 74, 2, 2, 0, 0, 0, 0, 0, 0, 0}};
