// Entrance scenes: the scripted arrival of each fighter before the first
// round, chosen from the pair of fighters and the stage.
#pragma once
#include "types.h"
#include "PLCNT.h"

// One entrance row: offset from the camera reference for side 0 (mirrored
// for side 1), start height, an unread walk offset, whether the opponent
// holds its pose, facing for side 0, scene number and the animation taken
// from the row.
typedef struct APPEAR_DATA {
    s16 hx;
    s16 hy;
    s16 whx;
    s8 ixod;
    s8 rl;
    s16 rno;
    s16 char_index;
} APPEAR_DATA;
KS_SIZE(APPEAR_DATA, 12);

typedef void (*appear_fn)(PLW *wk);

// Number of scene routines; a scene number at or above it is a data fault.
#define APPEAR_SCENES 42

extern const APPEAR_DATA appear_data[55];
// Rows of appear_data by own fighter, opponent and stage; the second table is
// read by the home fighter of a mirror match. Built from rules at compile time.
extern const s8 (&app_type_tbl)[20][20][22];
extern const s8 (&app_type_tbl2)[20][20][22];
extern const appear_fn appear_jmp_tbl[APPEAR_SCENES];
// Smoke (1) or not by background index.
extern const s16 smoke_check[22];

// The entrance kind: 0 no scene, 1 and 2 a scene, 3 no scene 128 pixels out.
extern s16 appear_type;
// Handshake of paired entrance scenes (set by the vehicles).
extern s8 Appear_car_stop[2];
// Companion animals by random number.
extern const u8 animal_decide_tbl[16];

// Number of fighters whose entrance is over.
extern s16 Appear_end;
// Frame counters of the scenes, by side.
extern s16 appear_work[2];
extern s16 app_counter[2];
// Set for a side: its standing pose holds until the other side clears it.
extern s8 Appear_flag[2];
// Hand-shake flags between paired entrance scenes; the home fighter of a
// mirror match.
extern s8 Appear_free[2];
extern s8 Appear_hv[2];
// Fighter 14's special entrance runs during the intro step.
extern s8 razmu_app;

// 1 when the boss's special entrance must not play this round, else 0.
s32 vosk_appear_check(void);
// Clears the entrance work before a round.
void appear_work_clear(void);
// Places the fighter and chooses its scene.
void appear_data_init_set(PLW *wk);
// Places the fighter from one row.
void appear_data_set(PLW *wk, const APPEAR_DATA *ad);
// 1 for the home fighter of a mirror match.
s32 home_visitor_check(PLW *wk);
// Runs one frame of the fighter's scene.
void appear_player(PLW *wk);
// 1 when side `id` is fighter 12 on its own stage.
s32 fenwy_appear_check(s16 id);
// Fighter 7's companion when the opponent is fighter 7.
void tibb_appear_check(PLW *wk);
// The companion animals of a scene.
void animal_decide(PLW *wk);
// Fighter 14's special entrance during the intro step.
void razmu_appear(PLW *wk);

void Appear_00000(PLW *wk);
void Appear_01000(PLW *wk);
void Appear_03000(PLW *wk);
void Appear_04000(PLW *wk);
void Appear_05000(PLW *wk);
void Appear_06000(PLW *wk);
void Appear_07000(PLW *wk);
void Appear_08000(PLW *wk);
void Appear_09000(PLW *wk);
void Appear_10000(PLW *wk);
void Appear_11000(PLW *wk);
void Appear_12000(PLW *wk);
void Appear_13000(PLW *wk);
void Appear_14000(PLW *wk);
void Appear_15000(PLW *wk);
void Appear_16000(PLW *wk);
void Appear_17000(PLW *wk);
void Appear_18000(PLW *wk);
void Appear_19000(PLW *wk);
void Appear_20000(PLW *wk);
void Appear_21000(PLW *wk);
void Appear_22000(PLW *wk);
void Appear_23000(PLW *wk);
void Appear_24000(PLW *wk);
void Appear_25000(PLW *wk);
void Appear_26000(PLW *wk);
void Appear_28000(PLW *wk);
void Appear_29000(PLW *wk);
void Appear_30000(PLW *wk);
void Appear_31000(PLW *wk);
void Appear_32000(PLW *wk);
void Appear_33000(PLW *wk);
void Appear_34000(PLW *wk);
void Appear_36000(PLW *wk);
void Appear_37000(PLW *wk);
void Appear_38000(PLW *wk);
void Appear_39000(PLW *wk);
void Appear_41000(PLW *wk);
