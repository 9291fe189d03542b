// The judges' placement tables, placeholder rows: the two
// line-ups known from the console edition are kept (stage 0 round 0, stage 17
// round 3), every other stage and round puts judges 6, 7 and 3 in places 0-2.
// Judges 1-6 hold their panels like judge 0.
#include "effc9.h"

#define AG_DEFAULT {6, 7, 3, 0}
#define AG_STAGE {AG_DEFAULT, AG_DEFAULT, AG_DEFAULT, AG_DEFAULT}

const u8 ag_sel_table[22][4][4] = {
    AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE,
    AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE,
    {AG_DEFAULT, AG_DEFAULT, AG_DEFAULT, {7, 7, 7, 0}},  // stage 17
    AG_STAGE, AG_STAGE, AG_STAGE, AG_STAGE,
};

#define AG_PANEL_0 {{25, 99}, {25, 100}, {0, 0}, {25, 100}}

const s16 panel_pos_hosei[8][4][2] = {
    AG_PANEL_0, AG_PANEL_0, AG_PANEL_0, AG_PANEL_0, AG_PANEL_0, AG_PANEL_0, AG_PANEL_0,
    {{-86, 60}, {0, 0}, {0, 0}, {-86, 60}},
};
