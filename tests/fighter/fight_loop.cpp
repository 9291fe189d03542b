#include "fight_loop.h"

#include <string.h>

#include "CMD_MAIN.h"
#include "Game.h"
#include "HITCHECK.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "appear.h"
#include "bg.h"
#include "cmb_win.h"
#include "count.h"
#include "fight_setup.h"
#include "host/ks_input.h"

// The minimal fight set with every animation the action tables name: the
// attacks all play the one normal attack, the other tables their one
// animation.
ks_fix_chardata fight_loop_set(void) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    for (int t = 2; t < 10; t++) cd.anim[t].anims.assign(256, 0);
    return cd;
}

int fight_loop_setup(void) { return fight_loop_setup(fight_loop_set()); }

int fight_loop_setup(const ks_fix_chardata &cd, int fighter0, int fighter1) {
    if (!fight_setup(cd, fighter0, fighter1)) return 0;
    // The combo records as the round set-up clears them: hits counted in an
    // earlier round of this process would scale this round's damage.
    combo_cont_init();
    // Match set-up: stun and super-art records, full vitality at 100 %.
    Round_Level = 3;
    Max_vitality = 160;
    for (s16 side = 0; side < 2; side++) {
        set_kizetsu_status(side);
        set_super_arts_status(side);
    }
    // The records are set up by the helper: the round starts at the set-up
    // routine's second step (the first binds the sprite caches, which need
    // the memory system).
    memset(pcon_rno, 0, sizeof pcon_rno);
    pcon_rno[1] = 2;
    appear_type = 0;
    Game_pause = 0;
    EXE_flag = 0;
    Game_timer = 0;
    bg_app = bg_app_stop = 0;
    round_timer.size.full = 0x3000;
    bg_w.bgw[1].wxy[0].disp.pos = 512;
    for (int side = 0; side < 2; side++) {
        for (int k = 0; k < 8; k++) save_w[Present_Mode].Pad_Infor[side].Shot[k] = (u8)(k < 6 ? k : 11);
    }
    return 1;
}

void fight_loop_frame(uint16_t pad0, uint16_t pad1) {
    p1sw_0 = pad0;
    p2sw_0 = pad1;
    Game_timer += 1;
    Player_control();
    hit_check_main_process();
}

template <typename T> static void put(std::vector<uint8_t> &out, const T *p) {
    const uint8_t *b = (const uint8_t *)p;
    out.insert(out.end(), b, b + sizeof(T));
}

std::vector<uint8_t> fight_loop_snapshot(void) {
    std::vector<uint8_t> out;
    for (int s = 0; s < 2; s++) {
        put(out, &plw[s]);
        put(out, &wcp[s]);
        put(out, &super_arts[s]);
        put(out, &piyori_type[s]);
        put(out, &combo_type[s]);
        put(out, &remake_power[s]);
    }
    put(out, &Game_timer);
    for (const s16 *ix : {&Random_ix16, &Random_ix32, &Random_ix16_ex, &Random_ix32_ex, &Random_ix16_com,
                          &Random_ix32_com, &Random_ix16_ex_com, &Random_ix32_ex_com, &Random_ix16_bg}) {
        put(out, ix);
    }
    return out;
}

// Pad bits: 1 up, 2 down, 4 left, 8 right; buttons 0x10 << k map to light,
// medium, heavy punch, light, medium, heavy kick.
uint16_t fight_loop_script(int script, int frame, int side) {
    static const uint16_t moves[] = {8, 8, 8, 0, 2, 2, 0, 1, 0, 9, 0, 4, 4, 0, 0x10, 0, 0x20, 0, 0x40, 0,
                                     0x80, 0, 0x100, 0, 0x200, 0, 2 | 0x80, 0, 5, 0, 0x90, 0};
    const int n = (int)(sizeof moves / sizeof moves[0]);
    int phase = frame / (script == 0 ? 3 : 5) + side * 7 + script * 3;
    uint16_t w = moves[phase % n];
    // The right-hand side mirrors the lever so both walk toward each other.
    if (side == 1 && (w & 0xC)) w ^= 0xC;
    return w;
}
