// Filling the effect pool to see what a creator does when it runs out.
#pragma once
#include "EFFECT.h"

// Takes every free slot of the pool but `keep`.
void fill_pool_but(int keep);
