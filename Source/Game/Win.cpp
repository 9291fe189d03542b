// The winner and loser scenes after a match: the portrait, name plates,
// score and win count, then a wait that a human's button shortens.
#include <initializer_list>

#include "Win.h"

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PulPul.h"
#include "SYS_sub.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff58.h"
#include "eff76.h"
#include "effb8.h"
#include "effl1.h"
#include "host/ks_shim.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"
#include "texcash.h"

void Order_Plate(s16 slot, u8 command, u8 timer) {
    effect_76_init(slot);
    Order[slot] = command;
    Order_Timer[slot] = timer;
}

// The winner's colour background between the select-style layers.
void Setup_Winner_BG(void) {
    Setup_BG(0, 512, 0);
    bg_etc_write(PL_Color_Data[My_char[Winner_id & 1]]);
    Setup_BG(2, 768, 0);
    Setup_BG(1, 512, 0);
    Setup_BG(3, 704, 0);
}

static bool one_human(void) { return (Operator_Status[0] != 0) + (Operator_Status[1] != 0) == 1; }

static void Win_1st(void) {
    Switch_Screen(0);
    Play_Mode = 1;
    Replay_Status[0] = Replay_Status[1] = 0;
    M_No[0] = 1;
    M_No[1] = 0;
    Game_pause = 0;
    Sound_SE(55);
    Cover_Timer = 23;
    All_Clear_Suicide();
    base_y_pos = 40;
    for (int i = 0; i < 4; i++) Unsubstantial_BG[i] = 0;
    System_all_clear_Level_B();
    Purge_mmtm_area(4);
    Make_texcash_of_list(4);
    load_any_texture_patnum(32560, 12, 0);
    Setup_Winner_BG();
    if (one_human()) Last_Selected_EM[Winner_id & 1] = 1;
    pulpul_stop();
}

static void Win_2nd(void) {
    int w = Winner_id & 1;
    Switch_Screen(0);
    Order_Plate(55, 1, 1);
    M_No[0] = 2;
    for (s16 slot : {53, 52, 43, 58, 44}) Order_Plate(slot, 3, 1);
    // The plate reads its direction when it is created.
    Order_Dir[45] = 4;
    Order_Plate(45, 1, 30);
    Order_Plate(56, 6, 1);
    WGJ_Score = Score[w][Play_Type] + Continue_Coin[w];
    WGJ_Win = Win_Record[w];
    for (s16 item = 1; item <= 6; item++) effect_L1_init(item);
    Setup_Wins_OBJ();
    effect_B8_init(WINNER, 60);
}

static void Lose_2nd(void) {
    Switch_Screen(0);
    Order_Plate(55, 1, 1);
    M_No[0] = 2;
    for (s16 slot : {64, 54, 57}) Order_Plate(slot, 3, 1);
    // The plate reads its direction when it is created.
    Order_Dir[45] = 4;
    Order_Plate(45, 1, 30);
    effect_B8_init(WINNER, 60);
}

// The winner's screen then scrolls layer 2 to the left.
static void Win_3rd_Sub(bool winner) {
    if (M_No[1] == 0) {
        Switch_Screen(0);
        M_No[1] = 1;
        Clear_Flash_No();
        Switch_Screen_Init();
        return;
    }
    if (!Switch_Screen_Revival(1)) return;
    M_No[0] = 3;
    M_Timer = 90;
    Forbid_Break = -1;
    Ignore_Entry[LOSER & 1] = 0;
    if (!winner) return;
    // The scroll event below moves layer 2 and stops at entry 2 of the
    // targets plus entry 2 of the offsets; the target is layer 2's own x, so
    // it belongs in entry 2 beside its offset. In entry 1 the scroll would
    // stop wherever a former screen left entry 2.
    Target_BG_X[2] = (s16)(bg_w.bgw[2].wxy[0].disp.pos - 384);
    Offset_BG_X[2] = 0;
    Next_Step = 0;
    bg_mvxy.a[0].sp = -16 * 0x10000;
    bg_mvxy.d[0].sp = 2048;
    effect_58_init(14, 20, 2);
    if (Mode_Type == 0) Push_LDREQ_Queue_Player(Winner_id, My_char[Winner_id & 1]);
}

static void Win_4th(void) {
    if (--M_Timer != 0) return;
    M_No[0] = 4;
    M_No[1] = 0;
    M_Timer = 170;
    Forbid_Break = 0;
}

// The last 8 frames carry the music fade in arcade; a skip press jumps to them.
static void Win_5th(void) {
    if (M_No[1] == 0) {
        if (!Scene_Cut && M_Timer > 9) {
            M_Timer--;
            return;
        }
        M_No[1] = 1;
        M_Timer = 8;
        if (Mode_Type == 0) SsBgmFadeOut(4096);
        return;
    }
    if (--M_Timer != 0) return;
    M_No[0] = 5;
    WIN_X = 1;
}

static void Win_6th(void) { WIN_X = 1; }

static s32 scene(bool winner) {
    if (Break_Into) return 0;
    WIN_X = 0;
    Scene_Cut = (u8)(winner ? Cut_Cut_Cut() : Cut_Cut_Loser());
    switch (M_No[0]) {
    case 0: Win_1st(); break;
    case 1:
        if (winner) Win_2nd();
        else Lose_2nd();
        break;
    case 2: Win_3rd_Sub(winner); break;
    case 3: Win_4th(); break;
    case 4: Win_5th(); break;
    case 5: Win_6th(); break;
    default: break;
    }
    return WIN_X;
}

s32 Winner_Scene(void) { return scene(true); }

s32 Loser_Scene(void) { return scene(false); }

// Online nothing is shown; a single win has its own plates.
void Setup_Wins_OBJ(void) {
    int w = Winner_id & 1;
    WGJ_Win = (Mode_Type == 1 || Mode_Type == 2) ? VS_Win_Record[w] : Win_Record[w];
    if (WGJ_Win == 0 || xb_GetOnlineFlag()) return;
    effect_L1_init(0);
    if (WGJ_Win < 2) {
        Order_Plate(46, 3, 1);
        Order_Plate(48, 3, 1);
    } else {
        Order_Plate(47, 3, 1);
        Order_Plate(49, 3, 1);
    }
}
