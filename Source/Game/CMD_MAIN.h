// Command-input work: per-side lever and button processing and special-move
// command recognition.
#pragma once
#include <stddef.h>

#include "PLCNT.h"
#include "types.h"

// Number of command slots of a fighter.
#define CMD_SLOTS 56

// Per-side command-input work: the switch word of this frame, its normalised
// edges and flags, and the 56 command slots' flags and header fields that
// action selection reads. The fighter's `cp` points at its side's element.
typedef struct WORK_CP {
    u16 sw_lvbt; // this frame's switch word, not normalised, with the flags
    u16 sw_new;  // normalised word held this frame
    u16 sw_old;
    u16 sw_now;  // newly set bits
    u16 sw_off;  // buttons released
    u16 sw_chg;
    u16 old_now;
    s16 lgp;     // mash score
    u8 ca14;
    u8 ca25;
    u8 ca36;
    u8 calf;
    u8 calr;
    u8 lever_dir;
    s16 waza_flag[CMD_SLOTS]; // -1 absent, 0 not complete, n frames left
    s16 reset[CMD_SLOTS];
    u8 waza_r[CMD_SLOTS][4];
    u16 btix[CMD_SLOTS];
    u16 exdt[CMD_SLOTS][4];
} WORK_CP;
KS_SIZE(WORK_CP, 1030);
KS_OFFSET(WORK_CP, lgp, 14);
KS_OFFSET(WORK_CP, ca14, 16);
KS_OFFSET(WORK_CP, lever_dir, 21);
KS_OFFSET(WORK_CP, waza_flag, 22);
KS_OFFSET(WORK_CP, reset, 134);
KS_OFFSET(WORK_CP, waza_r, 246);
KS_OFFSET(WORK_CP, btix, 470);
KS_OFFSET(WORK_CP, exdt, 582);

// Per-side working record of the lever and button update.
typedef struct T_PL_LVR {
    u16 sw_new;
    u16 sw_old;
    u16 sw_chg;
    u16 sw_now;
    u16 old_now;
    u16 now_lvbt;
    u16 old_lvbt;
    u16 new_lvbt;
    u16 sw_lever;
    u16 shot_up;
    u16 shot_down;
    u16 shot_ud;
    s16 lvr_status;
    s16 jaku_cnt;
    s16 chuu_cnt;
    s16 kyou_cnt;
    s16 up_cnt;
    s16 down_cnt;
    s16 left_cnt;
    s16 right_cnt;
    s16 s1_cnt;
    s16 s2_cnt;
    s16 s3_cnt;
    s16 s4_cnt;
    s16 s5_cnt;
    s16 s6_cnt;
    s16 lu_cnt;
    s16 ld_cnt;
    s16 ru_cnt;
    s16 rd_cnt;
    s16 waza_num;
    s16 waza_no; // slot of the last command completed
    s16 wait_cnt;
    s16 cmd_r_no;
} T_PL_LVR;
KS_SIZE(T_PL_LVR, 68);
KS_OFFSET(T_PL_LVR, lvr_status, 24);
KS_OFFSET(T_PL_LVR, up_cnt, 32);
KS_OFFSET(T_PL_LVR, lu_cnt, 52);
KS_OFFSET(T_PL_LVR, waza_no, 62);

// Charge state of a step, or the three strength counts of a rapid-press step.
typedef struct WAZA_TAME {
    s16 flag;
    s16 shot_flag;
    s16 shot_flag2;
} WAZA_TAME;
typedef struct WAZA_SHOT {
    s16 s_cnt;
    s16 m_cnt;
    s16 l_cnt;
} WAZA_SHOT;
typedef union WAZA_UNI0 {
    WAZA_TAME tame;
    WAZA_SHOT shot;
} WAZA_UNI0;
KS_SIZE(WAZA_UNI0, 6);

// Running state of one command slot.
typedef struct WAZA_WORK {
    s16 w_type; // current step kind
    s16 w_int;  // step time counter
    s16 free1;
    s16 w_lvr;  // step pattern
    const s16 *w_ptr; // next step of the list
    s16 free2;
    s16 w_dead;
    s16 w_dead2;
    WAZA_UNI0 uni0;
    s16 free3;
    s16 shot_ok;
} WAZA_WORK;
KS_SIZE(WAZA_WORK, 32);
KS_OFFSET(WAZA_WORK, w_ptr, 8);
KS_OFFSET(WAZA_WORK, free2, 16);
KS_OFFSET(WAZA_WORK, uni0, 22);
KS_OFFSET(WAZA_WORK, free3, 28);
KS_OFFSET(WAZA_WORK, shot_ok, 30);

extern WORK_CP wcp[2];
extern T_PL_LVR t_pl_lvr[2];
extern WAZA_WORK waza_work[2][CMD_SLOTS];

// Working globals of one update and recognition pass.
extern PLW *cmd_pl;
extern s16 cmd_id;
extern T_PL_LVR *chk_pl;
extern s16 waza_type[2];       // per side: the slot being run
extern WAZA_WORK *waza_ptr;    // that slot's running state
extern const s16 *cmd_tbl_ptr; // that slot's command list

// Per frame and fighter: the lever and button update, then one recognition
// pass over the fighter's command slots.
void waza_check(PLW *wk);
// The lever and button update alone (while recognition is not wanted).
void key_thru(PLW *wk);
// The switch word without start and back (bits 12-15); higher bits kept.
u32 processed_lvbt(u32 lvbt);

// Readies the fighter's command work at set-up: points `cp` at the side's
// work and clears the command steps and flags.
void cmd_init(PLW *wk);
// One recognition pass for `cmd_pl`.
void cmd_move(void);
// Reads the header of the list at `cmd_tbl_ptr` into slot `slot` of the
// fighter and leaves `cmd_tbl_ptr` at the list's first step.
void cmd_data_set(PLW *wk, s16 slot);
// Loads every present slot's header and marks the absent slots -1.
void waza_compel_all_init(PLW *wk);
// Restarts the steps of every present slot; flags stay.
void waza_compel_all_init2(PLW *wk);
// Loads the slot's first step from `lists` (56 lists) without testing it and
// clears its flag.
void waza_compel_init(s16 pl_id, s16 slot, const s16 *const *lists);
// The same from the side's selected list set: consumes a completed command.
void waza_flag_clear_only_1(s16 pl_id, s16 slot);
// Restart of the two dash commands (slots 0 and 1).
void dash_flag_clear(s16 pl_id);
// Restart of the high-jump command (slot 2).
void hi_jump_flag_clear(s16 pl_id);
// Restart of the parry slot at `waza_ptr` with its flag cleared.
void paring_miss_init(void);
// 1 (and the slot at `waza_ptr` restarts) when the held word is one of its
// dead inputs.
s32 dead_lvr_check(void);
// The routines of the step kinds 0-27 (kind 28 ends a list).
typedef void (*STEP_FUNC)(void);
extern const STEP_FUNC chk_move_jp[28];
// Completion, countdown and advance steps of the slot being run.
void command_ok(void);
void command_ok_move(s16 slot);
void check_next(void);

// Command lists: per fighter 56 lists of s16, a 12-value header then steps of
// four values ending with kind 28. `pl_CMD` is used when the side's `cmd_sel`
// is set, `pl_cmd` otherwise; `player_CMD` and `player_cmd` are the same.
extern const s16 *const *const pl_cmd[20];
extern const s16 *const *const pl_CMD[20];
extern const s16 *const *const player_cmd[20];
extern const s16 *const *const player_CMD[20];
// The list of slots a fighter lacks.
extern const s16 dm_cmd_xx[16];
// Per fighter and slot group, the first absent slot of the group.
extern const s16 pl_cmd_num[20][7];
extern const s16 lvr_chk_tbl[4];
extern const s16 lever_gacha_tbl[16];
extern const s16 ukemi_time_tbl[17];
// Parry hold adjustment by option.
extern const s16 blok_b_omake[4];
