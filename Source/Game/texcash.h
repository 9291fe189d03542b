// Sprite texture caches and texture groups.
#pragma once
#include "types.h"

// Sets sprite cache ix up (nothing when it already is).
void make_texcash_work(s16 ix);
