// Being thrown: the victim follows the thrower's catch offsets frame by frame
// (or, for some throws, the thrower follows the victim), takes the throw's
// damage when the thrower's animation deals it, and leaves into a damage
// state when released.
#include "PLPCU.h"

#include <string.h>

#include "CALDIR.h"
#include "CHARSET.h"
#include "CHARID.h"
#include "Game.h"
#include "PLCNT.h"
#include "PLPDM.h"
#include "PLS01.h"
#include "PLS02.h"
#include "Pow_Pow.h"
#include "PulPul.h"
#include "SLOWF.h"
#include "SysDir.h"
#include "eff02.h"
#include "effd9.h"
#include "effe2.h"
#include "menu.h"
#include "mlt_obj.h"
#include "sc_sub.h"

// Runs a fighter held in a throw for one frame: Player_caught resets its flags, takes the recovery
// time on the first frame and calls the state routine. States 1 and 2 share one body, which keeps
// the two fighters joined through the thrower's curr_rca entry. The hold reads the thrower's cmyd
// word and tsukami_f flag, so the thrower must have started its animation before the victim's
// first step. It ends when that flag drops or when the victim's own animation shows mark 9. A
// victim let go by mark 9 into a damage state gets its motion from setup_cu_dm_init_data, since
// the state may be entered past its first step.
const plpcu_fn plpcu_lv_00[4] = {Caught_00000, Caught_01000, Caught_02000, Caught_03000};

static s16 &step(PLW *wk) { return wk->wu.routine_no[3]; }

// The fighter that dealt the damage comes first, with the general opponent pointer as the
// fallback.
static PLW *thrower_of(PLW *wk) {
    WORK *t = wk->wu.dmg_adrs != nullptr ? wk->wu.dmg_adrs : wk->wu.target_adrs;
    return (PLW *)t;
}

void setup_caught_process_flags(PLW *wk) {
    WORK *w = &wk->wu;
    w->next_z = w->my_priority;
    wk->running_f = 0;
    wk->dm_hos_flag = 0;
    wk->zuru_timer = 0;
    wk->zuru_ix_counter = 0;
    wk->atemi_flag = 0;
    wk->caution_flag = 0;
    if (wk->sa != nullptr) wk->sa->saeff_ok = wk->sa->saeff_mp = 0;
    wk->cancel_timer = 0;
    wk->cmd_request = 0;
    wk->hsjp_ok = wk->high_jump_flag = 0;
    w->swallow_no_effect = 0;
    wk->guard_flag = 3;
    wk->guard_chuu = 0;
    wk->tsukami_f = 0;
    // The reverse of the thrower's pair of flags: this fighter is held and holds nobody.
    wk->tsukamare_f = 1;
    wk->scr_pos_set_flag = 0;
}

void Player_caught(PLW *wk) {
    WORK *w = &wk->wu;
    PLW *em = thrower_of(wk);
    setup_caught_process_flags(wk);
    // This has to run before the state routine, which raises the step to 1.
    if (step(wk) == 0) {
        // dir_old remembers the animation index last taken from the catch entry. Starting at 1, an
        // entry asking for index 1 lets the new animation run on, while another index makes it
        // jump.
        w->dir_old = 1;
        wk->uot_cd_ok_flag = wk->ukemi_success = 0;
        // The second copy is kept because the running timer may be used up; damage and release
        // both refill the timer from it.
        wk->ukemi_ok_timer = wk->backup_ok_timer = em->wu.cmyd.koc;
        pp_pulpara_caught(w);
        clear_chainex_check(w->id);
    } else {
        wk->sa_stop_flag = 0;
    }
    plpcu_lv_00[char_data_index(w, w->routine_no[2], 4, "thrown state outside 0-3")](wk, em);
}

// States 0 and 3 have no work and fill their slots in the state table.
void Caught_00000(PLW *, PLW *) {}
void Caught_03000(PLW *, PLW *) {}

// --- damage -----------------------------------------------------------------------

static void add_stun(PLW *wk) {
    PiyoriType *py = wk->py;
    // A fighter already due to be stunned collects no more. Otherwise reaching the limit is
    // enough: 56 plus 8 against a limit of 64 sets the flag.
    if (py == nullptr || py->flag != 0) return;
    py->now.quantity.h = (s16)(py->now.quantity.h + wk->wu.dm_piyo);
    if (py->now.quantity.h >= py->genkai) {
        py->now.timer = 0;
        py->flag = 1;
    }
}

static void knock_out(PLW *wk) {
    wk->dead_flag = 1;
    // Vitality is stored as -1 whatever the excess, because 0 still counts as alive and later
    // tests look for a value below 0.
    wk->wu.vital_new = -1;
    dead_voice_flag = 1;
    // A knocked-out fighter can come through here again with more damage, so the flag keeps the
    // slow motion from restarting.
    if (!round_slow_flag) {
        set_conclusion_slow();
        round_slow_flag = 1;
    }
}

void subtract_cu_vital(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->dm_vital != 0) {
        // Someone already knocked out gives no further score or gauge.
        if (!wk->dead_flag) {
            // The thrower scores.
            if (w->dmg_adrs != nullptr) Additinal_Score_DM(w->dmg_adrs, (s16)w->dm_ten_ix);
            add_sp_arts_gauge_hit_dm(wk);
        }
        // Placed after scoring, so option 5 removes the vitality loss while the thrower still
        // earns its points.
        if (omop_vital_ix[w->id & 1] == 5) w->dm_vital = 0;
        s16 left = (s16)(w->vital_new - w->dm_vital);
        // With 10 left, 10 damage leaves 0 and the fighter lives. With 14 damage the result is -4,
        // which becomes 0 if dm_nodeathattack is set and a knock-out if not.
        if (left >= 0 || w->dm_nodeathattack) {
            w->vital_new = left < 0 ? 0 : left;
            add_stun(wk);
        } else {
            knock_out(wk);
        }
        pp_pulpara_remake_dm_all(w);
    }
    // Reported before the two amounts are cleared, or the training display would get zeros.
    if (Mode_Type == 3 && w->id != Training_ID) Training_Damage_Set(w->dm_vital, (s16)w->dm_piyo, w->kezurare_flag);
    // Clearing the pending amounts lets several places call this without taking the same damage
    // twice.
    w->dm_vital = 0;
    w->dm_piyo = 0;
}

// --- release ------------------------------------------------------------------------

s32 check_tsukamare_keizoku_check(PLW *wk, PLW *em) {
    // The thrower sets this flag again on each frame it spends in the throwing group, so 0 means
    // it has left that group or been reset.
    if (em->tsukami_f) return 0;
    WORK *w = &wk->wu;
    w->routine_no[1] = 1;
    // 88 is a reaction code here, not a state number. With the step at 0, the damage routine
    // resolves it through its reaction table before dispatching.
    w->routine_no[2] = 88;
    w->routine_no[3] = 0;
    w->hit_stop = w->dm_stop = 0;
    // A frame drawn upside down is lifted by its own height.
    wk->reserv_add_y = (w->cg_flip & 2) ? (s16)-getObjectHeight(w->cg_number) : 0;
    return 1;
}

// The victim (state 1) or the thrower (state 2) is placed on the catch offset
// of the thrower's current frame.
static void follow_catch_entry(PLW *wk, PLW *em, bool victim_follows) {
    WORK *w = &wk->wu, *e = &em->wu;
    const CatchTable *c = e->curr_rca;
    // The entry stays the same over many frames. A changed index jumps the victim's animation; an
    // unchanged one lets it advance, since jumping each time would hold it at its start.
    if (c->catch_nix != w->dir_old) {
        char_move_index(w, c->catch_nix);
        w->dir_old = c->catch_nix;
    } else {
        char_move(w);
    }
    w->rl_flag = (s8)((e->rl_flag ^ c->catch_flip) & 1);
    // The offset is mirrored by the thrower's facing. With an x offset of 20, facing 0 puts the
    // victim at the thrower's x plus 20 and facing 1 at minus 20.
    s16 dx = e->rl_flag ? c->catch_hos_x : (s16)-c->catch_hos_x;
    if (victim_follows) {
        w->xyz[0].disp.pos = (s16)(e->xyz[0].disp.pos - dx);
        w->xyz[1].disp.pos = (s16)(e->xyz[1].disp.pos + c->catch_hos_y);
    } else {
        // The same relation solved for the thrower, so both signs are the opposite of the victim's
        // case.
        e->xyz[0].disp.pos = (s16)(w->xyz[0].disp.pos + dx);
        e->xyz[1].disp.pos = (s16)(w->xyz[1].disp.pos - c->catch_hos_y);
    }
    // Based on the thrower's next_z, which may already hold the priority its animation frame asked
    // for.
    w->next_z = (s16)(e->next_z + (c->catch_prio == 2 ? -1 : 1));
}

static void thrown(PLW *wk, PLW *em, s8 kind) {
    WORK *w = &wk->wu;
    if (step(wk) == 0) {
        // The thrower's cmyd.ix names the animation the victim plays, from table 3.
        set_char_move_init(w, 3, em->wu.cmyd.ix);
        em->kind_of_catch = kind;
        w->cmwk[11] = 0;
        step(wk) = 1;
    }
    // Comes before the placement, so a victim released this frame is not pulled back onto the
    // thrower.
    if (check_tsukamare_keizoku_check(wk, em)) return;
    // Without a catch entry the victim is neither moved nor animated this frame, but its marks are
    // still checked.
    if (em->wu.curr_rca != nullptr) follow_catch_entry(wk, em, kind == 0);
    caught_cg_type_check(wk, em);
}

void Caught_01000(PLW *wk, PLW *em) { thrown(wk, em, 0); }
void Caught_02000(PLW *wk, PLW *em) { thrown(wk, em, 1); }

// The thrower's animation lets the victim go: it takes its own next state,
// and a damage state's motion is set up from the throw.
static void released_by_the_throw(PLW *wk, PLW *em) {
    WORK *w = &wk->wu;
    if (wk->dead_flag) char_move_cmms(w);
    else char_move_z(w);
    // Animation 60 of table 3 has a fixed exit into damage state 12 at step 1 and ignores the cmmd
    // word.
    if (w->now_koc == 3 && w->char_index == 60) {
        w->routine_no[1] = 1;
        w->routine_no[2] = 12;
        w->routine_no[3] = 1;
    } else {
        w->routine_no[1] = w->cmmd.koc;
        w->routine_no[2] = w->cmmd.ix;
        w->routine_no[3] = w->cmmd.pat;
    }
    wk->dm_ix = w->char_index;
    if (w->xyz[1].disp.pos < 0) w->xyz[1].disp.pos = 0;
    if (w->routine_no[1] == 1) {
        // The set-up table begins at damage state 12, so state 18 reads row 6.
        s32 st = char_data_index(w, w->routine_no[2] - 12, 20, "released into a damage state outside 12-31");
        setup_cu_dm_init_data[st](wk);
    }
    // The damage states take their animation and motion numbers from wk->as. A state entered past
    // step 0 does not look the entry up itself, so the thrower's reaction supplies it.
    get_catch_off_data(wk, (s16)em->wu.att.reaction);
    // Without a successful recovery input the window is filled again for the coming flight.
    if (!wk->ukemi_success) {
        wk->uot_cd_ok_flag = 0;
        wk->ukemi_ok_timer = wk->backup_ok_timer;
    }
}

void caught_cg_type_check(PLW *wk, PLW *em) {
    WORK *w = &wk->wu;
    switch (w->cg_type) {
    case 3:
        effect_A7_init(w);
        w->cg_type = 0;
        break;
    case 2:
        // The quake moves from one field to the other, and clearing the source keeps it from being
        // used twice.
        w->hit_quake = w->dm_quake;
        w->dm_quake = 0;
        w->cg_type = 0;
        break;
    case 9:
        released_by_the_throw(wk, em);
        break;
    default:
        break;
    }
}

// --- motion of the damage state after release ----------------------------------------

static s16 level_column(const PLW *wk) {
    // Levels run from 0 to 7 but the tables have four columns, so level 5 reads column 3.
    s16 lv = wk->wu.dm_attlv & 7;
    return lv > 3 ? 3 : lv;
}

// The flight time of the released victim's animation; rows past the table
// read its last row.
static s16 release_flight_time(const PLW *wk) {
    s16 ix = wk->wu.char_index;
    if (ix < 0) ix = 0;
    if (ix > 34) ix = 34;
    return _buttobi_time_table[ix][level_column(wk)];
}

static void element_works(PLW *wk) {
    WORK *w = &wk->wu;
    if (w->dm_attribute == 0) return;
    setup_accessories(wk, w->pat_status);
    // Attribute 2 gets the accessories without this effect.
    if (w->dm_attribute != 2) effect_D9_init(wk, (s16)w->dm_attribute);
}

static void scdmd_12000(PLW *wk) {
    WORK *w = &wk->wu;
    // Impacts of 64 and above lie outside the selection table and use row 0.
    u8 row = w->dm_impact >= 64 ? 0 : _select_hit_dsd[w->dm_impact][get_weight_point(w) & 7];
    wk->dm_step_tbl = (s8 *)_dm_step_data[row & 63];
    element_works(wk);
}

static void scdmd_14000(PLW *wk) {
    WORK *w = &wk->wu;
    setup_butt_own_data(w);
    // The knock-back set also loads vertical motion; clearing it afterwards keeps the fighter
    // sliding along the ground.
    w->mvxy.a[1].sp = 0;
    w->mvxy.d[1].sp = 0;
    w->mvxy.kop[1] = 0;
}

static void flight_from(PLW *wk, s16 height) {
    setup_butt_own_data(&wk->wu);
    // The vertical speed is worked out after the knock-back set is loaded, or loading would
    // overwrite it.
    cal_initial_speed_y(&wk->wu, release_flight_time(wk), height);
}

static void scdmd_16000(PLW *wk) { flight_from(wk, 0); }
static void scdmd_17000(PLW *wk) { flight_from(wk, wk->wu.xyz[1].disp.pos); }
static void scdmd_18000(PLW *wk) {
    flight_from(wk, wk->wu.xyz[1].disp.pos);
    element_works(wk);
}
static void scdmd_20000(PLW *wk) { setup_butt_own_data(&wk->wu); }
static void scdmd_23000(PLW *wk) {
    if (wk->wu.xyz[1].disp.pos < 0) wk->wu.xyz[1].disp.pos = 0;
    setup_butt_own_data(&wk->wu);
}
static void scdmd_24000(PLW *wk) {
    // Damage state 24 is replaced by damage state 0 at step 1, which plays the animation already
    // running to its end mark.
    wk->wu.routine_no[2] = 0;
    wk->wu.routine_no[3] = 1;
}
static void scdmd_25000(PLW *) {}
static void scdmd_19000(PLW *wk) { scdmd_16000(wk); }
static void scdmd_21000(PLW *wk) { scdmd_14000(wk); }
static void scdmd_26000(PLW *wk) { scdmd_20000(wk); }
static void scdmd_27000(PLW *wk) { scdmd_14000(wk); }
static void scdmd_28000(PLW *wk) { scdmd_17000(wk); }
static void scdmd_29000(PLW *) {}
static void scdmd_30000(PLW *wk) { scdmd_16000(wk); }
static void scdmd_31000(PLW *wk) { scdmd_20000(wk); }

// States 12 and 13, 14 and 15, and 21 and 22 share a routine. The empty routines stand for states
// 25 and 29, which get no motion here.
const cudm_fn setup_cu_dm_init_data[20] = {
    scdmd_12000, scdmd_12000, scdmd_14000, scdmd_14000, scdmd_16000, scdmd_17000, scdmd_18000,
    scdmd_19000, scdmd_20000, scdmd_21000, scdmd_21000, scdmd_23000, scdmd_24000, scdmd_25000,
    scdmd_26000, scdmd_27000, scdmd_28000, scdmd_29000, scdmd_30000, scdmd_31000,
};
