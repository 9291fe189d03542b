// Recording fakes of the entrance scenes' neighbours beside the interpreter's
// (charset_fakes): the scene objects, the sound requests, the motion steps
// and the mode, stage and sound globals the scenes read.
#include "appear_fakes.h"

#include <stdarg.h>
#include <stdio.h>

#include "EFFECT.h"
#include "Game.h"
#include "Next_CPU.h"
#include "OBJPOS.h"
#include "OPENING.h"
#include "PLS01.h"
#include "bg.h"
#include "charset_fakes.h"
#include "eff09.h"
#include "eff15.h"
#include "eff46.h"
#include "eff86.h"
#include "eff97.h"
#include "effc5.h"
#include "effc8.h"
#include "effm0.h"
#include "effm1.h"
#include "effm5.h"
#include "effm7.h"
#include "se.h"
#include "sound.h"

// These globals are defined here so that the scenes link without the modules that own them. They
// keep their values from one test to the next unless appear_fakes_reset is called.
s8 Demo_Flag;
u8 Play_Type;
s8 Champion;
s8 Player_id;
u8 Introduce_Boss[2][2];
u8 demo_car_flag[2];
s16 bg_stop;
s8 bg_app;
s8 bg_app_stop;
s8 Vosk_Appear_Flag;
u8 gSeqStatus;

// Lines go to the list that charset_fakes owns, so they stand in call order among the
// interpreter's own. A line is cut at 95 characters.
static void rec(const char *fmt, ...) {
    char line[96];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof line, fmt, ap);
    va_end(ap);
    cs_calls.push_back(line);
}

// The comma operator records the call first and then gives 0 as the result, so these starts report
// the same answer whatever the arguments.
s32 effect_M0_init(s16 pl_rl, s16 animal_type) { return rec("M0 %d %d", pl_rl, animal_type), 0; }
s32 effect_C5_init(WORK *oya, s16 reverse_f) { return rec("C5 %d %d", oya->id, reverse_f), 0; }
s32 effect_M5_init(WORK *oya) { return rec("M5 %d", oya->id), 0; }
s32 effect_C8_init(WORK *wk) { return rec("C8 %d", wk->id), 0; }
s32 effect_46_init(WORK *wk, s16 arg) { return rec("46 %d %d", wk->id, arg), 0; }
s32 effect_15_init(WORK *wk, s16 data) { return rec("15 %d %d", wk->id, data), 0; }
s32 effect_86_init(s16 type86) { return rec("86 %d", type86), 0; }
s32 effect_M1_init(WORK *wk) { return rec("M1 %d", wk->id), 0; }
s32 effect_97_init(WORK *oya) { return rec("97 %d", oya->id), 0; }
s32 effect_M7_init(WORK *oya) { return rec("M7 %d", oya->id), 0; }
s32 effect_09_init2(WORK *wk, s16 row) { return rec("09 %d %d", wk->id, row), 0; }

void Sound_SE(s16 code) { rec("SE %d", code); }
void SsRequest(s32 code) { rec("req %d", code); }
void SsRequestPan(s32 code, s32 start, s32 end, s32 time) { rec("pan %d %d %d %d", code, start, end, time); }
void SsBgmFadeOut(s32 time) { rec("fade %d", time); }
void Standby_BGM(s32 code) { rec("standby %d", code); }

// The position takes the old speed before the speed changes: with a speed of 256 and a change of
// 16, the position moves by 256 and the next step starts from 272. The facing is not looked at
// here.
static void move_axis(WORK *wk, int axis) {
    wk->xyz[axis].cal += wk->mvxy.a[axis].sp;
    wk->mvxy.a[axis].sp += wk->mvxy.d[axis].sp;
}
void add_x_sub(WORK *wk) { move_axis(wk, 0); }
void add_y_sub(WORK *wk) { move_axis(wk, 1); }
// Only x follows the facing: a speed of 256 moves x by +256 with rl_flag set and by -256 with it
// clear. The speed itself stays as it is until cal_mvxy_speed is called.
void add_mvxy_speed(WORK *wk) {
    wk->xyz[0].cal += wk->rl_flag ? wk->mvxy.a[0].sp : -wk->mvxy.a[0].sp;
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
}
void cal_mvxy_speed(WORK *wk) {
    wk->mvxy.a[0].sp += wk->mvxy.d[0].sp;
    wk->mvxy.a[1].sp += wk->mvxy.d[1].sp;
}

// The call list is not emptied here; cs_reset does that.
void appear_fakes_reset(void) {
    Demo_Flag = 0;
    Play_Type = 0;
    Champion = 0;
    Player_id = 0;
    memset(Introduce_Boss, 0, sizeof Introduce_Boss);
    memset(demo_car_flag, 0, sizeof demo_car_flag);
    bg_stop = 0;
    bg_app = 0;
    bg_app_stop = 0;
    Vosk_Appear_Flag = 0;
    gSeqStatus = 0;
}
