// The CPU's knowledge of each opponent's moves: for every opponent, distance
// area and state (attacking or not) a test that turns the opponent's
// characteristic moves into a situation for the reaction choice. A test is a
// run of check records, each one call of a state test with fixed arguments.
#pragma once
#include "types.h"

struct PLW;

// The state test a check calls.
#define VS_SPECIAL 0      // a special move: class `kind`, technique `tech`
#define VS_EARLY 1        // an attack caught early: posture `kind`, move `tech` or `alt`
#define VS_ROLLING 2      // the opponent rolls (5 towards, 6 away)
#define VS_JUMP_ATTACK 3  // a jumping attack coming in
#define VS_JUMP_32 4      // a jump seen at height `tech`, reported as `value`

typedef struct VS_CHECK {
    u8 form;
    u8 kind;
    u8 tech;
    s8 alt;      // VS_EARLY: a second move that counts too, -1 none
    s8 option;   // 1: a counter
    s8 option2;  // strength filter: -1 none, 0 the weakest answered by nothing, 12 bit 2 only
    s8 value;    // the situation
} VS_CHECK;
KS_SIZE(VS_CHECK, 7);

typedef struct VS_TEST {
    char name[16];
    u16 first;  // index of its first check
    u8 count;   // 0: returns 0 at once
} VS_TEST;
KS_SIZE(VS_TEST, 20);

extern const VS_CHECK VS_Check_Data[321];
extern const VS_TEST VS_Test_Data[152];
// Test numbers by opponent fighter: A to D while the opponent attacks, the S
// tables while it does not.
extern const u8 Passive_A_tbl[20];
extern const u8 Passive_AS_tbl[20];
extern const u8 Passive_B_tbl[20];
extern const u8 Passive_BS_tbl[20];
extern const u8 Passive_C_tbl[20];
extern const u8 Passive_CS_tbl[20];
extern const u8 Passive_D_tbl[20];
extern const u8 Passive_DS_tbl[20];

// Runs test `test` (an index into VS_Test_Data) against the side's opponent:
// 1 at the first check that reports, else 0.
s32 Run_VS_Test(struct PLW *wk, u8 test);
