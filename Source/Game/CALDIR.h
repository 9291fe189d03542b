// Positions and motions of every object: 16.16 fixed point, moved by whole
// integer steps each frame so that results match on every machine.
#pragma once
#include "types.h"

// One 16.16 position word: `cal` the whole value, `disp.pos` the pixel and
// `disp.low` the fraction (little-endian halves).
typedef union XY {
    s32 cal;
    struct {
        s16 low;
        s16 pos;
    } disp;
} XY;
KS_SIZE(XY, 4);

// A 16.16 speed or acceleration, also readable as its two halves.
typedef union Reg32SpReal {
    s32 sp;
    struct {
        s16 l;
        s16 h;
    } real;
} Reg32SpReal;
KS_SIZE(Reg32SpReal, 4);

// Motion: speeds `a` and accelerations `d` (x, y), the per-axis stop rule
// `kop` and the motion-table row `index`. 22 bytes of fields; the sync hash
// reads all 24, so the last two are a member and always zero.
typedef struct MVXY {
    Reg32SpReal a[2];
    Reg32SpReal d[2];
    s16 kop[2];
    u16 index;
    u8 reserved_22[2];
} MVXY;
KS_SIZE(MVXY, 24);
KS_OFFSET(MVXY, kop, 16);
KS_OFFSET(MVXY, index, 20);

struct WORK;

// Directions run in 256ths of a turn clockwise from straight up (+y): 0 up,
// 64 right, 128 down, 192 left. Every frame a position moves by its speed and
// then the speed by its acceleration (add_x_sub, add_y_sub).

// Direction of (|dx|, |dy|) within the first quarter, 0 to 64.
extern const u8 dir_sel_table[128][128];
// Unit step {x, y} of each 256-step direction, in 1/65536 pixel (y scaled
// to 50972).
extern const s32 rate_256_table[256][2];

// Direction from point (x1, x2) to point (y1, y2): 256 steps, or 32.
s16 caldir_pos_256(s16 x1, s16 x2, s16 y1, s16 y2);
s16 caldir_pos_032(s16 x1, s16 x2, s16 y1, s16 y2);
// Moves wk along its 64-step direction by sp in 1/256 pixel.
void add_pos_dir_064(struct WORK *wk, s16 sp);
// An approximate distance between the two points.
s16 cal_move_quantity2(s16 x1, s16 x2, s16 y1, s16 y2);
// The y pixel wk reaches after tm frames.
s16 cal_move_quantity3(struct WORK *wk, s16 tm);
// Speeds and accelerations that bring wk onto pixel (x1, y1) in tm frames,
// each axis by its profile: 1 accelerating from rest, 2 decelerating to
// rest, any other constant speed. The position keeps half a pixel.
void cal_all_speed_data(struct WORK *wk, s16 tm, s16 x1, s16 y1, s16 xsw, s16 ysw);
// Keeps the accelerations and sets the initial speeds that reach the target.
void cal_initial_speed(struct WORK *wk, s16 tm, s16 x1, s16 y1);
void cal_initial_speed_y(struct WORK *wk, s16 tm, s16 y1);
// Keeps a non-zero speed and sets the acceleration that reaches the target;
// an axis at rest takes its profile as cal_all_speed_data does.
void cal_delta_speed(struct WORK *wk, s16 tm, s16 x1, s16 y1, s16 xsw, s16 ysw);
// The highest y pixel of the current rise, or the current y.
s16 cal_top_of_position_y(struct WORK *wk);
// 32-step direction from wk to where it will be after tm frames; 0 for tm 0.
s16 cal_move_dir_forecast(struct WORK *wk, s16 tm);
