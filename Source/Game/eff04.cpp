// Effect 04: the item cursor of the menus: hidden for 20 frames, then it
// stands on the row under cursor 0.
#include "eff04.h"

#include "eff57.h"
#include "menu.h"
#include "menu_text.h"

// Cursor places by cursor set and row, relative to the layer.
static const s16 EFF04_Cursor_Data[7][8][2] = {
    {{8, 164}, {24, 144}, {40, 124}, {56, 104}, {72, 84}, {88, 64}, {104, 44}, {120, 24}},
    {{16, 164}, {32, 142}, {48, 120}, {64, 98}, {80, 76}, {96, 54}, {112, 32}, {112, 32}},
    {{48, 132}, {72, 100}, {112, 68}, {112, 68}, {112, 68}, {112, 68}, {112, 68}, {112, 68}},
    {{48, 156}, {64, 124}, {80, 92}, {96, 60}, {112, 28}, {112, 28}, {112, 28}, {112, 28}},
    {{32, 156}, {48, 132}, {64, 108}, {80, 84}, {96, 60}, {112, 36}, {112, 36}, {112, 36}},
    {{24, 132}, {48, 92}, {112, 52}, {112, 52}, {112, 52}, {112, 52}, {112, 52}, {112, 52}},
    {{-16, 163}, {0, 145}, {16, 127}, {32, 145}, {48, 109}, {68, 68}, {120, 28}, {120, 28}},
};

s32 effect_04_init(s16 Death_Type, s16 cg_type, s16 sync_bg, s16 priority) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    WORK_Other *ew = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ew->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 4;
    w->dir_timer = 20;
    // A set outside 0 to 6 becomes set 0, which keeps the table lookup in the move routine inside
    // its seven sets.
    w->type = (u8)((cg_type >= 0 && cg_type < 7) ? cg_type : 0);
    w->my_family = (s16)(sync_bg + 1);
    w->my_col_code = 8336;
    ew->master_player = Death_Type;
    sel_pl_work(w);
    menu_place(w, 0, 0, priority);
    return 0;
}

void effect_04_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // Tested before the wait, so a cursor that is still hidden can be removed too.
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    if (w->dir_timer > 0) {
        // From 20, the twentieth pass brings the count to 0 and sets the picture, but still
        // returns; placing and drawing start on the next pass.
        if (--w->dir_timer == 0) {
            w->disp_flag = 1;
            sel_pl_picture(w, 62, 1);
        }
        return;
    }
    s16 row = Menu_Cursor_Y[0];
    // A menu row outside the eight columns shows the cursor at row 0 instead of reading past the
    // table.
    if (row < 0 || row >= 8) row = 0;
    // The place is written whole on each pass, so the cursor jumps to a new row at once. The shift
    // puts the pixel in the upper 16 bits and clears the fraction.
    w->xyz[0].cal = (s32)EFF04_Cursor_Data[w->type][row][0] << 16;
    w->xyz[1].cal = (s32)EFF04_Cursor_Data[w->type][row][1] << 16;
    sel_pl_move(w);
    menu_sync(w);
    sort_push_request4(w);
}
