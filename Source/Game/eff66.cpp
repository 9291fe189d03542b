// Effect 66: a menu window frame or box: slides in, appears, pulses, flashes,
// hides or leaves on its command; windows of the pause pages draw only while
// the pause display is up.
#include "eff66.h"

#include "MTRANS.h"
#include "PAUSE.h"
#include "eff57.h"
#include "menu_text.h"

// Resting x, y and z of a slide; the second row is for window 8 and the first for all others.
static const s16 Slide_Pos_Data_66[2][3] = {{-24, 12, 70}, {168, 12, 70}};
// Resting x, y and z by window id, for windows that appear without sliding.
static const s16 Suddenly_Pos_Data_66[42][3] = {
    {376, 148, 68}, {376, 100, 68}, {336, 76, 68}, {392, 76, 68}, {448, 76, 68}, {504, 76, 68}, {384, 3, 70},
    {0, 80, 66},    {0, 64, 70},    {0, 56, 3},    {-88, -8, 2},  {88, -8, 2},   {0, 204, 68},  {-136, 148, 68},
    {-136, 100, 68}, {-48, 76, 68}, {8, 76, 68},   {64, 76, 68},  {120, 76, 68}, {0, 3, 70},    {0, 236, 68},
    {176, 236, 68}, {172, 236, 68}, {384, 106, 70}, {-176, 32, 70}, {16, 32, 70}, {-96, 128, 71}, {96, 128, 71},
    {-96, 172, 23}, {96, 172, 23},  {0, 44, 23},   {0, -32, 25},  {-96, 172, 22}, {96, 172, 22}, {0, 44, 22},
    {-96, 172, 24}, {96, 172, 24},  {0, 44, 24},   {0, 36, 22},   {208, 218, 68}, {204, 218, 68}, {0, 36, 22},
};
// Boxes by option & 0x3FFF: x, width, y, height, rounding steps,
// transparency, shown.
static const s16 EFF66_Half_OBJ_Data[15][7] = {
    {-192, 384, 16, 48, 0, 128, 1}, {-144, 144, 12, 156, 1, 42, 1}, {-64, 128, 0, 96, 0, 128, 1},
    {-184, 368, -40, 208, 1, 77, 1}, {104, 176, 32, 96, 1, 175, 1}, {128, 144, -26, 180, 0, 128, 1},
    {-168, 336, -16, 80, 0, 128, 1}, {0, 160, 0, 80, 0, 128, 1},     {-200, 400, 0, 256, 0, 179, 1},
    {-72, 144, 0, 96, 1, 93, 1},     {-72, 144, 0, 96, 0, 128, 1},   {200, 368, -40, 156, 1, 77, 1},
    {-184, 368, -40, 156, 1, 128, 1}, {-184, 368, -54, 160, 1, 64, 1}, {-176, 352, -32, 192, 1, 77, 1},
};
// Transparency steps of the flash. The index starts at 1, so the flash begins with 128 and also
// ends on it.
static const u8 Flash_Data_66[14] = {0, 128, 255, 128, 0, 128, 255, 128, 0, 128, 255, 128, 0, 128};

// Fields: type the window id, char_index and dir_step its animation and
// picture, dir_old the order slot, master_priority the option, vital_new the
// show flag; routine_no[0] the command last seen, routine_no[1] its step,
// routine_no[2] the pulse direction or the flash step.

#define EFF66_BOX 0x8000
// Both flags share the option with the box number in its low 14 bits: 0xC005 is box 5 on a pause
// page, 0xC00A box 10 on one.
#define EFF66_PAUSE 0x4000

// Fills a work the caller has already taken from the pool, which lets effect_66_init keep the pool
// handling to itself.
void effect_66_setup(WORK_Other *ewk, s16 order_index, s16 id, s16 master_player, s16 target_bg, s16 char_ix,
                     s16 char_ix2, s16 option) {
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = 66;
    w->type = (u8)id;
    w->char_index = char_ix;
    w->dir_step = char_ix2;
    w->dir_old = order_slot(order_index);
    w->my_family = (s16)(target_bg + 1);
    w->my_col_code = 8336;
    w->vital_new = 1;
    ewk->master_player = master_player;
    ewk->master_priority = option;
    sel_pl_work(w);
    if (option == 1) w->my_clear_level = 128;
    if (option & EFF66_BOX) {
        s16 n = (s16)(option & 0x3FFF);
        // A box number beyond the table uses box 0.
        if (n >= 15) n = 0;
        for (s32 i = 0; i < 4; i++) w->shell_ix[i] = EFF66_Half_OBJ_Data[n][i];
        w->charset_id = (u8)EFF66_Half_OBJ_Data[n][4];
        w->my_clear_level = EFF66_Half_OBJ_Data[n][5];
        w->vital_new = EFF66_Half_OBJ_Data[n][6];
        w->my_col_code = (n == 9 || n == 10 || n == 13) ? 3 : 1;
    }
    // Takes the slot's current order at once; if the order changes before the first move,
    // effect_66_move notices the difference and starts the new one.
    w->routine_no[0] = Order[w->dir_old];
}

s32 effect_66_init(s16 order_index, s16 id, s16 master_player, s16 target_bg, s16 char_ix, s16 char_ix2,
                   s16 option) {
    s16 ix = pull_effect_work(4);
    if (ix < 0) return -1;
    effect_66_setup((WORK_Other *)EFFECT_SLOT(ix), order_index, id, master_player, target_bg, char_ix, char_ix2,
                    option);
    return 0;
}

static bool eff66_is_box(const WORK_Other *ewk) { return (ewk->master_priority & EFF66_BOX) != 0; }

// A box has no picture to set; it is drawn from the extents in shell_ix.
static void eff66_picture(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    w->disp_flag = (s8)w->vital_new;
    if (!eff66_is_box(ewk)) sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1));
}

// Stands at its place with its picture (commands 2, 3 and 6).
static void eff66_appear(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // Read as unsigned because the option is kept in a signed field: 0xC005 would be negative
    // there and never equal the constants below.
    u16 option = (u16)ewk->master_priority;
    s16 id = w->type < 42 ? w->type : 0;
    s16 x = Suddenly_Pos_Data_66[id][0], y = Suddenly_Pos_Data_66[id][1], z = Suddenly_Pos_Data_66[id][2];
    // Pause pages replace the table's x and y but keep its depth, except for option 0xC00A, which
    // sets all three.
    if (option & EFF66_PAUSE) {
        x = 0;
        y = 40;
        if (option == 0xC005) x = (s16)(id == 10 ? -96 : 80);
        if (option == 0xC00A) {
            x = 192;
            y = 76;
            z = 3;
        }
    }
    eff66_picture(ewk);
    menu_place(w, x, y, z);
}

// Called once the order is cleared, so command and slot are both 0 and the next order is seen as a
// change.
static void eff66_wait_next(WORK *w) {
    w->routine_no[1] = 0;
    w->routine_no[0] = 0;
}

void effect_66_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (menu_killed(ewk)) {
        push_effect_work(w);
        return;
    }
    s16 slot = w->dir_old;
    // A changed order takes effect at once, even in the middle of a slide or flash, and starts
    // from step 0. An unchanged one goes on from its current step.
    if (w->routine_no[0] != Order[slot]) {
        w->routine_no[0] = Order[slot];
        w->routine_no[1] = 0;
    }
    switch (w->routine_no[0]) {
    case 1:
        if (w->routine_no[1] == 0) {
            if (!order_delay_over(slot)) break;
            s16 k = (w->type == 8) ? 1 : 0;
            eff66_picture(ewk);
            menu_place(w, (s16)(Slide_Pos_Data_66[k][0] + 384), Slide_Pos_Data_66[k][1], Slide_Pos_Data_66[k][2]);
            // The target is kept in the work because the later passes do not read the table again.
            // The motion has the same speeds as menu_slide_in.
            w->hit_quake = Slide_Pos_Data_66[k][0];
            w->mvxy.a[0].sp = -64;
            w->routine_no[1] = 1;
        } else if (w->routine_no[1] == 1) {
            s16 x = (s16)(w->xyz[0].disp.pos + w->mvxy.a[0].sp);
            w->mvxy.a[0].sp += 5;
            if (x > w->hit_quake) {
                w->xyz[0].disp.pos = x;
                break;
            }
            w->xyz[0].disp.pos = w->hit_quake;
            if (Order[slot] == 1) Order[slot] = 0;
            // Step 2 does nothing; the next pass finds the cleared order different from command 1
            // and returns to idle.
            w->routine_no[1] = 2;
        }
        break;
    case 2:
        if (w->routine_no[1] == 0) {
            if (!order_delay_over(slot)) break;
            eff66_appear(ewk);
            w->routine_no[1] = 1;
            w->routine_no[2] = -8;
        } else {
            // The order is not cleared, so the pulse runs until another command arrives. From 128
            // it falls by 8 a pass to 0, rises through 8 and 16 to 120, is held to 127 instead of
            // 128, and then falls again.
            s16 level = (s16)(w->my_clear_level + w->routine_no[2]);
            if (level <= 0) {
                level = 0;
                w->routine_no[2] = 8;
            } else if (level >= 127) {
                level = 127;
                w->routine_no[2] = -8;
            }
            w->my_clear_level = level;
        }
        break;
    case 3:
        if (w->routine_no[1] == 0) {
            if (!order_delay_over(slot)) break;
            eff66_appear(ewk);
            w->routine_no[1] = 1;
        } else if (w->routine_no[1] == 1) {
            Order[slot] = 0;
            eff66_wait_next(w);
        }
        break;
    case 4:
        // When this reports the window gone, the pass must end here, before the work is placed and
        // drawn below.
        if (EFF57_KILL(ewk)) return;
        break;
    // Only hides the window. Its place is kept, and commands 1, 2, 3 and 6 restore the show flag
    // through eff66_picture.
    case 5: w->disp_flag = 0; break;
    case 6:
        if (w->routine_no[1] == 0) {
            if (!order_delay_over(slot)) break;
            eff66_appear(ewk);
            // One solid pass comes first, then table steps 1 to 13, one a pass. The last step's
            // 128 stays as the transparency afterwards.
            w->my_clear_level = 0;
            w->routine_no[1] = 1;
            w->routine_no[2] = 1;
        } else if (w->routine_no[1] == 1) {
            w->my_clear_level = Flash_Data_66[w->routine_no[2]];
            if (++w->routine_no[2] > 13) {
                Order[slot] = 0;
                eff66_wait_next(w);
            }
        }
        break;
    default: break;
    }
    menu_sync(w);
    // Tested before the box flag, because pause options such as 0xC005 carry both. Commands still
    // run while the pause display is down; only the drawing is skipped.
    if (ewk->master_priority & EFF66_PAUSE) {
        if (Pause_Down) sort_push_requestB(w);
    } else if (eff66_is_box(ewk)) {
        sort_push_requestA(w);
    } else {
        sort_push_request4(w);
    }
}
