// Effect F5: an ending object type whose twelve routines have no steps; no
// ending creates one.
#include "efff5.h"

// Dispatches a work's step number to one of twelve empty routines through a jump table, so a move
// changes nothing in the work.
static void efff5_0000(WORK_Other *) {}
static void efff5_1000(WORK_Other *) {}
static void efff5_2000(WORK_Other *) {}
static void efff5_3000(WORK_Other *) {}
static void efff5_4000(WORK_Other *) {}
static void efff5_5000(WORK_Other *) {}
static void efff5_6000(WORK_Other *) {}
static void efff5_7000(WORK_Other *) {}
static void efff5_8000(WORK_Other *) {}
static void efff5_9000(WORK_Other *) {}
static void efff5_A000(WORK_Other *) {}
static void efff5_B000(WORK_Other *) {}

static void (*const efff5_jmp_tbl[12])(WORK_Other *) = {
    efff5_0000, efff5_1000, efff5_2000, efff5_3000, efff5_4000, efff5_5000,
    efff5_6000, efff5_7000, efff5_8000, efff5_9000, efff5_A000, efff5_B000,
};

s32 effect_F5_init(void) { return 0; }

// The cast keeps a negative step from indexing before the table: -1 becomes 65535, and 65535 % 12
// picks entry 3.
void effect_F5_move(WORK_Other *ewk) { efff5_jmp_tbl[(u16)ewk->wu.routine_no[0] % 12](ewk); }
