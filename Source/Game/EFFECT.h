// The effect work pool and its eight lists.
#pragma once
#include "types.h"
#include <stdint.h>
#include "PLCNT.h"

// Frees every object of the list whose effect number is `kind`; -1 frees the
// whole list.
void effect_work_list_init(s16 list, s16 kind);

// Takes a free slot of the effect pool onto the list; -1 when none is free.
// Gives a work's slot back to the pool.
s16 pull_effect_work(s16 list);
void push_effect_work(WORK *wk);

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
// Moves every effect of a list one frame.
void move_effect_work(s16 list);
void effect_work_quick_init(void);
void effect_work_kill_mod_plcol(void);

// Effect creators and work setters called by animation frames and opcode 43
// with the work and a data byte (entry 0 empty).
typedef s32 (*effinit_fn)(WORK *wk, u8 data);
extern effinit_fn effinitjptbl[59];
// Sets the hit stop of the work's own live effect objects; a non-zero flag
// leaves objects of effect 41 alone.
void setup_shell_hit_stop(WORK *wk, s16 time, s16 flag);
