// The endings of fighters 5 to 9.
#include "ENDING.h"
#include "ENDING_DATA.h"
#include "bg.h"
#include "SYS_sub.h"
#include "host/ks_system.h"
#include "effb0.h"

// Plays the endings of five fighters as tables of step functions, one table per layer and one
// entry per scene. Each entry point at the end of a section hands its END_DEF to end_common_main,
// and the functions then work on the layer behind W. W->r_no_1 is the layer's place within the
// scene: step 0 sets up position, objects and text, later steps wait, scroll or shake, so it has
// to be 0 when a scene begins. The counters free, frame_deff and l_limit change meaning from scene
// to scene. Layers and objects pass signals through bg_w.bgw and end_etc_flag, and a write to
// end_w.timer cuts a scene short.
#define W bgw_ptr
#define SCENE end_w.r_no_2
#define IDLE end_X_com01

static const u32 END_WHITE = 0xffffffffu, END_BLACK = 0xff000000u;

// ---- Fighter 5 --------------------------------------------------------------

static void end_500_comm(void) {
    // Serves scenes 0, 3, 4 and 5 of layer 0, so default stands for scene 5. Without this guard
    // the objects and the text would be created again on each call.
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_5_pos[SCENE]);
    switch (SCENE) {
    case 0:
        end_layer_on();
        end_text(0);
        break;
    case 3:
        end_set_fam(512, 0);
        end_text(3);
        break;
    case 4:
        end_obj(11);
        end_text(4);
        break;
    default:
        end_obj(12);
        end_obj(13);
        end_text(5);
        break;
    }
    W->r_no_1 = 1;
}

// Shakes the layer in scenes 1 and 2. The offset is added to the scene's table position, not to
// the current scroll, so repeated shakes can't drift. An offset of 3, -2 puts the family at 515,
// -2.
static void end_500_0001(void) {
    const s16 *pos = end_5_pos[SCENE];
    if (W->r_no_1 == 0) {
        end_set_fam(512, 0);
        end_place_scroll(pos);
        end_obj(SCENE == 1 ? 9 : 10);
        end_text(SCENE == 1 ? 1 : 2);
        W->free = 4;
        W->frame_deff = 0;
        W->r_no_1 = 1;
        return;
    }
    if (!end_quake_step(slinv_quake_timer)) return;
    const s16 *d = slinv_quake_tbl[W->frame_deff];
    end_set_xy((s16)(pos[0] + d[0]), (s16)(pos[1] + d[1]));
    end_set_fam((s16)(512 + d[0]), d[1]);
}

// W->r_no_2 is the layer's own fade step, not SCENE, which is end_w.r_no_2. It is cleared once and
// then passed by address on each call, so the fade keeps its progress in the layer between frames.
static void end_500_0006(void) {
    if (W->r_no_1 == 0) {
        W->r_no_2 = 0;
        W->r_no_1 = 1;
    }
    end_fade_to_panel(&W->r_no_2, 1, END_BLACK, 30);
}

// Scenes 7 and 8: the run to the left with the bounce of every fourth frame.
static void end_5_bounce(void) {
    // The table entry is added to the current y, so the entries accumulate. Scroll and family take
    // the same dy to stay together, and & 7 brings the index from 7 back to 0.
    if (!end_count(&W->free)) return;
    W->free = 4;
    s16 dy = end_500_quake_tbl[W->frame_deff];
    W->frame_deff = (s16)((W->frame_deff + 1) & 7);
    W->xy[1].disp.pos = (s16)(W->xy[1].disp.pos + dy);
    W->abs_y = (s16)(W->abs_y + dy);
}

// Speeds are 16.16 fixed point: 10 pixels become -655360, ten whole pixels to the left per call.
static void end_5_run(s16 pixels) { end_move(0, -((s32)pixels << 16), 1); }

// After its wait in step 1 and a count of 40 the layer runs 10 pixels a call. 32 calls take x from
// 512 to 192, then 32 more with the bounce take it to -128, the first value below -127.
static void end_500_0007(void) {
    switch (W->r_no_1) {
    case 0:
        end_black_panel();
        end_layer_off();
        end_set_xy(512, 768);
        end_set_fam(512, W->abs_y);
        end_obj(15);
        end_obj(73);
        W->r_no_1 = 1;
        break;
    case 1:
        break; // layer 1 moves this step on once its fade-in is over
    case 2:
        W->free = 40;
        W->r_no_1 = 3;
        [[fallthrough]];
    case 3:
        if (end_count(&W->free)) W->r_no_1 = 4;
        break;
    case 4:
        end_5_run(10);
        if (W->xy[0].disp.pos > 192) break;
        end_obj(17);
        // Arms end_5_bounce, which counts free down and uses frame_deff as a table index from its
        // first call on.
        W->free = 4;
        W->frame_deff = 0;
        W->r_no_1 = 5;
        break;
    case 5:
        end_5_run(10);
        end_5_bounce();
        if (W->xy[0].disp.pos >= -127) break;
        end_w.timer = 0;
        W->r_no_1 = 6;
        break;
    }
}

// Where scene 8's objects appear, the bounce stops and the scene is cut short.
static const s16 end_500_0008_marks[5] = {-240, -624, -1008, -1376, -1472};

static void end_500_0008(void) {
    // The scene places nothing and runs on from the x that scene 7 left. From -128 at 6 pixels a
    // call the first mark, -240, is passed on call 19 at x -242. The run stands outside the
    // switch, so it goes on in step 6 too.
    end_5_run(6);
    // Steps 0 to 4 double as the index into the marks. Passing the fifth mark makes the step 5,
    // which ends the bounce.
    if (W->r_no_1 < 5) end_5_bounce();
    s16 x = W->xy[0].disp.pos;
    switch (W->r_no_1) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        if (x >= end_500_0008_marks[W->r_no_1]) break;
        if (W->r_no_1 == 0) end_obj(18);
        if (W->r_no_1 == 1) end_obj(20);
        if (W->r_no_1 == 2) end_obj(21);
        if (W->r_no_1 == 3) {
            // Cleared before object 19 is created, so that a flag left set from earlier can't end
            // scene 9, where end_501_0009 waits for it.
            end_etc_flag = 0;
            end_obj(19);
        }
        W->r_no_1++;
        break;
    case 5:
        if (x >= -1855) break;
        end_w.timer = 18;
        W->r_no_1 = 6;
        break;
    }
}

static void end_500_0011(void) {
    if (W->r_no_1 != 0) return;
    end_text(6);
    W->abs_x = 512;
    W->r_no_1 = 1;
}

// Layer 1's band: leftwards, jumping between its two rows.
static void end_5_band_left(void) {
    // Row 768 is left for (448, 512) and row 512 for (704, 768). At 16 pixels a call that gives 16
    // calls on row 512 and 32 on a full row 768.
    end_move(0, -(16 << 16), 1);
    if (W->xy[0].disp.pos > 192) return;
    if (W->xy[1].disp.pos == 768) end_set_xy(448, 512);
    else if (W->xy[1].disp.pos == 512) end_set_xy(704, 768);
    // Reached when x is 192 or less: the family x has to follow the jump that the scroll has just
    // made.
    W->abs_x = W->xy[0].disp.pos;
}

// The counterpart of end_5_band_left at 24 pixels a call, with both rows starting at x 192. Row
// 768 is left at 720 after 22 calls and row 512 at 456 after 11, the first values past the limits.
static void end_5_band_right(void) {
    end_move(0, 24 << 16, 1);
    s16 x = W->xy[0].disp.pos, y = W->xy[1].disp.pos;
    if (y == 768 && x > 703) end_set_xy(192, 512);
    else if (y == 512 && x > 447) end_set_xy(192, 768);
    W->abs_x = W->xy[0].disp.pos;
}

// Layer 1 runs the fade for both layers of scene 7. It repeats the fade request until it is
// accepted, and turns itself on after that.
static void end_501_0007(void) {
    switch (W->r_no_1) {
    case 0:
        end_set_xy(512, 768);
        end_set_fam(512, W->abs_y);
        W->r_no_1 = 1;
        [[fallthrough]];
    case 1:
        if (end_panel_fade_request(0, END_BLACK)) W->r_no_1 = 2;
        break;
    case 2:
        end_layer_on();
        W->r_no_1 = 3;
        [[fallthrough]];
    case 3:
        if (!end_fade_complete()) break;
        // Layer 0 is parked in step 1 of end_500_0007, and writing 2 starts its count of 40. The
        // two functions share these step numbers, so they can't be renumbered separately.
        bg_w.bgw[0].r_no_1 = 2;
        W->r_no_1 = 4;
        break;
    default:
        end_5_band_left();
        break;
    }
}

static void end_501_0008(void) { end_5_band_left(); }

static void end_501_0009(void) {
    end_5_band_right();
    // The step test zeroes the timer once, on the first call that sees the flag, while the band
    // keeps moving.
    if (W->r_no_1 == 0 && end_etc_flag) {
        end_w.timer = 0;
        W->r_no_1 = 1;
    }
}

static void end_501_0010(void) {
    if (W->r_no_1 == 0) {
        W->r_no_2 = 0;
        W->r_no_1 = 1;
    }
    // The band is moved before the fade is served, so it keeps running while the picture turns
    // white.
    end_5_band_right();
    end_fade_to_panel(&W->r_no_2, 3, END_WHITE, 30);
}

// From 0, y climbs to 252 and the 64th call takes it to 256, which is replaced by 0 at once.
static void end_5_wrap_down(void) {
    W->xy[1].disp.pos = (s16)(W->xy[1].disp.pos + 4);
    if (W->xy[1].disp.pos > 255) W->xy[1].disp.pos = 0;
}

static void end_501_0011(void) {
    switch (W->r_no_1) {
    case 0:
        end_set_xy(256, 0);
        end_set_fam(512, W->abs_y);
        end_obj(16);
        end_white_panel();
        if (Request_Fade(2)) end_cut_refuse();
        W->l_limit = 0;
        W->r_no_1 = 1;
        break;
    default:
        end_5_wrap_down();
        // l_limit latches the end of the fade-in, so it isn't asked for again while the layer goes
        // on wrapping.
        if (W->l_limit == 0 && end_fade_in_done()) W->l_limit = 1;
        break;
    }
}

static void end_501_0012(void) {
    if (W->r_no_1 == 0) {
        end_obj(14);
        W->r_no_1 = 1;
    }
    // No step places the layer here, so the wrap continues from the y that scene 11 left.
    end_5_wrap_down();
}

// Indexed by scene, so the order and the count of 13 have to agree with end_5_def. Layer 0 has
// work of its own in scenes 0 to 8 and 11, layer 1 from scene 7 on.
static const END_STEP end_500_steps[13] = {end_500_comm, end_500_0001, end_500_0001, end_500_comm, end_500_comm,
                                           end_500_comm, end_500_0006, end_500_0007, end_500_0008, IDLE,
                                           IDLE,         end_500_0011, IDLE};
static const END_STEP end_501_steps[13] = {IDLE,         IDLE,         IDLE,         IDLE,         IDLE,
                                           IDLE,         IDLE,         end_501_0007, end_501_0008, end_501_0009,
                                           end_501_0010, end_501_0011, end_501_0012};
// The layer list {0, 1} pairs by position with the two step tables. Adding a scene means extending
// both tables along with the scene count.
static const END_DEF end_5_def = {END_TUNE_B, 13, timer_5_tbl, end_5_pos, 2, {0, 1}, {end_500_steps, end_501_steps},
                                  0x7,        NULL, NULL,     NULL,      NULL, NULL, NULL};

void end_05000(s16 pl_num) { end_common_main(&end_5_def, pl_num); }

// ---- Fighter 6 --------------------------------------------------------------

static void end_600_0000(void) {
    if (W->r_no_1 != 0) return;
    end_fam_on();
    end_place_scroll(end_6_pos[SCENE]);
    end_set_fam(end_6_pos[SCENE][0], end_6_pos[SCENE][1]);
    end_text(1);
    W->r_no_1 = 1;
}

static void end_601_0000(void) {
    if (W->r_no_1 != 0) return;
    end_fam_on();
    end_place_scroll(end_6_pos[SCENE]);
    W->abs_x = 512;
    W->r_no_1 = 1;
}

static void end_600_1000(void) {
    if (W->r_no_1 == 0) {
        end_fam_on();
        end_place_scroll(end_6_pos[SCENE]);
        end_set_fam(end_6_pos[SCENE][0], end_6_pos[SCENE][1]);
        end_text(2);
        W->free = 3;
        W->frame_deff = 0;
        W->l_limit = 0;
        W->r_no_1 = 1;
        return;
    }
    // l_limit latches the arrival at 624. It ends this climb of half a pixel a call and also stops
    // layer 1, because end_601_1000 tests the same field.
    if (W->l_limit == 0 && end_scroll(1, -32768, 624, END_FAMILY | END_REACH)) {
        end_clamp(1, 624, 1);
        W->l_limit = 1;
    }
    if (!end_count(&W->free)) return;
    W->free = 3;
    const s16 *d = end_600_1000_tbl[W->frame_deff];
    W->frame_deff = (s16)((W->frame_deff + 1) & 7);
    // x is set from the fixed base 256, but y is added to its current value, so the jitter rides
    // on the climb instead of cancelling it.
    W->xy[0].disp.pos = (s16)(256 + d[0]);
    W->xy[1].disp.pos = (s16)(W->xy[1].disp.pos + d[1]);
    end_set_fam(W->xy[0].disp.pos, W->xy[1].disp.pos);
}

static void end_601_1000(void) {
    if (W->r_no_1 == 0) {
        end_fam_on();
        end_set_fam(512, 0);
        end_place_scroll(end_6_pos[SCENE]);
        W->r_no_1 = 1;
        return;
    }
    // 8192 is an eighth of a pixel, a quarter of layer 0's speed.
    if (W->r_no_1 == 1 && bg_w.bgw[0].l_limit == 0) end_move(1, -8192, 1);
}

// Scene 2's jitter, x and the family shifted by the entry reached; `sign` -1
// mirrors it for layer 1.
static void end_6_jitter(s16 sign) {
    // The caller has to leave step 1 with free set. Both layers arm 17 and start 16 pixels to
    // either side of 256, at 272 and 240, so they jitter in time as mirror images.
    switch (W->r_no_1) {
    case 1:
        if (!end_count(&W->free)) break;
        W->free = 1;
        W->frame_deff = 0;
        W->r_no_1 = 2;
        break;
    case 2: {
        if (!end_count(&W->free)) break;
        s16 old = W->frame_deff;
        W->frame_deff = (s16)((old + 1) & 7);
        // The wait comes from the entry being left and the shift from the one reached: the first
        // change takes its count from entry 0 and its shift from entry 1.
        W->free = end_600_2000_tbl[old][0];
        const s16 *ab = end_600_2000_tbl[W->frame_deff];
        W->xy[0].disp.pos = (s16)(256 + sign * ab[1]);
        end_set_fam((s16)(512 + sign * ab[0]), (s16)(sign * ab[1]));
        break;
    }
    }
}

static void end_600_2000(void) {
    if (W->r_no_1 == 0) {
        end_set_xy(272, 272);
        end_set_fam(528, 16);
        end_obj(43);
        end_text(0);
        W->free = 17;
        W->r_no_1 = 1;
        return;
    }
    end_6_jitter(1);
}

static void end_601_2000(void) {
    if (W->r_no_1 == 0) {
        end_fam_off();
        end_set_xy(240, 240);
        end_set_fam(496, -16);
        end_obj(Country == 1 || Country == 8 ? 44 : 152);
        W->free = 17;
        W->r_no_1 = 1;
        return;
    }
    end_6_jitter(-1);
}

static void end_600_3000(void) {
    if (W->r_no_1 == 0) {
        end_place_scroll(end_6_pos[SCENE]);
        W->abs_x = 512;
        end_text(3);
        end_obj(45);
        end_obj(46);
        W->free = 30;
        W->l_limit = 0;
        W->r_no_1 = 1;
        return;
    }
    // Object 49 is created three times, a count of 30 apart. l_limit counts them, and the third
    // sets step 2, which this test turns away.
    if (W->r_no_1 != 1 || !end_count(&W->free)) return;
    end_obj(49);
    if (++W->l_limit < 3) W->free = 30;
    else W->r_no_1 = 2;
}

static void end_601_3000(void) {
    if (W->r_no_1 != 0) return;
    end_fam_on();
    end_place_scroll(end_6_pos[SCENE]);
    W->abs_x = 512;
    W->r_no_1 = 1;
}

static void end_600_4000(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_6_pos[SCENE]);
    W->abs_x = 512;
    end_text(4);
    W->r_no_1 = 1;
}

static void end_600_5000(void) {
    switch (W->r_no_1) {
    case 0:
        end_place_scroll(end_6_pos[SCENE]);
        W->abs_x = 512;
        end_text(5);
        W->free = 30;
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_count(&W->free)) break;
        W->l_limit = 0;
        W->free = 3;
        W->r_no_1 = 2;
        break;
    case 2:
        if (!end_count(&W->free)) break;
        W->free = 3;
        // The layer stays where it is and l_limit runs 0, 1, 2, 3, 0, changing each time a count
        // of 3 runs out.
        W->l_limit = (s16)((W->l_limit + 1) & 3);
        break;
    }
}

static const END_STEP end_600_steps[6] = {end_600_0000, end_600_1000, end_600_2000,
                                          end_600_3000, end_600_4000, end_600_5000};
static const END_STEP end_601_steps[6] = {end_601_0000, end_601_1000, end_601_2000, end_601_3000, IDLE, IDLE};
static const END_DEF end_6_def = {END_TUNE_B, 6, timer_6_tbl, end_6_pos, 2, {0, 1}, {end_600_steps, end_601_steps},
                                  0x3,        NULL, NULL,     NULL,      NULL, NULL, NULL};

void end_06000(s16 pl_num) { end_common_main(&end_6_def, pl_num); }

// ---- Fighter 7 --------------------------------------------------------------

static void end_700_0000(void) {
    if (W->r_no_1 != 0) return;
    end_fam_on();
    end_place_scroll(end_7_pos[SCENE]);
    W->r_no_1 = 1;
    // Both layers run this function in scenes 1 and 3, and without this test the effect, objects
    // and text would be made twice. The step is set before it, so the layer that leaves here is
    // finished as well.
    if (W->fam_no != 0) return;
    switch (SCENE) {
    case 0:
        end_obj(91);
        end_text(1);
        break;
    case 1:
        effect_B0_init();
        end_text(2);
        break;
    default:
        W->abs_x = 512;
        end_obj(90);
        end_text(4);
        break;
    }
}

static void end_700_2000(void) {
    switch (W->r_no_1) {
    case 0:
        end_place(end_7_pos[SCENE]);
        end_obj(89);
        end_text(3);
        W->r_no_1 = 1;
        break;
    case 1:
        // The layer moves half a pixel a call until x reaches 288. Step 2 has no case, so it then
        // stands still.
        if (!end_scroll(0, -32768, 288, END_FAMILY | END_REACH)) break;
        end_clamp(0, 288, 1);
        W->r_no_1 = 2;
        break;
    }
}

static const END_STEP end_700_steps[4] = {end_700_0000, end_700_0000, end_700_2000, end_700_0000};
static const END_STEP end_701_steps[4] = {IDLE, end_700_0000, IDLE, end_700_0000};
static const END_DEF end_7_def = {END_TUNE_A, 4, timer_7_tbl, end_7_pos, 2, {0, 1}, {end_700_steps, end_701_steps},
                                  0x3,        NULL, NULL,     NULL,      NULL, NULL, NULL};

void end_07000(s16 pl_num) { end_common_main(&end_7_def, pl_num); }

// ---- Fighter 8 --------------------------------------------------------------

static void end_8000_0000(void) {
    switch (W->r_no_1) {
    case 0:
        end_layer_on();
        end_obj(70);
        end_place(end_8_pos[SCENE]);
        end_text(1);
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_scroll(0, 32768, 448, END_FAMILY)) break;
        end_clamp(0, 448, 1);
        W->r_no_1 = 2;
        break;
    }
}

static void end_8000_0001(void) {
    switch (W->r_no_1) {
    case 0:
        end_place_scroll(end_8_pos[SCENE]);
        end_set_fam(512, end_8_pos[SCENE][1]);
        end_text(2);
        W->r_no_1 = 1;
        break;
    case 1:
        if (!end_scroll(1, -32768, 416, END_FAMILY | END_REACH)) break;
        end_clamp(1, 416, 1);
        W->r_no_1 = 2;
        break;
    }
}

static void end_8000_0002(void) {
    if (W->r_no_1 != 0) return;
    end_place_scroll(end_8_pos[SCENE]);
    W->abs_x = 512;
    // Scenes 2 and 3 share this function; the two objects belong to scene 3 alone.
    if (SCENE == 3) {
        end_obj(71);
        end_obj(72);
    }
    end_text(SCENE == 3 ? 4 : 3);
    W->r_no_1 = 1;
}

static const END_STEP end_800_steps[4] = {end_8000_0000, end_8000_0001, end_8000_0002, end_8000_0002};
static const END_DEF end_8_def = {END_TUNE_A, 4, timer_8_tbl, end_8_pos, 1, {0}, {end_800_steps}, 0x1,
                                  NULL,       NULL, NULL,     NULL,      NULL, NULL};

void end_08000(s16 pl_num) { end_common_main(&end_8_def, pl_num); }

// ---- Fighter 9 --------------------------------------------------------------

// Every placement of this ending puts x at 256 and y from the table.
static void end_9_place(void) { end_set_xy(256, end_9_pos[SCENE][1]); }

// Covers scenes 0 to 4, so default is scene 4. The layer is turned on and its family placed in
// scene 0, and scenes 1 to 4 rely on that still being in force.
static void end_900_0000(void) {
    if (W->r_no_1 != 0) return;
    end_9_place();
    switch (SCENE) {
    case 0:
        end_layer_on();
        end_set_fam(512, 0);
        end_obj(36);
        end_text(1);
        break;
    case 1:
        end_text(2);
        end_obj(37);
        break;
    case 2:
        end_text(3);
        break;
    case 3:
        end_obj(38);
        end_obj(39);
        end_obj(40);
        end_obj(41);
        end_text(4);
        break;
    default:
        end_text(5);
        end_obj(37);
        break;
    }
    W->r_no_1 = 1;
}

// Holds the picture for a count of 31, then climbs half a pixel a call to y 336 and rests in step
// 3.
static void end_900_5000(void) {
    switch (W->r_no_1) {
    case 0:
        end_9_place();
        end_obj(42);
        end_set_fam(512, 512);
        end_text(6);
        W->free = 31;
        W->r_no_1 = 1;
        break;
    case 1:
        if (end_count(&W->free)) W->r_no_1 = 2;
        break;
    case 2:
        if (!end_scroll(1, -32768, 336, END_FAMILY | END_REACH)) break;
        end_clamp(1, 336, 1);
        W->r_no_1 = 3;
        break;
    }
}

static const END_STEP end_900_steps[6] = {end_900_0000, end_900_0000, end_900_0000,
                                          end_900_0000, end_900_0000, end_900_5000};
static const END_DEF end_9_def = {END_TUNE_B, 6, timer_9_tbl, end_9_pos, 1, {0}, {end_900_steps}, 0x3,
                                  NULL,       NULL, NULL,     NULL,      NULL, NULL};

void end_09000(s16 pl_num) { end_common_main(&end_9_def, pl_num); }
