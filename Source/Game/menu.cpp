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
#include "eff66.h"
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

enum {
    LEVER_UP = 0x01,
    LEVER_DOWN = 0x02,
    LEVER_BITS = 0x0F,
    MENU_BUTTON_BITS = 0x4FF0,
    REPEAT_FIRST_DELAY = 15,
    REPEAT_LAST_STAGE = 2,
    LR_DELAY_BASE = 3,
};

void Menu_Common_Init(void) {
    for (int p = 0; p < 2; p++) {
        Deley_Shot_No[p] = 0;
        Deley_Shot_Timer[p] = REPEAT_FIRST_DELAY;
    }
    Menu_Cursor_Move = 0;
    r_no_plus = 0;
}

void Setup_Pad_or_Stick(void) {
    for (int p = 0; p < 2; p++) {
        plsw_00[p] = PLsw[p][0];
        plsw_01[p] = PLsw[p][1];
    }
}

// The held lever repeats after the first delay, then faster for up and down;
// left and right keep one pace.
static u16 lever_repeat(u8 PL_id, u16 held) {
    if (held == 0) {
        Deley_Shot_No[PL_id] = 0;
        Deley_Shot_Timer[PL_id] = REPEAT_FIRST_DELAY;
        return 0;
    }
    if (--Deley_Shot_Timer[PL_id] > 0) {
        return 0;
    }
    if (Deley_Shot_No[PL_id] < REPEAT_LAST_STAGE) {
        Deley_Shot_No[PL_id]++;
    }
    s32 ix = Deley_Shot_No[PL_id];
    if ((held & (LEVER_UP | LEVER_DOWN)) == 0) {
        ix += LR_DELAY_BASE;
    }
    Deley_Shot_Timer[PL_id] = Menu_Deley_Time[ix];
    return held;
}

u16 Check_Menu_Lever(u8 PL_id, s16 type) {
    PL_id &= 1;
    u16 now = type == 0 ? plsw_00[PL_id] : PLsw[PL_id][0];
    u16 before = type == 0 ? plsw_01[PL_id] : PLsw[PL_id][1];
    u16 fresh = now & ~before;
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
    if (row == cansel_menu && Connect_Status == 0) {
        return 1;
    }
    switch (D_00796884) {
    case MENU_ID_BUTTON_CONFIG:
        return row == 3 || row == 7;
    case MENU_ID_SOUND:
        return row <= 2;
    case MENU_ID_SAVE_LOAD:
        return row == 2;
    case MENU_ID_AFTER_REPLAY:
        return row == 1 && cansel_menu != 0;
    default:
        return 0;
    }
}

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
    for (s32 tries = 0; tries < menu_max && row_passed_over(row, cansel_menu); tries++) {
        row = next_row(row, step, menu_max);
    }
    return row;
}

static s32 single_menu_button(u16 sw) {
    switch (sw) {
    case 0x10: case 0x20: case 0x40: case 0x80: case 0x100:
    case 0x200: case 0x400: case 0x800: case 0x4000:
        return 1;
    default:
        return 0;
    }
}

u16 MC_Move_Sub(u16 sw, s16 menu_max, s16 cansel_menu, s16 cursor_id) {
    if (Menu_Cursor_Move > 0) {
        return 0;
    }
    s8 *cursor = &Menu_Cursor_Y[cursor_id & 1];
    if (sw == LEVER_UP || sw == LEVER_DOWN) {
        *cursor = (s8)move_row(*cursor, sw == LEVER_UP ? -1 : 1, menu_max, cansel_menu);
        SE_cursor_move();
        IO_Result = sw;
        return IO_Result;
    }
    IO_Result = single_menu_button(sw) ? sw : 0;
    return IO_Result;
}

// ---------------------------------------------------------------------------
// The menu task and the steps every page shares.

enum {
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

static void black_frame(void) { FadeOut(1, OPAQUE_STEP, 1); }

static void set_order(s32 slot, u8 order, u8 dir, u8 timer) {
    Order[slot] = order;
    Order_Dir[slot] = dir;
    Order_Timer[slot] = timer;
}

static void (*const Menu_Jmp_Tbl[MENU_STATES])(_TASK *) = {
    After_Title,      In_Game,          nullptr,          Wait_Replay_Check, Disp_Auto_Save,
    Suspend_Menu,     Wait_Replay_Load, Training_Menu,    After_Replay,      Disp_Auto_Save2,
    Wait_Pause_in_Tr, Reset_Training,   Reset_Replay,     End_Replay_Menu,   nullptr,
};

static void (*const After_Title_Jmp_Tbl[MENU_PAGES])(_TASK *) = {
    Menu_Init,     Mode_Select,  Option_Select,  Option_Select,  Training_Mode,  System_Direction, Load_Replay,
    Option_Select, toSelectGame, Game_Option,    Button_Config,  Screen_Adjust,  Sound_Test,       Memory_Card,
    Extra_Option,  Option_Select, VS_Result,     Save_Replay,    Direction_Menu, Save_Direction,   Load_Direction,
};

void Menu_Task(_TASK *task_ptr) {
    if (nowSoftReset()) {
        return;
    }
    Connect_Status = Interface_Type[0] != 0 && Interface_Type[1] != 0;
    for (int p = 0; p < 2; p++) {
        plsw_00[p] = PLsw[p][0];
        plsw_01[p] = PLsw[p][1];
    }
    IO_Result = 0;
    u8 state = task_ptr->r_no[0];
    if (state < MENU_STATES && Menu_Jmp_Tbl[state] != nullptr) {
        Menu_Jmp_Tbl[state](task_ptr);
    }
}

void After_Title(_TASK *task_ptr) {
    u8 page = task_ptr->r_no[1];
    if (page < MENU_PAGES) {
        After_Title_Jmp_Tbl[page](task_ptr);
    }
}

// The task stays in its slot while another task runs the mode.
void Suspend_Menu(_TASK *task_ptr) {}
void Wait_Replay_Load(_TASK *task_ptr) {}

void Menu_in_Sub(_TASK *task_ptr) {
    black_frame();
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    Menu_Common_Init();
    Menu_Cursor_Y[0] = Cursor_Y_Pos[0][1];
    Menu_Suicide[0] = 1;
    Order[SLOT_MODE_TITLE] = ORDER_LEAVE;
    Order_Timer[SLOT_MODE_TITLE] = 1;
}

s32 Menu_Sub_case1(_TASK *task_ptr) {
    black_frame();
    if (--task_ptr->timer > 0) {
        return 0;
    }
    task_ptr->r_no[2] = STEP_FADE_IN;
    FadeInit();
    return 1;
}

s32 Menu_Fade_In_Sub(_TASK *task_ptr) {
    if (!FadeIn(1, FADE_STEP, 1)) {
        return 0;
    }
    task_ptr->r_no[2] = STEP_RUN;
    Suicide[3] = 0;
    return 1;
}

s32 Exit_Sub(_TASK *task_ptr, s16 cursor_ix, s16 next_routine) {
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
    Cursor_Y_Pos[0][cursor_ix & 3] = Menu_Cursor_Y[0];
    Cursor_Y_Pos[1][cursor_ix & 3] = Menu_Cursor_Y[1];
    pulpul_stop();
    return 1;
}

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

void Back_to_Mode_Select(_TASK *task_ptr) {
    black_frame();
    set_steps(G_No, 2, 12, 0, 0);
    set_steps(E_No, 1, 2, 2, 0);
    System_all_clear_Level_B();
    Menu_Init(task_ptr);
    set_steps(task_ptr->r_no, 0, 0, 0, 0);
    BGM_Request_Code_Check(MENU_MUSIC);
}

s32 Yes_No_Cursor_Move_Sub(_TASK *task_ptr) {
    switch (xb_GetStartBackPress(Pause_ID)) {
    case 1:
        Soft_Reset_Sub();
        SE_selected();
        return -1;
    case 0:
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
    for (int l = 0; l < 4; l++) {
        BGW *w = &bg_w.bgw[l];
        w->fam_no = (s16)l;
        w->speed_x = w->speed_y = 0;
        w->r_limit = w->l_limit = w->r_limit2 = w->l_limit2 = 0;
        w->y_limit = w->y_limit2 = 0;
        w->max_x_limit = 0;
        memset(w->hos_xy, 0, sizeof w->hos_xy);
    }
    const s32 *pos = bg_pos_tbl2[type % 7][0];
    BGW *w = &bg_w.bgw[0];
    for (int a = 0; a < 2; a++) {
        w->xy[a].disp.pos = w->wxy[a].disp.pos = w->hos_xy[a].disp.pos = (s16)pos[a];
    }
    w->pos_x_work = w->old_pos_x = (s16)pos[0];
    w->pos_y_work = (s16)pos[1];
    w->speed_x = msp2[type % 7][0][0];
    w->speed_y = msp2[type % 7][0][1];
    base_y_pos = 40;
}

void Menu_Init(_TASK *task_ptr) {
    task_ptr->r_no[1] = Pause_Type == 2 ? 4 : 1;
    task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
    Menu_Cursor_Y[0] = Menu_Cursor_Y[1] = 0;
    memset(Menu_Suicide, 0, sizeof Menu_Suicide);
    memset(Unsubstantial_BG, 0, sizeof Unsubstantial_BG);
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
        base_y_pos = 0;
        Order[SLOT_WALL] = ORDER_SHOW_WALL;
        Order_Timer[SLOT_WALL] = 1;
        effect_57_init(SLOT_WALL, 0, 0, 69, 0);
        load_any_texture_patnum(MENU_TEXTURE_PATTERN, MENU_TEXTURE_KEY, 0);
    }
    cpReadyTask(6, Saver_Task);
}

// ---------------------------------------------------------------------------
// The mode select.

enum {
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
    CONFIRM = 0x100,
    CANCEL = 0x200,
};

static void mode_select_setup(_TASK *task_ptr) {
    black_frame();
    task_ptr->r_no[2] = STEP_BLACK_HOLD;
    task_ptr->timer = BLACK_HOLD_FRAMES;
    Mode_Type = 0;
    Present_Mode = 1;
    if (task[1].condition != 1) {
        set_steps(E_No, 1, 2, 2, 0);
        cpReadyTask(1, Entry_Task);
    }
    Menu_Common_Init();
    memset(Menu_Suicide, 0, sizeof Menu_Suicide);
    Clear_Personal_Data(0);
    Clear_Personal_Data(1);
    Menu_Cursor_Y[0] = Cursor_Y_Pos[0][0];
    Cursor_Y_Pos[0][1] = Cursor_Y_Pos[0][2] = Cursor_Y_Pos[0][3] = 0;
    Order[SLOT_WINDOW] = ORDER_LEAVE;
    Order_Timer[SLOT_WINDOW] = 1;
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
        set_order(SLOT_ITEMS + r, ORDER_SLIDE_IN, 4, (u8)(20 + r));
    }
    Menu_Cursor_Move = MODE_ROWS;
}

static void set_operators(s32 side, s32 human) {
    plw[side].wu.operator_ = (u8)human;
    Operator_Status[side] = (s8)human;
}

static void start_arcade(_TASK *task_ptr, s16 acting) {
    task_ptr->r_no[0] = MENU_STATE_SUSPEND;
    G_No[2]++;
    Mode_Type = 0;
    cpExitTask(6);
    Champion = (s8)acting;
    set_operators(acting, 1);
    set_operators(acting ^ 1, 0);
    if (Continue_Coin[acting] == 0) {
        grade_check_work_1st_init(acting, 0);
    }
}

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
    Mode_Type = 1;
    cpExitTask(3);
}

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
        leave_to_page(task_ptr, (u8)(row + 2));
        break;
    case MODE_NETWORK:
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
    default:
        Exit_Sub(task_ptr, 0, task_ptr->free[1]);
        break;
    }
}

// ---------------------------------------------------------------------------
// The "EXIT GAME" question.

enum {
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

static void exit_question_message(void) { xb_DrawSystemMessage(0, 130, 140, 22); }

static void exit_question_answer(_TASK *task_ptr) {
    u16 fresh = (u16)((plsw_00[0] & ~plsw_01[0]) | (plsw_00[1] & ~plsw_01[1]));
    u16 answer = fresh & (CONFIRM | CANCEL);
    if (answer != CONFIRM && answer != CANCEL) {
        return;
    }
    if (answer == CONFIRM) {
        SsBgmFadeOut(3276);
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
    Exit_sound_system();
    jmpRebootProgram();
}

void toSelectGame(_TASK *task_ptr) {
    switch (task_ptr->r_no[2]) {
    case STEP_SETUP:
        Forbid_Reset = 1;
        Menu_in_Sub(task_ptr);
        Setup_BG(1, 512, 0);
        effect_66_init(SLOT_WINDOW, 8, 1, 0, -1, -1, (s16)0x800E);
        Order[SLOT_WINDOW] = ORDER_AT_ONCE;
        Order_Timer[SLOT_WINDOW] = 1;
        task_ptr->free[0] = 0;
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
    case EXIT_STEP_NO:
        task_ptr->r_no[1] = 1;
        task_ptr->r_no[2] = task_ptr->r_no[3] = 0;
        task_ptr->free[0] = 0;
        Menu_Suicide[0] = 0;
        Menu_Suicide[1] = 1;
        black_frame();
        Forbid_Reset = 0;
        break;
    case EXIT_STEP_YES:
        black_frame();
        xb_ResetDeviceOneBackBuffer();
        xb_LoadExitScreen();
        task_ptr->r_no[2] = EXIT_STEP_END;
        break;
    case EXIT_STEP_END:
        exit_program();
        task_ptr->r_no[2] = EXIT_STEP_DONE;
        break;
    default:
        break;
    }
}
