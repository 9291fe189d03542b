// The option sets and option work, the routines every screen shares (screen
// switch, fades, skip tests, score display, resets, soft reset), and replay
// recording and playback.
//
// The records arrive from the saves store (which checks only each field's
// type), from replays and from the network peer, so every index taken from
// them is bounded where it is read: both peers then compute the same, and
// values the menus make are unchanged.
#include "SYS_sub.h"
#include "n_input.h"
#include <string.h>
#include "CPU.h"
#include "DEMO.h"
#include "EFFECT.h"
#include "HITCHECK.h"
#include "effb8.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "PulPul.h"
#include "RESET.h"
#include "SysDir.h"
#include "TASK.h"
#include "Win.h"
#include "bg.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "ldreq.h"
#include "menu.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "sel_pl.h"
#include "sound.h"

enum {
    SLOT_INIT = 0,
    SLOT_MENU = 3,
    SLOT_PAUSE = 4,
    SLOT_GAME = 5,
    SLOT_SAVER = 6,
    BUTTONS = 0x0FF0,
    // Bits that Convert_User_Setting passes through unmapped: the low four and start at 0x4000.
    // Back at 0x8000 is in neither mask, so it is missing from the converted word.
    KEEP_BITS = 0x400F,
    NO_BUTTON = 11,
    REPLAY_ENTRIES = 7198,
    // The part of an input word that a replay entry can hold. The upper four bits carry the run
    // length, so start and back are not recorded.
    REPLAY_WORD = 0x0FFF,
    // Marks a side with no run open yet, so that the first recorded word starts a run without
    // writing an entry for a run that never was.
    NO_RUN = 0xFFFF,
    PAUSED = 0x81,
};

// The set follows Present_Mode, so a write through this pointer lands in the set of the mode now
// active, whereas the option staging below works on set 1 by number.
static _SAVE_W *current_set(void) { return &save_w[Present_Mode]; }

// ---------------------------------------------------------------------------
// Option sets and the option work.

void Setup_Default_Game_Option(void) {
    for (int set = 0; set < 6; set++) save_w[set] = Game_Default_Data;
}

// Sets 0 to 3 get the default table first and the names second: the table copy covers whole rows,
// so names written earlier would be lost.
void Ranking_Init(void) {
    for (int set = 0; set < 4; set++) {
        memcpy(save_w[set].Ranking, Score_Ranking_Table, sizeof save_w[set].Ranking);
        for (int row = 0; row < 20; row++)
            memcpy(save_w[set].Ranking[row].name, Score_Ranking_Names[row], sizeof Score_Ranking_Names[row]);
    }
}

// The order matters. The defaults replace whole sets, rankings included, so the rankings come
// after them, and the staging copy comes last because it reads set 1 and publishes its ranking.
void Game_Data_Init(void) {
    Setup_Default_Game_Option();
    Ranking_Init();
    Copy_Save_w();
}

// Turns a stored time into its menu item by searching the first three table entries. Anything else
// becomes item 3, so an unknown stored time turns into the fourth table value once Save_Game_Data
// writes it back.
static s8 time_limit_item(s8 seconds) {
    for (int i = 0; i < 3; i++)
        if (Time_Limit_Data[i] == seconds) return (s8)i;
    return 3;
}

// Stages set 1 into Convert_Buff, indexed by page, side or column, and item, for the menus to
// edit. Save_Game_Data is the way back and must use the same slots, so a new option has to be
// added to both. Edits not yet saved are overwritten here.
void Copy_Save_w(void) {
    const _SAVE_W *s = &save_w[1];
    s8(*work)[2][12] = Convert_Buff;
    work[0][0][0] = (s8)s->Difficulty;
    work[0][0][1] = time_limit_item(s->Time_Limit);
    work[0][0][2] = (s8)s->Battle_Number[0];
    work[0][0][3] = (s8)s->Battle_Number[1];
    work[0][0][4] = (s8)s->Damage_Level;
    work[0][0][5] = (s8)s->GuardCheck;
    work[0][0][6] = (s8)s->AnalogStick;
    work[0][0][7] = (s8)s->Handicap;
    work[0][0][8] = (s8)s->Partner_Type[0];
    work[0][0][9] = (s8)s->Partner_Type[1];
    for (int p = 0; p < 2; p++) {
        for (int k = 0; k < 8; k++) work[1][p][k] = (s8)s->Pad_Infor[p].Shot[k];
        work[1][p][8] = (s8)s->Pad_Infor[p].Vibration;
    }
    work[2][0][0] = s->Adjust_X;
    work[2][0][1] = s->Adjust_Y;
    work[2][0][2] = (s8)s->Screen_Size;
    work[2][0][3] = (s8)s->Screen_Mode;
    work[3][0][2] = (s8)s->Auto_Save;
    work[3][1][0] = (s8)s->SoundMode;
    work[3][1][1] = (s8)s->BGM_Level;
    work[3][1][2] = (s8)s->SE_Level;
    work[3][1][3] = (s8)s->BgmType;
    // From here on the values go to the live work instead of the staging buffer: the analog stick
    // choice, the screen mode and the ranking take effect with this call.
    mpp_w.useAnalogStickData = (int8_t)s->AnalogStick;
    sys_w.screen_mode = s->Screen_Mode;
    memcpy(Ranking_Data, s->Ranking, sizeof Ranking_Data);
}

// The rounds table is the identity on 0-3; a staged value outside it (from a
// stored record) is written back as it stands rather than read past the table.
static u8 battle_number_value(s8 item) {
    return (u8)item < 4 ? Battle_Number_Data[(u8)item] : (u8)item;
}

// Writes the staged items back into set 1. The ranking is not staged, so it is left alone, and the
// live screen mode is not updated here as it is in Copy_Save_w.
void Save_Game_Data(void) {
    _SAVE_W *s = &save_w[1];
    s8(*work)[2][12] = Convert_Buff;
    s->Difficulty = (u8)work[0][0][0];
    // The cast to unsigned lets one comparison catch both ends: a staged -1 becomes 255, fails the
    // test and takes the fourth entry, like an item that is too large.
    s->Time_Limit = (u8)work[0][0][1] < 4 ? Time_Limit_Data[(u8)work[0][0][1]] : Time_Limit_Data[3];
    s->Battle_Number[0] = battle_number_value(work[0][0][2]);
    s->Battle_Number[1] = battle_number_value(work[0][0][3]);
    s->Damage_Level = (u8)work[0][0][4];
    s->GuardCheck = (u8)work[0][0][5];
    // Sets 4 and 5 have no staging of their own, so the guard setting here and the pad assignments
    // below are mirrored into them on each save.
    save_w[4].GuardCheck = save_w[5].GuardCheck = s->GuardCheck;
    s->AnalogStick = (u8)work[0][0][6];
    mpp_w.useAnalogStickData = (int8_t)s->AnalogStick;
    s->Handicap = (u8)work[0][0][7];
    s->Partner_Type[0] = (u8)work[0][0][8];
    s->Partner_Type[1] = (u8)work[0][0][9];
    for (int p = 0; p < 2; p++) {
        for (int k = 0; k < 8; k++) s->Pad_Infor[p].Shot[k] = (u8)work[1][p][k];
        s->Pad_Infor[p].Vibration = (u8)work[1][p][8];
    }
    memcpy(save_w[4].Pad_Infor, s->Pad_Infor, sizeof s->Pad_Infor);
    memcpy(save_w[5].Pad_Infor, s->Pad_Infor, sizeof s->Pad_Infor);
    s->Adjust_X = work[2][0][0];
    s->Adjust_Y = work[2][0][1];
    s->Screen_Size = (u8)work[2][0][2];
    s->Screen_Mode = (u8)work[2][0][3];
    s->Auto_Save = (u8)work[3][0][2];
    s->SoundMode = (u8)work[3][1][0];
    s->BGM_Level = (u8)work[3][1][1];
    s->SE_Level = (u8)work[3][1][2];
    s->BgmType = (u8)work[3][1][3];
}

// Takes the snapshot that Check_Change_Contents compares against, so it has to run after staging
// and before the first edit.
void Copy_Check_w(void) {
    memcpy(Check_Buff, Convert_Buff, sizeof Check_Buff);
    ck_ex_option = save_w[1].extra_option;
}

// Returns 1 if the staged options or the extra options differ from the snapshot. Ignored slots are
// made equal by copying the current value into the snapshot, which therefore changes during the
// check, while the player's settings do not.
s32 Check_Change_Contents(void) {
    // Items that never count as a change.
    Check_Buff[3][0][0] = Convert_Buff[3][0][0];
    for (int i = 4; i < 12; i++) Check_Buff[3][1][i] = Convert_Buff[3][1][i];
    if (memcmp(Convert_Buff, Check_Buff, sizeof Check_Buff) != 0) return 1;
    const _EXTRA_OPTION *now = &save_w[1].extra_option;
    // Ex_Page_Data gives the first slot of each page that does not count. With a value of 6, slots
    // 6 and 7 are levelled out and slots 0 to 5 are compared.
    for (int page = 0; page < 4; page++)
        for (int item = Ex_Page_Data[page]; item < 8; item++)
            ck_ex_option.contents[page][item] = now->contents[page][item];
    return memcmp(&ck_ex_option, now, sizeof ck_ex_option) != 0;
}

// Returns 1 if set 1's extra options differ from those of set 0. Unlike the snapshot check, this
// writes to the settings themselves: the slots past each page's count in set 1 take set 0's values
// before the comparison.
s32 Check_Extra_Setting(void) {
    _EXTRA_OPTION *mine = &save_w[1].extra_option;
    const _EXTRA_OPTION *base = &save_w[0].extra_option;
    for (int page = 0; page < 4; page++)
        for (int item = Ex_Page_Data[page]; item < 8; item++) mine->contents[page][item] = base->contents[page][item];
    return memcmp(mine, base, sizeof *mine) != 0;
}

// Gives one more page for every five fighters whose first colour entry is set: 0 to 4 give 6, 5 to
// 9 give 7, 10 to 14 give 8 and 15 to 19 give 9. A full 20 would come to 10, so it is caught first
// and held at 9.
s32 Check_SysDir_Page(void) {
    s32 unlocked = 0;
    for (int fighter = 0; fighter < 20; fighter++)
        if (save_w[1].PL_Color[0][fighter] != 0) unlocked += 1;
    if (unlocked == 20) return 9;
    return 6 + unlocked / 5;
}

// Takes the size from the element, so it clears a single value or a whole row alike. The argument
// must be a real array indexed by side.
#define CLEAR_SIDE(array, p) memset(&(array)[p], 0, sizeof((array)[p]))

void Clear_Personal_Data(s16 PL_id) {
    int p = PL_id & 1;
    CLEAR_SIDE(Lost_Round, p);
    CLEAR_SIDE(Super_Arts_Finish, p);
    CLEAR_SIDE(Perfect_Finish, p);
    CLEAR_SIDE(Cheap_Finish, p);
    CLEAR_SIDE(Completion_Bonus, p);
    CLEAR_SIDE(Stage_Continue, p);
    CLEAR_SIDE(Introduce_Boss, p);
    CLEAR_SIDE(Introduce_Break_Into, p);
    // Just the first score column is cleared. Score_Sub reads the second one when Play_Type is
    // odd, and that column keeps its value.
    Score[p][0] = 0;
    CLEAR_SIDE(Stock_Score, p);
    CLEAR_SIDE(Stage_Stock_Score, p);
    CLEAR_SIDE(Continue_Coin, p);
    CLEAR_SIDE(Win_Record, p);
    CLEAR_SIDE(VS_Win_Record, p);
    CLEAR_SIDE(Stock_Win_Record, p);
    CLEAR_SIDE(VS_Index, p);
    CLEAR_SIDE(Arts_Y, p);
    CLEAR_SIDE(Continue_Count, p);
    CLEAR_SIDE(Continue_Coin2, p);
    CLEAR_SIDE(Sel_PL_Complete, p);
    CLEAR_SIDE(Sel_Arts_Complete, p);
    CLEAR_SIDE(Sel_EM_Complete, p);
    CLEAR_SIDE(Personal_Continue_Flag, p);
    CLEAR_SIDE(Last_Super_Arts, p);
    CLEAR_SIDE(Select_Start, p);
    paring_ctr_vs[0][p] = 0;
    paring_ctr_vs[1][p] = 0;
    CLEAR_SIDE(Straight_Counter, p);
    CLEAR_SIDE(Straight_Flag, p);
    CLEAR_SIDE(E_Number, p);
    CLEAR_SIDE(E_07_Flag, p);
    CLEAR_SIDE(Request_Break, p);
    CLEAR_SIDE(EM_History, p);
    Used_char[p] = -1;
    Last_My_char[p] = -1;
    Last_My_char2[p] = -1;
    Last_Selected_EM[p] = 1;
    SC_Personal_Time[p] = 481;
    // This one is shared, so clearing either side resets it for both.
    Last_Player_id = -1;
    // The cursor's starting place comes from the table of the current mode, so Present_Mode must
    // already be set when this runs.
    Cursor_X[p] = (s8)permission_player[Present_Mode].cursor_infor[p].first_x;
    Cursor_Y[p] = (s8)permission_player[Present_Mode].cursor_infor[p].first_y;
}

// Resets one side's staged pad row to the default assignment. Slot 8 is the vibration setting and
// goes to 0 with the spare slots. The saved set is untouched until Save_Game_Data runs.
void Setup_IO_ConvDataDefault(s16 id) {
    static_assert(sizeof Game_Default_Data.Pad_Infor[0].Shot == 8, "eight pad buttons");
    s8 *row = Convert_Buff[1][id & 1];
    for (int k = 0; k < 8; k++) row[k] = (s8)Default_Shot[k];
    for (int k = 8; k < 12; k++) row[k] = 0;
}

// A stored assignment above the last game button counts as no button.
u16 Convert_User_Setting(s16 PL_id) {
    u16 sw = (PL_id & 1) ? p2sw_0 : p1sw_0;
    const _PAD_INFOR *pad = &current_set()->Pad_Infor[PL_id & 1];
    u16 word = sw & KEEP_BITS;
    for (int k = 0; k < 8; k++) {
        // Button k sits at bit 4 + k and looks up Shot[k]: 0x0020 is k = 1 and adds
        // Convert_Data[Shot[1]]. Since the results are combined with or, two buttons given the
        // same assignment act as one.
        if ((sw & (0x10 << k)) == 0) continue;
        u8 shot = pad->Shot[k] > NO_BUTTON ? (u8)NO_BUTTON : pad->Shot[k];
        word |= Convert_Data[shot];
    }
    return word;
}

// Stores each size as its distance below 100 in four bits, x in the high half: 98 and 95 give 2
// and 5, packed as 0x25, and dspwhUnpack restores them. Both values must lie between 85 and 100 to
// fit.
u8 dspwhPack(u8 xdsp, u8 ydsp) { return (u8)(((100 - xdsp) << 4) | (100 - ydsp)); }

void dspwhUnpack(u8 src, u8 *xdsp, u8 *ydsp) {
    *xdsp = (u8)(100 - (src >> 4));
    *ydsp = (u8)(100 - (src & 15));
}

// The mode has no influence: the zoom is fixed at 1 and corrections 1 to 3 are zeroed, while entry
// 0 keeps its value.
void Setup_Disp_Size(s16 mode) {
    (void)mode;
    for (int i = 1; i < 4; i++) Correct_X[i] = Correct_Y[i] = 0;
    Screen_Zoom_X = 1.0f;
    Screen_Zoom_Y = 1.0f;
}

// With flag 0 this acts once per request, using up initTrainingData. Any other flag rebuilds the
// data at once and leaves a pending request standing.
void Default_Training_Data(s32 flag) {
    if (flag == 0) {
        if (mpp_w.initTrainingData == 0) return;
        mpp_w.initTrainingData = 0;
    }
    memset(&Training[0], 0, sizeof Training[0]);
    Training[0].contents[0][1][2] = (s8)save_w[0].Damage_Level;
    Training[0].contents[0][1][3] = (s8)save_w[0].Difficulty;
    // Copied after the two default levels are filled in, so that both records start out the same.
    Training[2] = Training[0];
    // The active set also loses its own damage level and difficulty to those of set 0, so the
    // training menu and the set agree.
    current_set()->Damage_Level = save_w[0].Damage_Level;
    current_set()->Difficulty = save_w[0].Difficulty;
    Disp_Attack_Data = 0;
}

// ---------------------------------------------------------------------------
// Screen switch and fades.

void Switch_Screen_Init(void) {
    WipeInit();
    Forbid_Break = 1;
    Exec_Wipe = 1;
    Gap_Timer = 4;
    Stop_SG = 1;
    Escape_SS = 1;
}

// Holds the screen for a few frames after the wipe is done. From the 4 set by Switch_Screen_Init,
// the fourth call with a finished wipe returns 1. The counter does not reload itself, so each
// switch needs a new Switch_Screen_Init.
static s32 switch_gap(s32 wipe_done) {
    if (wipe_done == 0) return 0;
    Gap_Timer -= 1;
    if (Gap_Timer != 0) return 0;
    Exec_Wipe = 0;
    Stop_Combo = 0;
    return 1;
}

s32 Switch_Screen(u8 type) { return switch_gap(WipeOut(type)); }

s32 Switch_Screen_Revival(u8 type) { return switch_gap(WipeIn(type)); }

// Starts a fade and returns 1, or returns 0 and leaves the running fade alone. A caller that gets
// 0 has to ask again, as its code is not queued.
s32 Request_Fade(u8 code) {
    if (Fade_Flag) return 0;
    Fade_Flag = 1;
    Fade_R_No0 = Fade_R_No1 = 0;
    Fade_Number = code;
    Forbid_Break = 1;
    fade_cont_init();
    return 1;
}

// Advances a running fade by one step and returns 0 even if that step was the last, so the end is
// reported one call later.
s32 Check_Fade_Complete(void) {
    if (Fade_Flag) {
        fade_cont_main();
        return 0;
    }
    Forbid_Break = 1;
    return 1;
}

// Reports the end in the same call that finishes the fade, one call earlier than
// Check_Fade_Complete, and leaves Forbid_Break alone.
s32 Check_Fade_Complete_SP(void) {
    fade_cont_main();
    return Fade_Flag == 0;
}

// ---------------------------------------------------------------------------
// Per-frame drivers.

void Basic_Sub(void) {
    // Saved before the effects run, so old_pos_x holds the position from before anything they do
    // to the layer this frame.
    bg_w.bgw[0].old_pos_x = (s16)(bg_w.bgw[0].xy[0].disp.pos);
    Basic_Sub_Ex();
}

void Basic_Sub_Ex(void) {
    for (s16 list = 0; list < 6; list++) move_effect_work(list);
}

// Each set bit of Screen_Switch_Buffer selects a layer: a value of 5 handles layers 0 and 2. With
// bg_disp_off the layer goes through scr_calc in place of scr_trans. The family step then depends
// on Play_Game.
void BG_Draw_System(void) {
    for (s16 layer = 0; layer < 4; layer++) {
        if ((Screen_Switch_Buffer & (1 << layer)) == 0) continue;
        if (bg_disp_off) scr_calc(layer);
        else scr_trans(layer);
    }
    switch (Play_Game) {
    case 1:
        Family_Move();
        break;
    case 2:
        Ending_Family_Move();
        break;
    default:
        for (s16 layer = 0; layer < 4; layer++)
            if (Unsubstantial_BG[layer]) scr_calc(layer);
        break;
    }
}

void BG_move(void) {
    for (s16 layer = 0; layer < 4; layer++) {
        if (Unsubstantial_BG[layer] == 0) continue;
        bg_pos_hosei_sub2(layer);
        Bg_Family_Set_appoint(layer);
    }
}

void BG_move_Ex(u8 layer) { scr_calc(layer); }

// Sets the current position, its wxy counterpart and the layer's base position to the same point,
// so no difference is left between them, and then hands the layer to its family.
void Setup_Virtual_BG(s16 layer, s16 x, s16 y) {
    BGW *w = &bg_w.bgw[layer];
    w->xy[0].disp.pos = x;
    w->xy[1].disp.pos = y;
    w->wxy[0].disp.pos = x;
    w->wxy[1].disp.pos = y;
    w->position_x = x;
    w->position_y = y;
    Bg_Family_Set_Ex(layer);
}

void Setup_BG(s16 layer, s16 x, s16 y) {
    // This mark is what makes BG_move and the default branch of BG_Draw_System handle the layer.
    // Setup_Virtual_BG on its own leaves it as it was.
    Unsubstantial_BG[layer & 3] = 1;
    Setup_Virtual_BG(layer, x, y);
}

void System_all_clear_Level_B(void) {
    Bg_Close();
    effect_work_init();
}

s32 Check_PL_Load(void) { return Check_LDREQ_Queue_Player(0) && Check_LDREQ_Queue_Player(1); }

// ---------------------------------------------------------------------------
// Skip tests.

static u16 side_word(int side) { return side ? p2sw_0 : p1sw_0; }

// Needs operator_ to be exactly 1 and one of the eight buttons at bits 4 to 11; start alone does
// not skip.
static s32 human_pressed(int side) { return plw[side].wu.operator_ == 1 && (side_word(side) & BUTTONS) != 0; }

s32 Cut_Cut_Cut(void) {
    if (Demo_Flag != 1) return 0;
    return human_pressed(0) || human_pressed(1);
}

s32 Cut_Cut_Sub(s32 value) { return Cut_Cut_Cut() ? value : 1; }

// Like Cut_Cut_Cut, but goes by Round_Operator, so a side can still skip when its operator_ is no
// longer 1.
s32 Cut_Cut_Loser(void) {
    if (Demo_Flag != 1) return 0;
    for (int side = 0; side < 2; side++)
        if (Round_Operator[side] && (side_word(side) & BUTTONS)) return 1;
    return 0;
}

// A press overrides the count and returns 0 at once. Without one the timer also goes below zero if
// calls continue after it runs out.
s16 Cut_Cut_C_Timer(void) {
    C_Timer -= 1;
    if (Cut_Cut_Cut()) C_Timer = 0;
    return C_Timer;
}

// Picks whose buttons may cut a wait short: the winner's when both sides are played, otherwise the
// side with a player, taking side 0 first.
static int deciding_side(void) {
    if (Play_Type == 1) return Winner_id & 1;
    if (plw[0].wu.operator_ || Round_Operator[0]) return 0;
    return 1;
}

// Returns 1 when the timer runs out, or on a press once it is down to the limit. With a timer of
// 10 and a limit of 7, two calls ignore the buttons, the third leaves 7 and listens, and the tenth
// ends the wait regardless.
s32 Button_Cut_EX(s16 *timer, s16 limit) {
    s16 was = *timer;
    *timer -= 1;
    // Tests the value from before the decrement, so the call that reaches 0 is the one that
    // reports it. A timer that starts at 0 misses this test and waits for a press.
    if (was == 1) return 1;
    if (*timer > limit) return 0;
    return (side_word(deciding_side()) & BUTTONS) != 0;
}

// ---------------------------------------------------------------------------
// HUD pieces.

static void score_digits(u32 value, s16 last_x) {
    // Works from the last digit leftwards: 1250 ending at column 7 puts 0, 5, 2 and 1 at columns
    // 7, 6, 5 and 4. The test for 0 comes after drawing, so a score of 0 still shows one digit.
    s16 x = last_x;
    for (int i = 0; i < 8; i++) {
        score8x16_put((u16)x, 0, 8, (u8)(value % 10));
        value /= 10;
        x -= 1;
        if (value == 0) break;
    }
}

// Part of the HUD: nothing in the trainings or while the HUD is switched off,
// also for callers outside the HUD pass (the combo payout).
void Score_Sub(void) {
    if (Mode_Type == 3 || Mode_Type == 4 || omop_cockpit == 0) return;
    for (int side = 0; side < 2; side++) {
        if (Mode_Type != 1 && Mode_Type != 5 && plw[side].wu.operator_ == 0) continue;
        u32 value;
        // While updates are stopped the last value shown is repeated, even if Score changes
        // underneath.
        if (Stop_Update_Score) value = Keep_Score[side];
        else {
            value = Score[side][Play_Type & 1] + Continue_Coin[side];
            Keep_Score[side] = value;
        }
        score_digits(value, side ? 32 : 7);
    }
}

// Draws the word at x and up to three digits to its left: 123 puts 3 at x - 2, 2 at x - 3 and 1 at
// x - 4. The tests use the whole count, so the inner 0 of 105 is drawn. From 1000 on, just the
// last three digits show.
void Disp_Win_Record_Sub(u16 count, s16 x) {
    if (count == 1) {
        SSPutStr((u16)x, 0, 9, "WIN");
        SSPutDec((u16)(x - 2), 0, 9, 1, 1);
        return;
    }
    SSPutStr((u16)x, 0, 9, "WINS");
    SSPutDec((u16)(x - 2), 0, 9, (u8)(count % 10), 1);
    if (count > 9) SSPutDec((u16)(x - 3), 0, 9, (u8)(count / 10 % 10), 1);
    if (count > 99) SSPutDec((u16)(x - 4), 0, 9, (u8)(count / 100 % 10), 1);
}

static const s16 win_record_x[2] = {5, 43};

// Mode 0 shows the ordinary record and, in single play, leaves out the side without a player.
// Modes 1 and 2 use the versus record for both sides. A count of 0 draws nothing.
void Disp_Win_Record(void) {
    switch (Mode_Type) {
    case 0:
        for (int side = 0; side < 2; side++) {
            if (Play_Type == 0 && plw[side].wu.operator_ == 0) continue;
            if (Win_Record[side]) Disp_Win_Record_Sub(Win_Record[side], win_record_x[side]);
        }
        break;
    case 1:
    case 2:
        for (int side = 0; side < 2; side++)
            if (VS_Win_Record[side]) Disp_Win_Record_Sub(VS_Win_Record[side], win_record_x[side]);
        break;
    default:
        break;
    }
}

void Disp_Digit16x24(u32 value, s16 x, s16 y, u8 palette) {
    // The loop below stops at 0 and would draw nothing, so zero gets its own digit, in palette 15
    // instead of the caller's.
    if (value == 0) {
        score16x24_put((u16)x, (u16)y, 15, 0);
        return;
    }
    for (int i = 0; i < 8 && value != 0; i++) {
        score16x24_put((u16)x, (u16)y, palette, (u8)(value % 10));
        value /= 10;
        x -= 2;
    }
}

void Disp_Copyright(void) {
    // Countries 4 to 6 get the two-line notice, 1 to 3 and 7 to 8 the single line, and other
    // values none.
    if (Country == 0 || Country > 8) return;
    if (Country >= 4 && Country <= 6) {
        SSPutStrPro(1, 386, 212, 9, 0xFFFFFFFF, Title_Notice_Two[0]);
        SSPutStrPro(1, 386, 202, 9, 0xFFFFFFFF, Title_Notice_Two[1]);
        return;
    }
    SSPutStrPro(1, 386, 208, 9, 0xFFFFFFFF, Title_Notice_One);
}

// ---------------------------------------------------------------------------
// Resets and set-ups.

void Clear_Flash_No(void) {
    memset(F_No0, 0, sizeof F_No0);
    memset(F_No1, 0, sizeof F_No1);
    memset(F_No2, 0, sizeof F_No2);
    memset(F_No3, 0, sizeof F_No3);
    memset(Personal_Disp_Flag, 0, sizeof Personal_Disp_Flag);
}

void Clear_Win_Type(void) {
    memset(win_type, 0, sizeof win_type);
    memset(flash_win_type, 0, sizeof flash_win_type);
    memset(sync_win_type, 0, sizeof sync_win_type);
}

void All_Clear_Timer(void) {
    system_timer = 0;
    Game_timer = 0;
    players_timer = 0;
}

void All_Clear_ETC(void) {
    old_mes_no2 = 0;
    old_mes_no3 = 0;
    old_mes_no_pl = 0;
    mes_already = 0;
}

// Clears the four main indices. Their _com and _bg copies are set from these when a replay header
// is written or read.
void All_Clear_Random_ix(void) { Random_ix16 = Random_ix32 = Random_ix16_ex = Random_ix32_ex = 0; }

void All_Clear_Suicide(void) {
    memset(Suicide, 0, sizeof Suicide);
    memset(Menu_Suicide, 0, sizeof Menu_Suicide);
}

// Both sides must have one of the low seven bits set. A status of 0x80 does not count as a player
// here, though Setup_ID, which tests the whole value, would accept it.
void Setup_Play_Type(void) { Play_Type = (Operator_Status[0] & 0x7F) && (Operator_Status[1] & 0x7F); }

void Setup_ID(void) {
    if (Operator_Status[0]) {
        Player_id = 0;
        COM_id = 1;
    } else {
        Player_id = 1;
        COM_id = 0;
    }
}

void Setup_Final_Grade(void) {
    // With this set, the whole grade set-up is skipped and the earlier target, wins and score stay
    // in force. Player_id must be up to date, so Setup_ID belongs before this.
    if (Break_Com[Player_id & 1][0]) return;
    int loser = LOSER & 1;
    Final_Result_id = WGJ_Target = LOSER;
    WGJ_Win = Win_Record[loser];
    WGJ_Score = Score[loser][0] + Continue_Coin[loser];
}

// A stored difficulty above 7 takes the first row, as the option tables do.
void Setup_Limit_Time(void) {
    u8 difficulty = current_set()->Difficulty;
    if (difficulty > 7) difficulty = 0;
    s16 limit = (s16)(Level_18_Data[difficulty][16] + 20);
    // A table value of 1030 gives 1050, which is raised to 1241 for country 1 and to 1061
    // elsewhere.
    s16 floor = Country == 1 ? 1241 : 1061;
    Limit_Time = limit < floor ? floor : limit;
}

// Spreads the control time in a straight line over the difficulty, so Setup_Limit_Time must have
// run. With Limit_Time at 1061, k is 116 and base is 249: difficulty 0 gives 249, 2 gives 481 and
// 7 gives 1061, the limit itself.
void Setup_Training_Difficulty(void) {
    s16 k = (s16)((Limit_Time - 481) / 5);
    s16 base = (s16)(481 - 2 * k);
    // Happens once k passes 240. Difficulty 7 then ends above Limit_Time, since base no longer
    // makes up for the steep k.
    if (base < 0) base = 0;
    Control_Time = (s16)(k * current_set()->Difficulty + base);
}

// In the trainings the menu task counts as ready at step 7, 7; in other modes it is enough that
// its slot is active.
s32 Check_Menu_Task(void) {
    if (Mode_Type == 3 || Mode_Type == 4) return task[SLOT_MENU].r_no[0] == 7 && task[SLOT_MENU].r_no[1] == 7;
    return task[SLOT_MENU].condition == 1;
}

void Switch_Priority_76(void) {
    Order[56] = 7;
    Order_Timer[56] = 1;
}

void Clear_Flash_Init(s16 level) {
    Synchro_No = 0;
    Flash_Synchro = 0;
    Synchro_Level = level;
}

// Swings the brightness between 1 and 127. After Clear_Flash_Init(32) the calls return 1, 33, 65,
// 97, 127, 95, 63, 31 and 1 again. The first call turns upwards at once because the value starts
// at 0.
s16 Clear_Flash_Sub(void) {
    if (Synchro_No == 0) {
        Flash_Synchro -= Synchro_Level;
        if (Flash_Synchro <= 0) {
            Flash_Synchro = 1;
            Synchro_No = 1;
        }
    } else {
        Flash_Synchro += Synchro_Level;
        if (Flash_Synchro >= 128) {
            Flash_Synchro = 127;
            Synchro_No = 0;
        }
    }
    return Flash_Synchro;
}

// Stages the pad pages alone from set 1. Unsaved pad edits are dropped, while the other staged
// options keep theirs.
void Copy_Key_Disp_Work(void) {
    for (int p = 0; p < 2; p++) {
        for (int k = 0; k < 8; k++) Convert_Buff[1][p][k] = (s8)save_w[1].Pad_Infor[p].Shot[k];
        Convert_Buff[1][p][8] = (s8)save_w[1].Pad_Infor[p].Vibration;
    }
}

// Subtracts a from b as two packed decimal digits, less the borrow in bcdext: 0x51 minus 0x28 with
// no borrow gives 0x23. bcdext is both input and output, so a longer number is worked from its
// lowest byte up, with bcdext cleared first.
u8 sbcd(u8 a, u8 b) {
    s32 low = (b & 15) - (a & 15) - (bcdext & 1);
    s32 borrow = 0;
    if (low < 0) {
        low += 10;
        borrow = 1;
    }
    s32 high = (b >> 4) - (a >> 4) - borrow;
    bcdext = 0;
    if (high < 0) {
        high += 10;
        bcdext = 1;
    }
    u8 result = (u8)((high << 4) | low);
    if (bcdext) result = (u8)(result + 160);
    return result;
}

// Brings the program back to the title from any screen. Reset_Wait calls it once the load queue
// has stopped, which must hold because the texture areas and the request queue are set up afresh
// here.
void Soft_Reset_Sub(void) {
    FadeOut(1, 255, 1);
    sound_all_off();
    SsBgmHalfVolume(0);
    // The game task is readied only if its slot is empty; one that is already there is kept and
    // redirected by the calls and flags that follow.
    if (task[SLOT_GAME].condition == 0) cpReadyTask(SLOT_GAME, Game_Task);
    Next_Title_Sub();
    Bg_TexInit();
    Purge_mmtm_area(6);
    Make_texcash_of_list(6);
    pulpul_stop();
    init_pulpul_work();
    pp_operator_check_flag(1);
    Init_Load_Request_Queue_1st();
    cpExitTask(SLOT_MENU);
    cpExitTask(SLOT_SAVER);
    cpExitTask(SLOT_PAUSE);
    Pause = 0;
    Game_pause = 0;
    Play_Game = 0;
    Forbid_Break = 0;
    Extra_Break = 0;
    Mode_Type = 0;
    Play_Mode = 0;
    // Set 1 becomes the active set again, so code that goes through current_set reads the player's
    // own options after the reset.
    Present_Mode = 1;
    // Both sides leave a playback: a side still playing would keep writing
    // its recorded word over the live one, and a player 2 still holding the
    // reset would be seen as having let go and reset again.
    Replay_Status[0] = Replay_Status[1] = 0;
    task[SLOT_INIT].r_no[0] = 1;
    // Drops a memory-card request still waiting, so that it is not picked up after the reset.
    vm_w.Access = 0;
    vm_w.Request = 0;
    // A name entry the reset cut off is no longer running: a later ending
    // would otherwise keep its scenes and credits unskippable for it.
    Name_00[0] = Name_00[1] = 0;
}

// ---------------------------------------------------------------------------
// Save-file properties of the memory-card flow.

static const char *const file_kinds[3] = {"SystemFile", "KSEmbr.RD", "KSEmbr.SD"};
static const u32 file_sizes[3] = {3072, 15360, 1024};
// The sizes above in blocks of 1024 bytes: 15360 / 1024 = 15. Names, sizes, blocks and icons share
// one index, the file type, and must stay in step.
static const u16 file_blocks[3] = {3, 15, 1};
static const u8 file_icons[3] = {0, 2, 5};

void Setup_File_Property(s16 type, u8 number) {
    if (type < 0 || type > 2) return;
    vm_w.File_Type = (u8)type;
    memset(vm_w.File_Name, 0, sizeof vm_w.File_Name);
    strcpy((char *)vm_w.File_Name, file_kinds[type]);
    // Both numbered names are nine characters long, so the digit goes to index 9 and the cleared
    // buffer supplies the end mark. One digit is kept: number 12 gives 2.
    if (type != 0) vm_w.File_Name[9] = (u8)('0' + number % 10);
    vm_w.Save_Size = file_sizes[type];
    vm_w.Block_Size = file_blocks[type];
    vm_w.Icon_Type = file_icons[type];
}

// Merely files the request and returns 1. That says nothing about the access itself, which has not
// been carried out yet.
s32 VM_Access_Request(u8 request, u8 drive) {
    vm_w.Request = (s8)request;
    vm_w.Drive = (s8)drive;
    return 1;
}

// ---------------------------------------------------------------------------
// Replays.

void Setup_Replay_Header(void) {
    // Entry 10 is the working header, which recording fills and playback reads.
    _REP_GAME_INFOR *info = &Rep_Game_Infor[10];
    for (int side = 0; side < 2; side++) {
        info->player_infor[side].my_char = My_char[side];
        info->player_infor[side].sa = Super_Arts[side];
        info->player_infor[side].color = Player_Color[side];
        info->player_infor[side].player_type = (s8)plw[side].wu.operator_;
    }
    info->stage = bg_w.stage;
    info->Direction_Working = (s8)Direction_Working[Present_Mode];
    info->Vital_Handicap[0] = Vital_Handicap[Present_Mode][0];
    info->Vital_Handicap[1] = Vital_Handicap[Present_Mode][1];
    info->Random_ix16 = Random_ix16;
    info->Random_ix32 = Random_ix32;
    info->Random_ix16_ex = Random_ix16_ex;
    info->Random_ix32_ex = Random_ix32_ex;
    // The separate random streams start level with the main ones. Get_Replay_Header sets them the
    // same way, so a recording and its playback draw the same numbers.
    Random_ix16_com = Random_ix16;
    Random_ix32_com = Random_ix32;
    Random_ix16_ex_com = Random_ix16_ex;
    Random_ix32_ex_com = Random_ix32_ex;
    Random_ix16_bg = Random_ix16;
    info->players_timer = players_timer;
    info->old_mes_no2 = old_mes_no2;
    info->old_mes_no3 = old_mes_no3;
    info->old_mes_no_pl = old_mes_no_pl;
    info->mes_already = mes_already;
    Replay_w.full_data = 0;
    Replay_w.champion = (u8)Champion;
}

// A stored champion other than 0 or 1 counts as side 0: Champion and
// New_Challenger index per-side arrays.
void Get_Replay_Header(void) {
    const _REP_GAME_INFOR *info = &Rep_Game_Infor[10];
    Random_ix16 = Random_ix16_com = Random_ix16_bg = info->Random_ix16;
    Random_ix32 = Random_ix32_com = info->Random_ix32;
    Random_ix16_ex = Random_ix16_ex_com = info->Random_ix16_ex;
    Random_ix32_ex = Random_ix32_ex_com = info->Random_ix32_ex;
    players_timer = info->players_timer;
    old_mes_no2 = info->old_mes_no2;
    old_mes_no3 = info->old_mes_no3;
    old_mes_no_pl = info->old_mes_no_pl;
    mes_already = info->mes_already;
    u8 champion = Replay_w.champion > 1 ? 0 : Replay_w.champion;
    Champion = (s8)champion;
    New_Challenger = (s8)(champion ^ 1);
    Control_Time = Replay_w.Control_Time_Buff;
    // Playback puts the recorded difficulty into the active set itself, replacing the value there.
    current_set()->Difficulty = Replay_w.Difficulty;
}

static void replay_start_common(void) {
    // The CPU's guard kind, its target-combo press and the script point a
    // combo hit returns to are read before the match sets them (a link into
    // a fighter's plain-press slot presses whatever word is left there), and
    // neither the recording nor its header holds them: a recording and its
    // playback both start them at 0, or the playback's CPU acts on what the
    // match before it left and the replay parts from the match.
    for (int side = 0; side < 2; side++) {
        Guard_Type[side] = 0;
        M_Lv[side] = 0;
        Return_CP_No[side] = Return_CP_Index[side] = Return_Pattern_Index[side] = 0;
    }
    Bg_Kakikae_Set();
    // A timer of 0 makes the first Replay call fetch entry 0. In a recording it is NO_RUN that
    // starts the first run.
    Demo_Timer[0] = Demo_Timer[1] = 0;
    Demo_Ptr[0] = Demo_Ptr[1] = 0;
}

static void replay_start_recording(void) {
    Turbo_Timer = 1;
    for (int side = 0; side < 2; side++) {
        Replay_Status[side] = 1;
        // A side without a player is not recorded; its CPU has to act the same again from the
        // header's random indices.
        if (plw[side].wu.operator_ == 0) {
            Replay_Status[side] = 0;
            CP_No[side][0] = 0;
        }
    }
    Condense_Buff[0] = Condense_Buff[1] = NO_RUN;
    // Wipes the whole record, so everything kept in it, including the champion written by
    // Setup_Replay_Header, has to be stored after this.
    memset(&Replay_w, 0, sizeof Replay_w);
    // What was in force, so a replay plays back as it was played.
    Replay_w.Control_Time_Buff = Control_Time;
    Replay_w.Difficulty = current_set()->Difficulty;
    // 0xF000 is sixteen frames without input, so in the trainings any part of the buffer the
    // recording does not reach plays as an idle side.
    if (Mode_Type == 3 || Mode_Type == 4)
        for (int side = 0; side < 2; side++)
            for (int i = 0; i < REPLAY_ENTRIES; i++) Replay_w.io_unit.key_buff[side][i] = 0xF000;
    Setup_Replay_Header();
    memset(Replay_w.lag, 1, sizeof Replay_w.lag);
    Lag_Ptr = 0;
    Lag_Timer = 1;
    replay_start_common();
}

static void replay_start_playback(void) {
    Turbo_Timer = 1;
    // Both sides play back, also one that was the CPU's; Replay gives such a side an empty word.
    Replay_Status[0] = Replay_Status[1] = 3;
    CP_No[0][0] = CP_No[1][0] = 0;
    Vital_Handicap[Present_Mode][0] = Rep_Game_Infor[10].Vital_Handicap[0];
    Vital_Handicap[Present_Mode][1] = Rep_Game_Infor[10].Vital_Handicap[1];
    Get_Replay_Header();
    // The first lag value is loaded here, so the pointer already stands on the second.
    Lag_Timer = Replay_w.lag[0];
    Lag_Ptr = 1;
    replay_start_common();
}

void Check_Replay(void) {
    if (Demo_Flag == 0) return;
    if (Play_Mode == 1) replay_start_recording();
    else if (Play_Mode == 3) replay_start_playback();
}

static void set_side_word(int side, u16 word) {
    if (side) p2sw_0 = word;
    else p1sw_0 = word;
}

// Closes the current run as one entry and opens a new one with sw. The top four bits hold the
// length less one: 0x0010 held for five frames becomes 0x4010. Replay applies the word when it
// fetches the entry and then for four more calls, five in all.
void Setup_Replay_Buff(s16 PL_id, u16 sw) {
    int side = PL_id & 1;
    if (Condense_Buff[side] != NO_RUN) {
        s16 at = Demo_Ptr[side];
        if (at < 0 || at >= REPLAY_ENTRIES) return;
        Replay_w.io_unit.key_buff[side][at] = (u16)(((Demo_Timer[side] - 1) << 12) | (Condense_Buff[side] & REPLAY_WORD));
        Demo_Ptr[side] = (s16)(at + 1);
        // The last entry was just written. The side's bit in full_data is set, 1 or 2, and status
        // 99 matches no case in Check_Replay_Status, so recording stops while the live input goes
        // on.
        if (at + 1 == REPLAY_ENTRIES) {
            Replay_w.full_data |= (u8)(side + 1);
            Replay_Status[side] = 99;
            return;
        }
    }
    Condense_Buff[side] = sw;
    Demo_Timer[side] = 1;
}

static void record_frame(int side) {
    if (Game_pause == PAUSED) return;
    u16 word = side_word(side);
    // A run grows to 16 at most, because 15 is the largest length the four bits hold. Twenty
    // frames of 0x0010 become 0xF010 and 0x3010. The full word is compared, so pressing start also
    // breaks a run although its bit is not stored.
    if (word == Condense_Buff[side] && Demo_Timer[side] <= 15) {
        Demo_Timer[side] += 1;
        return;
    }
    Setup_Replay_Buff((s16)side, word);
}

void Replay(s16 PL_id) {
    int side = PL_id & 1;
    // Running out of entries is not enough to stop: the timer must be 0 too. When one side ends,
    // both are set to status 2, which feeds them empty words.
    if (Demo_Ptr[side] < 0 || (Demo_Ptr[side] >= REPLAY_ENTRIES && Demo_Timer[side] == 0)) {
        Replay_Status[0] = Replay_Status[1] = 2;
        if (Mode_Type == 5) {
            cpExitTask(SLOT_PAUSE);
            cpReadyTask(SLOT_MENU, Menu_Task);
            task[SLOT_MENU].r_no[0] = 13;
        }
        Demo_Time_Stop = 1;
        return;
    }
    // Paused frames use up no input, just as record_frame stores none, so a pause does not shift
    // the playback.
    if (Game_pause == PAUSED) return;
    if (Demo_Timer[side] == 0) {
        // The last entry's run plays out before the inputs stop.
        u16 entry = Replay_w.io_unit.key_buff[side][Demo_Ptr[side]];
        Demo_Ptr[side] += 1;
        Condense_Buff[side] = entry & REPLAY_WORD;
        Demo_Timer[side] = (u16)(entry >> 12);
    } else {
        Demo_Timer[side] -= 1;
    }
    set_side_word(side, plw[side].wu.operator_ == 1 ? Condense_Buff[side] : 0);
}

// Run per side, with the side's Replay_Status as the usual kind of value: 1 records the live word,
// 2 blanks it and 3 replaces it. Others, such as 0 and 99, leave the live word alone.
void Check_Replay_Status(s16 PL_id, u8 Status) {
    if (Demo_Flag != 1) return;
    int side = PL_id & 1;
    switch (Status) {
    case 1:
        record_frame(side);
        break;
    case 2:
        set_side_word(side, 0);
        break;
    case 3:
        Replay((s16)side);
        break;
    default:
        break;
    }
}

// Reads a demo script one word per call. It shares Demo_Timer and Demo_Ptr with the replays, so a
// side cannot run both at once, and both must be 0 to start from the top.
u16 Check_Demo_Data(s16 PL_id) {
    int side = PL_id & 1;
    if (Demo_Timer[side] != 0) {
        Demo_Timer[side] -= 1;
        return 0;
    }
    const u16 *script = Sel_PL_Data_Address[Select_Demo_Index & 3];
    if (script == nullptr || Demo_Ptr[side] < 0) return 0;
    u16 entry = script[Demo_Ptr[side]];
    Demo_Ptr[side] += 1;
    // The top bit marks a wait. 0x8005 returns 0 now and for the next five calls, six empty frames
    // in all, before the following word is read.
    if (entry & 0x8000) {
        Demo_Timer[side] = entry & 0x7FFF;
        return 0;
    }
    return entry;
}
