// The continue scene: the continue plates and digits scroll in; the countdown
// itself runs in the entry task, and the scene ends once it has run out and
// the other side is not playing on.
#include <initializer_list>

#include "Win.h"

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "SYS_sub.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff49.h"
#include "eff58.h"
#include "eff95.h"
#include "effa9.h"
#include "se.h"

void Setup_Continue_OBJ(void) {
    effect_49_init(4);
    effect_49_init(8);
    for (s16 kind : {4, 8, 1, 2}) effect_95_init(kind);
    for (s16 slot = 59; slot <= 63; slot++) Order_Plate(slot, 3, 1);
}

static void Continue_1st(void) {
    switch (Cont_No[1]) {
    case 0:
        Cont_No[1] = 1;
        Target_BG_X[3] = (s16)(bg_w.bgw[3].wxy[0].disp.pos + 458);
        Target_BG_X[1] = (s16)(bg_w.bgw[1].wxy[0].disp.pos + 458);
        Offset_BG_X[1] = Offset_BG_X[3] = 0;
        bg_mvxy.a[0].sp = 14 * 0x10000;
        bg_mvxy.d[0].sp = 0;
        Next_Step = 0;
        Setup_Continue_OBJ();
        effect_A9_init(55, 0, 19, 0);
        Sound_SE(58);
        Order_Plate(56, 3, 1);
        effect_58_init(12, 1, 3);
        effect_58_init(12, 1, 1);
        Suicide[2] = 1;
        effect_58_init(16, 5, 2);
        break;
    case 1:
        if (!Next_Step) break;
        Cont_No[1] = 2;
        Cont_Timer = 20;
        break;
    default:
        if (!Scene_Cut && --Cont_Timer > 0) break;
        Cont_No[0] = 1;
        Cont_No[1] = 0;
        break;
    }
}

static void Continue_2nd(void) {
    if (Continue_Count[LOSER & 1] < 0) Cont_No[0] = 2;
}

// The other side either does not play (state 0) or waits after its own game
// over (state 3, with the loser's state 3 or 0).
static void Continue_3rd(void) {
    if (E_Number[0][0] == 2 || E_Number[1][0] == 2) {
        Cont_Timer = 0;
        return;
    }
    u8 other = E_Number[(LOSER & 1) ^ 1][0];
    u8 loser = E_Number[LOSER & 1][0];
    if (other == 0 || (other == 3 && (loser == 3 || loser == 0))) {
        Cont_Timer = other == 0 ? 60 : 1;
        Cont_No[0] = 3;
    }
}

static void Continue_4th(void) {
    if (--Cont_Timer != 0) return;
    Cont_No[0] = 4;
    CONTINUE_X = 1;
}

static void Continue_5th(void) { CONTINUE_X = 1; }

s32 Continue_Scene(void) {
    if (Break_Into) return 0;
    CONTINUE_X = 0;
    Scene_Cut = (u8)Cut_Cut_Loser();
    switch (Cont_No[0]) {
    case 0: Continue_1st(); break;
    case 1: Continue_2nd(); break;
    case 2: Continue_3rd(); break;
    case 3: Continue_4th(); break;
    case 4: Continue_5th(); break;
    default: break;
    }
    return CONTINUE_X;
}
