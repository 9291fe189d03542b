// System direction parameters: the per-side option values taken from the
// system directions and extra options at battle set-up.
#pragma once
#include "types.h"
#include "SYS_sub.h"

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

// Computes every omop_* value for the coming fight from the set in force.
void init_omop(void);
// ORs the direction bits of dir into side 0's masks and copies side 0 to side 1.
void get_system_direction_parameter(const SystemDir *dir);
void get_extra_option_parameter(const _EXTRA_OPTION *ex);
// 1 when both sides start with a full super-art gauge.
s32 sag_ikinari_max(void);
s32 check_use_all_SA(void);
s32 check_without_SA(void);

// One direction item that sets mask bits.
typedef struct SysDirBit {
    u8 item;    // page x 7 + item
    u8 when_on; // 1: set when the item is non-zero; 0: when it is 0
    u8 second;  // 0 first mask, 1 second
    u32 bits;
} SysDirBit;
enum { SYSDIR_BITS = 42 };
extern const SysDirBit sysdir_bit_table[SYSDIR_BITS];
