// Ending driver: covers the screen, runs the winner's ending behind a wipe
// with a scene-by-scene skip, fades out, prepares the credits layer, runs the
// credits roll, lets the music fade and reports the end. Also the routines
// every fighter's ending shares.
#include "ENDING.h"
#include "STAFF.h"
#include "bg.h"
#include "sc_sub.h"
#include "SYS_sub.h"
#include "Game.h"
#include "Entry.h"
#include "EFFECT.h"
#include "effe6.h"
#include "effe9.h"
#include "efff9.h"
#include "n_input.h"
#include "se.h"
#include "sound.h"
#include "host/ks_input.h"

// Steps an ending through three nested counters in end_w: r_no_0 for the driver in normal_ending,
// r_no_1 for the routine in end_common_main and r_no_2 for the scene. Once a frame that routine
// points bgw_ptr at each layer named in an END_DEF and calls the layer's scene step, which works
// through the small helpers at the end; end_layer_placement then hands the positions on.
// Ending_init has to come first, because the set-up runs only while r_no_1 is 0. Scene steps
// answer through end_w.timer, which ends a scene, and through end_no_cut, which holds off the
// skip.
END_W end_w;
s8 end_no_cut;
s8 end_scene_no_cut;
s8 ending_all_end;
s8 end_name_cut[2];
s8 end_etc_flag;

// Indexed by fighter number, 0 to 19, with no range check. The names leave out 15000, so from
// index 15 on they run one ahead: entry 15 is end_16000 and entry 19 is end_20000.
const END_MAIN end_main_jp[20] = {end_00000, end_01000, end_02000, end_03000, end_04000, end_05000, end_06000,
                                   end_07000, end_08000, end_09000, end_10000, end_11000, end_12000, end_13000,
                                   end_14000, end_16000, end_17000, end_18000, end_19000, end_20000};

enum { END_COVER_FRAMES = 29, END_TEXT_ID = 159, END_LIST = 4 };
static const u32 END_BLACK = 0xff000000u, END_WHITE = 0xffffffffu;

void end_cut_refuse(void) {
    end_scene_no_cut = 1;
    end_no_cut = 1;
}

void end_cut_allow(void) {
    end_scene_no_cut = 0;
    end_no_cut = name_entry_runs() ? 1 : 0;
}

// With the counters at 0 the first Ending_main call starts with the cover and the fighter's
// set-up. The scene timer is not touched here, because end_common_main loads it during that
// set-up.
void Ending_init(void) {
    end_w.r_no_0 = 0;
    end_w.r_no_1 = 0;
    end_w.r_no_2 = 0;
    end_w.type = 0;
    end_w.end_flag = 0;
    Game_timer = 0;
    ending_all_end = 0;
    end_cut_allow();
    staff_r_no = 0;
}

s8 Ending_main(s16 pl_num) {
    Game_timer++;
    normal_ending(pl_num);
    return ending_all_end;
}

// Gives 1 only on the frame when the winner newly presses something in bits 4 to 11. With 0x010
// held and 0x020 added, 0x030 & ~0x010 leaves 0x020 and the result is 1; one frame later both
// count as held and it is 0.
s32 Cut_Cut_Cut_t(void) {
    if (end_no_cut) return 0;
    u16 now = WINNER == 0 ? p1sw_0 : p2sw_0;
    u16 before = WINNER == 0 ? p1sw_1 : p2sw_1;
    return (now & ~before & 0xff0) != 0;
}

static void end_run_fighter(s16 pl_num) { end_main_jp[pl_num](pl_num); }

// Step 3: the fighter's scenes, the skip, and the end of the last scene.
static void end_play(s16 pl_num) {
    end_run_fighter(pl_num);
    // When the skip ends the last scene, end_flag is set by the second run below and noticed here
    // a frame later, after the routine has run once more in its finished state.
    if (end_w.end_flag) {
        end_w.r_no_0 = 4;
        end_cut_refuse();
        effect_work_kill(END_LIST, END_TEXT_ID);
        SsBgmFadeOut(273);
    } else if (Cut_Cut_Cut_t()) {
        // A timer of 0 makes the second run drop below 0 and enter the next scene within this same
        // frame. The old text is killed before that run, so a text made by the new scene survives.
        end_w.timer = 0;
        effect_work_kill(END_LIST, END_TEXT_ID);
        end_run_fighter(pl_num);
    }
    Forbid_Break = -1;
}

// Step 5: the fade to black is over; the credits layer is prepared.
static void end_after_fadeout(void) {
    Forbid_Break = -1;
    if (!Check_Fade_Complete()) return;
    end_w.r_no_2++;
    overwrite_panel(END_BLACK, 18);
    // Fighter 4's last scenes change the zoom, which must not carry over into the credits.
    if (end_w.type == 4) Zoomf_Init();
    end_cut_refuse();
    BGW *w = &bg_w.bgw[0];
    // Layer 0 gets scroll x 256 and family x 512; with a pos_offset of 192, end_layer_placement
    // passes them on as 64 and 320.
    w->xy[0].disp.pos = 256;
    w->xy[1].disp.pos = 0;
    w->abs_x = 512;
    w->abs_y = 0;
    end_layer_placement();
    Bg_Off_W(15);
    end_w.r_no_0 = 7;
}

// Step 10: the closing wait, cutting the winner's name entry if it still runs.
static void end_closing(void) {
    end_w.r_no_0 = 11;
    s16 fade;
    if (name_wk[WINNER].timer > 0) {
        name_wk[WINNER].timer = 0;
        end_name_cut[WINNER] = 1;
        end_w.timer = 180;
        fade = 182;
    } else {
        // Step 11 leaves when the count falls below 0, so 60 lasts 61 frames and the 180 above
        // lasts 181.
        end_w.timer = 60;
        fade = 546;
    }
    if (bgm_play_status() == 2) SsBgmFadeOut(fade);
}

void normal_ending(s16 pl_num) {
    switch (end_w.r_no_0) {
    case 0:
        end_w.r_no_0 = 1;
        Switch_Screen(1);
        Bg_Off_W(7);
        System_all_clear_Level_B();
        Cover_Timer = END_COVER_FRAMES;
        // This first run does only the set-up, while the screen is being covered.
        end_run_fighter(pl_num);
        break;
    case 1:
        Switch_Screen(1);
        // The 29th call brings the timer to 0. The fighter's second run then plays the first frame
        // of scene 0, so there is a picture in place before step 2 uncovers the screen; the scene
        // stands still until step 3.
        if (--Cover_Timer != 0) break;
        end_w.r_no_0 = 2;
        Switch_Screen_Init();
        end_run_fighter(pl_num);
        break;
    case 2:
        if (!Switch_Screen_Revival(1)) break;
        Ignore_Entry[LOSER] = 0;
        end_w.r_no_0 = 3;
        Forbid_Break = -1;
        break;
    case 3:
        end_play(pl_num);
        break;
    case 4:
        if (end_no_cut) {
            end_w.r_no_0 = 5;
        } else {
            Request_Fade(7);
            end_cut_refuse();
        }
        Forbid_Break = -1;
        break;
    case 5:
        end_after_fadeout();
        break;
    case 7:
        overwrite_panel(END_BLACK, 18);
        Request_Fade(6);
        end_cut_refuse();
        Forbid_Break = -1;
        end_w.r_no_0 = 8;
        break;
    case 8:
        Forbid_Break = -1;
        if (!Check_Fade_Complete()) break;
        end_cut_allow();
        Bg_Close();
        end_w.r_no_0 = 9;
        break;
    case 9:
        scr_calc(5);
        if (staff_credits(0)) end_w.r_no_0++;
        break;
    case 10:
        end_closing();
        break;
    case 11:
        if (--end_w.timer < 0) {
            end_w.r_no_0 = 12;
            ending_all_end = 1;
        }
        break;
    case 12:
        ending_all_end = 1;
        break;
    default:
        break;
    }
}

// ---- Set-up and layer placement ---------------------------------------------

void common_end_init00(s16 pl_num) {
    Family_Init();
    Scrn_Pos_Init();
    Zoomf_Init();
    bg_w.bg_opaque = ending_opaque[pl_num];
    Screen_Switch = 0;
    Screen_Switch_Buffer = 0;
    bg_disp_off = 0;
    end_w.type = pl_num;
    bg_w.scno = end_use_scr[pl_num];
    bg_w.scrno = end_use_real_scr[pl_num];
    Bg_Texture_Load_Ending(pl_num);
    ending_obj_load();
    base_y_pos = 40;
    bg_w.pos_offset = 192;
    for (s32 i = 0; i < 7; i++) {
        BGW *w = &bg_w.bgw[i];
        w->r_no_0 = w->r_no_1 = w->r_no_2 = 0;
        w->xy[0].cal = w->xy[1].cal = 0;
        w->wxy[0].cal = w->wxy[1].cal = 0;
        w->zuubun = 0;
        w->pos_x_work = w->pos_y_work = 0;
        w->hos_xy[0].cal = w->hos_xy[1].cal = 0;
        w->rewrite_flag = 0;
    }
    // Only the layers in use get a family number, equal to their index; end_X_com01, end_fam_on
    // and end_fam_off build their screen bit from it.
    for (s32 n = 0; n < bg_w.scno; n++) bg_w.bgw[n].fam_no = (s16)n;
}

void common_end_init01(void) {
    bg_w.bg2_sp_x = 0;
    bg_w.bg2_sp_x2 = 0;
    bg_w.max_x = 6;
    bg_w.quake_x_index = 0;
    bg_w.quake_y_index = 0;
    bg_w.bg_f_x = 9;
    bg_w.bg_f_y = 9;
    bg_w.scr_stop = 0;
    bg_w.frame_flag = 0;
    bg_w.chase_flag = 0;
    bg_w.old_chase_flag = 0;
    end_etc_flag = 0;
    for (s32 n = 0; n < bg_w.scno; n++) {
        BGW *w = &bg_w.bgw[n];
        w->r_no_1 = 0;
        // Layer 3 is placed separately below, whether or not scno reaches it.
        if (n == 3) continue;
        w->xy[0].disp.pos = 512;
        w->xy[1].disp.pos = 0;
        w->abs_x = 512;
        w->abs_y = 0;
    }
    BGW *w3 = &bg_w.bgw[3];
    w3->position_x = (s16)(512 - bg_w.pos_offset);
    w3->position_y = 0;
    // Positions are 16.16 fixed point, so 512 << 16 is a whole 512 with no fraction.
    w3->xy[0].cal = 512 << 16;
    w3->xy[1].cal = 0;
    w3->wxy[0].cal = 512 << 16;
    Family_Set_W(4, (s16)(512 - bg_w.pos_offset), 16);
    Scrn_Move_Set(3, w3->position_x, w3->position_y);
    effect_E9_init();
    effect_F9_init(end_w.type);
}

// Sends out each layer's scroll less pos_offset (512 becomes 320 with 192) and keeps the unshifted
// position in wxy.
void end_scn_pos_set2(void) {
    for (s32 n = 0; n < bg_w.scno; n++) {
        BGW *w = &bg_w.bgw[n];
        Scrn_Move_Set(w->fam_no, (s16)(w->xy[0].disp.pos - bg_w.pos_offset), w->xy[1].disp.pos);
        w->wxy[0] = w->xy[0];
        w->wxy[1] = w->xy[1];
    }
}

void end_bg_pos_hosei(s16 bg_no) {
    BGW *w = &bg_w.bgw[bg_no];
    w->position_x = (s16)(w->abs_x - bg_w.pos_offset);
    w->position_y = w->abs_y;
}

void end_bg_pos_hosei2(void) {
    for (s16 n = 0; n < bg_w.scno; n++) end_bg_pos_hosei(n);
}

void end_fam_set(s16 i) {
    BGW *w = &bg_w.bgw[i];
    Family_Set_W((s16)(i + 1), w->position_x, (s16)(w->position_y + 16));
}

void end_fam_set2(void) {
    for (s16 n = 0; n < bg_w.scno; n++) end_fam_set(n);
}

// The order matters: end_bg_pos_hosei2 derives position_x and position_y from abs_x and abs_y, and
// end_fam_set2 reads them. Swapped, the families would trail one frame behind.
void end_layer_placement(void) {
    end_scn_pos_set2();
    end_bg_pos_hosei2();
    end_fam_set2();
}

// Step for a layer that a scene does not use. It switches the layer off once and then rests until
// end_next_scene clears r_no_1.
void end_X_com01(void) {
    if (bgw_ptr->r_no_1 != 0) return;
    bgw_ptr->r_no_1 = 1;
    Bg_Off_W((u16)(1 << bgw_ptr->fam_no));
}

s16 end_fade_complete(void) {
    if (!Check_Fade_Complete()) return 0;
    Forbid_Break = -1;
    return 1;
}

void fadeout_to_staff_roll(void) {
    Request_Fade(7);
    end_cut_refuse();
    Forbid_Break = -1;
}

// ---- The common ending routine ----------------------------------------------

static void end_next_scene(const END_DEF *d) {
    end_w.timer = d->timer_tbl[end_w.r_no_2];
    for (s32 n = 0; n < 7; n++) {
        // Only r_no_1 restarts. The layer's free, l_limit and r_no_2 keep their old values, so a
        // step must load whichever of them it uses.
        if (d->reset_mask & (1u << n)) bg_w.bgw[n].r_no_1 = 0;
    }
    if (d->scene_change) d->scene_change();
}

static void end_run_layers(const END_DEF *d) {
    if (d->frame_extra) d->frame_extra();
    for (s32 i = 0; i < d->layers; i++) {
        // Steps and helpers take their layer from bgw_ptr, so it is set before the call. The step
        // table goes by i, the place in the list, not by the layer number.
        bgw_ptr = &bg_w.bgw[d->layer_no[i]];
        d->steps[i][end_w.r_no_2]();
    }
    end_layer_placement();
}

void end_common_main(const END_DEF *d, s16 pl_num) {
    switch (end_w.r_no_1) {
    case 0:
        end_w.r_no_1 = 1;
        end_w.r_no_2 = 0;
        common_end_init00(pl_num);
        end_w.timer = d->timer_tbl[0];
        if (d->setup_between) d->setup_between();
        common_end_init01();
        Sound_SE(d->tune);
        if (d->setup_extra) d->setup_extra();
        break;
    case 1:
        // A table value of T gives scene 0 T frames and later scenes T + 1, because the frame that
        // loads their timer already plays. A step that writes 0 to the timer ends its scene on the
        // next call.
        if (--end_w.timer < 0) {
            end_w.r_no_2++;
            // Tested before any step is called, since r_no_2 now lies one past the end of the step
            // tables.
            if (end_w.r_no_2 == d->scenes) {
                end_w.r_no_1 = 2;
                end_w.end_flag = 1;
                if (d->finish) {
                    d->finish();
                    break;
                }
                fadeout_to_staff_roll();
                end_layer_placement();
                break;
            }
            end_next_scene(d);
        }
        end_run_layers(d);
        break;
    case 2:
        if (d->finished) d->finished();
        else end_layer_placement();
        break;
    default:
        break;
    }
}

// ---- Scene-step idioms ------------------------------------------------------

s16 end_layer(void) { return (s16)(bgw_ptr - bg_w.bgw); }

// Only the whole part is written; a fraction left by an earlier scroll stays, whereas end_clamp
// clears it.
void end_set_xy(s16 x, s16 y) {
    bgw_ptr->xy[0].disp.pos = x;
    bgw_ptr->xy[1].disp.pos = y;
}

void end_set_fam(s16 x, s16 y) {
    bgw_ptr->abs_x = x;
    bgw_ptr->abs_y = y;
}

void end_place(const s16 pos[2]) {
    end_set_xy(pos[0], pos[1]);
    end_set_fam(pos[0], 0);
}

void end_place_scroll(const s16 pos[2]) { end_set_xy(pos[0], pos[1]); }

void end_layer_on(void) { Bg_On_W((u16)(1 << end_layer())); }
void end_layer_off(void) { Bg_Off_W((u16)(1 << end_layer())); }
void end_fam_on(void) { Bg_On_W((u16)(1 << bgw_ptr->fam_no)); }
void end_fam_off(void) { Bg_Off_W((u16)(1 << bgw_ptr->fam_no)); }

s32 end_count(s16 *c) { return --*c == 0; }
s32 end_count1(s16 *c) { return (*c)-- == 0; }

static s16 *end_family_of(s16 axis) { return axis == 0 ? &bgw_ptr->abs_x : &bgw_ptr->abs_y; }

// A speed of 32768 is half a pixel a frame and -49152 is three quarters of a pixel backwards. The
// family follows the whole part only.
void end_move(s16 axis, s32 speed, s32 family) {
    XY *p = &bgw_ptr->xy[axis];
    p->cal += speed;
    if (family) *end_family_of(axis) = p->disp.pos;
}

// Moves first, then compares the whole part. With a negative speed and limit 193 the result is 1
// from 192 down, or from 193 down with END_REACH. Nothing stops the layer here: the caller has to
// change step or clamp.
s32 end_scroll(s16 axis, s32 speed, s16 limit, s32 flags) {
    end_move(axis, speed, flags & END_FAMILY);
    s16 pos = bgw_ptr->xy[axis].disp.pos;
    if (flags & END_REACH) return speed >= 0 ? pos >= limit : pos <= limit;
    return speed >= 0 ? pos > limit : pos < limit;
}

void end_clamp(s16 axis, s16 value, s32 family) {
    bgw_ptr->xy[axis].cal = (s32)value << 16;
    if (family) *end_family_of(axis) = value;
}

// Needs `free` to be at least 1 on entry. A 1 makes the index move on this very call; a 0 would
// turn negative and miss the test.
s32 end_quake_step(const s16 *holds) {
    BGW *w = bgw_ptr;
    if (--w->free != 0) return 0;
    w->frame_deff = (s16)((w->frame_deff + 1) & 31);
    w->free = holds[w->frame_deff];
    return 1;
}

void end_obj(s16 num) { effect_E6_init(num); }
void end_text(s16 num) { Rewrite_End_Message(num); }

void end_white_panel(void) { overwrite_panel(END_WHITE, 23); }
void end_black_panel(void) { overwrite_panel(END_BLACK, 23); }

// The caller zeroes *step beforehand. The skip is still refused when this is over, so the
// following scene must allow it again, as end_fade_in_done does.
s32 end_white_out(s16 *step, s16 *count) {
    switch (*step) {
    case 0:
        if (Request_Fade(3)) {
            end_cut_refuse();
            (*step)++;
        }
        return 0;
    case 1:
        if (!end_fade_complete()) return 0;
        end_white_panel();
        *count = 40;
        (*step)++;
        return 0;
    case 2:
        end_white_panel();
        if (--*count >= 0) return 0;
        end_w.timer = 0;
        (*step)++;
        return 1;
    default:
        return 1;
    }
}

// The panel is drawn on each call, even when the request is turned down, so the picture beneath
// stays covered during the wait.
s32 end_panel_fade_request(u8 code, u32 colour) {
    overwrite_panel(colour, 23);
    if (!Request_Fade(code)) return 0;
    end_cut_refuse();
    return 1;
}

s32 end_white_in_request(void) { return end_panel_fade_request(2, END_WHITE); }

s32 end_fade_in_done(void) {
    if (!end_fade_complete()) return 0;
    end_cut_allow();
    return 1;
}

// The caller zeroes *step beforehand and keeps calling after the result is 1, because the panel is
// drawn anew by each call until the scene ends.
s32 end_fade_to_panel(s16 *step, u8 code, u32 colour, s16 after) {
    switch (*step) {
    case 0:
        if (Request_Fade(code)) {
            end_cut_refuse();
            (*step)++;
        }
        return 0;
    case 1:
        if (!end_fade_complete()) return 0;
        end_cut_allow();
        end_w.timer = after;
        (*step)++;
        overwrite_panel(colour, 23);
        return 1;
    default:
        overwrite_panel(colour, 23);
        return 1;
    }
}
