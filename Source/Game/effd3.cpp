// Effect D3: the special KO finishes. Kind 1 blacks the screen out for the
// large sprite and its texts; kind 0 flashes white, sends sixteen sprites
// flying and fades into a full white before the KO message.
#include "effd3.h"

#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "bg.h"
#include "eff77.h"
#include "sc_sub.h"
#include "se.h"

// Hit marks freeze and hide while the black-screen finish runs.
s8 Pause_Hit_Marks;

const u32 ake_color[13] = {0xffffffff, 0x10ffffff, 0xffffffff, 0x10ffffff, 0xffffffff, 0x10ffffff, 0x28ffffff,
                           0x40ffffff, 0x60ffffff, 0x88ffffff, 0xb0ffffff, 0xd8ffffff, 0xffffffff};
const s16 ake_timer_tbl[13] = {4, 4, 4, 4, 4, 10, 10, 10, 10, 10, 10, 10, 20};

// Controller fields: old_rno[1] the step, dir_timer the frames, old_rno[0]
// the large sprite's end signal, old_rno[2] the colour step.

s32 effect_D3_init(s16 kind) {
    s16 ix = pull_effect_work(3);
    if (ix == -1) return -1;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 133;
    w->cgromtype = 1;
    w->old_rno[1] = 0;
    w->type = (u8)kind;
    return 0;
}

static void layer3_at(s16 x, s16 y) {
    BGW *l = &bg_w.bgw[3];
    l->position_x = x;
    l->position_y = y;
    l->xy[0].cal = (s32)x << 16;
    l->xy[1].cal = (s32)y << 16;
}

static void fighters_shown(s8 disp) {
    plw[0].wu.disp_flag = disp;
    plw[1].wu.disp_flag = disp;
}

static void zemrav_finish(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->old_rno[1]) {
    case 0:
        akebono_flag = 1;
        Extra_Break = 1;
        Sound_SE(126);
        fighters_shown(0);
        Pause_Hit_Marks = 1;
        Bg_Off_W(ake_bg_off_bits());
        overwrite_panel(0xff000000, 70);
        layer3_at((s16)(256 - bg_w.pos_offset), 0);
        w->dir_timer = 2;
        w->old_rno[1] = 1;
        break;
    case 1:
        if (w->dir_timer-- < 2) {
            w->old_rno[0] = 0;
            // Without the large sprite no end signal would ever come: the
            // finish goes on at once.
            if (effect_20_init(ewk) != 0) w->old_rno[0] = 1;
            effect_L9_init(ewk, 0);
            effect_L9_init(ewk, 1);
            w->old_rno[1] = 2;
        }
        overwrite_panel(0xff000000, 70);
        layer3_at((s16)(768 - bg_w.pos_offset), 0);
        break;
    case 2:
        if (w->old_rno[0] == 1) {
            akebono_flag = 0;
            fighters_shown(1);
            Pause_Hit_Marks = 0;
            ake_layers_on();
            w->old_rno[1] = 3;
        }
        overwrite_panel(0xff000000, 70);
        layer3_at((s16)(768 - bg_w.pos_offset), 0);
        break;
    case 3:
        Conclusion_Flag = 1;
        Conclusion_Type = 0;
        request_center_message(0);
        layer3_at((s16)(256 - bg_w.pos_offset), 0);
        w->old_rno[1] = 4;
        break;
    default:
        akebono_flag = 0;
        push_effect_work(w);
        return;
    }
    Bg_Family_Set_appoint(3);
}

static void ake_panel(const WORK *w) {
    overwrite_panel(ake_color[w->old_rno[2] < 13 ? w->old_rno[2] : 12], 69);
    ake_Family_Set2();
}

// Counts the colour step's frames down; true when the next step begins.
static bool ake_next_colour(WORK *w) {
    if (--w->dir_timer > 0) return false;
    w->old_rno[2]++;
    return true;
}

static void ake_reload_timer(WORK *w) { w->dir_timer = ake_timer_tbl[w->old_rno[2] < 13 ? w->old_rno[2] : 12]; }

static void akebono_finish(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    scr_calc(0);
    scr_calc(1);
    scr_calc(2);
    switch (w->old_rno[1]) {
    case 0:
        w->disp_flag = 0;
        w->old_rno[2] = 0;
        w->dir_timer = 4;
        Bg_Off_W(ake_bg_off_bits());
        Bg_On_W(8);
        akebono_flag = 1;
        Sound_SE(117);
        Scrn_Move_Set(3, (s16)(192 - bg_w.pos_offset), 16);
        layer3_at((s16)(192 - bg_w.pos_offset), 16);
        overwrite_panel(ake_color[0], 69);
        w->old_rno[1] = 1;
        break;
    case 1:
        if (ake_next_colour(w)) {
            akebono_flag = 1;
            // The step that starts the flying sprites keeps the spent timer,
            // so the first rising colour shows for a single frame.
            if (w->old_rno[2] > 4) {
                effect_G8_init();
                w->old_rno[1] = 2;
            } else {
                ake_reload_timer(w);
            }
        }
        ake_panel(w);
        break;
    case 2:
        if (ake_next_colour(w)) {
            ake_reload_timer(w);
            if (w->old_rno[2] == 12) {
                Bg_Off_W(8);
                w->old_rno[1] = 3;
            }
        }
        ake_panel(w);
        break;
    case 3: {
        s16 old = w->dir_timer--;
        if (old == 1) ake_layers_on();
        if (w->dir_timer >= 0) {
            overwrite_panel(0xffffffff, 69);
        } else {
            akebono_flag = 0;
            w->old_rno[1] = 4;
        }
        break;
    }
    default: push_effect_work(w); break;
    }
}

void effect_D3_move(WORK_Other *ewk) {
    if (ewk->wu.type == 1)
        zemrav_finish(ewk);
    else
        akebono_finish(ewk);
}
