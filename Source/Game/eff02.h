// Effect 02 and A7: the hit mark and the damage mark; the signs C7, F8, 41
// and I7 share their tables here.
#pragma once
#include "EFFECT.h"

s32 effect_02_init(WORK *wk, s8 dmgp, s8 mark, s8 dmrl);
s32 effect_A7_init(WORK *wk);

// One mark kind.
typedef struct HMDT {
    u16 se;      // sound at the start (0 none)
    u8 hits;     // animation (0: sound and quake only)
    u8 deff;     // kind when guarded without chip damage
    u8 kezu;     // kind when guarded with chip damage
    u8 fsin;
    u8 status;   // 0x02 jitter, 0x04 face dm_rl, 0x08 blink, 0x10 offset table,
                 // 0x20 per-fighter table, 0x40 fighter number, 0x80 target colour
    u8 quake;    // row of gqdt
    u8 dir;      // turned by the attack's direction
    u8 col;      // row of hcct (0 keep)
    u8 myhix;    // row of explem
    u8 emhix;    // row of explem2
} HMDT;
KS_SIZE(HMDT, 12);

typedef struct EXPLEM {
    s16 chix;
    s16 hx;
    s16 hy;
} EXPLEM;
KS_SIZE(EXPLEM, 6);

#define HMDT_ROWS 146
extern const HMDT hmdt[HMDT_ROWS];
// {delay, strength} of a mark's screen quake.
extern const s16 gqdt[19][2];
extern const s16 hcct[6];
extern const EXPLEM explem[4];
extern const EXPLEM explem2[2][20];
extern const s16 hit_mark_dir_table[16];
// Parry sign offsets {dx, dy} by variant and fighter.
extern const s16 paring_mark_data[3][20][2];
extern const s16 paring_b_mark_data[3][20][2];
// Super-art sign rows {dx, dy, animation, kind, placement}; EX sign rows
// {dx, dy, animation, follow}.
extern const s16 sa_sign_data[69][5];
extern const s16 ex_sign_data[69][4];

// The animation sets of the marks and of the fighter effects, with their
// animation counts and the entries of each animation.
extern u32 _ef01_char_table[];
extern u32 _plef_char_table[];
extern const u16 _ef01_char_table_anims;
extern const u16 _plef_char_table_anims;
extern const u8 _ef01_char_table_entries[];
extern const u8 _plef_char_table_entries[];

// 1 when a mark kind has a row; logs the first kind that has none.
s32 hit_mark_kind_ok(s32 kind);
// First pass and later passes shared by 02 and A7 (is_a7: no guard forms, no
// hit-point offset, no attacker shift).
void hit_mark_setup(WORK_Other *ewk, s32 is_a7);
void hit_mark_run(WORK_Other *ewk);
// The common self-freeing run of a sign after its first pass (Suicide[6]
// ends it too when `suicide6`).
void sign_run(WORK_Other *ewk, s32 suicide6, s32 (*queue)(WORK *));
