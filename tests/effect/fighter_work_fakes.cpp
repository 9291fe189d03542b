// Recording fakes of the fighter engine's calls that the fighters' own works
// make (after-images, colour works, training controllers), and the fighter
// records they read.
#include "fighter_work_fakes.h"

#include <string.h>

#include "CHARSET.h"
#include "CPU.h"
#include "HITCHECK.h"
#include "MTRANS.h"
#include "PLMAIN.h"
#include "color_ram.h"
#include "spgauge.h"
#include "effect_fakes.h"

// One row of 48 entries per side, refilled by fw_reset.
ZanzouTableEntry zanzou_table[2][48];
u8 pcon_dp_flag;
SA_WORK super_arts[2];
// Identity table: each index from 0 to 64 gives itself, so a looked-up value still shows which
// index was used.
const u16 acatkoa_table[65] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                               22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                               42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61,
                               62, 63, 64};
// The power that get_char_data_zanzou hands out. A test may change it; fw_reset puts 3 back.
u8 fw_recorded_pow = 3;
const s8 plid_data[20] = {6, 3, 5, 1, 2, 9, 7, 4, 10, 8, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22};

// Replaces the weak version in effect_fakes, so the log line here is "hit <slot>" and not
// "hit_push <slot>". A work outside the 128 pool slots logs nothing.
void hit_push_request(WORK *wk) {
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i) == wk) ef_calls.push_back("hit " + std::to_string(i));
}

// The attack of the recorded number as the data would give it.
void get_char_data_zanzou(WORK *wk) {
    wk->att.pow = fw_recorded_pow;
    wk->att.dipsw = 0x40;
    wk->att.guard = 0x12;
    wk->att.piyo = 5;
    wk->kezuri_pow = 24;
    // Logs the indices the work holds at the time of the call, so a test can check which recorded
    // attack was asked for.
    ef_calls.push_back("zanzou " + std::to_string(wk->cg_att_ix) + " " + std::to_string(wk->cg_hit_ix));
}

void fw_reset(void) {
    // Must run before the loop: ef_reset clears plw, which would wipe the gauge pointers and
    // display fields set below.
    ef_reset();
    for (int s = 0; s < 2; s++) {
        for (int k = 0; k < 48; k++) {
            ZanzouTableEntry &e = zanzou_table[s][k];
            memset(&e, 0, sizeof e);
            // Each entry's values carry its index: entry 5 has x 1005, y 5 and sprite 5005. Both
            // sides get the same values.
            e.pos_x = (s16)(1000 + k);
            e.pos_y = (s16)(k);
            e.cg_num = (u16)(5000 + k);
        }
        memset(&super_arts[s], 0, sizeof super_arts[s]);
        plw[s].sa = &super_arts[s];
        plw[s].wu.disp_flag = 1;
        plw[s].wu.position_z = 30;
        plw[s].wu.my_mts = 3;
    }
    pcon_dp_flag = 0;
    fw_recorded_pow = 3;
}

// The colour and character-data calls of the colour works.
void set_base_data_metamorphose(PLW *wk, s16 ix) {
    (void)wk;
    ef_calls.push_back("metamor_data " + std::to_string(ix));
}
void metamor_color_trans(s16 wkid) { ef_calls.push_back("metamor_trans " + std::to_string(wkid)); }
void metamor_color_copy(s16 wkid) { ef_calls.push_back("metamor_copy " + std::to_string(wkid)); }
void metamor_color_restore(s16 wkid) { ef_calls.push_back("metamor_restore " + std::to_string(wkid)); }
void Next_Be_Free(PLW *wk) { ef_calls.push_back("cpu_free " + std::to_string(wk->wu.id)); }
// Returns the colour unchanged, so tests compare source colours directly.
u16 palConvSrcToRam(u16 col) { return col; }
void set_jugde_area(WORK *wk) { (void)wk; }
// Returns 2 like the other draw fakes, even for a work outside the pool, which logs nothing.
s32 sort_push_requestA(WORK *wk) {
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i) == wk) ef_calls.push_back("drawA " + std::to_string(i));
    return 2;
}

// The super-art gauge calls of the training controllers.
void clear_super_arts_point(PLW *wk) { ef_calls.push_back("sa_clear " + std::to_string(wk->wu.id)); }
// Logs 1 for side 1's record and 0 for any other pointer.
void demo_set_sa_full(SA_WORK *sa) { ef_calls.push_back("sa_full " + std::to_string(sa == &super_arts[1])); }
void tr_spgauge_cont_init(s16 pl) { ef_calls.push_back("sa_hud_empty " + std::to_string(pl)); }
void tr_spgauge_cont_init2(s16 pl) { ef_calls.push_back("sa_hud_full " + std::to_string(pl)); }
