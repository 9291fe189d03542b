// System direction parameters: the per-side option values taken from the
// system directions and extra options at battle set-up.
#pragma once
#include "types.h"

// Per side: first mask of disabled actions.
extern u32 omop_spmv_ng_table[2];
// Per side: second mask.
extern u32 omop_spmv_ng_table2[2];
// Per side: indexes taken from direction items.
extern s16 omop_b_block_ix[2];
extern s16 omop_r_block_ix[2];
extern s16 omop_guard_distance_ix[2];
extern s16 omop_use_ex_gauge_ix[2];
extern s16 omop_otedama_ix[2];
// Per side: values taken from extra options.
extern s16 omop_vital_ix[2];
extern s16 omop_vital_init[2];
extern s16 omop_sag_max_ix[2];
extern s16 omop_sag_len_ix[2];
extern s16 omop_sa_gauge_ix[2];
extern s16 omop_stun_gauge_len[2];
extern s16 omop_stun_gauge_add[2];
extern s16 omop_stun_gauge_rcv[2];
extern s16 omop_vt_bar_disp[2];
extern s16 omop_st_bar_disp[2];
extern s16 omop_sa_bar_disp[2];
// HUD shown.
extern s16 omop_cockpit;
// Round timer option.
extern s16 omop_round_timer;
extern s16 omop_dokidoki;
// Per side: command input allowed.
extern u8 cmd_sel[2];
// Per side: super arts disabled.
extern u8 no_sa[2];
// Per side: vibration selected.
extern u8 vib_sel[2];
// Masks by guard type.
extern u32 omop_guard_type[4];
// Per fighter: mask bits always set.
extern u32 sysdir_base_move[20];
