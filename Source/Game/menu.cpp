// The menu task: the lever with auto-repeat and the shared cursor mover.
#include "menu.h"
#include "host/ks_input.h"
#include "sound.h"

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
