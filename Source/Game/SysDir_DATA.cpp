// Mask tables of the system directions and the values computed from them
// (kept apart from the code so that a module reading them does not link it).
#include "SysDir.h"

u32 omop_guard_type[4] = {0x010000C0, 0x01000080, 0x000000C0, 0x01000040};

// Every fighter but 9 and 15 has both base bits.
u32 sysdir_base_move[20] = {
    0x000C0000, 0x000C0000, 0x000C0000, 0x000C0000, 0x000C0000, 0x000C0000, 0x000C0000,
    0x000C0000, 0x000C0000, 0x00040000, 0x000C0000, 0x000C0000, 0x000C0000, 0x000C0000,
    0x000C0000, 0x00080000, 0x000C0000, 0x000C0000, 0x000C0000, 0x000C0000,
};

// Direction items that set a mask bit: {item, 1 on a non-zero item (else on 0),
// 0 first mask or 1 second, bits}. Item 46 (set when equal to 1) and the
// value items are handled apart.
const SysDirBit sysdir_bit_table[SYSDIR_BITS] = {
    {0, 0, 0, 0x00000300},  {1, 0, 0, 0x00000800},  {2, 0, 0, 0x00000400},  {4, 0, 0, 0x00001000},
    {7, 0, 0, 0x00000010},  {8, 0, 0, 0x00002000},  {10, 1, 0, 0x00008000}, {11, 0, 1, 0x10000000},
    {14, 0, 0, 0x00000004}, {15, 0, 0, 0x00000008}, {16, 0, 0, 0x00010000}, {17, 0, 0, 0x00020000},
    {18, 0, 1, 0x00000200}, {21, 0, 1, 0x00000100}, {22, 0, 1, 0x00000400}, {23, 1, 1, 0x00000800},
    {28, 0, 1, 0x00000010}, {29, 0, 1, 0x00000020}, {30, 0, 0, 0x00000001}, {31, 0, 0, 0x00000002},
    {35, 0, 0, 0xC0000000}, {36, 0, 0, 0x30000000}, {37, 0, 1, 0x00001000}, {42, 0, 1, 0x00000001},
    {43, 0, 1, 0x00000040}, {44, 0, 1, 0x00000080}, {45, 0, 0, 0x00400000}, {49, 0, 0, 0x00000020},
    {50, 0, 0, 0x00200000}, {51, 0, 0, 0x02000000}, {52, 0, 0, 0x00004000}, {53, 0, 1, 0x00040000},
    {54, 0, 1, 0x00020000}, {56, 0, 1, 0x00100000}, {57, 0, 1, 0x00200000}, {58, 0, 1, 0x00000004},
    {59, 0, 1, 0x01000000}, {60, 0, 1, 0x02000000}, {61, 0, 1, 0x00000002}, {63, 0, 0, 0x08000000},
    {64, 0, 1, 0x00000008}, {66, 0, 1, 0x20000000},
};

u32 omop_spmv_ng_table[2];
u32 omop_spmv_ng_table2[2];
s16 omop_b_block_ix[2];
s16 omop_r_block_ix[2];
s16 omop_guard_distance_ix[2];
s16 omop_use_ex_gauge_ix[2];
s16 omop_otedama_ix[2];
s16 omop_vital_ix[2];
s16 omop_vital_init[2];
s16 omop_sag_max_ix[2];
s16 omop_sag_len_ix[2];
s16 omop_sa_gauge_ix[2];
s16 omop_stun_gauge_len[2];
s16 omop_stun_gauge_add[2];
s16 omop_stun_gauge_rcv[2];
s16 omop_vt_bar_disp[2];
s16 omop_st_bar_disp[2];
s16 omop_sa_bar_disp[2];
s16 omop_cockpit;
s16 omop_round_timer;
s16 omop_dokidoki;
u8 cmd_sel[2];
u8 no_sa[2];
u8 vib_sel[2];

