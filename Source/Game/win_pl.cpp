// Win scenes: the pose a winner strikes once a round is settled, chosen by
// fighter, settle kind, match situation and random numbers, with the scripted
// movements of a few fighters, and the screen clamp after every frame.
#include "win_pl.h"

#include "CHARSET.h"
#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PLCNT2.h"
#include "PLS01.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff30.h"
#include "eff31.h"
#include "eff32.h"
#include "eff82.h"
#include "eff83.h"
#include "effl3.h"
#include "effl6.h"
#include "effl7.h"
#include "effm2.h"
#include "ks_input.h"
#include "sel_pl.h"

// Plays the winner's scene one frame at a time. win_player picks a scene routine by the fighter's
// present form, the bonus game flag, the pcon_rno state or winner_type_tbl. At phase 0 that
// routine chooses a pose or a movement, and on later frames it hands over to run_pose. The choice
// leaves a variant number in win_rno[0], which run_pose looks up in the scene's table of movement
// routines, while win_rno[1] holds the step inside the movement. Both are shared globals and not
// kept per side, so they can serve one winner at a time. The screen clamp follows the scene unless
// win_no_clamp was set.
const s16 winner_type_tbl[20] = {6, 0, 0, 6, 2, 7, 9, 3, 4, 1, 12, 0, 5, 14, 8, 13, 6, 10, 11, 15};
const s16 meta_win_tbl[20] = {33, 32, 32, 32, 32, 32, 33, 32, 32, 37, 32, 32, 32, 32, 34, 32, 32, 32, 32, 32};
const s16 Win_3000_tbl[16] = {42, 34, 33, 42, 32, 42, 32, 35, 42, 34, 33, 42, 32, 42, 32, 35};
// Repeats weight the draw: 41, which Win_03000 ends by hiding the fighter, fills 4 of the 16
// entries (r = 2, 4, 10 and 12).
const s8 Win_3001_tbl[16] = {36, 40, 41, 40, 41, 38, 40, 39, 36, 40, 41, 39, 41, 37, 39, 40};
const s16 Win_15000_tbl[8] = {38, 37, 40, 39, 38, 40, 39, 36};
// Row 0 serves the short form, row 1 the long. Column 4 must stay 36 in both rows, because
// Win_01000 starts kambu_jump on r & 7 == 4 whichever row it read, and that movement later
// re-enters pose 36.
const s16 win_10000_tbl[2][8] = {{32, 33, 34, 32, 36, 37, 38, 33}, {35, 39, 34, 35, 36, 37, 38, 39}};
// By background index; indexes past the table read 0.
const s16 win_2000_tbl[18] = {0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1};
// Column 0 applies when both fighters face the same way, column 1 when they face opposite ways.
// Negative values stop the walk short of the opponent, positive ones past it.
const s16 vrem_em_distance_tbl[20][2] = {
    {-96, -16}, {-104, 0}, {-90, -16}, {-100, -8}, {-100, 0}, {-106, 0},  {12, -117},
    {-84, -21}, {-112, 0}, {-106, 4},  {-100, 0},  {-90, -16}, {-90, -16}, {-96, -16},
    {-90, -16}, {-90, -16}, {0, -96},  {-2, -112}, {-112, 4}, {-96, -6},
};

// Set by a scene that keeps the fighter where it is this frame.
s8 win_no_clamp;

// 0 means the scene still has to choose, 1 and 9 animate, and run_pose ignores other values, so
// they freeze the fighter.
static s16 &phase(PLW *wk) { return wk->wu.routine_no[3]; }
static s16 side(const PLW *wk) { return wk->wu.id; }
static PLW *opponent(PLW *wk) { return (PLW *)wk->wu.target_adrs; }
static s16 r16(void) { return (s16)(random_16() & 15); }
static s16 pos_x(const PLW *wk) { return wk->wu.xyz[0].disp.pos; }
static s16 pos_y(const PLW *wk) { return wk->wu.xyz[1].disp.pos; }

// n is a bit mask and not an upper limit: 5 can give 0, 1, 4 or 5.
s16 win_select(s16 n) { return (s16)(n & random_16()); }

s16 win_battle_number(void) { return save_w[Present_Mode].Battle_Number[Play_Type & 1]; }

// The short form of a win: the match is not yet decided by this round.
bool win_short_form(const PLW *wk, s16 extra) {
    // Both tests must pass. With b = 2 and extra 0, that means Round_num below 4 and at most 2
    // wins; extra -1 lowers the win limit to 1 and leaves the round limit alone.
    const s16 b = win_battle_number();
    return Round_num < 2 * b && PL_Wins[side(wk)] < b + 1 + extra;
}

// Leaves the phase and win_rno alone, so a movement can change pose midway without losing its
// step.
static void pose(PLW *wk, s16 anim) { set_char_move_init(&wk->wu, 9, anim); }

// Clears the variant number, so a scene must set win_rno[0] after this call, never before it. Left
// at 0, the pose simply animates.
static void begin(PLW *wk, s16 anim) {
    phase(wk) = 1;
    win_rno[0] = win_rno[1] = 0;
    pose(wk, anim);
}

// Speeds carry 16 fraction bits: 65536 is one unit a frame, 0x18000 one and a half. All terms are
// overwritten, so nothing of an earlier motion carries over.
static void set_speed(PLW *wk, s32 vx, s32 vy, s32 ax, s32 ay) {
    MVXY *m = &wk->wu.mvxy;
    m->a[0].sp = vx;
    m->a[1].sp = vy;
    m->d[0].sp = ax;
    m->d[1].sp = ay;
    m->kop[0] = m->kop[1] = 0;
}

// ---------------------------------------------------------------------------
// Scripted movements (sub-phase in win_rno[1])

// The camera x of the fighter's drawing layer.
static s16 layer_x_of(const PLW *wk) {
    // Families 1 to 7 read layers 0 to 6; other values fall back to layer 0 instead of giving a
    // bad index.
    const s16 family = wk->wu.my_family;
    return bg_w.bgw[family >= 1 && family <= 7 ? family - 1 : 0].wxy[0].disp.pos;
}

// Waits for animation mark 1, launches the fighter upward, and at height 257 or more switches to
// pose 40 at height 200.
void kambu_nebukuro(PLW *wk) {
    switch (win_rno[1]) {
    case 0:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 1) break;
        char_move_z(&wk->wu);
        set_speed(wk, 0, 15 * 65536, 0, -0x600);
        win_rno[1] = 1;
        break;
    case 1:
        // Mark 2 holds the animation on its frame while the rise goes on.
        if (wk->wu.cg_type != 2) char_move(&wk->wu);
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        if (pos_y(wk) < 257) break;
        win_rno[1] = 2;
        win_sp_flag = 2;
        pose(wk, 40);
        wk->wu.xyz[1].disp.pos = 200;
        break;
    case 2: char_move(&wk->wu); break;
    }
}

// Leaps out past one side of the screen, waits, then comes back in from the opposite side still
// facing the same way.
void kambu_jump(PLW *wk) {
    PLW *em = opponent(wk);
    // Repeated every frame so that the depth keeps following the opponent's, always one less.
    wk->wu.position_z = (s16)(em->wu.position_z - 1);
    wk->wu.my_priority = (s16)(em->wu.position_z - 1);
    const s16 layer_x = layer_x_of(wk);
    switch (win_rno[1]) {
    case 0:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 9) break;
        win_rno[1] = 1;
        set_speed(wk, 6 * 65536, 10 * 65536, 4096, -0x600);
        break;
    case 1: {
        if (wk->wu.cg_type != 99) char_move(&wk->wu);
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        // Distance past the layer's x, measured in the facing direction. With layer_x 512 and
        // rl_flag set, the leap ends at x 832 and the fighter later re-enters at 512 - 328 = 184.
        const s16 beyond = (s16)(wk->wu.rl_flag ? pos_x(wk) - layer_x : layer_x - pos_x(wk));
        if (beyond < 320) break;
        win_rno[1] = 2;
        effect_work_kill(3, 13);
        break;
    }
    case 2:
        win_rno[1] = 3;
        set_char_move_init2(&wk->wu, 9, 36, 7, 0);
        // Step 3 counts this down before testing it, so the re-entry falls on that step's 48th
        // frame. The count must start above zero, or the test for exactly 0 would be missed.
        win_free[side(wk)] = 48;
        break;
    case 3:
        if (--win_free[side(wk)] != 0) break;
        win_rno[1] = 4;
        wk->wu.xyz[0].disp.pos = (s16)(wk->wu.rl_flag ? layer_x - 328 : layer_x + 328);
        set_speed(wk, 0x18000, 0, 0, 0);
        // The leap ended in the air; the height must be cleared for the fighter to return on the
        // ground.
        wk->wu.xyz[1].cal = 0;
        break;
    case 4:
        add_mvxy_speed(&wk->wu);
        char_move(&wk->wu);
        break;
    }
}

// Waits until register 0 becomes 1, floats up one unit a frame, then writes 2 to the register and
// takes pose 43. Win_01000 clears the register first, since a leftover 1 would end the wait at
// once.
void kambu_full(PLW *wk) {
    switch (win_rno[1]) {
    case 0:
        char_move(&wk->wu);
        if (wk->wu.cmwk[0] == 1) win_rno[1] = 1;
        break;
    case 1:
        char_move(&wk->wu);
        wk->wu.xyz[1].disp.pos++;
        if (pos_y(wk) <= 41) break;
        wk->wu.cmwk[0] = 2;
        pose(wk, 43);
        win_rno[1] = 2;
        break;
    case 2: char_move(&wk->wu); break;
    }
}

// Nonzero once the fighter is near enough or past the opponent. The distance is negative while the
// opponent is ahead: with a need of -96, rl_flag set and the opponent at 400, x 303 gives -97 and
// fails, x 304 gives -96 and passes.
s32 vrem_em_distance_chk(PLW *wk) {
    const PLW *em = opponent(wk);
    const s16 col = (s16)((wk->wu.rl_flag ^ em->wu.rl_flag) & 1);
    const s16 need = vrem_em_distance_tbl[em->player_number][col];
    const s16 d = (s16)(wk->wu.rl_flag ? pos_x(wk) - pos_x(em) : pos_x(em) - pos_x(wk));
    return d >= need;
}

// Returns 1 when the fighter must still walk, with direction pointing at the opponent, and 0 when
// it is already near enough.
s32 vrem_em_dir(PLW *wk) {
    wk->wu.direction = pos_x(wk) < pos_x(opponent(wk)) ? 1 : 0;
    if (!vrem_em_distance_chk(wk)) return 1;
    if (win_rno[0] == 3 || win_rno[0] == 4) {
        // Variants 3 and 4 become 1 and 2, which also changes the arrival pose to 36, since the
        // callers work it out again from win_rno[0] every frame.
        win_rno[0] = (s16)(win_rno[0] - 2);
        pose(wk, 36);
    }
    wk->wu.direction = wk->wu.rl_flag;
    win_rno[1] = 4;
    return 0;
}

static void walk_forward(PLW *wk) {
    pose(wk, 41);
    // 1.75 units a frame, so closing a gap of 105 takes 60 frames.
    set_speed(wk, 0x1C000, 0, 0, 0);
}

// Subs 0 to 3 shared by both of fighter 17's walks; at arrival `arrive`.
static void vrem_walk_up(PLW *wk, s16 arrive) {
    switch (win_rno[1]) {
    case 0:
        if (vrem_em_dir(wk)) {
            wk->wu.rl_flag = (s8)wk->wu.direction;
            win_rno[1] = 2;
        } else {
            // Already near enough or past, so the fighter turns round first. With the facing
            // flipped, the check in step 3 measures from the other direction and reads the table's
            // other column.
            pose(wk, 40);
            wk->wu.rl_flag = (s8)!wk->wu.rl_flag;
            win_rno[1] = 1;
        }
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 255) win_rno[1] = 2;
        break;
    case 2:
        walk_forward(wk);
        win_rno[1] = 3;
        break;
    case 3:
        add_mvxy_speed(&wk->wu);
        char_move(&wk->wu);
        // Tested after the move, so the fighter may stop slightly beyond the limit.
        if (!vrem_em_distance_chk(wk)) break;
        pose(wk, arrive);
        win_rno[1] = 4;
        break;
    }
}

// The walk hands over at step 4; from there on the arrival pose just keeps animating.
void vrem_keeping_action(PLW *wk) {
    if (win_rno[1] < 4) vrem_walk_up(wk, win_rno[0] == 1 ? 36 : 37);
    else char_move(&wk->wu);
}

// Shares steps 0 to 3 with the other walk, then lets the arrival pose play to its end mark 255,
// walks off the screen and stays idle in step 6.
void vrem_leave_after_action(PLW *wk) {
    switch (win_rno[1]) {
    case 4:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 255) break;
        walk_forward(wk);
        win_rno[1] = 5;
        break;
    case 5: {
        add_mvxy_speed(&wk->wu);
        char_move(&wk->wu);
        const s16 mid = bg_w.bgw[1].wxy[0].disp.pos;
        // The extra 64 lets the whole figure clear the edge: with mid 512 and pos_offset 192, a
        // fighter with rl_flag set is gone above x 768.
        const bool gone = wk->wu.rl_flag ? pos_x(wk) > mid + bg_w.pos_offset + 64
                                         : pos_x(wk) < mid - bg_w.pos_offset - 64;
        if (gone) win_rno[1] = 6;
        break;
    }
    case 6: break;
    default: vrem_walk_up(wk, win_rno[0] == 2 ? 36 : 39); break;
    }
}

// Rises until animation mark 2, then rushes off sideways. Step 3 has no case, so the fighter
// neither moves nor animates once it is out of range.
void mirrel_win_away(PLW *wk) {
    switch (win_rno[1]) {
    case 0:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 1) break;
        set_speed(wk, 0, 0x78000, 0, -24576);
        win_rno[1] = 1;
        break;
    case 1:
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        char_move(&wk->wu);
        if (wk->wu.cg_type != 2) break;
        // The vertical speed starts at half a unit down and gains a quarter a frame, so the path
        // dips briefly and then climbs.
        set_speed(wk, 8 * 65536, -32768, 0, 16384);
        win_rno[1] = 2;
        break;
    case 2:
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        if (!range_x_check3(&wk->wu, 208)) win_rno[1] = 3;
        break;
    }
}

// Jumps backward, lands at height 0 on mark 2, and after mark 9 floats upward until step 4, which
// has no case and holds it still.
void mirrel_win_backjump(PLW *wk) {
    switch (win_rno[1]) {
    case 0:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 1) break;
        set_speed(wk, 3 * 65536, 0x78000, 0, -20480);
        // Along the world axis: backward from the facing.
        if (wk->wu.rl_flag) wk->wu.mvxy.a[0].sp = -wk->wu.mvxy.a[0].sp;
        win_rno[1] = 1;
        break;
    case 1:
        add_x_sub(&wk->wu);
        add_y_sub(&wk->wu);
        char_move(&wk->wu);
        if (wk->wu.cg_type != 2) break;
        char_move_z(&wk->wu);
        wk->wu.xyz[1].cal = 0;
        win_rno[1] = 2;
        break;
    case 2:
        char_move(&wk->wu);
        if (wk->wu.cg_type == 9) win_rno[1] = 3;
        break;
    case 3:
        char_move(&wk->wu);
        // Two units a frame: from height 0 the limit is passed on the 129th frame, at 258.
        wk->wu.xyz[1].disp.pos = (s16)(wk->wu.xyz[1].disp.pos + 2);
        if (pos_y(wk) > 256) win_rno[1] = 4;
        break;
    }
}

// Also stores the side of the opponent in rl_waza, which zorvek_dash copies to the facing. A gap
// of 87 counts as near, 88 does not.
s32 zorvek_dash_chk(PLW *wk) {
    const PLW *em = opponent(wk);
    wk->wu.rl_waza = pos_x(wk) < pos_x(em) ? 1 : 0;
    const s16 d = (s16)(pos_x(wk) - pos_x(em));
    return (d < 0 ? -d : d) < 88;
}

// Repeats dashes toward the opponent until within reach, then takes pose 36. Step 4 lets the last
// dash's animation finish first; step 5 skips that wait when no dash was needed.
void zorvek_dash(PLW *wk) {
    switch (win_rno[1]) {
    case 0:
        if (zorvek_dash_chk(wk)) {
            win_rno[1] = 5;
            break;
        }
        // Turned before the dash is set up, so that it heads for the opponent even if the fighter
        // had its back to them.
        wk->wu.rl_flag = wk->wu.rl_waza;
        set_char_move_init(&wk->wu, 0, 4);
        setup_mvxy_data(&wk->wu, 2);
        win_rno[1] = 1;
        break;
    case 1:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 1) break;
        add_mvxy_speed(&wk->wu);
        win_rno[1] = 2;
        break;
    case 2:
        add_mvxy_speed(&wk->wu);
        cal_mvxy_speed(&wk->wu);
        char_move(&wk->wu);
        // cg_jphos is the current frame's height offset, so landing is judged by the drawn height
        // and not by the position alone.
        if (pos_y(wk) + wk->wu.cg_jphos > 0) break;
        wk->wu.xyz[1].cal = 0;
        wk->wu.mvxy.a[1].sp = 0;
        char_move_cmja(&wk->wu);
        win_rno[1] = 3;
        break;
    case 3:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 64) break;
        // Still too far away: go back to step 0 and dash again.
        win_rno[1] = zorvek_dash_chk(wk) ? 4 : 0;
        break;
    case 4:
        char_move(&wk->wu);
        if (wk->wu.cg_type != 255) break;
        win_rno[1] = 6;
        pose(wk, 36);
        break;
    case 5:
        win_rno[1] = 6;
        pose(wk, 36);
        break;
    case 6: char_move(&wk->wu); break;
    }
}

// ---------------------------------------------------------------------------
// Scenes

// Phases 1 and 9 animate, through the scene's variant routine when one runs.
static void run_pose(PLW *wk, const win_variant_fn *variants, s16 count) {
    if (phase(wk) != 1 && phase(wk) != 9) return;
    const s16 v = win_rno[0];
    // Variant 0, numbers outside the table and null entries all fall back to plain animation. A
    // movement can therefore end itself by setting win_rno[0] to 0.
    if (v <= 0 || v >= count || variants[v] == nullptr) {
        char_move(&wk->wu);
        return;
    }
    variants[v](wk);
}

// The count comes from sizeof, so table must be a real array; a pointer would give a wrong count.
#define RUN_POSE(wk, table) run_pose(wk, table, (s16)(sizeof table / sizeof table[0]))
static const win_variant_fn no_variant[1] = {nullptr};

void Normal_normal_Winner(PLW *wk) {
    if (phase(wk) == 0) begin(wk, (s16)((r16() & 7) + 32));
    else RUN_POSE(wk, no_variant);
}

void Judge_normal_winner(PLW *wk) {
    if (phase(wk) == 0) begin(wk, (s16)((r16() & 3) + 52));
    else RUN_POSE(wk, no_variant);
}

void Win_00000(PLW *wk) { Normal_normal_Winner(wk); }

// Short or long form: `short_base` + (r and mask) or `long_base` + (r and mask).
static void by_form(PLW *wk, s16 mask, s16 short_base, s16 long_base) {
    // With mask 3 and bases 32 and 36, the short form gives 32 to 35 and the long form 36 to 39.
    const s16 r = r16();
    begin(wk, (s16)((r & mask) + (win_short_form(wk, 0) ? short_base : long_base)));
}

static const win_variant_fn kambu_variants[4] = {nullptr, kambu_nebukuro, kambu_jump, kambu_full};

void Win_01000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, kambu_variants);
        return;
    }
    const s16 r = r16();
    // The short form is tested first, so the Round_Result and stage 9 scenes appear in the long
    // form only.
    if (win_short_form(wk, 0)) {
        begin(wk, win_10000_tbl[0][r & 7]);
    } else if (Round_Result & 0x0800) {
        begin(wk, 42);
        wk->wu.cmwk[0] = 0;
        win_rno[0] = 3;
        return;
    } else if (bg_w.stage == 9) {
        begin(wk, 41);
        win_rno[0] = 1;
        return;
    } else {
        begin(wk, win_10000_tbl[1][r & 7]);
    }
    // The two special scenes returned earlier, so this cannot replace their variant.
    if ((r & 7) == 4) win_rno[0] = 2;
}

void Win_02000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, no_variant);
        return;
    }
    const s16 r = r16();
    if (win_short_form(wk, 0)) {
        begin(wk, 32);
        return;
    }
    // Backgrounds past the table count as 0.
    const s16 ix = bg_w.bg_index;
    const s16 high = ix >= 0 && ix < 18 ? win_2000_tbl[ix] : 0;
    // A high background gives 36 to 39; otherwise odd r gives 32 and even r 38.
    begin(wk, high == 1 ? (s16)((r & 3) + 36) : (r & 1) ? 32 : 38);
}

// Hides the fighter at the end mark, then drops to variant 0 so this runs once.
static void vanish_at_end(PLW *wk) {
    char_move(&wk->wu);
    if (wk->wu.cg_type != 255) return;
    wk->wu.disp_flag = 0;
    win_rno[0] = 0;
}

static const win_variant_fn vanish_variants[2] = {nullptr, vanish_at_end};

void Win_03000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, vanish_variants);
        return;
    }
    const s16 r = r16();
    if (win_short_form(wk, 0)) begin(wk, Win_3000_tbl[r & 15]);
    else if (bg_w.stage == 7) begin(wk, 43);
    else {
        begin(wk, Win_3001_tbl[r & 15]);
        if (Win_3001_tbl[r & 15] == 41) win_rno[0] = 1;
    }
}

void Win_04000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, no_variant);
        return;
    }
    const s16 r = r16();
    if (!win_short_form(wk, 0)) {
        begin(wk, (s16)((r & 3) + 36));
        return;
    }
    const s16 anim = (s16)((r & 3) + 32);
    const bool standing = wk->wu.now_koc == 0 && wk->wu.char_index == 0;
    // Only the odd draws, poses 33 and 35, can join from the standing animation; the others start
    // from their beginning.
    if (!(r & 1) || !standing) {
        begin(wk, anim);
        return;
    }
    // From the standing frame's entry after next, so the pose joins it.
    const s32 t = wk->wu.cgd_type > 0 ? wk->wu.cgd_type : 1;
    // cg_ix is divided by the entry size, which the line above keeps at 1 or more to avoid
    // dividing by zero. With cg_ix 24 and t 8, entry is 4 and the pose starts at 6.
    const s16 entry = (s16)(wk->wu.cg_ix / t + 1);
    // Set by hand because begin would start the pose from its first entry.
    phase(wk) = 1;
    win_rno[0] = win_rno[1] = 0;
    set_char_move_init2(&wk->wu, 9, anim, (s16)(entry + 2), 0);
}

// A small hop forward; on landing the frame ends at once.
static void hop_start(PLW *wk) { set_speed(wk, 2 * 65536, 8 * 65536, 0, -24576); }

// Moves until the height drops below 0, puts the fighter back on the ground with no speed, and
// returns to plain animation. bonus_game_win_pause uses it as well.
static void hop(PLW *wk) {
    add_mvxy_speed(&wk->wu);
    cal_mvxy_speed(&wk->wu);
    char_move(&wk->wu);
    if (pos_y(wk) >= 0) return;
    wk->wu.xyz[1].cal = 0;
    set_speed(wk, 0, 0, 0, 0);
    char_move_z(&wk->wu);
    win_rno[0] = 0;
}

static const win_variant_fn hop_variants[2] = {nullptr, hop};

void Win_05000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, hop_variants);
        return;
    }
    const s16 r = r16();
    // This fighter's short form ends one win earlier.
    if (win_short_form(wk, -1)) {
        begin(wk, (s16)((r & 3) + 32));
        return;
    }
    begin(wk, 36);
    hop_start(wk);
    win_rno[0] = 1;
}

void Win_06000(PLW *wk) {
    if (phase(wk) == 0) by_form(wk, 3, 32, 36);
    else RUN_POSE(wk, no_variant);
}

// The object's animation signals through register 1: then the final pose.
static void object_pose(PLW *wk) {
    char_move(&wk->wu);
    if (wk->wu.cmwk[1] == 0) return;
    // Variant 1 ends in pose 32, variant 2 in 37.
    pose(wk, win_rno[0] == 1 ? 32 : 37);
    win_rno[0] = 0;
}

static const win_variant_fn object_variants[3] = {nullptr, object_pose, object_pose};

void Win_07000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, object_variants);
        return;
    }
    const s16 r = r16();
    // Against fighter 5 the object scenes are left out, whatever the form.
    if (win_short_form(wk, 0) || opponent(wk)->player_number == 5) {
        begin(wk, (s16)((r & 7) + 32));
        return;
    }
    begin(wk, 60);
    if (r & 4) {
        effect_83_init(wk);
        win_rno[0] = 2;
    } else {
        effect_82_init(wk);
        win_rno[0] = 1;
    }
    // An old nonzero value would look like the object's signal and cut pose 60 short.
    wk->wu.cmwk[1] = 0;
}

void Win_08000(PLW *wk) {
    // Unlike in Win_01000, the Round_Result bit is tested before the form, so pose 40 can appear
    // in either.
    if (phase(wk) != 0) RUN_POSE(wk, no_variant);
    else if (Round_Result & 0x0800) begin(wk, 40);
    else by_form(wk, 3, 32, 36);
}

static void register_pose(PLW *wk) {
    char_move(&wk->wu);
    if (wk->wu.cmwk[0] == 0) return;
    pose(wk, 39);
    win_rno[0] = 0;
}

static const win_variant_fn register_variants[2] = {nullptr, register_pose};

void Win_09000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, register_variants);
        return;
    }
    const s16 k = (s16)(r16() & 7);
    // Draw 7 has no pose of its own here and borrows 32, which it keeps in the short form or when
    // poison_flag is set.
    begin(wk, k == 7 ? 32 : (s16)(k + 32));
    if (win_short_form(wk, 0) || poison_flag[side(wk)] != 0) return;
    switch (k) {
    case 0: effect_L6_init(wk, 0); break;
    case 3: effect_30_init(wk); break;
    case 4: effect_31_init(wk); break;
    case 5: effect_32_init(wk); break;
    case 7:
        wk->wu.cmwk[0] = 0;
        effect_L6_init(wk, 1);
        // Replaces the borrowed pose 32 until register 0 turns nonzero, when register_pose
        // switches to 39.
        set_char_move_init(&wk->wu, 0, 0);
        win_rno[0] = 1;
        break;
    }
}

static const win_variant_fn vrem_variants[5] = {nullptr, vrem_keeping_action, vrem_leave_after_action,
                                                vrem_keeping_action, vrem_leave_after_action};

void Win_10000(PLW *wk) {
    const PLW *em = opponent(wk);
    // Done on every frame, so the fighter's depth stays one above the opponent's.
    wk->wu.next_z = wk->wu.position_z = (s16)(em->wu.position_z + 1);
    if (phase(wk) != 0) {
        RUN_POSE(wk, vrem_variants);
        return;
    }
    const s16 r = r16();
    if (win_short_form(wk, 0)) {
        begin(wk, (s16)((r & 3) + 32));
        return;
    }
    // No begin here: step 0 of the walk sets the first pose itself, and needs win_rno[1] at 0.
    phase(wk) = 1;
    win_rno[1] = 0;
    const s16 d = (s16)(pos_x(wk) - pos_x(em));
    // Odd draws stay beside the opponent (1 or 3), even draws leave afterwards (2 or 4). At
    // distance 100 with r = 3, char_index 67 gives 4 - 1 = 3; any other gives 2 - 1 = 1.
    if ((d < 0 ? -d : d) < 225 && (r & 2)) win_rno[0] = (s16)((em->wu.char_index == 67 ? 4 : 2) - (r & 1));
    else win_rno[0] = (r & 1) ? 1 : 2;
}

static const win_variant_fn mirrel_variants[3] = {nullptr, mirrel_win_away, mirrel_win_backjump};

void Win_11000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, mirrel_variants);
        return;
    }
    const s16 r = r16();
    if (win_short_form(wk, 0)) {
        begin(wk, (s16)((r & 3) + 32));
    } else if (Perfect_Flag) {
        begin(wk, 38);
        effect_L3_init(wk);
        win_rno[0] = 1;
    } else {
        begin(wk, (s16)((r & 3) + 36));
        // r & 3 of 0 jumps backward from pose 36, 1 only animates 37, and 2 or 3 leave by
        // mirrel_win_away with the effect.
        if ((r & 3) == 0) {
            win_rno[0] = 2;
        } else if ((r & 3) >= 2) {
            effect_L3_init(wk);
            win_rno[0] = 1;
        }
    }
}

void Win_12000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, no_variant);
        return;
    }
    begin(wk, (s16)((r16() & 7) + 32));
    if (!win_short_form(wk, 0)) effect_M2_init(wk, 1);
}

void Win_13000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, no_variant);
        return;
    }
    // Read from the winner's own side, on the choosing frame only.
    const u16 sw = side(wk) == 0 ? p1sw_0 : p2sw_0;
    if (!win_short_form(wk, 0) && (sw & 1)) {
        begin(wk, 40);
        win_no_clamp = 1;
        return;
    }
    by_form(wk, 3, 32, 36);
}

static const win_variant_fn zorvek_variants[2] = {nullptr, zorvek_dash};

void Win_14000(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, zorvek_variants);
        return;
    }
    const s16 r = r16();
    if (win_short_form(wk, 0)) begin(wk, (s16)((r & 3) + 32));
    else if (r & 1) begin(wk, (s16)((r & 3) + 36));
    else {
        // Even draws dash. zorvek_dash starts its own animation at step 0, so no pose is set here;
        // odd draws give 37 or 39.
        phase(wk) = 1;
        win_rno[0] = 1;
        win_rno[1] = 0;
    }
}

void Win_15000(PLW *wk) {
    if (phase(wk) != 0) RUN_POSE(wk, no_variant);
    else if (win_short_form(wk, 0)) begin(wk, (s16)((r16() & 3) + 32));
    else begin(wk, Win_15000_tbl[r16() & 7]);
}

void bonus_game_win_pause(PLW *wk) {
    if (phase(wk) != 0) {
        RUN_POSE(wk, hop_variants);
        return;
    }
    // Cleared here because the phase 99 path below does not go through begin.
    win_rno[0] = win_rno[1] = 0;
    const bool cpu = wk->wu.operator_ == 0;
    if (Bonus_Game_Flag == 20) {
        // run_pose does nothing in phase 99, so a CPU fighter holds its current frame.
        if (cpu) phase(wk) = 99;
        else begin(wk, Time_Over ? 67 : 65);
        return;
    }
    const bool best = Bonus_Game_result == 20 || Bonus_Game_ex_result == 20;
    if (!cpu) {
        // For a player, 20 in either result gives 65, otherwise a Bonus_Game_result above 10 gives
        // 66 and the rest 67.
        begin(wk, best ? 65 : Bonus_Game_result > 10 ? 66 : 67);
    } else if (best) {
        begin(wk, 66);
        hop_start(wk);
        win_rno[0] = 1;
    } else {
        begin(wk, 52);
    }
}

void meta_win_pause(PLW *wk) {
    if (phase(wk) == 0) begin(wk, meta_win_tbl[wk->player_number]);
    else RUN_POSE(wk, no_variant);
}

// Indexed by the values of winner_type_tbl, so the order must match them: fighter 17 maps to 10
// and runs Win_10000.
const win_variant_fn win_jmp_tbl[16] = {
    Win_00000, Win_01000, Win_02000, Win_03000, Win_04000, Win_05000, Win_06000, Win_07000,
    Win_08000, Win_09000, Win_10000, Win_11000, Win_12000, Win_13000, Win_14000, Win_15000,
};

// Keeps the fighter inside the screen (the side's own limits in bonus games).
void win_lose_clamp(PLW *wk) {
    s16 right = scrr, left = scrl;
    if (Bonus_Game_Flag) {
        // Each side owns two entries, right limit first: side 1 reads 2 and 3.
        right = bs_scrrrl[side(wk) * 2];
        left = bs_scrrrl[side(wk) * 2 + 1];
    }
    // The left limit is tried only when the call for the right one returns nonzero.
    if (set_field_hosei_flag(wk, right, 1)) set_field_hosei_flag(wk, left, 0);
}

void win_player(PLW *wk) {
    bg_app_stop = 1;
    win_no_clamp = 0;
    // Checked first, so a fighter in another's form gets its own pose even in a bonus game.
    if (My_char[side(wk)] != wk->player_number) meta_win_pause(wk);
    else if (Bonus_Game_Flag) bonus_game_win_pause(wk);
    else if (pcon_rno[0] == 2 && pcon_rno[1] == 3) Judge_normal_winner(wk);
    else win_jmp_tbl[winner_type_tbl[wk->player_number]](wk);
    if (!win_no_clamp) win_lose_clamp(wk);
}
