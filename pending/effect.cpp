// Weak stand-ins for the effect objects (subsystem 6) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Effect calls of the game modes.
#include "eff35.h"
#include "eff58.h"
#include "effa2.h"
#include "effb8.h"
#include "effj2.h"
KS_PENDING void move_effect_work(s16 list) {}
KS_PENDING s16 old_mes_no2;
KS_PENDING s16 old_mes_no3;
KS_PENDING s16 old_mes_no_pl;
KS_PENDING s16 mes_already;
KS_PENDING s32 effect_A2_init(s16 dir_old) { return -1; }
KS_PENDING s32 effect_J2_init(s16 delay) { return -1; }

#include "EFFECT.h"
#include "eff01.h"
#include "eff16.h"
#include "effb1.h"
#include "effc2.h"
#include "effh0.h"
#include "effh9.h"
#include "effi8.h"
#include "effe3.h"
#include "effe4.h"
#include "effe5.h"
#include "effj7.h"
#include "effk5.h"

KS_PENDING void effect_work_list_init(s16 list, s16 kind) {}
KS_PENDING s32 effect_01_init(PLW *wk, s16 place) { return -1; }
KS_PENDING s32 effect_K5_init(PLW *wk) { return -1; }
KS_PENDING s32 effect_J7_init(PLW *wk) { return 0; }
KS_PENDING s32 effect_E5_init(PLW *wk) { return -1; }
KS_PENDING s32 effect_E3_init(PLW *wk) { return -1; }
KS_PENDING s32 effect_E4_init(PLW *wk) { return -1; }

// Game globals of the effect objects, zero until their owners define them.
#include "EFFECT.h"
KS_PENDING uintptr_t frw[128][448];
KS_PENDING s16 frwque[128];
KS_PENDING s16 frwctr;
KS_PENDING s16 frwctr_min;
KS_PENDING s16 head_ix[8];
KS_PENDING s16 tail_ix[8];
KS_PENDING s16 exec_tm[8];
KS_PENDING u8 Disappear_LOGO;
KS_PENDING s8 Next_Step;
KS_PENDING u16 Last_Called_SE;
KS_PENDING s16 hit_mark_hosei_table[108][2];
KS_PENDING u8 flash_win_type[2][4];
KS_PENDING u8 sync_win_type[2][4];
KS_PENDING u8 SA_shadow_on;
KS_PENDING s8 aurvin_flag;
KS_PENDING u8 Order[148];
KS_PENDING u8 Order_Timer[148];
KS_PENDING u8 Order_Dir[148];
KS_PENDING s16 Width_Data_76[26];
KS_PENDING u8 demo_car_flag[2];
KS_PENDING s16 roll_rate;
KS_PENDING s16 roll_rate_t;
KS_PENDING s16 Bonus_Game_Work;

#include "effl7.h"
KS_PENDING s16 poison_flag[2];

#include "eff66.h"
KS_PENDING void effect_work_init(void) {}
KS_PENDING s32 effect_66_init(s16 order_index, s16 id, s16 master_player, s16 target_bg, s16 char_ix, s16 char_ix2,
                              s16 option) {
    return -1;
}
// The effect pool: no free work until it is built.
KS_PENDING s16 pull_effect_work(s16 list) { return -1; }
KS_PENDING void push_effect_work(WORK *wk) {}
KS_PENDING u8 old_my_char_check(u8 fighter, u8 mode) { return fighter; }

KS_PENDING s16 chkNameIskarn(s16 plnum, s16 rnum) { return 0; }

#include "effe6.h"
#include "effe9.h"
#include "efff9.h"
#include "effb0.h"
#include "efff2.h"
#include "effh1.h"
#include "effh6.h"
KS_PENDING void effect_work_kill(s16 list, s16 id) {}
KS_PENDING s32 effect_E6_init(s16 char_num) { return 0; }
KS_PENDING void ending_obj_load(void) {}
KS_PENDING s32 effect_E9_init(void) { return 0; }
KS_PENDING void effect_F9_init(s16 end_pl_no) {}
KS_PENDING s32 Rewrite_End_Message(s16 mes_no) { return 0; }
KS_PENDING s32 effect_B0_init(void) { return 0; }
KS_PENDING s32 effect_F2_init(void) { return 0; }
KS_PENDING s32 effect_H1_init(void) { return 0; }
KS_PENDING s32 effect_H6_init(s16 timer, const char *str, s16 x, s16 y, s16 value) { return 0; }
#include "eff08.h"
#include "eff14.h"
#include "eff35.h"
#include "eff56.h"
#include "eff58.h"
#include "eff76.h"
#include "eff81.h"
#include "eff84.h"
#include "eff92.h"
#include "effb2.h"
#include "effg0.h"
#include "effj4.h"
// A weak reference: tests that link these stand-ins after the game library
// need not pull round management in.
extern s8 request_message __attribute__((weak));
KS_PENDING u8 Disp_Bonus_Contents;
KS_PENDING void effect_work_quick_init(void) {}
KS_PENDING void effect_work_kill_mod_plcol(void) {}
KS_PENDING s32 effect_08_init(s16 sc_num, s16 x, s16 y, s16 atr, s16 color_type) { return 0; }
KS_PENDING s32 effect_14_init(s16 id, s16 x, s16 y, s16 atr) { return 0; }
// The result picture and the battle objects finish at once until the effects
// exist, so the built program reaches the fight and the bonus count.
KS_PENDING s32 effect_35_init(s16 wait_timer, s16 c_type) {
    Next_Step = 1;
    return 0;
}
KS_PENDING s32 effect_56_init(s16 type, s16 kill) { return 0; }
KS_PENDING s32 effect_58_init(s16 id, s16 time0, s16 option) { return 0; }
KS_PENDING s32 effect_76_init(s16 dir_old) { return 0; }
KS_PENDING s32 effect_81_init(s16 Time) { return 0; }
KS_PENDING s32 effect_84_init(void) {
    if (&request_message != nullptr) {
        request_message = 0;
    }
    return 0;
}
KS_PENDING s32 effect_92_init(s16 PL_id, s16 win_number) { return 0; }
KS_PENDING s32 effect_B2_init(void) {
    Next_Step = 1;
    return 0;
}
KS_PENDING s32 effect_G0_init(s16 Order, s16 Time, u32 Score, s16 Pos_Index) { return 0; }
KS_PENDING s32 effect_J4_init(s16 data2) { return 0; }

// No effect is created and no work field set until the creators exist.
static s32 effinit_none(WORK *wk, u8 data) { return 0; }
KS_PENDING effinit_fn effinitjptbl[59] = {
    effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none,
    effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none,
    effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none,
    effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none,
    effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none,
    effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none,
    effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none, effinit_none,
    effinit_none, effinit_none, effinit_none,
};
KS_PENDING void setup_shell_hit_stop(WORK *wk, s16 time, s16 flag) {}
// The bonus stages' set pieces, car and balls.
KS_PENDING s32 effect_B1_init(struct WORK *wk, s16 flag) { return -1; }
KS_PENDING s32 effect_16_init(struct WORK *wk, s16 flag) { return -1; }
KS_PENDING s32 effect_H9_init(struct WORK *wk) { return -1; }
KS_PENDING s32 effect_H0_init(struct WORK *wk) { return -1; }
KS_PENDING s32 effect_C2_init(struct WORK *wk, s16 data) { return -1; }
KS_PENDING void setup_effI8(struct WORK *wk, const BBBSTable *entry) {}
