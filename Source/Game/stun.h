// Stun gauges: the display records of both sides, their per-frame control
// and their drawing.
#pragma once
#include "types.h"

// Stun display of one side.
typedef struct SDAT {
    s16 cstn;         // stun shown, in pixels (its low byte is drawn)
    s8 sflag;         // 1 while the fighter is stunned this frame
    s8 osflag;        // sflag of the previous frame
    s8 g_or_s;        // blink phase while stunned: 0 gauge and mark, 1 gauge only
    s8 stimer;        // frames left in the blink phase
    s16 slen;         // gauge length in cells (stun capacity / 8)
    s8 proccess_dead; // 1 once the fighter is dead: the gauge stops updating
    u8 reserved_9;
} SDAT;
KS_SIZE(SDAT, 10);
KS_OFFSET(SDAT, slen, 6);

extern SDAT sdat[2];
// By slen - 7: the mark's kind (0: 32 pixels wide, 1: 40) and its cell
// column for side 0 and side 1, centred on the gauge.
extern const u8 smark_kind_tbl[3];
extern const u8 smark_pos_tbl[3][2];

void stngauge_cont_init(void);
void stngauge_cont_main(void);
void stngauge_control(s16 pl);
void stngauge_work_clear(void);
void stun_put(s16 Pl_Num, s16 stun);
void stun_base_put(s16 Pl_Num, s16 len);
void silver_stun_put(s16 Pl_Num, s16 len);
void stun_mark_write(s16 Pl_Num, s16 Len);
void stun_gauge_waku_write(s16 p1len, s16 p2len);
