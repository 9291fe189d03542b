// Effect K2: the car's debris.
#pragma once
#include "EFFECT.h"

// One piece of debris (24 bytes). rno: motion kind 0-8; cix: animation;
// hx, hy: start offset from (448, 0); hzr, hzd: priority offsets rising and
// falling; pri_use: high nibble rising, low nibble falling (1: 24 + offset,
// 15: 68 + offset, other: the parent's priority + offset); bomb 1: not made
// by a burst; ispix: row of k2_kidou; bau: bounces allowed; kage_char: sign
// of the ground (0 positive, 1 negative); doa: end (0 vanish, 1 stay, 2 and
// above blink 20 frames then vanish); init_dsp: first disp_flag; gr1st:
// ground y (0: random 4 to 11).
typedef struct DADD {
    s16 rno;
    s16 cix;
    s16 hx;
    s16 hy;
    s16 hzr;
    s16 hzd;
    u8 pri_use;
    u8 bomb;
    s16 ispix;
    u8 bau;
    u8 kage_char;
    u8 doa;
    u8 init_dsp;
    s16 tmt;
    s16 gr1st;
} DADD;
KS_SIZE(DADD, 24);

// A batch of debris: count, skipped by a burst when bomb is set, its rows.
typedef struct HAHEN {
    s16 kosuu;
    s16 bomb;
    const DADD *dadd;
} HAHEN;

// Batches by level and part; the body's special bursts 0-4.
extern const HAHEN hahen_data[8][8];
extern const HAHEN ill_hahen_data[5];
// Debris motion rows {speed x, acceleration x, speed y, acceleration y} in
// 1/256 pixel a frame.
extern const s16 (&k2_kidou)[83][4];

// The batch of the parent's current level (vital_old) and part (type).
void setup_effK2(WORK_Other *parent);
// Every batch of the part's remaining levels, as the car bursts.
void setup_effK2_sync_bomb(WORK_Other *part);
// The body's special burst 0-4.
void illegal_setup_effK2(WORK_Other *body, s16 burst);
// One piece of row `row` for the parent; nothing calls it.
s32 effect_K2_init(WORK_Other *parent, const DADD *row);
