// The entry task (slot 1): who plays. It starts a game from the title, lets a
// second player break in, runs each side's continue countdown, game over and
// name entry, and hands joined or continuing players over to player select.
#include "Entry.h"
#include <string.h>
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "RANKING.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "effa2.h"
#include "host/ks_input.h"
#include "host/store/ks_save.h"
#include "ldreq.h"
#include "ENDING.h"
#include "n_input.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"

// Steps the two player sides through the phase held in E_No[0], one table entry per call. A normal
// phase passes its J_ code to a per-side step, which branches on the S_ state in E_Number[side][0]
// and uses the other three bytes as sub-steps. Outside player select, an accepted break-in raises
// E_No[1], so the same phase runs its hand-over from the next call on. The hand-over covers the
// screen, then writes G_No and E_No together so that the game task and this task reach player
// select in step. Request_Break holds a press that could not be taken yet.
enum {
    SLOT_ENTRY = 1,
    SLOT_PAUSE = 4,
    START = 0x4000,
    BUTTONS = 0x0FF0,
    PAUSED = 0x81,
    // Phase codes of the per-side step.
    J_SELECT = 2,
    J_BETWEEN = 4,
    J_BATTLE = 5,
    J_LOSER = 7,
    J_CONTINUE = 8,
    J_GAME_OVER = 9,
    J_ENDING = 10,
    // Side states.
    S_FREE = 0,
    S_CONTINUE = 1,
    S_NAME = 2,
    S_WAIT = 3,
    S_LOSER = 5,
    S_OVER = 8,
    S_DONE = 99,
};

static const char *const side_start_text[2] = {"   PRESS 1P START", "   PRESS 2P START"};
static const char TEXT_CONTINUE[] = "     CONTINUE?";
static const char TEXT_GAME_OVER[] = "     GAME OVER";
static const char TEXT_PLEASE_WAIT[] = "    PLEASE WAIT";

static void set4(u8 *steps, u8 a, u8 b, u8 c, u8 d) {
    steps[0] = a;
    steps[1] = b;
    steps[2] = c;
    steps[3] = d;
}

static u16 sw_now(int side) { return side ? p2sw_0 : p1sw_0; }
static u16 sw_before(int side) { return side ? p2sw_1 : p1sw_1; }
// Gives the bits that are down now and were up one frame before, so a button held over several
// frames counts once.
static u16 new_press(int side) { return sw_now(side) & (u16)~sw_before(side); }

// Prompts are drawn only while the prompt option (extra page 3, item 5) is on.
static void prompt(u16 x, u16 y, const char *text) {
    // The option is read from save_w[1] whatever Present_Mode is.
    if (save_w[1].extra_option.contents[3][5] == 0) return;
    SSPutStr(x, y, 9, text);
}

static void side_prompt(int side, const char *text) { prompt((u16)DE_X[side], 0, text); }

// The two operator fields must agree, so they are written together. The grade work is set up anew
// only while Continue_Coin is 0: a continuing player has already been counted by count_continue
// and keeps the grades of the run.
static void make_human(int side) {
    plw[side].wu.operator_ = 1;
    Operator_Status[side] = 1;
    if (Continue_Coin[side] == 0) grade_check_work_1st_init((s16)side, 0);
}

// Must run before the break-in clears E_Number, because the state tells a continue from a fresh
// join. A side coming from S_FREE is not counted, and the count stops at 99.
static void count_continue(int side) {
    if (E_Number[side][0] != S_CONTINUE && E_Number[side][0] != S_LOSER) return;
    if (Continue_Coin[side] < 99) Continue_Coin[side] += 1;
}

void Continue_Score_Sub(s16 side) { count_continue(side & 1); }

// ---------------------------------------------------------------------------
// Prompts.

static void Flash_Insert(void) {
    s32 shown = 0;
    switch (E_No[1]) {
    case 1:
        E_No[1] = 2;
        E_Timer = 50;
        shown = 1;
        break;
    case 2:
        shown = 1;
        if (--E_Timer > 0) break;
        E_No[1] = 3;
        E_Timer = 30;
        break;
    case 3:
        if (--E_Timer > 0) break;
        E_No[1] = 2;
        E_Timer = 50;
        shown = 1;
        break;
    default:
        break;
    }
    if (shown == 0) return;
    prompt(15, (u16)Insert_Y, "PRESS START BUTTON");
    // During the two demo fights of the attract loop the top row carries a prompt for both sides
    // as well.
    if (G_No[0] == 1 && (G_No[1] == 3 || G_No[1] == 5)) {
        prompt(5, 0, "PRESS 1P START");
        prompt(30, 0, "PRESS 2P START");
    }
}

void Flash_Start(s16 side) {
    int p = side & 1;
    switch (F_No1[p]) {
    case 0:
        // Clearing F_No3 makes Flash_Please start over when it next runs; the two blinks share
        // F_Timer and would otherwise go on from each other's count.
        F_No0[p] = F_No2[p] = F_No3[p] = 0;
        F_Timer[p] = 1;
        // The loser in phase 6 gets the steady continue text in place of the blink. Step 3 moves
        // on to 99, which draws on every call until F_No1 is cleared.
        F_No1[p] = (E_No[0] == 6 && p == (LOSER & 1)) ? 3 : 1;
        break;
    case 1:
        if (--F_Timer[p] > 0) break;
        // Nothing is drawn in this call, so the blink is 50 calls on and 30 off. The first wait is
        // 1, which brings the text up on the third call.
        F_No1[p] = 2;
        F_Timer[p] = 50;
        break;
    case 2:
        side_prompt(p, side_start_text[p]);
        if (--F_Timer[p] > 0) break;
        F_No1[p] = 1;
        F_Timer[p] = 30;
        break;
    case 3:
        F_No1[p] = 99;
        side_prompt(p, TEXT_CONTINUE);
        break;
    default:
        side_prompt(p, TEXT_CONTINUE);
        break;
    }
}

// "PLEASE WAIT" is drawn whatever the prompt option says.
void Flash_Please(s16 side) {
    int p = side & 1;
    // Neither the loser scene nor the game over shows the wait text, and the blink step stays
    // where it was.
    if (E_No[0] == 6 || E_No[0] == 8) return;
    switch (F_No3[p]) {
    case 0:
        F_No3[p] = 1;
        F_Timer[p] = 1;
        break;
    case 1:
        if (--F_Timer[p] > 0) break;
        F_No3[p] = 2;
        F_Timer[p] = 50;
        break;
    default:
        SSPutStr((u16)DE_X[p], 0, 9, TEXT_PLEASE_WAIT);
        if (--F_Timer[p] > 0) break;
        F_No3[p] = 1;
        F_Timer[p] = 30;
        break;
    }
}

// TEXT_CONTINUE is 14 characters long, so the digit lands right behind its question mark. The
// count is still 0 or more here, because a side that falls below 0 leaves S_CONTINUE in the same
// call.
static void Disp_Personal_Count(int side) { SSPutDec((u16)(DE_X[side] + 14), 0, 9, (u8)Continue_Count[side], 1); }

// ---------------------------------------------------------------------------
// Break-ins.

static void accept_break(int side) {
    // The value is 1 and not PAUSED, so code that compares with PAUSED goes on running, while the
    // lamp blink, which wants 0, stands still.
    Game_pause = 1;
    New_Challenger = (s8)side;
    Champion = (s8)(side ^ 1);
    ENTRY_X = 1;
}

static s32 breaks_forbidden(void) { return Forbid_Break || Extra_Break; }

// A side's own waiting request is looked at before the other side's: both
// can wait only when they were made in the ending, and the game over then
// takes both sides in.
s32 Ck_Break_Into(u16 now, u16 before, s16 side) {
    int p = side & 1;
    // A stored press needs no new one and is taken on the first call on which breaks are allowed.
    // The continue was counted when the press was stored, so it is not counted again here.
    if (Request_Break[p]) {
        if (breaks_forbidden()) return 0;
        Request_Break[p] = 0;
        accept_break(p);
        return 1;
    }
    // While the other side's request waits, a new press of this side is dropped, except in the
    // ending.
    if (E_No[0] != 10 && Request_Break[p ^ 1]) return 0;
    if (((now & ~before) & START) == 0) return 0;
    count_continue(p);
    if (breaks_forbidden()) {
        // The press is remembered, not refused: later calls come in by the first branch, even with
        // both switch words 0.
        Request_Break[p] = 1;
        return 0;
    }
    accept_break(p);
    return 1;
}

s32 Ck_Break_Into_SP(u16 now, u16 before, s16 side) {
    (void)side;
    return ((now & ~before) & START) != 0;
}

static void banner_and_break(void) {
    effect_A2_init(0);
    sound_all_off();
    Sound_SE(182);
    // The hand-overs that follow poll Check_LDREQ_Break and do not start the screen change until
    // this request is done.
    Request_LDREQ_Break();
}

static void Break_Into_05(int side) {
    Break_Into = 1;
    Stop_Combo = 1;
    // A non-zero E_No[1] turns Entry_04 to handover_battle. E_No[2] was left at 1 by normal_case
    // and must return to 0, or the hand-over would skip its wait and the start of the wipe.
    E_No[1] += 1;
    E_No[2] = 0;
    memset(E_Number[side], 0, sizeof E_Number[side]);
    int champion = Champion & 1;
    // The fight is already decided and the side staying in is run by the computer, so there is no
    // banner and the wait is one frame. E_No[3] tells the hand-over what to do: 255 puts LOSER
    // into the continue countdown, 0 takes the stage's counts back.
    if (Conclusion_Flag && Play_Type == 0 && plw[champion].wu.operator_ == 0) {
        E_Timer = 1;
        E_No[3] = side == (LOSER & 1) ? 0 : 255;
    } else {
        E_Timer = 150;
        // An undecided fight is dropped, so the staying side's score goes back to
        // Stage_Stock_Score. After a decision the score stands.
        if (Conclusion_Flag == 0) Score[champion][0] = Stage_Stock_Score[champion];
        banner_and_break();
    }
    Stop_Update_Score = 1;
    cpExitTask(SLOT_PAUSE);
}

static void Break_Into_Sub(int side, int j) {
    memset(E_Number[New_Challenger & 1], 0, sizeof E_Number[0]);
    switch (j) {
    // Player select is already running, so the side joins on the spot: no hand-over, just a fresh
    // selection time.
    case J_SELECT:
        make_human(side);
        Select_Timer = 0x30;
        Unit_Of_Timer = 50;
        break;
    case J_BETWEEN:
        Break_Into = 1;
        E_No[1] += 1;
        E_No[2] = 0;
        E_Timer = 150;
        banner_and_break();
        break;
    case J_BATTLE:
        Break_Into_05(side);
        break;
    default:
        E_07_Flag[side] = 1;
        // The first side to join has already started the hand-over. Raising E_No[1] and clearing
        // E_No[2] again would restart the wipe, so the second side just leaves its flag for
        // handover_scenes to pick up.
        if (E_07_Flag[0] && E_07_Flag[1]) break;
        E_No[1] += 1;
        E_No[2] = 0;
        Break_Into = 1;
        // The other side gets 60 frames to press start as well, or 10 when its countdown has
        // already run out.
        if (j == J_CONTINUE) E_Timer = Continue_Count[side ^ 1] < 0 ? 10 : 60;
        // Replaces the choice made in accept_break, which named the other side.
        if (j == J_GAME_OVER || j == J_ENDING) Champion = New_Challenger;
        break;
    }
}

// ---------------------------------------------------------------------------
// Continue, game over and names.

void Entry_Continue_Sub(s16 side) {
    int p = side & 1;
    side_prompt(p, TEXT_CONTINUE);
    Disp_Personal_Count(p);
    if (E_Number[p][1] == 0) {
        E_Number[p][1] = 1;
        Personal_Timer[p] = 60;
        return;
    }
    Continue_Cut[p] = 0;
    if (Continue_Count[p] < 8 && (new_press(p) & BUTTONS)) {
        Continue_Cut[p] = 1;
    } else if (--Personal_Timer[p] > 0) {
        return;
    }
    Continue_Count[p] -= 1;
    if (Continue_Count[p] < 0) {
        Setup_Next_Step((s16)p);
        return;
    }
    Personal_Timer[p] = 60;
}

static s32 side_playing(int side) { return plw[side].wu.operator_ != 0; }

// Decides where a side goes when its countdown ends: name entry if it ranked, otherwise game over.
// The sub-steps are cleared first because the countdown left [1] at 1, which would skip the first
// step of the next state.
void Setup_Next_Step(s16 side) {
    int p = side & 1;
    E_Number[p][1] = E_Number[p][2] = E_Number[p][3] = 0;
    memset(Break_Com[p], 0, sizeof Break_Com[p]);
    Setup_Final_Grade();
    s32 ranked = Check_Ranking((s16)p);
    // Keeps the ranks for the table shown after the game over, which looks for an entry that is
    // not negative.
    if (ranked) memcpy(Request_Disp_Rank[p], Rank_In[p], sizeof Request_Disp_Rank[p]);
    // If nobody plays on, the continue scene is about to give way to the game over. The side
    // therefore parks in S_WAIT, with [1] = 0 for a name still to be entered and 1 for none. With
    // the other side still playing there is no such scene to wait for.
    if (E_No[0] == 7) {
        if (ranked) {
            E_Number[p][0] = S_NAME;
            if (side_playing(p ^ 1) == 0) set4(E_Number[p], S_WAIT, 0, 0, 0);
        } else if (side_playing(p ^ 1) == 0) {
            set4(E_Number[p], S_WAIT, 1, 0, 0);
        } else {
            set4(E_Number[p], S_OVER, 0, 0, 0);
        }
        return;
    }
    if (ranked) E_Number[p][0] = S_NAME;
    else set4(E_Number[p], S_OVER, 0, 0, 0);
}

// Timed form of the text: 30 frames blank, 60 shown, 30 blank. In phases 8 and 10 the side then
// rests in S_DONE, which Entry_10 needs from both sides before it ends the task; elsewhere its
// personal data is cleared.
void In_Game_Sub(s16 side) {
    int p = side & 1;
    u8 *step = &E_Number[p][2];
    switch (*step) {
    case 0:
        *step = 1;
        Personal_Timer[p] = 30;
        break;
    case 1:
        if (--Personal_Timer[p] > 0) break;
        *step = 2;
        Personal_Timer[p] = 60;
        break;
    case 2:
        side_prompt(p, TEXT_GAME_OVER);
        if (--Personal_Timer[p] > 0) break;
        *step = 3;
        Personal_Timer[p] = 30;
        break;
    default:
        if (--Personal_Timer[p] > 0) break;
        if (E_No[0] == 8 || E_No[0] == 10) {
            E_Number[p][0] = S_DONE;
            break;
        }
        Clear_Personal_Data((s16)p);
        Clear_Flash_No();
        break;
    }
}

// Untimed form, chosen by a non-zero E_Number[p][1]: the text stays until something else changes
// the side's state.
void In_Over_Sub(s16 side) {
    int p = side & 1;
    if (E_Number[p][2] == 0) E_Number[p][2] = 1;
    side_prompt(p, TEXT_GAME_OVER);
}

void Name_In_Sub0(s16 side, s16 row) {
    if (row < 0 || row >= 20) return;
    memcpy(Ranking_Data[row].name, rank_name_w[side & 1], sizeof Ranking_Data[row].name);
}

// The ranking holds four tables of five rows one after another, so rank 3 in table 2 goes to row 5
// * 2 + 3 = 13. A negative rank means no entry in that table.
void Name_In_Sub(s16 side) {
    int p = side & 1;
    for (int kind = 0; kind < 4; kind++) {
        s8 rank = Rank_In[p][kind];
        if (rank < 0 || rank >= 5) continue;
        Name_In_Sub0((s16)p, (s16)(5 * kind + rank));
    }
}

void Correct_BI_Data(void) {
    int p = Player_id & 1;
    Super_Arts_Finish[p] -= Stage_SA_Finish[p];
    Lost_Round[p] -= Stage_Lost_Round[p];
}

static void clear_name_work(int p) {
    Naming_Cut[p] = 0;
    Name_Input_f[p] = 0;
    memset(rank_name_w[p], 0, sizeof rank_name_w[p]);
    // The next name entry sets its work up afresh.
    memset(&name_wk[p], 0, sizeof name_wk[p]);
    Name_00[p] = 0;
    end_name_cut[p] = 0;
}

static void after_name(int p, int j) {
    // In the game over phase [1] = 1 picks the steady text of In_Over_Sub, elsewhere 0 picks the
    // timed In_Game_Sub.
    set4(E_Number[p], S_OVER, j == J_GAME_OVER ? 1 : 0, 0, 0);
}

static void name_entry(int p, int j) {
    switch (E_Number[p][1]) {
    case 0:
        E_Number[p][1] = 1;
        Personal_Timer[p] = 30;
        return;
    case 1:
        if (--Personal_Timer[p] > 0) return;
        E_Number[p][1] = 2;
        clear_name_work(p);
        return;
    default:
        break;
    }
    // A value of 1 holds the letter input too, not just the break-in.
    if (Forbid_Break == 1) return;
    // A start press skips the entry: the cut ends it with the letters fixed
    // so far, its finish still plays, and the side asks to break in.
    if (new_press(p) & START) {
        Naming_Cut[p] = 1;
        New_Challenger = (s8)p;
        Champion = (s8)(p ^ 1);
        ENTRY_X = 1;
        // The same marks as accept_break sets, but with the pause off, since the entry has yet to
        // play its finish.
        Game_pause = 0;
        Request_Break[p] = 1;
    }
    if (Name_Input((s16)p) == 0) return;
    Name_In_Sub((s16)p);
    if (Naming_Cut[p] == 0) {
        after_name(p, j);
        return;
    }
    Clear_Personal_Data((s16)p);
    // The clear takes every request of the side; the press that skipped the
    // entry still waits to break in, as a press is never lost.
    Request_Break[p] = 1;
}

static void waiting_after_name(int p, int j) {
    // Holds until the game over or player select has begun.
    if (j != J_GAME_OVER && j != J_SELECT) return;
    if (E_Number[p][1] == 0) {
        // Enters at step 2, past the 30-frame delay and the step that clears the name work, so
        // that clearing is done here.
        set4(E_Number[p], S_NAME, 2, 0, 0);
        clear_name_work(p);
        return;
    }
    after_name(p, j);
}

// A side not playing: it may join, or its request waits.
static void Entry_Common_Sub(int p, int j) {
    if (j != J_ENDING && Request_Break[p ^ 1]) {
        Flash_Start((s16)p);
        return;
    }
    if (Ck_Break_Into(sw_now(p), sw_before(p), (s16)p)) {
        Break_Into_Sub(p, j);
        return;
    }
    // In the loser and game over phases a waiting side sees the start or continue prompt, as
    // Flash_Please draws nothing there.
    if (Request_Break[p] && j != J_LOSER && j != J_GAME_OVER) Flash_Please((s16)p);
    else if (E_Number[p][0] == S_LOSER && p == (LOSER & 1)) side_prompt(p, TEXT_CONTINUE);
    else Flash_Start((s16)p);
}

static void Entry_Main_Sub(int p, int j) {
    ENTRY_X = 0;
    switch (E_Number[p][0]) {
    case S_FREE:
        // The flag is looked up by LOSER and not by p, so it holds back both sides alike.
        if (Ignore_Entry[LOSER & 1]) return;
        // From here on a free side cannot join. It is marked finished so that the ending need not
        // wait for it.
        if (E_No[0] == 8 || E_No[0] == 10) {
            E_Number[p][0] = S_DONE;
            return;
        }
        if (plw[p].wu.operator_) return;
        Entry_Common_Sub(p, j);
        break;
    case S_CONTINUE:
        if (Ck_Break_Into(sw_now(p), sw_before(p), (s16)p)) {
            Break_Into_Sub(p, j);
            break;
        }
        // Start was pressed but breaks are forbidden. The side becomes free with its request
        // waiting, which stops the countdown from running out meanwhile.
        if (Request_Break[p]) {
            set4(E_Number[p], 0, 0, 0, 0);
            break;
        }
        // The countdown stands still once the other side has joined.
        if (E_Number[p][0] == S_CONTINUE && E_07_Flag[p ^ 1] == 0) Entry_Continue_Sub((s16)p);
        break;
    case S_NAME:
        name_entry(p, j);
        break;
    case S_WAIT:
        waiting_after_name(p, j);
        break;
    case S_LOSER:
        if (Ignore_Entry[LOSER & 1]) return;
        Entry_Common_Sub(p, j);
        break;
    case S_OVER:
        if (E_Number[p][1] == 0) In_Game_Sub((s16)p);
        else In_Over_Sub((s16)p);
        break;
    default:
        break;
    }
}

static void both_sides(int j) {
    Entry_Main_Sub(0, j);
    Entry_Main_Sub(1, j);
}

static void both_sides_without_flag(int j) {
    for (int p = 0; p < 2; p++)
        if (E_07_Flag[p] == 0) Entry_Main_Sub(p, j);
}

// ---------------------------------------------------------------------------
// Hand-overs to player select.

static void to_select(void) {
    // G_No[0] is kept; the game task finds phase 1 at its first step, and this task finds phase 2.
    G_No[1] = 1;
    G_No[2] = 0;
    G_No[3] = 0;
    set4(E_No, 2, 0, 0, 0);
}

// Between fights (phases 3, 5, 9).
static void handover_between(void) {
    if (E_No[2] == 0) {
        if (E_Timer > 0) E_Timer -= 1;
        // Both the banner time, 150 frames, and the loader's break must be over before the wipe
        // begins.
        if (E_Timer > 0 || Check_LDREQ_Break()) return;
        Switch_Screen_Init();
        E_No[2] = 1;
        return;
    }
    if (Switch_Screen(1) == 0) return;
    Cover_Timer = 23;
    int challenger = New_Challenger & 1;
    to_select();
    make_human(challenger);
    Sel_Arts_Complete[Champion & 1] = -1;
}

// In battle (phase 4).
static void handover_battle(void) {
    if (E_No[2] == 0) {
        if (E_Timer > 0) E_Timer -= 1;
        if (E_Timer > 0 || Check_LDREQ_Break()) return;
        Switch_Screen_Init();
        E_No[2] = 1;
        return;
    }
    if (Switch_Screen(0) == 0) return;
    Cover_Timer = 23;
    // Set by Break_Into_05 for a decided fight. In the other case the fight will not count, so the
    // stage's share leaves the totals: 5 with 2 from this stage goes back to 3.
    if (E_No[3] == 255) {
        E_Number[LOSER & 1][0] = S_CONTINUE;
    } else {
        int p = Player_id & 1;
        Super_Arts_Finish[p] -= Stage_SA_Finish[p];
        Lost_Round[p] -= Stage_Lost_Round[p];
        Perfect_Finish[p] -= Stage_Perfect_Finish[p];
        Cheap_Finish[p] -= Stage_Cheap_Finish[p];
    }
    int challenger = New_Challenger & 1;
    to_select();
    Game_pause = 0;
    make_human(challenger);
}

// Loser, continue, game over and ending (phases 6, 7, 8, 10).
static void handover_scenes(int j) {
    // The side that has not joined is still stepped, so it can press start during the hand-over
    // and be taken along.
    both_sides_without_flag(j);
    if (E_No[2] == 0) {
        if (j == J_CONTINUE) {
            if (E_Timer > 0) E_Timer -= 1;
            if (E_Timer > 0) return;
        }
        if (j == J_GAME_OVER || j == J_ENDING) {
            int loser = LOSER & 1;
            if (E_Number[loser][0] == S_OVER && E_Number[loser][1] == 1) Clear_Personal_Data((s16)loser);
        }
        Switch_Screen_Init();
        E_No[2] = 1;
        return;
    }
    if (Switch_Screen(1) == 0) return;
    if (j == J_GAME_OVER || j == J_ENDING) Cover_Timer = 23;
    to_select();
    // One or two sides may have joined by now. The flags are cleared after this loop, since they
    // are what it reads.
    for (int p = 0; p < 2; p++)
        if (E_07_Flag[p]) make_human(p);
    E_07_Flag[0] = E_07_Flag[1] = 0;
    if (j == J_GAME_OVER || j == J_ENDING)
        for (int p = 0; p < 2; p++) Request_Disp_Rank[p][0] = Request_Disp_Rank[p][1] = -1;
    // A loser who did not answer during the loser scene gets the countdown in player select.
    if (j == J_LOSER && E_Number[LOSER & 1][0] == S_LOSER) E_Number[LOSER & 1][0] = S_CONTINUE;
}

// ---------------------------------------------------------------------------
// Phases.

static void Entry_00(void) { Flash_Insert(); }

// E_No[1] drives the prompt here, so E_No[2] holds the step. After a versus fight the game task
// enters at step 2, which reads no start press and just waits for the menus.
static void Entry_01(void) {
    switch (E_No[2]) {
    case 0:
        E_No[1] = 1;
        E_No[2] = 1;
        Break_Into = 0;
        break;
    case 1: {
        Flash_Insert();
        if (xb_Get7A1808() == 0) break;
        int side;
        // Side 0 is looked at first and wins if both press in the same frame.
        if (new_press(0) & START) side = 0;
        else if (new_press(1) & START) side = 1;
        else break;
        E_No[2] = 2;
        // Lets the title leave for the menus; step 2 then waits until they set Request_E_No.
        Request_G_No = 1;
        Champion = (s8)side;
        plw[side].wu.operator_ = 1;
        Operator_Status[side] = 1;
        plw[side ^ 1].wu.operator_ = 0;
        Operator_Status[side ^ 1] = 0;
        Ignore_Entry[0] = 0;
        if (Continue_Coin[side] == 0) grade_check_work_1st_init((s16)side, 0);
        break;
    }
    case 2:
        if (Request_E_No) E_No[2] = 3;
        break;
    default:
        set4(E_No, 2, 0, 0, 0);
        memset(F_No1, 0, sizeof F_No1);
        memset(F_No2, 0, sizeof F_No2);
        memset(F_No3, 0, sizeof F_No3);
        memset(E_Number, 0, sizeof E_Number);
        break;
    }
}

static void Entry_02(void) {
    if (E_No[1] == 0) E_No[1] = 1;
    both_sides(J_SELECT);
}

// Returns 1 while no break-in is under way. E_No[2] is 1 in normal running and 0 when a hand-over
// begins.
static s32 normal_case(void) {
    if (E_No[1] != 0) return 0;
    if (E_No[2] == 0) E_No[2] = 1;
    return 1;
}

static void Entry_03(void) {
    if (normal_case()) both_sides(J_BETWEEN);
    else handover_between();
}

static void Entry_04(void) {
    if (normal_case()) {
        if (Game_pause != PAUSED) both_sides(J_BATTLE);
    } else {
        handover_battle();
    }
}

static void Entry_06(void) {
    if (normal_case()) both_sides(J_LOSER);
    else handover_scenes(J_LOSER);
}

static void Entry_07(void) {
    if (normal_case()) both_sides(J_CONTINUE);
    else handover_scenes(J_CONTINUE);
}

static void Entry_08(void) {
    if (normal_case()) {
        if (E_No[2] == 1) both_sides(J_GAME_OVER);
    } else {
        handover_scenes(J_GAME_OVER);
    }
}

static void Entry_10(void) {
    if (E_Number[0][0] == S_DONE && E_Number[1][0] == S_DONE) {
        cpExitTask(SLOT_ENTRY);
        return;
    }
    if (E_No[1]) {
        handover_scenes(J_ENDING);
        return;
    }
    if (E_No[2] == 0) {
        E_No[2] = 1;
        return;
    }
    // Runs once. The winner needs a state before both_sides is called, or its free side would be
    // marked S_DONE and get neither name entry nor game over.
    if (E_No[2] == 1) {
        E_No[2] = 2;
        Setup_Final_Grade();
        int winner = WINNER & 1;
        if (Check_Ranking((s16)winner)) {
            set4(E_Number[winner], S_NAME, 0, 0, 0);
            memcpy(Request_Disp_Rank[winner], Rank_In[winner], sizeof Request_Disp_Rank[winner]);
        } else {
            set4(E_Number[winner], S_OVER, 0, 0, 0);
        }
    }
    both_sides(J_ENDING);
}

// Indexed by E_No[0]; phases 3, 5 and 9 share one routine.
static void (*const entry_phases[11])(void) = {Entry_00, Entry_01, Entry_02, Entry_03, Entry_04, Entry_03,
                                               Entry_06, Entry_07, Entry_08, Entry_03, Entry_10};

void Entry_Task(_TASK *task_ptr) {
    (void)task_ptr;
    // A set Pause stops the whole task, so the title can hold off start presses while its save
    // work runs.
    if (Pause != 0 || nowSoftReset()) return;
    No_Trans = 0;
    letter_counter = 0;
    letter_ptr = 0;
    if (E_No[0] < 11) entry_phases[E_No[0]]();
}
