// The game-over scene: the game-over plates scroll in, then the final result
// fades in and stays until every name entry has finished and its time ran.
#include "Win.h"

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff58.h"
#include "effa9.h"
#include "effl1.h"
#include "sc_sub.h"
#include "se.h"
#include "sound.h"

// The winner has beaten fighter 0 on the way (the credit's last boss).
static bool winner_beat_boss(void) { return Break_Com[WINNER & 1][0] != 0; }

static bool name_entry_running(void) { return E_Number[0][0] == 2 || E_Number[1][0] == 2; }

// GO_No[1] is the step: 0 sets up the scroll and the plates, 1 waits for Next_Step to become
// non-zero, and a later value counts G_Timer down. It must be 0 again on leaving, because
// GameOver_2nd starts through its default case.
static void GameOver_1st(void) {
    switch (GO_No[1]) {
    case 0:
        GO_No[1] = 1;
        Unsubstantial_BG[3] = 1;
        Offset_BG_X[1] = Offset_BG_X[3] = 0;
        Target_BG_X[3] = (s16)(bg_w.bgw[3].wxy[0].disp.pos + 466);
        Target_BG_X[1] = (s16)(bg_w.bgw[1].wxy[0].disp.pos + 458);
        bg_mvxy.a[0].sp = 14 * 0x10000;
        bg_mvxy.d[0].sp = 0;
        effect_A9_init(32, 5, 18, 0);
        Sound_SE(59);
        Next_Step = 0;
        effect_58_init(12, 1, 3);
        effect_58_init(12, 1, 1);
        effect_58_init(15, 5, 2);
        effect_58_init(16, 5, 2);
        if (winner_beat_boss()) Order_Plate(56, 3, 1);
        break;
    case 1:
        if (!Next_Step) break;
        GO_No[1] = 2;
        G_Timer = 420;
        break;
    default:
        // Counting from 420, the phase ends on the 420th frame spent here. Scene_Cut ends it at
        // once, without touching the timer.
        if (!Scene_Cut && --G_Timer > 0) break;
        GO_No[0] = 1;
        GO_No[1] = 0;
        break;
    }
}

void Setup_Result_OBJ(void) {
    Order_Plate(50, 3, 1);
    Order_Plate(51, 3, 1);
    for (s16 item = 7; item <= 14; item++) effect_L1_init(item);
}

static void GameOver_2nd(void) {
    switch (GO_No[1]) {
    case 2:
        if (!FadeOut(1, 8, 1)) break;
        GO_No[1] = 3;
        Cover_Timer = 5;
        Suicide[2] = 0;
        Suicide[3] = 1;
        if (winner_beat_boss()) Setup_Winner_BG();
        Setup_Result_OBJ();
        Order_Plate(65, 3, 1);
        break;
    case 3:
        // FadeOut is still called on each frame of the wait. Cover_Timer starts at 5, so FadeInit
        // comes on the fifth frame.
        FadeOut(1, 8, 1);
        if (--Cover_Timer != 0) break;
        GO_No[1] = 4;
        // Held at -1 for the whole fade-in; step 4 puts it back to 0 once FadeIn reports that it
        // is done.
        Forbid_Break = -1;
        FadeInit();
        break;
    case 4:
        if (!FadeIn(1, 8, 1)) break;
        Forbid_Break = 0;
        Sound_SE(54);
        Ignore_Entry[LOSER & 1] = 0;
        // Step 5 is skipped when no name is being entered. Both ways load the same 60 frames
        // before the result time starts.
        if (name_entry_running()) {
            GO_No[1] = 5;
        } else {
            GO_No[1] = 6;
            G_Timer = 60;
        }
        break;
    case 5:
        if (name_entry_running()) break;
        GO_No[1] = 6;
        G_Timer = 60;
        break;
    case 6:
        if (--G_Timer != 0) break;
        GO_No[1] = 7;
        G_Timer = (s16)Result_Timer[Player_id & 1];
        break;
    case 7:
        // A result time of 0 ends on the first frame rather than after the
        // counter wraps.
        if (!Scene_Cut && --G_Timer > 0) break;
        GO_No[0] = 2;
        SsBgmFadeOut(546);
        GAME_OVER_X = 1;
        break;
    // The entry step, reached with GO_No[1] at 0 from the first phase; it prepares the fade that
    // step 2 then runs.
    default:
        GO_No[1] = 2;
        Forbid_Break = 0;
        FadeInit();
        break;
    }
}

static void GameOver_3rd(void) { GAME_OVER_X = 1; }

s32 Game_Over(void) {
    // A break-in freezes the scene: no step or timer moves, and GAME_OVER_X keeps its last value
    // although the caller gets 0.
    if (Break_Into) return 0;
    GAME_OVER_X = 0;
    Scene_Cut = (u8)Cut_Cut_Loser();
    switch (GO_No[0]) {
    case 0: GameOver_1st(); break;
    case 1: GameOver_2nd(); break;
    case 2: GameOver_3rd(); break;
    default: break;
    }
    return GAME_OVER_X;
}
