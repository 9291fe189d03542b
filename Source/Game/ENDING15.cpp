// The endings of fighters 15 to 19, with fighter 19's rippling sea.
#include "ENDING.h"
#include "ENDING_DATA.h"
#include "bg.h"
#include "bg_sub.h"
#include "SYS_sub.h"
#include "Game.h"
#include "seqs.h"
#include "njdp2d.h"
#include "ppg.h"
#include "host/ks_system.h"

// The step functions below work on the layer that bgw_ptr points to, so r_no_1 and the counters
// belong to that layer, while SCENE comes from end_w and is common to all layers of the ending. A
// step does its setup when it finds r_no_1 at 0, so the counter must be 0 again whenever a new
// scene starts.
#define W bgw_ptr
#define SCENE end_w.r_no_2
#define IDLE end_X_com01

static const u32 END_BLACK = 0xff000000u;

// Phase of the sea wave, kept between draws. It stays within 0 to 511, and the scene that shows
// the sea sets it to 0 first.
s16 ls_cnt1;
// Height of the wave: it multiplies the table value before the shift by 20, so at 64 a table value
// of 65536 moves a strip by 4 units before zoom.
s16 e_line_step = 64;

// ---- Fighter 15 -------------------------------------------------------------

static void end_1600_0000(void) {
    // State 2 has no case, so once the scroll is finished the layer simply rests until the scene
    // changes.
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_place(end_16_pos[SCENE]);
        end_text(1);
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_scroll(0, 32768, 479, END_FAMILY)) break;
        // The scroll limit is 479 but the layer must rest on 480, so the clamp sets the exact
        // final place. Its last argument is 1 wherever the scroll before it was given END_FAMILY,
        // and 0 where it was not; keep the two in step.
        end_clamp(0, 480, 1);
        W->r_no_1 = 2;
        break;
    }
}

static void end_1600_1000(void) {
    switch (W->r_no_1) {
    case 0:
        // The request is repeated each frame until it is accepted, so nothing after it happens
        // before a fade has really started.
        if (!Request_Fade(1)) break;
        end_cut_refuse();
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_fade_complete()) break;
        // From the frame the fade completes, the black panel is drawn again on every frame, in all
        // later states too. A state that skipped it would let the picture show through.
        end_black_panel();
        W->free = 10;
        W->r_no_1 = 2;
        break;
    case 2:
        end_black_panel();
        if (!end_count(&W->free)) break;
        // Clearing the shared timer is held back until the count of 10 has run out on black.
        end_w.timer = 0;
        W->r_no_1 = 3;
        break;
    default:
        end_black_panel();
        break;
    }
}

static void end_1600_2000(void) {
    switch (W->r_no_1) {
    case 0:
        // Carries the black over from the previous scene while the layer is moved to its new place
        // underneath.
        end_black_panel();
        end_place_scroll(end_16_pos[SCENE]);
        W->abs_x = 512;
        W->r_no_1 = 1;
        // Falling through asks for the fade in on the same frame as the setup; if it is refused,
        // state 1 tries again on the next frame.
        [[fallthrough]];
    case 1:
        if (!end_panel_fade_request(0, END_BLACK)) break;
        end_text(2);
        W->r_no_1 = 2;
        break;
    case 2:
        // The scroll waits for the picture to be fully visible, so none of its travel is lost
        // behind the panel.
        if (end_fade_in_done()) W->r_no_1 = 3;
        break;
    case 3:
        if (!end_scroll(1, 1 << 16, 383, 0)) break;
        end_clamp(1, 384, 0);
        W->r_no_1 = 4;
        break;
    }
}

// The rewrite chips' frame flips every frame with l_limit.
static void end_15_flip(void) {
    W->l_limit ^= 1;
    c_number = (u8)W->l_limit;
}

static void end_1600_3000(void) {
    if (W->r_no_1 == 0) {
        end_place_scroll(end_16_pos[SCENE]);
        end_obj(86);
        end_text(3);
        W->l_limit = 0;
        W->l_limit2 = 2;
        c_kakikae = 1;
        W->r_no_1 = 1;
        // Leaving here keeps c_number untouched on the setup frame; the first flip comes one frame
        // later and gives 1, since l_limit starts at 0.
        return;
    }
    end_15_flip();
}

static void end_1600_3100(void) {
    if (W->r_no_1 == 0) {
        end_place_scroll(end_16_pos[SCENE]);
        end_obj(87);
        end_text(4);
        c_kakikae = 2;
        W->r_no_1 = 1;
    }
    // Unlike the scene before, this also runs on the setup frame, and l_limit is not reset here,
    // so the alternation carries on from the value it finds.
    end_15_flip();
}

static void end_1600_5000(void) {
    if (W->r_no_1 == 0) {
        // The chip rewriting of the two scenes before ends here, before l_limit is reused for the
        // sideways jump.
        c_kakikae = 0;
        end_place_scroll(end_16_pos[SCENE]);
        end_obj(88);
        end_text(5);
        W->free = 3;
        W->l_limit = 0;
        W->r_no_1 = 1;
        return;
    }
    if (!end_count(&W->free)) return;
    W->free = 3;
    // The position is chosen from l_limit before it is flipped. Starting from 0 the layer goes to
    // 768, then 256, then 768 again, with a count of 3 between jumps.
    W->xy[0].disp.pos = W->l_limit ? 256 : 768;
    W->l_limit ^= 1;
}

// Both rewrite globals outlive the ending, so they are cleared at its start; the last scene resets
// only c_kakikae.
static void end_15_setup(void) {
    c_kakikae = 0;
    c_number = 0;
}

// Indexed by scene number. The length must agree with the scene count of 6 in the definition
// below, and the order with the rows of end_16_pos.
static const END_STEP end_1600_steps[6] = {end_1600_0000, end_1600_1000, end_1600_2000,
                                           end_1600_3000, end_1600_3100, end_1600_5000};
static const END_DEF end_15_def = {END_TUNE_A, 6, timer_16_tbl, end_16_pos, 1, {0}, {end_1600_steps}, 0x1,
                                   end_15_setup, NULL, NULL,     NULL,       NULL, NULL};

void end_16000(s16 pl_num) { end_common_main(&end_15_def, pl_num); }

// ---- Fighter 16 -------------------------------------------------------------

static void end_1100_common(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_11_pos[SCENE]);
    // Set after the placement so that 512 is the value that remains.
    W->abs_x = 512;
    switch (SCENE) {
    case 0:
        end_layer_on();
        end_obj(0);
        end_obj(1);
        end_text(1);
        break;
    case 1:
        end_layer_off();
        end_text(2);
        break;
    case 2:
        end_layer_on();
        end_text(3);
        end_obj(129);
        end_obj(130);
        break;
    case 4:
        end_layer_on();
        end_text(5);
        break;
    default:
        end_obj(3);
        end_obj(4);
        end_obj(5);
        end_text(6);
        break;
    }
    W->r_no_1 = 1;
}

static void end_1100_3(void) {
    if (W->r_no_1 == 0) {
        end_layer_off();
        end_place_scroll(end_11_pos[SCENE]);
        W->abs_x = 512;
        end_obj(2);
        end_obj(131);
        W->r_no_1 = 1;
        return;
    }
    // Layer 2 moves by the same amount in this scene through end_1101_3, so the two travel
    // together; change both speeds or neither.
    end_move(1, -(3 << 16), 0);
}

// Layer 1 slides left in scene 2 and down in scene 3; layer 2 slides right.
static void end_1101_2(void) {
    if (W->r_no_1 == 0) {
        end_set_xy(512, 0);
        end_set_fam(512, 0);
        W->r_no_1 = 1;
        return;
    }
    // The layer is tested before the scene because layer 2 runs this step in scene 2 as well. With
    // the tests swapped it would slide left along with layer 1.
    if (end_layer() == 2) end_move(0, 32768, 1);
    else if (SCENE == 2) end_move(0, -32768, 1);
    else end_move(1, 16384, 1);
}

static void end_1101_3(void) {
    if (W->r_no_1 == 0) {
        end_layer_on();
        end_place_scroll(end_11_pos[SCENE]);
        W->abs_x = 512;
        W->r_no_1 = 1;
        return;
    }
    end_move(1, -(3 << 16), 0);
}

// Shakes the layer through a short loop of positions, with l_limit as the index and r_limit as the
// wait before the next one.
static void end_1100_6(void) {
    if (W->r_no_1 == 0) {
        end_set_xy(768, 256);
        W->abs_x = 512;
        end_obj(6);
        end_obj(8);
        end_text(7);
        W->r_limit = 1;
        W->l_limit = 0;
        W->r_no_1 = 1;
        return;
    }
    if (!end_count(&W->r_limit)) return;
    // The index goes 0, 1, 2, 3 and then wraps. Place 0 is the fixed 768, 256 with a wait of 1, so
    // only rows 1 to 3 of the table are read here.
    if (++W->l_limit > 3) {
        W->l_limit = 0;
        end_set_xy(768, 256);
        W->r_limit = 1;
        return;
    }
    // Each row holds x, y and the wait for that place.
    const s16 *p = end_11_115_pos[W->l_limit];
    end_set_xy(p[0], p[1]);
    W->r_limit = p[2];
}

static const END_STEP end_1100_steps[7] = {end_1100_common, end_1100_common, end_1100_common, end_1100_3,
                                           end_1100_common, end_1100_common, end_1100_6};
static const END_STEP end_1101_steps[7] = {IDLE, IDLE, end_1101_2, end_1101_2, IDLE, IDLE, IDLE};
static const END_STEP end_1102_steps[7] = {IDLE, IDLE, end_1101_2, end_1101_3, IDLE, IDLE, IDLE};
// Three layers, each with its own table of seven steps. The data for this ending is numbered 11,
// although its entry point is end_17000.
static const END_DEF end_16_def = {END_TUNE_A,  7,   timer_11_tbl, end_11_pos, 3, {0, 1, 2},
                                   {end_1100_steps, end_1101_steps, end_1102_steps},
                                   0x7,         NULL, NULL,        NULL,       NULL, NULL, NULL};

void end_17000(s16 pl_num) { end_common_main(&end_16_def, pl_num); }

// ---- Fighter 17 -------------------------------------------------------------

// l_limit flips between 0 and 1 for the scene's objects: every `period`
// frames once the first wait is over.
static void end_18_flip(s16 period) {
    if (!end_count(&W->free)) return;
    W->free = period;
    W->l_limit ^= 1;
}

// Shared first frame of this ending's scenes. It sets r_no_1 to 1, so callers must test that
// counter before calling it. The flip counter is armed with the first wait, and end_18_flip puts
// its own period in afterwards.
static void end_18_open(s16 first_wait) {
    end_place_scroll(end_18_pos[SCENE]);
    W->l_limit = 0;
    W->free = first_wait;
    W->r_no_1 = 1;
}

static void end_1800_0005(void) {
    if (W->r_no_1 == 0) {
        end_18_open(3);
        end_layer_on();
        end_obj(115);
        end_obj(117);
        // Scenes 0 and 5 share this step and differ only in their text.
        end_text(SCENE == 0 ? 1 : 3);
        return;
    }
    end_18_flip(2);
}

static void end_1800_0001(void) {
    if (W->r_no_1 != 0) {
        end_18_flip(1);
        return;
    }
    end_18_open(3);
    switch (SCENE) {
    case 1:
        end_layer_on();
        end_obj(111);
        end_obj(116);
        end_text(2);
        break;
    case 2:
        end_obj(112);
        break;
    case 3:
        end_obj(113);
        break;
    case 4:
        end_obj(114);
        break;
    // Reached by scene 7 only, as the step table sends scenes 1 to 4 and 7 here.
    default:
        end_obj(119);
        end_obj(122);
        end_text(4);
        break;
    }
}

static void end_1800_0006(void) {
    if (W->r_no_1 != 0) {
        end_18_flip(1);
        return;
    }
    end_18_open(3);
    end_obj(118);
    end_text(6);
}

static void end_1800_0008(void) {
    if (W->r_no_1 != 0) {
        end_18_flip(1);
        return;
    }
    end_18_open(3);
    end_obj(120);
    end_text(5);
}

static void end_1800_0009(void) {
    if (W->r_no_1 == 0) {
        end_18_open(3);
        end_text(0);
        W->r_limit = 0;
    } else {
        end_18_flip(1);
    }
    // Runs on every frame, the first included, and replaces the x that end_18_open placed. With
    // r_limit starting at 0 the layer stands at 256, then 768, then 256, swapping each frame
    // independently of the l_limit flip.
    W->xy[0].disp.pos = W->r_limit ? 768 : 256;
    W->r_limit ^= 1;
}

static void end_1800_0010(void) {
    if (W->r_no_1 != 0) {
        end_18_flip(1);
        return;
    }
    end_18_open(3);
    end_obj(121);
    end_obj(162);
}

static const END_STEP end_1800_steps[11] = {end_1800_0005, end_1800_0001, end_1800_0001, end_1800_0001,
                                            end_1800_0001, end_1800_0005, end_1800_0006, end_1800_0001,
                                            end_1800_0008, end_1800_0009, end_1800_0010};
static const END_DEF end_17_def = {END_TUNE_B, 11, timer_18_tbl, end_18_pos, 1, {0}, {end_1800_steps}, 0x7,
                                   NULL,       NULL, NULL,     NULL,       NULL, NULL};

void end_18000(s16 pl_num) { end_common_main(&end_17_def, pl_num); }

// ---- Fighter 18 -------------------------------------------------------------

static void end_1900_0(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_set_xy(512, 768);
        end_set_fam(512, 0);
        end_obj(132);
        end_obj(133);
        end_obj(134);
        end_obj(135);
        end_text(1);
        // Holds the opening picture for a count of 41 before the scroll from 512 down to 320
        // begins.
        W->free = 41;
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        if (!end_scroll(0, -(1 << 16), 320, END_FAMILY)) break;
        end_clamp(0, 320, 1);
        W->r_no_1 = 3;
        break;
    }
}

// One-time setup for scenes 1 to 5; scene 0 needs a hold and a scroll and so has its own step. The
// default case is scene 5.
static void end_1900_common(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_19_pos[SCENE]);
    W->abs_x = 512;
    switch (SCENE) {
    case 1:
        for (s16 o = 136; o <= 141; o++) end_obj(o);
        end_text(2);
        break;
    case 2:
        end_text(3);
        break;
    case 3:
        end_text(4);
        break;
    case 4:
        end_obj(143);
        end_text(5);
        break;
    default:
        end_obj(144);
        end_text(0);
        break;
    }
    W->r_no_1 = 1;
}

static const END_STEP end_1900_steps[6] = {end_1900_0,      end_1900_common, end_1900_common,
                                           end_1900_common, end_1900_common, end_1900_common};
static const END_DEF end_18_def = {END_TUNE_B, 6, timer_19_tbl, end_19_pos, 1, {0}, {end_1900_steps}, 0x7,
                                   NULL,       NULL, NULL,     NULL,       NULL, NULL};

void end_19000(s16 pl_num) { end_common_main(&end_18_def, pl_num); }

// ---- Fighter 19 -------------------------------------------------------------

enum { SEA_STRIPS = 512, SEA_TEXTURE = 228 };

// One drawn frame of the sea: 512 one-line strips of the dawn texture, each
// shifted sideways by the sine of its line and the phase.
void end_sea_draw(void) {
    // The texture list and palette are chosen before the strips are drawn, and also when drawing
    // is switched off.
    ppgSetupCurrentDataList(&ppgAkeList);
    ppgSetupCurrentPaletteNumber(NULL, 0);
    if (!No_Trans) {
        Polygon q[4];
        f32 z = PrioBase[84];
        for (s32 n = 0; n < SEA_STRIPS; n++) {
            s32 s = (e_line_step * rate_256_table[(4 * n + ls_cnt1) & 255][0]) >> 20;
            // Strips are 512 wide and start at -64, which leaves spare width at the left edge for
            // the sideways shift. Zoom is applied after the shift, so the wave scales with the
            // picture.
            f32 x0 = (f32)(s - 64) * Frame_Zoom_X, x1 = (f32)(s + 448) * Frame_Zoom_X;
            // The bottom of strip n is the top of strip n + 1, computed by the same formula, so
            // neighbouring strips meet without a gap.
            f32 y0 = (f32)(n + 32) * Frame_Zoom_Y, y1 = (f32)(n + 33) * Frame_Zoom_Y;
            f32 v0 = (f32)n / 512.0f, v1 = (f32)(n + 1) / 512.0f;
            q[0] = {x0, y0, z, 0.0f, v0, 0xffffffffu};
            q[1] = {x1, y0, z, 1.0f, v0, 0xffffffffu};
            q[2] = {x0, y1, z, 0.0f, v1, 0xffffffffu};
            q[3] = {x1, y1, z, 1.0f, v1, 0xffffffffu};
            njDrawTexture(q, 4, SEA_TEXTURE, 1);
        }
    }
    // The phase advances even when No_Trans suppresses the drawing. The wrap from 510 to 0 causes
    // no jump, because 512 is a multiple of the 256 table entries; the wave repeats every 128
    // calls.
    ls_cnt1 = (s16)((ls_cnt1 + 2) & 511);
}

static void end_2000_0000(void) {
    if (W->r_no_1 == 0) {
        end_place(end_20_pos[SCENE]);
        end_obj(62);
        end_text(1);
        W->r_no_1 = 1;
        return;
    }
    // After the setup frame the layer drifts diagonally, twice as far on axis 0 as on axis 1, with
    // no limit here: only the change of scene stops it.
    end_move(0, 32768, 1);
    end_move(1, 16384, 1);
}

static void end_2001_0000(void) {
    if (W->r_no_1 != 0) return;
    end_layer_on();
    end_place_scroll(end_20_pos[SCENE]);
    end_obj(56);
    W->r_no_1 = 1;
}

static void end_2000_0001(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_place_scroll(end_20_pos[SCENE]);
        end_set_fam(512, end_20_pos[SCENE][1]);
        end_text(2);
        end_obj(63);
        end_obj(64);
        W->r_no_1 = 1;
        break;
    case 1:
        // The limit lies one beyond the resting place, 271 against 272, as the layer moves
        // downwards in value; the clamp then settles it on 272.
        if (!end_scroll(1, -16384, 271, END_FAMILY | END_REACH)) break;
        end_clamp(1, 272, 1);
        W->r_no_1 = 2;
        break;
    }
}

static void end_2000_0002(void) {
    if (W->r_no_1 != 0) return;
    end_layer_on();
    // Scenes 2 and 4 share this step; only scene 4 adds objects.
    if (SCENE == 2) {
        end_text(3);
    } else {
        end_text(5);
        end_obj(66);
        end_obj(67);
    }
    end_place_scroll(end_20_pos[SCENE]);
    W->abs_x = 512;
    W->r_no_1 = 1;
}

static void end_2001_0002(void) {
    if (W->r_no_1 != 0) return;
    end_place(end_20_pos[SCENE]);
    end_obj(65);
    W->r_no_1 = 1;
}

static void end_2000_0003(void) {
    if (W->r_no_1 == 0) {
        end_layer_off();
        end_place_scroll(end_20_pos[SCENE]);
        end_set_fam(end_20_pos[SCENE][0], end_20_pos[SCENE][1]);
        end_text(4);
        for (s16 o = 145; o <= 149; o++) end_obj(o);
        W->r_no_1 = 1;
        return;
    }
    // Moves opposite ways on the two axes for as long as the scene lasts, while layer 1 draws the
    // sea through end_2001_0003.
    end_move(0, -16384, 1);
    end_move(1, 24576, 1);
}

static void end_2001_0003(void) {
    if (W->r_no_1 == 0) {
        // Restarting the phase makes the sea begin from the same shape each time the scene is
        // entered.
        ls_cnt1 = 0;
        end_place_scroll(end_20_pos[SCENE]);
        W->abs_x = 512;
        W->r_no_1 = 1;
    }
    // Outside the setup block, so the sea is drawn on the very first frame too and then once per
    // call.
    end_sea_draw();
}

static void end_2000_0005(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_place_scroll(end_20_pos[SCENE]);
        end_set_fam(512, end_20_pos[SCENE][1]);
        end_obj(68);
        end_obj(69);
        end_text(6);
        // A count of 90 holds the picture still before the scroll to 544 starts.
        W->free = 90;
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        if (!end_scroll(1, 1 << 16, 544, END_FAMILY)) break;
        end_clamp(1, 544, 1);
        W->r_no_1 = 3;
        break;
    }
}

static void end_2001_0005(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_20_pos[SCENE]);
    W->abs_x = 512;
    W->r_no_1 = 1;
}

// Scene 4 needs nothing from layer 1, so this name stands for the same shared step as IDLE.
#define end_2001_0004 end_X_com01

static const END_STEP end_2000_steps[6] = {end_2000_0000, end_2000_0001, end_2000_0002,
                                           end_2000_0003, end_2000_0002, end_2000_0005};
static const END_STEP end_2001_steps[6] = {end_2001_0000, IDLE, end_2001_0002, end_2001_0003, end_2001_0004,
                                           end_2001_0005};
// Two layers are in use, and their step tables are listed in the same order as the layer numbers 0
// and 1. Both tables need one entry for each of the six scenes.
static const END_DEF end_19_def = {END_TUNE_A, 6, timer_20_tbl, end_20_pos, 2, {0, 1}, {end_2000_steps, end_2001_steps},
                                   0x7,        NULL, NULL,     NULL,       NULL, NULL, NULL};

void end_20000(s16 pl_num) { end_common_main(&end_19_def, pl_num); }
