// The mode-select scene and a one-human select with a joining challenger,
// each rebuilt from its screen's creator calls and played 300 frames with
// moving cursors, run as A, then B, then A again from the same saved state:
// both A runs must leave the pool, the lists, the screen globals and the
// draw requests equal byte for byte after every frame.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Game.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff04.h"
#include "eff38.h"
#include "eff39.h"
#include "eff42.h"
#include "eff52.h"
#include "eff57.h"
#include "eff61.h"
#include "eff69.h"
#include "eff70.h"
#include "eff75.h"
#include "eff79.h"
#include "eff93.h"
#include "effa5.h"
#include "effd8.h"
#include "effk6.h"
#include "menu.h"
#include "menu_obj_fakes.h"
#include "menu_text.h"
#include "sel_pl.h"

namespace {

struct Range {
    void *p;
    size_t n;
};
#define R(x) Range{(void *)&(x), sizeof(x)}

// The state the screens and their objects live in.
std::vector<Range> state() {
    return {R(frw),          R(frwque),           R(frwctr),        R(frwctr_min),     R(head_ix),
            R(tail_ix),      R(exec_tm),          R(Order),         R(Order_Timer),    R(Order_Dir),
            R(Menu_Suicide), R(Suicide),          R(Menu_Cursor_Y), R(Menu_Cursor_X),  R(Menu_Cursor_Move),
            R(Connect_Status), R(Complete_Face),  R(Face_Move),     R(Select_Arts),    R(Moving_Plate),
            R(Moving_Plate_Counter), R(OK_Moving_SA_Plate), R(OK_Priority), R(OK_Appear79), R(Extra_Counter),
            R(Plate_Disposal_No), R(Disp_Command_Name), R(Plate_X), R(Plate_Y),       R(Synchro_Address),
            R(Select_Start), R(Sel_PL_Complete),  R(Sel_Arts_Complete), R(Cursor_X),   R(Cursor_Y),
            R(ID_of_Face),   R(Select_Timer),     R(Unit_Of_Timer), R(Time_Stop),      R(Time_Over),
            R(Play_Type),    R(Present_Mode),     R(Operator_Status), R(Scene_Cut),    R(bg_w),
            R(bg_mvxy),      R(bcdext),           R(My_char),       R(Message_Data)};
}

std::vector<std::string> save() {
    std::vector<std::string> s;
    for (const Range &r : state()) s.emplace_back((const char *)r.p, r.n);
    return s;
}
void restore(const std::vector<std::string> &s) {
    std::vector<Range> rs = state();
    for (size_t i = 0; i < rs.size(); i++) memcpy(rs[i].p, s[i].data(), rs[i].n);
}

// One frame's record: the state's bytes and the draw requests.
std::string frame_record() {
    std::string out;
    for (const std::string &s : save()) out += s;
    for (const ef_draw_rec &r : ef_draw_recs) {
        out += r.kind + std::to_string(r.slot) + "," + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
               std::to_string(r.z) + "," + std::to_string(r.clear) + "," + std::to_string(r.col) + "," +
               std::to_string(r.disp) + "," + std::to_string(r.sprite) + ";";
        for (const CONN &g : r.glyphs) out.append((const char *)&g, sizeof g);
    }
    return out;
}

// The mode select (the menu task's calls): wall, title and plate, cursor and
// eight labels with delays 20 to 27; the cursor moves every 20 frames.
void mode_select_scene(std::vector<std::string> &rec) {
    effect_57_init(0, 0, 0, 69, 0);
    Order[0] = 5;
    Order_Timer[0] = 1;
    effect_57_init(1, 0, 0, 63, 2);
    Order[1] = 1;
    Order_Dir[1] = 8;
    Order_Timer[1] = 1;
    effect_04_init(0, 0, 0, 72);
    for (int r = 0; r < 8; r++) {
        effect_61_init(0, (s16)(20 + r), 0, 0, (s16)r, (s16)r, MENU_FONT_LARGE);
        Order[20 + r] = 1;
        Order_Dir[20 + r] = 4;
        Order_Timer[20 + r] = (u8)(20 + r);
    }
    Menu_Cursor_Move = 8;
    for (int f = 0; f < 300; f++) {
        if (f % 20 == 19) Menu_Cursor_Y[0] = (s8)((Menu_Cursor_Y[0] + 1) % 8);
        mf_frame();
        rec.push_back(frame_record());
    }
}

// A one-human select (the select's index plan), a challenger joining at
// frame 150; the cursor moves every 15 frames and the side decides at 120.
void select_scene(std::vector<std::string> &rec) {
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 8; x++) ID_of_Face[y][x] = (s8)((y * 7 + x) % 19 + 1);
    bg_w.bgw[1].wxy[0].cal = bg_w.bgw[1].xy[0].cal = 696 << 16;
    bg_w.bgw[2].wxy[0].cal = 512 << 16;
    bg_w.bgw[3].wxy[0].cal = 704 << 16;
    Select_Timer = 0x30;
    Unit_Of_Timer = 50;
    Time_Stop = 1;
    Complete_Face = 19;
    for (int f = 1; f <= 19; f++) effect_70_init((s16)f);
    effect_A5_init();
    auto order = [](int s, int c, int t, int d) {
        Order[s] = (u8)c;
        Order_Timer[s] = (u8)t;
        Order_Dir[s] = (u8)d;
    };
    for (int i = 0; i < 5; i++) effect_69_init((s16)i);
    order(0, 1, 40, 4);
    order(1, 1, 45, 4);
    order(3, 1, 45, 4);
    effect_42_init(5);
    effect_42_init(6);
    order(5, 1, 45, 4);
    order(6, 1, 45, 4);
    Select_Start[0] = 2;
    effect_38_init(0, 11, 127, 0, 2);
    order(11, 1, 35, 0);
    effect_39_init(0, 13, 127, 2, 1);
    order(13, 1, 35, 0);
    effect_K6_init(0, 25, 25, 2);
    order(25, 1, 35, 0);
    effect_K6_init(0, 31, 31, 2);
    order(31, 1, 35, 0);
    effect_52_init(0, 37);
    order(37, 1, 30, 0);
    effect_D8_init(0, 0);
    effect_D8_init(0, 2);
    for (int f = 0; f < 300; f++) {
        if (f % 15 == 14) Cursor_X[0] = (s8)((Cursor_X[0] + 1) % 7);
        if (f == 120) {
            Sel_PL_Complete[0] = 1;
            order(1, 2, 1, 8);
            order(2, 1, 10, 4);
        }
        if (f == 150) {
            // The challenger: the first side's objects make way, the
            // newcomer's arrive.
            Play_Type = 1;
            for (int s : {0, 1, 2, 3, 5, 6}) order(s, 2, 1, 8);
            order(4, 3, 1, 255);
            order(11, 4, 1, 0);
            for (int s : {13, 25, 31}) order(s, 5, 1, 0);
            order(37, 4, 1, 0);
            effect_38_init(1, 12, 127, 1, 2);
            order(12, 1, 1, 0);
            effect_39_init(1, 16, 127, 2, 0);
            order(16, 1, 1, 0);
            effect_K6_init(1, 28, 25, 2);
            order(28, 1, 1, 0);
            effect_K6_init(1, 34, 31, 2);
            order(34, 1, 1, 0);
            effect_42_init(7);
            effect_42_init(8);
            order(7, 0, 1, 0);
            order(8, 0, 1, 0);
            effect_75_init(42, 3, 2);
            order(42, 3, 1, 3);
            effect_D8_init(1, 1);
            effect_D8_init(1, 3);
            Face_Move = 1;
            effect_93_init(1, 1);
        }
        mf_frame();
        rec.push_back(frame_record());
    }
}

void compare(const std::vector<std::string> &a, const std::vector<std::string> &b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t f = 0; f < a.size(); f++) ASSERT_TRUE(a[f] == b[f]) << "frame " << f;
}

TEST(ScreenDeterminism, ModeSelectThenSelectThenModeSelectAgain) {
    mf_reset();
    Connect_Status = 1;
    Operator_Status[0] = 1;
    std::vector<std::string> saved = save();
    std::vector<std::string> a1, b, a2, b2;
    mode_select_scene(a1);
    restore(saved);
    select_scene(b);
    restore(saved);
    mode_select_scene(a2);
    compare(a1, a2);
    // And the select the other way round.
    restore(saved);
    select_scene(b2);
    compare(b, b2);
    EXPECT_NE(a1.back(), b.back());
}

}  // namespace
