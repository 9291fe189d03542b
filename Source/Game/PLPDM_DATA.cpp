// Damage-state tables the player loop and the knock-back read: the motion
// class of an air guard by predicted direction, and the juggle steps and
// juggle times.
#include "PLPDM.h"

s16 dir32_guard_air[32] = {0, 0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4,
                           4, 4, 4, 4, 4, 3, 3, 3, 3, 2, 2, 1, 1, 1, 0, 0};

// Juggle time by the opponent's juggle option and the juggle counter; the
// non-zero times are odd so a countdown by 2 ends at -1.
s16 sky_dm_zuru_table[4][16] = {
    {0, 161, 121, 91, 61, 41, 21, 11, 7, 3, 1, 1, 1, 1, 1, 1},
    {0, 241, 201, 161, 121, 81, 41, 21, 9, 3, 1, 1, 1, 1, 1, 1},
    {0, 321, 281, 241, 201, 171, 141, 111, 81, 61, 41, 21, 11, 7, 5, 3},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const s16 sky_dm_zuru_ix[8] = {1, 2, 3, 5, 7, 10, 15, 0};
