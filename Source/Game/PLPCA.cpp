// Throwing: the thrower's animation (table 2) drives the throw; its frame
// signals deal the damage, turn the thrower, and hand both fighters their
// next states, while the victim may still break a young throw.
#include "PLPCA.h"

#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "Grade.h"
#include "HITCHECK.h"
#include "PLCNT.h"
#include "PLPAT.h"
#include "PLPCU.h"
#include "PLS01.h"
#include "PLS03.h"
#include "Pow_Pow.h"
#include "PulPul.h"
#include "bg.h"
#include "eff02.h"

// Runs a throwing fighter for one frame: Player_catch resets the shared flags, calls the state
// routine chosen by routine_no[2], then tests whether the victim escapes. The state routines keep
// their progress in routine_no[3]; step 0 starts the throw animation and later steps advance it.
// Marks in the animation arrive in cg_type, which the states read for their own motion changes and
// catch_cg_type_check reads for damage, turning and next states. Because that check clears or
// changes many of the marks, a state that needs one of them must look at it first. The next states
// themselves travel in the animation's cmmd and cmyd words.
const plpca_fn plpca_lv_00[9] = {Catch_00000, Catch_01000, Catch_02000, Catch_03000, Catch_04000,
                                 Catch_05000, Catch_06000, Catch_07000, Catch_08000};

// The recorded hit target has priority and the general opponent pointer is the fallback. The cast
// relies on the WORK being the start of a PLW.
static PLW *victim_of(PLW *wk) {
    WORK *v = wk->wu.hit_adrs != nullptr ? wk->wu.hit_adrs : wk->wu.target_adrs;
    return (PLW *)v;
}

// Returns a reference, so assigning to step(wk) writes the fighter's state directly. Value 0 marks
// the entry frame of a state.
static s16 &step(PLW *wk) { return wk->wu.routine_no[3]; }

// Moves a fighter to another state by replacing group, state and step together. A nonzero pat
// enters the new state past its first step.
static void take_state(WORK *w, const UNK11 *r) {
    w->routine_no[1] = r->koc;
    w->routine_no[2] = r->ix;
    w->routine_no[3] = r->pat;
}

void set_char_move_init_ca(PLW *wk, s16 koc, s16 index) {
    WORK *w = &wk->wu;
    set_char_move_init(w, koc, index);
    // The animation start comes before this read because the word belongs to the new animation.
    // Going through u16 keeps the shift from spreading a sign bit: 0x0A03 gives a window of 10 and
    // leaves 3.
    u16 word = (u16)w->cmyd.koc;
    wk->cat_break_ok_timer = (s8)(word >> 8);
    // The window must be stripped off, since Player_caught reads this word as the victim's
    // recovery time and signal 8 copies it into the victim's routine group.
    w->cmyd.koc = (s16)(word & 0xFF);
}

// Runs before the state routine on every frame of the throw, so a value that must outlast a frame
// cannot be kept in these fields.
static void clear_catch_flags(PLW *wk) {
    WORK *w = &wk->wu;
    // This is the default drawing priority; Player_catch replaces it later in the frame when the
    // animation frame carries a mark.
    w->next_z = w->my_priority;
    wk->running_f = 0;
    if (wk->py != nullptr) wk->py->flag = 0;
    wk->dm_hos_flag = 0;
    wk->ukemi_success = 0;
    wk->zuru_timer = 0;
    wk->zuru_ix_counter = 0;
    wk->sa_stop_flag = 0;
    wk->atemi_flag = 0;
    wk->caution_flag = 0;
    if (wk->sa != nullptr) wk->sa->saeff_ok = wk->sa->saeff_mp = 0;
    wk->ukemi_ok_timer = 0;
    wk->hsjp_ok = wk->high_jump_flag = 0;
    wk->uot_cd_ok_flag = 0;
    wk->cancel_timer = 0;
    wk->cat_break_reserve = wk->hazusenai_flag = 0;
    w->swallow_no_effect = 0;
    wk->guard_flag = 3;
    wk->guard_chuu = 0;
    // The victim's routine reads this flag to learn that it is still held. Once the thrower's flag
    // is 0, check_tsukamare_keizoku_check releases the victim.
    wk->tsukami_f = 1;
    wk->tsukamare_f = 0;
    wk->scr_pos_set_flag = 1;
}

s32 check_nagenuke(PLW *wk, PLW *em) {
    if (em == nullptr || em->wu.work_id != 1) return 0;
    // A victim marked with hazusenai_flag cannot escape unless cat_break_reserve is set as well.
    if (!em->cat_break_reserve && em->hazusenai_flag) return 0;
    // The state routine has already run this frame and may have sent the thrower to another group,
    // for example by signal 7. The group test keeps an escape from overwriting that new state.
    if (wk->cat_break_ok_timer == 0 || wk->wu.routine_no[1] != 2) return 0;
    if (!check_nagenuke_cmd(em)) return 0;
    WORK *w = &wk->wu, *e = &em->wu;
    w->routine_no[1] = 0;
    // Each fighter's own height picks its escape state, with 9 as the first airborne value. A
    // thrower at height 0 and a victim at height 20 go to states 48 and 49.
    w->routine_no[2] = w->xyz[1].disp.pos < 9 ? 48 : 50;
    w->routine_no[3] = 0;
    w->hit_stop = w->dm_stop = 0;
    e->routine_no[1] = 0;
    e->routine_no[2] = e->xyz[1].disp.pos < 9 ? 47 : 49;
    e->routine_no[3] = 0;
    e->hit_stop = 1;
    e->dm_stop = 0;
    return 1;
}

void Player_catch(PLW *wk) {
    WORK *w = &wk->wu;
    PLW *em = victim_of(wk);
    clear_catch_flags(wk);
    check_em_tk_power_off(wk, em);
    // Must be tested before the state routine, which raises the step to 1; the vibration therefore
    // starts once per throw.
    if (step(wk) == 0) pp_pulpara_catch(w);
    plpca_lv_00[char_data_index(w, w->routine_no[2], 9, "throwing state outside 0-8")](wk);
    check_nagenuke(wk, em);
    // A frame's drawing mark places the thrower just in front of the victim
    // (mark 1) or behind it; a frame without one keeps its own priority.
    if (em->wu.routine_no[2] != 3 && w->cg_prio != 0) {
        // With the victim at priority 20, mark 1 gives the thrower 21 and another nonzero mark
        // gives 17.
        w->next_z = (s16)(em->wu.my_priority + (w->cg_prio == 1 ? 1 : -3));
    }
}

// --- the frame signals ------------------------------------------------------------

static void signal_strike(PLW *wk, PLW *em) {
    // Counts a hit for the combo and the grade without taking vitality; in the frame signals that
    // happens at marks 3 and 5.
    setup_catch_atthit(wk, em);
    add_combo_work(&wk->wu, em);
    grade_add_clean_hits(&wk->wu);
}

// The throw's damage lands: mark, spark, vibrations, and the victim's quick
// recovery window opens.
static void signal_damage(PLW *wk, PLW *em) {
    WORK *w = &wk->wu;
    subtract_cu_vital(em);
    set_catch_hit_mark_pos(w, &em->wu);
    effect_02_init(w, (s8)em->dm_point, 1, w->rl_flag);
    pp_pulpara_hit(w);
    pp_pulpara_remake_dm_all(&em->wu);
    em->ukemi_success = 0;
    // Player_caught stored the recovery time in backup_ok_timer when the hold began. A stored 0
    // leaves the window shut, and uot_cd_ok_flag follows it.
    em->ukemi_ok_timer = em->backup_ok_timer;
    em->uot_cd_ok_flag = em->ukemi_ok_timer != 0;
}

void catch_cg_type_check(PLW *wk) {
    WORK *w = &wk->wu;
    PLW *em = victim_of(wk);
    switch (w->cg_type) {
    case 2:
        signal_strike(wk, em);
        // A mark may stand for several game frames, so it is cleared once handled to keep the hit
        // from counting again.
        w->cg_type = 0;
        break;
    case 3:
        // Changed to 4 instead of 0: the switch has no case for 4, so the damage lands once while
        // the mark stays nonzero.
        w->cg_type = 4;
        signal_damage(wk, em);
        break;
    case 5:
        // Damage without a spark or hit mark, and with the victim's quick recovery shut.
        subtract_cu_vital(em);
        em->ukemi_ok_timer = 0;
        em->uot_cd_ok_flag = em->ukemi_success = 0;
        w->cg_type = 0;
        break;
    case 6:
        // Flips the facing between 0 and 1.
        w->rl_flag = (s8)((w->rl_flag + 1) & 1);
        w->cg_type = 0;
        break;
    case 7:
        take_state(w, &w->cmmd);
        w->cg_type = 0;
        break;
    case 8:
        // The thrower's animation decides the victim's next state, so the victim's group, state
        // and step are written from here.
        take_state(&em->wu, &w->cmyd);
        grade_add_nml_nage(w);
        w->cg_type = 0;
        break;
    case 9:
        grade_add_nml_nage(w);
        w->cg_type = 0;
        break;
    default:
        break;
    }
}

// --- the states ------------------------------------------------------------------------

// Step 0 of every throwing state: its animation of table 2 and the window.
static void start_throw(PLW *wk, s16 anim) {
    set_char_move_init_ca(wk, 2, anim);
    step(wk) = 1;
}

// The entry frame starts the animation and returns, so the first advance and the first signal
// check come one frame later.
static void plain_throw(PLW *wk, s16 anim) {
    if (step(wk) == 0) {
        start_throw(wk, anim);
        return;
    }
    char_move(&wk->wu);
    catch_cg_type_check(wk);
}

// State 0 does nothing; it fills its slot so that the state number can index the table directly.
void Catch_00000(PLW *) {}

void Catch_01000(PLW *wk) { plain_throw(wk, wk->wu.char_index); }

// The victim's weight picks the animation after the given one.
void Catch_02000(PLW *wk) {
    // The weight is added on the entry frame alone: index 10 with weight level 2 starts animation
    // 12. Later frames ignore the value.
    s16 anim = wk->wu.char_index;
    if (step(wk) == 0) anim = (s16)(anim + victim_of(wk)->wu.weight_level);
    plain_throw(wk, anim);
}

void Catch_03000(PLW *wk) {
    WORK *w = &wk->wu;
    if (step(wk) == 0) {
        start_throw(wk, w->char_index);
        return;
    }
    char_move(w);
    // Must come before the common check, which handles mark 7 by changing the state and clearing
    // the mark. The motion row has to be loaded for that next state.
    if (w->cg_type == 7) setup_mvxy_data(w, (u16)wk->as->data_ix);
    catch_cg_type_check(wk);
}

// Leaping throw: a jump off the ground with its motion rows.
void Catch_04000(PLW *wk) {
    WORK *w = &wk->wu;
    switch (step(wk)) {
    case 0:
        start_throw(wk, w->char_index);
        reset_mvxy_data(w);
        // The row number is kept here because step 2 loads the motion from it at mark 30.
        w->mvxy.index = (u16)wk->as->data_ix;
        break;
    case 1:
        char_move(w);
        if (w->cg_type == 20) {
            load_next(wk);
            step(wk) = 2;
        }
        break;
    case 2:
        // fly stands first in the condition so that the flight advances on each frame of the step,
        // whatever the mark is.
        if (fly(wk, 1) && w->cg_type == 30) {
            setup_mvxy_data(w, w->mvxy.index);
            step(wk) = 3;
        }
        break;
    case 3:
        fly(wk, 4);
        break;
    default:
        char_move(w);
        break;
    }
    catch_cg_type_check(wk);
}

void Catch_05000(PLW *wk) {
    WORK *w = &wk->wu;
    switch (step(wk)) {
    case 0:
        start_throw(wk, w->char_index);
        break;
    case 1:
        char_move(w);
        // Mark 1 switches back and forth between step 1, which animates in place, and step 2,
        // which flies. Marks 20 and 22 change the motion without leaving the step.
        if (w->cg_type == 20) add_next(wk);
        else if (w->cg_type == 22) load_next(wk);
        else if (w->cg_type == 1) step(wk) = 2;
        break;
    case 2:
        if (fly(wk, 1)) {
            if (w->cg_type == 1) step(wk) = 1;
            else if (w->cg_type == 20) add_next(wk);
        }
        break;
    default:
        char_move(w);
        break;
    }
    catch_cg_type_check(wk);
}

// Super-art throw: a special vibration ten frames in, fourteen hits at once.
void Catch_06000(PLW *wk) {
    WORK *w = &wk->wu;
    if (step(wk) == 0) {
        start_throw(wk, w->char_index);
        w->dir_timer = 10;
        return;
    }
    if (w->dir_timer > 0) {
        // The count stops at 0 and the outer test then fails, so the vibration is requested once,
        // on the tenth frame after the start.
        w->dir_timer -= 1;
        if (w->dir_timer == 0) pp_pulpara_zemravsatsu(w);
    }
    char_move(w);
    if (w->cg_type == 20) nise_combo_work(w, victim_of(wk), 14);
    catch_cg_type_check(wk);
}

// The stage limits are widened by 64 on both sides and the ends count as inside. Limits of 100 and
// 900 accept x from 36 to 964.
s32 cat07_running_check(PLW *wk) {
    s16 x = wk->wu.xyz[0].disp.pos;
    const BGW *layer = &bg_w.bgw[1];
    return x >= layer->l_limit2 - 64 && x <= layer->r_limit2 + 64;
}

// The run ends at the widened stage limits: the landing part of the
// animation and the next motion row.
static void end_run(PLW *wk) {
    char_move_cmja(&wk->wu);
    load_next(wk);
    step(wk) = 3;
}

// Running throw: a run to the field edge, a flight, and the victim against
// the wall.
void Catch_07000(PLW *wk) {
    WORK *w = &wk->wu;
    PLW *em = victim_of(wk);
    switch (step(wk)) {
    case 0:
        start_throw(wk, w->char_index);
        reset_mvxy_data(w);
        w->mvxy.index = (u16)wk->as->data_ix;
        w->dir_timer = 10;
        break;
    case 1:
        char_move(w);
        if (w->cg_type == 30) {
            load_next(wk);
            step(wk) = 2;
            // Tested on the frame the run begins, because a thrower already past the limits must
            // go straight to the flight; end_run then replaces the step just set.
            if (!cat07_running_check(wk)) end_run(wk);
        }
        catch_cg_type_check(wk);
        break;
    case 2:
        // Checked before moving, so a thrower found outside takes no further running step.
        if (!cat07_running_check(wk)) {
            end_run(wk);
            break;
        }
        add_mvxy_speed(w);
        cal_mvxy_speed(w);
        char_move(w);
        catch_cg_type_check(wk);
        break;
    case 3:
        if (fly(wk, 6)) {
            // Counts the ten set on entry, on frames where fly reports nonzero, before the wait
            // for the wall begins.
            w->dir_timer -= 1;
            if (w->dir_timer <= 0) step(wk) = 4;
        }
        break;
    case 4:
        // The throw goes on when the victim's micchaku_flag is set, so the victim's own movement
        // decides the length of this step.
        if (fly(wk, 6) && em->micchaku_flag) {
            char_move_z(w);
            step(wk) = 5;
        }
        catch_cg_type_check(wk);
        break;
    case 5:
        fly(wk, 6);
        break;
    default:
        char_move(w);
        break;
    }
}

// The throw goes on as the fighter's extra attack at signal 50.
void Catch_08000(PLW *wk) {
    WORK *w = &wk->wu;
    if (step(wk) == 0) {
        start_throw(wk, w->char_index);
        return;
    }
    char_move(w);
    catch_cg_type_check(wk);
    // The new group is entered at step 1, past its entry step. Leaving group 2 also makes the
    // escape test that follows refuse.
    if (w->cg_type == 50) {
        w->routine_no[1] = 4;
        w->routine_no[2] = 23;
        w->routine_no[3] = 1;
    }
}
