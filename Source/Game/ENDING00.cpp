// The endings of fighters 0 to 4.
#include "ENDING.h"
#include "ENDING_DATA.h"
#include "bg.h"
#include "sc_sub.h"
#include "SYS_sub.h"
#include "MTRANS.h"
#include "effh1.h"

// Describes five endings as tables of scene steps, one table for each layer, which end_common_main
// runs through the END_DEF of the fighter. A step is a small state machine on the current layer:
// r_no_1 is its state, free and l_limit count frames, and r_no_2 counts the sub-steps of a fade.
// State 0 places the layer and creates texts and objects; later states wait, scroll, shake or
// fade. A scene ends when its table time runs out or when a step sets end_w.timer. Layers run in
// list order, so within a frame a later layer sees the end_etc_flag set by an earlier one.
#define W bgw_ptr
// The scene number lives in end_w.r_no_2; W->r_no_2 is a different counter, the layer's own
// sub-step.
#define SCENE end_w.r_no_2
#define IDLE end_X_com01

// ---- Fighter 0 --------------------------------------------------------------

static void end_000_0000(void) {
    // Acts on the first frame of the scene only; the 1 stored below blocks it until the next scene
    // change.
    if (W->r_no_1 != 0) return;
    end_place(end_0_pos[SCENE]);
    end_layer_on();
    end_obj(168);
    end_text(1);
    W->r_no_1 = 1;
}

// A chain of waits that ends in a white-out, which closes the scene itself by zeroing the scene
// timer. end_count(120) would wait 120 calls, while the end_count1 used in states 2, 5 and 6 takes
// one more, so 120 there means 121.
static void end_000_0001(void) {
    switch (W->r_no_1) {
    case 0:
        end_place(end_0_pos[SCENE]);
        end_layer_on();
        end_obj(169);
        end_obj(171);
        end_text(2);
        W->free = end_0_1_time[0];
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_count(&W->free)) break;
        end_obj(170);
        W->free = 120;
        W->r_no_1 = 2;
        break;
    case 2:
        if (!end_count1(&W->free)) break;
        // From here the skip stays refused through the white-out, until scene 2 has faded in.
        end_cut_refuse();
        W->free = 180;
        W->r_no_1 = 3;
        break;
    case 3:
        if (end_count(&W->free)) W->r_no_1 = 4;
        break;
    case 4:
        end_etc_flag = 1;
        W->free = 120;
        W->r_no_1 = 5;
        break;
    case 5:
        if (!end_count1(&W->free)) break;
        Fade_Flag = 0;
        W->free = 300;
        W->r_no_1 = 6;
        break;
    case 6:
        if (!end_count1(&W->free)) break;
        // end_white_out counts its sub-steps in r_no_2 and has to start from 0.
        W->r_no_2 = 0;
        W->r_no_1 = 7;
        break;
    default:
        end_white_out(&W->r_no_2, &W->free);
        break;
    }
}

static void end_000_0002(void) {
    switch (W->r_no_1) {
    case 0:
        // The scene before ended behind a white panel. The panel continues here until the fade is
        // accepted, and only then is the layer moved, so the jump is not seen.
        if (!end_white_in_request()) break;
        end_place(end_0_pos[SCENE]);
        end_obj(172);
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_fade_in_done()) break;
        end_text(3);
        W->r_no_1 = 2;
        break;
    }
}

static void end_000_0003(void) {
    if (W->r_no_1 != 0) return;
    end_place(end_0_pos[SCENE]);
    end_obj(173);
    end_text(4);
    W->r_no_1 = 1;
}

// The falling scroll of scene 4, whose base position (hos_xy[1]) keeps the
// quake offsets from accumulating; `extra` is this frame's offset.
static void end_00_fall(s16 extra) {
    // The speed goes into the base alone and the offset is added afresh. With a base of 181 and an
    // offset of 3 the layer stands at 184; on the next frame, with no offset, it is back on the
    // base path.
    W->hos_xy[1].cal += W->speed_y;
    W->xy[1].cal = W->hos_xy[1].cal + ((s32)extra << 16);
    W->abs_y = W->xy[1].disp.pos;
}

// Gives a table offset only on the frame when a hold runs out and 0 on the frames between, so each
// shake lasts one frame.
static s16 end_00_quake_offset(void) { return end_quake_step(end00_quake_timer) ? end00_quake_tbl2[W->frame_deff] : 0; }

// Layer 0 of the last scene: a slow scroll, a shaking fall, a fade to black, and black until the
// scene ends.
static void end_000_0004(void) {
    switch (W->r_no_1) {
    case 0:
        end_set_xy(256, 112);
        end_set_fam(256, 112);
        end_text(5);
        // State 1 moves 301 times: 301 * 14854 / 65536 is about 68, which takes y from 112 to 180,
        // the height where state 2 picks it up.
        W->speed_y = 14854;
        W->l_limit = 300;
        W->r_no_1 = 1;
        break;
    case 1:
        end_move(1, W->speed_y, 1);
        if (end_count1(&W->l_limit)) W->r_no_1 = 2;
        break;
    case 2:
        end_obj(176);
        W->frame_deff = 0;
        // A hold of 1 makes the quake step below fire at once and load the next hold from the
        // table.
        W->free = 1;
        if (end_quake_step(end00_quake_timer)) {
            end_set_xy(end_0_pos[SCENE][0], (s16)(180 + end00_quake_tbl[W->frame_deff]));
            W->abs_y = W->xy[1].disp.pos;
        }
        end_etc_flag = 2;
        FadeInit();
        W->speed_y = 11234;
        // The base starts with one frame of fall already added.
        W->hos_xy[1].cal = (180 << 16) + 11234;
        W->xy[1] = W->hos_xy[1];
        W->abs_y = 180;
        W->l_limit = 419;
        W->r_no_1 = 5;
        break;
    case 5:
        end_00_fall(end_00_quake_offset());
        // The counter runs from 419 to 29 without a fade; then the 30 calls from 29 down to 0 each
        // call FadeOut, which makes 420 frames in this state.
        if (W->l_limit > 29) {
            W->l_limit--;
            break;
        }
        FadeOut(1, 8, 1);
        if (W->l_limit-- != 0) break;
        W->r_no_1 = 6;
        ToneDown(255, 0);
        FadeInit();
        break;
    case 6:
        // ToneDown is repeated on each frame of this state, and again by the finish routines, so
        // that black holds into the driver's cover.
        ToneDown(255, 0);
        end_w.timer = 0;
        W->xy[1].cal = (s32)(248 + end_00_quake_offset()) << 16;
        W->abs_y = W->xy[1].disp.pos;
        break;
    }
}

// Layer 1 of the last scene. It uses the same count of 300 as layer 0, so both leave their scroll
// on the same frame.
static void end_001_0004(void) {
    switch (W->r_no_1) {
    case 0:
        end_set_xy(256, 0);
        end_set_fam(256, 0);
        end_obj(174);
        end_obj(175);
        W->speed_y = 11359;
        W->l_limit = 300;
        W->r_no_1 = 1;
        break;
    case 1:
        end_move(1, W->speed_y, 1);
        if (end_count1(&W->l_limit)) W->r_no_1 = 2;
        break;
    case 2:
        W->r_no_1 = 3;
        break;
    case 3:
        // Layer 0 set the flag in its state 2 one frame earlier. The 30 delays the first shake of
        // this layer to the 30th call of the last state.
        if (end_etc_flag) W->free = 30;
        W->frame_deff = 0;
        W->r_no_1 = 4;
        break;
    default:
        if (!end_quake_step(end00_quake_timer)) break;
        // The offset is added to a fixed 48, so the shakes do not add up; between shakes the layer
        // keeps its last place.
        end_set_xy(256, (s16)(48 + end00_quake_tbl2[W->frame_deff]));
        W->abs_y = W->xy[1].disp.pos;
        break;
    }
}

// No fade to the credits: the screen stays black through the driver's cover.
static void end_00_finish(void) {
    ToneDown(255, 0);
    FadeInit();
    end_layer_placement();
    Bg_Off_W(15);
}

// Needed when the skip ends the last scene: the routine then runs once more before the driver sees
// end_flag.
static void end_00_finished(void) { ToneDown(255, 0); }

// Bit 1 is layer 1, which stays off while its steps are idle.
static void end_00_setup(void) { Bg_Off_W(2); }

static const END_STEP end_000_steps[5] = {end_000_0000, end_000_0001, end_000_0002, end_000_0003, end_000_0004};
static const END_STEP end_001_steps[5] = {IDLE, IDLE, IDLE, IDLE, end_001_0004};
// The mask 0x3 restarts layers 0 and 1 at each scene change. The hooks filled in are setup_extra,
// finish and finished.
static const END_DEF end_0_def = {
    END_TUNE_A, 5, timer_0_tbl, end_0_pos, 2, {0, 1}, {end_000_steps, end_001_steps}, 0x3,
    end_00_setup, NULL, NULL, end_00_finish, end_00_finished, NULL};

void end_00000(s16 pl_num) { end_common_main(&end_0_def, pl_num); }

// ---- Fighter 1 --------------------------------------------------------------

static void end_100_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_place(end_1_pos[SCENE]);
        end_layer_on();
        end_obj(161);
        end_text(1);
        W->free = 70;
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        // Half a pixel a frame to the right. Without END_REACH the test first holds at 385, and
        // the clamp then brings scroll and family back to 384.
        if (!end_scroll(0, 32768, 384, END_FAMILY)) break;
        end_clamp(0, 384, 1);
        W->free = 90;
        W->r_no_1 = 3;
        break;
    case 3:
        if (!end_count(&W->free)) break;
        W->r_no_2 = 0;
        W->r_no_1 = 4;
        break;
    default:
        end_white_out(&W->r_no_2, &W->free);
        break;
    }
}

static void end_100_0001(void) {
    switch (W->r_no_1) {
    case 0:
        if (!end_white_in_request()) break;
        end_place_scroll(end_1_pos[SCENE]);
        // The family is set apart from the scroll, which end_place would have tied to the same x.
        end_set_fam(512, 0);
        end_obj(163);
        end_text(2);
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_fade_in_done()) W->r_no_1 = 2;
        break;
    }
}

// Serves scenes 2 and 3; object 164 belongs to scene 2 alone.
static void end_100_0002(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_1_pos[SCENE]);
    if (SCENE == 2) {
        end_obj(164);
        end_text(3);
    } else {
        end_text(4);
    }
    W->r_no_1 = 1;
}

static void end_100_0004(void) {
    switch (W->r_no_1) {
    case 0:
        end_place_scroll(end_1_pos[SCENE]);
        // The family waits at y 240 only until the first scroll step, which replaces it with the
        // whole part of the scroll's y.
        end_set_fam(end_1_pos[SCENE][0], 240);
        end_obj(166);
        end_text(5);
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_scroll(1, 16384, 273, END_FAMILY | END_REACH)) W->r_no_1 = 2;
        break;
    }
}

// Scenes 2 and 3 share one step function, which tells them apart by SCENE.
static const END_STEP end_100_steps[5] = {end_100_0000, end_100_0001, end_100_0002, end_100_0002, end_100_0004};
static const END_DEF end_1_def = {END_TUNE_A, 5, timer_1_tbl, end_1_pos, 1, {0}, {end_100_steps}, 0x3,
                                  NULL,       NULL, NULL,        NULL,      NULL, NULL};

void end_01000(s16 pl_num) { end_common_main(&end_1_def, pl_num); }

// ---- Fighter 2 --------------------------------------------------------------

static void end_200_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_text(1);
        end_layer_on();
        end_place_scroll(end_2_pos[SCENE]);
        W->free = 30;
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        // No END_FAMILY flag, so the family keeps its y while the scroll climbs. The test holds at
        // 512 and the clamp drops the remaining fraction.
        if (!end_scroll(1, -49152, 513, 0)) break;
        end_clamp(1, 512, 0);
        W->r_no_1 = 3;
        break;
    }
}

// Layers 0 and 1 start from the same table position and scroll at the same quarter pixel a frame,
// so they move together. Object 124 appears once x has come down to 192.
static void end_200_1000(void) {
    switch (W->r_no_1) {
    case 0:
        end_text(2);
        end_place_scroll(end_2_pos[SCENE]);
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_scroll(0, -16384, 193, END_FAMILY)) break;
        end_obj(124);
        W->r_no_1 = 2;
        break;
    }
}

static void end_201_1000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_place(end_2_pos[SCENE]);
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_scroll(0, -16384, 193, END_FAMILY)) W->r_no_1 = 2;
        break;
    }
}

static void end_202_1000(void) {
    switch (W->r_no_1) {
    case 0:
        end_set_xy(512, 256);
        end_set_fam(512, 0);
        end_obj(123);
        W->r_no_1 = 1;
        break;
    case 1:
        // Three times the speed of the other two layers. From 512 the limit is passed after 511
        // frames: 511 * 0.75 is 383.25, which leaves 128.75, a whole part of 128.
        if (end_scroll(0, -49152, 129, END_FAMILY)) W->r_no_1 = 2;
        break;
    }
}

static void end_200_2000(void) {
    if (W->r_no_1 != 0) return;
    end_layer_on();
    end_text(3);
    // Scene 1 dragged the family along with its scroll, so it is put back to x 512; the scroll
    // itself stays where it was.
    end_set_fam(512, 0);
    end_obj(125);
    end_obj(126);
    W->r_no_1 = 1;
}

// Serves scenes 3 and 4, which differ only in position and text.
static void end_200_3000(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_2_pos[SCENE]);
    end_text(SCENE == 3 ? 4 : 5);
    W->r_no_1 = 1;
}

static void end_201_3000(void) {
    if (W->r_no_1 != 0) return;
    // The idle step of scene 2 switched this layer off, so it has to be switched on again.
    end_layer_on();
    end_place_scroll(end_2_pos[SCENE]);
    W->r_no_1 = 1;
}

static void end_202_3000(void) {
    switch (W->r_no_1) {
    case 0:
        end_set_xy(512, 256);
        end_set_fam(512, 0);
        end_obj(127);
        W->r_no_1 = 1;
        break;
    case 1:
        // Moves right by half a pixel a frame and stops at 560, the first whole position beyond
        // 559.
        if (end_scroll(0, 32768, 559, END_FAMILY)) W->r_no_1 = 2;
        break;
    }
}

static void end_202_4000(void) {
    if (W->r_no_1 != 0) return;
    // Only the scroll is placed; the family stays where the movement of scene 3 left it.
    end_place_scroll(end_2_pos[SCENE]);
    end_obj(128);
    W->r_no_1 = 1;
}

static const END_STEP end_200_steps[5] = {end_200_0000, end_200_1000, end_200_2000, end_200_3000, end_200_3000};
static const END_STEP end_201_steps[5] = {IDLE, end_201_1000, IDLE, end_201_3000, end_201_3000};
static const END_STEP end_202_steps[5] = {IDLE, end_202_1000, IDLE, end_202_3000, end_202_4000};
static const END_DEF end_2_def = {
    END_TUNE_A, 5, timer_2_tbl, end_2_pos, 3, {0, 1, 2}, {end_200_steps, end_201_steps, end_202_steps}, 0x7,
    NULL,       NULL, NULL,     NULL,      NULL, NULL};

void end_02000(s16 pl_num) { end_common_main(&end_2_def, pl_num); }

// ---- Fighter 3 --------------------------------------------------------------

// Every placement of this ending puts the family at x 512.
static void end_3_place(void) {
    end_place_scroll(end_3_pos[SCENE]);
    end_set_fam(512, 0);
}

// Serves scenes 0 and 1. The layer is switched on in the first and simply stays on.
static void end_300_0000(void) {
    if (W->r_no_1 != 0) return;
    end_3_place();
    if (SCENE == 0) {
        end_layer_on();
        end_obj(154);
        end_text(1);
    } else {
        end_obj(155);
        end_text(2);
    }
    W->r_no_1 = 1;
}

static void end_300_0002(void) {
    switch (W->r_no_1) {
    case 0:
        end_3_place();
        end_text(3);
        W->free = 600;
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_count(&W->free)) break;
        W->r_no_2 = 0;
        W->r_no_1 = 2;
        break;
    default:
        // Called until the scene ends, since it draws the white panel each time; the 20 leaves the
        // scene 20 more frames once the fade is complete.
        end_fade_to_panel(&W->r_no_2, 3, 0xffffffffu, 20);
        break;
    }
}

static void end_300_0003(void) {
    switch (W->r_no_1) {
    case 0:
        end_white_panel();
        end_3_place();
        // Has to follow end_3_place, which sets the family's y to 0.
        W->abs_y = 544;
        end_obj(157);
        end_obj(179);
        end_text(4);
        W->r_no_1 = 1;
        // Falling through asks for the fade on the very first frame.
        [[fallthrough]];
    case 1:
        if (end_panel_fade_request(2, 0xffffffffu)) W->r_no_1 = 2;
        break;
    case 2:
        if (end_fade_in_done()) W->r_no_1 = 3;
        break;
    case 3:
        // With END_REACH the test already holds at a whole part of 448, for instance at 448.75;
        // the clamp removes that fraction.
        if (!end_scroll(1, -16384, 448, END_FAMILY | END_REACH)) break;
        end_clamp(1, 448, 1);
        W->r_no_1 = 4;
        break;
    }
}

static void end_301_0003(void) {
    if (W->r_no_1 != 0) return;
    end_3_place();
    W->r_no_1 = 1;
}

static void end_300_0004(void) {
    switch (W->r_no_1) {
    case 0:
        end_3_place();
        end_obj(158);
        // Cleared before object 159 is created, so a value left by an earlier scene is gone; state
        // 1 sets it to 1 at the end.
        end_etc_flag = 0;
        end_obj(159);
        end_text(5);
        W->free = 540;
        W->l_limit = -1;
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_count1(&W->free)) break;
        // l_limit starts at -1, so it passes 0, 1 and 2 with a wait of 17 calls each and stops at
        // 3. The state lasts 541 + 3 * 17 = 592 frames.
        if (++W->l_limit < 3) {
            W->free = 16;
            break;
        }
        end_w.timer = 50;
        end_etc_flag = 1;
        W->r_no_1 = 2;
        break;
    }
}

static void end_300_0005(void) {
    if (W->r_no_1 != 0) return;
    end_3_place();
    end_obj(160);
    end_text(6);
    W->r_no_1 = 1;
}

// Stands in the last slot, setup_between, so it runs after common_end_init00 and before
// common_end_init01.
static void end_03_setup(void) { setup_dma_group(0, 1); }

static const END_STEP end_300_steps[6] = {end_300_0000, end_300_0000, end_300_0002,
                                          end_300_0003, end_300_0004, end_300_0005};
static const END_STEP end_301_steps[6] = {IDLE, IDLE, IDLE, end_301_0003, IDLE, IDLE};
static const END_DEF end_3_def = {END_TUNE_B, 6, timer_3_tbl, end_3_pos, 2, {0, 1}, {end_300_steps, end_301_steps},
                                  0x3,        NULL, NULL, NULL, NULL, NULL, end_03_setup};

void end_03000(s16 pl_num) { end_common_main(&end_3_def, pl_num); }

// ---- Fighter 4 --------------------------------------------------------------

static void end_400_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_text(1);
        end_layer_on();
        end_set_xy(720, 768);
        end_set_fam(720, 0);
        W->r_no_1 = 1;
        break;
    case 1:
        // From 720 at half a pixel a frame, 608 frames reach exactly 416, which is not yet past
        // the limit. Frame 609 gives 415.5 and the clamp returns it to 416.
        if (!end_scroll(0, -32768, 416, END_FAMILY)) break;
        end_clamp(0, 416, 1);
        W->r_no_1 = 2;
        break;
    }
}

static void end_401_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_place(end_4_pos[SCENE]);
        end_obj(93);
        effect_H1_init();
        W->r_no_1 = 1;
        break;
    case 1:
        // Runs at three quarters of a pixel a frame against the half pixel of layers 0 and 2, and
        // stops at 160.
        if (end_scroll(0, -49152, 161, END_FAMILY)) W->r_no_1 = 2;
        break;
    }
}

static void end_402_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_place(end_4_pos[SCENE]);
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_scroll(0, -32768, 161, END_FAMILY)) W->r_no_1 = 2;
        break;
    }
}

// Scene 1's descent: 300 frames still, then 239 frames of slide with the
// family following both ways.
static void end_4_descent(s32 dx, s32 dy) {
    switch (W->r_no_1) {
    case 1:
        if (!end_count(&W->free)) break;
        W->free = 239;
        W->r_no_1 = 2;
        break;
    case 2:
        end_move(0, dx, 1);
        end_move(1, dy, 1);
        if (end_count(&W->free)) W->r_no_1 = 3;
        break;
    }
}

// Leaves r_no_1 at 1, the first state that end_4_descent handles; the count of 300 starts on the
// next frame.
static void end_4_descent_start(void) {
    end_place_scroll(end_4_pos[SCENE]);
    end_set_fam(end_4_pos[SCENE][0], end_4_pos[SCENE][1]);
    W->free = 300;
    W->r_no_1 = 1;
}

static void end_400_1000(void) {
    if (W->r_no_1 == 0) {
        end_text(2);
        end_4_descent_start();
        // Replaces the family position just set. It holds for the 300 still frames, after which
        // the slide ties the family to the scroll.
        end_set_fam(512, 256);
        return;
    }
    end_4_descent(-20480, 12288);
}

static void end_401_1000(void) {
    if (W->r_no_1 == 0) {
        end_4_descent_start();
        end_obj(95);
        return;
    }
    // Twice the speed of layer 0 on both axes: over 239 frames about 149 pixels in x and 90 in y,
    // against 75 and 45.
    end_4_descent(-40960, 24576);
}

static void end_402_1000(void) {
    if (W->r_no_1 == 0) {
        end_4_descent_start();
        end_obj(94);
        return;
    }
    end_4_descent(-40960, 16384);
}

// A zoom from 30 steps in, back out one step at a time about (x, y); every
// `period` frames `count` times; then the scene ends after `end` frames.
static void end_4_zoom_out(s16 x, s16 y, s16 count, s16 period, s16 end) {
    switch (W->r_no_1) {
    case 1:
        // Resets the zoom that the scene before left behind, so the 30 steps start from the same
        // state each time.
        Zoomf_Init();
        Frame_Up(x, y, 30);
        W->free = count;
        W->l_limit = 0;
        W->r_no_1 = 2;
        break;
    case 2:
        if (++W->l_limit < period) break;
        W->l_limit = 0;
        Frame_Down(x, y, 1);
        if (end_count(&W->free)) W->r_no_1 = 3;
        break;
    case 3:
        // The timer is written a frame after the last zoom step; 0 ends the scene on the next
        // call.
        end_w.timer = end;
        W->r_no_1 = 4;
        break;
    }
}

static void end_401_2000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_text(0);
        end_place_scroll(end_4_pos[SCENE]);
        end_set_fam(512, 0);
        Frame_Up(192, 112, 30);
        // One step back on each of 51 frames, after which state 2 ends the scene.
        W->free = 51;
        W->r_no_1 = 1;
        break;
    case 1:
        // end_04_scene_change refused the skip on entry, so it cannot be taken on the frame that
        // sets up the zoom; from the second frame it is allowed again.
        end_cut_allow();
        Frame_Down(192, 112, 1);
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        end_w.timer = 0;
        W->r_no_1 = 3;
        break;
    }
}

static void end_401_3000(void) {
    if (W->r_no_1 == 0) {
        end_place_scroll(end_4_pos[SCENE]);
        W->r_no_1 = 1;
        return;
    }
    // State 0 only places the layer, so the zoom starts on the scene's second frame: 48 steps, one
    // a frame, and the scene ends without a pause.
    end_4_zoom_out(176, 128, 48, 1, 0);
}

static void end_401_4000(void) {
    if (W->r_no_1 == 0) {
        end_place_scroll(end_4_pos[SCENE]);
        W->r_no_1 = 1;
        return;
    }
    // 46 steps at two frames each take 92 frames; the scene then holds for 60 more.
    end_4_zoom_out(160, 128, 46, 2, 60);
}

// The skip is refused from the first frame of the zoom scene.
static void end_04_scene_change(void) {
    if (SCENE == 2) end_cut_refuse();
}

static const END_STEP end_400_jp[5] = {end_400_0000, end_400_1000, IDLE, IDLE, IDLE};
static const END_STEP end_401_jp[5] = {end_401_0000, end_401_1000, end_401_2000, end_401_3000, end_401_4000};
static const END_STEP end_402_jp[5] = {end_402_0000, end_402_1000, IDLE, IDLE, IDLE};
// The mask 0x7 restarts all three layers at each scene change. Layers 0 and 2 are idle from scene
// 2 on, which leaves the zoom scenes to layer 1.
static const END_DEF end_4_def = {
    END_TUNE_A, 5, timer_4_tbl, end_4_pos, 3, {0, 1, 2}, {end_400_jp, end_401_jp, end_402_jp}, 0x7,
    NULL,       end_04_scene_change, NULL, NULL, NULL, NULL};

void end_04000(s16 pl_num) { end_common_main(&end_4_def, pl_num); }
