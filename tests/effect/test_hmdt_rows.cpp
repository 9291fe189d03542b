// Test rows in place of the mark table: kind 0 plays a sound and quakes
// without a sprite.
#include "eff02.h"

const HMDT hmdt[HMDT_ROWS] = {{300, 0, 0, 0, 0, 6, 3, 0, 0, 0, 0}};
