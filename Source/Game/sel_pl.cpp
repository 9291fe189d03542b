// Player select: four state machines run once a frame (screen set-up, face
// board, select objects, each human side's choice), the face grid and its
// cursor, the decision with held-back buttons, the super-art plates, the
// training hand-over, and the exit (stage, CPU ladder, versus handicap,
// versus screen and loads).
//
// The select steers its objects only through the slots Order, Order_Timer
// and Order_Dir and learns of their progress from the counters they lower
// (Select_Start, Select_Arts, Complete_Face, Face_Move) and the completion
// words they mark (Sel_PL_Complete, Sel_Arts_Complete).
#include "sel_pl.h"

#include <string.h>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "PulPul.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "Win.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff38.h"
#include "eff39.h"
#include "eff42.h"
#include "eff43.h"
#include "eff50.h"
#include "eff52.h"
#include "eff58.h"
#include "eff66.h"
#include "eff69.h"
#include "eff70.h"
#include "eff75.h"
#include "eff76.h"
#include "eff79.h"
#include "eff93.h"
#include "eff99.h"
#include "effa5.h"
#include "effd8.h"
#include "effk6.h"
#include "host/ks_input.h"
#include "ldreq.h"
#include "menu.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "se.h"
#include "seqs.h"
#include "sound.h"

enum {
    DIR_UP = 1,
    DIR_DOWN = 2,
    DIR_LEFT = 4,
    DIR_RIGHT = 8,
    DIRS = 0x000F,
    BUTTONS = 0x0FF0,
    // The three buttons pressed together that choose their own colour.
    COMBO_BUTTONS = 0x0250,
    // Buttons that decide at once (the others wait to see whether the combo
    // follows).
    QUICK_BUTTONS = 0x0020 | 0x0100 | 0x0400,
    // Sel_PL_Complete is 0 while the side is undecided, 1 from decide_fighter on, and negative
    // once the choice is finished. This negative value is present from the start, so PL_Sel_1st
    // and Sel_PL_1st pass over the face grid.
    KEPT_FIGHTER = -32768,
    // Stored in Aborigine when both sides are human at set-up. It is no side number, so Face_2nd
    // tests for values above 1 before it uses Aborigine as an index.
    BOTH_HUMAN = 153,
    CURSOR_SOUND = 96,
    DECIDE_SOUND = 98,
    MOVE_DELAY = 5,
    HANDICAP_MAX = 7,
    RANDOM_STAGE = 20,
    NO_STAGE_FIGHTER = 17,
};

// The valid columns of each grid row.
static const s8 row_first[3] = {1, 0, 0};
static const s8 row_last[3] = {6, 7, 5};

static int other(int side) { return side ^ 1; }
static bool human(int side) { return plw[side].wu.operator_ != 0; }
static u16 current_word(int side) { return side ? p2sw_0 : p1sw_0; }
// Bits that are down now and were up on the frame before. A press therefore shows for one frame
// only, and a step that doesn't read it on that frame loses it.
static u16 new_presses(int side) { return side ? (u16)(p2sw_0 & ~p2sw_1) : (u16)(p1sw_0 & ~p1sw_1); }
static bool in_training(void) { return Mode_Type == 3 || Mode_Type == 4; }
static bool both_human(void) { return Select_Status[0] == 3; }

static void order(int ix, u8 cmd, u8 timer, u8 dir) {
    Order[ix] = cmd;
    Order_Timer[ix] = timer;
    Order_Dir[ix] = dir;
}

// ---------------------------------------------------------------------------
// Shared set-ups.

void Setup_Face_ID(void) { memcpy(ID_of_Face, Face_Cursor_Data, sizeof ID_of_Face); }

void Setup_BG_General(void) {
    Zoomf_Init();
    bg_pos_hosei2();
    Bg_Family_Set();
}

void Setup_Select_Status(void) {
    // Bit 0 stands for side 0 and bit 1 for side 1, so 3 means both are human, which is the value
    // both_human tests.
    Select_Status[0] = (s8)((human(0) ? 1 : 0) | (human(1) ? 2 : 0));
}

// Fighter 0 opens in modes 1, 4 and 5 only when fighters 1 to 19 all have a nonzero colour entry
// in save_w[1]; a single zero closes it in all three.
void Check_Use_Vosk(void) {
    u8 all = 1;
    for (int f = 1; f < 20; f++)
        if (save_w[1].PL_Color[0][f] == 0) all = 0;
    permission_player[1].ok[0] = all;
    permission_player[4].ok[0] = all;
    permission_player[5].ok[0] = all;
}

// The range test comes first, so an empty or negative grid cell counts as not permitted and never
// indexes the ok table.
static bool permitted(int fighter) { return fighter >= 0 && fighter < 20 && permission_player[Present_Mode].ok[fighter]; }

// Places the face board's layer (layer 1) with no fractions.
static void place_face_layer(s16 x, s16 y) {
    // Positions are 16.16 fixed point: 604 is stored as 604 << 16, with the lower 16 bits zero.
    BGW *l = &bg_w.bgw[1];
    l->xy[0].cal = l->wxy[0].cal = (s32)x << 16;
    l->xy[1].cal = l->wxy[1].cal = (s32)y << 16;
    l->position_x = x;
    l->position_y = y;
    Bg_Family_Set_Ex(1);
}

// ---------------------------------------------------------------------------
// Screen steps.

static void Sel_PL_Cont_1st(void) {
    Switch_Screen(1);
    S_No[0] = 1;
    All_Clear_Suicide();
    SsBgmHalfVolume(1);
    memset(Face_No, 0, sizeof Face_No);
    memset(SO_No, 0, sizeof SO_No);
    memset(SP_No, 0, sizeof SP_No);
    Exit_No = 0;
    Fade_Flag = 0;
    judge_flag = 0;
    Game_pause = 0;
    Purge_mmtm_area(2);
    Make_texcash_of_list(2);
    bg_etc_write(2);
    // Aborigine records who was here at set-up and isn't updated by the steps below. A later
    // Select_Status of 3 with Aborigine still 0 or 1 is how a challenger's arrival shows, and
    // which side came first.
    if (Select_Status[0] == 3) Aborigine = BOTH_HUMAN;
    else Aborigine = Select_Status[0] == 1 ? 0 : 1;
    Setup_BG_General();
    Setup_BG(2, 512, 0);
    Setup_BG(3, 704, 0);
    Unsubstantial_BG[1] = 1;
    if (Play_Type == 1) place_face_layer(604, 0);
    else if (Aborigine) place_face_layer(696, 0);
    else place_face_layer(512, -24);
    Select_Timer = (Present_Mode == 4 || Present_Mode == 5) ? 0x20 : 0x30;
    Unit_Of_Timer = 50;
    Setup_Face_ID();
    // Has to equal the number of face objects made by the next line: fighters 1 to 19, with none
    // for fighter 0.
    Complete_Face = 19;
    for (s16 f = 1; f < 20; f++) effect_70_init(f);
    Time_Stop = 1;
    effect_A5_init();
    Face_MV_Request = 0;
    Face_Move = 0;
    Break_Into_CPU = 0;
    Time_Over = 0;
    memset(Cursor_Move, 0, sizeof Cursor_Move);
    if (Mode_Type != 2) Check_Use_Vosk();
    pulpul_stop();
    pp_operator_check_flag(1);
    effect_58_init(6, 20, 157);
}

static void Sel_PL_Cont_2nd(void) {
    Switch_Screen(1);
    Switch_Screen_Init();
    S_No[0] = 2;
    Request_E_No = 1;
    Clear_Flash_No();
}

static void Sel_PL_Cont_3rd(void) {
    // Stays on this step until the screen has come back; only then is breaking in allowed again.
    if (Switch_Screen_Revival(0) == 0) return;
    S_No[0] = 3;
    Forbid_Break = 0;
}

static void Sel_PL_Cont_4th(void) {}

static void (*const screen_steps[4])(void) = {Sel_PL_Cont_1st, Sel_PL_Cont_2nd, Sel_PL_Cont_3rd, Sel_PL_Cont_4th};

// ---------------------------------------------------------------------------
// Face board.

// Board slides: 1, 2 bring it to the two-human place from the left or the
// right; 3, 4 send it out to the right or the left.
static void board_to_versus(void) {
    // Step 3 does nothing, so the slide is asked for once. Move_Face_BG runs after the face step
    // and picks the request up on the same frame.
    Face_No[0] = 3;
    Face_MV_Time = 1;
    Face_MV_Request = Aborigine == 1 ? 2 : 1;
}

// With two humans from the start no slide is needed, so the board goes straight to the idle step.
static void Face_1st(void) { Face_No[0] = both_human() ? 3 : 1; }

static void Face_2nd(void) {
    // A challenger takes priority over sending the board away. The request must be 0 first,
    // because a slide still under way keeps it nonzero.
    if (both_human() && Face_MV_Request == 0) {
        board_to_versus();
        return;
    }
    if (Aborigine > 1 || Sel_PL_Complete[Aborigine] == 0) return;
    Face_MV_Time = 5;
    Face_No[0] = 2;
    Face_MV_Request = Aborigine == 1 ? 3 : 4;
}

// The board has been sent out, or is on its way. If a challenger joins now, it is called back as
// soon as the outgoing slide has ended.
static void Face_3rd(void) {
    if (both_human() && Face_MV_Request == 0) board_to_versus();
}

static void Face_4th(void) {}

static void (*const face_steps[4])(void) = {Face_1st, Face_2nd, Face_3rd, Face_4th};

// Carries out a slide request once the step has run.
static void Move_Face_BG(void) {
    // Face_No[1] is 1 while a slide runs. The request then mirrors Face_Move, so both reach 0
    // together and the next slide can be asked for. While Face_Move is nonzero, the art steps and
    // the cursor input wait. Requests 1 to 4 become slide kinds 0 to 3.
    if (Face_No[1]) {
        Face_MV_Request = Face_Move;
        if (Face_Move == 0) Face_No[1] = 0;
    } else if (Face_MV_Request) {
        Face_No[1] = 1;
        Face_Move = Face_MV_Request;
        effect_93_init((s16)(Face_MV_Request - 1), Face_MV_Time);
    }
}

// ---------------------------------------------------------------------------
// Select objects (the object index plan is the select objects' own).

static void one_human_objects(int side) {
    static const u8 panel_timer[5] = {40, 45, 0, 45, 0};
    for (int i = 0; i < 5; i++) {
        // Slot 2 gets its order from decide_fighter once a fighter is chosen, and slot 4 from the
        // versus and challenger set-ups, so their zeros in the table aren't used.
        if (i == 2 || i == 4) continue;
        order(i, 1, panel_timer[i], 4);
    }
    for (s16 t = 5; t <= 6; t++) {
        effect_42_init(t);
        order(t, 1, 45, 4);
    }
    // Slots go by side: side 1 gets 12, 14, 26 and 32. The versus set uses 15, 27 and 33 upwards
    // for its counterparts, so both sets can exist at once while a challenger's screen changes
    // over.
    effect_38_init((s16)side, (s16)(11 + side), 127, 0, 2);
    order(11 + side, 1, 35, 0);
    effect_39_init((s16)side, (s16)(13 + side), 127, 2, 1);
    order(13 + side, 1, 35, 0);
    effect_K6_init((s16)side, (s16)(25 + side), 25, 2);
    order(25 + side, 1, 35, 0);
    effect_K6_init((s16)side, (s16)(31 + side), 31, 2);
    order(31 + side, 1, 35, 0);
    effect_52_init((s16)side, 37);
    order(37, 1, 30, 0);
}

static void versus_objects(void) {
    order(4, 3, 86, 255);
    for (s16 t = 7; t <= 8; t++) {
        effect_42_init(t);
        order(t, 0, 86, 0);
    }
    for (s16 side = 0; side < 2; side++) {
        effect_38_init(side, (s16)(11 + side), 127, 1, 2);
        order(11 + side, 1, 86, 0);
        effect_39_init(side, (s16)(15 + side), 127, 2, 0);
        order(15 + side, 1, 86, 0);
        effect_K6_init(side, (s16)(27 + side), 25, 2);
        order(27 + side, 3, 86, 0);
        effect_K6_init(side, (s16)(33 + side), 31, 2);
        order(33 + side, 1, 86, 0);
        effect_52_init(side, (s16)(38 + side));
        order(38 + side, 3, 30, 0);
    }
    effect_75_init(42, 3, 2);
    order(42, 3, 1, 3);
}

// A challenger joined the one-human screen: the first side's set leaves or
// shifts aside and the versus set comes in.
static void challenger_objects(void) {
    // Aborigine still names the side that was alone at set-up, so the newcomer is the other one.
    int first = Aborigine & 1;
    int newcomer = other(first);
    for (int i = 0; i < 4; i++) order(i, 2, 1, 8);
    order(4, 3, 1, 255);
    order(5, 2, 1, 8);
    order(6, 2, 1, 8);
    for (s16 t = 7; t <= 8; t++) {
        effect_42_init(t);
        order(t, 0, 1, 0);
    }
    // Slots 11 and 12 serve both layouts, so the first side's object is kept and given a new
    // order, and only the newcomer's is created. The first side's objects in 13, 25 and 31 are
    // replaced by the versus ones made in the loop below.
    order(11 + first, 4, 1, 0);
    effect_38_init((s16)newcomer, (s16)(11 + newcomer), 127, 1, 2);
    order(11 + newcomer, 1, 1, 0);
    order(13 + first, 5, 1, 0);
    order(25 + first, 5, 1, 0);
    order(31 + first, 5, 1, 0);
    for (s16 side = 0; side < 2; side++) {
        effect_39_init(side, (s16)(15 + side), 127, 2, 0);
        order(15 + side, 1, 1, 0);
        effect_K6_init(side, (s16)(27 + side), 25, 2);
        order(27 + side, 1, 1, 0);
        effect_K6_init(side, (s16)(33 + side), 31, 2);
        order(33 + side, 1, 1, 0);
    }
    order(37, 4, 1, 0);
    effect_75_init(42, 3, 2);
    order(42, 3, 1, 3);
}

static void OBJ_1st(void) {
    for (s16 i = 0; i < 5; i++) {
        // The orders are cleared before either set-up below gives its own; done afterwards, this
        // would wipe them out.
        effect_69_init(i);
        Order[i] = 0;
    }
    if (both_human()) {
        SO_No[0] = 2;
        versus_objects();
    } else {
        SO_No[0] = 1;
        one_human_objects(Aborigine & 1);
    }
}

static void OBJ_2nd(void) {
    // Polled every frame after a one-human start. Moving SO_No on at once makes sure the versus
    // objects are created a single time.
    if (!both_human()) return;
    SO_No[0] = 2;
    challenger_objects();
    Select_Start[Aborigine & 1] = 2;
}

static void OBJ_3rd(void) {}

static void (*const object_steps[3])(void) = {OBJ_1st, OBJ_2nd, OBJ_3rd};

// ---------------------------------------------------------------------------
// Input of the face grid.

u16 Disposal_Of_Diagonal(u16 sw) {
    // Reduces a diagonal to one direction: down+left (6) gives down, up+right (9) gives up,
    // up+left (5) gives left and down+right (10) gives right. Left and right held together pass as
    // both bits; up and down together give 0.
    u16 d = sw & DIRS;
    if (d == DIR_UP || d == DIR_DOWN) return d;
    if (d == (DIR_DOWN | DIR_LEFT)) return DIR_DOWN;
    if (d == (DIR_UP | DIR_RIGHT)) return DIR_UP;
    return d & (DIR_LEFT | DIR_RIGHT);
}

// Directions are returned at once, but slower buttons are held back up to three calls so that the
// three-button combination can complete. The timer counts calls, so call this once a frame per
// side.
u16 Deley_Shot_Sub(s16 PL_id) {
    int s = PL_id & 1;
    u16 n = new_presses(s);
    u16 d = Disposal_Of_Diagonal(n);
    u16 b = n & BUTTONS;
    if (Deley_Shot_No[s] == 0) {
        // An exact match: all three buttons arriving on the same frame with no other button need
        // no waiting.
        if (b == COMBO_BUTTONS) return d | COMBO_BUTTONS;
        if (b & QUICK_BUTTONS) return d | b;
        if (b) {
            Deley_Shot_No[s] = 1;
            Color7[s] = b;
            Deley_Shot_Timer[s] = 3;
        }
        return d;
    }
    // Anything pressed during the wait is collected, quick buttons included. Example: 0x10 starts
    // the wait with timer 3. If 0x240 follows on the next frame, the sum 0x250 is returned there;
    // if nothing follows, the timer runs 2, 1, 0 and 0x10 is returned on the third frame.
    Color7[s] |= b;
    Deley_Shot_Timer[s] -= 1;
    if (Deley_Shot_Timer[s] <= 0 || Color7[s] == COMBO_BUTTONS) {
        Deley_Shot_No[s] = 0;
        return d | (Deley_Shot_Timer[s] <= 0 ? Color7[s] : (u16)COMBO_BUTTONS);
    }
    return d;
}

// ---------------------------------------------------------------------------
// Cursor steps.

// Right and left walk the cells column by column (rows 0, 1, 2 of column 0,
// then of column 1, ...) up to column 6; column 7 (fighter 0) is reached only
// by up and down within row 1.
static void walk_columns(int s, int step) {
    // Cells are numbered column * 3 + row, 0 to 20. Example: column 6, row 2 is 20; a step right
    // gives 21 % 21 = 0, the top of column 0, and the walk goes on to 1, 2 and so on until a
    // permitted cell turns up. The added 21 keeps a step left from 0 positive (20).
    int pos = Cursor_X[s] * 3 + Cursor_Y[s];
    // After 21 steps the walk is back at its starting cell, so the loop ends even when no other
    // fighter is permitted.
    for (int n = 0; n < 21; n++) {
        pos = (pos + step + 21) % 21;
        int x = pos / 3, y = pos % 3;
        if (permitted(ID_of_Face[y][x])) {
            Cursor_X[s] = (s8)x;
            Cursor_Y[s] = (s8)y;
            return;
        }
    }
}

static void walk_row(int s, int step) {
    int y = Cursor_Y[s];
    if (y < 0 || y > 2) return;
    // The walk wraps within the valid columns of the row. Example: row 0 has first 1 and width 6;
    // from column 6, x is 5, a step of 1 gives 6 % 6 = 0, and the cursor lands on column 1.
    int first = row_first[y], width = row_last[y] - first + 1;
    int x = Cursor_X[s] - first;
    for (int n = 0; n < width; n++) {
        x = (x + step + width) % width;
        if (permitted(ID_of_Face[y][first + x])) {
            Cursor_X[s] = (s8)(first + x);
            return;
        }
    }
}

static bool cursor_in_grid(int s) { return Cursor_X[s] >= 0 && Cursor_X[s] < 8 && Cursor_Y[s] >= 0 && Cursor_Y[s] < 3; }

void Sel_PL_Sub_CR(s16 PL_id) {
    int s = PL_id & 1;
    // Column 7 lies outside the 21 cells that walk_columns numbers, so left and right do nothing
    // there and up or down is the way out.
    if (!cursor_in_grid(s) || Cursor_X[s] == 7) return;
    // Marked before the walk, so the caller plays the cursor sound even if the walk ends on the
    // cell it started from.
    Cursor_Move[s] = 1;
    walk_columns(s, 1);
}

void Sel_PL_Sub_CL(s16 PL_id) {
    int s = PL_id & 1;
    if (!cursor_in_grid(s) || Cursor_X[s] == 7) return;
    Cursor_Move[s] = 1;
    walk_columns(s, -1);
}

// Up moves to the next column of the same row and down to the previous one; the row itself changes
// only with left and right.
void Sel_PL_Sub_CU(s16 PL_id) {
    int s = PL_id & 1;
    if (!cursor_in_grid(s)) return;
    Cursor_Move[s] = 1;
    walk_row(s, 1);
}

void Sel_PL_Sub_CD(s16 PL_id) {
    int s = PL_id & 1;
    if (!cursor_in_grid(s)) return;
    Cursor_Move[s] = 1;
    walk_row(s, -1);
}

// Carries out one direction per call, right first, so left and right pressed together count as
// right.
static void cursor_step(int s, u16 sw) {
    if (sw & DIR_RIGHT) Sel_PL_Sub_CR((s16)s);
    else if (sw & DIR_LEFT) Sel_PL_Sub_CL((s16)s);
    else if (sw & DIR_UP) Sel_PL_Sub_CU((s16)s);
    else if (sw & DIR_DOWN) Sel_PL_Sub_CD((s16)s);
}

static void count_cursor_timer(int s) {
    // 1 is the resting value and means the cursor may move; the count stops there.
    if (Cursor_Timer[s] != 1) Cursor_Timer[s] -= 1;
}

static int repeat_index(int s) { return Auto_Index[s] < 0 ? 0 : Auto_Index[s] > 2 ? 2 : Auto_Index[s]; }

// Repeats a held direction: the first repeat comes 26 calls after the hold is noticed, the second
// after Repeat_Time_Data[1], and later ones after Repeat_Time_Data[2]. It reads the raw switch
// word, not the new presses.
u16 Auto_Repeat_Sub(s16 PL_id) {
    int s = PL_id & 1;
    u16 r = Disposal_Of_Diagonal(current_word(s));
    if (Auto_No[s] == 0) {
        if (r == 0) return 0;
        Auto_No[s] = 1;
        // If left and right are both held, only right is stored. That differs from the held word
        // on the next call, so the pair resets the state and never repeats.
        Auto_Cursor[s] = (s8)((r & DIR_RIGHT) ? (u16)DIR_RIGHT : r);
        Auto_Timer[s] = 26;
        Auto_Index[s] = 1;
        return 0;
    }
    // A change of direction or a release drops the state, and a new direction has to serve the
    // full first wait again.
    if (r != (u16)Auto_Cursor[s]) {
        Auto_No[s] = 0;
        return 0;
    }
    if (--Auto_Timer[s] != 0) return 0;
    Auto_Timer[s] = Repeat_Time_Data[repeat_index(s)];
    if (Auto_Index[s] < 2) Auto_Index[s] += 1;
    cursor_step(s, r);
    if (Cursor_Move[s]) Sound_SE((s16)(CURSOR_SOUND + s));
    return r;
}

// The next announcer code of the side's voice row.
static void play_voice(int s) {
    // The voice table is read as one flat run of bytes. Sel_PL_1st picks the start, and each
    // decision plays one entry and moves on, so the fighter and the super art get neighbouring
    // entries. Past the end of the table nothing plays.
    const u8 *voices = &Voice_Random_Data[0][0][0];
    u8 ix = Free_Ptr[s];
    if (ix >= sizeof Voice_Random_Data) return;
    Sound_SE(voices[ix]);
    Free_Ptr[s] = (u8)(ix + 1);
}

void Correct_Control_Time(s16 PL_id) {
    int s = PL_id & 1;
    int i = Stage_Continue[s] > 15 ? 15 : Stage_Continue[s];
    int row = VS_Index[s] > 8 ? 1 : 0;
    // Worked out in 32 bits and held at 0, because the stored time is unsigned: 100 less 300 would
    // otherwise be kept as 65336.
    s32 t = (s32)SC_Personal_Time[s] - Correct_Cont_Time_Data[row][i];
    if (t < 0) t = 0;
    SC_Personal_Time[s] = (u16)t;
    Control_Time = (s16)t;
}

// Decides the fighter under the cursor and starts what follows. The value 1 stops further grid
// input, but Sel_PL_3rd moves on only when Sel_PL_Complete has turned negative.
static void decide_fighter(int s, u16 sw) {
    Sel_PL_Complete[s] = 1;
    // A cursor off the grid or a negative cell gives fighter 0.
    s8 f = cursor_in_grid(s) ? ID_of_Face[Cursor_Y[s]][Cursor_X[s]] : 0;
    My_char[s] = (u8)(f < 0 ? 0 : f);
    // The remembered super art holds only for the same fighter; a different one starts again from
    // art 0. The comparison has to come before Last_My_char2 is updated.
    if ((s8)My_char[s] != Last_My_char2[s]) {
        Last_Super_Arts[s] = 0;
        Super_Arts[s] = 0;
        Arts_Y[s] = 0;
        Introduce_Boss[s][0] = 0;
    }
    Last_My_char2[s] = (s8)My_char[s];
    order(1, 2, 1, 8);
    // This panel belongs to the one-human layout alone.
    if (!both_human()) order(2, 1, 10, 4);
    Sound_SE((s16)(DECIDE_SOUND + s));
    play_voice(s);
    Setup_PL_Color((s16)s, sw);
    if (Play_Type != 1 && Stage_Continue[s]) Correct_Control_Time((s16)s);
}

void Sel_PL_Sub(s16 PL_id, u16 sw) {
    int s = PL_id & 1;
    Cursor_Move[s] = 0;
    if (Sel_PL_Complete[s]) return;
    // When time runs out the fighter under the cursor is taken as if button 0x10 had been pressed,
    // whatever the side is doing.
    if (Time_Over) {
        count_cursor_timer(s);
        decide_fighter(s, 0x10);
        return;
    }
    if (sw == 0) {
        // Auto-repeat works from the live switch word, so it is left out while Demo_Flag is 0 and
        // the input comes from demo data.
        if (Demo_Flag) Auto_Repeat_Sub((s16)s);
        count_cursor_timer(s);
        return;
    }
    // After a move the timer is 5 and counts 4, 3, 2, 1, so the next pressed move can come on the
    // fifth frame. A direction pressed in between is dropped, but a button still decides.
    if (Cursor_Timer[s] - 1 != 0) {
        Cursor_Timer[s] -= 1;
    } else if (sw & DIRS) {
        cursor_step(s, sw);
        Cursor_Timer[s] = MOVE_DELAY;
        if (Cursor_Move[s]) Sound_SE((s16)(CURSOR_SOUND + s));
    }
    // Tested after the move, so a direction and a button on the same frame choose the fighter on
    // the new cell.
    if (sw & BUTTONS) decide_fighter(s, sw);
}

// ---------------------------------------------------------------------------
// Super art.

u16 Auto_Repeat_Sub_Wife(s16 PL_id) {
    // The plates' version of auto-repeat: it returns the direction for Sel_Arts_Sub to act on and
    // moves nothing itself. It shares Auto_No and its companions with the face grid, which is why
    // Sel_PL_3rd clears Auto_No on leaving.
    int s = PL_id & 1;
    if (Demo_Flag == 0 || Cursor_Move[s]) return 0;
    u16 h = current_word(s);
    if (Auto_No[s] == 0) {
        u16 d = (h & DIR_UP) ? DIR_UP : (h & DIR_DOWN) ? DIR_DOWN : 0;
        if (d == 0) return 0;
        Auto_No[s] = 1;
        Auto_Cursor[s] = (s8)d;
        // Only one call of waiting: the first repeat comes on the next call. Sel_Arts_Sub doesn't
        // call here while the plates move, so the turning itself spaces out the repeats.
        Auto_Timer[s] = 1;
        Auto_Index[s] = 1;
        return 0;
    }
    // Only the stored bit is checked, so leaning to a diagonal doesn't break the repeat.
    if ((h & (u16)Auto_Cursor[s]) == 0) {
        Auto_No[s] = 0;
        return 0;
    }
    if (--Auto_Timer[s] != 0) return 0;
    Auto_Timer[s] = Repeat_Time_Data_Wife[repeat_index(s)];
    if (Auto_Index[s] < 2) Auto_Index[s] += 1;
    return (u16)Auto_Cursor[s];
}

// While any of these is nonzero Sel_Arts_Sub ignores all input, buttons too, so an art can't be
// decided in the middle of a turn.
static bool plates_moving(int s) {
    return Moving_Plate_Counter[s] || Moving_Plate[s] || Plate_Disposal_No[s][0] || Plate_Disposal_No[s][1] ||
           Plate_Disposal_No[s][2];
}

static void rotate_plates(int s, s8 kind, int step) {
    Sound_SE((s16)(CURSOR_SOUND + ID));
    Moving_Plate[s] = kind;
    Moving_Plate_Counter[s] = 3;
    OK_Priority[s] = 0;
    // Wraps over the three arts: from 0, a step of -1 gives (0 - 1 + 3) % 3 = 2. The new art
    // counts at once, before the plates have finished turning.
    Arts_Y[s] = (s16)((Arts_Y[s] + step + 3) % 3);
}

void Sel_Arts_Sub(s16 PL_id, u16 sw) {
    int s = PL_id & 1;
    if (Sel_Arts_Complete[s] || plates_moving(s)) return;
    // At time over button 0x10 is forced, so the current art is decided; a repeat direction due on
    // this frame still turns the plates first.
    if (Time_Over) sw = 0x10 | Auto_Repeat_Sub_Wife((s16)s);
    else if ((sw & DIRS) == 0) sw |= Auto_Repeat_Sub_Wife((s16)s);
    if (sw & DIR_DOWN) rotate_plates(s, 2, 1);
    if (sw & DIR_UP) rotate_plates(s, 1, -1);
    if ((sw & BUTTONS) == 0) return;
    Stop_Cursor[s] = 1;
    Sel_Arts_Complete[s] = 1;
    Super_Arts[s] = Last_Super_Arts[s] = (s8)Arts_Y[s];
    Sound_SE((s16)(DECIDE_SOUND + ID));
    play_voice(s);
    Setup_ID();
}

void Setup_Plates(s16 PL_id, s16 Time) {
    int s = PL_id & 1;
    // One count per plate. Sel_PL_4th holds the side until it has come down to 0.
    Select_Arts[s] = 3;
    // Guards the table index: a remembered art outside 0 to 2 falls back to the first row.
    int art = Super_Arts[s] >= 0 && Super_Arts[s] < 3 ? Super_Arts[s] : 0;
    for (s16 plate = 0; plate < 3; plate++) effect_79_init((s16)s, plate, Arts_Y_Data[art][plate], Time, 2);
}

static void setup_arrows(int s) {
    effect_50_init((s16)s, 1, 0);
    effect_50_init((s16)s, 1, 1);
    effect_50_init((s16)s, 2, 0);
    effect_50_init((s16)s, 2, 1);
}

// Against the CPU with the rival or the boss next and no speech shown, the
// CPU's time is the limit and the challenger may not break in.
static void Check_Boss(int s) {
    // The ladder position is looked up for Player_id, while the time is stored for the side passed
    // in.
    int p = Player_id & 1;
    if (VS_Index[p] > 8 && Introduce_Boss[p][1] == 0) {
        Control_Time = Limit_Time;
        SC_Personal_Time[s] = (u16)Limit_Time;
        Break_Into_CPU = 1;
    } else {
        Break_Into_CPU = 0;
    }
}

// Fighter 0 never chooses an art, and neither does anyone when one of the two checks is nonzero.
// My_char has to be set before this is asked.
static bool art_choice(int s) { return (check_use_all_SA() | check_without_SA()) == 0 && My_char[s] != 0; }

// The frame panels and digits of the one-human screen leave.
static void red_lines_away(void) {
    for (int i = 0; i < 4; i++) order(i, 2, 1, 8);
    order(5, 2, 1, 8);
    order(6, 2, 1, 8);
}

static void PL_Sel_1st(void) {
    int s = ID2 & 1;
    if (Sel_PL_Complete[s] != KEPT_FIGHTER) {
        SP_No[s][1] = 1;
        return;
    }
    SP_No[s][1] = 2;
    // The fighter is already known, so the load is queued now instead of after the grid.
    Push_LDREQ_Queue_Player((s16)s, My_char[s]);
    if (!art_choice(s)) return;
    Sel_Arts_Complete[s] = 0;
    Setup_Plates((s16)s, 85);
    setup_arrows(s);
}

static void PL_Sel_2nd(void) {
    int s = ID2 & 1;
    // SP_No[s][3] splits this step in two: 0 waits for the fighter to be decided, 1 counts out the
    // pause that stands in for the art choice.
    if (SP_No[s][3] == 0) {
        if (Sel_PL_Complete[s] == 0) return;
        if (art_choice(s)) {
            SP_No[s][1] = 2;
            Setup_Plates((s16)s, 1);
            setup_arrows(s);
            return;
        }
        SP_No[s][3] = 1;
        // Cursor_Timer is borrowed for a 40-call pause. Sel_PL_Sub no longer counts it, since it
        // returns early once the fighter is decided.
        Cursor_Timer[s] = 40;
        red_lines_away();
        if (in_training()) S_No[3] = 1;
        return;
    }
    if (--Cursor_Timer[s] != 0) return;
    SP_No[s][1] = 2;
    SP_No[s][3] = 0;
    // Exit_1st waits for a negative value from each human side, so a side without plates has to
    // set the mark itself.
    Sel_Arts_Complete[s] = -1;
    Setup_ID();
    // No plates come to count the side's choice step on to its art step, so
    // the CPU time rule that step applies is applied here, on confirming.
    if (!both_human()) Check_Boss(s);
}

static void PL_Sel_3rd(void) {
    int s = ID2 & 1;
    if (Sel_Arts_Complete[s] < 0) SP_No[s][1] = 3;
}

static void PL_Sel_4th(void) {}
static void PL_Sel_5th(void) {}

static void (*const art_steps[5])(void) = {PL_Sel_1st, PL_Sel_2nd, PL_Sel_3rd, PL_Sel_4th, PL_Sel_5th};

// ---------------------------------------------------------------------------
// Choice steps of a human side.

static u16 side_input(int s, bool grid) {
    // With Demo_Flag 0 the input comes from demo data. The grid uses the delayed buttons because
    // they also choose the colour; the art choice takes the presses directly.
    if (Demo_Flag == 0) return Check_Demo_Data((s16)s);
    return grid ? Deley_Shot_Sub((s16)s) : new_presses(s);
}

static void Sel_PL_1st(void) {
    int s = ID & 1;
    // Once the exit has begun, a side that hasn't started yet stays where it is.
    if (Exit_No) return;
    SP_No[s][0] = 1;
    Stop_Cursor[s] = 1;
    Auto_No[s] = Auto_Index[s] = Auto_Cursor[s] = 0;
    Moving_Plate[s] = Moving_Plate_Counter[s] = 0;
    Select_Start[s] = 2;
    // -1 means no plates yet. Sel_PL_4th waits for exactly 0, so it can't run on before
    // Setup_Plates has set 3 and the count has come down.
    Select_Arts[s] = -1;
    effect_D8_init((s16)s, (s16)s);
    effect_D8_init((s16)s, (s16)(s + 2));
    // Starts the voice row at 12, 15, 18 or 21.
    Free_Ptr[s] = (u8)(12 + 3 * (random_16() & 3));
    if (Sel_PL_Complete[s] == 0) {
        Super_Arts[s] = Last_Super_Arts[s];
        Arts_Y[s] = Last_Super_Arts[s];
        return;
    }
    SP_No[s][0] = 3;
    paring_ctr_vs[0][s] = paring_ctr_vs[1][s] = 0;
    Select_Start[s] = 3;
    // Set again because PL_Sel_1st runs earlier in the same frame and may already have made the
    // plates; the -1 above has overwritten its count.
    Select_Arts[s] = 3;
    Stop_Cursor[s] = 1;
}

static void Sel_PL_2nd(void) {
    int s = ID & 1;
    if (Select_Start[s] > 0) return;
    SP_No[s][0] = 2;
    Stop_Cursor[s] = 0;
    Deley_Shot_No[s] = 0;
    Cursor_Timer[s] = 1;
    if (Demo_Flag == 0) {
        Demo_Timer[s] = 0;
        Demo_Ptr[s] = 0;
    }
}

static void Sel_PL_3rd(void) {
    int s = ID & 1;
    if (Stop_Cursor[s] || Face_Move) return;
    Sel_PL_Sub((s16)s, side_input(s, true));
    // Both 0 (undecided) and 1 (decided, not yet finished) wait here.
    if (Sel_PL_Complete[s] >= 0) return;
    Push_LDREQ_Queue_Player((s16)s, My_char[s]);
    SP_No[s][0] = 3;
    Stop_Cursor[s] = 1;
    Auto_No[s] = 0;
    paring_ctr_vs[0][s] = paring_ctr_vs[1][s] = 0;
    // A side that is continuing keeps its grades and records and gets only a new list of
    // opponents; the resets below are for a fresh start.
    if (Continue_Coin[s]) {
        Initialize_EM_Candidate((s16)s);
        return;
    }
    Clear_Break_Com((s16)s);
    grade_check_work_1st_init((s16)s, 0);
    grade_check_work_1st_init((s16)s, 1);
    Check_Same_CPU((s16)s);
    Best_Grade[s] = -1;
    Result_Timer[s] = 180;
    memset(Request_Disp_Rank[s], 0xFF, sizeof Request_Disp_Rank[s]);
}

static void Sel_PL_4th(void) {
    int s = ID & 1;
    if (Select_Arts[s] != 0) return;
    SP_No[s][0] = 4;
    Stop_Cursor[s] = 0;
}

static void Sel_PL_5th(void) {
    int s = ID & 1;
    if (Stop_Cursor[s] || Face_Move) return;
    Sel_Arts_Sub((s16)s, side_input(s, false));
    if (Sel_Arts_Complete[s] == 0) return;
    SP_No[s][0] = 5;
    if (in_training()) S_No[3] = 1;
    if (!both_human()) Check_Boss(s);
}

static void Sel_PL_6th(void) {}

static void (*const choice_steps[6])(void) = {Sel_PL_1st, Sel_PL_2nd, Sel_PL_3rd, Sel_PL_4th, Sel_PL_5th, Sel_PL_6th};

// ---------------------------------------------------------------------------
// Training: the one human chooses for both sides, the partner after its own.

void Switch_Work(void) {
    // Must run before the choice steps, which read the switch words it rewrites.
    if (!in_training()) return;
    int h = Champion & 1;
    uint16_t *other_now = h ? &p1sw_0 : &p2sw_0;
    uint16_t *other_before = h ? &p1sw_1 : &p2sw_1;
    u16 human_now = current_word(h);
    switch (S_No[3]) {
    case 0:
        *other_now = 0;
        break;
    case 1:
        // Moves on at once, so the training set-up below runs a single time. Both the current and
        // the previous word of the partner then take the human's word: a button still held, say
        // 0x10, gives 0x10 & ~0x10 = 0 and doesn't count as a new press for the partner.
        S_No[3] = 2;
        Default_Training_Data(0);
        Record_Data_Tr = 0;
        Training_Disp_Work_Clear();
        Menu_Cursor_X[0] = 0;
        Training_Cursor = 0;
        *other_now = human_now;
        *other_before = human_now;
        break;
    default:
        *other_now = human_now;
        break;
    }
}

// ---------------------------------------------------------------------------
// Exit: stage, CPU ladder, handicap screen, versus screen and loads.

s16 Setup_Battle_Country(void) {
    s16 s;
    if (Mode_Type == 1) {
        // The mask gives an index of 0 to 31 into the random row.
        s = VS_Stage == RANDOM_STAGE ? Random_Stage_Data[1][random_32() & 31] : VS_Stage;
        return s;
    }
    if (My_char[0] == NO_STAGE_FIGHTER && My_char[1] == NO_STAGE_FIGHTER) {
        s = Random_Stage_Data[0][random_32() & 31];
    } else {
        // The challenger's fighter number is the stage number. Fighter 17 has none, so the
        // champion's is used, which can't be 17 too because that case was taken above. Example:
        // fighters 17 and 5 with the challenger on side 0 give stage 5, or 18 in mode 2.
        s = My_char[New_Challenger & 1];
        if (s == NO_STAGE_FIGHTER) s = My_char[Champion & 1];
    }
    if (Mode_Type == 2 && (My_char[0] == NO_STAGE_FIGHTER || My_char[1] == NO_STAGE_FIGHTER)) s = 18;
    return s;
}

static void Exit_1st(void) {
    // Each human side must have finished its art; a 1 in Sel_Arts_Complete isn't enough, it has to
    // be negative.
    for (int s = 0; s < 2; s++)
        if (human(s) && Sel_Arts_Complete[s] >= 0) return;
    red_lines_away();
    order(4, 4, 1, Order_Dir[4]);
    order(7, 4, 1, Order_Dir[7]);
    order(8, 4, 1, Order_Dir[8]);
    Setup_Training_Difficulty();
    // The handicap screen is a detour: its last step sets Exit_No back to 1, so both ways go
    // through Exit_2nd.
    Exit_No = (Mode_Type == 1 && save_w[Present_Mode].Handicap) ? 7 : 1;
    if (Demo_Flag) {
        const u8 running[4] = {3, 0, 0, 0};
        memcpy(E_No, running, sizeof E_No);
    }
}

static void Exit_2nd(void) {
    if (!both_human()) {
        Exit_No = 2;
        int p = Player_id & 1;
        Last_My_char[p] = (s8)My_char[p];
        Time_Stop = 2;
        memset(SC_No, 0, sizeof SC_No);
        return;
    }
    Exit_No = 3;
    Last_My_char[0] = (s8)My_char[0];
    Last_My_char[1] = (s8)My_char[1];
    // The stage is worked out here and not earlier because the handicap screen may have changed
    // VS_Stage.
    s16 s = Setup_Battle_Country();
    Battle_Country = s;
    bg_w.stage = (s8)s;
    bg_w.area = 0;
    Push_LDREQ_Queue_BG(s);
}

static void Exit_3rd(void) {
    // Called again each frame until it reports that the opponent has been chosen.
    if (Select_CPU_First() == 0) return;
    Exit_No = 3;
    Suicide[3] = 1;
    EM_Rank = VS_Index[Player_id & 1] > 8 ? 1 : 0;
}

static void appear(int ix) { order(ix, 3, 1, Order_Dir[ix]); }

static void Exit_4th(void) {
    FadeInit();
    // Exit_5th repeats this call with the same values until the fade is reported done.
    FadeIn(0, 4, 1);
    Exit_No = 4;
    Forbid_Break = 0;
    Suicide[0] = 1;
    Menu_Suicide[0] = 1;
    bgPalCodeOffset[0] = 144;
    Sound_SE(51);
    Exit_Timer = 180;
    effect_58_init(17, 2, 0);
    if (!both_human()) {
        effect_K6_init(0, 35, 35, 2);
        effect_K6_init(1, 36, 35, 2);
        effect_39_init(0, 17, My_char[0], 2, 0);
        effect_39_init(1, 18, My_char[1], 2, 0);
        effect_K6_init(0, 29, 29, 2);
        effect_K6_init(1, 30, 29, 2);
        static const u8 versus_screen[6] = {35, 36, 17, 18, 29, 30};
        for (u8 ix : versus_screen) appear(ix);
    } else if (Win_Record[Champion & 1]) {
        effect_76_init(72);
        effect_76_init(73);
        appear(72);
        appear(73);
    }
    effect_43_init(2, 2);
    order(42, 2, 1, 5);
}

static void Exit_5th(void) {
    Exit_Timer -= 1;
    if (FadeIn(0, 4, 1) == 0) return;
    Exit_No = 5;
    if (Exit_Timer < 0) Exit_Timer = 1;
}

static void Exit_6th(void) {
    // While the loads or the music are unfinished the timer stands still. Example: if the fade
    // took 60 frames, 120 of the 180 are left, and they start counting only when everything here
    // is ready. Scene_Cut skips the rest of the timer, but not the loads.
    if (!Check_PL_Load() || !Check_LDREQ_Queue_BG(bg_w.stage) || !adx_now_playend()) return;
    if (Scene_Cut) Exit_Timer = 0;
    else if (--Exit_Timer > 0) return;
    Exit_No = 6;
    init_omop();
}

static void Exit_7th(void) {
    bg_w.area = 0;
    bg_w.stage = (s8)Battle_Country;
    // Select_Player clears this at the start of each frame and returns it, so 1 is what tells the
    // caller that the select is over.
    SEL_PL_X = 1;
}

// The handicap screen's panels and letter rows.
static void Handicap_1st(void) {
    Exit_No = 8;
    Decide_Stage = 0;
    Menu_Common_Init();
    Setup_Training_Difficulty();
    // SP_No[s][2] is each side's step on this screen: 0 sets the life, 1 waits, 2 chooses the
    // stage, 3 has decided it.
    SP_No[0][2] = SP_No[1][2] = 0;
    effect_66_init(138, 31, 0, 2, -1, -1, (s16)0x8008);
    order(138, 3, 1, Order_Dir[138]);
    effect_66_init(139, 35, 0, 2, 71, 20, 0);
    Order[139] = 5;
    effect_66_init(140, 36, 0, 2, 71, 20, 0);
    Order[140] = 5;
    effect_66_init(141, 37, 0, 2, 71, 21, 0);
    Order[141] = 5;
    for (s16 i = 0; i < 3; i++) {
        effect_66_init((s16)(91 + i), (s16)(28 + i), 0, 2, 71, (s16)(15 + i), 0);
        order(91 + i, 3, 1, Order_Dir[91 + i]);
    }
    for (s16 i = 0; i < 2; i++) {
        effect_66_init((s16)(120 + i), (s16)(32 + i), 0, 2, 71, 18, 0);
        order(120 + i, 2, 1, Order_Dir[120 + i]);
    }
    effect_66_init(122, 34, 0, 2, 71, 19, 0);
    Order[122] = 5;
    effect_99_init(0, 0, 0x7047, 0, 0, 0);
    effect_99_init(1, 0, 0x7047, 1, 1, 0);
    effect_99_init(255, 1, 0x7047, 2, 2, 0);
    effect_99_init(255, 1, 0x70A7, 3, 3, 0);
    effect_99_init(255, 1, 0x70A7, 4, 4, 0);
}

static void stage_panel_in(void) {
    Order[122] = 2;
    Order_Timer[122] = 1;
}

// Undoes the confirmation made in Handicap_1: the side's two panels get their orders the other way
// round and it sets its life again.
static void back_to_life(int s) {
    SP_No[s][2] = 0;
    SE_selected();
    Order[139 + s] = 5;
    Order[120 + s] = 2;
    Order_Timer[120 + s] = 1;
}

// Life handicap: side 0 raises it with left, side 1 with right.
static void Handicap_1(void) {
    int s = ID2 & 1;
    Setup_Pad_or_Stick();
    IO_Result = Check_Menu_Lever((u8)s, 0);
    u16 raise = s == 0 ? DIR_LEFT : DIR_RIGHT;
    u16 lower = s == 0 ? DIR_RIGHT : DIR_LEFT;
    s8 *life = &Vital_Handicap[Present_Mode][s];
    // The handicap stays within 0 to 7; a push against either end changes nothing and makes no
    // sound.
    if ((IO_Result & raise) && *life < HANDICAP_MAX) {
        *life += 1;
        SE_dir_cursor_move();
    } else if ((IO_Result & lower) && *life > 0) {
        *life -= 1;
        SE_dir_cursor_move();
    }
    if ((IO_Result & 0x100) == 0) return;
    SE_selected();
    Order[120 + s] = 5;
    Order[139 + s] = 6;
    Order_Timer[139 + s] = 1;
    // The first side to confirm gets the stage choice (2) and the second waits (1). If both
    // confirm on one frame, side 0 is run first and gets the choice.
    if (SP_No[other(s)][2] == 2) {
        SP_No[s][2] = 1;
    } else {
        SP_No[s][2] = 2;
        stage_panel_in();
    }
}

static void Handicap_2(void) {
    int s = ID2 & 1;
    // Going back is possible only until the stage has been decided.
    if ((new_presses(s) & 0x200) && Decide_Stage == 0) {
        back_to_life(s);
        return;
    }
    // The side that was choosing the stage has gone back to its life, so the waiting side takes
    // the stage choice over.
    if (SP_No[other(s)][2] == 0) {
        SP_No[s][2] = 2;
        stage_panel_in();
    }
}

static void blink_marker(int s) {
    // Runs 0 up to 16 and back to 0 in 32 frames. 15 + 1 masks to 0, which is replaced by 16 and
    // turns the direction; adding 255 to 16 then masks to 15, and the count falls to 0, where it
    // turns again.
    hc3alpha = (u8)((hc3alpha + hc3alphaadd) & 15);
    if (hc3alpha == 0) {
        if (hc3alphaadd == 1) {
            hc3alpha = 16;
            hc3alphaadd = (u8)-1;
        } else {
            hc3alphaadd = 1;
        }
    }
    if (Decide_Stage) return;
    static const f32 marker[2][8] = {
        {88, 90, 88, 98, 100, 90, 116, 112},
        {296, 90, 296, 98, 284, 90, 268, 112},
    };
    f32 pos[8];
    memcpy(pos, marker[s], sizeof pos);
    // Kind 4 draws the four corners as given: the marker is a pointer shape,
    // where kind 2 would fill the box between its first and last corner.
    njdp2d_sort(pos, PrioBase[2], ((uintptr_t)(0x30 + hc3alpha) << 24) | 0xFFFFFF, 4);
}

static s8 stage_step(s8 stage, int step) {
    stage = (s8)(stage + step);
    // Stages go round 0 to 20, with 20 as the random choice, and 17 is skipped in the direction of
    // travel: 16 goes up to 18, 18 down to 16, 20 up to 0 and 0 down to 20.
    if (stage < 0) stage = RANDOM_STAGE;
    if (stage > RANDOM_STAGE) stage = 0;
    if (stage == NO_STAGE_FIGHTER) stage = (s8)(step > 0 ? 18 : 16);
    return stage;
}

// The stage choice copies the switch words for the lever itself: the menu
// task that copies them is gone on this screen, and once the other side has
// set its life and waits nothing else does.
static void Handicap_3(void) {
    int s = ID2 & 1;
    Setup_Pad_or_Stick();
    IO_Result = Check_Menu_Lever((u8)s, 0);
    if (IO_Result & DIR_LEFT) {
        VS_Stage = stage_step(VS_Stage, -1);
        SE_dir_cursor_move();
    } else if (IO_Result & DIR_RIGHT) {
        VS_Stage = stage_step(VS_Stage, 1);
        SE_dir_cursor_move();
    }
    if (IO_Result & 0x100) {
        SP_No[s][2] = 3;
        SE_selected();
        Order[141] = 6;
        Order_Timer[141] = 1;
        Order[122] = 5;
        // Keeps the waiting side from going back to its life after the decision.
        Decide_Stage = 1;
        return;
    }
    // A cancel is no decision: the marker still blinks on that frame.
    if ((IO_Result & 0x200) && Decide_Stage == 0) {
        // Must come before the other side's step: side 1, if it is waiting, takes over later on
        // this same frame and its stage_panel_in replaces this order.
        Order[122] = 5;
        back_to_life(s);
    }
    blink_marker(s);
}

static void Handicap_4(void) {
    // The stage may be decided while the other side is still setting its life, so this waits for
    // both to have left step 0.
    if (SP_No[0][2] == 0 || SP_No[1][2] == 0) return;
    Exit_No = 9;
    S_Timer = 60;
}

static void (*const handicap_steps[4])(void) = {Handicap_1, Handicap_2, Handicap_3, Handicap_4};

static void Handicap_2nd(void) {
    for (int s = 0; s < 2; s++) {
        // The steps learn their side from ID2, so it has to be set before each call.
        ID2 = (s8)s;
        if (SP_No[s][2] < 4) handicap_steps[SP_No[s][2]]();
    }
}

static void Handicap_3rd(void) {
    S_Timer -= 1;
    // The music starts to fade after 51 of the 60 frames.
    if (S_Timer == 9) SsBgmFadeOut(4096);
    if (S_Timer <= 0) Exit_No = 1;
}

static void (*const exit_steps[10])(void) = {Exit_1st, Exit_2nd,     Exit_3rd,     Exit_4th,     Exit_5th,
                                             Exit_6th, Exit_7th,     Handicap_1st, Handicap_2nd, Handicap_3rd};

// ---------------------------------------------------------------------------
// One frame.

static void Sel_PL_Control(void) {
    // Has to come first, because the steps below ask both_human. The screen step follows next,
    // since its first step clears the numbers of the other machines before they run on that frame.
    // The range tests let a machine rest once its number is past its table.
    Setup_Select_Status();
    if (S_No[0] < 4) screen_steps[S_No[0]]();
    if (Face_No[0] < 4) face_steps[Face_No[0]]();
    Move_Face_BG();
    if (SO_No[0] < 3) object_steps[SO_No[0]]();
    // The art steps wait while the face board slides, so the plates come up
    // once the board is out of their way.
    for (int s = 0; s < 2; s++) {
        if (!human(s) || Face_Move) continue;
        ID2 = (s8)s;
        if (SP_No[s][1] < 5) art_steps[SP_No[s][1]]();
    }
    if (Exit_No < 10) exit_steps[Exit_No]();
}

s32 Select_Player(void) {
    SEL_PL_X = 0;
    // While a break-in is under way the whole select stands still, timers included.
    if (Break_Into) return 0;
    Scene_Cut = (u8)Cut_Cut_Cut();
    Sel_PL_Control();
    Switch_Work();
    for (int s = 0; s < 2; s++) {
        if (!human(s)) continue;
        // The choice steps and the plate sounds take their side from ID.
        ID = (s16)s;
        if (SP_No[s][0] < 6) choice_steps[SP_No[s][0]]();
    }
    // Cleared after both sides have run, so each sees a time over on the same frame and it isn't
    // applied again on the next.
    Time_Over = 0;
    return SEL_PL_X;
}
