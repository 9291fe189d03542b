// Motion math: directions between points, movement along a direction, and
// the speeds that put an object onto a target pixel in exactly n frames.
// All of it is 32-bit two's-complement integer arithmetic with truncating
// division, so every machine computes the same positions.
#include "CALDIR.h"

#include "PLCNT.h"

// (a, b) halved together until the larger fits the table (b wins a tie).
static void scale_into_table(s32 *a, s32 *b) {
    s32 *larger = (*a > *b) ? a : b;
    while (*larger > 127) {
        *a >>= 1;
        *b >>= 1;
    }
}

static s32 first_quarter_direction(s32 a, s32 b) {
    scale_into_table(&a, &b);
    return dir_sel_table[a][b];
}

// 256-step direction of the vector (dx, dy).
static s16 direction_of(s16 dx, s16 dy) {
    s32 a = dx < 0 ? -(s32)dx : dx;
    s32 b = dy < 0 ? -(s32)dy : dy;
    s32 t = first_quarter_direction(a, b);
    if (dx >= 0) return (s16)(dy >= 0 ? t : (128 - t) & 255);
    return (s16)(dy >= 0 ? (256 - t) & 255 : t + 128);
}

static s16 to_32_steps(s16 dir256) { return (s16)(((dir256 + 4) >> 3) & 31); }

s16 caldir_pos_256(s16 x1, s16 x2, s16 y1, s16 y2) {
    return direction_of((s16)(y1 - x1), (s16)(y2 - x2));
}

s16 caldir_pos_032(s16 x1, s16 x2, s16 y1, s16 y2) {
    return to_32_steps(caldir_pos_256(x1, x2, y1, y2));
}

void add_pos_dir_064(WORK *wk, s16 sp) {
    // Directions are 0 to 63; the mask keeps any other value inside the table.
    const s32 *step = rate_256_table[(wk->direction * 4) & 255];
    wk->xyz[0].cal += (step[0] * sp) >> 8;
    wk->xyz[1].cal += (step[1] * sp) >> 8;
}

s16 cal_move_quantity2(s16 x1, s16 x2, s16 y1, s16 y2) {
    s16 dx = (s16)(y1 - x1);
    s16 dy = (s16)(y2 - x2);
    s32 a = dx < 0 ? -(s32)dx : dx;
    s32 b = dy < 0 ? -(s32)dy : dy;
    s32 t = first_quarter_direction(a, b);
    // The unscaled lengths projected on the direction; the sum wraps in 32 bits.
    u32 sum = (u32)a * (u32)rate_256_table[t][0] + (u32)b * (u32)rate_256_table[t][1];
    return (s16)(sum >> 16);
}

static s16 top_half(s32 v) { return (s16)(v >> 16); }

s16 cal_move_quantity3(WORK *wk, s16 tm) {
    if (tm == 0) return wk->xyz[1].disp.pos;
    s32 t = tm;
    s32 travel = ((t * t) >> 1) * wk->mvxy.d[1].sp + (t * wk->mvxy.a[1].sp + wk->xyz[1].cal);
    return top_half(travel);
}

// The distance from the current pixel to the target pixel in 16.16 with a
// zero fraction.
static s32 distance_to(s16 target, s16 pos) { return (s32)((u32)(u16)(target - pos) << 16); }

// Frames-weighted sum of an acceleration that starts with the speed: tm
// frames of speed plus tm (tm - 1) / 2 frames of acceleration.
static s32 accel_frames(s32 tm) { return tm + tm * (tm - 1) / 2; }

// One axis's speed profile over tm frames for distance dist. The remainder
// is what the whole steps leave over; it goes into the position.
typedef struct AxisMotion {
    s32 speed;
    s32 accel;
    s32 rest;
} AxisMotion;

static AxisMotion profile_motion(s32 dist, s32 tm, s16 sw) {
    AxisMotion m;
    s32 n = accel_frames(tm);
    if (sw == 1) {
        m.speed = m.accel = dist / n;
        m.rest = dist % n;
    } else if (sw == 2) {
        s32 s = dist / n;
        m.speed = tm * s;
        m.accel = -s;
        m.rest = dist % n;
    } else {
        m.speed = dist / tm;
        m.accel = 0;
        m.rest = dist % tm;
    }
    return m;
}

static void store_axis(WORK *wk, s32 axis, AxisMotion m) {
    wk->mvxy.a[axis].sp = m.speed;
    wk->mvxy.d[axis].sp = m.accel;
    wk->xyz[axis].cal += m.rest;
}

void cal_all_speed_data(WORK *wk, s16 tm, s16 x1, s16 y1, s16 xsw, s16 ysw) {
    wk->xyz[0].disp.low = (s16)0x8000;
    wk->xyz[1].disp.low = (s16)0x8000;
    if (tm == 0) {
        wk->mvxy.a[0].sp = wk->mvxy.a[1].sp = 0;
        wk->mvxy.d[0].sp = wk->mvxy.d[1].sp = 0;
        wk->mvxy.kop[0] = wk->mvxy.kop[1] = 0;
        return;
    }
    AxisMotion mx = profile_motion(distance_to(x1, wk->xyz[0].disp.pos), tm, xsw);
    AxisMotion my = profile_motion(distance_to(y1, wk->xyz[1].disp.pos), tm, ysw);
    store_axis(wk, 0, mx);
    store_axis(wk, 1, my);
    wk->mvxy.kop[0] = wk->mvxy.kop[1] = 0;
}

// Initial speed of one axis that keeps its acceleration.
static void initial_speed_axis(WORK *wk, s32 axis, s32 tm, s16 target) {
    s32 dist = distance_to(target, wk->xyz[axis].disp.pos);
    s32 accel = wk->mvxy.d[axis].sp;
    s32 g = dist - accel * accel_frames(tm);
    wk->xyz[axis].cal += g % tm;
    wk->mvxy.a[axis].sp = g / tm + accel;
}

void cal_initial_speed(WORK *wk, s16 tm, s16 x1, s16 y1) {
    wk->xyz[0].disp.low = 0;
    wk->xyz[1].disp.low = 0;
    if (tm == 0) {
        wk->mvxy.a[0].sp = wk->mvxy.a[1].sp = 0;
        return;
    }
    initial_speed_axis(wk, 0, tm, x1);
    initial_speed_axis(wk, 1, tm, y1);
}

void cal_initial_speed_y(WORK *wk, s16 tm, s16 y1) {
    wk->xyz[1].disp.low = 0;
    if (tm == 0) {
        wk->mvxy.a[1].sp = 0;
        return;
    }
    initial_speed_axis(wk, 1, tm, y1);
}

// Acceleration of one axis that keeps a non-zero speed.
static AxisMotion delta_motion(WORK *wk, s32 axis, s32 tm, s16 target, s16 sw) {
    s32 dist = distance_to(target, wk->xyz[axis].disp.pos);
    s32 v = wk->mvxy.a[axis].sp;
    if (v == 0) return profile_motion(dist, tm, sw);
    s32 n = accel_frames(tm);
    s32 left = dist - tm * v;
    AxisMotion m;
    m.accel = left / n;
    m.rest = left % n;
    m.speed = v + m.accel;
    return m;
}

void cal_delta_speed(WORK *wk, s16 tm, s16 x1, s16 y1, s16 xsw, s16 ysw) {
    wk->xyz[0].disp.low = 0;
    wk->xyz[1].disp.low = 0;
    if (tm == 0) {
        wk->mvxy.d[0].sp = wk->mvxy.d[1].sp = 0;
        return;
    }
    AxisMotion mx = delta_motion(wk, 0, tm, x1, xsw);
    AxisMotion my = delta_motion(wk, 1, tm, y1, ysw);
    store_axis(wk, 0, mx);
    store_axis(wk, 1, my);
}

s16 cal_top_of_position_y(WORK *wk) {
    Reg32SpReal speed = wk->mvxy.a[1];
    Reg32SpReal accel = wk->mvxy.d[1];
    if (speed.real.h > 0 && accel.real.h < 0) {
        s32 k = (s16)(speed.sp / -accel.sp);
        if (k != 0) return top_half(speed.sp * k + wk->xyz[1].cal + accel.sp * (k * (k - 1) / 2));
    }
    return wk->xyz[1].disp.pos;
}

// The whole-pixel step an axis makes in tm frames.
static s16 forecast_axis(const WORK *wk, s32 axis, s32 tm) {
    s32 at = (tm * wk->mvxy.a[axis].sp + wk->xyz[axis].cal) + (tm * tm * wk->mvxy.d[axis].sp) / 2;
    return (s16)((at >> 16) - wk->xyz[axis].disp.pos);
}

s16 cal_move_dir_forecast(WORK *wk, s16 tm) {
    if (tm == 0) return 0;
    return to_32_steps(direction_of(forecast_axis(wk, 0, tm), forecast_axis(wk, 1, tm)));
}
