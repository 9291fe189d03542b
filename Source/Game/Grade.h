// Grades and judging: per-round counters of what each side did, turned into
// four point totals with step tables, averaged per match into a grade 0..31,
// and kept per arcade run in a final record.
#pragma once
#include "types.h"

struct WORK;
struct PLW;

typedef struct GradeData {
    s16 offence_total;
    s16 defence_total;
    s16 tech_pts_total;
    s16 ex_point_total;
    s16 em_stun;
    s16 max_combo;
    s16 clean_hits;
    s16 att_renew;
    s16 guard_succ;
    s16 vitality;
    s16 nml_blocking;
    s16 rpd_blocking;
    s16 grd_blocking;
    s16 def_free;
    s16 first_attack;
    s16 leap_attack;
    s16 target_combo;
    s16 nml_nage;
    s16 grap_def;
    s16 quick_stand;
    s16 personal_act;
    s16 reversal;
    s16 comwaza;
    s16 sa_exec;
    s16 tairyokusa;
    s16 kimarite;
    s16 renshou;
    s16 em_renshou;
    s16 app_nml_block;
    s16 app_rpd_block;
    s16 app_grd_block;
    s16 onaji_waza;
    s16 grd_miss;
    s16 grd_mcnt;
    s16 grade;
    s16 round;
    s16 win_round;
    s16 no_lose;
} GradeData;
KS_SIZE(GradeData, 76);

// Line slots: 0..10 the matches, 11 the average, 12 the final grade, 13 the
// ball bonus, 14 the car bonus, 15 the match against fighter 17.
typedef struct GradeFinalData {
    s16 vs_cpu_result[16];
    s16 vs_cpu_grade[16];
    s16 vs_cpu_player[16];
    s16 vcr_ix;
    s16 grade;
    s16 all_clear;
    s16 keizoku;
    s16 sp_point;
    s16 fr_ix;
    // Entries {line, grade, opponent, grade-up}.
    u8 fr_sort_data[16][4];
} GradeFinalData;
KS_SIZE(GradeFinalData, 172);

typedef struct JudgeGals {
    s16 offence_total;
    s16 defence_total;
    s16 tech_pts_total;
    s16 ex_point_total;
    s16 grade;
} JudgeGals;
KS_SIZE(JudgeGals, 10);

typedef struct JudgeCom {
    s16 offence_total;
    s16 defence_total;
    s16 tech_pts_total;
    s16 ex_point_total;
    s16 round;
    s16 grade;
} JudgeCom;
KS_SIZE(JudgeCom, 12);

// [side][Play_Type].
extern GradeData judge_item[2][2];
extern GradeFinalData judge_final[2][2];
// The judges' view of one round and a CPU side's match averages.
extern JudgeGals judge_gals[2];
extern JudgeCom judge_com[2];
// Uses per animation in the round, special moves from 240 on.
extern u8 ji_sat[2][384];
// Round_Operator and Play_Type when the round was graded.
extern s8 RO_backup[2];
extern u8 PT_backup;

// Step tables {threshold, points}: the points of the last row whose threshold
// is at most the value (row 0 below the first).
typedef struct GradeStep {
    s16 threshold;
    s16 points;
} GradeStep;

extern const GradeStep grade_t_table[32];
extern const GradeStep grade_t_meichuuritsu2[24];
extern const GradeStep grade_t_meichuuritsu3[21];
extern const GradeStep grade_t_em_stun[5];
extern const GradeStep grade_t_max_combo[19];
extern const GradeStep grade_t_bougyoritsu2[14];
extern const GradeStep grade_t_bougyoritsu3[13];
extern const GradeStep grade_t_nokori_vital[13];
extern const GradeStep grade_t_def_nmlblock[11];
extern const GradeStep grade_t_def_rpdblock[11];
extern const GradeStep grade_t_def_grdblock[9];
extern const s16 grade_t_first_attack[2];
extern const GradeStep grade_t_leap_attack[10];
extern const GradeStep grade_t_target_combo[8];
extern const GradeStep grade_t_nml_nage[10];
extern const GradeStep grade_t_grap_def[6];
extern const GradeStep grade_t_quick_stand[4];
extern const GradeStep grade_t_personal_act[4];
extern const GradeStep grade_t_reversal[8];
extern const GradeStep grade_t_command_waza[9];
extern const GradeStep grade_t_sa_stock_1[6];
extern const GradeStep grade_t_sa_stock_2[6];
extern const GradeStep grade_t_sa_stock_3[6];
extern const GradeStep grade_t_tairyokusa[21];
extern const s16 grade_t_round_result[4];
extern const GradeStep grade_t_onaji_waza[6];
extern const GradeStep grade_t_app_nmlblock[7];
extern const GradeStep grade_t_app_rpdblock[7];
extern const GradeStep grade_t_app_grdblock[7];
extern const GradeStep grade_t_straight[11];
extern const GradeStep grade_t_f_stage[4];
extern const GradeStep grade_t_f_continue[11];
extern const GradeStep grade_t_f_gradeup[11];
extern const s16 grade_t_f_all[2];
extern const GradeStep grade_t_f_bss_ball[4];
extern const GradeStep grade_t_f_bss_car[4];
// A CPU side's starting guard misses and chances by its level 0..15.
extern const s16 ji_grd_init_data[16];

// Set-up: a new game, a stage, a round.
void grade_check_work_1st_init(s16 ix, s16 ix2);
void grade_check_work_stage_init(s16 ix);
void grade_check_work_round_init(s16 ix);

// Counters of the fighter engine and the combo window.
void grade_add_clean_hits(struct WORK *wk);
void grade_add_att_renew(struct WORK *wk);
void grade_add_guard_success(s16 ix);
void grade_add_em_stun(s16 ix);
void grade_max_combo_check(s16 ix, s16 num);
void grade_add_leap_attack(s16 ix);
void grade_add_grap_def(s16 ix);
void grade_add_quick_stand(s16 ix);
void grade_add_nml_nage(struct WORK *wk);
void grade_add_reversal(s16 ix);
void grade_add_target_combo(s16 ix);
void grade_add_command_waza(s16 ix);
void grade_add_super_arts(s16 ix, s16 n);
void grade_add_blocking(struct PLW *wk);
void grade_add_personal_action(s16 ix);
void grade_get_first_attack(s16 ix);
void grade_store_vitality(s16 ix);
void grade_check_tairyokusa(void);
void grade_set_round_result(s16 ix);
void grade_add_onaji_waza(s16 ix);
// A hit on fighter ds by as, which the lever directions gddir guard: counts a
// guard chance and, unless the defender could not have guarded, a miss.
void check_guard_miss(struct WORK *as, struct PLW *ds, u8 gddir);

// Grading.
s16 get_offence_total(s16 ix);
s16 get_defence_total(s16 ix, s16 wf);
s16 get_tech_pts_total(s16 ix);
s16 get_ex_point_total(s16 ix, s16 wf);
void grade_makeup_round_parameter(s16 ix);
void grade_makeup_round_para_dko(void);
void grade_makeup_judgement_gals(void);
void grade_makeup_stage_parameter(s16 ix);
void grade_makeup_stage_para_com(s16 ix);
void grade_makeup_bonus_parameter(s16 ix);
void grade_makeup_final_parameter(s16 ix, s16 pt);
void makeup_spp_frdat(s16 ix, s16 pt);
void makeup_final_grade(s16 ix, s16 pt);
void renew_judge_final_work(s16 ix, s16 pt);
void grade_final_grade_bonus(void);

// Queries.
s16 grade_get_my_grade(s16 ix);
s16 get_grade_ix(s16 pts);
s16 grade_get_my_point_percentage(s16 ix, s16 flag);
s16 grade_get_cm_point_percentage(s16 ix, s16 flag);
s16 rannyuu_VREM_check(s16 ix);
void backup_RO_PT(void);
