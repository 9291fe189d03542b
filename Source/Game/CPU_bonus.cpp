// The CPU side of the two bonus stages: it does not fight; it moves the stage
// on by setting its fighter's state directly while its pad word stays 0.
#include "CPU.h"

#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "PLCNT.h"
#include "eff16.h"
#include "effb1.h"
#include "effc2.h"
#include "effh0.h"
#include "effh9.h"
#include "effi8.h"
#include "host/ks_input.h"
#include "texcash.h"

void bbbs_com_initialize(void) { Bonus_Stage_RNO[0] = Bonus_Stage_RNO[1] = Bonus_Stage_RNO[2] = Bonus_Stage_RNO[3] = 0; }

s32 katteni_bonus_nando(u16 swdat) {
    if ((swdat & 1) && (swdat & 0x70)) return 1;
    return (swdat & 2) && (swdat & 0x700) ? 1 : 0;
}

s32 set_bonus_game_nando(u16 swdat) {
    s32 first = 5, last = 9;
    // Up with a punch is compared with the up codes only.
    if ((swdat & 1) && (swdat & 0x70)) {
        first = 1;
        last = 4;
    }
    for (s32 n = first; n <= last; n++) {
        if (bbbs_entry_code[n] == swdat) return n;
    }
    return 0;
}

s32 set_bonus_game_difficulty(s16 emid) {
    s16 g = judge_final[emid & 1][0].vs_cpu_grade[11];
    if (g <= 8) return 0;
    if (g <= 14) return 1;
    if (g <= 17) return 2;
    if (g <= 20) return 3;
    return 4;
}

void makeup_bonus_game_level(s16 ix) {
    s16 emid = (s16)((ix + 1) & 1);
    u16 word = emid == 0 ? p1sw_0 : p2sw_0;
    bbbs_type = 1;
    if (katteni_bonus_nando(word) == 0) {
        Bonus_Stage_Level = (s16)set_bonus_game_difficulty(emid);
        return;
    }
    s32 n = set_bonus_game_nando(word);
    if (n >= 5) {
        bbbs_type = 0;
        Bonus_Stage_Level = (s16)(n - 5);
    } else {
        Bonus_Stage_Level = (s16)n;
    }
}

// The entry of the level table at Bonus_Stage_Tix; an index at or past the
// terminator reads the terminator.
static const BBBSTable *bbbs_entry(void) {
    static_assert(sizeof(bbbs_table) / sizeof(bbbs_table[0][0]) == 10);
    s16 level = Bonus_Stage_Level >= 0 && Bonus_Stage_Level < 5 ? Bonus_Stage_Level : 0;
    const BBBSTable *tbl = bbbs_table[bbbs_type & 1][level];
    s16 n = 0;
    while (tbl[n].timer != -1 && n < Bonus_Stage_Tix) n++;
    return &tbl[n];
}

static void bbbs_start(PLW *wk) {
    Bonus_Stage_RNO[0] = 1;
    Bonus_Stage_Tix = 0;
    wk->zettai_muteki_flag = 1;
    wk->wu.dir_timer = bbbs_entry()->timer;
    Bonus_Stage_RNO[1] = wk->wu.dir_timer == 0 ? 2 : 1;
    effect_B1_init(&wk->wu, 0);
    effect_B1_init(&wk->wu, 1);
    effect_16_init(&wk->wu, 0);
    effect_16_init(&wk->wu, 1);
    effect_H9_init(&wk->wu);
    effect_H0_init(&wk->wu);
}

static void bbbs_next_entry(PLW *wk) {
    Bonus_Stage_Tix++;
    const BBBSTable *e = bbbs_entry();
    if (e->timer == -1) {
        Bonus_Stage_RNO[0] = 2;
        Bonus_Stage_RNO[1] = 0;
        return;
    }
    wk->wu.dir_timer = e->timer;
    if (e->timer != 0) {
        Bonus_Stage_RNO[1] = e->kosuu == 0 ? 5 : 1;
    } else {
        Bonus_Stage_RNO[1] = e->kosuu == 0 ? 6 : 2;
    }
}

static void bbbs_jump(PLW *wk) {
    const BBBSTable *e = bbbs_entry();
    wk->wu.routine_no[1] = 4;
    wk->wu.routine_no[2] = 31;
    wk->wu.routine_no[3] = 0;
    wk->wu.char_index = 71;
    wk->wu.cmwk[5] = e->kosuu;
    wk->wu.mvxy.a[0].sp = 0;
    wk->wu.mvxy.d[0].sp = 0;
    wk->wu.mvxy.d[1].sp = -0x3000;
    wk->wu.mvxy.a[1].sp = bbbs_jump_level[e->jmplv & 3][0];
    Bonus_Stage_RNO[1] = 3;
}

static void bbbs_running(PLW *wk) {
    s16 *r = wk->wu.routine_no;
    switch (Bonus_Stage_RNO[1]) {
    case 0:
        if (r[1] == 0 && (r[2] == 1 || r[2] == 36 || r[2] == 37 || r[2] == 38)) bbbs_next_entry(wk);
        break;
    case 1:
        if (--wk->wu.dir_timer <= 0) Bonus_Stage_RNO[1] = 2;
        break;
    case 2:
        bbbs_jump(wk);
        break;
    case 3:
        if (wk->wu.cg_type == 20) {
            wk->wu.cg_type = 0;
            setup_effI8(&wk->wu, bbbs_entry());
            Bonus_Stage_RNO[1] = 4;
        }
        break;
    case 4:
        if (r[1] == 4 && r[2] == 31 && r[3] == 3) Bonus_Stage_RNO[1] = 0;
        break;
    case 5:
        if (--wk->wu.dir_timer <= 0) {
            Bonus_Stage_RNO[1] = 6;
            Allow_a_battle_f = 0;
        }
        break;
    case 6:
        Bonus_Stage_RNO[0] = 2;
        Bonus_Stage_RNO[1] = 0;
        Allow_a_battle_f = 0;
        break;
    default:
        break;
    }
}

void bbbs_com_execute(PLW *wk) {
    switch (Bonus_Stage_RNO[0]) {
    case 0:
        if (Allow_a_battle_f != 0) bbbs_start(wk);
        break;
    case 1:
        bbbs_running(wk);
        break;
    default:
        break;
    }
}

static void bbbs_car_setup(PLW *wk) {
    // The CPU side draws from the human side's sprite cache.
    if (wk->wu.id == 1) {
        purge_texcash_work(4);
        wk->wu.my_mts = 3;
    } else {
        purge_texcash_work(3);
        wk->wu.my_mts = 4;
    }
    make_texcash_work(5);
    wk->wu.xyz[0].disp.pos = 468;
    wk->wu.xyz[1].disp.pos = 0;
    effect_C2_init(&wk->wu, 0);
    effect_16_init(&wk->wu, 0);
    effect_16_init(&wk->wu, 1);
    Bonus_Stage_RNO[1] = 1;
}

void bbbs_com_execute2(PLW *wk) {
    switch (Bonus_Stage_RNO[0]) {
    case 0:
        if (Bonus_Stage_RNO[1] == 0) {
            bbbs_car_setup(wk);
        } else if (Allow_a_battle_f != 0) {
            wk->zettai_muteki_flag = 1;
            Bonus_Stage_RNO[0] = 1;
            Bonus_Stage_RNO[1] = 0;
        }
        break;
    case 1: {
        // Without a car (no free slot) the stage runs on until the game ends it.
        const WORK *car = wk->wu.my_effadrs;
        if (car != nullptr && car->routine_no[0] == 2 && car->routine_no[1] == 9) {
            Bonus_Stage_RNO[0] = 2;
            Bonus_Stage_RNO[1] = 0;
            Allow_a_battle_f = 0;
            pcon_dp_flag = 1;
        }
        wk->wu.xyz[0].disp.pos = 468;
        break;
    }
    default:
        break;
    }
}
