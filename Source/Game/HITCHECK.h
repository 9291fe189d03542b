// Hit checks, defence and damage: the per-frame hit queue, the result of each
// queued object, the box tests, and the option and score tables.
#pragma once
#include "types.h"

struct WORK;
struct PLW;

// The result of one queue slot for the frame.
// `flag` bits: 0x0001 struck by an attack, 0x0010 its attack struck another
// slot, 0x0100 caught (thrown), 0x1000 caught another slot.
typedef struct HS {
    union {
        u16 results;
        struct {
            s8 att_result;
            s8 cat_result;
        } ca;
    } flag;
    u8 my_att;   // which of its attack boxes struck (0-3)
    u8 dm_body;  // which hurt-box slot was struck (0-10)
    u16 my_hit;  // the slot it struck or caught
    u16 dm_me;   // the slot that struck or caught it
    s16 *ah;     // its box that struck or caught
    s16 *dh;     // its box that was struck or caught
} HS;
KS_SIZE(HS, 24);

// Result flag bits.
enum {
    HS_STRUCK = 0x0001,
    HS_STRIKER = 0x0010,
    HS_CAUGHT = 0x0100,
    HS_CATCHER = 0x1000,
};

// The hit queue: at most 31 objects a frame, in the order they queued.
extern WORK *q_hit_push[32];
extern s16 hpq_in;
extern HS hs[32];
// Per slot, the largest x overlap registered so far on it as the one hit.
extern s16 mkm_wk[32];
// The eleven hurt boxes of the object currently tested as the one hit.
extern s16 *dmdat_adrs[11];
// Throw tests run in a frame only while set.
extern u8 ca_check_flag;
// 1 when this frame's results were a trade between the two fighters.
extern u8 aiuchi_flag;
// Each fighter's routine_no[1] as this frame's hit check found it, before
// any hit of the frame changed it.
extern s16 hit_pass_state[2];

// Queues the object for this frame's hit check when it has a box set and the
// queue has room; the 32nd and later requests of a frame are dropped.
void hit_push_request(struct WORK *hpr_wk);
void clear_hit_queue(void);
// The end-of-frame hit check: throw pass, attack pass, resolution, trade merge.
void hit_check_main_process(void);
void catch_hit_check(void);
void attack_hit_check(void);
// Resolves every struck or caught slot; 1 when it resolved at least one.
s32 set_judge_result(void);
// Gives both fighters of a trade the larger hit stop.
void check_result_extra(void);

// Resolution of one struck (caught) queue slot, through its striker (catcher).
void set_struck_status(s16 ix);
void set_caught_status(s16 ix);
// The four pairings of a strike (attacker slot, struck slot).
void player_at_vs_player_dm(s16 a, s16 d);
void player_at_vs_effect_dm(s16 a, s16 d);
void effect_at_vs_player_dm(s16 a, s16 d);
void effect_at_vs_effect_dm(s16 a, s16 d);
// The common path of a struck fighter: defence, then the hit.
void plef_at_vs_player_damage_union(struct WORK *as, struct PLW *ds, s16 gddir);
// The wanted reaction of the attack into ds->routine_no[2], adjusted for a
// runner and by element.
void dm_reaction_init_set(struct WORK *as, struct PLW *ds);
// The push side dm_rl of a hit by a fighter, and by an effect.
void setup_dm_rl(struct WORK *as, struct WORK *ds);
void setup_dm_rl_pldm(struct WORK *as, struct WORK *ds);
// Damage set-up of a throw state whose frame strikes.
void setup_catch_atthit(struct PLW *as, struct PLW *ds);
// Reaction remaps; codes outside 32-127 come back unchanged, flags 0.
u16 get_sky_nm_damage(u16 code);
u16 get_sky_sp_damage(u16 code);
u16 get_kagami_damage(u16 code);
u16 get_grd_hand_damage(u16 code);
u8 check_head_damage(u16 code);
u8 check_trunk_damage(u16 code);
u8 check_ttk_damage_request(u16 code);
u16 change_damage_attribute(u16 attribute, u16 code);
extern const u16 sky_nm_damage_tbl[96];
extern const u16 sky_sp_damage_tbl[96];
extern const u16 kagami_damage_tbl[96];
extern const u16 grd_hand_damage_tbl[96];
extern const u8 hddm_damage_tbl[96];
extern const u8 trdm_damage_tbl[96];
extern const u8 ttk_damage_req_tbl[96];
extern const u16 attr_flame_tbl[96];
extern const u16 attr_thunder_tbl[96];
extern const u16 attr_freeze_tbl[96];
extern const s16 Dsas_dir_table[16];

// Box hd1 of wk1 against box hd2 of wk2 (boxes {x offset, width, y offset,
// height}, x mirrored by each work's facing): the x overlap, 0 when none.
s16 hit_check_subroutine(struct WORK *wk1, struct WORK *wk2, s16 *hd1, s16 *hd2);
// 1 when the two boxes overlap in x.
s32 hit_check_x_only(struct WORK *wk1, struct WORK *wk2, s16 *hd1, s16 *hd2);
// 1 in the airborne postures (14 to 30).
s32 check_pat_status(struct WORK *wk);
// 1 when the move kind `waza` is a normal attack.
s32 check_normal_attack(u8 waza);
// Bit 0: ds has a ground parry input running; bit 1: as has.
s32 check_blocking_flag(struct PLW *as, struct PLW *ds);

// Hit-mark positions: of a struck pair (queue slots of attacker and
// defender), of a throw, and the overlap middle of two boxes (into wk2).
void cal_hit_mark_pos(struct WORK *as, struct WORK *ds, s16 ix2, s16 ix);
void set_catch_hit_mark_pos(struct WORK *as, struct WORK *ds);
void cal_hit_mark_position(struct WORK *wk1, struct WORK *wk2, s16 *hd1, s16 *hd2);
// The centre of the work's first attack box, as a pixel position; the work's
// own position when it has none.
void get_target_att_position(struct WORK *wk, s16 *tx, s16 *ty);
// The x of the front of the work's attack.
s16 get_att_head_position(struct WORK *wk);

// Results of the defence decision.
enum { DEF_PARRY = 0, DEF_GUARD = 1, DEF_HIT = 2 };
// Defence of fighter ds against the attack of as (a fighter or an effect):
// 0 parry, 1 guard, 2 hit; gddir is the guard direction the attack needs.
s32 defense_ground(struct WORK *as, struct PLW *ds, s16 gddir);
s32 defense_sky(struct WORK *as, struct PLW *ds, s16 gddir);
// Apply a parry or a guard chosen by the decision.
void set_paring_status(struct WORK *as, struct PLW *ds);
void set_guard_status(struct WORK *as, struct PLW *ds);
// Sets the kind of a parry for grading and grades it under the input option.
void blocking_point_count_up(struct PLW *ds);
// Copies the attack's properties into the damage fields of ds.
void dm_status_copy(struct WORK *as, struct WORK *ds);
// An attack with equal stop freezes ds as long as the attacker.
void same_dm_stop(struct WORK *as, struct WORK *ds);
// The attacker's follow-up after any contact: its stream's contact jump and,
// for a fighter, the cancel and chain windows.
void hit_pattern_extdat_check(struct WORK *as);

// Derives side `id`'s red-parry windows from the parry hold time `num` of
// command slot `ix` (3 high, 4 low, 5 air); other slots change nothing.
void make_red_blocking_time(s16 id, s16 ix, s16 num);
// Red-parry windows: [side][normal attack][high, low] and air [side][normal].
extern s16 grdb[2][2][2];
extern s16 grdb2[2][2];

// Red-parry adjustment by option.
extern s16 blok_r_omake[4];
// Stun factor in 32nds by option.
extern s16 stun_gauge_omake[4];
// Score by score index.
extern s32 Score_Data[21];
// Damage states from which a throw that takes a falling opponent may grab.
extern const u8 dm_oiuchi_catch[32];
// Move kind / 8 -> 0 for a normal attack.
extern const s8 sel_sp_ch_tbl[12];

// Parry points by parries in a row, by Play_Type.
extern const u8 parisucc_pts[2][40];
// Extra attacker stop of a parried light ground normal by kind / 2.
extern const u8 sel_hs_add_tbl[6];

// Per side: the points of the current parry run (100 each in the window).
extern u8 paring_counter[2];

// Parries in a row by [Play_Type][side], and per side.
extern u8 paring_ctr_vs[2][2];
extern u8 paring_ctr_ori[2];
