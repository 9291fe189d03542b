// Effect C9: a judge of a decided round. She stands in front of the stage
// (judge 7 leaps in from the left), and on the round's signal raises the
// panel of the side she votes for.
#include "effc9.h"

#include "Game.h"
#include "Grade.h"
#include "SYS_sub.h"
#include "eff03.h"
#include "eff37.h"
#include "MTRANS.h"
#include "eff_scene.h"
#include "effect_sets.h"
#include "se.h"

// Shared by the judges: setup_EJG_index fills it, and each judge reads the entry of her place when
// she raises her panel, so it must be filled before then.
u8 EJG_index[4];

static const u16 ag_cc_table[8] = {8257, 8258, 8259, 8260, 8261, 8262, 8263, 8264};
u32 *const ag_char_table[8] = {_ag0_char_table, _ag1_char_table, _ag2_char_table, _ag3_char_table,
                               _ag4_char_table, _ag5_char_table, _ag6_char_table, _ag7_char_table};
// Each place's {x from the camera centre, y, depth}.
static const s16 app_pos_hosei[3][3] = {{-64, -6, -2}, {0, -8, -4}, {64, -6, -2}};
// Shadow sprite of each judge character.
static const s16 judge_gals_kage_char[8] = {12, 14, 8, 8, 8, 10, 12, 16};
// Votes of a close decision, by winner and frame parity.
static const u8 sel_ejg_ix_table[2][2][4] = {{{0, 0, 1, 255}, {1, 0, 0, 255}}, {{1, 1, 0, 255}, {0, 1, 1, 255}}};

enum { LEAPER = 7, LEAP_FROM = 368, LEAP_WAIT = 40, LEAP_GROUND = 2 };

// The winner gets at least two votes, whichever side has the higher grade, because only the size
// of the gap counts. A gap of 6 or more is unanimous; below that, the timer's parity picks the
// dissenting place. With winner 1, grades 10 and 7 and an odd timer, the votes are {0, 1, 1, 255}.
void setup_EJG_index(void) {
    s32 winner = Winner_id & 1;
    s32 gap = judge_gals[0].grade - judge_gals[1].grade;
    if (gap < 0) gap = -gap;
    const u8 *votes = sel_ejg_ix_table[winner][Game_timer & 1];
    static const u8 all[2][4] = {{0, 0, 0, 255}, {1, 1, 1, 255}};
    if (gap >= 6) votes = all[winner];
    for (int i = 0; i < 4; i++) EJG_index[i] = votes[i];
}

s32 effect_C9_init(PLW *ignored, s16 place) {
    (void)ignored;
    WORK *w = scene_pull(4, 129, nullptr);
    if (w == nullptr) return -1;
    // The masks keep the round within four rows and the judge within the eight-entry tables. Stage
    // 0, round 1, place 1 gives judge 7 and colour 8264.
    u8 judge = ag_sel_table[bg_w.stage][Round_num & 3][place] & 7;
    w->type = (u8)place;
    w->charset_id = judge;
    w->my_col_code = (s16)ag_cc_table[judge];
    w->char_table[0] = ag_char_table[judge];
    w->my_family = 2;
    return 0;
}

static void judge_appear(WORK *w) {
    s16 place = w->type;
    w->disp_flag = 1;
    scene_shadow(w, 0, place == 1 ? -8 : -6, 32, judge_gals_kage_char[w->charset_id]);
    scene_set_xy(w, (s16)(get_center_position() + app_pos_hosei[place][0]), app_pos_hosei[place][1]);
    // The middle place gets 28 and the outer two get 30.
    scene_priority(w, (s16)(app_pos_hosei[place][2] + 32));
    set_char_move_init(w, 0, 0);
    // Her standing height is saved as the ground that judge_leap compares against and restores on
    // landing.
    if (w->charset_id == LEAPER) {
        scene_set_x(w, (s16)(scene_x(w) - LEAP_FROM));
        w->dir_timer = LEAP_WAIT;
        w->old_rno[LEAP_GROUND] = scene_y(w);
    }
}

// Judge 7 waits, leaps in and lands; after landing she slides on until her
// speed would turn back.
static void judge_leap(WORK *w) {
    switch (w->routine_no[2]) {
    case 0:
        // Counting down from 40, the leap starts on the 39th pass that is not frozen.
        if (--w->dir_timer > 1) return;
        scene_speed(w, 0, scene_fx(13), scene_fx(-0.5));
        scene_speed(w, 1, scene_fx(3.5), scene_fx(-0.375));
        w->routine_no[2] = 1;
        return;
    case 1:
        scene_move(w);
        if (scene_y(w) > w->old_rno[LEAP_GROUND]) return;
        // Only the vertical speed is cleared; the horizontal speed carries the slide in the next
        // step.
        scene_speed(w, 1, 0, 0);
        scene_set_y(w, w->old_rno[LEAP_GROUND]);
        effect_03_init(w, 110);
        Se_Let(w, 309);
        char_move_z(w);
        w->routine_no[2] = 2;
        return;
    case 2:
        if (w->mvxy.a[0].sp <= 0) {
            scene_speed(w, 0, 0, 0);
            w->routine_no[2] = 3;
            return;
        }
        add_x_sub(w);
        return;
    default: return;
    }
}

static void judge_panel_step(WORK *w) {
    switch (w->routine_no[1]) {
    case 0:
        // The leap advances only in this state, so once the signal moves her on, her position no
        // longer changes.
        if (w->charset_id == LEAPER) judge_leap(w);
        if (Event_Judge_Gals == 0) return;
        set_char_move_init(w, 0, 1);
        w->routine_no[1] = 1;
        return;
    case 1:
        if (w->cg_type != 255) return;
        set_char_move_init(w, 0, 2);
        effect_37_init(w, w->charset_id, EJG_index[w->type]);
        w->routine_no[1] = 2;
        return;
    case 2:
        if (w->cg_type != 255) return;
        // The signal is also a counter: each judge takes one off when her panel animation ends, so
        // a start value of 3 reaches 0 after three judges.
        Event_Judge_Gals--;
        w->routine_no[1] = 3;
        return;
    default: return;
    }
}

void effect_C9_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    switch (w->routine_no[0]) {
    case 0:
        judge_appear(w);
        w->routine_no[0] = 1;
        break;
    case 1:
        // Removal takes three passes: this one hides her, the next only advances the state, and
        // the third frees the work.
        if (w->dead_f == 1 || Suicide[0]) {
            w->disp_flag = 0;
            w->routine_no[0] = 2;
            return;
        }
        // A freeze stops animation and steps, but she is still drawn below.
        if (!scene_frozen()) {
            char_move(w);
            judge_panel_step(w);
        }
        break;
    case 2: w->routine_no[0] = 3; return;
    default: push_effect_work(w); return;
    }
    w->position_x = scene_x(w);
    w->position_y = scene_y(w);
    sort_push_request(w);
}
