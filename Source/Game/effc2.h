// Effect C2: the car of the car stage (its body), with the tables its parts
// (C3), companion (J9) and debris (K2, K3) share.
#pragma once
#include "EFFECT.h"
#include "types.h"

struct WORK;
// Starts the car object and stores its record in wk's my_effadrs; -1 when
// no slot is free. Its routine_no[0] 2 with [1] 9 is its destroyed state.
s32 effect_C2_init(struct WORK *wk, s16 data);

// The part that took the last hit.
extern s16 bs2_current_damage;

// Per part 0-7 (0 the body): phase, animation base, vitality of its pool,
// colour and the priorities with the fighter on the far side and near it.
typedef struct BS2 {
    s16 dir_timer;
    s16 chix;
    s16 vital;
    s16 color;
    s16 prio_hi;
    s16 prio_low;
} BS2;
KS_SIZE(BS2, 12);
extern const BS2 bs2_data_table[8];
// Vitality pool of each part.
extern const s16 ix_exchange[8];
// Level from which a part passes half its damage on to the body.
extern const s16 dm_copy_to_master[8];
// Level thresholds in percent of the pool's vitality, by pool.
extern const s16 pbl_select[8][8];
// Score index per part and level passed.
extern const s16 pbs_table[8][8];
// Shake animation by attack level and part.
extern const s16 sel_dm_quake[4][8];
// Sideways shake offset by shake mark and part; sink offset by press mark
// and part.
extern const s16 shindou_guai[7][8];
extern const s16 shizumi_guai[13][8];
// {sprite, box set} by part - 1, level and car picture - 1 (generated).
extern const u16 (&car_parts)[7][8][18][2];
// Sideways offset of the companion by car picture 0-18.
extern const s16 c2quake_table[19];
// Final flight by attack level: speed x, acceleration x, speed y,
// acceleration y in 1/256 pixel.
extern const s16 c2_last_bomb[4][4];

enum {
    CAR_BODY_ID = 122,
    CAR_PART_ID = 123,
    CAR_X = 448,
    CAR_PICTURE_REST = 9,
    CAR_PICTURE_PRESSED = 18,
    CAR_WRECK_VITALITY = 1600,
};

// The car's level of a pool share: 0 above the first threshold ... 6 while
// any is left, 7 when empty.
s16 car_level(s16 left, s16 vital, const s16 *thresholds);
// An attack level as the car's tables index it (above 3 counts as 3).
s16 car_attack_level(s16 level);
// The car's press mark and shake mark as rows of shizumi_guai and
// shindou_guai (a mark past the rows reads row 0).
s16 car_press_row(const WORK *body);
s16 car_shake_row(const WORK *body);
// Throws a fighter into normal state 0 with the given sub-state, halving its
// hit stop (at least 1 when it was running).
void car_throw_fighter(WORK *fighter, s16 sub_state);
// Whether the round holds its objects still (super-art stop or pause).
s32 car_frozen(void);
