// Effect 09: the fighters' scene props. Each prop runs one behaviour routine
// (falling, walking in, thrown up, bouncing, running off, following its
// owner's animation, waiting for its owner's cue) chosen by its row; a phase
// a routine does not know frees the prop.
#include "eff09.h"

#include "CALDIR.h"
#include "CHARSET.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "OBJPOS.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "appear.h"
#include "color_ram.h"
#include "eff_scene.h"
#include "effect_sets.h"
#include "host/ks_input.h"
#include "se.h"

// Rows of the props at fixed stage places: {routine, family, colour, x, y,
// priority, animation, animate flag, line-scroll flag}.
static const s16 eff09_data[2][9] = {{0, 2, 8492, 832, 192, 10, 0, 1, 0}, {19, 2, 8492, 528, 108, 78, 1, 0, 0}};
// The ball's launch rows {x speed, y speed, x acceleration, y acceleration}.
static const s32 eff09_2000_data[2][4] = {{-65536, 327680, -4096, -24576}, {-327680, 393216, -3072, -24576}};
// Steering: down; sideways facing right; sideways facing left, by launch row.
static const s32 eff09_add_tbl0[2][2] = {{2048, -2048}, {2048, -4096}};
// In this table and the next, the row is the launch row kept in `dir_step`; column 0 is added for
// switch bit 4 and column 1 for bit 8.
static const s32 eff09_add_tbl1[2][2] = {{-2048, 2048}, {-4608, 4096}};
static const s32 eff09_add_tbl2[2][2] = {{-2048, 2048}, {-4096, 4608}};
// The ball's own box, given to `hit_check_subroutine` against the opponent's body box.
static s16 fenwy_ball_hit[4] = {-16, 32, -11, 22};
// Read by routine 13 as x speed, x acceleration and y speed; the y acceleration is passed as 0
// there.
static const s32 eff09_13_tbl[3][4] = {{0, 4096, 196608, 0}, {294912, 4096, 163840, 0}, {-294912, -4096, 163840, 0}};
// Routine 19 reads column 0 as x speed and column 2 as y speed. Row 0 is the throw, rows 1 and 2
// the first and second bounce.
static const s32 eff09_19000_tbl[3][4] = {
    {196608, 0, 65536, -24576}, {131072, 0, 294912, -24576}, {98304, 0, 196608, -24576}};
// Added to animation 34 for the strike spark. Of the 32 entries 17 are 0, so animation 34 itself
// comes up a little more than half the time.
static const s16 s_mark_tbl[32] = {0, 1, 0, 1, 0, 3, 0, 0, 0, 2, 4, 0, 0, 1, 0, 2,
                                   6, 3, 0, 2, 0, 0, 6, 3, 0, 4, 0, 0, 6, 0, 0, 4};

// `REMOVE` is a phase for which no behaviour routine has a case, so it lands in their default
// branch, which frees the prop. A new routine must not use 99 as a phase.
enum { REMOVE = 99, BALL_LEFT = 240, BALL_RIGHT = 784, START_BUTTON = 0x4000 };

// ---- Creators ---------------------------------------------------------------

static WORK *prop_pull(WORK *creator, s16 row, u32 *table) {
    WORK *w = scene_pull(4, 9, table);
    if (w == nullptr) return nullptr;
    ((WORK_Other *)w)->master_id = creator->id;
    // The row stays in `type` because several routines branch on it or look up their offsets with
    // it. Routine 1 overwrites it with its hit kind.
    w->type = (u8)row;
    return w;
}

s32 effect_09_init(WORK *wk, s16 row) {
    if (row < 0 || row > 1) return -1;
    const s16 *d = eff09_data[row];
    WORK *w = prop_pull(wk, row, _eff09_char_table);
    if (w == nullptr) return -1;
    w->rl_flag = 0;
    // `my_master` is not set by this creator. Routines 0 and 19, which its two rows choose, never
    // read the owner; a row with a routine that does would need it set.
    w->routine_no[0] = d[0];
    w->my_family = d[1];
    w->my_col_code = d[2];
    scene_set_xy(w, d[3], d[4]);
    scene_priority(w, d[5]);
    w->char_index = d[6];
    // `hit_stop` serves here as the animate flag, which `animate_if_flagged` and routine 8 test.
    w->hit_stop = d[7];
    w->sync_suzi = d[8];
    suzi_offset_set(w);
    return 0;
}

static s16 prop_colour(const WORK *creator, s16 row) {
    // The listed rows have fixed colours; the rest add their row's colour to the creator's code,
    // so they change with the creator's palette.
    switch (row) {
    case 18: case 19: case 31: return 8224;
    case 24: case 25: case 26: case 27: return 62;
    case 32: return 79;
    case 33: return 80;
    case 34: case 35: case 38: case 39: case 40: return 10;
    default: return (s16)(creator->my_col_code + eff09_data2[row][1]);
    }
}

s32 effect_09_init2(WORK *wk, s16 row) {
    // These rows are left out on purpose and return 0, the same as success, so a caller cannot
    // tell from the result that no prop was made.
    if ((row == 31 && bg_w.stage == 10) || (row >= 32 && row <= 40 && test_flag)) return 0;
    if (row < 0 || row > 42) return -1;
    const s16 *d = eff09_data2[row];
    WORK *w = prop_pull(wk, row, _etc_char_table);
    if (w == nullptr) return -1;
    ((WORK_Other *)w)->my_master = wk;
    // Routine 2 finds the fighter its ball can strike through this pointer.
    w->target_adrs = wk->target_adrs;
    w->my_col_mode = wk->my_col_mode;
    w->my_col_code = prop_colour(wk, row);
    // Colour 10, named in this transfer request, is the one `prop_colour` gives to rows 34, 35 and
    // 38 to 40.
    if (row == 34) push_color_trans_req(81, 10);
    if (row == 33) w->my_mts = 7;
    if (row == 34 || row == 35 || (row >= 38 && row <= 40)) w->my_mts = 16;
    // Derived from `my_mts`, so it has to come after the two rows of assignments above.
    w->my_trans_mode = get_my_trans_mode(w->my_mts);
    if (row == 41) {
        w->my_mr_flag = 1;
        w->my_mr.size.x = 127;
        w->my_mr.size.y = 127;
    }
    w->my_family = wk->my_family;
    w->rl_flag = row == 4 ? 0 : wk->rl_flag;
    s16 x = wk->xyz[0].disp.pos;
    // The row's x offset is mirrored by the creator's facing, even for row 4, whose own flag is
    // forced to 0. With the creator at 500 and an offset of 40, the prop starts at 460 when
    // `rl_flag` is set and at 540 when it is clear.
    scene_set_xy(w, (s16)(wk->rl_flag ? x - d[2] : x + d[2]), (s16)(wk->xyz[1].disp.pos + d[3]));
    scene_priority(w, (s16)(wk->my_priority + d[4]));
    w->routine_no[0] = d[0];
    w->char_index = d[5];
    w->hit_stop = d[6];
    w->sync_suzi = d[7];
    return 0;
}

// ---- Common steps -------------------------------------------------------------

static WORK *owner_of(WORK *w) { return ((WORK_Other *)w)->my_master; }
// The low bit of the creator's id gives the side, which picks the switches, the sound bank and the
// `Appear_free` entry.
static s16 side_of(const WORK *w) { return ((const WORK_Other *)w)->master_id & 1; }
static s16 layer_x(void) { return bg_w.bgw[1].wxy[0].disp.pos; }
static s32 px(double p) { return scene_fx(p); }

// The usual end of a routine's phase 0. It starts the animation in `char_index`, so a routine that
// wants another animation must change that field first.
static void prop_show(WORK *w) {
    w->disp_flag = 1;
    w->routine_no[1] = 1;
    set_char_move_init(w, 0, w->char_index);
}
// Hides the prop; the next pass frees it.
static void prop_end(WORK *w) {
    // Every caller returns straight after this, so the prop is not queued for drawing in the pass
    // that ends it.
    w->disp_flag = 0;
    w->routine_no[1] = REMOVE;
}
static s32 prop_free(WORK *w) {
    // The work is back in the pool after this, so callers return without touching it again.
    push_effect_work(w);
    return 1;
}
static void animate_if_flagged(WORK *w) {
    if (!scene_frozen() && w->hit_stop) char_move(w);
}
// Signed x speed along the facing: `ahead(w, 2)` is +2 pixels with `rl_flag` set and -2 with it
// clear.
static s32 ahead(const WORK *w, double p) { return w->rl_flag ? px(p) : -px(p); }
static s32 behind(const WORK *w, double p) { return -ahead(w, p); }
// Finds a start x on the side the owner has its back to. An owner already on that side of the
// layer's x gives a point 256 behind itself; otherwise the point is `pos_offset` plus `margin`
// from the layer's x. With layer x 512, `pos_offset` 192, margin 32 and `rl_flag` set, an owner at
// 600 gives 288 and one at 400 gives 144.
static s16 layer_edge_x(const WORK *owner, s16 margin) {
    s16 x = owner->xyz[0].disp.pos, cam = layer_x(), edge = (s16)(bg_w.pos_offset + margin);
    if (owner->rl_flag) return x < cam ? (s16)(x - 256) : (s16)(cam - edge);
    return x > cam ? (s16)(x + 256) : (s16)(cam + edge);
}
static void draw_sync(WORK *w) {
    suzi_sync_pos_set(w);
    sort_push_request(w);
}

// ---- The behaviour routines ---------------------------------------------------

// 0: plays its animation where it stands and goes at a marker.
static void eff09_0000(WORK *w) {
    // While this check holds the whole pass is skipped, the removal phase included, so the prop is
    // neither drawn nor freed until it clears.
    if (obr_no_disp_check()) return;
    switch (w->routine_no[1]) {
    case 0: w->dead_f = 1; prop_show(w); break;
    case 1:
        animate_if_flagged(w);
        if (w->cg_type != 0) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry_rs(w);
}

// 1: a prop on the ground that a fighter being hit may knock over.
static void eff09_1000(WORK *w) {
    if (obr_no_disp_check()) return;
    s32 frozen = scene_frozen() || EXE_obroll;
    switch (w->routine_no[1]) {
    case 0:
        scene_priority(w, 67);
        scene_set_y(w, 4);
        w->position_x = scene_x(w);
        // A coin flip decides how the prop appears: 1 stands it up with animation 25, 0 plays the
        // knocked-over animation 65 from the start. `EXE_obroll` forces the standing form.
        w->old_rno[0] = (s16)(random_16() & 1);
        // `type` no longer holds the row from here on; it is the kind passed to `eff_hit_check`, 9
        // for side 0 and 10 for side 1.
        w->type = side_of(w) ? 10 : 9;
        if (EXE_obroll) w->old_rno[0] = 1;
        w->char_index = w->old_rno[0] ? 25 : 65;
        prop_show(w);
        break;
    case 1:
        if (!frozen) char_move(w);
        if (w->cg_type != 0) w->routine_no[1] = 2;
        break;
    case 2:
        // Only the standing form can be knocked over. A prop that began with animation 65 has 0
        // here and rests in this phase until it is removed.
        if (w->old_rno[0] == 1 && !frozen && eff_hit_check(w, w->type)) {
            set_char_move_init(w, 0, 65);
            w->routine_no[1] = 3;
        }
        break;
    case 3:
        char_move(w);
        if (w->cg_type != 0) w->routine_no[1] = 4;
        break;
    // Lies on its last frame until the prop is removed from outside.
    case 4: break;
    default: prop_free(w); return;
    }
    w->position_x = scene_x(w);
    w->position_y = scene_y(w);
    sort_push_request(w);
}

// The ball's bounce after a strike or a landing.
static void ball_bound_set(WORK *w) {
    w->dir_timer = 12;
    // The x signs match those of the launch, so the ball keeps travelling the way its maker faced.
    // With 6 up and a pull of 0.5 it climbs for about 12 passes.
    scene_speed(w, 0, w->rl_flag ? px(4) : -px(4), w->rl_flag ? px(1.0 / 16) : -px(1.0 / 16));
    scene_speed(w, 1, px(6), -px(0.5));
}

// The player steers the ball for a few frames each way.
static void fenwy_ball_move(WORK *w, u16 sw) {
    s16 ds = w->dir_step & 1;
    // The switches are read as held, so each pass with the button down uses up one of the allowed
    // steps. Seven steps up add 14336 in all. They go into `mvxy.d`, whereas routine 25 writes a
    // bounce's speed into `mvxy.a`.
    if ((sw & 1) && w->old_rno[0] < 7) {
        w->old_rno[0]++;
        w->mvxy.d[1].sp += 2048;
    }
    if ((sw & 2) && w->old_rno[1] < 7) {
        w->old_rno[1]++;
        w->mvxy.d[1].sp += eff09_add_tbl0[ds][1];
    }
    // Bit 4 pushes towards lower x and bit 8 towards higher x. The limits follow the flight: seven
    // steps along it and three against it. With `rl_flag` set the ball flies to higher x, so bit 4
    // gets three and bit 8 seven.
    if ((sw & 4) && w->old_rno[2] < (w->rl_flag ? 3 : 7)) {
        w->old_rno[2]++;
        w->mvxy.d[0].sp += w->rl_flag ? eff09_add_tbl1[ds][0] : eff09_add_tbl2[ds][0];
    }
    if ((sw & 8) && w->old_rno[3] < (w->rl_flag ? 7 : 3)) {
        w->old_rno[3]++;
        w->mvxy.d[0].sp += w->rl_flag ? eff09_add_tbl1[ds][1] : eff09_add_tbl2[ds][1];
    }
}

// The limits themselves still count as inside: the ball is out at 239 or 785, not at 240 or 784.
static s32 ball_out(const WORK *w) { return scene_x(w) < BALL_LEFT || scene_x(w) > BALL_RIGHT; }

static void ball_strike(WORK *w) {
    WORK *maker = owner_of(w);
    WORK *opp = w->target_adrs;
    // Phase 2 neither steers nor tests for hits, so one ball can strike only once.
    w->routine_no[1] = 2;
    ball_bound_set(w);
    set_char_move_init2(opp, 9, 63, 1, 0);
    // `Appear_free` reports the ball's result for this side: 0 when launched, 1 when it lands or
    // leaves without a strike, 2 after a strike.
    Appear_free[side_of(w)] = 2;
    effect_B4_init(w);
    random_16();
    // The ball may be made by an effect playing a fighter's animation: only a
    // fighter has a gauge (an effect's work ends before the fighter's `sa`).
    if (maker->work_id != 1) return;
    const PLW *owner = (const PLW *)maker;
    add_super_arts_gauge(owner->sa, owner->wu.id, 1, owner->metamorphose);
}

// 2: fighter 12's steerable ball.
static void eff09_2000(WORK *w) {
    s16 side = side_of(w);
    u16 sw = side ? p2sw_0 : p1sw_0;
    switch (w->routine_no[1]) {
    case 0: {
        Appear_free[side] = 0;
        s16 row = 0;
        // Holding start at launch always gives row 0; otherwise the row is random.
        if (!(sw & START_BUTTON)) row = (s16)(random_16() & 1);
        w->dir_step = row;
        const s32 *d = eff09_2000_data[row];
        // The table is written for a maker with `rl_flag` clear, so both x values change sign for
        // the other facing: -65536 in row 0 becomes 65536.
        scene_speed(w, 0, w->rl_flag ? -d[0] : d[0], w->rl_flag ? -d[2] : d[2]);
        scene_speed(w, 1, d[1], d[3]);
        // One count per steering direction, used by `fenwy_ball_move` to limit its steps.
        for (int i = 0; i < 4; i++) w->old_rno[i] = 0;
        prop_show(w);
        break;
    }
    case 1: {
        if (scene_frozen()) break;
        char_move(w);
        scene_move(w);
        if (ball_out(w)) {
            w->routine_no[1] = REMOVE;
            Appear_free[side] = 1;
            w->disp_flag = 0;
            return;
        }
        if (owner_of(w)->operator_) fenwy_ball_move(w, sw);
        WORK *opp = w->target_adrs;
        // The strike is tested before the landing, so a ball that touches the opponent in the pass
        // where it drops below 0 still counts as a hit. Both pointers are checked because the test
        // reads `body_dm` through them.
        if (opp && opp->h_bod && hit_check_subroutine(w, opp, fenwy_ball_hit, opp->h_bod->body_dm[0])) {
            ball_strike(w);
        } else if (scene_y(w) < 0) {
            // Each side has its own bank 768 apart: side 0 plays 343 and side 1 plays 1111.
            Sound_SE((s16)(side * 768 + 343));
            ball_bound_set(w);
            Appear_free[side] = 1;
            w->routine_no[1] = 2;
        }
        break;
    }
    case 2:
        if (scene_frozen()) break;
        scene_move(w);
        if (ball_out(w) || scene_y(w) < -56) {
            w->disp_flag = 0;
            // Phase 3 has no case, so the next pass frees the ball.
            w->routine_no[1] = 3;
            return;
        }
        break;
    default: prop_free(w); return;
    }
    draw_sync(w);
}

// 3: rises slowly to its height and stays, calling out while a wipe runs.
static void eff09_3000(WORK *w) {
    s32 frozen = scene_frozen();
    switch (w->routine_no[1]) {
    case 0:
        // If a wipe is already running at the start, the prop goes without ever being shown or
        // heard.
        if (Exec_Wipe) {
            prop_end(w);
            return;
        }
        Sound_SE((s16)(Winner_id * 768 + 310));
        // The count must match the time given to `cal_all_speed_data`, which spreads the rise to y
        // 40 over it.
        w->old_rno[0] = 96;
        cal_all_speed_data(w, 96, scene_x(w), 40, 1, 2);
        prop_show(w);
        break;
    case 1:
        if (frozen) break;
        // The count is tested before it drops: from 96 the prop is moved on 95 passes, and the
        // next one changes the phase.
        if (w->old_rno[0]-- >= 2) add_y_sub(w);
        else w->routine_no[1] = 2;
        char_move(w);
        break;
    case 2:
        if (Exec_Wipe) Sound_SE((s16)(Winner_id * 768 + 304));
        if (!frozen) char_move(w);
        break;
    default: prop_free(w); return;
    }
    draw_sync(w);
}

// 4: walks in from the edge to stand before its owner.
static void eff09_4000(WORK *w) {
    WORK *owner = owner_of(w);
    switch (w->routine_no[1]) {
    case 0: {
        scene_shadow(w, 2, -3, 71, 0);
        // Replaces the colour that `effect_09_init2` worked out; the priority and facing below are
        // replaced in the same way.
        w->my_col_code = 0x2000;
        scene_priority(w, 20);
        w->rl_flag = owner->rl_flag;
        // The start x is set before the speeds are worked out, since that call is given only the
        // target and the time. With layer x 512, owner x 480 and `rl_flag` set, the prop walks
        // from 240 to 392 in 202 passes.
        scene_set_x(w, (s16)(owner->rl_flag ? layer_x() - 272 : layer_x() + 272));
        w->old_rno[0] = 202;
        s16 ox = owner->xyz[0].disp.pos;
        cal_all_speed_data(w, 202, (s16)(owner->rl_flag ? ox - 88 : ox + 88), 0, 0, 2);
        prop_show(w);
        break;
    }
    case 1:
        if (scene_frozen()) break;
        char_move(w);
        add_x_sub(w);
        // Unlike routine 3, the step comes before the test, so all 202 passes move the prop.
        // Animation 29 is then its standing one.
        if (w->old_rno[0]-- < 2) {
            set_char_move_init(w, 0, 29);
            w->routine_no[1] = 2;
        }
        break;
    case 2:
        if (!scene_frozen()) char_move(w);
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 5: plays on where it stands.
static void eff09_5000(WORK *w) {
    if (obr_no_disp_check()) return;
    switch (w->routine_no[1]) {
    case 0: prop_show(w); break;
    case 1:
        if (!scene_frozen()) char_move(w);
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 6: blinks out from marker 9 to the end of its animation.
static void eff09_6000(WORK *w) {
    switch (w->routine_no[1]) {
    case 0: prop_show(w); break;
    case 1:
        char_move(w);
        // The marker starts the blinking, not the end: the animation goes on in phase 2 until its
        // 255 frame.
        if (w->cg_type == 9) {
            w->routine_no[1] = 2;
            w->disp_flag = 2;
            w->blink_timing = 1;
        }
        break;
    case 2:
        char_move(w);
        if (w->cg_type == 255) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 7: thrown up and away for 32 frames.
static void eff09_7000(WORK *w) {
    switch (w->routine_no[1]) {
    case 0: {
        w->old_rno[0] = 32;
        // The direction comes from the side, not from the facing: side 1 flies to higher x, side 0
        // to lower x.
        s32 right = side_of(w) == 1;
        scene_speed(w, 0, right ? px(3) : -px(3), right ? px(1.0 / 16) : -px(1.0 / 16));
        scene_speed(w, 1, px(9), -px(0.375));
        prop_show(w);
        break;
    }
    case 1:
        // From 32 the count reaches 0 on the thirty-second moving pass; the pass after that ends
        // the prop.
        if (--w->old_rno[0] < 0) {
            prop_end(w);
            return;
        }
        char_move(w);
        scene_move(w);
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 8: plays its animation once.
static void eff09_8000(WORK *w) {
    switch (w->routine_no[1]) {
    case 0: w->dead_f = 1; prop_show(w); break;
    case 1:
        // Without the animate flag the first frame stays up, so the 255 ending below can come only
        // if that frame carries it.
        if (w->hit_stop) char_move(w);
        if (w->cg_type == 255) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry_s(w);
}

// 9 and 10: set on the base line facing left; 10 goes at a marker.
static void eff09_9000_common(WORK *w, s32 ends) {
    switch (w->routine_no[1]) {
    case 0:
        if (ends) w->dead_f = 1;
        // The shift depends on the facing, so it must come before `rl_flag` is cleared.
        scene_set_x(w, (s16)(scene_x(w) - (w->rl_flag ? 6 : 2)));
        w->rl_flag = 0;
        scene_set_y(w, (s16)(scene_y(w) + base_y_pos));
        prop_show(w);
        break;
    case 1:
        animate_if_flagged(w);
        if (ends && w->cg_type != 0) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry_rs(w);
}
static void eff09_9000(WORK *w) { eff09_9000_common(w, 0); }
static void eff09_10000(WORK *w) { eff09_9000_common(w, 1); }

// 11: comes in from the far edge, cues its owner, walks past it and stays.
static void eff09_11000(WORK *w) {
    WORK *owner = owner_of(w);
    s16 ox = owner->xyz[0].disp.pos;
    switch (w->routine_no[1]) {
    case 0:
        scene_shadow(w, 2, -10, 71, 0);
        w->my_col_code = 0x2000;
        scene_priority(w, 20);
        // Faces against its owner and starts on the side the owner looks towards. With layer x
        // 512, owner x 480 and the owner's `rl_flag` set, it goes from 784 to 536 in 220 passes.
        w->rl_flag = !owner->rl_flag;
        scene_set_x(w, (s16)(owner->rl_flag ? layer_x() + 272 : layer_x() - 272));
        w->old_rno[0] = 220;
        cal_all_speed_data(w, 220, (s16)(owner->rl_flag ? ox + 56 : ox - 56), 0, 0, 0);
        prop_show(w);
        break;
    case 1:
        if (scene_frozen()) break;
        char_move(w);
        add_x_sub(w);
        if (w->old_rno[0]-- < 2) {
            w->routine_no[1] = 2;
            // The cue to the owner is given when the prop arrives 56 pixels short of the place
            // where the owner stood at the start.
            owner->cmwk[0] = 9;
        }
        break;
    case 2:
        // The approach speed is still set, so the prop carries on at the same pace. The owner's x
        // is read again on each pass, so a moving owner shifts the stopping point.
        add_x_sub(w);
        if (owner->rl_flag ? scene_x(w) < ox : scene_x(w) > ox) w->routine_no[1] = 3;
        break;
    case 3: break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 12: drifts back and down, then blinks out.
static void eff09_12000(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        w->dead_f = 1;
        scene_speed(w, 1, -px(1), 0);
        scene_speed(w, 0, behind(w, 2), 0);
        prop_show(w);
        break;
    case 1:
        char_move(w);
        scene_move(w);
        // Height 55 starts the blinking. The prop keeps drifting for 20 more passes and ends on
        // the one after.
        if (scene_y(w) <= 55) {
            w->routine_no[1] = 2;
            w->disp_flag = 2;
            w->blink_timing = 1;
            w->old_rno[1] = 20;
        }
        break;
    case 2:
        if (--w->old_rno[1] < 0) {
            prop_end(w);
            return;
        }
        char_move(w);
        scene_move(w);
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 13: flies off at its owner's marker 99 until off the stage.
static void eff09_13000(WORK *w) {
    s32 frozen = scene_frozen();
    switch (w->routine_no[1]) {
    case 0: w->dead_f = 1; prop_show(w); break;
    case 1:
        if (frozen) break;
        char_move(w);
        if (owner_of(w)->cg_type == 99) {
            // Rows 15, 16 and 17 give table rows 0, 1 and 2, so props cued by the same marker fly
            // apart: row 15 with no x speed, 16 towards higher x and 17 towards lower x.
            const s32 *d = eff09_13_tbl[(w->type - 15) % 3];
            set_char_move_init(w, 0, 83);
            scene_speed(w, 0, d[0], d[1]);
            scene_speed(w, 1, d[2], 0);
            w->routine_no[1] = 2;
        }
        break;
    case 2: {
        if (frozen) break;
        char_move(w);
        scene_move(w);
        s32 d = scene_x(w) - bg_w.bgw[1].pos_x_work;
        // Measured from the layer's `pos_x_work`: the prop goes when more than 240 to either side
        // or above 512.
        if (d > 240 || d < -240 || scene_y(w) > 512) {
            prop_end(w);
            return;
        }
        break;
    }
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 14: held at its place beside its owner; goes at a marker.
static void eff09_14000(WORK *w) {
    const WORK *owner = owner_of(w);
    const s16 *d = eff09_data2[w->type];
    // The place is worked out afresh on each pass, before the phase is looked at, so the prop
    // stays with its owner even while the scene is frozen. `type` must still hold the row for the
    // offsets. The side comes from the prop's own facing, so an owner who turns does not swap it.
    scene_set_xy(w, (s16)(w->rl_flag ? owner->xyz[0].disp.pos - d[2] : owner->xyz[0].disp.pos + d[2]),
                 (s16)(base_y_pos + owner->xyz[1].disp.pos + d[3]));
    switch (w->routine_no[1]) {
    case 0: w->dead_f = 1; prop_show(w); break;
    case 1:
        animate_if_flagged(w);
        if (w->cg_type != 0) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry_rs(w);
}

static void base_line_start(WORK *w) {
    // `base_y_pos` is added to the height already stored, so this may run only once for a prop, in
    // phase 0.
    scene_set_y(w, (s16)(scene_y(w) + base_y_pos));
    w->dead_f = 1;
    w->rl_flag = 0;
    prop_show(w);
}

// 15: on the base line until its owner's marker 9.
static void eff09_15000(WORK *w) {
    if (obr_no_disp_check()) return;
    switch (w->routine_no[1]) {
    case 0: base_line_start(w); break;
    case 1:
        animate_if_flagged(w);
        // The end comes from the owner's frame marker; the prop's own markers have no effect here.
        if (owner_of(w)->cg_type == 9) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry_rs(w);
}

// 16: on the base line until its own marker.
static void eff09_16000(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        scene_set_x(w, (s16)(scene_x(w) + 2));
        base_line_start(w);
        break;
    case 1:
        animate_if_flagged(w);
        if (w->cg_type != 0) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    suzi_sync_pos_set(w);
    sort_push_request4(w);
}

// 17: follows its owner while the owner stays in its move.
static void eff09_17000(WORK *w) {
    if (obr_no_disp_check()) return;
    const WORK *owner = owner_of(w);
    switch (w->routine_no[1]) {
    case 0: base_line_start(w); break;
    case 1:
        // Done before the freeze check, so the prop keeps 32 pixels in front of its owner even
        // when its animation is stopped.
        scene_set_x(w, (s16)(owner->xyz[0].disp.pos + (owner->rl_flag ? 32 : -32)));
        if (scene_frozen()) break;
        char_move(w);
        // Besides marker 9, the prop goes as soon as the owner's `routine_no[1]` is no longer 4 or
        // `routine_no[2]` no longer 30, so an interrupted move does not leave it behind.
        if (owner->cg_type == 9 || owner->routine_no[1] != 4 || owner->routine_no[2] != 30) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry_rs(w);
}

// 18: swoops down from off screen onto its owner.
static void eff09_18000(WORK *w) {
    if (obr_no_disp_check()) return;
    const WORK *owner = owner_of(w);
    switch (w->routine_no[1]) {
    case 0:
        w->dead_f = 1;
        // The start is placed first, because the speeds are worked out from it to the point 106
        // above the owner's base-line height.
        scene_set_xy(w, layer_edge_x(owner, 32), (s16)(base_y_pos + 160));
        w->old_rno[0] = 35;
        w->old_rno[1] = (s16)(base_y_pos + owner->xyz[1].disp.pos + 106);
        cal_all_speed_data(w, 35, owner->xyz[0].disp.pos, w->old_rno[1], 0, 0);
        prop_show(w);
        break;
    case 1:
        if (scene_frozen()) break;
        char_move(w);
        // From 35 the prop moves on 34 passes, changes phase on the next and ends on the one
        // after.
        if (w->old_rno[0]-- >= 2) scene_move(w);
        else w->routine_no[1] = 2;
        break;
    case 2: prop_end(w); return;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 19: bounces three times on the line y 63 and goes.
static void eff09_19000(WORK *w) {
    if (obr_no_disp_check()) return;
    switch (w->routine_no[1]) {
    case 0:
        w->dead_f = 1;
        scene_speed(w, 0, eff09_19000_tbl[0][0], 0);
        scene_speed(w, 1, eff09_19000_tbl[0][2], -0x6000);
        prop_show(w);
        break;
    case 1:
    case 2:
        if (scene_frozen()) break;
        scene_move(w);
        if (scene_y(w) <= 63) {
            // The phase doubles as the table row: the landing in phase 1 takes row 1 and the one
            // in phase 2 takes row 2. Height is put back to 63 so that the next bounce starts
            // exactly on the line.
            s16 row = w->routine_no[1];
            scene_set_y(w, 63);
            scene_speed(w, 0, eff09_19000_tbl[row][0], 0);
            scene_speed(w, 1, eff09_19000_tbl[row][2], -0x6000);
            w->routine_no[1]++;
        }
        break;
    case 3:
        scene_move(w);
        // The third landing ends the prop instead of bouncing it.
        if (scene_y(w) <= 63) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 20: goes once it has passed the stage edge, and tells its owner.
static void eff09_20000(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        scene_shadow(w, 5, (s16)(base_y_pos + 2), 71, 11);
        w->dead_f = 1;
        prop_show(w);
        break;
    case 1: {
        if (scene_frozen()) break;
        char_move(w);
        // Side 0 leaves towards higher x and side 1 towards lower x. With layer x 512 and
        // `pos_offset` 192 the edge is 256, so side 0 is gone above 768 and side 1 below 256.
        s16 edge = (s16)(bg_w.pos_offset + 64);
        s32 gone = side_of(w) ? scene_x(w) < layer_x() - edge : scene_x(w) > layer_x() + edge;
        if (gone) {
            // The owner learns of the exit through its `cmwk[1]`, set in the same pass that hides
            // the prop.
            owner_of(w)->cmwk[1] = 1;
            prop_end(w);
            return;
        }
        break;
    }
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 21: glides to its place and tells the winner when it is done.
static void eff09_21000(WORK *w) {
    if (Suicide[0]) {
        prop_free(w);
        return;
    }
    s32 frozen = scene_frozen();
    // The mask keeps the index at 0 or 1 whatever `Winner_id` holds.
    WORK *winner = &plw[Winner_id & 1].wu;
    switch (w->routine_no[1]) {
    case 0:
        w->dead_f = 1;
        scene_speed(w, 1, 0, -px(0.5));
        scene_speed(w, 0, 0, 0);
        // Row 29 glides a fixed distance from its own place, 42 across and 6 up. Other rows head
        // for a point beside the winner, 28 across on the side it faces and 162 up.
        if (w->type == 29) {
            w->old_rno[0] = 70;
            cal_all_speed_data(w, 70, (s16)(scene_x(w) + (w->rl_flag ? 42 : -42)), (s16)(scene_y(w) + 6), 2, 2);
        } else {
            w->old_rno[0] = 64;
            s16 wx = winner->xyz[0].disp.pos;
            cal_all_speed_data(w, 64, (s16)(winner->rl_flag ? wx + 28 : wx - 28), (s16)(winner->xyz[1].disp.pos + 162),
                               2, 2);
        }
        prop_show(w);
        break;
    case 1:
        if (frozen) break;
        char_move(w);
        // From 70 or 64 the prop moves on 69 or 63 passes; the next one starts animation 58, whose
        // first marked frame ends the prop.
        if (w->old_rno[0]-- >= 2) {
            scene_move(w);
            break;
        }
        set_char_move_init(w, 0, 58);
        w->routine_no[1] = 2;
        break;
    case 2:
        if (frozen) break;
        char_move(w);
        if (w->cg_type != 0) {
            winner->cmwk[24] = 1;
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// The entry of animation 61 that mirrors the owner's frame, kept within the
// animation (the owner's frame number comes from its own data).
static s16 mirror_entry(const WORK *owner) {
    // `cg_ix` advances by `cgd_type` for each entry, and entries count from 1: `cg_ix` 24 with
    // `cgd_type` 8 gives entry 4. A `cgd_type` of 0 or less gives entry 1, which also avoids a
    // division by zero.
    s16 entry = owner->cgd_type > 0 ? (s16)(owner->cg_ix / owner->cgd_type + 1) : 1;
    s16 last = _etc_char_table_entries[61];
    if (entry > last) entry = last;
    return entry < 1 ? 1 : entry;
}

// 22: mirrors its owner's animation frame by frame until marker 99.
static void eff09_22000(WORK *w) {
    const WORK *owner = owner_of(w);
    switch (w->routine_no[1]) {
    case 0:
        w->dead_f = 1;
        // No frame index of 0 or more equals -1, so the first mirroring pass sets its entry even
        // if the owner is on index 0.
        w->old_rno[0] = -1;
        prop_show(w);
        break;
    case 1:
        if (scene_frozen()) break;
        if (owner->cg_type == 99) {
            set_char_move_init(w, 0, 62);
            w->routine_no[1] = 2;
        } else if (owner->cg_ix != w->old_rno[0]) {
            // The entry is set only when the owner's frame changes, and `char_move` is not called
            // in this phase, so the prop keeps the owner's timing and not its own.
            set_char_move_init2(w, 0, 61, mirror_entry(owner), 0);
            w->old_rno[0] = owner->cg_ix;
        }
        break;
    case 2:
        if (scene_frozen()) break;
        char_move(w);
        if (w->cg_type == 255) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    pl_eff_trans_entry(w);
}

// 23: at its owner's marker 1 plays on, then walks off backwards.
static void eff09_23000(WORK *w) {
    s32 frozen = scene_frozen();
    switch (w->routine_no[1]) {
    case 0:
        w->dead_f = 1;
        scene_shadow(w, 1, -2, 71, 11);
        prop_show(w);
        break;
    case 1:
        // Holds its first frame until the owner's marker 1 arrives.
        if (!frozen && owner_of(w)->cg_type == 1) w->routine_no[1] = 2;
        break;
    case 2:
        if (frozen) break;
        char_move(w);
        if (w->cg_type == 255) {
            scene_speed(w, 0, behind(w, 2), 0);
            set_char_move_init(w, 0, 64);
            w->routine_no[1] = 3;
        }
        break;
    case 3:
        if (frozen) break;
        char_move(w);
        add_x_sub(w);
        // A zero result means the prop is out of range, here with a margin of 64, and ends the
        // walk.
        if (!range_x_check3(w, 64)) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 24: at its owner's marker 1 plays on, and from its marker 9 walks off.
static void eff09_24000(WORK *w) {
    s32 frozen = scene_frozen();
    switch (w->routine_no[1]) {
    case 0:
        w->dead_f = 1;
        // Row 38 is turned round once at the start and only stands there: the owner's marker 1
        // ends it, where rows 34, 35 and the like go on to play and walk.
        if (w->type == 38) w->rl_flag ^= 1;
        prop_show(w);
        break;
    case 1:
        if (frozen || owner_of(w)->cg_type != 1) break;
        if (w->type == 38) {
            prop_end(w);
            return;
        }
        w->routine_no[1] = 2;
        break;
    case 2:
        if (frozen) break;
        char_move(w);
        if (w->cg_type == 9) {
            char_move_z(w);
            // Row 35 backs away while the others walk the way they face, at the same 1.5 pixels.
            scene_speed(w, 0, w->type == 35 ? behind(w, 1.5) : ahead(w, 1.5), 0);
            w->routine_no[1] = 3;
        }
        break;
    case 3:
        if (frozen) break;
        char_move(w);
        add_x_sub(w);
        // Row 34 is given twice the margin, 176 against 88, before it counts as gone.
        if (!range_x_check3(w, w->type == 34 ? 176 : 88)) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 25: bounces along the ground until off the stage.
static void eff09_25000(WORK *w) {
    switch (w->routine_no[1]) {
    case 0: {
        w->dead_f = 1;
        // Row 36 starts low and fast (1 up, 4.5 across), others higher and slower (3 up, 2.5
        // across). With `rl_flag` set, subtracting 5.5 from the rise gives the same x speed with
        // its sign turned: 1 - 5.5 = -4.5 and 3 - 5.5 = -2.5.
        double ys = w->type == 36 ? 1 : 3, xs = w->type == 36 ? 4.5 : 2.5;
        if (w->rl_flag) xs = ys - 5.5;
        scene_speed(w, 1, px(ys), -0x6000);
        scene_speed(w, 0, px(xs), 0);
        prop_show(w);
        break;
    }
    case 1:
        if (scene_frozen()) break;
        char_move(w);
        scene_move(w);
        if (!range_x_check3(w, 16)) {
            prop_end(w);
            return;
        }
        if (scene_y(w) < 0) {
            scene_set_y(w, 0);
            // Only the upward speed is renewed, so the x speed and the pull of -0x6000 set at the
            // start carry on through each bounce.
            w->mvxy.a[1].sp = px(4);
            Sound_SE((s16)(side_of(w) * 768 + 343));
        }
        break;
    default: prop_free(w); return;
    }
    pl_eff_trans_entry(w);
}

// Half in front of its owner, half behind: the depth swaps each frame.
static void kambu_win_tama_sub(WORK *w) {
    w->old_rno[0] ^= 1;
    w->position_z = (s16)(owner_of(w)->position_z + (w->old_rno[0] ? 2 : -2));
}

// 26: fighter 9's prop, which plays through its owner's cues.
static void eff09_26000(WORK *w) {
    WORK *owner = owner_of(w);
    s32 frozen = scene_frozen();
    switch (w->routine_no[1]) {
    case 0:
        w->dead_f = 1;
        // Replaces the row's animation, so it has to be set before `prop_show` starts it.
        w->char_index = 101;
        scene_set_y(w, (s16)(scene_y(w) + base_y_pos));
        w->old_rno[0] = 0;
        prop_show(w);
        break;
    case 1:
        if (!frozen) {
            char_move(w);
            if (w->cg_type == 9) {
                // The prop and its owner take turns through `cmwk[0]`: the prop writes 1 here, and
                // in phase 3 it loops until the owner has written 2.
                owner->cmwk[0] = 1;
                w->routine_no[1] = 2;
            }
        }
        // Outside the freeze check, so the depth goes on swapping while the animation is stopped.
        kambu_win_tama_sub(w);
        break;
    case 2:
        char_move(w);
        if (w->cg_type == 255) {
            set_char_move_init(w, 0, 102);
            w->routine_no[1] = 3;
        }
        kambu_win_tama_sub(w);
        break;
    case 3:
        char_move(w);
        if (owner->cmwk[0] == 2) w->routine_no[1] = 4;
        kambu_win_tama_sub(w);
        break;
    case 4:
        if (!frozen) char_move(w);
        // From this cue on the height follows the owner, 42 below its position plus the base line;
        // x stays where it was.
        scene_set_y(w, (s16)(owner->position_y + base_y_pos - 42));
        kambu_win_tama_sub(w);
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// 27: skids in low, lands and runs off.
static void eff09_27000(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        w->dead_f = 1;
        scene_shadow(w, -8, -11, 71, 8);
        // Starts with no y speed, so only the pull of -0x6000 brings it down while it slides
        // forward at 8.
        scene_speed(w, 1, 0, -0x6000);
        scene_speed(w, 0, ahead(w, 8), 0);
        prop_show(w);
        break;
    case 1:
        if (scene_frozen()) break;
        scene_move(w);
        if (scene_y(w) < -8) {
            // Height is fixed at -8 on landing and phase 2 moves x alone, so the prop stays on the
            // ground. The slide drops from 8 to 3.5, and animation 107 starts from its second
            // entry.
            scene_set_y(w, -8);
            scene_speed(w, 0, ahead(w, 3.5), 0);
            set_char_move_init2(w, 0, 107, 2, 0);
            w->routine_no[1] = 2;
        }
        break;
    case 2:
        if (scene_frozen()) break;
        char_move(w);
        add_x_sub(w);
        if (!range_x_check3(w, 36)) {
            prop_end(w);
            return;
        }
        break;
    default: prop_free(w); return;
    }
    disp_pos_trans_entry(w);
}

// Indexed by `routine_no[0]`, which the creators fill from the first column of their row. The
// order must match those numbers, and a new routine also needs the bound in `effect_09_move`
// raised.
static void (*const eff09_tbl[28])(WORK *) = {
    eff09_0000,  eff09_1000,  eff09_2000,  eff09_3000,  eff09_4000,  eff09_5000,  eff09_6000,
    eff09_7000,  eff09_8000,  eff09_9000,  eff09_10000, eff09_11000, eff09_12000, eff09_13000,
    eff09_14000, eff09_15000, eff09_16000, eff09_17000, eff09_18000, eff09_19000, eff09_20000,
    eff09_21000, eff09_22000, eff09_23000, eff09_24000, eff09_25000, eff09_26000, eff09_27000,
};

void effect_09_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // The stage's forced removal hides the prop and hands it to its routine
    // on the removal phase, which every routine frees.
    if (compel_dead_check(w)) {
        w->disp_flag = 0;
        w->routine_no[1] = REMOVE;
    }
    // The unsigned cast makes one test cover both ends: -1 becomes 65535 and is freed like any
    // number from 28 up.
    if ((u16)w->routine_no[0] >= 28) {
        push_effect_work(w);
        return;
    }
    eff09_tbl[w->routine_no[0]](w);
}

// ---- Effect B4: the ball's strike spark ----------------------------------------

s32 effect_B4_init(WORK *ball) {
    WORK *w = scene_pull(4, 114, _etc_char_table);
    if (w == nullptr) return -1;
    WORK_Other *ewk = (WORK_Other *)w;
    ewk->my_master = ball;
    ewk->master_id = 0;
    w->my_family = 2;
    w->my_col_mode = 0;
    w->my_col_code = 0x20;
    w->char_index = 34;
    w->sync_suzi = 0;
    // One step of depth away from the ball, so the two do not share the same sorting depth.
    w->position_z = (s16)(ball->position_z - 1);
    w->rl_flag = 0;
    // The place is copied once, so the spark stays where the strike happened while the ball
    // bounces on.
    scene_set_xy(w, ball->xyz[0].disp.pos, ball->xyz[1].disp.pos);
    return 0;
}

void effect_B4_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        w->disp_flag = 1;
        // The mask gives 0 to 31, exactly the size of `s_mark_tbl`; an entry of 6, for example,
        // plays animation 40.
        w->old_rno[0] = (s16)(random_16() & 31);
        set_char_move_init(w, 0, (s16)(w->char_index + s_mark_tbl[w->old_rno[0]]));
        w->routine_no[0] = 1;
        break;
    case 1:
        if (scene_frozen()) break;
        char_move(w);
        if (w->cg_type != 0) {
            w->disp_flag = 0;
            // State 2 passes on to 3, and state 3 frees the work, so the hidden spark is held for
            // two more passes.
            w->routine_no[0] = 2;
            return;
        }
        break;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
    draw_sync(w);
}
