/*
 * Prepares two fighters for tests that run the real fighter code. The character data is serialised
 * once, then checked and bound for each fighter from a separate static buffer, and the options are
 * written before the fighter records are built on top of them. A refused block stops the set-up
 * before any option or record is touched. A separate helper counts the live effects that belong to
 * one fighter.
 */
#include "fight_setup.h"

#include <string.h>

#include <vector>

#include "CHARID.h"
#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "Game.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "sel_pl.h"

// The sets' bytes, aligned as a loaded file is; they live as long as the test.
static std::vector<u32> s_sets[2];

static int bind(int k, s16 set, s16 fighter, const std::string &block) {
    // The division rounds down, so one extra word covers the remainder: 10 bytes get 3 words. The
    // check below is given the true byte count, not the padded one.
    s_sets[k].assign(block.size() / 4 + 1, 0);
    memcpy(s_sets[k].data(), block.data(), block.size());
    CharDataFault f;
    if (!char_data_check(set, (const u8 *)s_sets[k].data(), block.size(), &f)) return 0;
    char_data_bind(set, fighter, (u8 *)s_sets[k].data());
    return 1;
}

int fight_setup(const ks_fix_chardata &cd, int fighter0, int fighter1) {
    std::string block = ks_fix_chardata_block(cd);
    // The second bind runs only if the first passed.
    if (!bind(0, plid_data[fighter0], (s16)fighter0, block) || !bind(1, plid_data[fighter1], (s16)fighter1, block))
        return 0;
    Operator_Status[0] = Operator_Status[1] = 1;
    My_char[0] = (u8)fighter0;
    My_char[1] = (u8)fighter1;
    Super_Arts[0] = Super_Arts[1] = 0;
    Allow_a_battle_f = 1;
    Mode_Type = 1;
    Vital_Handicap[Present_Mode][0] = Vital_Handicap[Present_Mode][1] = 7;
    save_w[Present_Mode].Damage_Level = 0;
    for (int i = 0; i < 2; i++) {
        omop_vital_ix[i] = 1;
        omop_vital_init[i] = 3;
        omop_spmv_ng_table[i] = 0x01000080;
        omop_spmv_ng_table2[i] = (1u << 16) | (1u << 19);
    }
    // Clearing must come before set_base_data and the pointers below, which it would otherwise
    // wipe.
    memset(plw, 0, sizeof plw);
    for (s16 i = 0; i < 2; i++) {
        set_base_data(&plw[i], i);
        plw[i].sa = &super_arts[i];
        plw[i].py = &piyori_type[i];
        plw[i].wu.rl_flag = (s8)(i == 0);
    }
    return 1;
}

int effects_working_for(int id, const void *master) {
    int n = 0;
    for (int i = 0; i < 128; i++) {
        const WORK_Other *e = (const WORK_Other *)EFFECT_SLOT(i);
        // Free slots can hold old values, so be_flag is tested along with the kind and the owner's
        // address.
        if (e->wu.be_flag && e->wu.id == id && (const void *)e->my_master == master) n++;
    }
    return n;
}
