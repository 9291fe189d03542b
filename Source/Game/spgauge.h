// Super-art gauges in the bottom rows: the units in 8-pixel cells, stocks
// held and their maximum, the chosen art, the MAX mark and the running-time
// mark of a timed art, written into the cell map with a translucent base.
#pragma once
#include "types.h"
#include "VITAL.h"

// Display record of one side.
typedef struct SPG_DAT {
    const u16 *spgtbl_ptr;   // glyph column of a cell holding 0-8 units
    const u16 *spgptbl_ptr;  // cell columns, first units last
    s16 current_spg;         // units shown
    s16 old_spg;             // current_spg when a timed art last redrew
    s16 spgcol_number;       // attribute of the gauge cells
    s16 spg_level;           // stocks shown
    s16 spg_maxlevel;        // stock maximum
    s16 spg_len;             // gauge length in cells
    s16 spg_dotlen;          // gauge length in units
    s16 flag;                // a stock change is being shown
    s16 flag2;               // a gauge event is being handled
    s16 level_flag;          // cleared at set-up; nothing reads it
    s16 timer;               // frames the stock display blinks
    s16 timer2;              // frames per blink phase
    s8 kind;                 // blink phase / colour index of frame and stock digit
    s8 max;                  // the MAX control runs
    s8 max_old;              // the MAX mark is up for the current full state
    s8 max_rno;              // step of the stock or MAX control (0 start, 1 running, 2 done)
    s8 time;                 // a timed art
    s8 time_rno;             // step of the timed-art control (0-5)
    s16 gauge_flash_time;    // frames left before the next gauge colour
    s16 gauge_flash_col;     // index into sagauge_colchg_tbl
    u16 mchar;               // cells of the MAX mark (6 even length, 5 odd)
    u16 mass_len;            // offset of the MAX mark from the gauge's first column
    s8 sa_flag;              // an art or all-stock move started
    s8 ex_flag;              // an EX move was paid
    s8 no_chgcol;            // the colour cycling stops (a timed art runs)
    s8 time_no_clear;        // the round ended while a timed art ran: restore, not clear
    s8 sa_mukou;             // the round is decided: stock and MAX changes only recorded
    u8 reserved_59[5];
} SPG_DAT;
KS_SIZE(SPG_DAT, 64);
KS_OFFSET(SPG_DAT, current_spg, 16);
KS_OFFSET(SPG_DAT, kind, 40);
KS_OFFSET(SPG_DAT, gauge_flash_time, 46);
KS_OFFSET(SPG_DAT, sa_flag, 54);

extern SPG_DAT spg_dat[2];

// The events of `sa_gauge_flash`, each cleared by the gauge when it answers
// it: a stock filled, an EX move paid, an art or all-stock move started (the
// super-art sign raises this one).
enum { FLASH_STOCK = 1, FLASH_EX = 2, FLASH_ART = 4 };

// Per side: event bits set by the fighter's gauge code, a timed art, its
// running-time mark shown, the stock control running, the MAX display
// pending, the MAX control running, the timed art ended by a super-art stop.
extern s8 sa_gauge_flash[2];
extern s8 time_flag[2];
extern s8 time_operate[2];
extern s8 sast_now[2];
extern s8 max2[2];
extern s8 max_rno2[2];
extern s8 time_clear[2];
// The running-time mark's frame (0-5) and frames left in it.
extern s8 time_num;
extern s8 time_timer;
// Colour index of the frame and stock digit.
extern s16 col;
// The super-art stop's previous value and its one-time restore.
extern s8 Old_Stop_SG;
extern s8 Exec_Wipe_F;
// Scratch of the bar builder.
extern s16 spg_work, spg_number, spg_offset;

extern const u16 spgauge_tbl[9];
extern const u16 *const spgauge_puttbl[2];
extern const u16 spg1p_npos_tbl[16];
extern const u16 spg2p_npos_tbl[16];
extern const u16 *const spgauge_postbl[2];
extern const u8 sa_color_data_tbl[3];
extern const u8 sa_color_data2_tbl[3][2];
extern const u8 sagauge_colchg_tbl[4][2];
extern const u8 sa_time_data_tbl[6][2];
extern const u8 Max_Pos_TBL[2][2];

void spgauge_cont_init(void);
void spgauge_cont_demo_init(void);
void tr_spgauge_cont_init(s16 pl);
void tr_spgauge_cont_init2(s16 pl);
void spgauge_cont_main(void);
void xb_sast_draw(void);
void sag_bug_fix(s16 side);

void sa_gauge_trans(s16 pl_kind);
void sa_waku_trans(s16 Stpl_Num, s16 Spg_Col);
void sa_stock_trans(s16 St_Num, s16 Spg_Col, s16 Stpl_Num);
void sa_fullstock_trans(s16 St_Num, s16 Spg_Col, s16 Stpl_Num);
void sa_number_write(s16 Stpl_Num, s16 x);
void max_mark_write(s16 Pl_Num, s16 Gauge_Len, u16 Mchar, u16 Mass_Len);
void spgauge_base_put(s16 Pl_Num, s16 len);
void spgauge_wipe_write(s16 Stpl_Num);

void spgauge_control(s16 Spg_Num);
void sast_control(s16 Stpl_Num);
void samoji_control(s16 Stpl_Num);
void sagauge_color_chenge(s16 Stpl_Num);
void sa_time_moji_send(void);
void wipe_check(void);
void spgauge_work_clear(s16 Stpl_Num);
void sast_color_chenge(s16 Stpl_Num);
void sa_color_chenge(s16 Stpl_Num);
void spgauge_sound_request(s16 Stpl_Num);
void sa_moji_trans(s16 Stpl_Num, s16 Kind, s16 OnOff);
void satime_ko_after_clear(s16 Stpl_Num);
