// Effect 58: one screen action done later or over several frames (a sound
// cue, a layer scroll, a screen switch, a fade, the title logo, a kill flag).
#include "eff58.h"

#include "EFFECT.h"
#include "Game.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "bg_sub.h"
#include "sc_sub.h"
#include "sound.h"

s32 effect_58_init(s16 id, s16 time0, s16 option) {
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    ewk->wu.be_flag = 1;
    ewk->wu.work_id = 16;
    ewk->wu.id = 58;
    ewk->wu.routine_no[1] = id;
    ewk->wu.dir_timer = time0;
    ewk->wu.dir_old = time0;
    ewk->wu.direction = option;
    return 0;
}

static void finish(WORK_Other *ewk) { ewk->wu.routine_no[0] = 2; }

// Scrolls layer `direction` towards its target: by its own speed (m 0) or by
// m times the shared speed, which then accelerates.
static void scroll_layer(WORK_Other *ewk, s32 m) {
    s16 d = ewk->wu.direction;
    BGW *layer = &bg_w.bgw[d];
    s32 speed;
    if (m == 0) {
        layer->wxy[0].cal += layer->speed_x;
        speed = layer->speed_x;
    } else {
        layer->wxy[0].cal += m * bg_mvxy.a[0].sp;
        bg_mvxy.a[0].sp += bg_mvxy.d[0].sp;
        speed = bg_mvxy.a[0].sp;
    }
    s16 target = (s16)(Target_BG_X[d] + Offset_BG_X[d]);
    s16 x = layer->wxy[0].disp.pos;
    if (speed > 0 ? x >= target : x <= target) {
        layer->wxy[0].disp.pos = target;
        Next_Step |= 1;
        finish(ewk);
    }
}

// A held button hurries the two faster scrolls where the screen allows it.
static s32 hurried(s32 m) { return Cut_Scroll ? Cut_Cut_Sub(m) : m; }

static void switch_screen(WORK_Other *ewk) {
    if (ewk->wu.routine_no[2] == 0) {
        Switch_Screen(1);
        if (--Cover_Timer == 0) {
            ewk->wu.routine_no[2] = 1;
            Switch_Screen_Init();
        }
    } else if (Switch_Screen_Revival(1)) {
        ewk->wu.routine_no[0] = 99;
    }
}

// Ten frames of black, then the tone falls by 16 every four frames, then one
// clear frame.
static void fade_in(WORK_Other *ewk) {
    u8 prio = (u8)ewk->wu.direction;
    switch (ewk->wu.routine_no[2]) {
    case 0:
        ToneDown(255, prio);
        ewk->wu.dir_timer = 9;
        ewk->wu.routine_no[2] = 1;
        break;
    case 1:
        ToneDown(255, prio);
        if (--ewk->wu.dir_timer == 0) {
            ewk->wu.routine_no[2] = 2;
            ewk->wu.dir_old = 255;
            ewk->wu.dir_timer = 4;
        }
        break;
    default:
        if (ewk->wu.dir_old < 0) {
            ToneDown(0, prio);
            finish(ewk);
            break;
        }
        ToneDown((u8)ewk->wu.dir_old, prio);
        if (--ewk->wu.dir_timer == 0) {
            ewk->wu.dir_timer = 4;
            ewk->wu.dir_old -= 16;
        }
        break;
    }
}

// Logo steps 1-8 two passes each, 8 until asked to leave, then 9-16.
static void title_logo(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (w->routine_no[2] == 0) {
        Disappear_LOGO = 0;
        w->routine_no[2] = 1;
        w->dir_step = 1;
        w->dir_timer = 0;
    } else if (++w->dir_timer >= 2) {
        w->dir_timer = 2;
        if (w->dir_step < 8 || (w->dir_step < 16 && Disappear_LOGO != 0)) {
            w->dir_step += 1;
            w->dir_timer = 0;
        }
    }
    KSE_logo((u16)w->dir_step);
}

static void layer_setup(WORK_Other *ewk, s32 dy, s32 dx) {
    s16 d = ewk->wu.direction;
    BGW *layer = &bg_w.bgw[d];
    layer->wxy[1].disp.pos = (s16)(layer->wxy[1].disp.pos + dy);
    layer->wxy[0].disp.pos = (s16)(layer->wxy[0].disp.pos + dx);
    Setup_BG(d, layer->wxy[0].disp.pos, layer->wxy[1].disp.pos);
    finish(ewk);
}

static void act(WORK_Other *ewk) {
    switch (ewk->wu.routine_no[1]) {
    case 0: scroll_layer(ewk, 0); break;
    case 1: switch_screen(ewk); break;
    case 4: fade_in(ewk); break;
    case 6:
        if (Demo_Flag) SsRequest(ewk->wu.direction);
        finish(ewk);
        break;
    case 10: title_logo(ewk); break;
    case 12: scroll_layer(ewk, hurried(3)); break;
    case 13: scroll_layer(ewk, hurried(5)); break;
    case 14: scroll_layer(ewk, 1); break;
    case 15:
        Suicide[ewk->wu.direction & 7] = 1;
        finish(ewk);
        break;
    case 16: layer_setup(ewk, 256, 0); break;
    case 17: layer_setup(ewk, 0, 512); break;
    default: break;  // no such action: the work stays until its list is cleared
    }
}

void effect_58_move(WORK_Other *ewk) {
    switch (ewk->wu.routine_no[0]) {
    case 0:
        if (--ewk->wu.dir_timer == 0) ewk->wu.routine_no[0] = 1;
        break;
    case 1: act(ewk); break;
    default: push_effect_work(&ewk->wu); break;
    }
}
