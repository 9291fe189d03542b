// The effect work pool and its eight lists.
#pragma once
#include "types.h"
#include <stdint.h>
#include "PLCNT.h"

// Frees every object of the list whose effect number is `kind`; -1 frees the
// whole list.
void effect_work_list_init(s16 list, s16 kind);


// The ordinary effect record.
typedef struct WORK_Other {
    WORK wu;
    WORK *my_master;
    s16 master_work_id;
    s16 master_id;
    s16 master_player;
    s16 master_priority;
    u8 dm_refrect;
    u8 refrected;
    s16 free;
    u32 master_ng_flag;
    u32 master_ng_flag2;
    u8 et_free[30];
    u8 reserved_1138[6];
} WORK_Other;
KS_SIZE(WORK_Other, 1144);
KS_OFFSET(WORK_Other, my_master, 1080);
KS_OFFSET(WORK_Other, master_ng_flag, 1100);

// One glyph of a text or multi-glyph object.
typedef struct CONN {
    s16 nx;
    s16 ny;
    s16 col;
    u16 chr;
} CONN;
KS_SIZE(CONN, 8);

typedef struct WORK_Other_CONN {
    WORK wu;
    WORK *my_master;
    s16 master_work_id;
    s16 master_id;
    s16 master_player;
    s16 master_priority;
    s16 prio_reverse;
    s16 num_of_conn;
    CONN conn[108];
    u8 reserved_1964[4];
} WORK_Other_CONN;
KS_SIZE(WORK_Other_CONN, 1968);

// The judges' decision display.
typedef struct WORK_Other_JUDGE {
    WORK wu;
    WORK *my_master;
    s16 master_work_id;
    s16 master_id;
    s16 master_player;
    s16 master_priority;
    s8 look_up_flag;
    s8 curr_ja;
    u16 ja_disp_bit;
    u16 ja_color_bit;
    s16 fade_cja;
    s16 ja[62][2];
    s16 jx[15][4];
} WORK_Other_JUDGE;
KS_SIZE(WORK_Other_JUDGE, 1472);

// A slot is 448 pointer-sized words (3584 bytes) on every platform; every
// record above fits in one.
#define KS_EFFECT_SLOT_WORDS 448
static_assert(KS_EFFECT_SLOT_WORDS * sizeof(uintptr_t) == 3584, "effect slot size");
static_assert(sizeof(WORK_Other) <= 3584 && sizeof(WORK_Other_CONN) <= 3584 &&
                  sizeof(WORK_Other_JUDGE) <= 3584,
              "effect records fit a slot");

// Effect pool: 128 slots of 3584 bytes.
extern uintptr_t frw[128][448];
// Free-slot stack.
extern s16 frwque[128];
// Free slots.
extern s16 frwctr;
// Lowest frwctr since the last initialisation.
extern s16 frwctr_min;
// First and last slot of each list.
extern s16 head_ix[8];
extern s16 tail_ix[8];
// Pass stamp of each list.
extern s16 exec_tm[8];
// The title logo leaves.
extern u8 Disappear_LOGO;
// A screen learns that a step is done.
extern s8 Next_Step;
// Sound code the last hit mark played.
extern u16 Last_Called_SE;
// Hit-mark offsets by mkh_ix.
extern s16 hit_mark_hosei_table[108][2];
// Round-win marks as the HUD shows them.
extern u8 flash_win_type[2][4];
extern u8 sync_win_type[2][4];
// Super-art shade up.
extern u8 SA_shadow_on;
// Hides stage and effect objects.
extern s8 aurvin_flag;
// Command slots of screen objects.
extern u8 Order[148];
extern u8 Order_Timer[148];
extern u8 Order_Dir[148];
// Out-of-view widths of effect 76's slots 43-68.
extern s16 Width_Data_76[26];
// Set by the entrance vehicle.
extern u8 demo_car_flag[2];
// Staff-roll speed: pixels a frame.
extern s16 roll_rate;
// Staff-roll speed: timer units a frame.
extern s16 roll_rate_t;
// Balls still to be thrown.
extern s16 Bonus_Game_Work;

// Empties the effect pool and its lists.
void effect_work_init(void);

// The fighter number as the grade tables and the result list number it.
u8 old_my_char_check(u8 fighter, u8 mode);
// rnum when fighter plnum shows its second name (fighter 14 in countries 2-4), else 0.
s16 chkNameIskarn(s16 plnum, s16 rnum);
// Marks every work of `list` whose id is `id` (-1: every work) to end.
void effect_work_kill(s16 list, s16 id);

// While set, a skipped bonus count creates no score caption or number.
extern u8 Disp_Bonus_Contents;
// Frees every effect work; ends the fighters' colour works.
void effect_work_quick_init(void);
void effect_work_kill_mod_plcol(void);

// Effect creators and work setters called by animation frames and opcode 43
// with the work and a data byte (entry 0 empty).
typedef s32 (*effinit_fn)(WORK *wk, u8 data);
extern effinit_fn effinitjptbl[59];
// Sets the hit stop of the work's own live effect objects; a non-zero flag
// leaves objects of effect 41 alone.
void setup_shell_hit_stop(WORK *wk, s16 time, s16 flag);

// The slot of the pool as a work record.
#define EFFECT_SLOT(ix) ((WORK *)frw[(ix)])

// Takes a free slot onto the tail of `list` (zeroed but for its links, the
// list and the list's pass stamp); -1 when all 128 are in use.
s16 pull_effect_work(s16 list);
// Unlinks the work from its list, zeroes its slot and gives it back.
void push_effect_work(WORK *wk);
// One pass of a list: each work not yet moved under the new stamp is moved
// once through effmovejptbl.
void move_effect_work(s16 list);
// First work of `id` on the list from the head (dir 0) or the tail; -1 none.
s16 search_effect_index(s16 list, s16 dir, s16 id);
void work_init_zero(void *adrs, u32 size);

// Effect move routines by effect number.
typedef void (*effmove_fn)(WORK_Other *wk);
extern const effmove_fn effmovejptbl[229];
void effect_dummy_move(WORK_Other *wk);
s32 effect_dummy_init(WORK *wk, u8 data);
void effect_00_move(WORK_Other *wk);
void effect_01_move(WORK_Other *wk);
void effect_02_move(WORK_Other *wk);
void effect_03_move(WORK_Other *wk);
void effect_04_move(WORK_Other *wk);
void effect_05_move(WORK_Other *wk);
void effect_06_move(WORK_Other *wk);
void effect_07_move(WORK_Other *wk);
void effect_08_move(WORK_Other *wk);
void effect_09_move(WORK_Other *wk);
void effect_10_move(WORK_Other *wk);
void effect_11_move(WORK_Other *wk);
void effect_12_move(WORK_Other *wk);
void effect_13_move(WORK_Other *wk);
void effect_14_move(WORK_Other *wk);
void effect_15_move(WORK_Other *wk);
void effect_16_move(WORK_Other *wk);
void effect_17_move(WORK_Other *wk);
void effect_18_move(WORK_Other *wk);
void effect_19_move(WORK_Other *wk);
void effect_20_move(WORK_Other *wk);
void effect_21_move(WORK_Other *wk);
void effect_22_move(WORK_Other *wk);
void effect_23_move(WORK_Other *wk);
void effect_24_move(WORK_Other *wk);
void effect_25_move(WORK_Other *wk);
void effect_26_move(WORK_Other *wk);
void effect_27_move(WORK_Other *wk);
void effect_28_move(WORK_Other *wk);
void effect_29_move(WORK_Other *wk);
void effect_30_move(WORK_Other *wk);
void effect_31_move(WORK_Other *wk);
void effect_32_move(WORK_Other *wk);
void effect_33_move(WORK_Other *wk);
void effect_34_move(WORK_Other *wk);
void effect_35_move(WORK_Other *wk);
void effect_36_move(WORK_Other *wk);
void effect_37_move(WORK_Other *wk);
void effect_38_move(WORK_Other *wk);
void effect_39_move(WORK_Other *wk);
void effect_40_move(WORK_Other *wk);
void effect_41_move(WORK_Other *wk);
void effect_42_move(WORK_Other *wk);
void effect_43_move(WORK_Other *wk);
void effect_44_move(WORK_Other *wk);
void effect_45_move(WORK_Other *wk);
void effect_46_move(WORK_Other *wk);
void effect_47_move(WORK_Other *wk);
void effect_48_move(WORK_Other *wk);
void effect_49_move(WORK_Other *wk);
void effect_50_move(WORK_Other *wk);
void effect_51_move(WORK_Other *wk);
void effect_52_move(WORK_Other *wk);
void effect_53_move(WORK_Other *wk);
void effect_54_move(WORK_Other *wk);
void effect_55_move(WORK_Other *wk);
void effect_56_move(WORK_Other *wk);
void effect_57_move(WORK_Other *wk);
void effect_58_move(WORK_Other *wk);
void effect_59_move(WORK_Other *wk);
void effect_60_move(WORK_Other *wk);
void effect_61_move(WORK_Other *wk);
void effect_62_move(WORK_Other *wk);
void effect_63_move(WORK_Other *wk);
void effect_64_move(WORK_Other *wk);
void effect_65_move(WORK_Other *wk);
void effect_66_move(WORK_Other *wk);
void effect_67_move(WORK_Other *wk);
void effect_68_move(WORK_Other *wk);
void effect_69_move(WORK_Other *wk);
void effect_70_move(WORK_Other *wk);
void effect_71_move(WORK_Other *wk);
void effect_72_move(WORK_Other *wk);
void effect_73_move(WORK_Other *wk);
void effect_74_move(WORK_Other *wk);
void effect_75_move(WORK_Other *wk);
void effect_76_move(WORK_Other *wk);
void effect_77_move(WORK_Other *wk);
void effect_78_move(WORK_Other *wk);
void effect_79_move(WORK_Other *wk);
void effect_80_move(WORK_Other *wk);
void effect_81_move(WORK_Other *wk);
void effect_82_move(WORK_Other *wk);
void effect_83_move(WORK_Other *wk);
void effect_84_move(WORK_Other *wk);
void effect_85_move(WORK_Other *wk);
void effect_86_move(WORK_Other *wk);
void effect_87_move(WORK_Other *wk);
void effect_90_move(WORK_Other *wk);
void effect_91_move(WORK_Other *wk);
void effect_92_move(WORK_Other *wk);
void effect_93_move(WORK_Other *wk);
void effect_94_move(WORK_Other *wk);
void effect_95_move(WORK_Other *wk);
void effect_96_move(WORK_Other *wk);
void effect_97_move(WORK_Other *wk);
void effect_98_move(WORK_Other *wk);
void effect_99_move(WORK_Other *wk);
void effect_A0_move(WORK_Other *wk);
void effect_A1_move(WORK_Other *wk);
void effect_A2_move(WORK_Other *wk);
void effect_A3_move(WORK_Other *wk);
void effect_A5_move(WORK_Other *wk);
void effect_A6_move(WORK_Other *wk);
void effect_A7_move(WORK_Other *wk);
void effect_A8_move(WORK_Other *wk);
void effect_A9_move(WORK_Other *wk);
void effect_B0_move(WORK_Other *wk);
void effect_B1_move(WORK_Other *wk);
void effect_B2_move(WORK_Other *wk);
void effect_B3_move(WORK_Other *wk);
void effect_B4_move(WORK_Other *wk);
void effect_B5_move(WORK_Other *wk);
void effect_B6_move(WORK_Other *wk);
void effect_B7_move(WORK_Other *wk);
void effect_B8_move(WORK_Other *wk);
void effect_B9_move(WORK_Other *wk);
void effect_C0_move(WORK_Other *wk);
void effect_C1_move(WORK_Other *wk);
void effect_C2_move(WORK_Other *wk);
void effect_C3_move(WORK_Other *wk);
void effect_C4_move(WORK_Other *wk);
void effect_C5_move(WORK_Other *wk);
void effect_C6_move(WORK_Other *wk);
void effect_C7_move(WORK_Other *wk);
void effect_C8_move(WORK_Other *wk);
void effect_C9_move(WORK_Other *wk);
void effect_D0_move(WORK_Other *wk);
void effect_D1_move(WORK_Other *wk);
void effect_D3_move(WORK_Other *wk);
void effect_D4_move(WORK_Other *wk);
void effect_D5_move(WORK_Other *wk);
void effect_D6_move(WORK_Other *wk);
void effect_D7_move(WORK_Other *wk);
void effect_D8_move(WORK_Other *wk);
void effect_D9_move(WORK_Other *wk);
void effect_E0_move(WORK_Other *wk);
void effect_E1_move(WORK_Other *wk);
void effect_E2_move(WORK_Other *wk);
void effect_E3_move(WORK_Other *wk);
void effect_E4_move(WORK_Other *wk);
void effect_E5_move(WORK_Other *wk);
void effect_E6_move(WORK_Other *wk);
void effect_E7_move(WORK_Other *wk);
void effect_E8_move(WORK_Other *wk);
void effect_E9_move(WORK_Other *wk);
void effect_F0_move(WORK_Other *wk);
void effect_F2_move(WORK_Other *wk);
void effect_F4_move(WORK_Other *wk);
void effect_F5_move(WORK_Other *wk);
void effect_F6_move(WORK_Other *wk);
void effect_F8_move(WORK_Other *wk);
void effect_F9_move(WORK_Other *wk);
void effect_G0_move(WORK_Other *wk);
void effect_G3_move(WORK_Other *wk);
void effect_G4_move(WORK_Other *wk);
void effect_G5_move(WORK_Other *wk);
void effect_G6_move(WORK_Other *wk);
void effect_G7_move(WORK_Other *wk);
void effect_G8_move(WORK_Other *wk);
void effect_G9_move(WORK_Other *wk);
void effect_H0_move(WORK_Other *wk);
void effect_H1_move(WORK_Other *wk);
void effect_H2_move(WORK_Other *wk);
void effect_H6_move(WORK_Other *wk);
void effect_H9_move(WORK_Other *wk);
void effect_I0_move(WORK_Other *wk);
void effect_I3_move(WORK_Other *wk);
void effect_I4_move(WORK_Other *wk);
void effect_I6_move(WORK_Other *wk);
void effect_I7_move(WORK_Other *wk);
void effect_I8_move(WORK_Other *wk);
void effect_I9_move(WORK_Other *wk);
void effect_J0_move(WORK_Other *wk);
void effect_J2_move(WORK_Other *wk);
void effect_J4_move(WORK_Other *wk);
void effect_J6_move(WORK_Other *wk);
void effect_J7_move(WORK_Other *wk);
void effect_J8_move(WORK_Other *wk);
void effect_J9_move(WORK_Other *wk);
void effect_K2_move(WORK_Other *wk);
void effect_K3_move(WORK_Other *wk);
void effect_K4_move(WORK_Other *wk);
void effect_K5_move(WORK_Other *wk);
void effect_K6_move(WORK_Other *wk);
void effect_K7_move(WORK_Other *wk);
void effect_K8_move(WORK_Other *wk);
void effect_K9_move(WORK_Other *wk);
void effect_L0_move(WORK_Other *wk);
void effect_L1_move(WORK_Other *wk);
void effect_L2_move(WORK_Other *wk);
void effect_L3_move(WORK_Other *wk);
void effect_L4_move(WORK_Other *wk);
void effect_L5_move(WORK_Other *wk);
void effect_L6_move(WORK_Other *wk);
void effect_L7_move(WORK_Other *wk);
void effect_L8_move(WORK_Other *wk);
void effect_L9_move(WORK_Other *wk);
void effect_M0_move(WORK_Other *wk);
void effect_M1_move(WORK_Other *wk);
void effect_M2_move(WORK_Other *wk);
void effect_M3_move(WORK_Other *wk);
void effect_M5_move(WORK_Other *wk);
void effect_M6_move(WORK_Other *wk);
void effect_M7_move(WORK_Other *wk);
void effect_M8_move(WORK_Other *wk);

// Projectile slots of an owner (`shell_ix`): newest first, packed, -1 empty.
void write_my_shell_ix(WORK *wk, s16 ix);
s32 erase_my_shell_ix(WORK *wk, s16 ix);
s32 get_my_shell_ix(WORK *wk, s16 pos, WORK_Other **out);
s32 get_vs_shell_adrs(WORK *wk, s16 id, s16 pos, WORK_Other **out);
void clear_my_shell_ix(WORK *wk);
// 1 while a projectile of move `waza` is up and not reflected.
s32 shell_live_check(PLW *wk, s16 waza);
void set_init_A4_flag(void);
void setup_shadow_of_the_Effy(WORK *wk);
// 1 when the first effect 66 of list 4 was made with option `no`.
s32 xb_FindEffect42(s16 no);

// Per side: the stage variant flag the animation data may clear.
extern s8 another_bg[2];

// Work setters of the creation table.
s32 clear_caution_flag(WORK *wk, u8 data);
s32 setup_status_flag(WORK *wk, u8 data);
s32 reset_extra_bg_flag(WORK *wk, u8 data);
s32 flip_my_rl_flag(WORK *wk, u8 data);
s32 setup_meoshi_hit_flag(WORK *wk, u8 data);
s32 exec_char_asxy(WORK *wk, u8 data);
s32 set_caution_flag(WORK *wk, u8 data);
s32 setup_my_clear_level(WORK *wk, u8 data);
s32 setup_my_bright_level(WORK *wk, u8 data);
s32 setup_free_program(WORK *wk, u8 data);
s32 setup_bg_quake_x(WORK *wk, u8 data);
s32 setup_bg_quake_y(WORK *wk, u8 data);
s32 setup_exdm_ix(WORK *wk, u8 data);
s32 setup_dmv_use_flag(WORK *wk, u8 data);
s32 setup_disp_flag(WORK *wk, u8 data);
s32 setup_command_number(WORK *wk, u8 data);
// Rows each entry's data byte may name (0: not checked); entry 32 asks the
// work's step table instead. Direct callers of a creator use it too.
extern const s16 effinit_data_rows[59];
// 1 when entry `n` may be called with the work and the byte; logs once per
// entry otherwise.
s32 effinit_data_ok(s32 n, WORK *wk, u8 data);
