// Combo window and score: watches the combos each fighter receives, scores
// them by the hits they hold, and queues up to five sliding windows per side
// that count their points into the acting side's score.
#pragma once
#include "types.h"

typedef struct ComboType {
    s16 total;
    s16 new_dm;
    s16 req_f;
    s16 old_r;
    s16 kind_of[10][4][2];
} ComboType;
KS_SIZE(ComboType, 168);

// Per side: the combo the fighter is receiving (shown on the HUD) and the
// record from which combo damage is scaled.
extern ComboType combo_type[2];
extern ComboType remake_power[2];

// One window: routine 0 new, 1 sliding in and counting, 2 showing. Kinds: 0
// combo, 1 with special moves, 2 finished by a super art, 3 super-art finish,
// 4 first attack, 5 reversal, 6 parry. pts_digit holds the hundreds to
// hundred-thousands digits (the last two digits are always 0).
typedef struct CMST_BUFF {
    s16 x_pos_num;
    s8 routine_num;
    u8 hit_hi;
    u8 hit_low;
    s8 kind;
    u8 reserved_6[2];
    u32 pts;
    s8 pts_digit[4];
    s8 pts_flag;
    s8 first_digit;
    u8 move[2];
    u8 x_posnum[2];
    s16 timer[2];
    u8 reserved_26[2];
} CMST_BUFF;
KS_SIZE(CMST_BUFF, 28);

// Further hit counts by kind per receiving side, and the counts being scored.
extern s16 calc_hit[2][10];
extern s16 score_calc[2][12];
// A ring of five windows per receiving side.
extern CMST_BUFF cmst_buff[2][5];
extern u8 cst_write[2];
extern u8 cst_read[2];
extern s8 cmb_stock[2];
extern s8 cmb_all_stock;
// Per side.
extern s8 rever_attack[2];
extern s8 paring_attack[2];
extern s8 paring_bonus_r[2];
extern s8 bonus_pts[2];
extern s8 sarts_finish_flag[2];
extern s8 cmb_calc_now[2];
// 0 until the round's first hit, then 1 + the side hit first, 3 once paid.
extern s8 first_attack;
// Hits of the combo being scored (at most 99).
extern s16 hit_num;
// 2 or 3: the level of a finishing super art.
extern u8 sa_kind;
extern s8 last_hit_time;

// {first hit, further hits} by kind; window column by slide step; slide
// steps and frames shown by window kind.
extern const u16 combo_score_tbl[12][2];
extern const u8 cmb_pos_tbl[2][21];
extern const u8 cmb_window_move_tbl[7];
extern const u8 cmb_window_time_tbl[7];

void combo_cont_init(void);
void combo_cont_main(void);
void combo_control(s16 PL);
void check_and_set_combo(s16 PL);
void hit_combo_check(s16 PL);
void combo_window_push(s16 PL, s16 KIND);
void combo_window_trans(s16 PL);
void xb_cmb_win_draw(s16 PL);
u32 SCORE_CALCULATION(s16 PL);
void SCORE_PLUS(s16 PL, u32 PTS);
s16 reversal_check(s16 PL);
s16 paring_check(s16 PL);
void super_arts_finish_check(s16 PL);
void super_arts_last_check(s16 PL);
void first_attack_pts_check(s16 PL);
void reversal_continue_check(s16 PL);
void reversal_attack_pts_check(s16 PL);
s16 arts_finish_check(s16 PL);
s16 arts_finish_check2(s16 PL);
void combo_hensuu_clear(s16 PL);
s16 combo_rp_clear_check(s16 PL);
void training_disp_data_set(s16 PL, s16 hnum);
