// Super-art gauge gains by fighter and gain class, and the damage-state flags
// that choose the special knock-out voice.
//
// Fighters 0 and 1 carry the game's own gains. The gains of fighters 2 to 19
// were not available; they are authored: every class takes the element-wise
// mean of fighters 0 and 1, rounded down. Which damage states ask for the
// special knock-out voice is authored too: the air knock-backs, a knock-out
// that sends the fighter flying; every other state gives the ordinary one.
#include "PLS02.h"

// Columns: gain on starting the attack, when it is guarded, the base of the
// hit gains, the defender's gain for parrying it.
#define KS_GAIN_FIGHTER_0                                                                         \
    {{0, 0, 0, 3}, {0, 1, 2, 3}, {0, 0, 0, 3}, {0, 0, 0, 3}, {2, 2, 4, 3}, {2, 1, 3, 3},         \
     {0, 0, 0, 3}, {3, 4, 5, 3}, {3, 3, 4, 3}, {0, 0, 0, 3}, {3, 1, 6, 3}, {3, 5, 8, 3},         \
     {3, 6, 7, 3}, {0, 0, 7, 3}, {0, 0, 0, 3}, {0, 0, 0, 3}}
#define KS_GAIN_FIGHTER_1                                                                         \
    {{0, 0, 0, 4}, {0, 1, 2, 4}, {0, 0, 0, 4}, {0, 0, 0, 4}, {2, 3, 7, 4}, {2, 1, 6, 4},         \
     {0, 0, 0, 4}, {3, 5, 12, 4}, {3, 3, 10, 4}, {0, 0, 0, 4}, {3, 1, 8, 4}, {3, 8, 13, 4},      \
     {3, 6, 11, 4}, {0, 0, 7, 4}, {0, 0, 0, 4}, {0, 0, 0, 4}}
#define KS_GAIN_AUTHORED                                                                          \
    {{0, 0, 0, 3}, {0, 1, 2, 3}, {0, 0, 0, 3}, {0, 0, 0, 3}, {2, 2, 5, 3}, {2, 1, 4, 3},         \
     {0, 0, 0, 3}, {3, 4, 8, 3}, {3, 3, 7, 3}, {0, 0, 0, 3}, {3, 1, 7, 3}, {3, 6, 10, 3},        \
     {3, 6, 9, 3}, {0, 0, 7, 3}, {0, 0, 0, 3}, {0, 0, 0, 3}}

const u8 _add_arts_gauge[20][16][4] = {
    KS_GAIN_FIGHTER_0, KS_GAIN_FIGHTER_1, KS_GAIN_AUTHORED, KS_GAIN_AUTHORED, KS_GAIN_AUTHORED,
    KS_GAIN_AUTHORED,  KS_GAIN_AUTHORED,  KS_GAIN_AUTHORED, KS_GAIN_AUTHORED, KS_GAIN_AUTHORED,
    KS_GAIN_AUTHORED,  KS_GAIN_AUTHORED,  KS_GAIN_AUTHORED, KS_GAIN_AUTHORED, KS_GAIN_AUTHORED,
    KS_GAIN_AUTHORED,  KS_GAIN_AUTHORED,  KS_GAIN_AUTHORED, KS_GAIN_AUTHORED, KS_GAIN_AUTHORED,
};

#undef KS_GAIN_FIGHTER_0
#undef KS_GAIN_FIGHTER_1
#undef KS_GAIN_AUTHORED

// Bit 0x10: the special knock-out voice (air knock-back states 16-20, 23,
// 26, 28-31).
const u8 atsagct[32] = {0,    0,    0,    0,    0,    0,    0,    0,    0,    0, 0,    0,    0,    0,    0, 0,
                        0x10, 0x10, 0x10, 0x10, 0x10, 0,    0,    0x10, 0,    0, 0x10, 0,    0x10, 0x10, 0x10, 0x10};
