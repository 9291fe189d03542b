// Attack state: the per-frame step of a fighter attacking on its own
// initiative, the sixteen common attack routines and the dispatch of routines
// 16 to 33 through each fighter's move table.
#pragma once
#include "PLCNT.h"
#include "PLS03.h"
#include "types.h"

// One attack routine.
typedef void (*plpat_fn)(PLW *wk);

// The common routines by routine number 0..15.
extern const plpat_fn plpat_lv_00[16];
// Each fighter's dispatcher of routines 16 and above, by fighter number.
extern const plpat_fn plxx_extra_attack_table[20];
// Return delays of a jump attack by outcome: per fighter a row of eight by
// column (kind of move and 6, plus 1 for the second bit of the outcome).
extern const u8 *const cjdr_hits_table[20];
extern const u8 *const cjdr_blocking_table[20];
extern const u8 *const cjdr_defense_table[20];
extern const u8 *const cjdr_karaburi_table[20];

// The state routine of routine_no[1] 4.
void Player_attack(PLW *wk);
void Attack_00000(PLW *wk);
void Attack_01000(PLW *wk);
void Attack_02000(PLW *wk);
void Attack_03000(PLW *wk);
void Attack_04000(PLW *wk);
void Attack_05000(PLW *wk);
void Attack_06000(PLW *wk);
void Attack_07000(PLW *wk);
void Attack_08000(PLW *wk);
void Attack_09000(PLW *wk);
void Attack_10000(PLW *wk);
void Attack_14000(PLW *wk);
void Attack_15000(PLW *wk);
// The empty entry of every move table.
void Att_DUMMY(PLW *wk);

// Puts the fighter on the floor: 0, or the car's roof while it stands on the
// car of the car bonus game.
void hoken_muriyari_chakuchi(PLW *wk);
// For a jump posture: routine_no[2] := the matching normal jump state, 1.
// Other postures: 0, nothing changed.
s16 ja_nmj_rno_change(WORK *wk);
// Frames after a jump attack's box ends before it may return to the jump.
u8 get_cjdR(PLW *wk);
// One step of the return from a jump attack to the normal jump state.
void check_ja_nmj_dummy_RTNM(PLW *wk);
// cancel_timer: 0 after a target combo's first hit, else 2.
void get_cancel_timer(PLW *wk);
// Runs entry routine_no[2] - 16 of an eighteen-routine move table; any other
// routine number is a data fault.
void run_extra_attack(PLW *wk, const plpat_fn table[18]);

// Helpers of the move routines. The motion row at the cursor loaded (or
// added to the motion), the cursor advanced.
void load_next(PLW *wk);
void add_next(PLW *wk);
// One frame of flight landing to `landing_phase`; true while still airborne.
bool fly(PLW *wk, s16 landing_phase);
// True on a frame of type `type`, which is then consumed: an animation frame
// lasts several game frames, and what its type starts must happen once, not
// again on each of them.
bool take_type(PLW *wk, u8 type);

// Taunts. The counter raised by n and limited to cap, or only limited.
s16 tk_cap_add(s16 v, s16 n, s16 cap);
s16 tk_cap(s16 v, s16 cap);
// Counts the taunt for the grades.
void tk_count(PLW *wk);
// The stun recovery rate times percent / 100.
void tk_recover_up(PLW *wk, s32 percent);
// One frame of the common taunt: started in phase 0; in phase 1 animated,
// type 40 gives the taunt gauge (then `on_gauge` when given), then the
// fighter's power-up types; later phases animate when `animate_later`.
void taunt_frame(PLW *wk, void (*powerup)(PLW *wk), bool animate_later, void (*on_gauge)(PLW *wk));

// Helpers of the fighters' own moves. The special-move start: phase 1,
// turned to rl_waza, on the floor, animation as->char_ix of set 5; with the
// motion cleared and the cursor at `row`.
void plpat_special_start(PLW *wk);
void plpat_start_cursor(PLW *wk, s16 row);
// Speeds to the point d before the opponent at height h in `frames` frames,
// as forward speeds.
void aim_at_opponent(PLW *wk, s16 d, s16 h, s16 frames, s16 xmode, s16 ymode);
// The speeds applied along `facing` instead of the fighter's own.
void move_along(PLW *wk, s16 facing);
// On a frame with a catch box: catch box number `box` instead (read through
// the set's guarded box pointers).
void use_catch_box(PLW *wk, s16 box);
