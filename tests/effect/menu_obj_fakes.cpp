/*
 * Replaces the host display, button, message and option globals around the menu objects, turning
 * the calls they make into text and records a test can compare. Text, button, message and picture
 * calls append a line to ef_calls, while box requests go to ef_draws and ef_draw_recs. A test
 * starts with mf_reset, creates its objects, then calls mf_frame for each frame and reads that
 * pass back through mf_drawn and mf_text. mf_frame does not clear ef_calls, so lines from earlier
 * frames stay in it.
 */
#include "menu_obj_fakes.h"

#include <string.h>

#include "MTRANS.h"
#include "Entry.h"
#include "Game.h"
#include "host/ks_input.h"
#include "bg.h"
#include "PAUSE.h"
#include "SYS_sub.h"
#include "host/ks_display.h"
#include "host/ks_system.h"
#include "host/store/ks_language.h"
#include "host/store/ks_sysmsg.h"
#include "menu.h"
#include "njdp2d.h"
#include "sc_sub.h"
#include "host/ks_shim.h"
#include "effect_sets.h"

std::string mf_display_text[3];
std::string mf_language_text;

// The option records and flags of the modes (the real data unit would bring
// the round globals the effect fakes already define).
_SAVE_W save_w[6];
SystemDir system_dir[6];
SystemDir Dir_Default_Data;
TrainingData Training[3];
s8 Convert_Buff[4][2][12];
u8 Menu_Suicide[4];
s16 Flash_Synchro;
u8 Pause_Down;
_SYSTEM_W sys_w;
uint8_t D_007AA5F1;

// The select animation set's size as the objects check it: 87 animations of
// 40 entries each.
const u16 _sel_pl_char_table_anims = 87;
// An initialiser with fewer than 87 values still compiles and leaves the last animations at 0
// entries.
const u8 _sel_pl_char_table_entries[87] = {
    40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
    40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
    40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40,
    40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40
};

static void log_call(const std::string &s) { ef_calls.push_back(s); }
// %g drops trailing zeros, so 1.50 logs as "1.5", and a u8 of 65 logs as "65", not as a letter.
static std::string num(double v) {
    char b[32];
    snprintf(b, sizeof b, "%g", v);
    return b;
}

void SSPutStr2(u16 x, u16 y, u8 atr, const char *str) {
    log_call("put2 " + num(x) + " " + num(y) + " " + num(atr) + " " + str);
}
void SSPutStr_Bigger(u16 x, u16 y, u8 atr, const char *str, f32 sc, u16 gr, u16 priority) {
    log_call("bigger " + num(x) + " " + num(y) + " " + num(atr) + " " + str + " " + num(sc) + " " + num(gr) + " " +
             num(priority));
}
void dispButtonImage(f32 px, f32 py, f32 pz, f32 sx, f32 sy, s32 cl, s32 ix) {
    log_call("button " + num(px) + " " + num(py) + " " + num(pz) + " " + num(sx) + " " + num(sy) + " " + num(cl) +
             " " + num(ix));
}
void xb_SetButtonImageScale(void) { log_call("button_scale"); }
void xb_DrawSystemMessage(int32_t n, int32_t x, int32_t y, int32_t priority) {
    log_call("sysmsg " + num(n) + " " + num(x) + " " + num(y) + " " + num(priority));
}
void xb_DrawScreenShot(float x, float y, int32_t z, float w, float h, int32_t flag, int32_t picture) {
    log_call("shot " + num(x) + " " + num(y) + " " + num(z) + " " + num(w) + " " + num(h) + " " + num(flag) + " " +
             num(picture));
}
// Rows outside 0 to 2 answer an empty text; the pointer holds only until the test changes that
// row's string.
const char *ks_display_text(int32_t row) { return row >= 0 && row < 3 ? mf_display_text[row].c_str() : ""; }
const char *ks_language_text(void) { return mf_language_text.c_str(); }

// Compares addresses, so a work outside the pool gives -1.
static int slot_of(const WORK *wk) {
    for (int i = 0; i < 128; i++)
        if (EFFECT_SLOT(i) == wk) return i;
    return -1;
}
// Copies the work's position and colour fields at the time of the request, so later changes to the
// work do not alter the record.
static s32 box(const char *kind, WORK *wk) {
    ef_draws.push_back(std::string(kind) + " " + std::to_string(slot_of(wk)));
    ef_draw_recs.push_back({kind, slot_of(wk), wk->position_x, wk->position_y, wk->position_z, wk->my_clear_level,
                            wk->my_col_code, wk->my_bright_type, wk->my_bright_level, wk->disp_flag, 0, {}});
    return 2;
}
void xb_CreateScreenTextures(...) { log_call("screen_textures"); }
void dispSaveLoadTitle(WORK *ewk) { box("saveload", ewk); }
_VM_W vm_w;
u8 Present_Mode;
u8 Play_Type;
u8 Scene_Cut;
s8 Operator_Status[2];
u8 bcdext;
uint16_t PLsw[2][2];
Permission permission_player[6];
s8 Vital_Handicap[6][2];
u8 S_No[4];
u8 Mode_Type;
s8 New_Challenger;
void Family_Set_W(s16 fmnm, s16 x, s16 y) {
    log_call("family " + std::to_string(fmnm) + " " + std::to_string(x) + " " + std::to_string(y));
}
// BCD b - a with the borrow in bcdext.
u8 sbcd(u8 a, u8 b) {
    // With b 0x12, a 0x05 and no borrow coming in, low is 2 - 5 = -3, which becomes 7 and borrows;
    // high is then 1 - 0 - 1 = 0, giving 0x07.
    s32 low = (b & 15) - (a & 15) - (bcdext & 1), borrow = 0;
    if (low < 0) {
        low += 10;
        borrow = 1;
    }
    s32 high = (b >> 4) - (a >> 4) - borrow;
    // The borrow stays here for the next call, so a number of several bytes is subtracted from its
    // lowest byte up, with bcdext at 0 before the first.
    bcdext = high < 0;
    if (high < 0) high += 10;
    return (u8)(((high << 4) | low) + (bcdext ? 160 : 0));
}

s32 sort_push_requestA(WORK *wk) { return box("boxA", wk); }
s32 sort_push_requestB(WORK *wk) { return box("boxB", wk); }

void mf_reset(void) {
    ef_reset();
    memset(save_w, 0, sizeof save_w);
    memset(system_dir, 0, sizeof system_dir);
    memset(&Dir_Default_Data, 0, sizeof Dir_Default_Data);
    memset(Training, 0, sizeof Training);
    memset(Convert_Buff, 0, sizeof Convert_Buff);
    memset(Menu_Suicide, 0, sizeof Menu_Suicide);
    memset(Order, 0, sizeof Order);
    memset(Order_Timer, 0, sizeof Order_Timer);
    memset(Order_Dir, 0, sizeof Order_Dir);
    memset(&sys_w, 0, sizeof sys_w);
    memset(Menu_Cursor_Y, 0, sizeof Menu_Cursor_Y);
    memset(Menu_Cursor_X, 0, sizeof Menu_Cursor_X);
    Menu_Cursor_Move = 0;
    Menu_Page_Buff = 0;
    Connect_Status = 1;
    Flash_Synchro = 0;
    Pause_Down = 0;
    Record_Data_Tr = 0;
    X_Adjust = Y_Adjust = 0;
    Disp_Size_H = Disp_Size_V = 100;
    D_007AA5F1 = 0;
    Country = 4;
    // Assigned rather than wiped with memset, which would corrupt the strings' own storage.
    for (auto &t : mf_display_text) t = "";
    mf_language_text = "ENGLISH";
}

void mf_frame(void) {
    // Both draw logs must be emptied before the pass, or mf_drawn would find a record from an
    // earlier frame first.
    ef_draws.clear();
    ef_draw_recs.clear();
    move_effect_work(4);
}

// Answers the slot's first record; the pointer goes stale once ef_draw_recs grows or is cleared,
// as at the next mf_frame.
const ef_draw_rec *mf_drawn(int slot) {
    for (const ef_draw_rec &r : ef_draw_recs)
        if (r.slot == slot) return &r;
    return nullptr;
}

std::string mf_text(const ef_draw_rec &r, int base) {
    std::string s;
    // With base 100, sprite 165 gives 65, the letter A.
    for (const CONN &c : r.glyphs) s += (char)(c.chr - base);
    return s;
}

int mf_find(int id) {
    // Later matches overwrite earlier ones, so the highest matching slot is answered.
    int found = -1;
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        if (w->be_flag && w->id == id && w->listix == 4) found = i;
    }
    return found;
}
