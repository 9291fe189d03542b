// Slowness by the slow-motion frames left / 8: the end of the finish runs faster.
#include "SLOWF.h"

const s8 slow_timer_to_flag[32] = {1, 1, 1, 1, 1, 1, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3,
                                   3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
