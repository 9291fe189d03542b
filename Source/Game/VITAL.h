// Life gauges: the display records of both sides, their per-frame control
// and their drawing.
#pragma once
#include "types.h"

// Life display of one side.
typedef struct VIT {
    s16 cyerw;  // vitality shown by the main bar, 0-160
    s16 cred;   // end of the draining trailing bar
    s16 ored;   // cred of the previous step: tells when the drain has just ended
    s8 colnum;  // palette of the main bar: 1 full, 2 normal, 3 low or empty
    u8 reserved_7;
} VIT;
KS_SIZE(VIT, 8);

extern VIT vit[2];
// Set by round management at the end of a round: the side's gauges freeze.
extern u16 gauge_stop_flag[2];
// Cleared at set-up; the battle flow never sets it.
extern u16 vital_stop_flag[2];

void vital_cont_init(void);
void vital_cont_main(void);
void vital_control(s16 pl);
// The whole life gauge of a side from vit unchanged (also the frame redraw's).
void vital_parts_allwrite(s16 Pl_Num);
void vital_put(s16 Pl_Num, u8 atr, s16 vital, u8 kind, u16 priority);
void silver_vital_put(s16 Pl_Num);
void vital_base_put(s16 Pl_Num);
