// Grades and judging: counters of what each side did in a round, four point
// totals per round from step tables, match averages, a grade 0..31, and the
// arcade run's final record with its result list and final grade.
#include "Grade.h"

#include <string.h>

#include "CMD_MAIN.h"
#include "CPU.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "Win.h"
#include "bg.h"
#include "sel_pl.h"

GradeData judge_item[2][2];
GradeFinalData judge_final[2][2];
JudgeGals judge_gals[2];
JudgeCom judge_com[2];
u8 ji_sat[2][384];
s8 RO_backup[2];
u8 PT_backup;

#define GRADE_ROWS(t) ((s32)(sizeof(t) / sizeof((t)[0])))
// The row count is taken from the array type, so t must be a real table and not a pointer, whose
// size would give a wrong count.
#define GRADE_LOOKUP(t, v) grade_row_points(t, GRADE_ROWS(t), v)

// The scan stops at the first threshold above v, so the thresholds of a table must rise from row
// to row; a row out of order would hide those after it.
static s32 grade_row(const GradeStep *t, s32 rows, s32 v) {
    s32 ix = 0;
    for (s32 i = 0; i < rows && t[i].threshold <= v; i++) {
        ix = i;
    }
    return ix;
}

static s32 grade_row_points(const GradeStep *t, s32 rows, s32 v) { return t[grade_row(t, rows, v)].points; }

// A whole percentage, cut and not rounded: 7 of 9 gives 77. A whole of 0 gives 0, which lets the
// totals be taken before a side has attacked.
static s32 grade_rate(s32 part, s32 whole) { return whole ? part * 100 / whole : 0; }

// Both helpers follow the current Play_Type, so counters and totals of one match must be gathered
// and read under the same value.
static GradeData *grade_own(s16 ix) { return &judge_item[ix & 1][Play_Type]; }
static GradeData *grade_opp(s16 ix) { return &judge_item[(ix & 1) ^ 1][Play_Type]; }

static s32 grade_human(s16 ix) { return Round_Operator[ix & 1] != 0; }

// The grade is the row number itself, 0 to 31, not the row's points; grade_final_grade_bonus uses
// those points separately.
s16 get_grade_ix(s16 pts) { return (s16)grade_row(grade_t_table, GRADE_ROWS(grade_t_table), pts); }

// --- Set-up -------------------------------------------------------------

void grade_check_work_1st_init(s16 ix, s16 ix2) {
    memset(&judge_item[ix][ix2], 0, sizeof(GradeData));
    GradeFinalData *fd = &judge_final[ix][ix2];
    memset(fd, 0, sizeof *fd);
    // Empty slots need -1, not 0: makeup_final_grade tests slot 15 against -1, and
    // vs_cpu_player[15] holds a line number, where 0 would mean the first line.
    for (s32 i = 0; i < 16; i++) {
        fd->vs_cpu_result[i] = fd->vs_cpu_grade[i] = fd->vs_cpu_player[i] = -1;
    }
}

// Clears the sums that grade_add_round_totals builds up over a match. The per-round counters are
// left to grade_check_work_round_init.
void grade_check_work_stage_init(s16 ix) {
    GradeData *g = grade_own(ix);
    g->offence_total = g->defence_total = g->tech_pts_total = g->ex_point_total = 0;
    g->round = g->win_round = 0;
    if (Play_Type == 1) {
        g->renshou = Win_Record[ix];
        g->em_renshou = Win_Record[ix ^ 1];
    } else {
        g->renshou = g->em_renshou = 0;
    }
}

void grade_check_work_round_init(s16 ix) {
    GradeData *g = grade_own(ix);
    // The two clears depend on the field order in GradeData: em_stun up to but not including
    // def_free, then first_attack up to but not including renshou. The match totals, win records
    // and round counts lie outside both ranges and survive. A new per-round counter must be placed
    // inside one of them or be cleared separately.
    memset(&g->em_stun, 0, (size_t)((char *)&g->def_free - (char *)&g->em_stun));
    memset(&g->first_attack, 0, (size_t)((char *)&g->renshou - (char *)&g->first_attack));
    // -1 means no parry of that kind this round. A plain 0 would be looked up as a vitality value
    // in get_ex_point_total and could earn points.
    g->app_nml_block = g->app_rpd_block = g->app_grd_block = -1;
    g->onaji_waza = 0;
    if (grade_human(ix)) {
        g->grd_miss = g->grd_mcnt = 0;
    } else {
        // Misses and chances start equal, so a CPU side with a non-zero start begins at a miss
        // rate of 100 percent that moves slowly. From 10 and 10, one chance without a miss gives
        // 10 of 11, or 90 percent.
        g->grd_miss = g->grd_mcnt = ji_grd_init_data[Setup_Lv10(0)];
    }
    memset(ji_sat[ix], 0, sizeof ji_sat[ix]);
    memset(&judge_gals[ix], 0, sizeof judge_gals[ix]);
}

// --- Counters -----------------------------------------------------------

// The side a fighter or a fighter's object counts for, -1 for none.
static s16 grade_work_side(const WORK *wk) {
    const WORK *who = wk;
    if (wk->work_id != 1) {
        who = ((const WORK_Other *)wk)->my_master;
        if (who == NULL || who->work_id != 1) {
            return -1;
        }
    }
    return (who->id == 0 || who->id == 1) ? who->id : -1;
}

static void grade_add_capped(s16 *field, s16 cap) {
    if (*field < cap) {
        (*field)++;
    }
}

// Hits by a fighter's object count for its master's side. Hits with no side, or while pcon_rno[0]
// is 0, are dropped.
void grade_add_clean_hits(WORK *wk) {
    s16 s = grade_work_side(wk);
    if (s >= 0 && pcon_rno[0] != 0) {
        grade_own(s)->clean_hits++;
    }
}

void grade_add_att_renew(WORK *wk) {
    s16 s = grade_work_side(wk);
    if (s >= 0 && pcon_rno[0] != 0) {
        grade_own(s)->att_renew++;
    }
}

void grade_add_guard_success(s16 ix) {
    if (ix == 0 || ix == 1) {
        grade_own(ix)->guard_succ++;
    }
}

// The counters from here on stop at a fixed cap, so repeating an action beyond it changes nothing
// in the totals.
void grade_add_em_stun(s16 ix) { grade_add_capped(&grade_own(ix)->em_stun, 4); }

void grade_max_combo_check(s16 ix, s16 num) {
    GradeData *g = grade_own(ix);
    if (num > g->max_combo) {
        g->max_combo = num;
    }
}

void grade_add_leap_attack(s16 ix) { grade_add_capped(&grade_own(ix)->leap_attack, 12); }
void grade_add_grap_def(s16 ix) { grade_add_capped(&grade_own(ix)->grap_def, 16); }
void grade_add_quick_stand(s16 ix) { grade_add_capped(&grade_own(ix)->quick_stand, 6); }
void grade_add_reversal(s16 ix) { grade_add_capped(&grade_own(ix)->reversal, 10); }
void grade_add_target_combo(s16 ix) { grade_add_capped(&grade_own(ix)->target_combo, 24); }
void grade_add_command_waza(s16 ix) { grade_add_capped(&grade_own(ix)->comwaza, 36); }

void grade_add_nml_nage(WORK *wk) {
    if (check_normal_attack(wk->kind_of_waza)) {
        grade_add_capped(&grade_own(wk->id)->nml_nage, 12);
    }
}

void grade_add_super_arts(s16 ix, s16 n) {
    GradeData *g = grade_own(ix);
    // The sum is made in 32 bits and then clamped: 3 used plus 4 gives 7, stored as 5.
    s32 v = g->sa_exec + n;
    g->sa_exec = (s16)(v > 5 ? 5 : v);
}

// Each kind keeps a count and the vitality at its latest parry. That vitality is replaced even
// after the count has reached 15, so the extra points depend on the last parry of the round.
void grade_add_blocking(PLW *wk) {
    GradeData *g = grade_own(wk->wu.id);
    switch (wk->kind_of_blocking) {
    case 0:
        grade_add_capped(&g->nml_blocking, 15);
        g->app_nml_block = wk->wu.vital_new;
        break;
    case 1:
        grade_add_capped(&g->rpd_blocking, 15);
        g->app_rpd_block = wk->wu.vital_new;
        break;
    case 2:
        grade_add_capped(&g->grd_blocking, 15);
        g->app_grd_block = wk->wu.vital_new;
        break;
    }
}

void grade_add_personal_action(s16 ix) {
    if (pcon_dp_flag == 0) {
        grade_add_capped(&grade_own(ix)->personal_act, 3);
    }
}

void grade_get_first_attack(s16 ix) { grade_own(ix)->first_attack = 1; }

void grade_store_vitality(s16 ix) { grade_own(ix)->vitality = plw[ix & 1].wu.vital_new; }

// Keeps the widest vitality gap each side has been behind by in the round. With 40 against 100 the
// first side stores 60, and a later gap of 30 leaves it at 60.
void grade_check_tairyokusa(void) {
    for (s16 s = 0; s < 2; s++) {
        s32 d = plw[s ^ 1].wu.vital_new - plw[s].wu.vital_new;
        GradeData *g = grade_own(s);
        if (d > 0 && d > g->tairyokusa) {
            g->tairyokusa = (s16)d;
        }
    }
}

// The masks are tested in order, so the first one that matches decides when several bits are set.
// With none of these bits set the result is 0, the same as for the first mask.
void grade_set_round_result(s16 ix) {
    s16 k = 0;
    if (Round_Result & 0x8201) {
        k = 0;
    } else if (Round_Result & 0x2c) {
        k = 1;
    } else if (Round_Result & 0x50) {
        k = 2;
    } else if (Round_Result & 0x980) {
        k = 3;
    }
    grade_own(ix)->kimarite = k;
}

void grade_add_onaji_waza(s16 ix) {
    const PLW *wk = &plw[ix & 1];
    // The shift by 240 keeps special moves apart from other animations that share the same
    // char_index.
    s32 index = wk->wu.char_index + (wk->wu.now_koc == 5 ? 240 : 0);
    // The index comes from animation data: anything outside the table is not counted.
    if (index < 0 || index > 383) {
        return;
    }
    u8 *n = &ji_sat[ix & 1][index];
    // The count stays at 255, since a u8 would otherwise wrap to 0 and lose the tally.
    if (*n != 255) {
        (*n)++;
    }
    GradeData *g = grade_own(ix);
    if (*n > g->onaji_waza) {
        g->onaji_waza = *n;
    }
}

// A hit counts as a guard chance but not as a miss only when the defender
// stood on the ground against a guardable attack outside guard state 3, gave
// no lever input (for a fighter's jump attack no direction at all, else no
// up), held none of the guarding directions and had no parry input running.
static s32 grade_not_a_miss(const WORK *as, const PLW *ds, u8 gddir) {
    const WORK_CP *cp = ds->cp;
    u16 lever_mask = (as->work_id == 1 && as->jump_att_flag) ? 0x0f : 0x01;
    s32 guardable = ds->guard_flag != 3 && (as->att.guard & 0x3f) && ds->wu.xyz[1].disp.pos <= 1 &&
                    (cp->sw_new & lever_mask) == 0 && (ds->saishin_lvdir & gddir) == 0 &&
                    cp->waza_flag[3] + cp->waza_flag[4] == 0;
    return guardable;
}

// Both counters belong to the defender, and get_offence_total of the other side reads them as its
// opponent's miss rate. Nothing is counted while ds->rp->total is not 0.
void check_guard_miss(WORK *as, PLW *ds, u8 gddir) {
    if (ds->rp->total != 0) {
        return;
    }
    GradeData *g = grade_own(ds->wu.id);
    g->grd_mcnt++;
    if (!grade_not_a_miss(as, ds, gddir)) {
        g->grd_miss++;
    }
}

// --- Totals -------------------------------------------------------------

s16 get_offence_total(s16 ix) {
    // Accuracy comes first, then activity. With 6 clean hits and 4 attacks guarded or parried,
    // contact is 10 and the accuracy is 60 percent; if 20 attacks were made, contact is 50 percent
    // of them and halves the points looked up. No attacks at all gives 0 for this part.
    const GradeData *own = grade_own(ix), *opp = grade_opp(ix);
    s32 contact = opp->guard_succ + opp->nml_blocking + opp->rpd_blocking + opp->grd_blocking + own->clean_hits;
    s32 hit = GRADE_LOOKUP(grade_t_meichuuritsu2, grade_rate(own->clean_hits, contact));
    s32 f = own->att_renew ? hit * (contact * 100 / own->att_renew) / 100 : 0;
    // The points of this table serve as a factor in 32nds: 32 leaves f as it is and 16 halves it.
    // Stun and combo points are added afterwards, unscaled.
    s32 miss = GRADE_LOOKUP(grade_t_meichuuritsu3, grade_rate(opp->grd_miss, opp->grd_mcnt));
    return (s16)(f * miss / 32 + GRADE_LOOKUP(grade_t_em_stun, own->em_stun) +
                 GRADE_LOOKUP(grade_t_max_combo, own->max_combo));
}

s16 get_defence_total(s16 ix, s16 wf) {
    const GradeData *own = grade_own(ix), *opp = grade_opp(ix);
    // The first rate is the share of the opponent's attacks that did not land clean; the second is
    // how many of the side's own attacks were guarded or hit. If the opponent made no attack, the
    // first rate is 0 and the second part counts twice to make up for it.
    s32 c = opp->att_renew;
    s32 f = GRADE_LOOKUP(grade_t_bougyoritsu2, grade_rate(c - opp->clean_hits, c));
    s32 a = GRADE_LOOKUP(grade_t_bougyoritsu3, grade_rate(opp->guard_succ + own->clean_hits, own->att_renew));
    s32 total = c ? f + a : f + 2 * a;
    // Remaining vitality counts only for the round's winner; the loser and both sides of a double
    // KO pass 0 for wf.
    if (wf) {
        total += GRADE_LOOKUP(grade_t_nokori_vital, own->vitality);
    }
    total += GRADE_LOOKUP(grade_t_def_nmlblock, own->nml_blocking) +
             GRADE_LOOKUP(grade_t_def_rpdblock, own->rpd_blocking) +
             GRADE_LOOKUP(grade_t_def_grdblock, own->grd_blocking);
    return (s16)total;
}

s16 get_tech_pts_total(s16 ix) {
    const GradeData *own = grade_own(ix);
    // The gauge's stock count picks the table, so the same number of super arts can be worth
    // different points. A count of 3 or more uses the last table.
    s32 stocks = super_arts[ix & 1].store_max;
    s32 sa = stocks <= 1   ? GRADE_LOOKUP(grade_t_sa_stock_1, own->sa_exec)
             : stocks == 2 ? GRADE_LOOKUP(grade_t_sa_stock_2, own->sa_exec)
                           : GRADE_LOOKUP(grade_t_sa_stock_3, own->sa_exec);
    return (s16)(grade_t_first_attack[own->first_attack ? 1 : 0] + GRADE_LOOKUP(grade_t_leap_attack, own->leap_attack) +
                 GRADE_LOOKUP(grade_t_target_combo, own->target_combo) +
                 GRADE_LOOKUP(grade_t_nml_nage, own->nml_nage) + GRADE_LOOKUP(grade_t_grap_def, own->grap_def) +
                 GRADE_LOOKUP(grade_t_quick_stand, own->quick_stand) +
                 GRADE_LOOKUP(grade_t_personal_act, own->personal_act) +
                 GRADE_LOOKUP(grade_t_reversal, own->reversal) + GRADE_LOOKUP(grade_t_command_waza, own->comwaza) + sa);
}

s16 get_ex_point_total(s16 ix, s16 wf) {
    const GradeData *own = grade_own(ix);
    s32 total = 0;
    // The vitality gap and the way the round was won are credited to the winner alone, so a
    // comeback from far behind pays only when it succeeds.
    if (wf) {
        total = GRADE_LOOKUP(grade_t_tairyokusa, own->tairyokusa) + grade_t_round_result[own->kimarite & 3];
    }
    total += GRADE_LOOKUP(grade_t_onaji_waza, own->onaji_waza);
    if (own->app_nml_block != -1) {
        total += GRADE_LOOKUP(grade_t_app_nmlblock, own->app_nml_block);
    }
    if (own->app_rpd_block != -1) {
        total += GRADE_LOOKUP(grade_t_app_rpdblock, own->app_rpd_block);
    }
    if (own->app_grd_block != -1) {
        total += GRADE_LOOKUP(grade_t_app_grdblock, own->app_grd_block);
    }
    return (s16)total;
}

// --- Rounds and matches -------------------------------------------------

static void grade_add_round_totals(s16 ix, s16 wf) {
    // The totals are read from the counters of both sides, so both sides must be added up before
    // grade_check_work_round_init clears either of them.
    s16 o = get_offence_total(ix), d = get_defence_total(ix, wf);
    s16 t = get_tech_pts_total(ix), e = get_ex_point_total(ix, wf);
    GradeData *g = grade_own(ix);
    g->offence_total += o;
    g->defence_total += d;
    g->tech_pts_total += t;
    g->ex_point_total += e;
    g->round++;
}

void backup_RO_PT(void) {
    RO_backup[0] = Round_Operator[0];
    RO_backup[1] = Round_Operator[1];
    PT_backup = Play_Type;
}

// ix is the side that won the round. Its number of wins is later compared with the rounds played,
// to tell whether it lost none.
void grade_makeup_round_parameter(s16 ix) {
    grade_add_round_totals(ix, 1);
    grade_add_round_totals(ix ^ 1, 0);
    grade_own(ix)->win_round++;
    backup_RO_PT();
}

// Nobody gets the winner's points or a won round, but the round still counts for both sides, so it
// lowers the later averages like any other.
void grade_makeup_round_para_dko(void) {
    grade_add_round_totals(0, 0);
    grade_add_round_totals(1, 0);
}

// Grades the current round alone for both sides, before a winner is taken into account. The
// results go to judge_gals, so the match sums stay as they are.
void grade_makeup_judgement_gals(void) {
    for (s16 s = 0; s < 2; s++) {
        JudgeGals *j = &judge_gals[s];
        j->offence_total = get_offence_total(s);
        j->defence_total = get_defence_total(s, 0);
        j->tech_pts_total = get_tech_pts_total(s);
        j->ex_point_total = get_ex_point_total(s, 0);
        j->grade = get_grade_ix(
            (s16)(j->offence_total + j->defence_total + j->tech_pts_total + j->ex_point_total));
    }
}

// The averages go to judge_com and the sums in judge_item are left alone, unlike in
// grade_makeup_stage_parameter. A match without rounds is divided by 1.
void grade_makeup_stage_para_com(s16 ix) {
    const GradeData *g = grade_own(ix);
    s16 n = g->round ? g->round : 1;
    JudgeCom *c = &judge_com[ix];
    c->offence_total = (s16)(g->offence_total / n);
    c->defence_total = (s16)(g->defence_total / n);
    c->tech_pts_total = (s16)(g->tech_pts_total / n);
    c->ex_point_total = (s16)(g->ex_point_total / n);
    c->round = n;
    c->grade = get_grade_ix((s16)(c->offence_total + c->defence_total + c->tech_pts_total + c->ex_point_total));
}

// Stages 20 and 21 are the bonus games, which get no match line; grade_makeup_bonus_parameter
// records them in slots of their own.
static s32 grade_fight_stage(void) { return bg_w.stage != 20 && bg_w.stage != 21; }

// Writes the match's line into the run's record; returns the line.
static s16 grade_store_match_line(s16 ix, s16 points, s16 grade) {
    GradeFinalData *fd = &judge_final[ix][0];
    s16 k;
    // The match against a CPU fighter 17 has the fixed slot 15 and does not advance vcr_ix. Its
    // vs_cpu_player entry is not an opponent but the number of lines stored so far, which later
    // gives its place in the list.
    if (Round_Operator[ix ^ 1] == 0 && My_char[ix ^ 1] == 17) {
        k = 15;
        fd->vs_cpu_player[15] = fd->vcr_ix;
    } else {
        k = fd->vcr_ix;
        fd->vs_cpu_player[k] = old_my_char_check(My_char[ix ^ 1], 0);
        fd->vcr_ix++;
    }
    fd->vs_cpu_result[k] = points;
    fd->vs_cpu_grade[k] = grade;
    return k;
}

void grade_makeup_final_parameter(s16 ix, s16 pt) {
    GradeFinalData *fd = &judge_final[ix][pt];
    fd->sp_point = fd->fr_ix = 0;
    memset(fd->fr_sort_data, 0, sizeof fd->fr_sort_data);
    fd->all_clear = VS_Index[WINNER & 1] > 9;
    fd->keizoku = Continue_Coin[ix];
    // The order matters: makeup_spp_frdat counts the grade-ups in sp_point, which
    // makeup_final_grade then turns into points.
    makeup_spp_frdat(ix, pt);
    makeup_final_grade(ix, pt);
}

void grade_makeup_stage_parameter(s16 ix) {
    // A CPU side gets only its averages in judge_com, with no line in a run record, except in
    // modes 1 and 5, where it is graded like a human side.
    if (!grade_human(ix) && Mode_Type != 1 && Mode_Type != 5) {
        grade_makeup_stage_para_com(ix);
        return;
    }
    GradeData *g = grade_own(ix);
    if (g->round == 0) {
        g->round = 1;
    }
    s16 n = g->round;
    // The sums are replaced by their averages in place, so this must run once per match: 240 over
    // 3 rounds becomes 80, and a second call would divide it again.
    g->offence_total /= n;
    g->defence_total /= n;
    g->tech_pts_total /= n;
    g->ex_point_total /= n;
    // The straight-win count is kept only if every round of the match was won; one lost round
    // makes it 0.
    g->no_lose = (g->win_round == g->round) ? Straight_Counter[ix] : 0;
    if (Play_Type == 0 && ix == WINNER) {
        g->ex_point_total += GRADE_LOOKUP(grade_t_straight, g->no_lose);
    }
    s16 points = (s16)(g->offence_total + g->defence_total + g->tech_pts_total + g->ex_point_total);
    s16 grade = get_grade_ix(points);
    if (Play_Type == 1) {
        g->grade = grade;
        return;
    }
    s16 k = -1;
    if (grade_fight_stage()) {
        k = grade_store_match_line(ix, points, grade);
    }
    g->grade = grade;
    // Runs before the line is taken back below, so that a loser's final grade still includes the
    // match just lost.
    grade_makeup_final_parameter(ix, 0);
    if (k >= 0 && ix != WINNER) {
        // Taken back so that the match after a continue writes it again.
        GradeFinalData *fd = &judge_final[ix][0];
        if (k == 15) {
            fd->vs_cpu_result[15] = fd->vs_cpu_grade[15] = fd->vs_cpu_player[15] = -1;
        } else {
            fd->vcr_ix--;
        }
    }
}

void grade_makeup_bonus_parameter(s16 ix) {
    if (!grade_human(ix)) {
        return;
    }
    GradeFinalData *fd = &judge_final[ix][0];
    if (bg_w.stage == 20) {
        fd->vs_cpu_grade[14] = Bonus_Game_result;
    } else if (bg_w.stage == 21) {
        // Two results packed into 0 to 3: 1 if the first count is 20, 2 if the second is, 3 if
        // both are. makeup_final_grade uses this as the lookup value.
        fd->vs_cpu_grade[13] = (s16)((Bonus_Game_result == 20) + 2 * (Bonus_Game_ex_result == 20));
    }
}

// Clears what is worked out from the match lines but keeps the lines and vcr_ix, so the list and
// final grade can be built again.
void renew_judge_final_work(s16 ix, s16 pt) {
    GradeFinalData *fd = &judge_final[ix][pt];
    fd->all_clear = fd->keizoku = fd->sp_point = fd->fr_ix = 0;
    memset(fd->fr_sort_data, 0, sizeof fd->fr_sort_data);
}

static void grade_put_entry(GradeFinalData *fd, s32 k, s32 line, s32 grade, s32 opponent) {
    fd->fr_sort_data[k][0] = (u8)line;
    fd->fr_sort_data[k][1] = (u8)grade;
    fd->fr_sort_data[k][2] = (u8)opponent;
    fd->fr_sort_data[k][3] = 0;
}

void makeup_spp_frdat(s16 ix, s16 pt) {
    GradeFinalData *fd = &judge_final[ix][pt];
    s32 n = 0;
    // One pass can add two entries, fighter 17's and the line it comes before, so stopping at 15
    // keeps the last write at index 15, the end of the list.
    for (s32 i = 0; i < fd->vcr_ix && n < 15; i++) {
        if (fd->vs_cpu_player[15] == i) {
            grade_put_entry(fd, n++, 9, fd->vs_cpu_grade[15], 18);
        }
        grade_put_entry(fd, n++, i, fd->vs_cpu_grade[i], fd->vs_cpu_player[i]);
    }
    // The real count is fixed before the padding. After 3 matches fr_ix is 3, while entries 3 to 9
    // are filled with grade 0 for a list of at least ten.
    fd->fr_ix = (s16)n;
    for (s32 line = fd->vcr_ix; n < 10; n++, line++) {
        grade_put_entry(fd, n, line, 0, 0);
    }
    fd->sp_point = 0;
    // Each entry is compared with the one before it: grades 3, 5, 4, 6 give two grade-ups. Padding
    // entries lie beyond fr_ix and take no part.
    for (s32 k = 1; k < fd->fr_ix; k++) {
        if (fd->fr_sort_data[k][1] > fd->fr_sort_data[k - 1][1]) {
            fd->sp_point++;
            fd->fr_sort_data[k][3] = 1;
        }
    }
}

void makeup_final_grade(s16 ix, s16 pt) {
    GradeFinalData *fd = &judge_final[ix][pt];
    s32 s = 0, count = fd->vcr_ix;
    for (s32 i = 0; i < fd->vcr_ix; i++) {
        s += fd->vs_cpu_result[i];
    }
    s32 with_17 = fd->vs_cpu_result[15] != -1;
    if (with_17) {
        s += fd->vs_cpu_result[15];
        count++;
    }
    // Slot 11 is the average over the matches really played, while the final points below divide
    // by a fixed 10, or 11 with fighter 17. Four matches of 300 average 300 but bring only 120 to
    // the final grade, so a short run ranks lower.
    fd->vs_cpu_result[11] = (s16)(count ? s / count : 0);
    fd->vs_cpu_grade[11] = get_grade_ix(fd->vs_cpu_result[11]);
    s32 f = with_17 ? s / 11 : s / 10;
    f += GRADE_LOOKUP(grade_t_f_stage, fd->vcr_ix);
    // Continues, grade-ups and bonus games count only for a cleared run; the points for the number
    // of matches are added either way.
    if (fd->all_clear) {
        f += GRADE_LOOKUP(grade_t_f_continue, fd->keizoku) + GRADE_LOOKUP(grade_t_f_gradeup, fd->sp_point) +
             grade_t_f_all[1] + GRADE_LOOKUP(grade_t_f_bss_ball, fd->vs_cpu_grade[13]) +
             GRADE_LOOKUP(grade_t_f_bss_car, fd->vs_cpu_grade[14]);
    }
    if (f < 0) {
        f = 0;
    }
    fd->vs_cpu_result[12] = (s16)f;
    fd->vs_cpu_grade[12] = fd->grade = get_grade_ix((s16)f);
}

void grade_final_grade_bonus(void) {
    s16 side = WGJ_Target & 1;
    s16 pt = Final_Play_Type[side] & 1;
    s16 grade = judge_final[side][pt].grade;
    // Held at the cap like every other addition: the displays show 8 digits.
    score_add_capped(&Score[side][pt], (u32)grade_t_table[grade].points * 100);
}

// --- Queries ------------------------------------------------------------

s16 grade_get_my_grade(s16 ix) { return grade_own(ix)->grade; }

// 500 points are 100 percent and the result stops at 120: 250 gives 50, and 600 or more gives 120.
static s16 grade_percentage(s32 total) {
    s32 p = total * 100 / 500;
    return (s16)(p > 120 ? 120 : p);
}

// totals points at offence_total and is read as an array, so the four totals must stay next to
// each other and in the same order in GradeData and JudgeCom: 0 offence, 1 defence, 2 technique, 3
// extra. Another flag gives 0.
static s16 grade_pick_total(const s16 *totals, s16 flag) { return (flag >= 0 && flag <= 3) ? totals[flag] : 0; }

s16 grade_get_my_point_percentage(s16 ix, s16 flag) {
    return grade_percentage(grade_pick_total(&grade_own(ix)->offence_total, flag));
}

s16 grade_get_cm_point_percentage(s16 ix, s16 flag) {
    return grade_percentage(grade_pick_total(&judge_com[ix & 1].offence_total, flag));
}

s16 rannyuu_VREM_check(s16 ix) { return Round_Operator[ix & 1] == 0 && My_char[ix & 1] == 17; }
