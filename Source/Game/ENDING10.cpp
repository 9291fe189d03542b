// The endings of fighters 10 to 14.
#include "ENDING.h"
#include "ENDING_DATA.h"
#include "bg.h"
#include "bg_sub.h"
#include "SYS_sub.h"
#include "efff2.h"

// Runs five endings through end_common_main, each described by an END_DEF that pairs layers with
// tables of step functions indexed by scene. A step function acts on the layer behind W and keeps
// its place in W->r_no_1, which has to be 0 when a scene begins. Layers running side by side
// follow one another by reading bg_w.bgw, while objects report through end_etc_flag or move a
// layer's step on themselves. Several scenes write end_w.timer to set how long they still last.
// Fighter 14 also drives the shared map, colour and position globals, so its definition carries a
// setup function.
#define W bgw_ptr
#define SCENE end_w.r_no_2
#define IDLE end_X_com01

static const u32 END_WHITE = 0xffffffffu;

// Waits on an ending object: the object moves the layer's step on from here.
enum { END_WAIT_FOR_OBJECT = 3 };

// ---- Fighter 10 -------------------------------------------------------------

// Every placement of this ending puts x at 256 and y from the table.
static void end_10_place(void) { end_set_xy(256, end_10_pos[SCENE][1]); }

// The layer's l_limit counts 0 .. last, one step every `period` frames.
static void end_10_cycle(s16 last, s16 period) {
    // With last 5 and period 4, l_limit shows 0 to 5 and starts over, a loop of 24 counted frames.
    // Testing >= also brings back a value that lies above last.
    if (!end_count(&W->free)) return;
    W->free = period;
    W->l_limit = (s16)(W->l_limit >= last ? 0 : W->l_limit + 1);
}

static void end_1000_0000(void) {
    if (W->r_no_1 == 0) {
        end_10_place();
        end_layer_on();
        end_obj(76);
        end_text(1);
        W->l_limit = 0;
        W->free = 4;
        W->r_no_1 = 1;
        return;
    }
    end_10_cycle(5, 4);
}

// Scene 1's climb: 180 frames still, then up until layer 1 is through.
static void end_10_climb(s32 speed) {
    // Has no case for step 0: end_10_climb_start must have set step 1 and the count first.
    switch (W->r_no_1) {
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        end_move(1, -speed, 1);
        // Layer 1 enters step 3 when its own scroll has arrived, and that is the common stop for
        // layers 0, 2 and 5. They have no target themselves, so the distance they cover follows
        // from their speeds.
        if (bg_w.bgw[1].r_no_1 > 2) W->r_no_1 = 3;
        break;
    }
}

// The common step 0 of four layers. They share the count of 180, so they begin to climb together.
// A negative obj means no object, which is how layer 0 calls it.
static void end_10_climb_start(s16 fam_x, s16 obj) {
    end_10_place();
    end_set_fam(fam_x, end_10_pos[SCENE][1]);
    if (obj >= 0) end_obj(obj);
    W->free = 180;
    W->r_no_1 = 1;
}

static void end_1000_1000(void) {
    if (W->r_no_1 == 0) {
        // Passing the current family x back in leaves it as it is, and the family y alone is
        // changed.
        end_10_climb_start(W->abs_x, -1);
        end_text(2);
        return;
    }
    // 55296 is about 0.84 of a pixel a call. Layers 1, 2 and 5 climb at 0.5, about 0.69 and 0.25,
    // so the layers shift against each other.
    end_10_climb(55296);
}

// Steps 0 and 1 match the other climbing layers, but this is the layer they wait for, so it
// scrolls to a target instead of using end_10_climb.
static void end_1001_1000(void) {
    switch (W->r_no_1) {
    case 0:
        end_10_climb_start(512, 77);
        break;
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        // The scroll aims at 401 and the clamp at 400, so the layer comes to rest at 400.
        if (!end_scroll(1, -32768, 401, END_FAMILY)) break;
        end_clamp(1, 400, 1);
        // end_10_climb looks for a step above 2 in this layer. A lower number here would leave the
        // other layers climbing.
        W->r_no_1 = 3;
        break;
    }
}

static void end_1002_1000(void) {
    if (W->r_no_1 == 0) {
        end_10_climb_start(512, 78);
        return;
    }
    end_10_climb(45056);
}

// Layer 5 lies outside the ending's used layers: it places its family itself.
static void end_10_layer5_family(void) {
    end_bg_pos_hosei(5);
    end_fam_set(5);
}

static void end_1003_1000(void) {
    if (W->r_no_1 == 0) end_10_climb_start(512, 79);
    else end_10_climb(16384);
    // Stands outside the branches because the family has to be refreshed on each call, after the
    // move, to follow this frame's scroll.
    end_10_layer5_family();
}

static void end_1003_2000(void) {
    if (W->r_no_1 == 0) {
        // Takes the family y from where scene 1's climb left the scroll, so the layer carries on
        // without a jump.
        end_set_fam(512, W->xy[1].disp.pos);
        W->r_no_1 = 1;
    }
    end_10_layer5_family();
}

// Serves scenes 2, 3 and 5, so default is scene 5. Scene 4 has its own function because it keeps
// l_limit cycling.
static void end_1000_2000(void) {
    if (W->r_no_1 != 0) return;
    end_10_place();
    end_layer_on();
    switch (SCENE) {
    case 2:
        W->abs_x = 512;
        end_obj(80);
        end_obj(92);
        end_text(3);
        break;
    case 3:
        end_obj(142);
        end_obj(81);
        end_text(4);
        break;
    default:
        end_obj(82);
        end_obj(83);
        end_text(6);
        break;
    }
    W->r_no_1 = 1;
}

static void end_1000_4000(void) {
    if (W->r_no_1 == 0) {
        end_10_place();
        end_obj(156);
        end_obj(165);
        end_text(5);
        W->l_limit = 0;
        W->free = 8;
        W->r_no_1 = 1;
        return;
    }
    // Five values, 0 to 4, each held for a count of 8, make a loop of 40.
    end_10_cycle(4, 8);
}

static const END_STEP end_1000_steps[6] = {end_1000_0000, end_1000_1000, end_1000_2000,
                                           end_1000_2000, end_1000_4000, end_1000_2000};
static const END_STEP end_1001_steps[6] = {IDLE, end_1001_1000, IDLE, IDLE, IDLE, IDLE};
static const END_STEP end_1002_steps[6] = {IDLE, end_1002_1000, IDLE, IDLE, IDLE, IDLE};
static const END_STEP end_1003_steps[6] = {IDLE, end_1003_1000, end_1003_2000, IDLE, IDLE, IDLE};
// The list {0, 1, 2, 5} pairs by position with the step tables, so the fourth table drives layer
// 5, not layer 3.
static const END_DEF end_10_def = {END_TUNE_A,
                                   6,
                                   timer_10_tbl,
                                   end_10_pos,
                                   4,
                                   {0, 1, 2, 5},
                                   {end_1000_steps, end_1001_steps, end_1002_steps, end_1003_steps},
                                   0x27,
                                   NULL,
                                   NULL,
                                   NULL,
                                   NULL,
                                   NULL, NULL};

void end_10000(s16 pl_num) { end_common_main(&end_10_def, pl_num); }

// ---- Fighter 11 -------------------------------------------------------------

static void end_b00_0000(void) {
    // Serves layer 0 in scenes 0, 2, 4, 5 and 6, so default is scene 6. Scenes 0 and 2 turn this
    // layer off, and end_b01_0000 shows layer 1 in them instead.
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_b_pos[SCENE]);
    W->abs_x = 512;
    switch (SCENE) {
    case 0:
        end_layer_off();
        end_obj(96);
        end_text(1);
        break;
    case 2:
        end_layer_off();
        end_obj(98);
        end_text(0);
        break;
    case 4:
        end_obj(101);
        end_obj(102);
        end_obj(103);
        end_obj(104);
        end_text(3);
        break;
    case 5:
        end_obj(105);
        end_obj(106);
        end_obj(109);
        end_obj(110);
        end_obj(107);
        end_text(4);
        break;
    default:
        end_obj(108);
        end_text(5);
        break;
    }
    W->r_no_1 = 1;
}

static void end_b01_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_place_scroll(end_b_pos[SCENE]);
        W->r_no_1 = 1;
        break;
    case 1:
        // Turned on one call after it was placed, so the layer has its new position before it is
        // shown.
        end_layer_on();
        W->r_no_1 = 2;
        break;
    default:
        end_move(1, -(4 << 16), 0);
        // From 288, 64 calls of 4 pixels bring y to 32, where it jumps back by 256 and the loop
        // starts over.
        if (W->xy[1].disp.pos <= 32) W->xy[1].disp.pos = 288;
        break;
    }
}

static void end_b00_1000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        W->abs_x = 512;
        end_place_scroll(end_b_pos[SCENE]);
        // Cleared before object 97 is created, so step 1 can't react to a flag left set by an
        // earlier scene.
        end_etc_flag = 0;
        end_obj(97);
        end_text(0);
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_etc_flag) break;
        // Leaves 10 on the timer. Step 2 has no case, so the value is written once and can run
        // down.
        end_w.timer = 10;
        W->r_no_1 = 2;
        break;
    }
}

// The stage's vertical quake table, indexed by the quake index the ending
// routine lowers every frame.
static s16 end_11_quake(void) { return bg_quake_offset(quake_y_tbl, bg_w.quake_y_index); }

// The quake index is the clock of this scene. It is set to 24 here and lowered by end_11_frame,
// and when it reaches 0 both layers stop shaking.
static void end_b00_3000(void) {
    switch (W->r_no_1) {
    case 0:
        W->abs_y = 0;
        end_place_scroll(end_b_pos[SCENE]);
        end_layer_on();
        bg_w.quake_y_index = 24;
        end_obj(99);
        end_text(2);
        W->free = 3;
        W->r_no_1 = 1;
        break;
    case 1:
        // Tested before the count, so the end isn't held up by what is left in free. Scroll and
        // family go back to 768 and 0 because the last offset may still be applied.
        if (bg_w.quake_y_index == 0) {
            W->xy[1].disp.pos = 768;
            W->abs_y = 0;
            end_obj(100);
            W->r_no_1 = 2;
            break;
        }
        if (!end_count(&W->free)) break;
        W->free = 3;
        // The offset is taken from the fixed base 768 and not from the current y, so the shake
        // leaves no drift. The family gets the same offset around 0.
        W->xy[1].disp.pos = (s16)(768 + end_11_quake());
        W->abs_y = end_11_quake();
        break;
    }
}

static void end_b01_3000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_place(end_b_pos[SCENE]);
        W->abs_x = 512;
        W->r_no_1 = 1;
        [[fallthrough]];
    case 1:
        // Step 0 falls through to this test, so the index must already be 24 on this layer's first
        // call; at 0 the layer would go straight to step 2 without shaking. Layer 0 sets it and
        // stands first in the layer list.
        if (bg_w.quake_y_index == 0) {
            W->xy[1].disp.pos = 768;
            W->abs_y = 0;
            W->r_no_1 = 2;
            break;
        }
        // Renewed on each call, where layer 0 takes a new offset when its count of 3 runs out.
        W->xy[1].disp.pos = (s16)(768 + end_11_quake());
        W->abs_y = end_11_quake();
        break;
    }
}

static void end_11_frame(void) {
    // Stops at 0, the value that both shake steps read as the end.
    if (bg_w.quake_y_index > 0) bg_w.quake_y_index--;
}

static const END_STEP end_b00_steps[7] = {end_b00_0000, end_b00_1000, end_b00_0000, end_b00_3000,
                                          end_b00_0000, end_b00_0000, end_b00_0000};
static const END_STEP end_b01_steps[7] = {end_b01_0000, IDLE, end_b01_0000, end_b01_3000, IDLE, IDLE, IDLE};
static const END_DEF end_11_def = {END_TUNE_A, 7, timer_b_tbl, end_b_pos, 2, {0, 1}, {end_b00_steps, end_b01_steps},
                                   0x3,        NULL, NULL,     end_11_frame, NULL, NULL, NULL};

void end_11000(s16 pl_num) { end_common_main(&end_11_def, pl_num); }

// ---- Fighter 12 -------------------------------------------------------------

static void end_C00_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_place_scroll(end_c_pos[SCENE]);
        W->abs_y = end_c_pos[SCENE][1];
        end_text(1);
        W->r_no_1 = 1;
        break;
    case 1:
    case 2: {
        // The y before the move is kept to catch the crossing of 304. Going from 304 to 305 starts
        // the effect, going from 305 to 306 doesn't; a plain test for > 304 would start it again
        // on each later call.
        s16 before = W->xy[1].disp.pos;
        s32 reached = end_scroll(1, 1 << 16, 384, END_FAMILY | END_REACH);
        if (before <= 304 && W->xy[1].disp.pos > 304) effect_F2_init();
        // Step 3 also stops layer 1. end_C01_0000 moves at the same one pixel a call for as long
        // as this step is below 3, which keeps the two layers together.
        if (reached) W->r_no_1 = 3;
        break;
    }
    }
}

static void end_C01_0000(void) {
    if (W->r_no_1 == 0) {
        end_layer_on();
        end_place_scroll(end_c_pos[SCENE]);
        W->abs_y = end_c_pos[SCENE][1];
        W->r_no_1 = 1;
        return;
    }
    if (W->r_no_1 == 1 && bg_w.bgw[0].r_no_1 < 3) end_move(1, 1 << 16, 1);
}

static void end_12_open(s16 text) {
    end_place_scroll(end_c_pos[SCENE]);
    end_text(text);
}

static void end_C00_1000(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_c_pos[SCENE]);
    W->abs_x = 512;
    end_obj(57);
    end_text(2);
    W->free = 0;
    W->l_limit = 3;
    W->r_no_1 = 1;
}

// This scene consists of the fade to white alone. W->r_no_2 holds the fade's progress and has to
// start from 0.
static void end_C00_2000(void) {
    if (W->r_no_1 == 0) {
        W->r_no_2 = 0;
        W->r_no_1 = 1;
    }
    end_fade_to_panel(&W->r_no_2, 3, END_WHITE, 20);
}

static void end_C00_3000(void) {
    switch (W->r_no_1) {
    case 0:
        // Scene 2 ended in white, so the panel goes up before the layer is placed and the change
        // of picture stays covered.
        end_white_panel();
        end_12_open(3);
        W->r_no_1 = 1;
        [[fallthrough]];
    case 1:
        // Asked again on each call until the request is accepted. Only then does step 2 wait for
        // the end of the fade-in, so it can't mistake an earlier state for this one.
        if (end_white_in_request()) W->r_no_1 = 2;
        break;
    case 2:
        if (end_fade_in_done()) W->r_no_1 = 3;
        break;
    }
}

static void end_C00_4000(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_c_pos[SCENE]);
    end_obj(59);
    end_text(4);
    W->free = 0;
    W->l_limit = 3;
    W->r_no_1 = 1;
}

static void end_C00_5000(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_c_pos[SCENE]);
    end_obj(60);
    end_obj(153);
    end_text(5);
    W->r_no_1 = 1;
}

static void end_C00_6000(void) {
    switch (W->r_no_1) {
    case 0:
        end_12_open(6);
        W->free = 60;
        W->r_no_1 = 1;
        break;
    case 1:
        // Object 61 follows the text after a count of 60. Step 2 has no case, so it is created
        // once.
        if (!end_count(&W->free)) break;
        end_obj(61);
        W->r_no_1 = 2;
        break;
    }
}

static const END_STEP end_C00_steps[7] = {end_C00_0000, end_C00_1000, end_C00_2000, end_C00_3000,
                                          end_C00_4000, end_C00_5000, end_C00_6000};
static const END_STEP end_C01_steps[7] = {end_C01_0000, IDLE, IDLE, IDLE, IDLE, IDLE, IDLE};
static const END_DEF end_12_def = {END_TUNE_A, 7, timer_c_tbl, end_c_pos, 2, {0, 1}, {end_C00_steps, end_C01_steps},
                                   0x7,        NULL, NULL,     NULL,      NULL, NULL, NULL};

void end_12000(s16 pl_num) { end_common_main(&end_12_def, pl_num); }

// ---- Fighter 13 -------------------------------------------------------------

static void end_d00_1000(void) {
    // Shared by scenes 0, 1 and 5. Scene 1 also gets objects 50 and 51, which come from
    // end_13_scene_change.
    if (W->r_no_1 != 0) return;
    end_fam_on();
    if (SCENE == 5) end_layer_off();
    end_place_scroll(end_d_pos[SCENE]);
    W->abs_x = 512;
    if (SCENE == 1) end_obj(52);
    if (SCENE == 5) end_text(3);
    W->r_no_1 = 1;
}

static void end_d00_2000(void) {
    if (W->r_no_1 == 0) {
        W->r_no_2 = 0;
        W->r_no_1 = 1;
    }
    end_fade_to_panel(&W->r_no_2, 3, END_WHITE, 20);
}

static void end_d00_3000(void) {
    switch (W->r_no_1) {
    case 0:
        end_white_panel();
        end_place_scroll(end_d_pos[SCENE]);
        end_obj(53);
        W->r_no_1 = 1;
        [[fallthrough]];
    case 1:
        if (end_white_in_request()) W->r_no_1 = 2;
        break;
    case 2:
        if (!end_fade_in_done()) break;
        // The text is held back until the fade-in is over, unlike in end_C00_3000, where it goes
        // up together with the white panel.
        end_text(1);
        W->r_no_1 = 3;
        break;
    }
}

static void end_d00_4000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_place(end_d_pos[SCENE]);
        end_text(2);
        end_obj(54);
        end_obj(55);
        W->r_no_1 = 1;
        break;
    case 1:
        // Layer 0 moves half a pixel a call until x passes into 304, while layer 1, placed once by
        // end_d01_4000, stands still.
        if (!end_scroll(0, 32768, 304, END_FAMILY)) break;
        end_clamp(0, 304, 1);
        W->r_no_1 = 2;
        break;
    }
}

static void end_d01_4000(void) {
    if (W->r_no_1 != 0) return;
    end_set_xy(512, 0);
    W->abs_x = 512;
    W->r_no_1 = 1;
}

static void end_d00_6000(void) {
    switch (W->r_no_1) {
    case 0:
        end_fam_on();
        end_place_scroll(end_d_pos[SCENE]);
        W->abs_x = 512;
        end_obj(74);
        end_text(0);
        W->free = 60;
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_count(&W->free)) break;
        // Cleared before object 75 is created, because the shaking step below takes the flag as
        // its signal to end the scene.
        end_etc_flag = 0;
        end_obj(75);
        W->l_limit = 0;
        W->r_no_1 = 2;
        break;
    default: {
        // l_limit tells which way the next shake goes. Starting from 0, y becomes y + 8 and then y
        // again, so two calls cancel out. Scroll and family move alike.
        s16 shake = (s16)(W->l_limit ? -8 : 8);
        W->l_limit ^= 1;
        W->xy[1].disp.pos = (s16)(W->xy[1].disp.pos + shake);
        W->abs_y = (s16)(W->abs_y + shake);
        // The shake belongs to steps 2 and 3, but the flag is tested in step 2 alone. The timer is
        // thus set to 30 once and the picture keeps shaking while it runs down.
        if (W->r_no_1 == 2 && end_etc_flag) {
            end_w.timer = 30;
            W->r_no_1 = 3;
        }
        break;
    }
    }
}

static void end_d00_7000(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_d_pos[SCENE]);
    W->abs_x = 512;
    end_text(4);
    W->r_no_1 = 1;
}

static void end_13_scene_change(void) {
    // There is no step guard here: a call during scene 1 creates both objects, so this relies on
    // being called once per scene.
    if (SCENE != 1) return;
    end_obj(50);
    end_obj(51);
}

static const END_STEP end_d00_steps[8] = {end_d00_1000, end_d00_1000, end_d00_2000, end_d00_3000,
                                          end_d00_4000, end_d00_1000, end_d00_6000, end_d00_7000};
static const END_STEP end_d01_steps[8] = {IDLE, IDLE, IDLE, IDLE, end_d01_4000, IDLE, IDLE, IDLE};
static const END_DEF end_13_def = {END_TUNE_B, 8, timer_d_tbl, end_d_pos, 2, {0, 1}, {end_d00_steps, end_d01_steps},
                                   0x3,        NULL, end_13_scene_change, NULL, NULL, NULL, NULL};

void end_13000(s16 pl_num) { end_common_main(&end_13_def, pl_num); }

// ---- Fighter 14 -------------------------------------------------------------

static const s32 PX_1_5 = 98304, PX_0_25 = 16384;

// Scene 0, layer 0: the climb to the replacement map, the climb with gxy,
// then (moved on by an object) the colour steps while it sinks to 712.
static void end_e00_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_set_xy(320, 768);
        end_set_fam(512, 768);
        end_text(1);
        W->free = 61;
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        end_move(1, -PX_1_5, 1);
        // From 768, 331 calls bring y to 271.5. Its whole part, 271, is the first that isn't above
        // 272.
        if (W->xy[1].disp.pos > 272) break;
        end_obj(25);
        // gxy[1] takes over the layer's full y, fraction included. The copy has to be made before
        // the next step, which lowers both by the same amount.
        gxy[1] = W->xy[1];
        // The number and the map pointer change together: 1 goes with the first map here, 2 with
        // the second map in scene 7.
        nosekae = 1;
        scr_bcm[0] = razmu_nosekae_map1;
        W->r_no_1 = END_WAIT_FOR_OBJECT;
        break;
    case END_WAIT_FOR_OBJECT:
        end_move(1, -PX_1_5, 1);
        // gxy[1] goes on falling after the layer's own y is held at 0. Once it is below -223 the
        // layer is put back to 752 on each call, so it waits at that height until the object sets
        // step 4.
        gxy[1].cal -= PX_1_5;
        if (W->xy[1].cal < 0) W->xy[1].cal = 0;
        if (gxy[1].disp.pos < -223) W->xy[1].cal = 752 << 16;
        break;
    case 4:
        W->l_limit = 0;
        g_kakikae[0] = 1;
        W->free = 6;
        W->r_no_1 = 5;
        [[fallthrough]];
    case 5:
        if (end_count(&W->free)) {
            W->free = 7;
            // l_limit is raised before the table is read, so entry 1 is the first one used. The
            // cap keeps the index at 11, and that entry is written again until the scroll ends.
            if (W->l_limit < 11) W->l_limit++;
            g_number[0] = end_e00_0000_col_tbl[W->l_limit];
        }
        end_move(1, -PX_0_25, 1);
        // At a quarter pixel a call, y goes from 752 to 712.75 in 157 calls and reads as 712. The
        // clamp then sets the resting place.
        if (W->xy[1].disp.pos > 712) break;
        end_clamp(1, 712, 1);
        end_w.timer = 20;
        W->r_no_1 = 6;
        break;
    }
}

static void end_e01_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_place_scroll(end_e_pos[SCENE]);
        end_set_fam(512, 768);
        W->free = 61;
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        end_move(1, -PX_1_5, 1);
        if (W->xy[1].disp.pos > 272) break;
        // The layer is turned off but still moved in the next step, so its y keeps changing until
        // the object sets step 4.
        end_layer_off();
        W->r_no_1 = END_WAIT_FOR_OBJECT;
        break;
    case END_WAIT_FOR_OBJECT:
        end_move(1, -PX_1_5, 1);
        break;
    case 4:
        W->l_limit = 0;
        W->free = 7;
        W->r_no_1 = 5;
        [[fallthrough]];
    case 5:
        if (end_count(&W->free)) {
            W->free = 7;
            if (W->l_limit < 12) W->l_limit++;
        }
        end_move(1, -PX_0_25, 1);
        if (W->xy[1].disp.pos >= -311) break;
        end_clamp(1, -312, 1);
        // Layer 0 writes the same 20 when it arrives, so the later of the two writes is the one
        // that stands.
        end_w.timer = 20;
        W->r_no_1 = 6;
        break;
    }
}

static void end_e02_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_place_scroll(end_e_pos[SCENE]);
        end_set_fam(256, 768);
        end_obj(22);
        end_obj(23);
        end_obj(24);
        end_obj(27);
        end_obj(28);
        W->free = 61;
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        // No test ends this move: half a pixel on x and 2.125 pixels on y (139264 / 65536) per
        // call until the scene changes.
        end_move(0, -32768, 1);
        end_move(1, -139264, 1);
        break;
    }
}

static void end_e00_1000(void) {
    if (W->r_no_1 == 0) {
        end_set_xy(768, 128);
        end_set_fam(512, 128);
        g_kakikae[1] = 1;
        g_number[1] = 0;
        end_text(2);
        W->l_limit = 0;
        W->free = 8;
        W->r_no_1 = 1;
        return;
    }
    // The scroll and the colour steps don't depend on each other. The colours go on after the
    // layer has arrived at 36, because the count below is served in step 2 as well.
    if (W->r_no_1 == 1 && end_scroll(1, -32768, 36, END_FAMILY | END_REACH)) {
        end_clamp(1, 36, 1);
        W->r_no_1 = 2;
    }
    if (!end_count(&W->free)) return;
    W->free = 8;
    W->l_limit++;
    // l_limit keeps counting past 6. The range test confines the table index to 1 to 6, and
    // g_number[1] then holds the last colour step.
    if (W->l_limit >= 1 && W->l_limit <= 6) g_number[1] = end_e00_1000_col_tbl[W->l_limit];
}

static void end_e02_1000(void) {
    if (W->r_no_1 != 0) return;
    // The counterpart is Bg_Off_W(4) in end_e02_4000, so scenes 1 to 4 have to be played in order.
    Bg_On_W(4);
    end_set_xy(768, 0);
    W->abs_x = 512;
    W->r_no_1 = 1;
}

static void end_e00_2000(void) {
    switch (W->r_no_1) {
    case 0:
        // Nothing is placed here: the scroll starts from the y that scene 1 left, which is 36 once
        // its climb is over, and goes to 80 at one pixel a call.
        if (!end_scroll(1, 1 << 16, 80, END_FAMILY | END_REACH)) break;
        end_clamp(1, 80, 1);
        W->free = 79;
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_count(&W->free)) break;
        W->l_limit = 0;
        W->free = 8;
        W->r_no_1 = 2;
        break;
    case 2:
        if (!end_count(&W->free)) break;
        W->free = 8;
        W->l_limit++;
        // Read after the increment, so entries 1 to 7 are used, a count of 8 apart. The step ends
        // at 7, which keeps the index from going further.
        g_number[1] = end_e00_2000_col_tbl[W->l_limit];
        if (W->l_limit < 7) break;
        end_w.timer = 120;
        W->r_no_1 = 3;
        break;
    default:
        // Ends the colour stepping that scene 1 switched on with g_kakikae[1] = 1. It comes a call
        // after the last colour step, so that step is not overwritten at once.
        g_kakikae[1] = 0;
        g_number[1] = 0;
        break;
    }
}

static void end_e02_2000(void) {
    if (W->r_no_1 == 0) {
        end_set_xy(768, 256);
        end_set_fam(512, 256);
        W->r_no_1 = 1;
        return;
    }
    if (W->r_no_1 == 1 && end_scroll(1, 61440, 431, END_FAMILY)) W->r_no_1 = 2;
}

static void end_e00_3000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_off();
        end_set_xy(256, 0);
        W->abs_x = 512;
        end_obj(26);
        end_text(0);
        W->r_no_1 = 1;
        break;
    case 1:
        break; // an ending object moves the step on
    case 2:
        W->free = 47;
        W->r_no_1 = 3;
        [[fallthrough]];
    case 3:
        // Comes before the count is tested, so it is also done on the call where the count runs
        // out.
        Frame_Up(192, 48, 1);
        if (end_count(&W->free)) W->r_no_1 = 4;
        break;
    case 4:
        // The request is repeated until it is accepted, and the cut is refused from then on. Step
        // 5 has to allow it again once the fade is complete, or it would stay refused after this
        // scene.
        if (!Request_Fade(3)) break;
        end_cut_refuse();
        W->r_no_1 = 5;
        break;
    case 5:
        if (!end_fade_complete()) break;
        end_cut_allow();
        end_w.timer = 10;
        end_white_panel();
        Frame_Down(192, 48, 16);
        W->r_no_1 = 6;
        break;
    default:
        Frame_Down(192, 48, 3);
        // Put up again on each call so the picture stays covered until scene 4 begins with its own
        // white panel.
        end_white_panel();
        break;
    }
}

static void end_e02_3000(void) {
    if (W->r_no_1 == 0) {
        end_set_xy(768, 408);
        end_set_fam(512, 408);
        W->r_no_1 = 1;
        return;
    }
    if (W->r_no_1 == 1 && end_scroll(1, -PX_1_5, 352, END_FAMILY | END_REACH)) {
        end_clamp(1, 352, 1);
        W->r_no_1 = 2;
    }
}

static void end_e00_4000(void) {
    switch (W->r_no_1) {
    case 0:
        end_white_panel();
        Zoomf_Init();
        end_set_xy(256, 0);
        W->abs_x = 512;
        end_obj(29);
        end_obj(30);
        W->r_no_1 = 1;
        [[fallthrough]];
    case 1:
        if (end_white_in_request()) W->r_no_1 = 2;
        break;
    case 2:
        if (end_fade_in_done()) W->r_no_1 = 3;
        break;
    case 3:
        // Starts after the fade-in is over. A quarter pixel a call takes y from 0 to 64 in 256
        // calls.
        if (!end_scroll(1, PX_0_25, 64, END_FAMILY | END_REACH)) break;
        end_clamp(1, 64, 1);
        W->r_no_1 = 4;
        break;
    }
}

static void end_e02_4000(void) {
    switch (W->r_no_1) {
    case 0:
        end_set_xy(768, 0);
        W->abs_x = 512;
        W->r_no_1 = 1;
        break;
    case 1:
        Bg_Off_W(4);
        W->r_no_1 = 2;
        break;
    }
}

static void end_e00_5000(void) {
    if (W->r_no_1 != 0) return;
    end_place(end_e_pos[SCENE]);
    end_set_fam(512, 0);
    end_layer_on();
    end_text(3);
    W->r_no_1 = 1;
}

static void end_e00_6000(void) {
    switch (W->r_no_1) {
    case 0:
        end_place_scroll(end_e_pos[SCENE]);
        W->abs_y = 0;
        end_layer_off();
        end_obj(30);
        // Cleared before object 31 is created, since step 1 waits for this flag to start the
        // closing fade.
        end_etc_flag = 0;
        end_obj(31);
        end_text(4);
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_etc_flag) break;
        W->free = 11;
        W->r_no_1 = 2;
        break;
    case 2:
        if (!end_count(&W->free)) break;
        // Cleared right before the fade is first served, because the field carries the fade's
        // progress and may hold a value from an earlier scene.
        W->r_no_2 = 0;
        W->r_no_1 = 3;
        [[fallthrough]];
    default:
        end_fade_to_panel(&W->r_no_2, 3, END_WHITE, 10);
        break;
    }
}

static void end_e00_7000(void) {
    switch (W->r_no_1) {
    case 0:
        end_white_panel();
        nosekae = 2;
        scr_bcm[0] = razmu_nosekae_map2;
        end_set_xy(256, 816);
        end_set_fam(512, 816);
        end_layer_on();
        end_text(5);
        // l_limit2 latches the end of the fade-in. It is kept apart from r_no_1 because the scroll
        // and the fade-in run at the same time and may end in either order.
        W->l_limit2 = 0;
        W->r_no_1 = 1;
        [[fallthrough]];
    case 1:
        if (end_white_in_request()) W->r_no_1 = 2;
        break;
    default:
        // 12288 is 0.1875 of a pixel, so the way from 816 to 696 takes 640 calls. The step 3 set
        // on arrival also stops layers 1 and 2.
        if (W->r_no_1 == 2 && end_scroll(1, -12288, 696, END_FAMILY | END_REACH)) {
            end_clamp(1, 696, 1);
            W->r_no_1 = 3;
        }
        if (W->l_limit2 == 0 && end_fade_in_done()) W->l_limit2 = 1;
        break;
    }
}

// Layers 1 and 2 of the last scene climb until layer 0 has reached 696.
static void end_14_climb_with_layer0(s32 speed) {
    // The callers pass 0.4375 and 0.375 of a pixel, both faster than layer 0. They start on their
    // second call, without waiting for layer 0's fade request to be accepted.
    if (bg_w.bgw[0].r_no_1 < 3) end_move(1, -speed, 1);
}

static void end_e01_7000(void) {
    if (W->r_no_1 == 0) {
        end_place_scroll(end_e_pos[SCENE]);
        end_set_fam(512, 768);
        end_obj(35);
        W->r_no_1 = 1;
        return;
    }
    end_14_climb_with_layer0(28672);
}

static void end_e02_7000(void) {
    if (W->r_no_1 == 0) {
        end_place_scroll(end_e_pos[SCENE]);
        end_set_fam(512, 768);
        end_obj(32);
        end_obj(33);
        end_obj(34);
        W->r_no_1 = 1;
        return;
    }
    end_14_climb_with_layer0(24576);
}

static void end_14_setup(void) {
    // Clears what an earlier showing leaves behind: the last scene leaves nosekae at 2, and
    // g_kakikae[0] stays 1 after scene 0. Without this, scene 0 would start with both still set.
    nosekae = 0;
    g_kakikae[0] = g_kakikae[1] = 0;
    g_number[0] = g_number[1] = 0;
    gxy[1].cal = 0;
}

static const END_STEP end_e00_steps[8] = {end_e00_0000, end_e00_1000, end_e00_2000, end_e00_3000,
                                          end_e00_4000, end_e00_5000, end_e00_6000, end_e00_7000};
// Layer 1 has work of its own in scenes 0 and 7, layer 2 in scenes 0 to 4 and 7. The position of
// an entry is its scene number, so the fillers can't be left out.
static const END_STEP end_e01_steps[8] = {end_e01_0000, IDLE, IDLE, IDLE, IDLE, IDLE, IDLE, end_e01_7000};
static const END_STEP end_e02_steps[8] = {end_e02_0000, end_e02_1000, end_e02_2000, end_e02_3000,
                                          end_e02_4000, IDLE,         IDLE,         end_e02_7000};
static const END_DEF end_14_def = {END_TUNE_B,   8,   timer_e_tbl, end_e_pos, 3, {0, 1, 2},
                                   {end_e00_steps, end_e01_steps, end_e02_steps},
                                   0x7,          end_14_setup, NULL, NULL, NULL, NULL, NULL};

void end_14000(s16 pl_num) { end_common_main(&end_14_def, pl_num); }
