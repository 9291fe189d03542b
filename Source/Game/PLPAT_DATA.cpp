// Tables of the attack state: the fighters' dispatchers and the return delays
// of jump attacks.
#include "PLPAT.h"

#include "PLPAT00.h"
#include "PLPAT01.h"
#include "PLPAT02.h"
#include "PLPAT03.h"
#include "PLPAT04.h"
#include "PLPAT05.h"
#include "PLPAT06.h"
#include "PLPAT07.h"
#include "PLPAT08.h"
#include "PLPAT09.h"
#include "PLPAT10.h"
#include "PLPAT11.h"
#include "PLPAT12.h"
#include "PLPAT13.h"
#include "plpat14.h"
#include "plpat16.h"
#include "plpat17.h"
#include "plpat18.h"
#include "plpat19.h"
#include "plpat20.h"

// Fighters 15 to 19 have the tables numbered 16 to 20.
const plpat_fn plxx_extra_attack_table[20] = {
    pl00_extra_attack, pl01_extra_attack, pl02_extra_attack, pl03_extra_attack, pl04_extra_attack,
    pl05_extra_attack, pl06_extra_attack, pl07_extra_attack, pl08_extra_attack, pl09_extra_attack,
    pl10_extra_attack, pl11_extra_attack, pl12_extra_attack, pl13_extra_attack, pl14_extra_attack,
    pl16_extra_attack, pl17_extra_attack, pl18_extra_attack, pl19_extra_attack, pl20_extra_attack,
};

// Hits, guards and whiffs never return early.
static const u8 cjdr_never[8] = {255, 255, 255, 255, 255, 255, 255, 255};
// A parried jump attack returns after one of three delay rows.
static const u8 cjdr_parried_0[8] = {16, 7, 18, 9, 20, 11, 20, 11};
// Each column is one higher than in cjdr_parried_0, and cjdr_parried_2 is one higher again, so
// column 0 reads 16, 17, 18 and column 1 reads 7, 8, 9. A change to one row should keep that
// spacing.
static const u8 cjdr_parried_1[8] = {17, 8, 19, 10, 21, 12, 21, 12};
static const u8 cjdr_parried_2[8] = {18, 9, 20, 11, 22, 13, 22, 13};

// Spells out one pointer twenty times, because entries missing from an array initialiser would
// become null pointers instead of the 255 row.
#define CJDR_NEVER_20                                                                                              \
    {cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never,     \
     cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never, cjdr_never,     \
     cjdr_never, cjdr_never}
// These three tables hold the same row for all twenty entries, so the choice of fighter makes no
// difference to them.
const u8 *const cjdr_hits_table[20] = CJDR_NEVER_20;
const u8 *const cjdr_blocking_table[20] = CJDR_NEVER_20;
const u8 *const cjdr_karaburi_table[20] = CJDR_NEVER_20;
// Here the entry matters: entries 0, 4, 7, 11 and 14 take the shortest delays, entries 5, 13 and
// 18 the longest, and the rest the middle row. In column 0, entry 0 reads 16 and entry 5 reads 18.
const u8 *const cjdr_defense_table[20] = {
    cjdr_parried_0, cjdr_parried_1, cjdr_parried_1, cjdr_parried_1, cjdr_parried_0,
    cjdr_parried_2, cjdr_parried_1, cjdr_parried_0, cjdr_parried_1, cjdr_parried_1,
    cjdr_parried_1, cjdr_parried_0, cjdr_parried_1, cjdr_parried_2, cjdr_parried_0,
    cjdr_parried_1, cjdr_parried_1, cjdr_parried_1, cjdr_parried_2, cjdr_parried_1,
};
