// Effect E6: the scripted pictures of the endings. Each object takes its
// family, place, animation and routine from its row and lives from the ending
// step at which it was made to that step plus the row's extra steps.
#include "effe6.h"

#include <string.h>

#include "CALDIR.h"
#include "ENDING.h"
#include "MTRANS.h"
#include "bg.h"
#include "color_ram.h"
#include "eff_scene.h"
#include "effect_sets.h"
#include "host/ks_input.h"
#include "texcash.h"

// States of the object's life (routine_no[0]).
enum { E6_WAIT = 4649, E6_FIRST = 0, E6_RUN = 1, E6_ENDED = 99, E6_CLEARED = 100 };
// The row's columns.
enum { ROW_FAMILY, ROW_EXTRA, ROW_ANIM, ROW_X, ROW_Y, ROW_PRIO, ROW_ENTRY, ROW_ROUTINE };

// Paired by index with END_BCB below: ending_obj_load reads the same entry, End_PL % 20, from
// both, so both tables must keep 20 entries in the same order.
const u16 END_COL[20] = {89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108};
const u16 END_BCB[20] = {36096, 36160, 36192, 36288, 36320, 36352, 36384, 36416, 36448, 36480,
                         36512, 36544, 36576, 36608, 36640, 36704, 36736, 36768, 36800, 36864};
// One colour cycle, up from 8521 to 8527 and back down to 8524 before it repeats. The index wraps
// with & 7 in e6_colour_step, so the table must keep exactly eight entries.
const u16 effe6_0010_col_tbl[8] = {8521, 8524, 8525, 8526, 8527, 8526, 8525, 8524};

// ---- Shared by the ending objects -----------------------------------------

WORK *ending_obj_pull(s16 id) {
    // Takes a slot from pool 4 and fills in what the ending objects have in common. Returns null
    // when no slot is free, so callers must test the result before they write to it.
    s16 ix = pull_effect_work(4);
    if (ix == -1) return nullptr;
    WORK *w = EFFECT_SLOT(ix);
    w->be_flag = 1;
    w->work_id = 16;
    w->id = id;
    w->cgromtype = 1;
    w->my_col_mode = 0x4200;
    w->my_col_code = 300;
    w->my_mts = 8;
    w->my_trans_mode = get_my_trans_mode(8);
    w->char_table[0] = _end_char_table;
    return w;
}

// Stores the step of creation in old_rno[0] and the last step of life in old_rno[6]. Made at step
// 3 with 2 extra steps, an object lives through step 5 and has expired at step 6.
void ending_obj_set_life(WORK *w, s16 extra_steps) {
    w->old_rno[0] = end_w.r_no_2;
    w->old_rno[6] = (s16)(end_w.r_no_2 + extra_steps);
}

// The test is strict, so the object is still alive during its last step.
s32 ending_obj_expired(const WORK *w) { return end_w.r_no_2 > w->old_rno[6]; }

// Hides the object but keeps its slot. The next two move calls go through ending_obj_closing, and
// the second gives the slot back.
void ending_obj_end(WORK *w) {
    w->disp_flag = 0;
    w->routine_no[0] = E6_ENDED;
}

// Returns 1 while the object is closing, and the caller must then leave it alone: after the
// E6_CLEARED case the slot is back in the pool.
s32 ending_obj_closing(WORK *w) {
    switch (w->routine_no[0]) {
    case E6_ENDED: w->routine_no[0] = E6_CLEARED; return 1;
    case E6_CLEARED: push_effect_work(w); return 1;
    default: return 0;
    }
}

// The modulo keeps the index inside both fighter tables: an End_PL of 23 takes entry 3, which is
// texture 36288 and colour 92.
void ending_obj_load(void) {
    make_texcash_work(12);
    load_any_texture_patnum(32560, 23, 0);
    load_any_texture_patnum(30896, 23, 0);
    make_texcash_work(8);
    load_any_texture_patnum(END_BCB[End_PL % 20], 23, 0);
    load_any_color(END_COL[End_PL % 20], 2);
}

// ---- Creation ---------------------------------------------------------------

s32 effect_E6_init(s16 char_num) {
    // Returns -1 when no slot is free. char_num indexes the row table without a range check, so it
    // must be a valid row.
    WORK *w = ending_obj_pull(146);
    if (w == nullptr) return -1;
    const s16 *row = effe6_data_tbl[char_num];
    // The object number is kept because several routines choose limits, colours or behaviour by
    // it, and e6_row uses it to find the row again.
    w->old_rno[7] = char_num;
    w->my_family = row[ROW_FAMILY];
    scene_priority(w, row[ROW_PRIO]);
    scene_set_xy(w, row[ROW_X], row[ROW_Y]);
    w->char_index = row[ROW_ANIM];
    w->old_rno[5] = row[ROW_ENTRY];
    w->routine_no[1] = row[ROW_ROUTINE];
    ending_obj_set_life(w, row[ROW_EXTRA]);
    // E6_WAIT uses up one move call before the object starts. Object 79 skips it and starts on its
    // first call.
    w->routine_no[0] = char_num == 79 ? E6_FIRST : E6_WAIT;
    return 0;
}

// ---- Routines ---------------------------------------------------------------

static s16 e6_object(const WORK *w) { return w->old_rno[7]; }
static const s16 *e6_row(const WORK *w) { return effe6_data_tbl[e6_object(w)]; }
static void e6_start(WORK *w, s16 anim, s16 entry) { set_char_move_init2(w, 0, anim, entry, 0); }
// Moves y by `d` (16.16) a frame.
static void e6_add_y(WORK *w, s32 d) { w->xyz[1].cal += d; }
static void e6_add_x(WORK *w, s32 d) { w->xyz[0].cal += d; }
// Families count from 1 and layers from 0, so family 1 reads layer 0; the mask keeps the index
// within 0 to 7.
static s16 e6_layer_x(const WORK *w) { return bg_w.bgw[(w->my_family - 1) & 7].wxy[0].disp.pos; }

// 0: a static picture; fighter 17's ending tints five of them while its
// background's flag is up.
static const s16 e6_tinted[5] = {116, 117, 118, 120, 162};
// Matched by position with e6_tinted: object 116 gets 302 and object 162 gets 301.
static const s16 e6_tints[5] = {302, 304, 306, 312, 301};
static void e6_0000(WORK *w) {
    if (End_PL != 17) return;
    // Evaluated every frame, so a tinted picture returns to colour 300 as soon as the flag drops.
    for (s32 i = 0; i < 5; i++)
        if (e6_object(w) == e6_tinted[i]) w->my_col_code = bg_w.bgw[0].l_limit != 0 ? e6_tints[i] : 300;
}

static void e6_0001(WORK *w) { char_move(w); }

// Raises the shared end_etc_flag on a frame with a nonzero type. Routines 30 and 31 watch that
// flag, so it links objects that don't know each other.
static void e6_0002(WORK *w) {
    char_move(w);
    if (w->cg_type != 0) end_etc_flag = 1;
}

// Ends at the first animation frame with a nonzero type, even if the row's steps have not run out.
static void e6_0003(WORK *w) {
    char_move(w);
    if (w->cg_type != 0) ending_obj_end(w);
}

// Flickers by toggling the lowest display bit every frame. e6_first sets the flag to 1 in the same
// call, so the first toggle already clears it.
static void e6_0004(WORK *w) { w->disp_flag ^= 1; }

// Static through its steps, then drives off right, speeding up.
static void e6_0005(WORK *w) {
    // effect_E6_move leaves routine 5 out of its expiry test, so the end of the steps is detected
    // here and starts the drive instead of closing the object.
    if (w->routine_no[2] == 0) {
        if (!ending_obj_expired(w)) return;
        scene_speed(w, 0, scene_fx(8), scene_fx(4));
        w->routine_no[2] = 1;
    }
    add_x_sub(w);
    if (scene_x(w) < -1215) return;
    ending_obj_end(w);
    end_etc_flag = 1;
}

// Ends once the layer has scrolled far enough left of the row's x. With a row x of 1000 and a
// reach of 384, that is a layer x below 616.
static void e6_0006(WORK *w) {
    s16 reach = e6_object(w) == 73 ? 704 : 384;
    if (e6_layer_x(w) < e6_row(w)[ROW_X] - reach) ending_obj_end(w);
}

// Animates just like routine 1, but needs its own number: e6_first and e6_draw test for 7 to
// choose its colours and its draw call.
static void e6_0007(WORK *w) { char_move(w); }

static void e6_0009(WORK *w) {
    char_move(w);
    // Drifts left and down until y falls below -199, then advances both background layers. The
    // stage change makes that happen once; afterwards only y creeps up, one pixel in 32 frames.
    if (w->routine_no[2] == 0) {
        e6_add_x(w, scene_fx(-0.6875));
        e6_add_y(w, scene_fx(-1.625));
        if (scene_y(w) >= -199) return;
        bg_w.bgw[0].r_no_1++;
        bg_w.bgw[1].r_no_1++;
        w->routine_no[2] = 1;
        return;
    }
    e6_add_y(w, scene_fx(1.0 / 32));
}

// Steps the extra colour every 9 frames; 1 when a full cycle is done.
static s32 e6_colour_step(WORK *w) {
    // The counter is decremented before the test, so a load of 9 gives a step on the ninth call.
    // Eight entries make a full cycle of 72 frames, and 1 is returned only on the call that wraps
    // to entry 0.
    if (--w->old_rno[1] > 0) return 0;
    w->old_rno[1] = 9;
    w->old_rno[2] = (s16)((w->old_rno[2] + 1) & 7);
    w->extra_col = (s16)effe6_0010_col_tbl[w->old_rno[2]];
    return w->old_rno[2] == 0;
}

static void e6_0010(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        // Stage 0 lasts many frames, so old_rno[3] marks the colour set-up as done and keeps it
        // from restarting the cycle.
        if (w->old_rno[3] == 0) {
            w->my_col_mode = 512;
            w->old_rno[1] = 9;
            w->extra_col = (s16)effe6_0010_col_tbl[0];
            w->old_rno[3] = 1;
        }
        e6_colour_step(w);
        if (scene_y(w) < 160) {
            // Climbs two pixels a frame and clamps at 160, so 159 becomes 160 and not 161.
            scene_set_y(w, (s16)(scene_y(w) + 2 > 160 ? 160 : scene_y(w) + 2));
            if (scene_y(w) < 160) return;
        }
        bg_w.bgw[0].r_no_1++;
        w->routine_no[2] = 1;
        return;
    case 1:
        // Lets the running colour cycle finish, so the object comes to rest on entry 0 of the
        // table.
        if (e6_colour_step(w)) w->routine_no[2] = 2;
        return;
    default: return;
    }
}

static void e6_0012(WORK *w) {
    if (w->routine_no[2] == 0) {
        char_move(w);
        // Waits for the animation to report type 255, then sinks until y is 47 or less.
        if (w->cg_type != 255) return;
        scene_speed(w, 1, scene_fx(-0.3125), scene_fx(-0.125));
        w->routine_no[2] = 1;
        return;
    }
    add_y_sub(w);
    if (scene_y(w) <= 47) ending_obj_end(w);
}

static void e6_0013(WORK *w) {
    // Object 50 rises and ends above 272; any other object sinks and ends at 31 or below. Both
    // start from a speed of zero.
    s16 rising = e6_object(w) == 50;
    if (w->routine_no[2] == 0) {
        scene_speed(w, 1, 0, rising ? scene_fx(1.0 / 64) : scene_fx(-1.0 / 64));
        w->routine_no[2] = 1;
    }
    add_y_sub(w);
    if (rising ? scene_y(w) > 272 : scene_y(w) <= 31) ending_obj_end(w);
}

// Shrinks by one every `every` frames down to `to`; 1 once there.
static s32 e6_shrink(WORK *w, s16 every, s16 to) {
    // Both axes are set from x, so they stay equal. Returns 1 only on a call that really shrinks
    // and reaches the limit, and 0 on the frames between.
    if (--w->old_rno[1] > 0) return 0;
    w->old_rno[1] = every;
    w->my_mr.size.x = w->my_mr.size.y = (s16)(w->my_mr.size.x - 1);
    return w->my_mr.size.x <= to;
}

// Shrinks in three stretches, changing the animation entry at each limit: 63 to 59 in 16 calls, 59
// to 55 in 12, then 55 to 0 in 220, where the object ends.
static void e6_0014(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        w->my_mr_flag = 1;
        w->my_mr.size.x = w->my_mr.size.y = 63;
        w->old_rno[1] = 4;
        w->routine_no[2] = 1;
        return;
    case 1:
        if (!e6_shrink(w, 4, 59)) return;
        e6_start(w, 21, 9);
        // e6_shrink has just reloaded the counter with the old pace of 4; this overwrites it so
        // that the first step of the next stretch also takes 3 frames.
        w->old_rno[1] = 3;
        w->routine_no[2] = 2;
        return;
    case 2:
        if (!e6_shrink(w, 3, 55)) return;
        e6_start(w, 21, 10);
        w->old_rno[1] = 4;
        w->routine_no[2] = 3;
        return;
    default:
        if (e6_shrink(w, 4, 0)) ending_obj_end(w);
        return;
    }
}

static void e6_0015(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        // Sets up a flight of 40 frames to (544, 48); dir_timer counts the same 40 moves.
        cal_all_speed_data(w, 40, 544, 48, 2, 2);
        w->dir_timer = 40;
        w->routine_no[2] = 1;
        /* fall through */
    case 1:
        // A later last step that arrives before the flight is over ends it.
        if (w->old_rno[6] > w->old_rno[0] && end_w.r_no_2 >= w->old_rno[6]) w->dir_timer = 0;
        if (w->dir_timer > 0) {
            scene_move(w);
            if (--w->dir_timer > 0) return;
        }
        // Reached after the last move or when the flight is cut short. Setting the target outright
        // removes rounding error and covers the distance a shortened flight missed.
        scene_set_xy(w, 544, 48);
        w->routine_no[2] = 2;
        return;
    case 2:
        char_move(w);
        if (w->cg_type != 0) w->routine_no[2] = 3;
        return;
    default: return;
    }
}

// Animates until a frame of type 9 and moves on from it.
static s32 e6_to_type9(WORK *w) {
    char_move(w);
    return w->cg_type == 9;
}

// Alternates between animating to a type 9 frame (stages 0 and 2) and pausing (stages 1 and 3),
// then plays on until type 255 ends it.
static void e6_0016(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
    case 2:
        if (!e6_to_type9(w)) return;
        if (w->routine_no[2] == 0) {
            // Only the first stop sets the frame counter to 1 and animates a second time before
            // its pause; the second pauses right where the type 9 test left it.
            w->cg_ctr = 1;
            char_move(w);
        }
        // The length depends on the stage, 10 frames or 80, so it must be chosen before the stage
        // is advanced.
        w->dir_timer = w->routine_no[2] == 0 ? 10 : 80;
        w->routine_no[2]++;
        return;
    case 1:
    case 3:
        if (--w->dir_timer <= 0) w->routine_no[2]++;
        return;
    default:
        char_move(w);
        if (w->cg_type == 255) ending_obj_end(w);
        return;
    }
}

// Blinks for `frames`, then ends.
static void e6_blink_out(WORK *w, s16 frames) {
    // The first call arms the blink and moves to stage 10; later calls only count down. The caller
    // must keep calling this once the stage is 10, and must use stages below 10 for its own steps.
    if (w->routine_no[2] < 10) {
        w->disp_flag = 2;
        w->blink_timing = 1;
        w->dir_timer = frames;
        w->routine_no[2] = 10;
        return;
    }
    if (--w->dir_timer <= 0) ending_obj_end(w);
}

static void e6_0017(WORK *w) {
    if (w->routine_no[2] == 0) {
        char_move(w);
        if (w->cg_type != 0) e6_blink_out(w, 60);
        return;
    }
    e6_blink_out(w, 60);
}

static void e6_0018(WORK *w) {
    if (w->routine_no[2] == 0) {
        // Overrides the flag e6_first set earlier in the same call, so the picture isn't shown
        // before its 70 frames are over. It then rises one pixel a frame to 48.
        w->disp_flag = 0;
        w->dir_timer = 70;
        w->routine_no[2] = 1;
        return;
    }
    if (w->routine_no[2] == 1) {
        if (--w->dir_timer > 0) return;
        w->disp_flag = 1;
        w->routine_no[2] = 2;
        return;
    }
    if (scene_y(w) < 48) scene_set_y(w, (s16)(scene_y(w) + 1));
}

static const s16 e6_0019_places[2][2] = {{496, 16}, {416, 48}};
static void e6_0019(WORK *w) {
    // Plays three times: at the row's place, at (496, 16) and at (416, 48). The end of the third
    // closes the object and raises end_etc_flag.
    char_move(w);
    if (w->cg_type == 0) return;
    if (w->routine_no[2] < 2) {
        const s16 *p = e6_0019_places[w->routine_no[2]];
        scene_set_xy(w, p[0], p[1]);
        e6_start(w, 37, 1);
        w->routine_no[2]++;
        return;
    }
    ending_obj_end(w);
    end_etc_flag = 1;
}

static void e6_0020(WORK *w) {
    // The first frame leaves the picture at its starting height. After that it sinks 1.5 pixels a
    // frame, and the clamp stops it at exactly 0.
    if (w->routine_no[2] == 0) {
        w->routine_no[2] = 1;
        return;
    }
    s32 y = w->xyz[1].cal - scene_fx(1.5);
    w->xyz[1].cal = y < 0 ? 0 : y;
}

static void e6_zoom_63(WORK *w) {
    w->my_mr_flag = 1;
    w->my_mr.size.x = w->my_mr.size.y = 63;
}

static void e6_0021(WORK *w) {
    if (w->routine_no[2] == 0) {
        e6_zoom_63(w);
        w->routine_no[2] = 1;
    }
    if (w->routine_no[2] == 2) return;
    char_move(w);
    // Any overshoot is pulled back, so an x of 580 becomes 576, and stage 2 then freezes the
    // picture.
    if (scene_x(w) <= 575) return;
    scene_set_x(w, 576);
    w->routine_no[2] = 2;
}

static void e6_0022(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        // Hidden for 180 frames, then raised 2.5 pixels a frame; the second test below trims the
        // last move to exactly 48.
        w->disp_flag = 0;
        w->dir_timer = 180;
        w->routine_no[2] = 1;
        return;
    case 1:
        if (--w->dir_timer > 0) return;
        w->disp_flag = 1;
        w->routine_no[2] = 2;
        return;
    default:
        if (scene_y(w) >= 48) return;
        e6_add_y(w, scene_fx(2.5));
        if (scene_y(w) >= 48) scene_set_y(w, 48);
        return;
    }
}

static void e6_0023(WORK *w) {
    e6_add_x(w, scene_fx(1.125));
    e6_add_y(w, scene_fx(-1.5));
    // Loops without end while the object lives: from y 304 at 1.5 pixels a frame, a lap takes
    // about 341 frames.
    if (scene_y(w) < -207) scene_set_xy(w, 320, 304);
}

static void e6_0024(WORK *w) {
    // Moves only during the last step of its life and stands still before it. Object 138 stops at
    // x 640 or less, the others once x is past 423.
    if (w->routine_no[2] != 0 || end_w.r_no_2 != w->old_rno[6]) return;
    char_move(w);
    s16 x = scene_x(w);
    if (e6_object(w) == 138 ? x <= 640 : x > 423) w->routine_no[2] = 1;
}

// Steered by the second player's lever; a new first punch steps its picture
// and its counter, which places it on one of six columns.
static const s16 e6_0025_columns[6] = {608, 609, 610, 607, 606, 611};
static void e6_0025(WORK *w) {
    // A bit counts as pressed only if it was clear in the previous sample, so holding the button
    // steps the counter once.
    u16 held = p2sw_0, pressed = (u16)(p2sw_0 & ~p2sw_1);
    if (held & 1) scene_set_y(w, (s16)(scene_y(w) + 1));
    if (held & 2) scene_set_y(w, (s16)(scene_y(w) - 1));
    // For counters 0 to 5 the last line of the routine pins x to a column, so sideways movement is
    // possible only at 6. The next press takes the counter to 7, which wraps to 0 and x 608.
    if (w->old_rno[1] == 6) {
        if (held & 8) scene_set_x(w, (s16)(scene_x(w) + 1));
        if (held & 4) scene_set_x(w, (s16)(scene_x(w) - 1));
    }
    if (pressed & 0x10) {
        char_move_z(w);
        if (++w->old_rno[1] > 6) {
            w->old_rno[1] = 0;
            scene_set_x(w, 608);
        }
    }
    if (w->old_rno[1] < 6) scene_set_x(w, e6_0025_columns[w->old_rno[1]]);
}

static void e6_0026(WORK *w) {
    if (w->routine_no[2] != 0) return;
    char_move(w);
    // Here y changes only through char_move; once it is 151 or less the animation is stopped and
    // the picture holds.
    if (scene_y(w) <= 151) w->routine_no[2] = 1;
}

static void e6_0027(WORK *w) {
    if (w->routine_no[2] != 0) return;
    char_move(w);
    if (w->cg_type != 255) return;
    // Object 167 follows when this animation reports type 255. The stage change keeps it from
    // being created again on later frames.
    effect_E6_init(167);
    w->routine_no[2] = 1;
}

static void e6_0028(WORK *w) {
    char_move(w);
    // Rewritten every frame, so the picture disappears on type 9 frames and returns on the next
    // frame of another type.
    w->disp_flag = w->cg_type == 9 ? 0 : 1;
}

static void e6_0029(WORK *w) {
    if (w->routine_no[2] == 0) {
        e6_zoom_63(w);
        w->old_rno[1] = 6;
        w->routine_no[2] = 1;
    }
    if (scene_x(w) <= 223) {
        ending_obj_end(w);
        return;
    }
    // Grows by one every 6 frames and stops at 127, so the way from 63 takes 64 steps, or 384
    // frames.
    if (--w->old_rno[1] > 0) return;
    w->old_rno[1] = 6;
    if (w->my_mr.size.x < 127) w->my_mr.size.x = w->my_mr.size.y = (s16)(w->my_mr.size.x + 1);
}

static const s16 e6_0030_tints[4] = {304, 308, 312, 316};
static void e6_0030(WORK *w) {
    // Stage 10 is set by e6_blink_out, so from then on the tint and palette code below is skipped.
    if (w->routine_no[2] >= 10) {
        e6_blink_out(w, 30);
        return;
    }
    // The cast turns a negative value into a large one, so the single test against 4 keeps the
    // tint index in range.
    u16 level = (u16)bg_w.bgw[0].l_limit;
    if (end_w.r_no_2 == 4 && bg_w.bgw[0].r_no_1 == 1 && level < 4) w->my_col_code = e6_0030_tints[level];
    if (!end_etc_flag) return;
    // Overwrites colour rows 327 to 330 with row 343. The update call after it names the same four
    // rows and must follow the copy.
    for (s32 row = 327; row <= 330; row++) memcpy(ColorRAM[row], ColorRAM[343], sizeof ColorRAM[row]);
    palUpdateGhostQTX(327, 4);
    e6_blink_out(w, 30);
}

// Rises for 120 frames, waits for end_etc_flag, then sinks. Stage 0 falls through and moves at
// once.
static void e6_0031(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        w->dir_timer = 120;
        w->routine_no[2] = 1;
        /* fall through */
    case 1:
        e6_add_y(w, scene_fx(1.2));
        if (--w->dir_timer <= 0) w->routine_no[2] = 2;
        return;
    case 2:
        if (!end_etc_flag) return;
        // Clears the flag so that this signal is used up. The descent lasts 121 frames against 120
        // for the rise, so the picture finishes about 1.2 pixels below its start.
        end_etc_flag = 0;
        w->dir_timer = 121;
        w->routine_no[2] = 3;
        return;
    case 3:
        e6_add_y(w, scene_fx(-1.2));
        if (--w->dir_timer <= 0) w->routine_no[2] = 4;
        return;
    default: return;
    }
}

// The three-part finale: two pieces sink, the third brings two more.
static const s32 e6_0032_first[2] = {scene_fx(0.053), scene_fx(0.48)};
static void e6_0032(WORK *w) {
    s16 n = e6_object(w);
    if (n == 174 || n == 175) {
        // Stage 1 lasts 301 frames at each piece's own speed and stage 2 lasts 421 at a common
        // one. Object 174 sinks about 16 pixels, then about 144; stage 3 is rest.
        if (w->routine_no[2] == 0) w->dir_timer = 301, w->routine_no[2] = 1;
        if (w->routine_no[2] == 3) return;
        e6_add_y(w, -(w->routine_no[2] == 1 ? e6_0032_first[n - 174] : scene_fx(0.343)));
        if (--w->dir_timer > 0) return;
        w->dir_timer = 421;
        w->routine_no[2]++;
        return;
    }
    if (n == 176) {
        if (w->routine_no[2] != 0) return;
        char_move(w);
        if (w->cg_type == 0) return;
        // The two new objects run this same routine and take the branch below. The stage change
        // makes this a single event.
        effect_E6_init(177);
        effect_E6_init(178);
        end_etc_flag = 1;
        w->routine_no[2] = 1;
        return;
    }
    // Objects 177 and 178 keep animating throughout but drift for only 121 frames: 177 about 32
    // pixels left, 178 about 5 right.
    char_move(w);
    if (w->routine_no[2] == 0) w->dir_timer = 121, w->routine_no[2] = 1;
    if (w->routine_no[2] == 2) return;
    e6_add_x(w, n == 177 ? scene_fx(-0.267) : scene_fx(0.042));
    if (--w->dir_timer <= 0) w->routine_no[2] = 2;
}

static void e6_0033(WORK *w) {
    if (w->routine_no[2] == 0) {
        w->my_clear_level = 255;
        w->dir_timer = (s16)(end_0_1_time[0] + 120);
        w->routine_no[2] = 1;
        return;
    }
    // The wait covers the set-up frame, so the frame that ends it is the
    // first of the fade.
    if (w->routine_no[2] == 1) {
        if (--w->dir_timer > 0) return;
        w->routine_no[2] = 2;
    }
    // Falls by one a frame and stops at 0, so the whole fade from 255 takes 255 frames.
    if (w->my_clear_level > 0) w->my_clear_level--;
}

// Routines 8 and 11 have no steps of their own: static pictures.
static void e6_static(WORK *w) { (void)w; }

// Indexed by the row's routine column, so the order of the entries is the routine number and the
// static ones must keep their places.
static void (*const effe6_jmp_tbl[34])(WORK *) = {
    e6_0000, e6_0001, e6_0002, e6_0003, e6_0004, e6_0005, e6_0006, e6_0007, e6_static, e6_0009,
    e6_0010, e6_static, e6_0012, e6_0013, e6_0014, e6_0015, e6_0016, e6_0017, e6_0018, e6_0019,
    e6_0020, e6_0021, e6_0022, e6_0023, e6_0024, e6_0025, e6_0026, e6_0027, e6_0028, e6_0029,
    e6_0030, e6_0031, e6_0032, e6_0033,
};

// The first frame: shown and started, with routine 7's colours.
static void e6_first(WORK *w) {
    w->disp_flag = 1;
    e6_start(w, w->char_index, w->old_rno[5]);
    // Routine 7 replaces the common colour set in ending_obj_pull: object 22 gets 300, object 23
    // gets 301 and the rest get 302.
    if (w->routine_no[1] != 7) return;
    s16 n = e6_object(w);
    w->my_col_code = n == 22 ? 300 : n == 23 ? 301 : 302;
    w->my_col_mode = 512;
}

static void e6_draw(WORK *w) {
    if (w->routine_no[1] == 7) disp_pos_trans_entry_r4(w);
    else disp_pos_trans_entry(w);
}

// Called once a frame. Closing is handled first so that an ended object runs no routine, and
// expiry is tested before the first-frame set-up, so an object whose steps have already passed is
// never started or drawn.
void effect_E6_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (ending_obj_closing(w)) return;
    if (w->routine_no[0] == E6_WAIT) {
        w->routine_no[0] = E6_FIRST;
        return;
    }
    // A routine-5 picture drives off after its steps and ends itself.
    if (w->routine_no[1] != 5 && ending_obj_expired(w)) {
        ending_obj_end(w);
        return;
    }
    if (w->routine_no[0] == E6_FIRST) {
        e6_first(w);
        w->routine_no[0] = E6_RUN;
    }
    // As an unsigned value a negative number becomes large, so one comparison sends anything
    // outside the table to the static routine.
    u16 r = (u16)w->routine_no[1];
    (r < 34 ? effe6_jmp_tbl[r] : e6_static)(w);
    // The routine may have ended the object during this call, so the state is tested again before
    // drawing.
    if (w->routine_no[0] == E6_RUN) e6_draw(w);
}
