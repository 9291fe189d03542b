// The menu task: its two dispatch levels, the steps every page shares, the
// menu background, the mode select and the exit question; the lever with
// auto-repeat and the shared cursor mover.
#include "menu.h"
#include <string.h>
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PulPul.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "bg.h"
#include "bg_data.h"
#include "bg_sub.h"
#include "bgm.h"
#include "eff04.h"
#include "eff57.h"
#include "eff61.h"
#include "eff10.h"
#include "eff18.h"
#include "eff40.h"
#include "eff45.h"
#include "eff51.h"
#include "effc4.h"
#include "message.h"
#include "effa8.h"
#include "host/ks_display.h"
#include "host/ks_system.h"
#include "eff38.h"
#include "eff39.h"
#include "eff43.h"
#include "eff58.h"
#include "eff75.h"
#include "effk6.h"
#include "CALDIR.h"
#include "SysDir.h"
#include "Win.h"
#include "appear.h"
#include "color_ram.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "host/store/ks_replay_page.h"
#include "host/store/ks_save.h"
#include <stdio.h>
#include "eff23.h"
#include "eff63.h"
#include "eff64.h"
#include "eff66.h"
#include "eff91.h"
#include "effa0.h"
#include "effa3.h"
#include "Manage.h"
#include "count.h"
#include "PLS02.h"
#include "CPU.h"
#include "host/store/ks_language.h"
#include "host/ks_input.h"
#include "host/net/ks_net.h"
#include "host/store/ks_menu_ext.h"
#include "host/store/ks_sysmsg.h"
#include "njdp2d.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"
#include "texcash.h"

// The button mask 0x4FF0 covers bits 4 to 11 and bit 14, the same nine buttons that
// single_menu_button accepts one at a time. Bits 12, 13 and 15 of a switch word are in neither
// mask, so presses there reach no menu.
enum {
    LEVER_UP = 0x01,
    LEVER_DOWN = 0x02,
    LEVER_BITS = 0x0F,
    MENU_BUTTON_BITS = 0x4FF0,
    REPEAT_FIRST_DELAY = 15,
    REPEAT_LAST_STAGE = 2,
    LR_DELAY_BASE = 3,
};

// Puts the lever repeat of both players back to its slow start and opens the cursor again. Page
// setups call it before they give Menu_Cursor_Move a positive count; called afterwards it would
// zero that count, and the cursor would move while the rows are still coming in.
void Menu_Common_Init(void) {
    for (int p = 0; p < 2; p++) {
        Deley_Shot_No[p] = 0;
        Deley_Shot_Timer[p] = REPEAT_FIRST_DELAY;
    }
    Menu_Cursor_Move = 0;
    r_no_plus = 0;
}

// Takes the same copies of the current and previous switch words as Menu_Task does at the start of
// its frame. Check_Menu_Lever with type 0 and fresh_press work on these copies, not on PLsw.
void Setup_Pad_or_Stick(void) {
    for (int p = 0; p < 2; p++) {
        plsw_00[p] = PLsw[p][0];
        plsw_01[p] = PLsw[p][1];
    }
}

// The held lever repeats after the first delay, then faster for up and down;
// left and right keep one pace.
static u16 lever_repeat(u8 PL_id, u16 held) {
    // Letting go resets both the stage and the delay, so that the next hold starts slowly again
    // instead of at the pace the last one had reached.
    if (held == 0) {
        Deley_Shot_No[PL_id] = 0;
        Deley_Shot_Timer[PL_id] = REPEAT_FIRST_DELAY;
        return 0;
    }
    // The count starts on the frame after the press, because Check_Menu_Lever returns the fresh
    // press itself before it gets here. From 15, fourteen calls return 0 and the fifteenth gives
    // the first repeat.
    if (--Deley_Shot_Timer[PL_id] > 0) {
        return 0;
    }
    // The stage is raised before the table is read, so the first repeat takes its delay from stage
    // 1 and the later ones from stage 2, where it stays.
    if (Deley_Shot_No[PL_id] < REPEAT_LAST_STAGE) {
        Deley_Shot_No[PL_id]++;
    }
    // Up or down reads entry 1 and then 2 of Menu_Deley_Time; left or right alone reads the
    // entries three further on, 4 and then 5. A diagonal counts as up or down because either of
    // those bits is enough.
    s32 ix = Deley_Shot_No[PL_id];
    if ((held & (LEVER_UP | LEVER_DOWN)) == 0) {
        ix += LR_DELAY_BASE;
    }
    Deley_Shot_Timer[PL_id] = Menu_Deley_Time[ix];
    return held;
}

// Gives one player's menu input for this frame, in order of rank: newly pressed buttons, then a
// newly moved lever, then the repeat of a held lever. Call it once per player and frame, since
// each call that reaches lever_repeat counts its timer down by one.
u16 Check_Menu_Lever(u8 PL_id, s16 type) {
    PL_id &= 1;
    u16 now = type == 0 ? plsw_00[PL_id] : PLsw[PL_id][0];
    u16 before = type == 0 ? plsw_01[PL_id] : PLsw[PL_id][1];
    // Only bits that were up in the last frame and are down now remain: with 0x0101 now and 0x0001
    // before, the held lever drops out and 0x0100 is left.
    u16 fresh = now & ~before;
    // The whole fresh word goes back, lever bits included. A button and a lever direction pressed
    // in the same frame therefore give a mixed word such as 0x0101, which MC_Move_Sub takes
    // neither as a move nor as a button.
    if (fresh & MENU_BUTTON_BITS) {
        return fresh;
    }
    if (fresh & LEVER_BITS) {
        return fresh & LEVER_BITS;
    }
    return lever_repeat(PL_id, plsw_00[PL_id] & LEVER_BITS);
}

// A row the cursor never rests on in the current menu.
static s32 row_passed_over(s32 row, s16 cansel_menu) {
    // The row named by the caller is hidden only while a controller is missing. Callers without
    // such a row pass 255, a number no menu row reaches.
    if (row == cansel_menu && Connect_Status == 0) {
        return 1;
    }
    // Rows hidden by menu, whatever controllers are plugged in. D_00796884 must be set before the
    // cursor moves, which is why each page writes it at the top of its routine; a stale value
    // would hide another menu's rows here.
    switch (D_00796884) {
    case MENU_ID_BUTTON_CONFIG:
        return row == 3 || row == 7;
    case MENU_ID_SOUND:
        return row <= 2;
    case MENU_ID_SAVE_LOAD:
        return row == 2;
    // After_Replay passes 255 as its hidden row, so the second condition holds and its middle row
    // is skipped: the cursor goes between rows 0 and 2.
    case MENU_ID_AFTER_REPLAY:
        return row == 1 && cansel_menu != 0;
    default:
        return 0;
    }
}

// menu_max is the last row, not the number of rows. With 7, stepping up from row 0 gives 7 and
// stepping down from row 7 gives 0.
static s32 next_row(s32 row, s32 step, s16 menu_max) {
    row += step;
    if (row < 0) {
        return menu_max;
    }
    if (row > menu_max) {
        return 0;
    }
    return row;
}

// Steps once, then on over hidden rows; a menu whose rows are all hidden
// leaves the cursor where the plain step put it.
static s32 move_row(s32 row, s32 step, s16 menu_max, s16 cansel_menu) {
    row = next_row(row, step, menu_max);
    // Sound menu as an example, with last row 6: down from 6 wraps to 0, and rows 0, 1 and 2 are
    // hidden, so three more steps end on row 3. The bound of menu_max tries is what ends the walk
    // when every row is hidden.
    for (s32 tries = 0; tries < menu_max && row_passed_over(row, cansel_menu); tries++) {
        row = next_row(row, step, menu_max);
    }
    return row;
}

// Compares the whole word, so two buttons pressed in the same frame match no case and count as no
// button at all.
static s32 single_menu_button(u16 sw) {
    switch (sw) {
    case 0x10: case 0x20: case 0x40: case 0x80: case 0x100:
    case 0x200: case 0x400: case 0x800: case 0x4000:
        return 1;
    default:
        return 0;
    }
}

// Turns one player's switch word into a cursor step or a single button and leaves the answer in
// IO_Result, which the pages read afterwards. menu_max is the last row and cansel_menu the row to
// hide without a second controller; only the lowest bit of cursor_id picks the cursor.
u16 MC_Move_Sub(u16 sw, s16 menu_max, s16 cansel_menu, s16 cursor_id) {
    // A positive count means that the page's items are not yet in place. IO_Result is left as it
    // was here, so the 0 that Menu_Task wrote at the start of the frame still stands.
    if (Menu_Cursor_Move > 0) {
        return 0;
    }
    s8 *cursor = &Menu_Cursor_Y[cursor_id & 1];
    // Only a pure up or down moves the cursor. A diagonal such as 0x05 falls through to the button
    // test and comes out as 0.
    if (sw == LEVER_UP || sw == LEVER_DOWN) {
        *cursor = (s8)move_row(*cursor, sw == LEVER_UP ? -1 : 1, menu_max, cansel_menu);
        SE_cursor_move();
        // A move also leaves a non-zero result, 1 or 2. Loops that read the second player only
        // while IO_Result is 0 therefore stop here, and the shared cursor makes one step per frame
        // at most.
        IO_Result = sw;
        return IO_Result;
    }
    // Left and right give 0 here. Pages that use them take them from the switch word itself,
    // through lever_side or a test of their own.
    IO_Result = single_menu_button(sw) ? sw : 0;
    return IO_Result;
}

// ---------------------------------------------------------------------------
// The menu task and the steps every page shares.

enum {
    // The first five values are the steps most pages keep in r_no[2]. Menu_Sub_case1 and
    // Menu_Fade_In_Sub write them directly, so a page with other numbers, as VS_Result is, has to
    // overwrite the step after each of these calls.
    STEP_SETUP = 0,
    STEP_BLACK_HOLD = 1,
    STEP_FADE_IN = 2,
    STEP_RUN = 3,
    STEP_LEAVE = 4,
    BLACK_HOLD_FRAMES = 5,
    FADE_STEP = 25,
    OPAQUE_STEP = 255,
    SLOT_WALL = 78,
    SLOT_ITEMS = 80,
    SLOT_MODE_TITLE = 100,
    SLOT_WINDOW = 138,
    ORDER_SLIDE_IN = 1,
    ORDER_CHANGE = 2,
    ORDER_AT_ONCE = 3,
    ORDER_LEAVE = 4,
    ORDER_SHOW_WALL = 5,
    MENU_MUSIC = 65,
    MENU_TEXTURE_PATTERN = 32560,
    MENU_TEXTURE_KEY = 12,
};

// Has to be called in every frame that is to stay black, as the setup and hold steps do; the
// picture is opened again only by the FadeIn steps that follow.
static void black_frame(void) { FadeOut(1, OPAQUE_STEP, 1); }

// Gives the object in a slot its next command, with a direction or variant and a start delay.
// Places that write Order and Order_Timer directly leave Order_Dir at whatever it was before.
static void set_order(s32 slot, u8 order, u8 dir, u8 timer) {
    Order[slot] = order;
    Order_Dir[slot] = dir;
    Order_Timer[slot] = timer;
}

// Indexed by r_no[0]. State 0 holds the title's pages, 1 the pause menu in battle, 7 the training
// menus and 10 the watch over a training run. Null entries are skipped by Menu_Task, and the order
// must stay, since other routines write these numbers into r_no[0].
static void (*const Menu_Jmp_Tbl[MENU_STATES])(_TASK *) = {
    After_Title,      In_Game,          nullptr,          Wait_Replay_Check, Disp_Auto_Save,
    Suspend_Menu,     Wait_Replay_Load, Training_Menu,    After_Replay,      Disp_Auto_Save2,
    Wait_Pause_in_Tr, Reset_Training,   Reset_Replay,     End_Replay_Menu,   nullptr,
};

// Indexed by r_no[1] in state 0. Three menus compute their target instead of naming it: the mode
// select adds 2 to its row, the option list 9 and the direction list 17. Moving an entry here
// would send those rows to the wrong page.
static void (*const After_Title_Jmp_Tbl[MENU_PAGES])(_TASK *) = {
    Menu_Init,     Mode_Select,  Option_Select,  Option_Select,  Training_Mode,  System_Direction, Load_Replay,
    Option_Select, toSelectGame, Game_Option,    Button_Config,  Screen_Adjust,  Sound_Test,       Memory_Card,
    Extra_Option,  Option_Select, VS_Result,     Save_Replay,    Direction_Menu, Save_Direction,   Load_Direction,
};

// Runs one step of the menu per frame. Everything kept between frames is in the task's r_no, timer
// and free fields, so each routine does its part of a step and returns.
void Menu_Task(_TASK *task_ptr) {
    if (nowSoftReset()) {
        return;
    }
    // Recomputed each frame, so pulling out either controller hides the versus row at once.
    Connect_Status = Interface_Type[0] != 0 && Interface_Type[1] != 0;
    for (int p = 0; p < 2; p++) {
        plsw_00[p] = PLsw[p][0];
        plsw_01[p] = PLsw[p][1];
    }
    // Cleared before any page runs, so a page that reads no input this frame sees 0 and not the
    // button of the frame before.
    IO_Result = 0;
    u8 state = task_ptr->r_no[0];
    if (state < MENU_STATES && Menu_Jmp_Tbl[state] != nullptr) {
        Menu_Jmp_Tbl[state](task_ptr);
    }
}

// A page number past the table is ignored, which leaves the task idle in its state instead of
// jumping through memory behind the table.
void After_Title(_TASK *task_ptr) {
    u8 page = task_ptr->r_no[1];
    if (page < MENU_PAGES) {
        After_Title_Jmp_Tbl[page](task_ptr);
    }
}

// The task stays in its slot while another task runs the mode.
void Suspend_Menu(_TASK *task_ptr) {}
void Wait_Replay_Check(_TASK *task_ptr) {}
void Wait_Replay_Load(_TASK *task_ptr) {}

// Setup step for pages reached straight from the mode select: goes to the black hold, puts the
// cursor where it last stood on this level and sends the mode title away. Callers that want
// another hold time or cursor must set it after this call.
void Menu_in_Sub(_TASK *task_ptr) {
    black_frame();
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    Menu_Common_Init();
    Menu_Cursor_Y[0] = Cursor_Y_Pos[0][1];
    // Entering a page raises the Menu_Suicide entry of the level above and clears the page's own;
    // going back does the reverse. Level 0 is the mode select, 1 its sub-pages and 2 the pages
    // below those.
    Menu_Suicide[0] = 1;
    Order[SLOT_MODE_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_MODE_TITLE] = 1;
}

// Keeps the screen black and counts the hold down. From 5, four calls return 0 and the fifth
// returns 1, once only; callers hang the work that must be done behind the black screen on that 1.
s32 Menu_Sub_case1(_TASK *task_ptr) {
    black_frame();
    if (--task_ptr->timer > 0) {
        return 0;
    }
    task_ptr->r_no[2] = STEP_FADE_IN;
    // The fade has to be initialised here, before the first FadeIn call of the next step.
    FadeInit();
    return 1;
}

// Returns 1 once, on the frame the picture is fully open, after it has moved the page to its
// running step.
s32 Menu_Fade_In_Sub(_TASK *task_ptr) {
    if (!FadeIn(1, FADE_STEP, 1)) {
        return 0;
    }
    task_ptr->r_no[2] = STEP_RUN;
    Suicide[3] = 0;
    return 1;
}

// Fades out and then changes page; call it every frame until it returns 1. free[0] must be 0 on
// the first call, because it records whether this fade has begun.
s32 Exit_Sub(_TASK *task_ptr, s16 cursor_ix, s16 next_routine) {
    // FadeInit runs only on the first call. Repeating it every frame would start the fade over
    // each time and the page would never be left.
    if (task_ptr->free[0] == 0) {
        task_ptr->free[0] = 1;
        FadeInit();
    }
    if (!FadeOut(1, FADE_STEP, 1)) {
        return 0;
    }
    task_ptr->r_no[1] = (u8)next_routine;
    task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    task_ptr->free[0] = 0;
    // Both cursors are stored under the level being left. The mode select takes level 0 back in
    // its setup and the option list level 1, so each menu reopens on the row it was left from.
    Cursor_Y_Pos[0][cursor_ix & 3] = Menu_Cursor_Y[0];
    Cursor_Y_Pos[1][cursor_ix & 3] = Menu_Cursor_Y[1];
    pulpul_stop();
    return 1;
}

// Returns to the option list without a fade: the list's own setup step draws black on the next
// frame and covers the change. The cursor is kept under level 2, unlike Exit_Sub, where the caller
// picks the level.
void Return_Option_Mode_Sub(_TASK *task_ptr) {
    Menu_Suicide[1] = 0;
    Menu_Suicide[2] = 1;
    task_ptr->r_no[1] = 7;
    task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    task_ptr->free[0] = 0;
    Cursor_Y_Pos[0][2] = Menu_Cursor_Y[0];
    Cursor_Y_Pos[1][2] = Menu_Cursor_Y[1];
}

static void set_steps(u8 *no, u8 a, u8 b, u8 c, u8 d) {
    no[0] = a;
    no[1] = b;
    no[2] = c;
    no[3] = d;
}

// Sends the game, entry and menu tasks back to the mode select. From After_Replay the Menu_Init
// call here runs outside the page state and builds no background; with r_no zeroed, the next frame
// enters page 0, which is Menu_Init again, and this time the background is built.
void Back_to_Mode_Select(_TASK *task_ptr) {
    black_frame();
    set_steps(G_No, 2, 12, 0, 0);
    set_steps(E_No, 1, 2, 2, 0);
    System_all_clear_Level_B();
    Menu_Init(task_ptr);
    set_steps(task_ptr->r_no, 0, 0, 0, 0);
    BGM_Request_Code_Check(MENU_MUSIC);
}

// Handles the answer to a question such as quitting: 1 for yes, which resets and returns -1, and 0
// for no, which returns 1. Any other value means nothing has been decided, and the caller asks
// again on the next frame.
s32 Yes_No_Cursor_Move_Sub(_TASK *task_ptr) {
    switch (xb_GetStartBackPress(Pause_ID)) {
    case 1:
        Soft_Reset_Sub();
        SE_selected();
        return -1;
    case 0:
        // Step 1 is where both callers rebuild their item list, and they take the cursor from
        // Cursor_Y_Pos[0][0]. The 2 stored below therefore puts it back on the third item, the one
        // that opened the question.
        task_ptr->r_no[2] = 1;
        Menu_Suicide[0] = 0;
        Menu_Suicide[1] = 1;
        Cursor_Y_Pos[0][0] = 2;
        SE_selected();
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------
// The menu background.

void bg_etc_write_ex(s16 type) {
    Family_Init();
    Scrn_Pos_Init();
    Zoomf_Init();
    scr_sc = 1.0f;
    // The layers' scroll is camera centre minus half the screen, as on every
    // other screen: before the first stage, opening or screen background is
    // set up the offset is still 0, which would leave the menu 192 pixels
    // to the left when the opening was skipped before it began.
    bg_w.pos_offset = 192;
    // All four layers lose their speeds, limits and corrections, so nothing left over from a stage
    // or another screen goes on scrolling the menu background.
    for (int l = 0; l < 4; l++) {
        BGW *w = &bg_w.bgw[l];
        w->fam_no = (s16)l;
        w->speed_x = w->speed_y = 0;
        w->r_limit = w->l_limit = w->r_limit2 = w->l_limit2 = 0;
        w->y_limit = w->y_limit2 = 0;
        w->max_x_limit = 0;
        memset(w->hos_xy, 0, sizeof w->hos_xy);
    }
    // The remainder keeps both table lookups within seven entries for any type that is not
    // negative; Menu_Init uses entry 2.
    const s32 *pos = bg_pos_tbl2[type % 7][0];
    BGW *w = &bg_w.bgw[0];
    // The displayed, scrolled and correction positions all start equal. start_background_slide
    // counts its targets from the scrolled one, so it must be in step with the others from the
    // start.
    for (int a = 0; a < 2; a++) {
        w->xy[a].disp.pos = w->wxy[a].disp.pos = w->hos_xy[a].disp.pos = (s16)pos[a];
    }
    w->pos_x_work = w->old_pos_x = (s16)pos[0];
    w->pos_y_work = (s16)pos[1];
    w->speed_x = msp2[type % 7][0][0];
    w->speed_y = msp2[type % 7][0][1];
    base_y_pos = 40;
}

// The common start of all menus. In the page state it also builds the menu background; in battle
// and training it only resets the cursor, the group flags and the stored positions. It chooses
// r_no[1] itself, so callers that want another page, such as VS_Result and Training_Init, write it
// afterwards.
void Menu_Init(_TASK *task_ptr) {
    // Only the in-battle menus have a controller-removed step. The cause of
    // the last pause outlives it (a soft reset can come in the middle of a
    // controller-removed pause), and in the menu pages step 4 is the
    // training choice, not the mode select.
    bool pad_gone = task_ptr->r_no[0] == MENU_STATE_IN_GAME && Pause_Type == 2;
    task_ptr->r_no[1] = pad_gone ? 4 : 1;
    task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    Menu_Cursor_Y[0] = Menu_Cursor_Y[1] = 0;
    memset(Menu_Suicide, 0, sizeof Menu_Suicide);
    memset(Unsubstantial_BG, 0, sizeof Unsubstantial_BG);
    // Forgets the stored rows of player 0 on all levels. Returning to a page through here
    // therefore starts at the top row, while a return through Exit_Sub keeps its place.
    memset(Cursor_Y_Pos[0], 0, sizeof Cursor_Y_Pos[0]);
    All_Clear_Suicide();
    pulpul_stop();
    if (task_ptr->r_no[0] == MENU_STATE_PAGES) {
        black_frame();
        bg_etc_write_ex(2);
        Setup_BG_General();
        Setup_Virtual_BG(0, 512, 0);
        Setup_BG(1, 512, 0);
        Setup_BG(2, 512, 0);
        // Has to follow bg_etc_write_ex, which sets the base height to 40; the menu pages use 0.
        base_y_pos = 0;
        Order[SLOT_WALL] = ORDER_SHOW_WALL;
        Order_Timer[SLOT_WALL] = 1;
        effect_57_init(SLOT_WALL, 0, 0, 69, 0);
        load_any_texture_patnum(MENU_TEXTURE_PATTERN, MENU_TEXTURE_KEY, 0);
    }
    // Started for every kind of menu. The routines that begin a mode end slot 6 again with
    // cpExitTask, so the screen saver does not run on into play.
    cpReadyTask(6, Saver_Task);
}

// ---------------------------------------------------------------------------
// The mode select.

enum {
    // The order of the rows is also their arithmetic: rows 2 to 5 become pages 4 to 7 by adding 2.
    // A new row put in between would have to move the page table as well.
    MODE_ARCADE,
    MODE_VERSUS,
    MODE_TRAINING,
    MODE_SYSTEM_DIRECTION,
    MODE_REPLAY,
    MODE_OPTION,
    MODE_NETWORK,
    MODE_EXIT_GAME,
    MODE_ROWS,
    PAGE_EXIT_QUESTION = 8,
    // These are values of IO_Result, and they hold for every menu in this section and below. 0x100
    // is also what opens the pause menu and 0x200 takes a step back.
    CONFIRM = 0x100,
    CANCEL = 0x200,
};

static void mode_select_setup(_TASK *task_ptr) {
    black_frame();
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    // Back to the player's own settings: nearly all option code picks its record as
    // save_w[Present_Mode % 6], so 1 here selects set 1. Versus over the network, replay and the
    // two trainings change it to 2, 3, 4 and 5.
    Mode_Type = 0;
    Present_Mode = 1;
    // The entry task is started only when it is not already running, so coming back from a
    // sub-page does not set its steps back.
    if (task[1].condition != 1) {
        set_steps(E_No, 1, 2, 2, 0);
        cpReadyTask(1, Entry_Task);
    }
    Menu_Common_Init();
    memset(Menu_Suicide, 0, sizeof Menu_Suicide);
    Clear_Personal_Data(0);
    Clear_Personal_Data(1);
    Menu_Cursor_Y[0] = Cursor_Y_Pos[0][0];
    // The rows of the deeper levels are forgotten, so every sub-menu entered from here opens on
    // its first row, while this menu's own row was restored just above.
    Cursor_Y_Pos[0][1] = Cursor_Y_Pos[0][2] = Cursor_Y_Pos[0][3] = 0;
    Order[SLOT_WINDOW] = ORDER_LEAVE;
    Order_Timer[SLOT_WINDOW] = 1;
    // The handicaps of all four sets go to 7, the top of the range that replay_record_playable
    // accepts.
    for (int set = 0; set < 4; set++) {
        Vital_Handicap[set][0] = Vital_Handicap[set][1] = 7;
    }
    VS_Stage = 20;
    for (int i = 0; i < 4; i++) {
        Message_Data[i].order = 3;
    }
    effect_57_init(SLOT_MODE_TITLE, 0, 0, 63, 2);
    set_order(SLOT_MODE_TITLE, ORDER_SLIDE_IN, 8, 1);
    effect_04_init(0, 0, 0, 72);
    for (int r = 0; r < MODE_ROWS; r++) {
        effect_61_init(0, (s16)(SLOT_ITEMS + r), 0, 0, (s16)r, (s16)r, 0x7047);
        // The start delays rise with the row, 20 for the first and 27 for the last, so the rows
        // slide in one after another.
        set_order(SLOT_ITEMS + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    // Set after Menu_Common_Init has zeroed it. While it is positive MC_Move_Sub refuses input, so
    // nobody can choose a row that is still sliding in.
    Menu_Cursor_Move = MODE_ROWS;
}

// Writes the human flag in both places that hold it, the fighter's work and Operator_Status.
// Changing only one would leave code that reads the other with a different idea of who is playing.
static void set_operators(s32 side, s32 human) {
    plw[side].wu.operator_ = (u8)human;
    Operator_Status[side] = (s8)human;
}

// The side that pressed confirm becomes the human player and the champion, and acting ^ 1 turns 0
// into 1 and 1 into 0 for the computer's side. The menu task is only suspended; advancing G_No[2]
// lets the game go on.
static void start_arcade(_TASK *task_ptr, s16 acting) {
    task_ptr->r_no[0] = MENU_STATE_SUSPEND;
    G_No[2]++;
    Mode_Type = 0;
    cpExitTask(6);
    Champion = (s8)acting;
    set_operators(acting, 1);
    set_operators(acting ^ 1, 0);
    // The grade record is started afresh only when that side has no continue coin counted, so a
    // continued run keeps its record.
    if (Continue_Coin[acting] == 0) {
        grade_check_work_1st_init(acting, 0);
    }
}

// Both machines of a network game run its versus as the network mode on the
// network set, which holds the session's records; the session lasts the
// whole game on both, so they agree on every frame, rollbacks included.
static void enter_versus_mode(void) {
    // A network session moves to option set 2 as well as to mode 2. A local versus leaves
    // Present_Mode alone and so plays with the set chosen by the mode select, set 1.
    if (ks_net_active()) {
        Mode_Type = 2;
        Present_Mode = 2;
        return;
    }
    Mode_Type = 1;
}

// Starts a versus: both sides human, all four grade records cleared, and the game sent to step 12,
// 1. vs_rematch repeats the same game steps from the result page, so a change here usually belongs
// there too.
void Setup_VS_Mode(_TASK *task_ptr) {
    task_ptr->r_no[0] = MENU_STATE_SUSPEND;
    cpExitTask(6);
    set_operators(0, 1);
    set_operators(1, 1);
    grade_check_work_1st_init(0, 0);
    grade_check_work_1st_init(0, 1);
    grade_check_work_1st_init(1, 0);
    grade_check_work_1st_init(1, 1);
    Setup_Training_Difficulty();
    G_No[1] = 12;
    G_No[2] = 1;
    enter_versus_mode();
    cpExitTask(3);
}

// Starts the way out of the mode select. The target waits in free[1] while Exit_Sub fades, and
// free[0] is cleared because Exit_Sub takes it as the sign that its fade is already under way.
static void leave_to_page(_TASK *task_ptr, u8 page) {
    task_ptr->r_no[2] = STEP_LEAVE;
    task_ptr->free[0] = 0;
    task_ptr->free[1] = page;
}

static void mode_select_confirm(_TASK *task_ptr, s16 acting) {
    SE_selected();
    s8 row = Menu_Cursor_Y[0];
    switch (row) {
    case MODE_ARCADE:
        start_arcade(task_ptr, acting);
        break;
    case MODE_VERSUS:
        Setup_VS_Mode(task_ptr);
        break;
    case MODE_TRAINING:
    case MODE_SYSTEM_DIRECTION:
    case MODE_REPLAY:
    case MODE_OPTION:
        // Training is row 2 and page 4, the option list row 5 and page 7.
        leave_to_page(task_ptr, (u8)(row + 2));
        break;
    case MODE_NETWORK:
        // Only opens the network page. From the next frame on, mode_select_run asks ks_net_page(0)
        // first and leaves the menu's own input alone while that returns non-zero.
        ks_net_page(1);
        break;
    case MODE_EXIT_GAME:
        leave_to_page(task_ptr, PAGE_EXIT_QUESTION);
        break;
    default:
        break;
    }
}

// Player 0's lever first; player 1's only when player 0's did nothing.
static s16 mode_select_input(void) {
    // Returns the player whose input counted, which start_arcade needs to know who plays. With no
    // input it returns 1, and this has no effect because the caller uses the value only after a
    // confirm.
    for (s16 p = 0; p < 2; p++) {
        u16 sw = Check_Menu_Lever((u8)p, 0);
        if (Menu_Cursor_Move <= 0) {
            MC_Move_Sub(sw, MODE_ROWS - 1, MODE_VERSUS, 0);
        }
        if (IO_Result != 0) {
            return p;
        }
    }
    return 1;
}

static void mode_select_run(_TASK *task_ptr) {
    if (ks_net_page(0)) {
        return;
    }
    // The second controller can be pulled out while the cursor stands on versus, where
    // row_passed_over only helps on a move. The cursor is pushed to the next row and the frame's
    // input is dropped, so a confirm in that frame cannot start a versus.
    if (Connect_Status == 0 && Menu_Cursor_Y[0] == MODE_VERSUS) {
        Menu_Cursor_Y[0] = MODE_TRAINING;
        return;
    }
    s16 acting = mode_select_input();
    if (IO_Result == CONFIRM) {
        mode_select_confirm(task_ptr, acting);
    } else if (IO_Result == CANCEL) {
        Soft_Reset_Sub();
    }
}

void Mode_Select(_TASK *task_ptr) {
    D_00796884 = MENU_ID_MODE_SELECT;
    switch (task_ptr->r_no[2]) {
    case STEP_SETUP:
        mode_select_setup(task_ptr);
        break;
    case STEP_BLACK_HOLD:
        // The 1 comes only once, at the end of the black hold, so the wall picture changes and the
        // two load checks run while nothing can be seen.
        if (Menu_Sub_case1(task_ptr)) {
            set_order(SLOT_WALL, ORDER_CHANGE, 0, 1);
            checkAdxFileLoaded();
            checkSelObjFileLoaded();
        }
        break;
    case STEP_FADE_IN:
        Menu_Fade_In_Sub(task_ptr);
        break;
    case STEP_RUN:
        mode_select_run(task_ptr);
        break;
    // Every step past the running one is the way out: the fade goes on each frame until Exit_Sub
    // has moved r_no[1] to the page kept in free[1].
    default:
        Exit_Sub(task_ptr, 0, task_ptr->free[1]);
        break;
    }
}

// ---------------------------------------------------------------------------
// The "EXIT GAME" question.

enum {
    // Steps 0 to 3 have the common numbers, and Menu_in_Sub relies on step 1 being the black hold.
    // The numbers from 8 up are private to this page.
    EXIT_STEP_ANSWER = 3,
    EXIT_STEP_FADE_OUT = 8,
    EXIT_STEP_NO = 9,
    EXIT_STEP_YES = 10,
    EXIT_STEP_END = 11,
    EXIT_STEP_DONE = 12,
    EXIT_HOLD_FRAMES = 16,
    EXIT_BLACK_FRAMES = 4,
};

void jmpRebootProgram(void) { Reboot_Program(""); }

// Drawn anew every frame, from the last black one until the fade-out has finished, because the
// text is not an effect that stays up by itself.
static void exit_question_message(void) { xb_DrawSystemMessage(0, 130, 140, 22); }

static void exit_question_answer(_TASK *task_ptr) {
    u16 fresh = (u16)((plsw_00[0] & ~plsw_01[0]) | (plsw_00[1] & ~plsw_01[1]));
    // Either player may answer. If confirm and cancel arrive in the same frame, from one player or
    // from both, the sum is 0x300 and counts as no answer.
    u16 answer = fresh & (CONFIRM | CANCEL);
    if (answer != CONFIRM && answer != CANCEL) {
        return;
    }
    if (answer == CONFIRM) {
        SsBgmFadeOut(3276);
        // Remembers the yes while the picture fades; the end of the fade-out reads it to choose
        // between leaving the program and going back. The setup step cleared it, so a cancel
        // leaves it at 0.
        task_ptr->free[0] = 1;
    }
    SE_selected();
    FadeInit();
    task_ptr->r_no[2] = EXIT_STEP_FADE_OUT;
}

// The last frames: four black frames drawn within this one, then the program ends.
static void exit_program(void) {
    xb_ApplyDisplaySize();
    for (int i = 0; i < EXIT_BLACK_FRAMES; i++) {
        // The first pass draws into the frame that is already open when this step runs. Each pass
        // closes its frame at the end, so the later ones must open a new one before they draw.
        if (i > 0) {
            njdp2d_init();
            render_start();
        }
        black_frame();
        xb_DrawExitScreen();
        xb_DrawButtonImages();
        njdp2d_draw(24);
        render_end();
        xb_EndFrame(0);
    }
    // The sound system is shut down only after the last frame has been handed over and before the
    // program is ended.
    Exit_sound_system();
    jmpRebootProgram();
}

void toSelectGame(_TASK *task_ptr) {
    switch (task_ptr->r_no[2]) {
    case STEP_SETUP:
        // A soft reset is kept out while the question is open. The answer no lifts this again; the
        // answer yes leaves it on to the end of the program.
        Forbid_Reset = 1;
        Menu_in_Sub(task_ptr);
        Setup_BG(1, 512, 0);
        effect_66_init(SLOT_WINDOW, 8, 1, 0, -1, -1, (s16)0x800E);
        Order[SLOT_WINDOW] = ORDER_AT_ONCE;
        Order_Timer[SLOT_WINDOW] = 1;
        task_ptr->free[0] = 0;
        // Must stay behind Menu_in_Sub, which has just set the ordinary hold of 5 frames; this
        // page stays black for 16.
        task_ptr->timer = EXIT_HOLD_FRAMES;
        break;
    case STEP_BLACK_HOLD:
        black_frame();
        if (--task_ptr->timer <= 0) {
            task_ptr->r_no[2] = STEP_FADE_IN;
            FadeInit();
            exit_question_message();
        }
        break;
    case STEP_FADE_IN:
        exit_question_message();
        if (FadeIn(1, FADE_STEP, 1)) {
            task_ptr->r_no[2] = EXIT_STEP_ANSWER;
        }
        break;
    case EXIT_STEP_ANSWER:
        exit_question_message();
        exit_question_answer(task_ptr);
        break;
    case EXIT_STEP_FADE_OUT:
        exit_question_message();
        if (FadeOut(1, FADE_STEP, 1)) {
            task_ptr->r_no[2] = task_ptr->free[0] ? EXIT_STEP_YES : EXIT_STEP_NO;
        }
        break;
    // Returns to the mode select by hand, without Exit_Sub, because the picture has already been
    // faded out by the step before.
    case EXIT_STEP_NO:
        task_ptr->r_no[1] = 1;
        task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
        task_ptr->free[0] = 0;
        Menu_Suicide[0] = 0;
        Menu_Suicide[1] = 1;
        black_frame();
        Forbid_Reset = 0;
        break;
    // The display is reset and the exit picture loaded in one frame and the program left in the
    // next, so exit_program finds the picture ready when it draws.
    case EXIT_STEP_YES:
        black_frame();
        xb_ResetDeviceOneBackBuffer();
        xb_LoadExitScreen();
        task_ptr->r_no[2] = EXIT_STEP_END;
        break;
    case EXIT_STEP_END:
        exit_program();
        // The step after this does nothing, so if exit_program does come back, the exit is not run
        // a second time.
        task_ptr->r_no[2] = EXIT_STEP_DONE;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The option list.

enum {
    SLOT_OPTION_TITLE = 79,
    SLOT_GAME_OPTION_TITLE = 106,
    SLOT_BUTTON_TITLE = 107,
    SLOT_GAME_OPTION_VALUES = 93,
    SLOT_LANGUAGE_VALUE = 103,
    PAGE_MODE_SELECT = 1,
    PAGE_OPTION_LIST = 7,
    PAGE_GAME_OPTION = 9,
    PAGE_BUTTON_CONFIG = 10,
    PAGE_MEMORY_CARD = 13,
    // The option list's row plus this number is the page: row 0 opens page 9, the game options,
    // and row 5 opens page 14, the extra options.
    OPTION_PAGE_BASE = 9,
    LEVER_LEFT = 0x04,
    LEVER_RIGHT = 0x08,
    SMALL_FONT = 0x70A7,
    LARGE_FONT = 0x7047,
};

static void memory_card_exit_check(_TASK *task_ptr);

// Reads the flag from the set now in use. It decides three things that must agree: the number of
// rows shown, the texts used and the last row the cursor reaches.
static u8 option_list_unlocked(void) { return save_w[Present_Mode % 6].Extra_Option != 0; }

static void option_list_setup(_TASK *task_ptr) {
    black_frame();
    Menu_Common_Init();
    task_ptr->timer = BLACK_HOLD_FRAMES;
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    Order[SLOT_MODE_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_MODE_TITLE] = 1;
    set_order(SLOT_WALL, ORDER_CHANGE, 0, 1);
    Menu_Cursor_Y[0] = Cursor_Y_Pos[0][1];
    Menu_Suicide[0] = 1;
    Menu_Suicide[1] = 0;
    effect_57_init(SLOT_OPTION_TITLE, 1, 0, 63, 2);
    set_order(SLOT_OPTION_TITLE, ORDER_SLIDE_IN, 8, 1);
    u8 unlocked = option_list_unlocked();
    // Seven rows with the extra options and six without. The texts come from two separate runs,
    // starting at 8 and at 48, because the shorter list has no extra-option entry before its exit
    // row.
    s32 rows = unlocked ? 7 : 6;
    effect_04_init(1, unlocked ? 1 : 4, 0, 72);
    for (s32 r = 0; r < rows; r++) {
        effect_61_init(0, (s16)(SLOT_ITEMS + r), 0, 1, (s16)((unlocked ? 8 : 48) + r), (s16)r, LARGE_FONT);
        set_order(SLOT_ITEMS + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    Menu_Cursor_Move = (s8)rows;
}

// Player 0's lever first; player 1's only when player 0's did nothing.
static void shared_cursor_input(s16 menu_max) {
    // Both players move the one cursor. The loop ends as soon as a player has done something, so
    // the second player cannot replace the first player's choice in the same frame.
    for (u8 p = 0; p < 2 && IO_Result == 0; p++) {
        u16 sw = Check_Menu_Lever(p, 0);
        if (Menu_Cursor_Move <= 0) {
            MC_Move_Sub(sw, menu_max, 255, 0);
        }
    }
}

// The screen offsets as the screen-adjust page edits them.
static void stage_screen_offsets(void) {
    // Fills the delay line so that the screen-adjust page starts on the offset now shown: an
    // offset of 8 gives 8, 8 and 2, and screen_delay_lines turns the 2 back into 4 * 2 = 8.
    // Without this the picture would jump when the page opens.
    X_Adjust_Buff[0] = X_Adjust_Buff[1] = X_Adjust;
    X_Adjust_Buff[2] = X_Adjust / 4;
    Y_Adjust_Buff[0] = Y_Adjust_Buff[1] = Y_Adjust;
    Y_Adjust_Buff[2] = Y_Adjust / 4;
    for (int i = 1; i < 4; i++) {
        Correct_X[i] = Correct_X[0];
        Correct_Y[i] = Correct_Y[0];
    }
}

static void option_list_back_to_mode_select(_TASK *task_ptr) {
    task_ptr->r_no[1] = PAGE_MODE_SELECT;
    task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    Menu_Suicide[0] = 0;
    Menu_Suicide[1] = 1;
    task_ptr->free[0] = 0;
    Order[SLOT_OPTION_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_OPTION_TITLE] = 4;
    // When an option has changed and automatic saving is on, the task goes through the auto-save
    // state instead of straight to the mode select. Its last step, DAS_4th, sets the mode select
    // page and lifts Forbid_Reset again.
    if (Check_Change_Contents() && save_w[Present_Mode % 6].Auto_Save) {
        task_ptr->r_no[0] = 4;
        task_ptr->r_no[1] = 0;
        Forbid_Reset = 1;
        Copy_Check_w();
    }
}

static void option_list_run(_TASK *task_ptr) {
    // One less than the number of rows built by option_list_setup; this last row is the exit and
    // does the same as cancel.
    s16 last_row = option_list_unlocked() ? 6 : 5;
    shared_cursor_input(last_row);
    if (IO_Result != CONFIRM && IO_Result != CANCEL) {
        return;
    }
    SE_selected();
    if (IO_Result == CANCEL || Menu_Cursor_Y[0] == last_row) {
        option_list_back_to_mode_select(task_ptr);
        return;
    }
    task_ptr->r_no[2] = STEP_LEAVE;
    task_ptr->free[0] = 0;
    // Done on the way to any of the option pages, because at this point the target is not yet
    // looked at; only the screen-adjust page uses the result.
    stage_screen_offsets();
}

void Option_Select(_TASK *task_ptr) {
    D_00796884 = 0;
    switch (task_ptr->r_no[2]) {
    case STEP_SETUP:
        option_list_setup(task_ptr);
        break;
    case STEP_BLACK_HOLD:
        if (Menu_Sub_case1(task_ptr)) {
            checkSelObjFileLoaded();
        }
        break;
    case STEP_FADE_IN:
        Menu_Fade_In_Sub(task_ptr);
        break;
    case STEP_RUN:
        option_list_run(task_ptr);
        break;
    default:
        // The row is still in Menu_Cursor_Y[0] during the fade, since no input is read in this
        // step, so the target stays the same from call to call.
        Exit_Sub(task_ptr, 1, (s16)(Menu_Cursor_Y[0] + OPTION_PAGE_BASE));
        break;
    }
}

// ---------------------------------------------------------------------------
// Game options.

// One step of a value over 0 to max with wrap; a staged value outside the
// range steps back into it (right to 0, left to the maximum).
static s8 step_value(s8 value, s32 max, s32 right) {
    // With a maximum of 3, right takes 2 to 3 and 3 to 0, and left takes 0 to 3. A staged 9 goes
    // to 0 on right and to 3 on left, so one step is enough to repair it.
    if (right) {
        return (value >= max || value < 0) ? 0 : (s8)(value + 1);
    }
    return (value <= 0 || value > max) ? (s8)max : (s8)(value - 1);
}

// Reduces a switch word to -1, 0 or 1. A button pressed together with the lever gives 0, so
// confirming while leaning on the lever does not also change a value; with both side bits set,
// left wins.
static s32 lever_side(u16 sw) {
    if (sw & MENU_BUTTON_BITS) {
        return 0;
    }
    if (sw & LEVER_LEFT) {
        return -1;
    }
    return (sw & LEVER_RIGHT) ? 1 : 0;
}

// Rows 0 to 9 step the staged values in Convert_Buff, row 10 steps the language, and the two rows
// below, default and exit, have nothing to change.
void GO_Move_Sub_LR(u16 sw, s16 cursor_id) {
    s32 side = lever_side(sw);
    if (side == 0) {
        return;
    }
    s8 row = Menu_Cursor_Y[cursor_id & 1];
    if (row == 10) {
        ks_language_step(side);
        return;
    }
    if (row < 0 || row > 9) {
        return;
    }
    s8 *value = &Convert_Buff[0][0][row];
    *value = step_value(*value, Game_Option_Index_Data[row], side > 0);
    SE_dir_cursor_move();
}

// Either player's lever works on cursor 0, which the two share on this page. Row 12 is the last of
// thirteen.
s32 Game_Option_Sub(s16 PL_id) {
    u16 sw = Check_Menu_Lever((u8)PL_id, 0);
    if (Menu_Cursor_Move <= 0) {
        MC_Move_Sub(sw, 12, 255, 0);
    }
    GO_Move_Sub_LR(sw, 0);
    return IO_Result;
}

// Common beginning of the pages under the option list. It zeroes Menu_Cursor_Move, so a page sets
// its own count after this call.
static void third_level_setup(_TASK *task_ptr) {
    black_frame();
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    Menu_Common_Init();
}

// Sends the option title away, changes the wall picture and hands over from group 1, the list, to
// group 2, the page.
static void option_page_leaves_list(u8 wall_picture) {
    Order[SLOT_OPTION_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_OPTION_TITLE] = 1;
    set_order(SLOT_WALL, ORDER_CHANGE, wall_picture, 1);
    Menu_Suicide[1] = 1;
    Menu_Suicide[2] = 0;
}

static void game_option_setup(_TASK *task_ptr) {
    third_level_setup(task_ptr);
    option_page_leaves_list(2);
    Menu_Cursor_Y[0] = Menu_Cursor_Y[1] = 0;
    effect_57_init(SLOT_GAME_OPTION_TITLE, 7, 0, 63, 2);
    set_order(SLOT_GAME_OPTION_TITLE, ORDER_SLIDE_IN, 8, 1);
    // The slot ranges follow on from each other: labels in 80 to 92, the ten values in 93 to 102
    // and the language value in 103. Another row would run into the values, so all three ranges
    // would have to move.
    for (s32 r = 0; r < 13; r++) {
        effect_61_init(0, (s16)(SLOT_ITEMS + r), 0, 2, Game_Option_Row_Data[r], (s16)r, SMALL_FONT);
        set_order(SLOT_ITEMS + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    Menu_Cursor_Move = 10;
    for (s32 r = 0; r < 10; r++) {
        effect_64_init((s16)(SLOT_GAME_OPTION_VALUES + r), 0, 2, Setup_Index_64[r], (s16)r, SMALL_FONT, (s16)(r + 1),
                       0, 0);
        set_order(SLOT_GAME_OPTION_VALUES + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    effect_63_init(SLOT_LANGUAGE_VALUE, 0, 2, 4, 10);
    set_order(SLOT_LANGUAGE_VALUE, ORDER_SLIDE_IN, 4, 30);
}

// The common steps of a third-level page around its running step.
static void run_page_steps(_TASK *task_ptr, void (*setup)(_TASK *), void (*run)(_TASK *)) {
    // Steps above the running one do nothing here. A page that has more of them, as the save and
    // load page does, must catch them before it calls this.
    switch (task_ptr->r_no[2]) {
    case STEP_SETUP:
        setup(task_ptr);
        break;
    case STEP_BLACK_HOLD:
        Menu_Sub_case1(task_ptr);
        break;
    case STEP_FADE_IN:
        Menu_Fade_In_Sub(task_ptr);
        break;
    case STEP_RUN:
        run(task_ptr);
        break;
    default:
        break;
    }
}

// Both players are read in each frame, each followed at once by the exit check. If player 1
// leaves, r_no[1] is already the option list, the second check finds no matching page, and the
// page is not left twice.
static void game_option_run(_TASK *task_ptr) {
    Game_Option_Sub(0);
    Button_Exit_Check(task_ptr, 0);
    Game_Option_Sub(1);
    Button_Exit_Check(task_ptr, 1);
    Save_Game_Data();
}

void Game_Option(_TASK *task_ptr) {
    D_00796884 = 0;
    run_page_steps(task_ptr, game_option_setup, game_option_run);
}

// The ten game options of set 1 back to their defaults.
static void game_options_default(void) {
    // The defaults go straight into set 1 and not through the staged values, and Copy_Save_w
    // follows once all ten are in place. The language row is not part of this and keeps its
    // choice.
    _SAVE_W *set = &save_w[1];
    set->Difficulty = Game_Default_Data.Difficulty;
    set->Time_Limit = Game_Default_Data.Time_Limit;
    set->Battle_Number[0] = Game_Default_Data.Battle_Number[0];
    set->Battle_Number[1] = Game_Default_Data.Battle_Number[1];
    set->Damage_Level = Game_Default_Data.Damage_Level;
    set->Handicap = Game_Default_Data.Handicap;
    set->Partner_Type[0] = Game_Default_Data.Partner_Type[0];
    set->Partner_Type[1] = Game_Default_Data.Partner_Type[1];
    set->GuardCheck = Game_Default_Data.GuardCheck;
    set->AnalogStick = Game_Default_Data.AnalogStick;
    Copy_Save_w();
}

static void option_page_return(_TASK *task_ptr, s32 title_slot) {
    SE_selected();
    Return_Option_Mode_Sub(task_ptr);
    Order[title_slot] = ORDER_LEAVE;
    Order_Timer[title_slot] = 4;
}

// One exit check for three pages, told apart by r_no[1]. Cancel leaves from any row; confirm acts
// only on the rows each page names, so a confirm on an ordinary setting does nothing.
void Button_Exit_Check(_TASK *task_ptr, s16 PL_id) {
    if (IO_Result != CONFIRM && IO_Result != CANCEL) {
        return;
    }
    u8 cancel = IO_Result == CANCEL;
    switch (task_ptr->r_no[1]) {
    case PAGE_GAME_OPTION:
        if (cancel || Menu_Cursor_Y[0] == 12) {
            option_page_return(task_ptr, SLOT_GAME_OPTION_TITLE);
        } else if (Menu_Cursor_Y[0] == 11) {
            SE_selected();
            game_options_default();
        }
        break;
    case PAGE_MEMORY_CARD:
        memory_card_exit_check(task_ptr);
        break;
    case PAGE_BUTTON_CONFIG: {
        // The two players have a cursor each on the button page, so the row comes from the one who
        // pressed. The game options above use the shared cursor 0 instead.
        s8 row = Menu_Cursor_Y[PL_id & 1];
        if (cancel || row == 10) {
            option_page_return(task_ptr, SLOT_BUTTON_TITLE);
        } else if (row == 9) {
            SE_selected();
            // Only the buttons of the player who asked go back to their defaults, and they are
            // saved at once.
            Setup_IO_ConvDataDefault(PL_id & 1);
            Save_Game_Data();
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Button configuration.

enum {
    BUTTON_ROW_VIBRATION = 8,
    BUTTON_LAST_ASSIGNMENT = 11,
};

// Rows 0 to 7 hold a button assignment from 0 to 11 that wraps round; row 8 is the vibration
// switch, which either direction turns over. The rows below, default and exit, are kept out by the
// range test.
void Button_Move_Sub_LR(u16 sw, s16 cursor_id) {
    s32 side = lever_side(sw);
    s16 p = cursor_id & 1;
    s8 row = Menu_Cursor_Y[p];
    if (side == 0 || row < 0 || row > BUTTON_ROW_VIBRATION) {
        return;
    }
    s8 *value = &Convert_Buff[1][p][row];
    if (row == BUTTON_ROW_VIBRATION) {
        *value = *value ? 0 : 1;
        // Switching vibration on sends one out at once, so the player can feel that it works.
        if (*value) {
            pp_vib_on(p, &pulreq[Menu_Vib_Request]);
        } else if (side < 0) {
            pulpul_stop2(p);
        }
    } else {
        *value = step_value(*value, BUTTON_LAST_ASSIGNMENT, side > 0);
    }
    SE_dir_cursor_move();
}

s32 Button_Config_Sub(s16 PL_id) {
    s16 p = PL_id & 1;
    u16 sw = Check_Menu_Lever((u8)p, 0);
    if (Menu_Cursor_Move <= 0) {
        MC_Move_Sub(sw, 10, 255, p);
    }
    Button_Move_Sub_LR(sw, p);
    // Without a device that can vibrate the switch is put back to 0 each frame, after the lever
    // has been handled, so it cannot be left on.
    if (ppwork[p].ok_dev == 0) {
        Convert_Buff[1][p][BUTTON_ROW_VIBRATION] = 0;
    }
    return IO_Result;
}

static void button_config_setup(_TASK *task_ptr) {
    third_level_setup(task_ptr);
    pp_operator_check_flag(0);
    Menu_Cursor_Y[0] = Menu_Cursor_Y[1] = 0;
    Menu_Suicide[1] = 1;
    Menu_Suicide[2] = 0;
    // The staged values that the button effects show are filled before these effects are created
    // further down.
    Copy_Key_Disp_Work();
    option_page_leaves_list(2);
    effect_57_init(SLOT_BUTTON_TITLE, 2, 0, 63, 2);
    set_order(SLOT_BUTTON_TITLE, ORDER_SLIDE_IN, 8, 1);
    // Both lists are built side by side: player 1 has names in slots 80 to 91 and player 2 in 92
    // to 103, with their values in 120 to 128 and 129 to 137. The two windows take 138 and 139.
    for (s32 i = 0; i < 12; i++) {
        effect_23_init(0, (s16)(80 + i), 0, 2, 2, (s16)i, SMALL_FONT, (s16)(i + 9), 1);
        set_order(80 + i, ORDER_SLIDE_IN, 4, (u8)(20 + i));
        effect_23_init(1, (s16)(92 + i), 0, 2, 3, (s16)i, SMALL_FONT, (s16)(i + 9), 1);
        set_order(92 + i, ORDER_SLIDE_IN, 4, (u8)(20 + i));
    }
    for (s32 i = 0; i < 9; i++) {
        // The ninth value, index 8, is the vibration switch and needs a different kind of text
        // from the eight assignments, which is what the comparison passes on.
        effect_23_init(0, (s16)(120 + i), 0, 2, i == 8, (s16)i, SMALL_FONT, (s16)i, 0);
        set_order(120 + i, ORDER_SLIDE_IN, 4, (u8)(20 + i));
        effect_23_init(1, (s16)(129 + i), 0, 2, i == 8, (s16)i, SMALL_FONT, (s16)i, 0);
        set_order(129 + i, ORDER_SLIDE_IN, 4, (u8)(20 + i));
    }
    Menu_Cursor_Move = 34;
    effect_66_init(SLOT_WINDOW, 7, 2, 0, -1, -1, (s16)0x8001);
    set_order(SLOT_WINDOW, ORDER_SLIDE_IN, 4, 20);
    effect_66_init(SLOT_WINDOW + 1, 8, 2, 0, -1, -1, (s16)0x8001);
    set_order(SLOT_WINDOW + 1, ORDER_SLIDE_IN, 4, 20);
}

static void button_config_run(_TASK *task_ptr) {
    Button_Config_Sub(0);
    Button_Exit_Check(task_ptr, 0);
    Button_Config_Sub(1);
    Button_Exit_Check(task_ptr, 1);
    Save_Game_Data();
}

void Button_Config(_TASK *task_ptr) {
    D_00796884 = MENU_ID_BUTTON_CONFIG;
    run_page_steps(task_ptr, button_config_setup, button_config_run);
}

// A two-player button page of score-screen texts; side 1 stands 22 units
// right of side 0.
static const s8 Button_Shown_Rows[6] = {0, 1, 2, 4, 5, 6};

void Setup_Button_Sub(s16 x, s16 y, s16 master_player) {
    effect_10_init(0, 7, 99, 0, master_player, (s16)(x + 7), (s16)(y + 18));
    effect_10_init(0, 7, 99, 1, master_player, (s16)(x + 29), (s16)(y + 18));
    s16 row_y = y;
    // Rows 3 and 7 are left out, the same two that row_passed_over hides on the button page. With
    // y = 5 the six rows stand at 7, 9, 11, 13, 15 and 17.
    for (s8 row : Button_Shown_Rows) {
        row_y = (s16)(row_y + 2);
        for (s16 side = 0; side < 2; side++) {
            s16 dx = (s16)(22 * side);
            effect_10_init(side, 5, row, row, master_player, (s16)(x + dx), row_y);
            effect_10_init(side, 2, row, Convert_Buff[1][side][row], master_player, (s16)(x + 3 + dx), row_y);
        }
    }
    // Vibration, default and exit follow at 2, 4 and 6 below the last button row, so they move
    // with row_y if a row is added above.
    for (s16 side = 0; side < 2; side++) {
        s16 dx = (s16)(22 * side);
        effect_10_init(side, 3, 8, Convert_Buff[1][side][8], master_player, (s16)(x + dx), (s16)(row_y + 2));
        effect_10_init(side, 4, 9, 0, master_player, (s16)(x + dx), (s16)(row_y + 4));
        effect_10_init(side, 0, 10, 2, master_player, (s16)(x + dx), (s16)(row_y + 6));
    }
}

// ---------------------------------------------------------------------------
// Save and load of the option record.

enum {
    PAGE_SYSTEM_DIRECTION = 5,
    SLOT_SAVE_TITLE = 105,
    SLOT_ROW_VALUE = 97,
    SLOT_DIRECTION_FILE_TITLE = 112,
    SLOT_REPLAY_TITLE = 110,
    STEP_SAVE = 4,
    STEP_LOAD = 5,
    AUTO_SAVE_STAGED = 74, // the automatic-save switch in the flat option work
    SAVE_KIND_OPTIONS = 0,
    SAVE_KIND_DIRECTIONS = 1,
    SAVE_KIND_REPLAY = 2,
    MEMORY_SLOTS = 8,
    SLIDE_LAYER1_SPEED = 0x266666,
    SLIDE_LAYER2_SPEED = 0x333333,
};

// Finds the memory slot the cursor may stand on: the wanted one if connected, else its partner in
// the same pair, else the nearest pair in the given direction. With nothing connected and no input
// it returns -1, so callers store it in a signed field.
s32 Setup_Final_Cursor_Pos(s8 cursor_x, s8 dir) {
    s32 x = cursor_x < 0 ? 0 : cursor_x & (MEMORY_SLOTS - 1);
    if (vm_w.Connect[x]) {
        return x;
    }
    // Slots go in pairs, 0 with 1, 2 with 3 and so on; x ^ 1 is the other one of the pair.
    if (vm_w.Connect[x ^ 1]) {
        return x ^ 1;
    }
    s32 step = dir == LEVER_LEFT ? -2 : 2;
    s32 pair = x & ~1;
    for (s32 tries = 0; tries < 3; tries++) {
        pair += step;
        // After player input the search stops at either end and the cursor keeps its last place,
        // held in Menu_Cursor_X[1]. Without input it goes round: from pair 6 to the right it gets
        // 8, which the mask below turns into 0.
        if (IO_Result != 0 && (pair < 0 || pair >= MEMORY_SLOTS)) {
            return Menu_Cursor_X[1];
        }
        pair &= MEMORY_SLOTS - 1;
        if (vm_w.Connect[pair]) {
            return pair;
        }
        if (vm_w.Connect[pair + 1]) {
            return pair + 1;
        }
    }
    return IO_Result != 0 ? Menu_Cursor_X[1] : -1;
}

s32 Memory_Card_Sub(s16 PL_id) {
    u16 sw = Check_Menu_Lever((u8)PL_id, 0);
    if (Menu_Cursor_Move <= 0) {
        MC_Move_Sub(sw, 3, 255, 0);
    }
    // Staged switch off means the record's automatic save goes off in the same frame. The switch's
    // own row, 2, is passed over by the cursor, so this page shows it without offering it for
    // change.
    if (((s8 *)Convert_Buff)[AUTO_SAVE_STAGED] == 0) {
        save_w[Present_Mode % 6].Auto_Save = 0;
    }
    return IO_Result;
}

static void memory_card_setup(_TASK *task_ptr) {
    third_level_setup(task_ptr);
    Menu_Cursor_Y[0] = 0;
    Menu_Suicide[1] = 1;
    Menu_Suicide[2] = 0;
    set_order(SLOT_WALL, ORDER_CHANGE, 4, 1);
    Order[SLOT_OPTION_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_OPTION_TITLE] = 1;
    effect_57_init(SLOT_SAVE_TITLE, 5, 0, 63, 2);
    set_order(SLOT_SAVE_TITLE, ORDER_SLIDE_IN, 8, 1);
    for (s32 r = 0; r < 4; r++) {
        effect_61_init(0, (s16)(SLOT_ITEMS + r), 1, 2, (s16)(22 + r), (s16)r, LARGE_FONT);
        set_order(SLOT_ITEMS + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    Menu_Cursor_Move = 4;
    effect_64_init(SLOT_ROW_VALUE, 1, 2, 0, 2, LARGE_FONT, 0, 3, 0);
    set_order(SLOT_ROW_VALUE, ORDER_SLIDE_IN, 4, 24);
    effect_66_init(SLOT_WINDOW, 8, 2, 1, -1, -1, (s16)0x800B);
    Order[SLOT_WINDOW] = ORDER_AT_ONCE;
    Order_Timer[SLOT_WINDOW] = 1;
    effect_04_init(2, 2, 2, 72);
    Setup_File_Property(0, 255);
}

// Layers 1 and 2 slide away (sign 1) or back (-1); two screen events carry
// them to their targets and raise Next_Step. The targets count from the
// scrolled position (wxy), the one the events move, so the slide back ends
// where the slide away began.
static void start_background_slide(s32 sign) {
    // The two speeds stand in the ratio 4 to 3, as the distances 512 and 384 do, so both layers
    // arrive together. Change one of the four numbers and one layer stops before the other.
    bg_w.bgw[2].speed_x = sign * SLIDE_LAYER2_SPEED;
    Target_BG_X[1] = (s16)(bg_w.bgw[1].wxy[0].disp.pos + sign * 384);
    Target_BG_X[2] = (s16)(bg_w.bgw[2].wxy[0].disp.pos + sign * 512);
    Offset_BG_X[1] = Offset_BG_X[2] = 0;
    // Cleared before the screen events start; callers wait for it to be raised, and a value left
    // from an earlier slide would let them go on at once.
    Next_Step = 0;
    bg_mvxy.a[0].sp = sign * SLIDE_LAYER1_SPEED;
    bg_mvxy.d[0].sp = 0;
    effect_58_init(14, 1, 1);
    effect_58_init(0, 1, 2);
}

void Go_Back_MC(_TASK *task_ptr) { start_background_slide(-1); }

void Save_Load_Menu(_TASK *task_ptr) {
    // Keeps the last frame's slot, the place Setup_Final_Cursor_Pos falls back to when a move
    // finds no connected slot.
    Menu_Cursor_X[1] = Menu_Cursor_X[0];
    // The page's step decides between saving and loading and stays unchanged until the end, while
    // r_no[3] counts the stages within: open, slide away, save or load, slide back.
    u8 saving = task_ptr->r_no[2] == STEP_SAVE;
    switch (task_ptr->r_no[3]) {
    case 0:
        task_ptr->r_no[3] = 1;
        task_ptr->timer = BLACK_HOLD_FRAMES;
        SaveInit(SAVE_KIND_OPTIONS, saving);
        Menu_Common_Init();
        Menu_Suicide[3] = 0;
        start_background_slide(1);
        Menu_Cursor_X[0] = (s8)Setup_Final_Cursor_Pos(0, 8);
        Message_Data[0].kind_req = 5;
        break;
    case 1:
        if (Next_Step) {
            task_ptr->r_no[3] = 2;
            task_ptr->free[3] = 0;
        }
        break;
    case 2:
        task_ptr->r_no[3] = 3;
        // At the top of this routine both entries were made equal; adding 8 makes them differ for
        // this one frame, as after a cursor move.
        Menu_Cursor_X[1] = (s8)(Menu_Cursor_X[0] + 8);
        [[fallthrough]];
    case 3:
        // A positive answer means the save bridge is still at work. Zero and negative both end the
        // page here, so a cancelled save goes back in the same way as a finished one.
        if (SaveMove() > 0) {
            break;
        }
        task_ptr->r_no[3] = 4;
        // The cursor returns to the row that opened this page, 0 for saving and 1 for loading.
        Menu_Cursor_Y[0] = saving ? 0 : 1;
        Go_Back_MC(task_ptr);
        break;
    case 4:
        if (Next_Step) {
            // Input is given back only when the slide has ended, so a new save cannot start while
            // the layers are still moving.
            task_ptr->r_no[2] = STEP_RUN;
            task_ptr->r_no[3] = 0;
            for (int i = 0; i < 4; i++) {
                Message_Data[i].order = 3;
            }
        }
        break;
    default:
        break;
    }
}

static void memory_card_run(_TASK *task_ptr) {
    Memory_Card_Sub(0);
    Button_Exit_Check(task_ptr, 0);
    // Player 2 counts only when player 1 did nothing. The exit check is called with 0 both times
    // because the cursor on this page is shared.
    if (IO_Result == 0) {
        Memory_Card_Sub(1);
        Button_Exit_Check(task_ptr, 0);
    }
}

void Memory_Card(_TASK *task_ptr) {
    D_00796884 = MENU_ID_SAVE_LOAD;
    // Steps 4 and 5 belong to saving and loading. They are taken out here because run_page_steps
    // does nothing with them and the page would stand still.
    if (task_ptr->r_no[2] == STEP_SAVE || task_ptr->r_no[2] == STEP_LOAD) {
        Save_Load_Menu(task_ptr);
        return;
    }
    run_page_steps(task_ptr, memory_card_setup, memory_card_run);
}

static void memory_card_exit_check(_TASK *task_ptr) {
    s8 row = Menu_Cursor_Y[0];
    // Row 3 is the exit; rows 0 and 1 pass on to Save_Load_Menu by choosing step 4 or 5 and
    // starting its stages at 0.
    if (IO_Result == CANCEL || row == 3) {
        option_page_return(task_ptr, SLOT_SAVE_TITLE);
    } else if (row == 0 || row == 1) {
        SE_selected();
        task_ptr->r_no[2] = row == 0 ? STEP_SAVE : STEP_LOAD;
        task_ptr->r_no[3] = 0;
    }
}

// ---------------------------------------------------------------------------
// Save and load of the system directions, and the replay load.

void Load_Replay_MC_Sub(_TASK *task_ptr, s16 PL_id) {
    // Page 6 is the replay load, which goes back to the mode select; the two direction-file pages
    // go back to the direction list. The flags and the title slot differ because the pages lie on
    // different levels.
    if (task_ptr->r_no[1] == 6) {
        Menu_Suicide[0] = 0;
        Menu_Suicide[1] = 1;
        task_ptr->r_no[1] = PAGE_MODE_SELECT;
        Order[SLOT_REPLAY_TITLE] = ORDER_LEAVE;
        Order_Timer[SLOT_REPLAY_TITLE] = 4;
    } else {
        Menu_Suicide[0] = Menu_Suicide[1] = 0;
        Menu_Suicide[2] = 1;
        task_ptr->r_no[1] = PAGE_SYSTEM_DIRECTION;
        Order[SLOT_DIRECTION_FILE_TITLE] = ORDER_LEAVE;
        Order_Timer[SLOT_DIRECTION_FILE_TITLE] = 4;
    }
    task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    task_ptr->free[0] = 0;
}

static void direction_file_setup(_TASK *task_ptr) {
    black_frame();
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    Menu_Suicide[1] = 1;
    Menu_Suicide[2] = 0;
    Menu_Cursor_X[0] = 0;
    Setup_BG(1, 512, 0);
    effect_57_init(SLOT_DIRECTION_FILE_TITLE, 10, 0, 63, 2);
    set_order(SLOT_DIRECTION_FILE_TITLE, ORDER_SLIDE_IN, 8, 1);
    effect_66_init(SLOT_WINDOW, 8, 2, 0, -1, -1, (s16)0x800C);
    Order[SLOT_WINDOW] = ORDER_AT_ONCE;
    Order_Timer[SLOT_WINDOW] = 1;
    Setup_File_Property(2, 0);
    Clear_Flash_Init(4);
    Message_Data[0].kind_req = 5;
}

// The steps of the pages that hand one request to the save bridge.
static void bridge_page(_TASK *task_ptr, void (*setup)(_TASK *), s32 kind, s32 mode, s8 slot_cursor) {
    // Covers the steps up to the end of the fade-in; what happens while the page runs is left to
    // the page, since each one treats the answer of SaveMove in its own way.
    Menu_Cursor_X[1] = Menu_Cursor_X[0];
    Clear_Flash_Sub();
    switch (task_ptr->r_no[2]) {
    case STEP_SETUP:
        setup(task_ptr);
        break;
    case STEP_BLACK_HOLD:
        // The request goes to the save bridge once, on the last black frame, before the picture
        // opens.
        if (Menu_Sub_case1(task_ptr)) {
            SaveInit(kind, mode);
        }
        break;
    case STEP_FADE_IN:
        if (Menu_Fade_In_Sub(task_ptr)) {
            // The starting slot is worked out only when the fade-in is over, and Menu_Cursor_X[1]
            // still holds the earlier one as the fallback.
            task_ptr->free[3] = 0;
            Menu_Cursor_X[0] = (s8)Setup_Final_Cursor_Pos(slot_cursor, 8);
        }
        break;
    default:
        break;
    }
}

static void direction_file_page(_TASK *task_ptr, s32 mode, s8 slot_cursor) {
    if (task_ptr->r_no[2] != STEP_RUN) {
        bridge_page(task_ptr, direction_file_setup, SAVE_KIND_DIRECTIONS, mode, slot_cursor);
        return;
    }
    Menu_Cursor_X[1] = Menu_Cursor_X[0];
    Clear_Flash_Sub();
    // Whatever the result, finished, refused or cancelled, the page goes back to the direction
    // list; only a positive answer keeps it open.
    if (SaveMove() > 0) {
        return;
    }
    IO_Result = CANCEL;
    Load_Replay_MC_Sub(task_ptr, 0);
}

void Save_Direction(_TASK *task_ptr) { direction_file_page(task_ptr, 1, Menu_Cursor_X[0]); }
void Load_Direction(_TASK *task_ptr) { direction_file_page(task_ptr, 0, 0); }

static void load_replay_setup(_TASK *task_ptr) {
    black_frame();
    Menu_Cursor_X[0] = 0;
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    Menu_Common_Init();
    Menu_Cursor_Y[0] = Cursor_Y_Pos[0][1];
    Menu_Suicide[0] = 1;
    Order[SLOT_MODE_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_MODE_TITLE] = 1;
    Setup_BG(1, 512, 0);
    effect_57_init(SLOT_REPLAY_TITLE, 9, 0, 63, 2);
    set_order(SLOT_REPLAY_TITLE, ORDER_SLIDE_IN, 8, 1);
    effect_66_init(SLOT_WINDOW, 8, 1, 0, -1, -1, (s16)0x800C);
    Order[SLOT_WINDOW] = ORDER_AT_ONCE;
    Order_Timer[SLOT_WINDOW] = 1;
    Clear_Flash_Init(4);
    Message_Data[0].kind_req = 5;
}

// Replays this program records always pass; a stored or received record
// with values no recording makes would drive loads and tables out of range.
static s32 replay_record_playable(const _REPLAY_W *r) {
    // These limits protect the tables indexed later. Fighter 19 is the last fighter list, and
    // stage 21 becomes load list 41 through the + 20 in Push_LDREQ_Queue_BG, while list 42 is no
    // longer a stage.
    const _REP_GAME_INFOR *g = &r->game_infor;
    for (int p = 0; p < 2; p++) {
        const _player_infor *pi = &g->player_infor[p];
        if (pi->my_char > 19 || pi->sa < 0 || pi->sa > 2 || pi->color < 0 || pi->color > 12 ||
            pi->player_type < 0 || pi->player_type > 1 || g->Vital_Handicap[p] < 0 || g->Vital_Handicap[p] > 7) {
            return 0;
        }
    }
    return g->stage >= 0 && g->stage <= 21 && r->champion <= 1;
}

static void load_replay_run(_TASK *task_ptr) {
    Menu_Cursor_X[1] = Menu_Cursor_X[0];
    Clear_Flash_Sub();
    s32 answer = SaveMove();
    if (answer > 0) {
        return;
    }
    // A finished load with values out of range is turned into a cancel, so both take the same way
    // back to the mode select. The record has to be judged here, before replay_apply_record
    // spreads it over the game's state.
    if (answer == 0 && !replay_record_playable(&Replay_w)) {
        fprintf(stderr, "replay: the chosen replay holds values no recording makes; not played\n");
        answer = -1;
    }
    if (answer < 0) {
        IO_Result = CANCEL;
        Load_Replay_MC_Sub(task_ptr, 0);
        return;
    }
    // r_no[3] starts at 0 because Load_Replay_Sub counts its own steps there.
    task_ptr->r_no[2] = STEP_LEAVE;
    task_ptr->r_no[3] = 0;
    Decide_ID = D_007AA5EF;
}

// Like black_frame, but with 0 as the first argument of the fade; the replay start is covered in
// white until its fade-in.
static void white_frame(void) { FadeOut(0, OPAQUE_STEP, 1); }

// Puts the recorded match into set 3 of the options, handicaps and directions, and Present_Mode =
// 3 makes the game read it. The player's own settings in set 1 stay as they are and are back in
// use as soon as the mode select runs.
static void replay_apply_record(void) {
    const _REP_GAME_INFOR *g = &Replay_w.game_infor;
    Play_Type = 1;
    Mode_Type = 5;
    Present_Mode = 3;
    Bonus_Game_Flag = 0;
    for (int p = 0; p < 2; p++) {
        const _player_infor *pi = &g->player_infor[p];
        plw[p].wu.operator_ = (u8)pi->player_type;
        Operator_Status[p] = pi->player_type;
        My_char[p] = pi->my_char;
        Super_Arts[p] = pi->sa;
        Player_Color[p] = pi->color;
        Vital_Handicap[3][p] = g->Vital_Handicap[p];
    }
    Direction_Working[3] = (u8)g->Direction_Working;
    bg_w.area = 0;
    bg_w.stage = g->stage;
    const _MINI_SAVE_W *m = &Replay_w.mini_save_w;
    _SAVE_W *set = &save_w[3];
    set->Time_Limit = m->Time_Limit;
    set->Battle_Number[0] = m->Battle_Number[0];
    set->Battle_Number[1] = m->Battle_Number[1];
    set->Damage_Level = m->Damage_Level;
    for (int p = 0; p < 2; p++) {
        set->Pad_Infor[p] = m->Pad_Infor[p];
        // Comes after the copy of the whole pad record, which would bring the recorded switch
        // back. A replay is thus watched without vibration.
        set->Pad_Infor[p].Vibration = 0;
    }
    set->extra_option = m->extra_option;
    set->GuardCheck = Replay_w.GuardCheck;
    system_dir[3] = Replay_w.system_dir;
    cpExitTask(6);
}

static const u8 Replay_Portrait_Slots[9] = {11, 12, 17, 18, 29, 30, 35, 36, 42};

static void replay_portraits(void) {
    effect_38_init(0, 11, My_char[0], 1, 0);
    effect_38_init(1, 12, My_char[1], 1, 0);
    effect_K6_init(0, 35, 35, 0);
    effect_K6_init(1, 36, 35, 0);
    effect_39_init(0, 17, My_char[0], 0, 0);
    effect_39_init(1, 18, My_char[1], 0, 0);
    effect_K6_init(0, 29, 29, 0);
    effect_K6_init(1, 30, 29, 0);
    effect_43_init(2, 0);
    effect_75_init(42, 3, 0);
    for (u8 slot : Replay_Portrait_Slots) {
        Order[slot] = ORDER_AT_ONCE;
        Order_Timer[slot] = 1;
    }
    Order_Dir[42] = 5;
}

// Hands over to the battle: the game goes to step 2, the entry task to step 4, and slot 3, the
// menu task itself, is ended last.
static void replay_battle_starts(_TASK *task_ptr) {
    Game01_Sub();
    Cover_Timer = 5;
    appear_type = 1;
    set_hitmark_color();
    Purge_texcash_of_list(3);
    Make_texcash_of_list(3);
    G_No[1] = 2;
    G_No[2] = G_No[3] = 0;
    set_steps(E_No, 4, 0, 0, 0);
    for (int p = 0; p < 2; p++) {
        // Sides the record marks as human count as having chosen, since nobody passes through the
        // select screen in a replay.
        if (plw[p].wu.operator_) {
            Sel_Arts_Complete[p] = -1;
        }
    }
    task_ptr->r_no[2] = 0;
    cpExitTask(3);
}

// Takes a chosen record to the start of its battle, one step in r_no[3] at a time. Load_Replay
// runs it after a load and After_Replay runs it again for a restart, which works because Replay_w
// still holds the record.
void Load_Replay_Sub(_TASK *task_ptr) {
    switch (task_ptr->r_no[3]) {
    case 0:
        task_ptr->r_no[3] = 1;
        Rep_Game_Infor[10] = Replay_w.game_infor;
        cpExitTask(1);
        Play_Mode = 3;
        break;
    case 1:
        task_ptr->r_no[3] = 2;
        FadeInit();
        white_frame();
        replay_apply_record();
        break;
    case 2:
        // White is drawn in each frame of these steps, so the clearing of the screen, the new
        // background and the portraits do not show.
        white_frame();
        task_ptr->r_no[3] = 3;
        task_ptr->timer = 10;
        System_all_clear_Level_B();
        pulpul_stop();
        init_pulpul_work();
        bg_etc_write(2);
        Setup_BG(0, (s16)(bg_w.bgw[0].xy[0].disp.pos + 512), bg_w.bgw[0].xy[1].disp.pos);
        replay_portraits();
        break;
    case 3:
        white_frame();
        if (--task_ptr->timer > 0) {
            break;
        }
        task_ptr->r_no[3] = 4;
        bgPalCodeOffset[0] = 144;
        Sound_SE(51);
        // Memory of kind 12 is given back before the new loads are queued, so that it is free
        // again when they need room.
        Purge_memory_of_kind_of_key(12);
        // The stage comes after both fighters are known, because Push_LDREQ_Queue_BG looks at
        // My_char for the opponent-dependent file. The longest fighter lists and stage lists have
        // five rows, so starting from an empty queue at most 15 of the 16 slots are filled.
        Push_LDREQ_Queue_Player(0, My_char[0]);
        Push_LDREQ_Queue_Player(1, My_char[1]);
        Push_LDREQ_Queue_BG(bg_w.stage);
        break;
    case 4:
        // The loads go on behind this fade; the screen is already open while the queue works.
        if (FadeIn(0, 4, 1)) {
            task_ptr->r_no[3] = 5;
        }
        break;
    case 5:
        // All three must hold in the same frame: the fighters' data, every row of the stage list
        // and the end of the playing sound. Only then does the screen switch begin.
        if (Check_PL_Load() && Check_LDREQ_Queue_BG(bg_w.stage) && adx_now_playend()) {
            task_ptr->r_no[3] = 6;
            Switch_Screen_Init();
            init_omop();
        }
        break;
    case 6:
        if (Switch_Screen(0)) {
            replay_battle_starts(task_ptr);
        }
        break;
    default:
        break;
    }
}

void Load_Replay(_TASK *task_ptr) {
    // Setup, hold and fade-in come from bridge_page; the running step and the way into the battle
    // are this page's own.
    switch (task_ptr->r_no[2]) {
    case STEP_RUN:
        load_replay_run(task_ptr);
        break;
    case STEP_LEAVE:
        Menu_Cursor_X[1] = Menu_Cursor_X[0];
        Clear_Flash_Sub();
        Load_Replay_Sub(task_ptr);
        break;
    default:
        bridge_page(task_ptr, load_replay_setup, SAVE_KIND_REPLAY, 0, 0);
        break;
    }
}

// ---------------------------------------------------------------------------
// Screen adjust.

enum {
    SLOT_SCREEN_TITLE = 101,
    SLOT_SCREEN_VALUES = 102,
    SLOT_SOUND_TITLE = 114,
    SLOT_SOUND_VALUES = 87,
    SLOT_MUSIC_TEST = 120,
    ADJUST_STEP_PIXELS = 4,
    ADJUST_LIMIT = 10,
    RANGE_MIN = 88,
    RANGE_MAX = 100,
    STAGED_ADJUST_X = 48,
    STAGED_ADJUST_Y = 49,
    STAGED_SCREEN_SIZE = 50,
    STAGED_SCREEN_MODE = 51,
    // The sound entries follow the rows of the sound page: row 0 is 84, row 3 is 87 and row 5 is
    // 89, so the row number can be added to the first. Entry 88 would be the default row, which
    // has no value.
    STAGED_SOUND_MODE = 84,
    STAGED_BGM_LEVEL = 85,
    STAGED_SE_LEVEL = 86,
    STAGED_BGM_TYPE = 87,
    STAGED_MUSIC_TEST = 89,
    STAGED_TEST_MUSIC_ON = 91,
    START_BUTTON = 0x4000,
};

// Views the whole of Convert_Buff as one run of bytes; the STAGED_ numbers are positions in that
// run, not rows of a page.
static s8 *staged(s32 entry) { return &((s8 *)Convert_Buff)[entry]; }

// The edited offsets reach the picture through a two-frame delay line.
static void screen_delay_lines(void) {
    // Reads each stage before it is overwritten, so a value moves one place per frame. If the
    // edited offset goes from 0 to 1, 4 enters the line in this call, moves up in the next and
    // reaches X_Adjust in the third.
    X_Adjust = X_Adjust_Buff[0];
    X_Adjust_Buff[0] = X_Adjust_Buff[1];
    X_Adjust_Buff[1] = ADJUST_STEP_PIXELS * X_Adjust_Buff[2];
    Y_Adjust = Y_Adjust_Buff[0];
    Y_Adjust_Buff[0] = Y_Adjust_Buff[1];
    Y_Adjust_Buff[1] = ADJUST_STEP_PIXELS * Y_Adjust_Buff[2];
    // The corrections move down one entry per frame from entry 3. The ascending order matters:
    // going the other way would copy entry 3 into all of them in one call.
    for (int i = 0; i < 3; i++) {
        Correct_X[i] = Correct_X[i + 1];
        Correct_Y[i] = Correct_Y[i + 1];
    }
}

static void screen_adjust_setup(_TASK *task_ptr) {
    third_level_setup(task_ptr);
    option_page_leaves_list(2);
    Menu_Cursor_Y[0] = 0;
    effect_57_init(SLOT_SCREEN_TITLE, 3, 0, 63, 2);
    set_order(SLOT_SCREEN_TITLE, ORDER_SLIDE_IN, 8, 1);
    for (s32 r = 0; r < 8; r++) {
        effect_63_init((s16)(SLOT_SCREEN_VALUES + r), 0, 2, (s16)r, (s16)r);
        set_order(SLOT_SCREEN_VALUES + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    for (s32 r = 0; r < 10; r++) {
        effect_61_init(0, (s16)(SLOT_ITEMS + r), 0, 2, Screen_Row_Data[r], (s16)r, LARGE_FONT);
        set_order(SLOT_ITEMS + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    Menu_Cursor_Move = 5;
}

// A step past 10 in either direction is refused without a sound, so silence tells the player that
// the end is reached. One step is 4 pixels on the screen, and the full range 40 to each side.
static void step_offset(s32 *value, s32 side) {
    s32 next = *value + side;
    if (next < -ADJUST_LIMIT || next > ADJUST_LIMIT) {
        return;
    }
    *value = next;
    SE_dir_cursor_move();
}

// Steps the picture size by 2 and holds it between 88 and 100. At 100 a step to the right gives
// 102, which becomes 100 again and stays silent; a step from 98 to 100 still sounds.
static void step_range(u8 *value, s32 side) {
    s32 next = *value + 2 * side;
    s32 at_limit = next < RANGE_MIN || next > RANGE_MAX;
    *value = (u8)(next < RANGE_MIN ? RANGE_MIN : next > RANGE_MAX ? RANGE_MAX : next);
    Setup_Disp_Size(1);
    if (!at_limit) {
        SE_dir_cursor_move();
    }
}

void Screen_Move_Sub_LR(u16 sw) {
    s32 side = lever_side(sw);
    if (side == 0) {
        return;
    }
    switch (Menu_Cursor_Y[0]) {
    case 0:
        step_offset(&X_Adjust_Buff[2], side);
        break;
    case 1:
        step_offset(&Y_Adjust_Buff[2], side);
        break;
    case 2:
        step_range(&Disp_Size_H, side);
        break;
    case 3:
        step_range(&Disp_Size_V, side);
        break;
    case 4:
        // Adding 3 and taking the remainder by 4 is one step back without going below zero: from 0
        // it gives 3, from 3 it gives 6 % 4 = 2.
        sys_w.screen_mode = (u8)((sys_w.screen_mode + (side > 0 ? 1 : 3)) % 4);
        SE_dir_cursor_move();
        break;
    case 5:
    case 6:
    case 7:
        // Rows 5 to 7 become display settings 0 to 2. The sound plays only when ks_display_step
        // reports a change.
        if (ks_display_step(Menu_Cursor_Y[0] - 5, side)) {
            SE_dir_cursor_move();
        }
        break;
    default:
        break;
    }
}

void Screen_Exit_Check(_TASK *task_ptr, s16 PL_id) {
    if (IO_Result != CONFIRM && IO_Result != CANCEL) {
        return;
    }
    if (IO_Result == CANCEL || Menu_Cursor_Y[0] == 9) {
        SE_selected();
        Menu_Suicide[1] = 0;
        Menu_Suicide[2] = 1;
        task_ptr->r_no[1] = PAGE_OPTION_LIST;
        // The delay line stops running once the page is left, so the last edited values are
        // written through here. Otherwise the picture would stay one or two steps behind what the
        // player set.
        for (int i = 0; i < 3; i++) {
            Correct_X[i] = Correct_X[3];
            Correct_Y[i] = Correct_Y[3];
        }
        X_Adjust = ADJUST_STEP_PIXELS * X_Adjust_Buff[2];
        Y_Adjust = ADJUST_STEP_PIXELS * Y_Adjust_Buff[2];
        Cursor_Y_Pos[0][2] = Menu_Cursor_Y[0];
        Cursor_Y_Pos[1][2] = Menu_Cursor_Y[1];
        Order[SLOT_SCREEN_TITLE] = ORDER_LEAVE;
        Order_Timer[SLOT_SCREEN_TITLE] = 4;
        task_ptr->free[0] = 0;
        task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    } else if (Menu_Cursor_Y[0] == 8) {
        // Both players move the shared cursor here; player 2's own entry is
        // whatever another page left in it, so it must not choose the reset.
        SE_selected();
        ks_display_default();
        // Both the edited offsets and their staged copies go to zero; X_Adjust itself follows
        // through the delay line in the next frames.
        X_Adjust_Buff[2] = Y_Adjust_Buff[2] = 0;
        *staged(STAGED_ADJUST_X) = *staged(STAGED_ADJUST_Y) = 0;
        Disp_Size_H = Disp_Size_V = RANGE_MAX;
        Setup_Disp_Size(0);
        sys_w.screen_mode = 1;
    }
}

static void screen_adjust_player(u8 p) {
    u16 sw = Check_Menu_Lever(p, 0);
    // Row 9 is the exit and row 8 the default, the last two of ten. The lever's side step is
    // applied after the cursor move, so it works on the row now under the cursor.
    if (Menu_Cursor_Move <= 0) {
        MC_Move_Sub(sw, 9, 255, 0);
    }
    Screen_Move_Sub_LR(sw);
}

static void screen_adjust_run(_TASK *task_ptr) {
    screen_adjust_player(0);
    Screen_Exit_Check(task_ptr, 0);
    // Player 2 is read only when player 1 did nothing, so a page that player 1 has just left is
    // not edited any more in this frame.
    if (IO_Result == 0) {
        screen_adjust_player(1);
        Screen_Exit_Check(task_ptr, 1);
    }
    *staged(STAGED_ADJUST_X) = (s8)X_Adjust_Buff[2];
    *staged(STAGED_ADJUST_Y) = (s8)Y_Adjust_Buff[2];
    *staged(STAGED_SCREEN_SIZE) = (s8)dspwhPack(Disp_Size_H, Disp_Size_V);
    *staged(STAGED_SCREEN_MODE) = (s8)sys_w.screen_mode;
    // The staged copies above are renewed every frame, also in the one that leaves the page, so
    // the last step of the lever is saved too.
    Save_Game_Data();
    ks_system_commit_screen();
}

void Screen_Adjust(_TASK *task_ptr) {
    D_00796884 = 0;
    // Runs ahead of the page's steps in every one of its frames, setup and fade included, so that
    // edits keep flowing to the picture.
    screen_delay_lines();
    run_page_steps(task_ptr, screen_adjust_setup, screen_adjust_run);
}

// ---------------------------------------------------------------------------
// Sound.

enum {
    SOUND_ROW_BGM_SELECT = 3,
    SOUND_ROW_DEFAULT = 4,
    SOUND_ROW_MUSIC_TEST = 5,
    SOUND_ROW_EXIT = 6,
    MUSIC_TEST_CODES = 67,
};

static const s16 Sound_Value_Sets[4] = {11, 12, 12, 13};

static void sound_test_setup(_TASK *task_ptr) {
    black_frame();
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    // Holding start on either controller while this page opens turns the flag on; it is read only
    // here, in the setup frame, and sound_test_leave turns it off again.
    setupAlwaysSeamlessFlag(((plsw_00[0] | plsw_00[1]) & START_BUTTON) ? 1 : 0);
    Clear_Flash_Init(4);
    Menu_Common_Init();
    option_page_leaves_list(2);
    *staged(STAGED_MUSIC_TEST) = 0;
    *staged(STAGED_TEST_MUSIC_ON) = 1;
    // The first row the cursor may rest on, because row_passed_over hides rows 0 to 2 on this
    // page.
    Menu_Cursor_Y[0] = SOUND_ROW_BGM_SELECT;
    *staged(STAGED_SOUND_MODE) = sys_w.sound_mode != 0;
    *staged(STAGED_BGM_TYPE) = sys_w.bgm_type != 0;
    effect_57_init(SLOT_SOUND_TITLE, 4, 0, 63, 2);
    set_order(SLOT_SOUND_TITLE, ORDER_SLIDE_IN, 8, 1);
    effect_04_init(2, 6, 2, 72);
    for (s32 r = 0; r < 4; r++) {
        effect_64_init((s16)(SLOT_SOUND_VALUES + r), 0, 2, Sound_Value_Sets[r], (s16)r, LARGE_FONT, (s16)(12 + r), 3, 1);
        set_order(SLOT_SOUND_VALUES + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    effect_A8_init(0, SLOT_MUSIC_TEST, 0, 2, 5, SMALL_FONT, 0);
    Order_Dir[SLOT_MUSIC_TEST] = 0;
    effect_A8_init(0, SLOT_MUSIC_TEST + 1, 0, 2, 5, SMALL_FONT, 1);
    Order_Dir[SLOT_MUSIC_TEST + 1] = 1;
    effect_A8_init(3, SLOT_MUSIC_TEST + 2, 0, 2, 5, SMALL_FONT, 3);
    effect_A8_init(2, SLOT_MUSIC_TEST + 3, 0, 2, 5, SMALL_FONT, 2);
    Order_Dir[SLOT_MUSIC_TEST + 3] = 0;
    for (s32 r = 0; r < 7; r++) {
        effect_61_init(0, (s16)(SLOT_ITEMS + r), 0, 2, (s16)(60 + r), (s16)r, LARGE_FONT);
        set_order(SLOT_ITEMS + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    Menu_Cursor_Move = 5;
}

// What happens past the ends comes from tables: Sound_Data_Max[1] is the highest value, [0] the
// value to take below zero and [2] the one above the maximum. A row can therefore wrap or stay at
// its end, depending only on its entries.
static s8 sound_step(s8 value, s32 row, s32 right) {
    s32 max = Sound_Data_Max[1][row];
    if (value < 0 || value > max) {
        return right ? 0 : (s8)max;
    }
    s32 next = value + (right ? 1 : -1);
    if (next < 0) {
        return (s8)Sound_Data_Max[0][row];
    }
    if (next > max) {
        return (s8)Sound_Data_Max[2][row];
    }
    return (s8)next;
}

// Edits the staged value of the row under the shared cursor. The default row is left out because
// it has no value, and rows past the music test are no settings.
void SD_Move_Sub_LR(u16 sw) {
    s32 side = lever_side(sw);
    s32 row = Menu_Cursor_Y[0];
    if (side == 0 || row < 0 || row > SOUND_ROW_MUSIC_TEST || row == SOUND_ROW_DEFAULT) {
        return;
    }
    s8 *value = staged(STAGED_SOUND_MODE + row);
    s8 before = *value;
    *value = sound_step(*value, row, side > 0);
    // Codes the sound layer skips are never shown; every music set has codes
    // that are not skipped, and the walk is bounded besides.
    for (s32 n = 0; row == SOUND_ROW_MUSIC_TEST && n < MUSIC_TEST_CODES && bgmSkipCheck(*value + 1); n++) {
        *value = sound_step(*value, row, side > 0);
    }
    // Compared with the value before the step, so a row whose table keeps it at its end makes no
    // sound there.
    if (*value != before) {
        SE_dir_cursor_move();
    }
}

s32 Sound_Cursor_Sub(s16 PL_id) {
    u16 sw = Check_Menu_Lever((u8)PL_id, 0);
    if (Menu_Cursor_Move <= 0) {
        MC_Move_Sub(sw, 6, 255, 0);
    }
    SD_Move_Sub_LR(sw);
    return IO_Result;
}

// last_mode is the staged value from before this frame's input. The sound layer is set up again
// only on a real change, and the half-volume state is then put back to full.
void Setup_Sound_Mode(s8 last_mode) {
    if (*staged(STAGED_SOUND_MODE) == last_mode) {
        return;
    }
    sys_w.sound_mode = (u8)*staged(STAGED_SOUND_MODE);
    setupSoundMode();
    SsBgmHalfVolume(0);
}

// Carries staged values over to the sound layer and the option set, each only when it differs from
// the live one, since this runs every frame and would otherwise set the volume over and over.
static void apply_sound_values(void) {
    _SAVE_W *set = &save_w[Present_Mode % 6];
    if (*staged(STAGED_BGM_LEVEL) != bgm_level) {
        bgm_level = *staged(STAGED_BGM_LEVEL);
        set->BGM_Level = (u8)bgm_level;
        SsBgmHalfVolume(0);
    }
    if (*staged(STAGED_SE_LEVEL) != se_level) {
        se_level = *staged(STAGED_SE_LEVEL);
        set->SE_Level = (u8)se_level;
        setSeVolume();
    }
    set->BgmType = (u8)*staged(STAGED_BGM_TYPE);
    // A different kind of background music puts the music test back to its first code and asks for
    // the menu tune again, so the change is heard at once.
    if (sys_w.bgm_type != (u8)*staged(STAGED_BGM_TYPE)) {
        sys_w.bgm_type = (u8)*staged(STAGED_BGM_TYPE);
        *staged(STAGED_MUSIC_TEST) = 0;
        BGM_Request_Code_Check(MENU_MUSIC);
    }
    // The display object of the music test takes the number to show from Order_Dir, so it is
    // renewed every frame.
    Order_Dir[SLOT_MUSIC_TEST + 3] = (u8)*staged(STAGED_MUSIC_TEST);
}

static void sound_test_leave(_TASK *task_ptr) {
    SE_selected();
    task_ptr->r_no[1] = PAGE_OPTION_LIST;
    task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    Menu_Suicide[1] = 0;
    Menu_Suicide[2] = 1;
    task_ptr->free[0] = 0;
    Cursor_Y_Pos[0][2] = Menu_Cursor_Y[0];
    Cursor_Y_Pos[1][2] = Menu_Cursor_Y[1];
    setupAlwaysSeamlessFlag(0);
    Order[SLOT_SOUND_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_SOUND_TITLE] = 4;
    // A test tune may still be playing, or the music may have been stopped, so the menu tune is
    // requested again on the way out.
    BGM_Request_Code_Check(MENU_MUSIC);
}

static void sound_test_choice(_TASK *task_ptr) {
    s8 row = Menu_Cursor_Y[0];
    // On the music row cancel works in two stages: the first press stops the music, the second
    // leaves the page. The setup step marks music as on, so this also holds for the menu tune
    // before anything was tested.
    if (row == SOUND_ROW_MUSIC_TEST) {
        if (IO_Result == CONFIRM) {
            // The staged number counts from 0 and the sound codes from 1, which is the same + 1
            // that the skip check uses.
            SsRequest(*staged(STAGED_MUSIC_TEST) + 1);
            *staged(STAGED_TEST_MUSIC_ON) = 1;
        } else if (IO_Result == CANCEL) {
            if (*staged(STAGED_TEST_MUSIC_ON)) {
                *staged(STAGED_TEST_MUSIC_ON) = 0;
                BGM_Stop();
            } else {
                sound_test_leave(task_ptr);
            }
        }
        return;
    }
    if (IO_Result == CANCEL ||
        (row == SOUND_ROW_EXIT && (IO_Result == CONFIRM || IO_Result == START_BUTTON))) {
        sound_test_leave(task_ptr);
    }
}

static void sound_test_run(_TASK *task_ptr) {
    // Taken before any input and before the default row can act; Setup_Sound_Mode needs the old
    // value to notice a change.
    s8 last_mode = *staged(STAGED_SOUND_MODE);
    Sound_Cursor_Sub(0);
    if (IO_Result == 0) {
        Sound_Cursor_Sub(1);
    }
    if (Menu_Cursor_Y[0] == SOUND_ROW_DEFAULT && IO_Result == CONFIRM) {
        SE_selected();
        *staged(STAGED_SOUND_MODE) = 0;
        *staged(STAGED_BGM_LEVEL) = 11;
        *staged(STAGED_SE_LEVEL) = 11;
        *staged(STAGED_BGM_TYPE) = 0;
    }
    // Values are applied and saved before the choice is looked at, so a page left in this frame
    // has already passed on its last change.
    apply_sound_values();
    Setup_Sound_Mode(last_mode);
    Save_Game_Data();
    sound_test_choice(task_ptr);
}

void Sound_Test(_TASK *task_ptr) {
    Clear_Flash_Sub();
    D_00796884 = MENU_ID_SOUND;
    run_page_steps(task_ptr, sound_test_setup, sound_test_run);
}

// ---------------------------------------------------------------------------
// The system-direction list.

enum {
    SLOT_DIRECTION_TITLE = 109,
    SLOT_EXTRA_TITLE = 115,
    SLOT_DIRECTION_FRAME = 91,
    STAGED_DIRECTION_ON = 72,
    PAGE_EXTRA_OPTION = 14,
    PAGE_DIRECTION_MENU = 18,
    // The two page buttons are also produced by step_navigation, which writes them into IO_Result
    // when the lever runs past either end. setting_pages_run then turns the page without asking
    // where the request came from.
    NEXT_PAGE_BUTTON = 0x40,
    PREVIOUS_PAGE_BUTTON = 0x400,
    NAV_PREVIOUS = 0,
    NAV_LEAVE = 1,
    NAV_NEXT = 2,
    HELP_KIND_DIRECTIONS = 3,
    HELP_KIND_EXTRAS = 4,
    MASKED_BUTTONS = 0x4FFF,
};

static void system_direction_setup(_TASK *task_ptr) {
    black_frame();
    Menu_Common_Init();
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    Order[SLOT_MODE_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_MODE_TITLE] = 1;
    Menu_Cursor_Y[0] = Cursor_Y_Pos[0][1];
    set_order(SLOT_WALL, ORDER_CHANGE, 3, 1);
    Menu_Suicide[0] = 1;
    effect_57_init(SLOT_DIRECTION_TITLE, 10, 0, 63, 2);
    set_order(SLOT_DIRECTION_TITLE, ORDER_SLIDE_IN, 8, 1);
    effect_04_init(1, 3, 0, 72);
    *staged(STAGED_DIRECTION_ON) = (s8)Direction_Working[1];
    effect_64_init(SLOT_ROW_VALUE, 0, 1, 10, 0, LARGE_FONT, 11, 3, 0);
    set_order(SLOT_ROW_VALUE, ORDER_SLIDE_IN, 4, 20);
    // Row 0 is the on and off value in its own slot; the four texts of rows 1 to 4 stand in slots
    // 80 to 83.
    for (s32 r = 1; r <= 4; r++) {
        effect_61_init(0, (s16)(79 + r), 0, 1, (s16)(43 + r), (s16)r, LARGE_FONT);
        set_order(79 + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    Menu_Cursor_Move = 4;
    // flip_page wraps at this number. The extra options overwrite it with 3 in their setup, so it
    // has to be set again each time the direction list opens.
    Page_Max = (u8)Check_SysDir_Page();
}

s32 System_Dir_Move_Sub(s16 PL_id) {
    u16 sw = Check_Menu_Lever((u8)PL_id, 0);
    if (Menu_Cursor_Move <= 0) {
        MC_Move_Sub(sw, 4, 255, 0);
    }
    // Either direction turns the switch over, since there are only two values.
    if (Menu_Cursor_Y[0] == 0 && lever_side(sw) != 0) {
        *staged(STAGED_DIRECTION_ON) = *staged(STAGED_DIRECTION_ON) ? 0 : 1;
        SE_dir_cursor_move();
    }
    u8 on = (u8)*staged(STAGED_DIRECTION_ON);
    // Set 1 is the player's own, and 4 and 5 are the sets of the two trainings, so the switch
    // takes effect in all three. It is copied every frame, whether or not it changed.
    Direction_Working[1] = Direction_Working[4] = Direction_Working[5] = on;
    return IO_Result;
}

static void system_direction_run(_TASK *task_ptr) {
    System_Dir_Move_Sub(0);
    if (IO_Result == 0) {
        System_Dir_Move_Sub(1);
    }
    s8 row = Menu_Cursor_Y[0];
    // Confirm on row 0, the switch, does nothing; cancel works from every row.
    if (IO_Result != CANCEL && !(IO_Result == CONFIRM && row >= 1 && row <= 4)) {
        return;
    }
    SE_selected();
    Order[SLOT_DIRECTION_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_DIRECTION_TITLE] = 4;
    task_ptr->free[0] = 0;
    if (IO_Result == CANCEL || row == 4) {
        task_ptr->r_no[1] = PAGE_MODE_SELECT;
        task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
        Menu_Suicide[0] = 0;
        Menu_Suicide[1] = 1;
        return;
    }
    task_ptr->r_no[2] = STEP_LEAVE;
    // Row 1 opens page 18, the direction pages, row 2 page 19 for saving and row 3 page 20 for
    // loading.
    task_ptr->free[1] = (u8)(row + 17);
}

void System_Direction(_TASK *task_ptr) {
    D_00796884 = 0;
    // Caught before run_page_steps, which does nothing in this step. The cursor is stored under
    // level 1, where this page's setup takes it from on return.
    if (task_ptr->r_no[2] >= STEP_LEAVE) {
        Exit_Sub(task_ptr, 1, task_ptr->free[1]);
        return;
    }
    run_page_steps(task_ptr, system_direction_setup, system_direction_run);
}

// ---------------------------------------------------------------------------
// The direction pages and the extra options.

static u8 on_extra_page(_TASK *task_ptr) { return task_ptr->r_no[1] == PAGE_EXTRA_OPTION; }

// The remainders keep the lookup inside ten pages of seven entries, whatever Menu_Page holds.
static s8 *direction_value(s32 row) { return &system_dir[1].contents[Menu_Page % 10][row % 7]; }
// Goes by Menu_Page_Buff, the page that has been built, while Menu_Page may already name the next
// one. Setup_Next_Page makes the two equal.
static s8 *extra_value(s32 row) { return &save_w[1].extra_option.contents[Menu_Page_Buff & 3][row & 7]; }
// The navigation row keeps its choice in the record too, in the entry right behind the page's last
// setting. Menu_Max must therefore be set for the page before this is called.
static s8 *nav_value(_TASK *task_ptr) {
    return on_extra_page(task_ptr) ? extra_value(Menu_Max) : direction_value(Menu_Max);
}

// One-line help messages stand lower on the screen.
static s16 help_message_y(s16 kind, s16 msg) {
    const MessageTable *const *tables = D_007AA5F1 ? D_0032C150[kind] : mess_tables[kind];
    const MessageTable *t = tables ? tables[0] : nullptr;
    // A missing table or a message number outside it gives the ordinary height instead of reading
    // past the table.
    if (t == nullptr || msg < 0 || msg >= t->count) {
        return 62;
    }
    return t->msgNum[msg] == 1 ? 54 : 62;
}

static void request_help(s16 kind, s16 msg) {
    Message_Data[0].order = 1;
    Message_Data[0].request = (u16)msg;
    Message_Data[0].timer = 2;
    Message_Data[0].pos_y = help_message_y(kind, msg);
}

static s16 row_help(_TASK *task_ptr, s32 row) {
    u8 extra = on_extra_page(task_ptr);
    // The navigation row's three texts follow from 116, or from 32 for the extra options, by its
    // value. A direction row has its help at an odd number: page 2, row 3 gives 2 * 12 + 3 * 2 + 1
    // = 31, next to its label at 30.
    if (row >= Menu_Max) {
        return (s16)((extra ? 32 : 116) + *nav_value(task_ptr));
    }
    return (s16)(extra ? Ex_Account_Data[Menu_Page & 3] + row : (Menu_Page % 10) * 12 + row * 2 + 1);
}

static s16 help_kind(_TASK *task_ptr) { return on_extra_page(task_ptr) ? HELP_KIND_EXTRAS : HELP_KIND_DIRECTIONS; }

static void navigation_signs(s16 id) {
    effect_40_init(id, 0, 72, 0, 2, 1);
    effect_40_init(id, 1, 73, 0, 2, 1);
    effect_40_init(id, 2, 74, 0, 2, 0);
    effect_40_init(id, 3, 75, 0, 2, 2);
}

static void help_window(void) {
    effect_66_init(SLOT_WINDOW, 19, 2, 0, -1, -1, (s16)0x8000);
    Order[SLOT_WINDOW] = ORDER_AT_ONCE;
    Order_Timer[SLOT_WINDOW] = 1;
    Message_Data[0].pos_x = 0;
    Message_Data[0].pos_z = 69;
    Message_Data[0].order = 0;
    Message_Data[0].timer = 1;
    effect_45_init(0, 0, 2);
}

static void frame_at_once(s16 slot, s16 id, s16 char_ix, s16 char_ix2) {
    effect_66_init(slot, id, 2, 0, char_ix, char_ix2, 0);
    Order[slot] = ORDER_AT_ONCE;
    Order_Timer[slot] = 1;
}

static void build_direction_page(_TASK *task_ptr) {
    s32 page = Menu_Page % 10;
    // Comes first because the navigation entry below, the help text and the row loop all depend on
    // it.
    Menu_Max = Page_Data[page];
    *nav_value(task_ptr) = NAV_LEAVE;
    frame_at_once(SLOT_DIRECTION_FRAME, 20, 71, 10);
    Order_Dir[SLOT_WALL] = 3;
    effect_57_init(SLOT_WALL, 0, 0, 69, 0);
    frame_at_once(92, 21, 71, 11);
    frame_at_once(93, 22, 64, (s16)(page + 1));
    Message_Data[0].request = (u16)row_help(task_ptr, 0);
    Message_Data[0].pos_y = help_message_y(HELP_KIND_DIRECTIONS, (s16)Message_Data[0].request);
    help_window();
    for (s32 r = 0; r < Menu_Max; r++) {
        // Each row uses two texts in a row, the label here and the help text one further on in
        // row_help, with room for six rows per page.
        effect_18_init((s16)(page * 12 + r * 2), (s16)r, 0, 2);
        effect_51_init((s16)r, (s16)r, 2);
    }
    navigation_signs(0);
}

static void build_extra_page(_TASK *task_ptr) {
    s32 page = Menu_Page & 3;
    Menu_Max = Ex_Page_Data[page];
    *nav_value(task_ptr) = NAV_LEAVE;
    Order_Dir[SLOT_WALL] = 1;
    effect_57_init(SLOT_WALL, 1, 0, 69, 0);
    effect_57_init(SLOT_EXTRA_TITLE, 6, 0, 63, 2);
    set_order(SLOT_EXTRA_TITLE, ORDER_AT_ONCE, 8, 1);
    frame_at_once(92, 39, 71, 11);
    frame_at_once(93, 40, 64, (s16)(page + 1));
    Message_Data[0].request = (u16)row_help(task_ptr, 0);
    Message_Data[0].pos_y = help_message_y(HELP_KIND_EXTRAS, (s16)Message_Data[0].request);
    help_window();
    for (s32 r = 0; r < Menu_Max; r++) {
        effect_C4_init(0, (s16)r, (s16)r, 2);
        // The last row of the first page gets a label but no value object.
        if (!(page == 0 && r == Menu_Max - 1)) {
            effect_C4_init(1, (s16)r, (s16)r, 2);
        }
    }
    navigation_signs(1);
}

// Builds the page named by Menu_Page from nothing, for both kinds of pages. effect_work_init
// clears the effects first, so the wall has to be put up again as well, not only the rows.
void Setup_Next_Page(_TASK *task_ptr) {
    Menu_Page_Buff = Menu_Page;
    effect_work_init();
    Menu_Common_Init();
    Order[SLOT_WALL] = ORDER_SHOW_WALL;
    Order_Timer[SLOT_WALL] = 1;
    Menu_Cursor_Y[0] = 0;
    if (on_extra_page(task_ptr)) {
        build_extra_page(task_ptr);
    } else {
        build_direction_page(task_ptr);
    }
}

// The navigation row: left past its first item asks for the previous page,
// right past its last for the next page.
static void step_navigation(s8 *value, s32 side, s16 help_base) {
    // From leave, 1, a step to the right gives next, 2; another one keeps 2 and puts the next-page
    // button into IO_Result, and the page turns in the same frame.
    s32 next = *value + side;
    if (next < NAV_PREVIOUS) {
        *value = NAV_PREVIOUS;
        IO_Result = PREVIOUS_PAGE_BUTTON;
        return;
    }
    if (next > NAV_NEXT) {
        *value = NAV_NEXT;
        IO_Result = NEXT_PAGE_BUTTON;
        return;
    }
    s8 before = *value;
    *value = (s8)next;
    if (*value != before) {
        // The base number also tells the two kinds of pages apart: 32 belongs to the extra options
        // and adds 1 to the help kind, giving 4 instead of 3.
        request_help(HELP_KIND_DIRECTIONS + (help_base == 32), (s16)(help_base + *value));
    }
}

// One editing rule for both kinds of pages. Confirm counts as a step to the right on a setting,
// but on the navigation row it is left alone for setting_pages_run to act on.
static void setting_edit(s8 *value, s32 max, u16 sw, s32 row, s32 help_base, s32 with_sound) {
    s32 side = lever_side(sw);
    if (sw == CONFIRM) {
        side = 1;
    } else if (side == 0) {
        return;
    }
    if (row >= Menu_Max) {
        if (sw == CONFIRM) {
            return;
        }
        if (with_sound) {
            SE_dir_cursor_move();
        }
        step_navigation(value, side, (s16)help_base);
        return;
    }
    s8 before = *value;
    *value = step_value(*value, max, side > 0);
    if (with_sound && *value != before) {
        SE_dir_cursor_move();
    }
}

void Dir_Move_Sub_LR(u16 sw) {
    s32 row = Menu_Cursor_Y[0];
    // Menu_Max itself is allowed, as that is the navigation row; anything beyond has no entry in
    // the record.
    if (row < 0 || row > Menu_Max) {
        return;
    }
    s32 page = Menu_Page % 10;
    setting_edit(direction_value(row), Dir_Menu_Max_Data[page][row % 7], sw, row, 116, 1);
}

void Ex_Move_Sub_LR(u16 sw, s16 PL_id) {
    s32 row = Menu_Cursor_Y[0];
    if (row < 0 || row > Menu_Max) {
        return;
    }
    // Row 4 of the first extra page changes its value without the cursor sound.
    s32 silent = (Menu_Page & 3) == 0 && row == 4;
    setting_edit(extra_value(row), Ex_Menu_Max_Data[Menu_Page & 3][row & 7], sw, row, 32, !silent);
}

void Dir_Move_Sub(_TASK *task_ptr, s16 PL_id) {
    u8 p = (u8)(PL_id & 1);
    // Masks both words in the same way, so a bit dropped from the current one cannot show up as a
    // fresh press. 0x4FFF keeps exactly the lever and the menu buttons.
    plsw_00[p] = PLsw[p][0] & MASKED_BUTTONS;
    plsw_01[p] = PLsw[p][1] & MASKED_BUTTONS;
    u16 sw = Check_Menu_Lever(p, 0);
    if (Menu_Cursor_Move <= 0) {
        MC_Move_Sub(sw, Menu_Max, 255, 0);
    }
    if (on_extra_page(task_ptr)) {
        Ex_Move_Sub_LR(sw, p);
    } else {
        Dir_Move_Sub_LR(sw);
    }
}

// Goes back to step 1 and not 0, because step 0 would return to the first page. With Page_Max 3,
// one forward from 3 gives 0 and one back from 0 gives 3.
static void flip_page(_TASK *task_ptr, s32 step) {
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    s32 page = Menu_Page + step;
    Menu_Page = (u8)(page > Page_Max ? 0 : page < 0 ? Page_Max : page);
    SE_selected();
}

static void setting_pages_leave(_TASK *task_ptr) {
    SE_selected();
    // The direction pages leave through step 5, where Exit_Sub fades out. The extra options go
    // straight back to the option list, whose setup step covers the change in black.
    if (!on_extra_page(task_ptr)) {
        task_ptr->r_no[2] = 5;
        Menu_Suicide[0] = Menu_Suicide[1] = 0;
        Menu_Suicide[2] = 1;
        return;
    }
    task_ptr->r_no[1] = PAGE_OPTION_LIST;
    task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    Menu_Suicide[1] = 0;
    Menu_Suicide[2] = 1;
    task_ptr->free[0] = 0;
    Cursor_Y_Pos[0][2] = Menu_Cursor_Y[0];
    Cursor_Y_Pos[1][2] = Menu_Cursor_Y[1];
    // The two trainings play with their own sets, 4 and 5, so the extra options just edited in set
    // 1 are copied there.
    save_w[4].extra_option = save_w[1].extra_option;
    save_w[5].extra_option = save_w[1].extra_option;
    Order[SLOT_EXTRA_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_EXTRA_TITLE] = 4;
}

static void setting_pages_run(_TASK *task_ptr) {
    // Pause_ID tells whose input is being handled and is moved to player 2 only when player 1 did
    // nothing.
    Pause_ID = 0;
    Dir_Move_Sub(task_ptr, 0);
    if (IO_Result == 0) {
        Pause_ID = 1;
        Dir_Move_Sub(task_ptr, 1);
    }
    // Entry 1 holds the row from the start of the frame, so a difference means that the cursor
    // moved. The navigation row then starts at leave again and the help text follows the new row.
    if (Menu_Cursor_Y[0] != Menu_Cursor_Y[1]) {
        *nav_value(task_ptr) = NAV_LEAVE;
        request_help(help_kind(task_ptr), row_help(task_ptr, Menu_Cursor_Y[0]));
    }
    switch (IO_Result) {
    case NEXT_PAGE_BUTTON:
        flip_page(task_ptr, 1);
        break;
    case PREVIOUS_PAGE_BUTTON:
        flip_page(task_ptr, -1);
        break;
    case CONFIRM:
        if (Menu_Cursor_Y[0] == Menu_Max) {
            s8 nav = *nav_value(task_ptr);
            if (nav == NAV_PREVIOUS) {
                flip_page(task_ptr, -1);
            } else if (nav == NAV_NEXT) {
                flip_page(task_ptr, 1);
            } else {
                setting_pages_leave(task_ptr);
            }
        } else if (on_extra_page(task_ptr) && Menu_Page == 0 && Menu_Cursor_Y[0] == 6) {
            // Set 0 holds the defaults here: row 6 of the first extra page copies its extra
            // options over the set in use.
            save_w[Present_Mode % 6].extra_option = save_w[0].extra_option;
            SE_selected();
        }
        break;
    case CANCEL:
        setting_pages_leave(task_ptr);
        break;
    default:
        break;
    }
}

static void setting_pages(_TASK *task_ptr) {
    // Taken before any input; setting_pages_run compares against it to notice a move.
    Menu_Cursor_Y[1] = Menu_Cursor_Y[0];
    switch (task_ptr->r_no[2]) {
    case 0:
        black_frame();
        task_ptr->r_no[2] = 1;
        task_ptr->timer = BLACK_HOLD_FRAMES;
        Menu_Suicide[1] = 1;
        Menu_Suicide[2] = 0;
        Menu_Page = Menu_Page_Buff = 0;
        Message_Data[0].kind_req = help_kind(task_ptr);
        if (on_extra_page(task_ptr)) {
            task_ptr->r_no[3] = 0;
            // Only the extra options set their last page here; the direction pages keep the number
            // that system_direction_setup worked out.
            Page_Max = 3;
        }
        break;
    // Entered for the first page and again after every page turn. The page is built in this frame,
    // and the hold count of step 2 starts in the same one.
    case 1:
        black_frame();
        task_ptr->r_no[2] = 2;
        Setup_Next_Page(task_ptr);
        [[fallthrough]];
    case 2:
        black_frame();
        if (--task_ptr->timer <= 0) {
            task_ptr->r_no[2] = 3;
            FadeInit();
            if (on_extra_page(task_ptr)) {
                task_ptr->r_no[3] = 1;
            }
        }
        break;
    case 3:
        if (FadeIn(1, FADE_STEP, 1)) {
            task_ptr->r_no[2] = 4;
        }
        break;
    case 4:
        setting_pages_run(task_ptr);
        break;
    default:
        // Reached through step 5. The fade is repeated each frame until the direction list takes
        // over.
        Exit_Sub(task_ptr, 2, PAGE_SYSTEM_DIRECTION);
        break;
    }
}

void Direction_Menu(_TASK *task_ptr) {
    D_00796884 = 0;
    setting_pages(task_ptr);
}

void Extra_Option(_TASK *task_ptr) {
    D_00796884 = 0;
    setting_pages(task_ptr);
}

// ---------------------------------------------------------------------------
// The pause menu of arcade, versus and replay play (state 1), and the
// automatic save of the system data (states 4 and 9).

enum {
    // Three different kinds of number stand here: the first three slots are tasks, for cpExitTask
    // and task[]; SLOT_PAUSE_PLATE is an entry of Order; and the PAUSE_TEXT_ values are written
    // into the pause task's r_no[2].
    SLOT_SCREEN_SAVER = 6,
    SLOT_PAUSE_TASK = 4,
    SLOT_ENTRY = 1,
    SLOT_PAUSE_PLATE = 138,
    PAUSE_PLATE_ID = 9,
    PAUSE_PLATE_OPTION = 0xC004,
    PAUSE_TEXT_FLASH = 2,   // the pause task's display steps
    PAUSE_TEXT_NONE = 3,
    PAUSE_TEXT_PAD_GONE = 4,
    IN_GAME_SELECT = 1,
    IN_GAME_BUTTONS = 2,
    IN_GAME_CHARACTER = 3,
    IN_GAME_PAD_GONE = 4,
    MENU_STATE_REPLAY_RESTART = 12,
    HELD_BATTLE = 0x81,
    PAUSE_MENU_BUTTON = 0x100,
    MODE_TYPE_VERSUS = 1,
    MODE_TYPE_REPLAY = 5,
    PAUSE_ITEM_MIDDLE = 1,
    PAUSE_ITEM_EXIT = 2,
    QUESTION_ROW = 3,
};

// The paused battle's plate, as the pause task puts it up.
static void pause_plate(void) {
    Order[SLOT_PAUSE_PLATE] = ORDER_AT_ONCE;
    Order_Timer[SLOT_PAUSE_PLATE] = 1;
    effect_66_init(SLOT_PAUSE_PLATE, PAUSE_PLATE_ID, 2, 7, -1, -1, (s16)PAUSE_PLATE_OPTION);
}

// Sets all four group flags in one call. An argument of 1 ends what the group shows and 0 lets it
// stand, so a routine that is about to build items clears their group first.
static void set_groups(u8 a, u8 b, u8 c, u8 d) {
    Menu_Suicide[0] = a;
    Menu_Suicide[1] = b;
    Menu_Suicide[2] = c;
    Menu_Suicide[3] = d;
}

// Works on the copies in plsw_00 and plsw_01, so it sees the same frame as Check_Menu_Lever with
// type 0.
static u16 fresh_press(u8 side) { return (u16)(plsw_00[side & 1] & ~plsw_01[side & 1]); }

// A missing controller on the pausing side hands the screen to the pause
// task's message at once; nothing chosen is applied.
static s32 Check_Pad_in_Pause(_TASK *task_ptr) {
    // Looks only at the side that paused; a missing controller on the other side does not disturb
    // the menu. Returns 1 when the menu may go on.
    if (Interface_Type[Pause_ID & 1] != 0) {
        return 1;
    }
    task_ptr->r_no[1] = IN_GAME_PAD_GONE;
    task[SLOT_PAUSE_TASK].r_no[2] = PAUSE_TEXT_PAD_GONE;
    set_groups(1, 1, 0, 1);
    return 0;
}

// The pause's prompt: a start press resumes (answer 1); the confirm button
// opens the menu.
s32 Pause_1st_Sub(_TASK *task_ptr) {
    if (Pause_Down) {
        SSPutStr2(17, 12, 9, "PRESS   BUTTON");
        dispButtonImage2(178, 91, 1, 19, 15, 0, 4);
        SSPutStr2(18, 14, 9, "TO PAUSE MENU");
    }
    u16 fresh = fresh_press(Pause_ID);
    if (fresh & START_BUTTON) {
        // In a training the pause passes to the other side when that side
        // may pause, is human-operated and has no controller.
        u8 other = (u8)((Pause_ID & 1) ^ 1);
        // Mode types 3 and 4 are the two trainings. The other side gets the pause and the prompt
        // stays up, so its missing controller is noticed in the next frame.
        if ((Mode_Type == 3 || Mode_Type == 4) && Check_Pause_Term_Tr(other) && plw[other].wu.operator_ == 1 &&
            Interface_Type[other] == 0) {
            Pause_ID = other;
            return 0;
        }
        return 1;
    }
    // The stored row is set to the top, since step 1 of the callers takes the cursor from there.
    if (fresh & PAUSE_MENU_BUTTON) {
        task_ptr->r_no[2] = 1;
        Cursor_Y_Pos[0][0] = 0;
    }
    return 0;
}

void Flash_1P_or_2P(_TASK *task_ptr) {
    // Shows the text for 60 frames and hides it for 30 in turn. Setup_Tr_Pause starts it with
    // r_no[3] at 0 and 60 frames to go, so a new pause begins with the text visible.
    if (task_ptr->free[0] == 0) {
        task_ptr->r_no[3] ^= 1;
        task_ptr->free[0] = task_ptr->r_no[3] ? 30 : 60;
    }
    task_ptr->free[0]--;
    if (task_ptr->r_no[3] == 0) {
        SSPutStr2(20, 9, 9, Pause_ID == 1 ? "2P PAUSE" : "1P PAUSE");
    }
}

// "CONTINUE", the mode's middle item and "EXIT" (pause-menu texts, set 0).
static void pause_items(void) {
    effect_10_init(0, 0, 0, 0, 0, 20, 12);
    // The middle item depends on the mode: a different text and column for versus, for replay and
    // for all other play. pause_middle_item makes the same three-way choice, and the two must
    // agree.
    if (Mode_Type == MODE_TYPE_VERSUS) {
        effect_10_init(0, 0, 1, 5, 0, 16, 14);
    } else if (Mode_Type == MODE_TYPE_REPLAY) {
        effect_10_init(0, 0, 1, 4, 0, 21, 14);
    } else {
        effect_10_init(0, 0, 1, 1, 0, 17, 14);
    }
    effect_10_init(0, 0, 2, 2, 0, 22, 16);
}

static void pause_middle_item(_TASK *task_ptr) {
    // In a versus the fighters are chosen again: the pause task is ended here, and
    // Character_Change then no longer looks for a missing controller. A replay starts over through
    // state 12, and other modes open the button page.
    if (Mode_Type == MODE_TYPE_VERSUS) {
        task_ptr->r_no[1] = IN_GAME_CHARACTER;
        task_ptr->r_no[2] = 0;
        set_groups(1, 1, 1, 1);
        cpExitTask(SLOT_SCREEN_SAVER);
        cpExitTask(SLOT_PAUSE_TASK);
        BGM_Stop();
    } else if (Mode_Type == MODE_TYPE_REPLAY) {
        set_steps(task_ptr->r_no, MENU_STATE_REPLAY_RESTART, 0, 0, 0);
    } else {
        task_ptr->r_no[1] = IN_GAME_BUTTONS;
        task_ptr->r_no[2] = 0;
        set_groups(1, 1, 1, 0);
        task[SLOT_PAUSE_TASK].r_no[2] = PAUSE_TEXT_NONE;
    }
}

// Cancel and the top item both go back to the prompt and not into the battle; only a start press
// at the prompt resumes.
static void pause_menu_input(_TASK *task_ptr) {
    u16 sw = Check_Menu_Lever(Pause_ID, 0);
    MC_Move_Sub(sw, 2, 255, 0);
    if (IO_Result == CANCEL || (IO_Result == CONFIRM && Menu_Cursor_Y[0] == 0)) {
        SE_selected();
        task_ptr->r_no[2] = 0;
        Menu_Suicide[0] = 1;
    } else if (IO_Result == CONFIRM && Menu_Cursor_Y[0] == PAUSE_ITEM_MIDDLE) {
        SE_selected();
        pause_middle_item(task_ptr);
    } else if (IO_Result == CONFIRM && Menu_Cursor_Y[0] == PAUSE_ITEM_EXIT) {
        SE_selected();
        Menu_Suicide[0] = 1;
        effect_10_init(0, 0, QUESTION_ROW, 3, 1, 19, 12);
        // The question opens with the cursor on 1.
        Menu_Cursor_Y[0] = 1;
        task_ptr->r_no[2] = 3;
    }
}

static void Menu_Select(_TASK *task_ptr) {
    D_00796884 = 0;
    // Checked ahead of every step, so a choice made in the frame the controller vanished is not
    // carried out.
    if (!Check_Pad_in_Pause(task_ptr)) {
        return;
    }
    switch (task_ptr->r_no[2]) {
    case 0:
        if (Pause_1st_Sub(task_ptr)) {
            Exit_Menu = 1;
            SE_selected();
        }
        break;
    case 1:
        // Rebuilds the items on each entry: from the prompt, from the button page and after a no.
        // Cursor_Y_Pos[0][0] says which item the cursor stands on.
        Menu_Common_Init();
        Menu_Cursor_Y[0] = Cursor_Y_Pos[0][0];
        set_groups(0, 0, 0, 0);
        pause_items();
        task_ptr->r_no[2] = 2;
        break;
    case 2:
        pause_menu_input(task_ptr);
        break;
    default:
        Yes_No_Cursor_Move_Sub(task_ptr);
        break;
    }
}

// Back from button configuration to the pause menu, cursor on its item. It
// puts a new pause plate up, so the button page runs it once a frame at most:
// in the frame player 1 leaves, player 2 is not read, or a second plate would
// stand over the first.
static void Return_Pause_Sub(_TASK *task_ptr) {
    // Step 1 of the pause menu rebuilds the items, with the stored row on the middle one that led
    // to the button page. The pause task goes back to flashing its text.
    set_groups(0, 0, 0, 1);
    task[SLOT_PAUSE_TASK].r_no[2] = PAUSE_TEXT_FLASH;
    task[SLOT_PAUSE_TASK].free[0] = 1;
    task_ptr->r_no[1] = IN_GAME_SELECT;
    task_ptr->r_no[2] = 1;
    Cursor_Y_Pos[0][0] = PAUSE_ITEM_MIDDLE;
    pause_plate();
}

static void Button_Exit_Check_in_Game(_TASK *task_ptr, s16 PL_id) {
    if (IO_Result != CONFIRM && IO_Result != CANCEL) {
        return;
    }
    // Each player has a cursor of their own here, so the row comes from the one who pressed. Row
    // 10 leaves and row 9 restores that player's default buttons.
    s8 row = Menu_Cursor_Y[PL_id & 1];
    if (IO_Result == CANCEL || row == 10) {
        SE_selected();
        Return_Pause_Sub(task_ptr);
    } else if (row == 9) {
        SE_selected();
        Setup_IO_ConvDataDefault(PL_id & 1);
    }
}

static void Button_Config_in_Game(_TASK *task_ptr) {
    D_00796884 = MENU_ID_BUTTON_CONFIG;
    if (!Check_Pad_in_Pause(task_ptr)) {
        pause_plate();
        return;
    }
    if (task_ptr->r_no[2] == 0) {
        Menu_Cursor_Y[0] = Menu_Cursor_Y[1] = 0;
        Menu_Common_Init();
        Copy_Key_Disp_Work();
        Setup_Button_Sub(6, 5, 3);
        // The two players' panels stand behind their button lists at once,
        // as the pause plate beside them: a window waits for a command, and
        // without one the lists would float over the bare battle.
        for (int slot = SLOT_PAUSE_PLATE; slot <= SLOT_PAUSE_PLATE + 2; slot++) {
            Order[slot] = ORDER_AT_ONCE;
            Order_Timer[slot] = 1;
        }
        effect_66_init(SLOT_PAUSE_PLATE + 1, 10, 3, 7, -1, -1, (s16)0xC005);
        effect_66_init(SLOT_PAUSE_PLATE + 2, 11, 3, 7, -1, -1, (s16)0xC005);
        task_ptr->r_no[2] = 1;
        return;
    }
    // The second condition ends the loop when player 1 has left the page, since Return_Pause_Sub
    // has changed r_no[1] by then.
    for (s16 p = 0; p < 2 && task_ptr->r_no[1] == IN_GAME_BUTTONS; p++) {
        Button_Config_Sub(p);
        Button_Exit_Check_in_Game(task_ptr, p);
    }
    Save_Game_Data();
}

// Holds the battle, waits the frames and the pending loads, then starts the
// screen switch; 1 on the frame the switch is done.
static s32 held_switch(_TASK *task_ptr, u8 *step) {
    // The step is passed by address because callers keep it in different places: Character_Change
    // in r_no[2], the two reset states in r_no[1]. It must start at 0.
    switch (*step) {
    case 0:
        Game_pause = HELD_BATTLE;
        task_ptr->timer = 10;
        *step = 1;
        return 0;
    case 1:
        // The first half stops the count at 0, so the wait for the loads below can last any number
        // of frames without the timer running on downwards.
        if (task_ptr->timer > 0 && --task_ptr->timer > 0) {
            return 0;
        }
        // Non-zero while a cancel of the load queue is pending or the archive handle is still
        // reading. The screen must not change under a load that is still writing to memory.
        if (Check_LDREQ_Break()) {
            return 0;
        }
        Switch_Screen_Init();
        *step = 2;
        return 0;
    default:
        return Switch_Screen(1);
    }
}

// Waits for the loads, switches the screen and sends the game to player
// select; the menu task then ends itself. A lost controller hands the pause
// to the pause task only while that task runs: it alone brings the menu back,
// and the versus change has already ended it.
void Character_Change(_TASK *task_ptr) {
    if (task_ptr->r_no[0] == 1 && task[SLOT_PAUSE_TASK].condition != 0 && !Check_Pad_in_Pause(task_ptr)) {
        return;
    }
    if (!held_switch(task_ptr, &task_ptr->r_no[2])) {
        return;
    }
    // Reached only when the switch is done and the picture is covered. The choices of both sides
    // are cleared and both become human, so the select screen asks them afresh.
    Cover_Timer = 23;
    G_No[1] = 1;
    G_No[2] = G_No[3] = 0;
    memset(Sel_PL_Complete, 0, sizeof Sel_PL_Complete);
    memset(Sel_Arts_Complete, 0, sizeof Sel_Arts_Complete);
    set_operators(0, 1);
    set_operators(1, 1);
    cpExitTask(3);
}

// The pause task shows the controller message and reopens the menu.
static void Pad_Come_Out(_TASK *task_ptr) {}

void In_Game(_TASK *task_ptr) {
    // Menu_Init picks the entry: 1 for the pause menu, or 4 when the pause came from a removed
    // controller.
    switch (task_ptr->r_no[1]) {
    case 0: Menu_Init(task_ptr); break;
    case IN_GAME_SELECT: Menu_Select(task_ptr); break;
    case IN_GAME_BUTTONS: Button_Config_in_Game(task_ptr); break;
    case IN_GAME_CHARACTER: Character_Change(task_ptr); break;
    default: Pad_Come_Out(task_ptr); break;
    }
}

// First step of the automatic save, behind black. r_no[1] counts the steps here, not r_no[2] as on
// the menu pages, because the save is a state of its own.
static void DAS_1st(_TASK *task_ptr) {
    black_frame();
    task_ptr->timer = BLACK_HOLD_FRAMES;
    set_order(SLOT_WALL, ORDER_CHANGE, 0, 1);
    Order[SLOT_WINDOW] = ORDER_AT_ONCE;
    Order_Timer[SLOT_WINDOW] = 1;
    effect_66_init(SLOT_WINDOW, 8, 1, 0, -1, -1, (s16)0x8003);
    task_ptr->r_no[1] = 1;
}

static void DAS_2nd(_TASK *task_ptr) {
    black_frame();
    if (--task_ptr->timer > 0) {
        return;
    }
    FadeInit();
    // The save request goes out as the last black frame ends, before the fade-in shows the message
    // window.
    SaveInit(0, 3);
    task_ptr->r_no[1] = 2;
}

static void DAS_3rd(_TASK *task_ptr) {
    if (FadeIn(1, FADE_STEP, 1)) {
        task_ptr->r_no[1] = 3;
    }
}

static void DAS_4th(_TASK *task_ptr) {
    if (SaveMove() >= 1) {
        return;
    }
    // The option list leaves for this state with the reset forbidden. It is allowed again only
    // now, when the save bridge is no longer at work.
    set_steps(task_ptr->r_no, MENU_STATE_PAGES, 1, 0, 0);
    Forbid_Reset = 0;
}

// The other ending: the save came from the running game, so the game goes to step 6, the menu task
// ends and the entry task is set running.
static void DAS2_4th(_TASK *task_ptr) {
    if (SaveMove() > 0) {
        return;
    }
    G_No[2] = 6;
    cpExitTask(3);
    task[SLOT_ENTRY].condition = 1;
}

// Both automatic saves share the first three steps and differ in the last, which is handed in and
// called every frame until it changes the state.
static void auto_save(_TASK *task_ptr, void (*last)(_TASK *)) {
    switch (task_ptr->r_no[1]) {
    case 0: DAS_1st(task_ptr); break;
    case 1: DAS_2nd(task_ptr); break;
    case 2: DAS_3rd(task_ptr); break;
    default: last(task_ptr); break;
    }
}

void Disp_Auto_Save(_TASK *task_ptr) { auto_save(task_ptr, DAS_4th); }
void Disp_Auto_Save2(_TASK *task_ptr) { auto_save(task_ptr, DAS2_4th); }

// ---------------------------------------------------------------------------
// The versus result, replay saving, and the menus of replay playback.

enum {
    // VS_Result counts its own steps in r_no[2]. They do not match the common numbers, so it
    // writes the step again after each shared helper.
    PAGE_VS_RESULT = 16,
    PAGE_SAVE_REPLAY = 17,
    VS_SETUP = 0,
    VS_BUILD = 1,
    VS_BLACK = 2,
    VS_FADE_IN = 3,
    VS_INPUT = 4,
    VS_SAVE = 5,
    VS_REMATCH = 6,
    VS_EXIT = 7,
    VS_LEAVE_NOW = 99,
    VS_ITEM_REMATCH = 0,
    VS_ITEM_SAVE = 1,
    VS_ITEM_EXIT = 2,
    VS_CHOICE_WAIT = 15,
    SLOT_SAVE_TITLE_PLATE = 110,
    MENU_STATE_IDLE = 5,
};

// Percentages of the two win counts: the side with fewer wins is rounded
// down (at least 1 with any win) and the other gets the rest.
static void VS_Win_Percent(u16 a, u16 b, s16 *pa, s16 *pb) {
    // With 1 win against 2, the smaller share is 100 / 3 = 33 and the other gets 67. With 1
    // against 200 it would round to 0 and is raised to 1, leaving 99, so a side that has won is
    // not shown with nothing.
    u32 t = (u32)a + b;
    // Without any win the sum would be 0; 1 is used so the division below is possible, and the
    // shares come out as 100 and 0.
    if (t == 0) {
        t = 1;
    }
    if (a < b) {
        s16 p = (s16)(a * 100u / t);
        *pa = (a > 0 && p == 0) ? 1 : p;
        *pb = (s16)(100 - *pa);
    } else {
        s16 p = (s16)(b * 100u / t);
        *pb = (b > 0 && p == 0) ? 1 : p;
        *pa = (s16)(100 - *pb);
    }
}

static void Setup_Win_Lose_OBJ(void) {
    // The two pictures are 26 and 27, which add up to 53, so 53 - first is the one the other side
    // gets.
    s16 first = WINNER == 1 ? 27 : 26;
    effect_66_init(140, first, 0, 0, -1, -1, 0);
    effect_66_init(141, (s16)(53 - first), 0, 0, -1, -1, 0);
    effect_66_init(142, 26, 0, 0, -1, -1, 0);
    effect_66_init(143, 27, 0, 0, -1, -1, 0);
    for (s32 slot = 140; slot <= 143; slot++) {
        set_order(slot, ORDER_AT_ONCE, 0, 1);
    }
}

static void vs_result_build(_TASK *task_ptr) {
    black_frame();
    // Both players have a cursor here, and both are taken back from level 0, where Exit_Sub put
    // them when the page was left for saving the replay.
    Menu_Cursor_Y[0] = Cursor_Y_Pos[0][0];
    Menu_Cursor_Y[1] = Cursor_Y_Pos[1][0];
    Menu_Common_Init();
    set_groups(0, 1, 0, 0);
    // On this page the two X entries are not positions: each says whether its side has agreed to a
    // rematch.
    Menu_Cursor_X[0] = Menu_Cursor_X[1] = 0;
    set_order(SLOT_WALL, ORDER_CHANGE, 0, 1);
    effect_66_init(91, 12, 0, 0, -1, -1, 0);
    effect_66_init(138, 24, 0, 0, -1, -1, 0);
    effect_66_init(139, 25, 0, 0, -1, -1, 0);
    set_order(91, ORDER_AT_ONCE, 0, 1);
    set_order(138, ORDER_AT_ONCE, 0, 1);
    set_order(139, ORDER_AT_ONCE, 0, 1);
    s16 pa, pb;
    VS_Win_Percent(VS_Win_Record[0], VS_Win_Record[1], &pa, &pb);
    effect_A0_init(0, (s16)VS_Win_Record[0], 0, 3, 0, 0, 0);
    effect_A0_init(0, (s16)VS_Win_Record[1], 1, 3, 0, 0, 0);
    effect_A0_init(0, pa, 2, 3, 0, 0, 0);
    effect_A0_init(0, pb, 3, 3, 0, 0, 0);
    for (s16 side = 0; side < 2; side++) {
        for (s16 item = 0; item < 3; item++) {
            effect_91_init(side, item, 0, 0, item, 0);
        }
    }
    Setup_Win_Lose_OBJ();
    task_ptr->timer = BLACK_HOLD_FRAMES;
    task_ptr->r_no[2] = VS_BLACK;
}

static s32 both_fighters_human(void) { return plw[0].wu.operator_ == 1 && plw[1].wu.operator_ == 1; }

// The versus-result cursor of `side`: up and down over the three items,
// passing over replay saving unless both fighters are human.
static void After_VS_Move_Sub(u16 sw, s16 side, s16 menu_max) {
    // When the lever reports both directions, up wins. Rows wrap inside the loop, and only the
    // saving row is passed over, so at most one extra step is taken.
    s32 step = (sw & LEVER_UP) ? -1 : (sw & LEVER_DOWN) ? 1 : 0;
    if (step == 0) {
        return;
    }
    s32 row = Menu_Cursor_Y[side];
    do {
        row += step;
        if (row < 0) row = menu_max;
        if (row > menu_max) row = 0;
    } while (row == VS_ITEM_SAVE && !both_fighters_human());
    Menu_Cursor_Y[side] = (s8)row;
    SE_cursor_move();
}

// Goes to the chosen step after a short wait. free[0] is cleared because Exit_Sub, which the save
// and exit steps call, takes it as the sign of a fade under way.
static void vs_choice(_TASK *task_ptr, u8 next) {
    task_ptr->r_no[2] = next;
    task_ptr->timer = VS_CHOICE_WAIT;
    task_ptr->free[0] = 0;
}

// One side's confirm or cancel.
static void VS_Result_Move_Sub(_TASK *task_ptr, s16 side, u16 sw) {
    s8 *ready = &Menu_Cursor_X[side];
    // Cancel does one of three things: it takes back an agreed rematch, leaves at once from the
    // exit item, or moves the cursor to the exit item from elsewhere. Leaving by cancel alone thus
    // takes two presses unless the cursor is already there.
    if (sw == CANCEL) {
        Pause_ID = (u8)side;
        SE_selected();
        if (*ready) {
            *ready = 0;
        } else if (Menu_Cursor_Y[side] == VS_ITEM_EXIT) {
            task_ptr->r_no[2] = VS_LEAVE_NOW;
            task_ptr->free[0] = 0;
        } else {
            Menu_Cursor_Y[side] = VS_ITEM_EXIT;
        }
        return;
    }
    if (*ready || sw != CONFIRM) {
        return;
    }
    Pause_ID = (u8)side;
    SE_selected();
    switch (Menu_Cursor_Y[side]) {
    case VS_ITEM_REMATCH:
        *ready = 1;
        // A rematch needs both sides; the second one to agree starts it. Saving and leaving need
        // only one side.
        if (Menu_Cursor_X[side ^ 1]) {
            vs_choice(task_ptr, VS_REMATCH);
        }
        break;
    case VS_ITEM_SAVE:
        vs_choice(task_ptr, VS_SAVE);
        break;
    default:
        vs_choice(task_ptr, VS_EXIT);
        break;
    }
}

static void VS_Result_Select_Sub(_TASK *task_ptr, s16 side) {
    u16 sw = Check_Menu_Lever((u8)side, 0);
    // A side that has agreed cannot move its cursor until it cancels, so its choice stays the one
    // it confirmed.
    if (Menu_Cursor_X[side] == 0) {
        After_VS_Move_Sub(sw, side, 2);
    }
    VS_Result_Move_Sub(task_ptr, side, sw);
}

// Once the wait is over it keeps answering 1 without counting below zero, because the steps behind
// it go on calling it while Exit_Sub fades.
static s32 choice_wait_over(_TASK *task_ptr) { return task_ptr->timer <= 0 || --task_ptr->timer <= 0; }

static void vs_rematch(_TASK *task_ptr) {
    // The same start as Setup_VS_Mode, but from the result page and without ending the menu task,
    // which waits in state 5.
    task_ptr->r_no[0] = MENU_STATE_IDLE;
    cpExitTask(SLOT_SCREEN_SAVER);
    set_operators(0, 1);
    set_operators(1, 1);
    grade_check_work_1st_init(0, 0);
    grade_check_work_1st_init(0, 1);
    grade_check_work_1st_init(1, 0);
    grade_check_work_1st_init(1, 1);
    Setup_Training_Difficulty();
    enter_versus_mode();
    G_No[1] = 12;
    G_No[2] = 1;
}

void VS_Result(_TASK *task_ptr) {
    Clear_Flash_Sub();
    switch (task_ptr->r_no[2]) {
    case VS_SETUP:
        System_all_clear_Level_B();
        Menu_Init(task_ptr);
        // Menu_Init has just chosen the mode select as the page, so page and step are written
        // again here.
        task_ptr->r_no[1] = PAGE_VS_RESULT;
        task_ptr->r_no[2] = VS_BUILD;
        memset(Sel_PL_Complete, 0, sizeof Sel_PL_Complete);
        memset(Sel_Arts_Complete, 0, sizeof Sel_Arts_Complete);
        Clear_Flash_Init(4);
        break;
    case VS_BUILD:
        vs_result_build(task_ptr);
        break;
    case VS_BLACK:
        // Menu_Sub_case1 has set step 2, which is this page's own black step; without the
        // correction the page would never get past it.
        if (Menu_Sub_case1(task_ptr)) {
            task_ptr->r_no[2] = VS_FADE_IN;
        }
        break;
    case VS_FADE_IN:
        if (Menu_Fade_In_Sub(task_ptr)) {
            task_ptr->r_no[2] = VS_INPUT;
        }
        break;
    case VS_INPUT:
        // Side 2 is read unless side 1's choice has already moved the page on
        // in this frame: as on every page where player 1 is read first, the
        // first choice stands and is not overwritten by the other side's.
        VS_Result_Select_Sub(task_ptr, 0);
        if (task_ptr->r_no[2] == VS_INPUT) {
            VS_Result_Select_Sub(task_ptr, 1);
        }
        break;
    case VS_SAVE:
        if (choice_wait_over(task_ptr)) {
            // Called each frame for the length of the fade. The page comes back through VS_BUILD,
            // not VS_SETUP, so Menu_Init does not wipe the stored cursors.
            Exit_Sub(task_ptr, 0, PAGE_SAVE_REPLAY);
        }
        break;
    case VS_REMATCH:
        if (choice_wait_over(task_ptr)) {
            vs_rematch(task_ptr);
        }
        break;
    default:
        // An exit chosen by confirm waits first; one chosen by cancel has step 99 already and
        // fades at once. The line after gives both the same step, so the wait is not asked for
        // again.
        if (task_ptr->r_no[2] != VS_LEAVE_NOW && !choice_wait_over(task_ptr)) {
            break;
        }
        task_ptr->r_no[2] = VS_LEAVE_NOW;
        // Target page 0 is Menu_Init, which builds the menu background anew before the mode select
        // opens.
        if (Exit_Sub(task_ptr, 0, 0)) {
            System_all_clear_Level_B();
            BGM_Request_Code_Check(MENU_MUSIC);
        }
        break;
    }
}

void Save_Replay(_TASK *task_ptr) {
    Menu_Cursor_X[1] = Menu_Cursor_X[0];
    Clear_Flash_Sub();
    switch (task_ptr->r_no[2]) {
    case 0:
        black_frame();
        task_ptr->timer = BLACK_HOLD_FRAMES;
        Menu_Common_Init();
        Menu_Cursor_X[0] = 0;
        set_groups(1, 0, 0, 0);
        Setup_BG(1, 512, 0);
        effect_57_init(SLOT_SAVE_TITLE_PLATE, 9, 0, 63, 2);
        set_order(SLOT_SAVE_TITLE_PLATE, ORDER_SLIDE_IN, 8, 1);
        effect_66_init(SLOT_WINDOW, 8, 1, 0, -1, -1, (s16)0x800C);
        set_order(SLOT_WINDOW, ORDER_AT_ONCE, 0, 1);
        Setup_File_Property(1, 255);
        Clear_Flash_Init(4);
        task_ptr->r_no[2] = 1;
        break;
    case 1:
        set_order(SLOT_WALL, ORDER_CHANGE, 0, 1);
        black_frame();
        if (--task_ptr->timer > 0) {
            break;
        }
        FadeInit();
        // Kind 2 with mode 1: a replay, to be saved. The request goes out on the last black frame,
        // as on the other file pages.
        SaveInit(2, 1);
        task_ptr->r_no[2] = 2;
        break;
    case 2:
        if (FadeIn(1, FADE_STEP, 1)) {
            Menu_Cursor_X[0] = (s8)Setup_Final_Cursor_Pos(Menu_Cursor_X[0], 8);
            task_ptr->r_no[2] = 3;
        }
        break;
    default:
        // Finished and cancelled saves go back alike, to the result page, which is then rebuilt
        // from its stored cursors.
        if (SaveMove() > 0) {
            break;
        }
        task_ptr->r_no[1] = PAGE_VS_RESULT;
        task_ptr->r_no[2] = VS_BUILD;
        set_groups(0, 1, 0, 0);
        Order[SLOT_SAVE_TITLE_PLATE] = ORDER_LEAVE;
        Order_Timer[SLOT_SAVE_TITLE_PLATE] = 1;
        break;
    }
}

// Both sides' levers, side 1's first; Pause_ID says whose answered.
static void both_levers(s16 menu_max) {
    // Leaves Pause_ID at 1 when nobody did anything, so it means something only together with a
    // non-zero IO_Result.
    Pause_ID = 0;
    MC_Move_Sub(Check_Menu_Lever(0, 0), menu_max, 255, 0);
    if (IO_Result == 0) {
        Pause_ID = 1;
        MC_Move_Sub(Check_Menu_Lever(1, 0), menu_max, 255, 0);
    }
}

enum { AFTER_REPLAY_RESTART = 0, AFTER_REPLAY_EXIT = 2, AFTER_REPLAY_LOAD = 12 };

void After_Replay(_TASK *task_ptr) {
    D_00796884 = MENU_ID_AFTER_REPLAY;
    // Repeated every frame, as the battle behind the menu is drawn again each time and has to be
    // darkened again.
    ToneDown(192, 32);
    switch (task_ptr->r_no[1]) {
    case 0:
        Menu_Common_Init();
        Menu_Suicide[0] = 0;
        for (s16 i = 0; i < 3; i++) {
            effect_61_init(0, (s16)(SLOT_ITEMS + i), 0, 0, (s16)(57 + i), i, 0x7047);
            set_order(SLOT_ITEMS + i, ORDER_AT_ONCE, 0, 1);
        }
        effect_66_init(SLOT_WINDOW, 38, 0, 0, -1, -1, 0);
        set_order(SLOT_WINDOW, ORDER_AT_ONCE, 0, 1);
        Menu_Cursor_Y[0] = 0;
        task_ptr->r_no[1] = 1;
        break;
    case 1:
        both_levers(2);
        if (IO_Result == CONFIRM && Menu_Cursor_Y[0] == AFTER_REPLAY_RESTART) {
            SE_selected();
            // Step 12 plays the same record again through Load_Replay_Sub, whose own steps start
            // at 0 in r_no[3]. Nothing is loaded from the save again.
            task_ptr->r_no[1] = AFTER_REPLAY_LOAD;
            task_ptr->r_no[3] = 0;
        } else if (IO_Result == CANCEL || (IO_Result == CONFIRM && Menu_Cursor_Y[0] == AFTER_REPLAY_EXIT)) {
            SE_selected();
            Back_to_Mode_Select(task_ptr);
        }
        break;
    case AFTER_REPLAY_LOAD:
        Load_Replay_Sub(task_ptr);
        break;
    default:
        break;
    }
}

// Builds the two items and moves on to the input step. It is also step 1, where a no to the exit
// question returns, without putting up the title and plate a second time.
static void end_replay_items(_TASK *task_ptr) {
    effect_10_init(0, 0, 0, 4, 0, 20, 14);
    effect_10_init(0, 0, 1, 2, 0, 22, 16);
    Menu_Cursor_Y[0] = 0;
    Menu_Common_Init();
    set_groups(0, 0, 0, 0);
    task_ptr->r_no[1] = 2;
}

void End_Replay_Menu(_TASK *task_ptr) {
    D_00796884 = 0;
    switch (task_ptr->r_no[1]) {
    case 0:
        // Waits until the replayed battle allows it, then holds the battle and puts up the plate,
        // once.
        if (!Allow_a_battle_f) {
            break;
        }
        // The player who picked the replay is the one whose lever works this menu.
        Pause_ID = Decide_ID;
        Pause_Down = 1;
        Game_pause = HELD_BATTLE;
        effect_A3_init(0, 22, 99, 5, 2, 130, 72, 0);
        effect_A3_init(0, 22, 99, 6, 2, 136, 88, 0);
        Order[SLOT_PAUSE_PLATE] = ORDER_AT_ONCE;
        Order_Timer[SLOT_PAUSE_PLATE] = 1;
        effect_66_init(SLOT_PAUSE_PLATE, 10, 2, 7, -1, -1, (s16)0xC00A);
        end_replay_items(task_ptr);
        break;
    case 1:
        end_replay_items(task_ptr);
        break;
    case 2:
        MC_Move_Sub(Check_Menu_Lever(Pause_ID, 0), 1, 255, 0);
        if (IO_Result != CONFIRM) {
            break;
        }
        SE_selected();
        if (Menu_Cursor_Y[0] == 0) {
            set_steps(task_ptr->r_no, MENU_STATE_REPLAY_RESTART, 0, 0, 0);
            set_groups(1, 1, 1, 1);
        } else {
            Menu_Suicide[0] = 1;
            effect_10_init(0, 0, QUESTION_ROW, 3, 1, 19, 14);
            // The exit question starts with the cursor on 1, as in the pause menu.
            Menu_Cursor_Y[0] = 1;
            task_ptr->r_no[1] = 3;
        }
        break;
    default:
        switch (xb_GetStartBackPress(Pause_ID)) {
        case 1:
            SE_selected();
            Soft_Reset_Sub();
            break;
        case 0:
            SE_selected();
            task_ptr->r_no[1] = 1;
            set_groups(0, 1, 0, 0);
            break;
        default:
            break;
        }
        break;
    }
}

void Reset_Replay(_TASK *task_ptr) {
    // Steps 0 to 2 belong to held_switch, which counts in the same field; 3 is this routine's own
    // and keeps the screen covered for two more frames before the menu task ends.
    if (task_ptr->r_no[1] == 3) {
        Switch_Screen(1);
        if (--task_ptr->timer <= 0) {
            cpExitTask(3);
        }
        return;
    }
    if (!held_switch(task_ptr, &task_ptr->r_no[1])) {
        return;
    }
    task_ptr->timer = 2;
    // Sends the game back to the start of the replayed battle, not to the loads: the fighters and
    // the stage are still in memory.
    G_No[2] = 2;
    G_No[3] = 0;
    aurvin_flag = 0;
    G_Timer = 10;
    Cover_Timer = 5;
    effect_work_kill_mod_plcol();
    Suicide[0] = Suicide[6] = 1;
    judge_flag = 0;
    // The pause task is ended with the old battle, or it would go on over the new one.
    cpExitTask(SLOT_PAUSE_TASK);
    task_ptr->r_no[1] = 3;
}

// ---------------------------------------------------------------------------
// Training: the choice of kind, the training menus and setting pages over a
// held battle, the runs (normal, recording, replay; dummy recording and
// parrying), the training pause and the way back to the menu.

enum {
    // The page numbers 3 to 6 are also the item numbers of the normal training menu, so an item
    // can be used directly as a page. TR_LIVE, TR_RECORDING and TR_EDIT are the three records of
    // Training: in use, as they were when recording, and as edited.
    MODE_TYPE_NORMAL_TR = 3,
    MODE_TYPE_BLOCKING_TR = 4,
    MENU_STATE_TRAINING = 7,
    MENU_STATE_TR_RUN = 10,
    MENU_STATE_TR_RESET = 11,
    SLOT_TRAINING_TITLE = 103,
    TR_LIVE = 0,
    TR_RECORDING = 1,
    TR_EDIT = 2,
    TR_MENU_INIT = 0,
    TR_MENU_NORMAL = 1,
    TR_MENU_BLOCKING = 2,
    TR_MENU_DUMMY = 3,
    TR_MENU_OPTION = 4,
    TR_MENU_BUTTONS = 5,
    TR_MENU_CHARACTER = 6,
    TR_MENU_BLOCKING_OPTION = 7,
    ACTION_CPU = 3,
    ACTION_HUMAN = 4,
    LEAVE_ALONE = 99,
    TR_RUN_WAIT = 0,
    TR_RUN_PLAY = 1,
    TR_RUN_PAUSED = 2,
    TR_RUN_PAD_GONE = 3,
    NO_TIME_LIMIT = -1,
    RUN_TIME_LIMIT = 60,
};

// Names one byte of a training record: which record, the kind of training, the page and the row.
// The pages, the menus and the run all reach their settings through it.
static s8 *tr_value(s32 rec, s32 kind, s32 page, s32 row) { return &Training[rec].contents[kind][page][row]; }
// The dummy's action: 0 to 2 are the forced stances, 3 the computer and 4 a second player.
static u8 tr_action(void) { return (u8)*tr_value(TR_LIVE, 0, 0, 0); }
static _SAVE_W *current_option_set(void) { return &save_w[Present_Mode % 6]; }
static s32 blocking_training(void) { return Mode_Type == MODE_TYPE_BLOCKING_TR; }

void Default_Training_Option(void) {
    *tr_value(TR_LIVE, 0, 1, 0) = 0;
    *tr_value(TR_LIVE, 0, 1, 1) = 0;
    *tr_value(TR_LIVE, 0, 1, 2) = (s8)save_w[0].Damage_Level;
    *tr_value(TR_LIVE, 0, 1, 3) = (s8)save_w[0].Difficulty;
    current_option_set()->Damage_Level = save_w[0].Damage_Level;
    current_option_set()->Difficulty = save_w[0].Difficulty;
    // Copies the whole live record over the edited one, not only the option page. Whoever calls
    // this with edits on other pages must bring them into the live record first, as
    // training_page_default does.
    Training[TR_EDIT] = Training[TR_LIVE];
    Disp_Attack_Data = 0;
}

// The dummy's forced stance: stand, crouch (down) or jump (up) every frame.
static const u16 stance_word[3] = {0, 2, 1};

void Control_Player_Tr(void) {
    // LEAVE_ALONE, 99, ends here, and the side keeps its real input. For 0 to 2 the whole switch
    // word is replaced, buttons included.
    if (control_pl_rno > 2) {
        return;
    }
    if (control_player & 1) {
        p2sw_0 = stance_word[control_pl_rno];
    } else {
        p1sw_0 = stance_word[control_pl_rno];
    }
}

// The human's side may pause; in normal training the dummy's side too while
// a human drives it, except in a replay run.
s32 Check_Pause_Term_Tr(s16 side) {
    side &= 1;
    // First rule: the human champion's side. The second one below needs a human dummy, and the
    // value 2 it excludes is the replay run that training_run_sub_mode wrote there.
    if (plw[side].wu.operator_ == 1 && side == Champion) {
        return 1;
    }
    return Mode_Type == MODE_TYPE_NORMAL_TR && side != Champion && tr_action() == ACTION_HUMAN &&
           *tr_value(TR_LIVE, 0, 1, 3) != 2;
}

// ---- The choice of kind (page 4 of the mode select's pages) -----------------

static void training_mode_setup(_TASK *task_ptr) {
    Menu_in_Sub(task_ptr);
    // Menu_in_Sub has just taken back a stored row; this page starts at the top regardless.
    Menu_Cursor_Y[0] = 0;
    // The trainings play with direction sets 4 and 5, which take over the player's own set 1 each
    // time this page opens.
    system_dir[4] = system_dir[1];
    system_dir[5] = system_dir[1];
    set_order(SLOT_WALL, ORDER_CHANGE, 0, 1);
    Menu_Suicide[1] = 0;
    effect_57_init(SLOT_TRAINING_TITLE, 11, 0, 63, 2);
    set_order(SLOT_TRAINING_TITLE, ORDER_SLIDE_IN, 8, 1);
    effect_04_init(1, 4, 0, 72);
    for (s16 r = 0; r < 3; r++) {
        effect_61_init(0, (s16)(SLOT_ITEMS + r), 0, 1, (s16)(54 + r), r, LARGE_FONT);
        set_order(SLOT_ITEMS + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    Menu_Cursor_Move = 3;
}

// Normal training is mode 3 with set 4, parrying training mode 4 with set 5. The side that
// confirmed becomes champion, and the other one, side ^ 1, is the dummy.
static void training_kind_chosen(_TASK *task_ptr, s16 side) {
    s32 blocking = Menu_Cursor_Y[0] == 1;
    Mode_Type = blocking ? MODE_TYPE_BLOCKING_TR : MODE_TYPE_NORMAL_TR;
    Present_Mode = blocking ? 5 : 4;
    Decide_ID = (u8)side;
    Champion = (s8)side;
    Pause_ID = (u8)side;
    Training_ID = (u8)side;
    New_Challenger = (s8)(side ^ 1);
    task_ptr->r_no[0] = MENU_STATE_SUSPEND;
    cpExitTask(SLOT_SCREEN_SAVER);
    cpExitTask(SLOT_ENTRY);
    set_operators(0, 1);
    set_operators(1, 1);
    grade_check_work_1st_init(0, 0);
    grade_check_work_1st_init(0, 1);
    grade_check_work_1st_init(1, 0);
    grade_check_work_1st_init(1, 1);
    Setup_Training_Difficulty();
    G_No[2]++;
}

static void training_mode_run(_TASK *task_ptr) {
    s16 side = 0;
    // side ends up as the player whose input stopped the loop, who then owns the training. If
    // nobody did anything, no branch below is taken.
    for (s16 p = 0; p < 2 && IO_Result == 0; p++) {
        side = p;
        u16 sw = Check_Menu_Lever((u8)p, 0);
        if (Menu_Cursor_Move <= 0) {
            MC_Move_Sub(sw, 2, 255, 0);
        }
    }
    if (IO_Result == CONFIRM && Menu_Cursor_Y[0] < 2) {
        SE_selected();
        training_kind_chosen(task_ptr, side);
    } else if (IO_Result == CANCEL || IO_Result == CONFIRM) {
        SE_selected();
        task_ptr->r_no[1] = PAGE_MODE_SELECT;
        task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
        Menu_Suicide[1] = 1;
        Order[SLOT_TRAINING_TITLE] = ORDER_LEAVE;
        Order_Timer[SLOT_TRAINING_TITLE] = 4;
    }
}

void Training_Mode(_TASK *task_ptr) {
    D_00796884 = 0;
    switch (task_ptr->r_no[2]) {
    case STEP_SETUP: training_mode_setup(task_ptr); break;
    case STEP_BLACK_HOLD: Menu_Sub_case1(task_ptr); break;
    case STEP_FADE_IN: Menu_Fade_In_Sub(task_ptr); break;
    default: training_mode_run(task_ptr); break;
    }
}

// ---- The training menus --------------------------------------------------------

static void Training_Init(_TASK *task_ptr) {
    xb_ToneDownCopy(128, 2);
    Menu_Init(task_ptr);
    // Mode 3 gives page 1, the normal menu, and mode 4 page 2, the parrying menu. Must follow
    // Menu_Init, which writes r_no[1] itself.
    task_ptr->r_no[1] = (u8)(Mode_Type - 2);
    Pause_Down = 1;
    End_Training = 0;
    Demo_Time_Stop = 0;
    Disp_Cockpit = 0;
    control_player = (u8)Champion;
    // Normal training leaves both sides alone in the menus, while the parrying training starts
    // with the forced stance 0.
    control_pl_rno = blocking_training() ? 0 : LEAVE_ALONE;
    Round_num = 0;
    PL_Wins[0] = PL_Wins[1] = 0;
    Play_Mode = 0;
    Replay_Status[0] = Replay_Status[1] = 0;
}

// The items of a training menu: x, first y, the rows after which 4 more
// pixels of gap come.
static void training_menu_items(s16 set, s16 count, s16 x, s16 y, u8 gap_mask) {
    // A set bit in gap_mask adds 4 pixels after that item. The normal menu's 0x45 has bits 0, 2
    // and 6, so from 56 the items stand at 56, 76, 92, 112, 128, 144, 160 and 180.
    for (s16 i = 0; i < count; i++) {
        effect_A3_init(0, set, i, i, 0, x, y, 0);
        y = (s16)(y + 16 + ((gap_mask >> i) & 1 ? 4 : 0));
    }
}

static void training_menu_entry(_TASK *task_ptr, u8 index) {
    // Edits take effect here, on entering the menu, so the skips and the runs read the settings
    // last chosen. The cursor goes to Training_Cursor, the item that led away.
    Training[TR_LIVE] = Training[TR_EDIT];
    Menu_Common_Init();
    Menu_Cursor_Y[0] = Menu_Cursor_Y[1] = (s8)Training_Cursor;
    Training_Index = index;
    set_groups(0, 0, 0, 0);
    task_ptr->r_no[2] = 1;
}

// RECORDING MODE with a CPU dummy and REPLAY without a recording are passed
// over in the direction the cursor came from.
static void normal_menu_skips(s32 down) {
    s8 *row = &Menu_Cursor_Y[0];
    s32 cpu = tr_action() == ACTION_CPU;
    // With a computer dummy and no recording, down from row 0 lands on 1 and is sent on to 3, and
    // up from 3 lands on 2 and is sent on to 0.
    for (int pass = 0; pass < 2; pass++) {
        if (*row == 1 && cpu) {
            *row = down ? (Record_Data_Tr ? 2 : 3) : 0;
        }
        if (*row == 2 && !Record_Data_Tr) {
            *row = down ? 3 : (cpu ? 0 : 1);
        }
    }
}

static void blocking_menu_skips(s32 down) {
    s8 *row = &Menu_Cursor_Y[0];
    // Row 1 is the playback, which is passed over until something has been recorded.
    if (*row == 1 && !Record_Data_Tr) {
        *row = down ? 2 : 0;
    }
}

static void Setup_NTr_Data(s16 sub) {
    _SAVE_W *set = current_option_set();
    switch (sub) {
    case 0:
        // A free run: the edited settings, nothing recorded and no time limit.
        Play_Mode = 0;
        Replay_Status[0] = Replay_Status[1] = 0;
        Training[TR_LIVE] = Training[TR_EDIT];
        set->Time_Limit = NO_TIME_LIMIT;
        break;
    case 1:
        // Recording keeps a second copy of the settings, so a later playback meets the same
        // conditions even if the player has changed them since.
        Record_Data_Tr = 1;
        Play_Mode = 1;
        Replay_Status[0] = Replay_Status[1] = 1;
        Training[TR_LIVE] = Training[TR_EDIT];
        Training[TR_RECORDING] = Training[TR_EDIT];
        set->Time_Limit = RUN_TIME_LIMIT;
        break;
    default:
        // Playback takes the settings of the recording over the live ones; the edited record is
        // not touched and is back when the menu opens.
        Play_Mode = 3;
        Replay_Status[0] = Replay_Status[1] = 3;
        Training[TR_LIVE] = Training[TR_RECORDING];
        set->Time_Limit = RUN_TIME_LIMIT;
        break;
    }
    // Comes after the switch because each branch may have changed which settings are live.
    set->Damage_Level = *tr_value(TR_LIVE, 0, 1, 2);
}

// A run begins: the menu task watches it from state 10 over a free battle.
static void training_run_begins(_TASK *task_ptr) {
    // The menu task moves to state 10 and waits there for the battle to start; the held battle is
    // let go and all menu items end.
    set_steps(task_ptr->r_no, MENU_STATE_TR_RUN, TR_RUN_WAIT, 0, 0);
    Game_pause = 0;
    Pause_Down = 0;
    set_groups(1, 1, 1, 1);
}

// The sub-mode goes into the live record before the controllers reload.
static void training_run_sub_mode(s8 *slot, s16 sub) {
    *slot = (s8)sub;
    init_omop();
    set_init_A4_flag();
    // The menu will open on this item again when the run is over.
    Training_Cursor = (u8)sub;
}

static void start_normal_run(_TASK *task_ptr, s16 sub) {
    s32 dummy = New_Challenger & 1;
    training_run_begins(task_ptr);
    Training_Disp_Work_Clear();
    CP_No[0][0] = CP_No[1][0] = 0;
    set_operators(dummy, 1);
    // Has to precede the reading of the action, since a playback swaps in the recorded settings.
    Setup_NTr_Data(sub);
    count_cont_init(0);
    u8 action = tr_action();
    // Only the stances 0 to 2 force the dummy's input; for the computer and for a second player it
    // stays untouched.
    control_pl_rno = action <= 2 ? action : (u8)LEAVE_ALONE;
    if (action <= 2) {
        control_player = (u8)dummy;
    }
    // The dummy was made human above and becomes a computer only here, after the right settings
    // are live.
    if (action == ACTION_CPU) {
        set_operators(dummy, 0);
    }
    All_Clear_Timer();
    Check_Replay();
    training_run_sub_mode(tr_value(TR_LIVE, 0, 1, 3), sub);
    setup_vitality(&plw[0].wu, plw[0].player_number);
    setup_vitality(&plw[1].wu, plw[1].player_number);
    Setup_Training_Difficulty();
}

static void start_blocking_run(_TASK *task_ptr, s16 sub) {
    // Item 0 records and item 1 plays back. Recording copies the edited settings twice, into the
    // live record and the recording's; playback takes the recording's and overrides one value from
    // the edited record.
    if (sub == 0) {
        Record_Data_Tr = 1;
        Training[TR_LIVE] = Training[TR_EDIT];
        Training[TR_RECORDING] = Training[TR_EDIT];
        *tr_value(TR_LIVE, 1, 0, 2) = 1;
        control_pl_rno = (u8)*tr_value(TR_LIVE, 1, 0, 0);
        Play_Mode = 1;
    } else {
        Play_Mode = 3;
        Training[TR_LIVE] = Training[TR_RECORDING];
        *tr_value(TR_LIVE, 1, 0, 2) = *tr_value(TR_EDIT, 1, 0, 2);
        control_pl_rno = LEAVE_ALONE;
    }
    All_Clear_Timer();
    Check_Replay();
    if (sub != 0) {
        // Starting the playback replays both sides; only the dummy's
        // recorded moves play back, the human plays live.
        Replay_Status[Champion & 1] = 0;
        Replay_Status[New_Challenger & 1] = 3;
    }
    training_run_begins(task_ptr);
    // Both kinds of run are limited here, unlike normal training, which has a run without a limit.
    current_option_set()->Time_Limit = RUN_TIME_LIMIT;
    count_cont_init(0);
    training_run_sub_mode(tr_value(TR_LIVE, 1, 1, 3), sub);
}

// Every choice plays the select sound and brings the music back to full volume.
static void training_choice(void) {
    SE_selected();
    SsBgmHalfVolume(0);
}

static void open_quit_training(_TASK *task_ptr) {
    Menu_Suicide[0] = 1;
    effect_10_init(0, 0, QUESTION_ROW, 6, 1, 17, 12);
    task_ptr->r_no[2] = 3;
}

// Yes resets the game. No goes back to step 0, which builds the menu again with the cursor on the
// quit item, because Training_Cursor has been set to it.
static void quit_training_answer(_TASK *task_ptr, s8 exit_item) {
    switch (xb_GetStartBackPress(Decide_ID)) {
    case 1:
        training_choice();
        Soft_Reset_Sub();
        break;
    case 0:
        training_choice();
        Training_Cursor = (u8)exit_item;
        set_groups(1, 1, 0, 0);
        task_ptr->r_no[2] = 0;
        break;
    default:
        break;
    }
}

// Remembers the item for the way back, then opens the page at its setup step.
static void to_training_page(_TASK *task_ptr, u8 page, s8 item) {
    Training_Cursor = (u8)item;
    task_ptr->r_no[1] = page;
    task_ptr->r_no[2] = 0;
    Menu_Suicide[0] = 1;
}

static s32 training_menu_input(s16 max) {
    // No input while the fighters are still appearing or a screen wipe is running, so a run cannot
    // start over an unfinished battle screen.
    if (Appear_end < 2 || Exec_Wipe) {
        return 0;
    }
    Menu_Cursor_Y[1] = Menu_Cursor_Y[0];
    // Only the player who chose the training works its menus.
    MC_Move_Sub(Check_Menu_Lever(Decide_ID, 0), max, 255, 0);
    return 1;
}

static void Normal_Training(_TASK *task_ptr) {
    switch (task_ptr->r_no[2]) {
    case 0:
        training_menu_entry(task_ptr, 0);
        training_menu_items(0, 8, 120, 56, 0x45);
        break;
    case 3:
        quit_training_answer(task_ptr, 7);
        break;
    default: {
        if (!training_menu_input(7)) {
            break;
        }
        // 1 and 2 are IO_Result for a step up or down. The skips run only after a move and need
        // its direction.
        if (IO_Result == 1 || IO_Result == 2) {
            normal_menu_skips(IO_Result == 2);
        }
        if (IO_Result != CONFIRM) {
            break;
        }
        s8 item = Menu_Cursor_Y[0];
        training_choice();
        // Items 0 to 2 are the three runs, 3 to 6 open the page with their own number and 7 asks
        // about quitting.
        if (item <= 2) {
            start_normal_run(task_ptr, item);
        } else if (item <= 6) {
            to_training_page(task_ptr, (u8)item, item);
        } else {
            open_quit_training(task_ptr);
        }
        break;
    }
    }
}

// The pages behind the blocking menu's items 2-4.
static const u8 blocking_pages[6] = {0, 0, TR_MENU_BLOCKING_OPTION, TR_MENU_BUTTONS, TR_MENU_CHARACTER, 0};

static void Blocking_Training(_TASK *task_ptr) {
    switch (task_ptr->r_no[2]) {
    case 0:
        training_menu_entry(task_ptr, 1);
        // Parrying training always has two human-operated sides; a computer dummy from another
        // mode must not remain.
        set_operators(0, 1);
        set_operators(1, 1);
        training_menu_items(11, 6, 112, 72, 0x13);
        break;
    case 3:
        quit_training_answer(task_ptr, 5);
        break;
    default: {
        if (!training_menu_input(5)) {
            break;
        }
        if (IO_Result == 1 || IO_Result == 2) {
            blocking_menu_skips(IO_Result == 2);
        }
        if (IO_Result != CONFIRM) {
            break;
        }
        s8 item = Menu_Cursor_Y[0];
        training_choice();
        // Items 0 and 1 record and play back. The pages of items 2 to 4 come from blocking_pages,
        // since here the item numbers do not match the page numbers.
        if (item <= 1) {
            start_blocking_run(task_ptr, item);
        } else if (item <= 4) {
            to_training_page(task_ptr, blocking_pages[item], item);
        } else {
            open_quit_training(task_ptr);
        }
        break;
    }
    }
}

// ---- The setting pages -----------------------------------------------------------

typedef struct TrainingPage {
    // One entry describes a whole setting page, so all three run through the same setup, edit,
    // default and leave code. In y the first four rows are values and the last two the default and
    // the exit.
    u8 kind, page;       // the record's page the rows edit
    u8 label_set;        // Letter_Data_A3 set of the labels
    u8 value_set;        // first value set (one per row)
    s16 value_x;
    s16 y[6];
    u8 index;            // the title shown
} TrainingPage;

// The first entry is the dummy page, the second the option page and the third the options of the
// parrying training; training_page chooses by the page number, with the third for everything else.
static const TrainingPage Training_Pages[3] = {
    {0, 0, 1, 2, 230, {80, 96, 112, 128, 144, 160}, 2},
    {0, 1, 6, 7, 230, {72, 88, 104, 120, 136, 152}, 3},
    {1, 0, 16, 12, 248, {72, 88, 124, 140, 164, 180}, 3},
};

static const TrainingPage *training_page(_TASK *task_ptr) {
    switch (task_ptr->r_no[1]) {
    case TR_MENU_DUMMY: return &Training_Pages[0];
    case TR_MENU_OPTION: return &Training_Pages[1];
    default: return &Training_Pages[2];
    }
}

static void training_page_setup(_TASK *task_ptr, const TrainingPage *pg) {
    Menu_Common_Init();
    Menu_Cursor_Y[0] = 0;
    Training_Index = pg->index;
    set_groups(0, 0, 0, 0);
    for (s16 row = 0; row < 6; row++) {
        effect_A3_init(TR_EDIT, pg->label_set, row, row, 0, 80, pg->y[row], 0);
        // Only rows 0 to 3 can have a value, and a maximum of 0 marks a row that shows its label
        // alone.
        if (row < 4 && Menu_Max_Data_Tr[pg->kind][pg->page][row] != 0) {
            effect_A3_init(TR_EDIT, (s16)(pg->value_set + row), row, 0, 0, pg->value_x, pg->y[row],
                           (s16)(pg->kind * 2 + pg->page));
        }
    }
    task_ptr->r_no[2] = 1;
}

// Left lowers the value under the cursor (0 wraps to the row's maximum),
// right raises it (past the maximum wraps to 0); HUMAN is offered only while
// the dummy's side has a controller.
static void training_value_step(const TrainingPage *pg, u16 sw) {
    s8 row = Menu_Cursor_Y[0];
    // The default and exit rows have no value to step.
    if (row < 0 || row > 3) {
        return;
    }
    u8 max = Menu_Max_Data_Tr[pg->kind][pg->page][row];
    s8 *value = tr_value(TR_EDIT, pg->kind, pg->page, row);
    s32 step = (sw & LEVER_LEFT) ? -1 : (sw & LEVER_RIGHT) ? 1 : 0;
    s32 action_row = pg->kind == 0 && pg->page == 0 && row == 0;
    // Only the first row of the dummy page offers a second player, and only that offer depends on
    // the dummy side's controller.
    s32 no_human = action_row && Interface_Type[New_Challenger & 1] == 0;
    if (max != 0 && step != 0) {
        // With a maximum of 4 and no controller, right from 3 gives 4, which becomes 0; left from
        // 0 wraps to 4, which becomes 3. Either way the second player is stepped over.
        s32 v = *value + step;
        if (v < 0) v = max;
        if (v > max) v = 0;
        if (no_human && v == ACTION_HUMAN) v = step < 0 ? ACTION_CPU : 0;
        *value = (s8)v;
        SE_dir_cursor_move();
    } else if (no_human && *value == ACTION_HUMAN) {
        *value = 0;
    }
}

static void training_page_default(const TrainingPage *pg) {
    if (pg->kind == 1) {
        Default_Training_Data(1);
    } else if (pg->page == 1) {
        // Default_Training_Option ends by copying the live record over the edited one, so the
        // edits of the other pages are brought into the live record first; otherwise they would be
        // lost.
        Training[TR_LIVE] = Training[TR_EDIT];
        Default_Training_Option();
    } else {
        // The dummy page's defaults are all zero, and only that page of the edited record is
        // cleared.
        memset(Training[TR_EDIT].contents[0][0], 0, sizeof Training[TR_EDIT].contents[0][0]);
    }
    SE_selected();
}

// Cancel and the exit row both come here and both keep the edits; there is no way to leave a page
// and drop them.
static void training_page_leave(_TASK *task_ptr, const TrainingPage *pg) {
    SE_selected();
    Training[TR_LIVE] = Training[TR_EDIT];
    task_ptr->r_no[1] = blocking_training() ? TR_MENU_BLOCKING : TR_MENU_NORMAL;
    task_ptr->r_no[2] = 0;
    Training_Index = blocking_training() ? 1 : 0;
    Menu_Suicide[0] = 1;
    // The parrying page sets the forced stance, so it is taken over at once together with the
    // sides.
    if (pg->kind == 1) {
        set_operators(New_Challenger & 1, 1);
        control_pl_rno = (u8)*tr_value(TR_LIVE, 1, 0, 0);
        control_player = (u8)Champion;
    }
}

static void Training_Setting_Page(_TASK *task_ptr) {
    const TrainingPage *pg = training_page(task_ptr);
    if (task_ptr->r_no[2] == 0) {
        training_page_setup(task_ptr, pg);
        return;
    }
    u16 sw = Check_Menu_Lever((u8)(Champion & 1), 0);
    MC_Move_Sub(sw, 5, 255, 0);
    // In a frame where the cursor moved, 0 goes in place of the lever, so a diagonal does not
    // change a value too. The call is still made, because it also takes back a second player whose
    // controller has gone.
    training_value_step(pg, IO_Result == 1 || IO_Result == 2 ? 0 : sw);
    // Damage level and difficulty go into the option set as they are edited, not first on leaving.
    if (pg->kind == 0 && pg->page == 1) {
        current_option_set()->Damage_Level = *tr_value(TR_EDIT, 0, 1, 2);
        current_option_set()->Difficulty = *tr_value(TR_EDIT, 0, 1, 3);
    }
    if (IO_Result == CONFIRM && Menu_Cursor_Y[0] == 4) {
        training_page_default(pg);
    } else if (IO_Result == CANCEL || (IO_Result == CONFIRM && Menu_Cursor_Y[0] == 5)) {
        training_page_leave(task_ptr, pg);
    }
}

static void Button_Exit_Check_in_Tr(_TASK *task_ptr, s16 PL_id) {
    if (IO_Result != CONFIRM && IO_Result != CANCEL) {
        return;
    }
    s8 row = Menu_Cursor_Y[PL_id & 1];
    if (IO_Result == CANCEL || row == 10) {
        SE_selected();
        task_ptr->r_no[1] = blocking_training() ? TR_MENU_BLOCKING : TR_MENU_NORMAL;
        task_ptr->r_no[2] = 0;
        Menu_Suicide[1] = 1;
        // Turns back on what the page's setup turned off with the same call.
        pp_operator_check_flag(1);
    } else if (row == 9) {
        SE_selected();
        Setup_IO_ConvDataDefault(PL_id & 1);
    }
}

static void Button_Config_Tr(_TASK *task_ptr) {
    D_00796884 = MENU_ID_BUTTON_CONFIG;
    // Shares Setup_Button_Sub and Button_Config_Sub with the pause menu's button page; only the
    // way out differs.
    if (task_ptr->r_no[2] == 0) {
        Training_Index = 5;
        Menu_Common_Init();
        Menu_Cursor_Y[0] = Menu_Cursor_Y[1] = 0;
        set_groups(0, 0, 0, 0);
        Copy_Key_Disp_Work();
        Setup_Button_Sub(6, 5, 1);
        pp_operator_check_flag(0);
        task_ptr->r_no[2] = 1;
        return;
    }
    // Both players' input counts in every frame, also when player 1 leaves
    // in it: a second leave in the same frame only writes the same return.
    for (s16 p = 0; p < 2; p++) {
        Button_Config_Sub(p);
        Button_Exit_Check_in_Tr(task_ptr, p);
    }
    Save_Game_Data();
}

// The title of the page shown: English, then the Japanese text's own.
static void training_title(void) {
    // A title number outside the table shows the first title instead.
    u8 ix = Training_Index < 6 ? Training_Index : 0;
    const TrainingTitle *t = &training_letter_data[Country == 1 ? 1 : 0][ix];
    SSPutStr_Bigger((u16)t->x, 22, 9, t->text, 1.5f, 0, 2);
}

void Training_Menu(_TASK *task_ptr) {
    D_00796884 = 0;
    // The default covers the three pages described by Training_Pages, numbers 3, 4 and 7.
    switch (task_ptr->r_no[1]) {
    case TR_MENU_INIT: Training_Init(task_ptr); break;
    case TR_MENU_NORMAL: Normal_Training(task_ptr); break;
    case TR_MENU_BLOCKING: Blocking_Training(task_ptr); break;
    case TR_MENU_BUTTONS: Button_Config_Tr(task_ptr); break;
    case TR_MENU_CHARACTER: Character_Change(task_ptr); break;
    default: Training_Setting_Page(task_ptr); break;
    }
    // Drawn after every state routine, also in the frame that starts a run or
    // leaves the menus.
    Akaobi();
    xb_ToneDownCopy(170, 2);
    training_title();
}

// ---- The run and the training pause -------------------------------------------

static u16 fresh_start(s32 side) { return (u16)(PLsw[side][0] & ~PLsw[side][1] & START_BUTTON); }

// Opens the pause for one side in the given state: holds the battle, lowers the music, silences
// the effects and puts the plate up. The 60 frames in free[0] are the first span of the flashing
// text.
static void Setup_Tr_Pause(_TASK *task_ptr, s16 side, u8 state) {
    Pause_ID = (u8)side;
    task_ptr->free[0] = 60;
    Cursor_Y_Pos[0][0] = 0;
    Disp_Attack_Data = 0;
    Game_pause = HELD_BATTLE;
    Pause_Down = 1;
    set_groups(1, 1, 0, 0);
    pause_plate();
    SsBgmHalfVolume(1);
    spu_all_off();
    task_ptr->r_no[1] = state;
    task_ptr->r_no[2] = 0;
    task_ptr->r_no[3] = 0;
}

static void Pause_Check_Tr(_TASK *task_ptr) {
    for (s16 side = 0; side < 2; side++) {
        // A side that may not pause is not looked at, so a dummy without a controller does not
        // stop the run. Side 0 goes first when both press in the same frame.
        if (!Check_Pause_Term_Tr(side)) {
            continue;
        }
        // Tested before the start button, because a missing controller leads to the removal
        // message and not to the menu.
        if (Interface_Type[side] == 0) {
            Setup_Tr_Pause(task_ptr, side, TR_RUN_PAD_GONE);
            return;
        }
        if (fresh_start(side)) {
            Setup_Tr_Pause(task_ptr, side, TR_RUN_PAUSED);
            return;
        }
    }
}

static void training_resume(_TASK *task_ptr) {
    // Goes back to the waiting state and not directly to play; the next frame moves on once the
    // battle allows it.
    task_ptr->r_no[1] = TR_RUN_WAIT;
    SE_selected();
    Game_pause = 0;
    Pause = 0;
    Pause_Down = 0;
    // The pause switched the attack data off, so it is set again from the player's option.
    Disp_Attack_Data = (u8)*tr_value(TR_LIVE, 0, 1, 1);
    set_groups(1, 1, 1, 1);
    pulpul_request_again();
    SsBgmHalfVolume(0);
}

// Leaves the run: the battle is rebuilt behind the training menu.
static void Next_Be_Tr_Menu(_TASK *task_ptr) {
    // State 11 rebuilds the battle and then opens the training menu by itself.
    set_steps(task_ptr->r_no, MENU_STATE_TR_RESET, 0, 0, 0);
    Allow_a_battle_f = 0;
    set_groups(1, 1, 1, 1);
    SsBgmHalfVolume(0);
}

static void Pause_in_Normal_Tr(_TASK *task_ptr) {
    D_00796884 = 0;
    switch (task_ptr->r_no[2]) {
    case 0:
        // The prompt's start press resumes the run; its confirm button moves this page to step 1
        // instead.
        if (Pause_1st_Sub(task_ptr)) {
            training_resume(task_ptr);
        }
        break;
    case 1:
        Menu_Common_Init();
        Menu_Cursor_Y[0] = Cursor_Y_Pos[0][0];
        Menu_Suicide[0] = Menu_Suicide[1] = 0;
        effect_10_init(0, 6, 0, 0, 0, 20, 12);
        effect_10_init(0, 6, 1, 1, 0, 18, 14);
        effect_10_init(0, 6, 2, 2, 0, 22, 16);
        task_ptr->r_no[2] = 2;
        break;
    case 2:
        MC_Move_Sub(Check_Menu_Lever(Pause_ID, 0), 2, 255, 0);
        if (IO_Result == CANCEL || (IO_Result == CONFIRM && Menu_Cursor_Y[0] == 0)) {
            SE_selected();
            task_ptr->r_no[2] = 0;
            Menu_Suicide[0] = 1;
        } else if (IO_Result == CONFIRM && Menu_Cursor_Y[0] == 1) {
            SE_selected();
            Next_Be_Tr_Menu(task_ptr);
        } else if (IO_Result == CONFIRM) {
            SE_selected();
            Menu_Suicide[0] = 1;
            effect_10_init(0, 0, QUESTION_ROW, 6, 1, 17, 12);
            Menu_Cursor_Y[0] = 1;
            task_ptr->r_no[2] = 3;
        }
        break;
    default:
        Yes_No_Cursor_Move_Sub(task_ptr);
        break;
    }
}

void Wait_Pause_in_Tr(_TASK *task_ptr) {
    // Done in every frame of a run, paused or not: the dummy's stance is written before any branch
    // below can return.
    Control_Player_Tr();
    Training_Data_Disp();
    // A decided round (a timed run at its time over, or a knock-out) has
    // nothing left to play and no pause to take: the training menu comes
    // back as from the pause menu, or the battle would stand in its end
    // poses until a soft reset.
    if (End_Training) {
        Next_Be_Tr_Menu(task_ptr);
        return;
    }
    switch (task_ptr->r_no[1]) {
    case TR_RUN_WAIT:
        Disp_Attack_Data = 0;
        if (Allow_a_battle_f) {
            // The attack data is shown only from here on, and only in normal training, where the
            // option belongs.
            task_ptr->r_no[1] = TR_RUN_PLAY;
            Disp_Attack_Data = blocking_training() ? 0 : (u8)*tr_value(TR_LIVE, 0, 1, 1);
        }
        break;
    case TR_RUN_PLAY:
        if (Extra_Break == 0) {
            Pause_Check_Tr(task_ptr);
        }
        break;
    case TR_RUN_PAUSED:
        // Losing the controller during the pause switches to the message; plugging it in again
        // leads back to the pause, not into the battle.
        if (Interface_Type[Pause_ID & 1] == 0) {
            task_ptr->r_no[1] = TR_RUN_PAD_GONE;
            break;
        }
        if (Pause_Down) {
            Flash_1P_or_2P(task_ptr);
        }
        Pause_in_Normal_Tr(task_ptr);
        break;
    default:
        if (Interface_Type[Pause_ID & 1] == 0) {
            dispControllerWasRemovedMessage(132, 70, 16, Pause_ID);
            break;
        }
        task_ptr->r_no[1] = TR_RUN_PAUSED;
        break;
    }
}

void Reset_Training(_TASK *task_ptr) {
    // Two more covered frames after the restart was ordered, then the task enters the training
    // menu at its first step.
    if (task_ptr->r_no[1] == 3) {
        Switch_Screen(1);
        if (--task_ptr->timer <= 0) {
            set_steps(task_ptr->r_no, MENU_STATE_TRAINING, TR_MENU_INIT, 0, 0);
        }
        return;
    }
    // Steps 0 to 2 in r_no[1] are held_switch's; it holds the battle and waits for the loads
    // before the restart below runs, once.
    if (!held_switch(task_ptr, &task_ptr->r_no[1])) {
        return;
    }
    effect_work_list_init(6, -1);
    // All four steps: round management runs on behind the pause, and a
    // decided round's settle left on its later steps would have the restart
    // skip the round's reset and decide the old round again behind the menu.
    C_No[0] = 1;
    C_No[1] = C_No[2] = C_No[3] = 0;
    // The game is sent to step 5, from where the battle is set up again behind the cover.
    G_No[2] = 5;
    G_No[3] = 0;
    aurvin_flag = 0;
    BGM_No[0] = 1;
    BGM_Timer[0] = 1;
    G_Timer = 10;
    Cover_Timer = 5;
    Suicide[0] = Suicide[6] = 1;
    judge_flag = 0;
    // Lever directions left from the last run are cleared, so the new one does not start with
    // them.
    Lever_LR[0] = Lever_LR[1] = 0;
    task_ptr->timer = 2;
    task_ptr->r_no[1] = 3;
}
