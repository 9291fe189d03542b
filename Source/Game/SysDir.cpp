// System direction parameters: before each fight the directions and extra
// options in force become the fighters' not-allowed masks, table indexes and
// HUD switches.
#include "SysDir.h"
#include <string.h>
#include "Game.h"
#include "sel_pl.h"

// Items are numbered straight through the pages, seven to a page: item 46 is contents[6][4] and
// item 65 is contents[9][2]. Only 0 to 69 stay inside the array.
static s8 dir_item(const SystemDir *dir, int d) { return dir->contents[d / 7][d % 7]; }

// Same numbering with eight to a page, so item 28 is contents[3][4].
static s8 ex_item(const _EXTRA_OPTION *ex, int e) { return ex->contents[e / 8][e % 8]; }

// Builds side 0 and then copies it over side 1. Bits are only ORed in, so init_omop must reset the
// masks first, and get_extra_option_parameter must run afterwards or its separate bits for side 1
// would be overwritten.
void get_system_direction_parameter(const SystemDir *dir) {
    for (int i = 0; i < SYSDIR_BITS; i++) {
        const SysDirBit *b = &sysdir_bit_table[i];
        s8 value = dir_item(dir, b->item);
        // An entry applies when its item's on or off state matches when_on. Any nonzero value
        // counts as on, so an item set to 2 acts like 1 here.
        if ((value != 0) != (b->when_on != 0)) continue;
        if (b->second) omop_spmv_ng_table2[0] |= b->bits;
        else omop_spmv_ng_table[0] |= b->bits;
    }
    if (dir_item(dir, 46) == 1) omop_spmv_ng_table[0] |= 0x00800000;
    if (save_w[Present_Mode].GuardCheck) omop_spmv_ng_table[0] |= 0x04000000;
    omop_b_block_ix[0] = dir_item(dir, 3);
    omop_r_block_ix[0] = dir_item(dir, 5);
    omop_guard_distance_ix[0] = dir_item(dir, 9);
    omop_use_ex_gauge_ix[0] = dir_item(dir, 38);
    omop_otedama_ix[0] = dir_item(dir, 65);
    omop_spmv_ng_table[1] = omop_spmv_ng_table[0];
    omop_spmv_ng_table2[1] = omop_spmv_ng_table2[0];
    omop_b_block_ix[1] = omop_b_block_ix[0];
    omop_r_block_ix[1] = omop_r_block_ix[0];
    omop_guard_distance_ix[1] = omop_guard_distance_ix[0];
    omop_use_ex_gauge_ix[1] = omop_use_ex_gauge_ix[0];
    omop_otedama_ix[1] = omop_otedama_ix[0];
}

// Every value other than 1 and 2, including 0, sets both bits: 0x00080000 | 0x00010000 =
// 0x00090000.
static u32 gauge_start_bits(s8 item) {
    if (item == 1) return 0x00080000;
    if (item == 2) return 0x00010000;
    return 0x00090000;
}

static void both(s16 *pair, s8 value) { pair[0] = pair[1] = value; }

// A stored guard type outside the table takes its first entry.
void get_extra_option_parameter(const _EXTRA_OPTION *ex) {
    both(omop_vital_ix, ex_item(ex, 0));
    omop_vital_init[0] = ex_item(ex, 1);
    omop_vital_init[1] = ex_item(ex, 2);
    // The unsigned cast lets one comparison catch negative values too: -1 becomes 255 and falls
    // back to entry 0.
    u8 guard = (u8)ex_item(ex, 3);
    u32 guard_bits = omop_guard_type[guard < 4 ? guard : 0];
    omop_spmv_ng_table[0] |= guard_bits;
    omop_spmv_ng_table[1] |= guard_bits;
    omop_spmv_ng_table2[0] |= gauge_start_bits(ex_item(ex, 8));
    omop_spmv_ng_table2[1] |= gauge_start_bits(ex_item(ex, 9));
    omop_sag_max_ix[0] = ex_item(ex, 10);
    omop_sag_max_ix[1] = ex_item(ex, 11);
    omop_sag_len_ix[0] = ex_item(ex, 12);
    omop_sag_len_ix[1] = ex_item(ex, 13);
    both(omop_sa_gauge_ix, ex_item(ex, 14));
    omop_stun_gauge_len[0] = ex_item(ex, 16);
    omop_stun_gauge_len[1] = ex_item(ex, 17);
    both(omop_stun_gauge_add, ex_item(ex, 18));
    both(omop_stun_gauge_rcv, ex_item(ex, 19));
    omop_cockpit = ex_item(ex, 24);
    both(omop_vt_bar_disp, ex_item(ex, 25));
    omop_round_timer = ex_item(ex, 26);
    both(omop_st_bar_disp, ex_item(ex, 27));
    both(omop_sa_bar_disp, ex_item(ex, 28));
    omop_dokidoki = 0;
}

// A fighter number outside the roster (the bonus stages put 20 or 21 on the
// CPU side) takes the first entry.
void init_omop(void) {
    // Side 1 can start at 0 because get_system_direction_parameter later copies side 0's word,
    // these bits included, over it.
    omop_spmv_ng_table2[0] = 0x00C00000;
    omop_spmv_ng_table2[1] = 0;
    omop_spmv_ng_table[0] = omop_spmv_ng_table[1] = 0;
    const SystemDir *dir;
    const _EXTRA_OPTION *ex;
    if (Mode_Type == 2) {
        dir = &system_dir[2];
        ex = &save_w[2].extra_option;
    } else if (Demo_Flag == 0) {
        dir = &system_dir[0];
        ex = &save_w[0].extra_option;
    } else {
        // Without working directions only the direction set falls back to 0; the extra options
        // still come from the current mode's set.
        dir = Direction_Working[Present_Mode] ? &system_dir[Present_Mode] : &system_dir[0];
        ex = &save_w[Present_Mode].extra_option;
    }
    get_system_direction_parameter(dir);
    get_extra_option_parameter(ex);
    for (int s = 0; s < 2; s++) {
        u8 fighter = My_char[s];
        omop_spmv_ng_table[s] |= sysdir_base_move[fighter < 20 ? fighter : 0];
        // Both switches are read from the finished mask, so they must follow the merge of the
        // fighter's base moves.
        cmd_sel[s] = (omop_spmv_ng_table[s] & 0x08000000) == 0;
        no_sa[s] = omop_spmv_ng_table[s] > 0x3FFFFFFF;
    }
    vib_sel[0] = vib_sel[1] = 1;
}

s32 sag_ikinari_max(void) {
    return (omop_spmv_ng_table2[0] & 0x00040000) && (omop_spmv_ng_table2[1] & 0x00040000);
}

s32 check_use_all_SA(void) {
    if (Direction_Working[Present_Mode] == 0) return 0;
    // Item 63 is returned as stored, not reduced to 0 or 1.
    return system_dir[Present_Mode].contents[63 / 7][63 % 7];
}

// Gives 1 only when directions are in force and item 35, contents[5][0], is 0.
s32 check_without_SA(void) {
    if (Direction_Working[Present_Mode] == 0) return 0;
    return system_dir[Present_Mode].contents[35 / 7][35 % 7] == 0;
}
