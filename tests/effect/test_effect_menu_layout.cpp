// Every menu page's texts as boxes on the game's 384x224 screen: each page
// is built with the calls its menu makes, every value object is shown with
// every text its table can show, and each glyph is measured as the cell its
// font gives a character, from the glyph's place rightward and downward:
// 14x14 in the large menu font, 8x8 in the small one, 8x16 and 16x16 for the
// message font's narrow and wide glyphs. These are the largest glyphs the
// pages' own row pitches hold (12 lines on the game options, 13 on the extra
// options, 14 on the button page, 15 on the screen page); the synthetic
// disc draws every glyph as one solid 16x16 chip, larger than both menu
// fonts' cells, so there neighbouring rows of those pitches touch whatever
// the tables say. A layer at rest scrolls 16 lines above its position, so a
// place (x, y) from the layer has its top-left corner at column 192 + x,
// line 240 - y.
//
// A value must stand on its label's row, no text may leave the screen (a row
// the page hides stands wholly outside it), and no glyph of a text may cover
// one of another text of its page. The labels' places and the direction and
// extra-option places are the console edition's own and stay as they are;
// what those alone do under these cells is listed below, so that any other
// fault, and any fault of the places this edition authors, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "SYS_sub.h"
#include "eff18.h"
#include "eff23.h"
#include "eff51.h"
#include "eff61.h"
#include "eff63.h"
#include "eff64.h"
#include "effa8.h"
#include "effc4.h"
#include "host/ks_system.h"
#include "menu.h"
#include "menu_obj_fakes.h"
#include "menu_text.h"

namespace {

enum { SCREEN_W = 384, SCREEN_H = 224, LAYER_X = 192, LAYER_TOP = 240 };

// A glyph's cell by its sprite: the large menu font 14x14, the small one 8x8,
// the message font's narrow glyphs 8x16 and its wide ones 16x16.
struct Cell {
    int w, h;
};
Cell cell_of(u16 chr) {
    if (chr >= MENU_FONT_LARGE && chr < MENU_FONT_SMALL) return {14, 14};
    if (chr >= MENU_FONT_SMALL && chr < MENU_FONT_SMALL + 128) return {8, 8};
    return chr < 32560 + 3 * 128 ? Cell{8, 16} : Cell{16, 16};
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    bool empty = true;
    void add(int l, int t, Cell c) {
        if (empty) {
            left = l, top = t, right = l + c.w, bottom = t + c.h, empty = false;
            return;
        }
        left = std::min(left, l), top = std::min(top, t);
        right = std::max(right, l + c.w), bottom = std::max(bottom, t + c.h);
    }
    bool covers(const Box &o) const {
        return !empty && !o.empty && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool inside() const { return left >= 0 && top >= 0 && right <= SCREEN_W && bottom <= SCREEN_H; }
    bool outside() const { return right <= 0 || bottom <= 0 || left >= SCREEN_W || top >= SCREEN_H; }
};

// One text of a page: its work, how many texts it can show and how to make
// it show text v, and for a value the text it belongs to (a label of the
// page, or the row line of a value that has no label).
struct Text {
    std::string name;
    int slot;
    int shows = 1;
    std::function<void(int)> show;
    int label = -1;    // index of its label on the page, or -1
    int row_top = -1;  // a value without label: its row's top line
    Box box;                 // all its glyphs over all it shows
    std::vector<Box> glyphs;  // each glyph's cell
    int anchor_top = 0;
};

struct Page {
    std::string name;
    std::vector<Text> texts;
};

int count_of(const char *const *t, int n) {
    int c = 0;
    while (c < n && t[c] && t[c][0]) c++;
    return c;
}

// The slot of the newest work on list 4.
int newest() { return tail_ix[4]; }

// A work that slides to its place on its order slot, started now.
void slide(int order_slot) {
    Order[order_slot] = 1;
    Order_Timer[order_slot] = 1;
}

int add(Page &p, Text t) {
    p.texts.push_back(std::move(t));
    return (int)p.texts.size() - 1;
}

int label61(Page &p, int order_slot, int layer, int row, int cursor, u16 font) {
    effect_61_init(0, (s16)order_slot, (s16)layer, 0, (s16)row, (s16)cursor, font);
    Text t;
    t.name = Menu_Letter_Data[0][row];
    t.slot = newest();
    slide(order_slot);
    return add(p, t);
}

// An option value through Letter_Data_64, v in Convert_Buff.
void value64(Page &p, int order_slot, int layer, int letter, int cursor, u16 font, int pos, int cid, int cid2, int label,
             int row_top = -1) {
    effect_64_init((s16)order_slot, (s16)layer, 0, (s16)letter, (s16)cursor, font, (s16)pos, (s16)cid, (s16)cid2);
    Text t;
    t.name = std::string("value ") + Letter_Data_64[letter][0];
    t.slot = newest();
    t.shows = count_of(Letter_Data_64[letter], 16);
    t.show = [=](int v) { Convert_Buff[cid][cid2][cursor] = (s8)v; };
    t.label = label;
    t.row_top = row_top;
    slide(order_slot);
    add(p, t);
}

// The texts the host's display rows can show, longest first.
const char *const k_display_texts[3][3] = {
    {"BORDERLESS", "FULLSCREEN", "WINDOWED"},
    {"7680X4320", "DESKTOP", "640X480"},
    {"FULL", "16:9", "4:3"},
};

void value63(Page &p, int order_slot, int row, int label) {
    effect_63_init((s16)order_slot, 0, 0, (s16)(row < 8 ? row : 4), (s16)row);
    Text t;
    t.name = "screen value " + std::to_string(row);
    t.slot = newest();
    t.label = label;
    if (row <= 1) {
        t.shows = 21;
        t.show = [=](int v) { (row == 0 ? X_Adjust : Y_Adjust) = (v - 10) * 4; };
    } else if (row <= 3) {
        t.shows = 8;
        t.show = [=](int v) { (row == 2 ? Disp_Size_H : Disp_Size_V) = (u8)(86 + 2 * v); };
    } else if (row == 4) {
        t.shows = 4;
        t.show = [](int v) { sys_w.screen_mode = (u8)v; };
    } else if (row <= 7) {
        t.shows = 3;
        t.show = [=](int v) { mf_display_text[row - 5] = k_display_texts[row - 5][v]; };
    } else {
        t.shows = 2;
        t.show = [](int v) { mf_language_text = v ? "JAPANESE" : "ENGLISH"; };
    }
    slide(order_slot);
    add(p, t);
}

Page mode_select() {
    Page p{"MODE SELECT", {}};
    for (int r = 0; r < 8; r++) label61(p, 80 + r, 0, r, r, MENU_FONT_LARGE);
    return p;
}

Page option_list(bool unlocked) {
    Page p{unlocked ? "OPTION" : "OPTION (locked)", {}};
    for (int r = 0; r < (unlocked ? 7 : 6); r++) label61(p, 80 + r, 1, (unlocked ? 8 : 48) + r, r, MENU_FONT_LARGE);
    return p;
}

Page game_option() {
    Page p{"GAME OPTION", {}};
    int labels[13];
    for (int r = 0; r < 13; r++) labels[r] = label61(p, 80 + r, 0, Game_Option_Row_Data[r], r, MENU_FONT_SMALL);
    for (int r = 0; r < 10; r++) value64(p, 100 + r, 0, Setup_Index_64[r], r, MENU_FONT_SMALL, r + 1, 0, 0, labels[r]);
    value63(p, 110, 10, labels[10]);
    return p;
}

Page button_config() {
    Page p{"BUTTON CONFIG.", {}};
    for (int id = 0; id < 2; id++) {
        int labels[12];
        for (int i = 0; i < 12; i++) {
            int slot = 80 + 12 * id + i;
            effect_23_init((s16)id, (s16)slot, 0, 0, (s16)(2 + id), (s16)i, MENU_FONT_SMALL, (s16)(i + 9), 1);
            Text t;
            t.name = std::string("P") + std::to_string(id + 1) + " " + Letter_Data_23[2 + id][i];
            t.slot = newest();
            slide(slot);
            labels[i] = add(p, t);
        }
        for (int i = 0; i < 9; i++) {
            int slot = 110 + 9 * id + i, letter = i == 8;
            effect_23_init((s16)id, (s16)slot, 0, 0, (s16)letter, (s16)i, MENU_FONT_SMALL, (s16)i, 0);
            Text t;
            t.name = std::string("P") + std::to_string(id + 1) + " value " + std::to_string(i);
            t.slot = newest();
            t.shows = count_of(Letter_Data_23[letter], 12);
            t.show = [=](int v) { Convert_Buff[1][id][i] = (s8)v; };
            t.label = labels[i];
            slide(slot);
            add(p, t);
        }
    }
    return p;
}

Page save_load() {
    Page p{"SAVE/LOAD", {}};
    int labels[4];
    for (int r = 0; r < 4; r++) labels[r] = label61(p, 80 + r, 1, 22 + r, r, MENU_FONT_LARGE);
    value64(p, 97, 1, 0, 2, MENU_FONT_LARGE, 0, 3, 0, labels[2]);
    return p;
}

Page screen_adjust() {
    Page p{"SCREEN ADJUST", {}};
    int labels[10];
    for (int r = 0; r < 10; r++) labels[r] = label61(p, 80 + r, 0, Screen_Row_Data[r], r, MENU_FONT_LARGE);
    for (int r = 0; r < 8; r++) value63(p, 100 + r, r, labels[r]);
    return p;
}

Page sound() {
    Page p{"SOUND", {}};
    static const int sets[4] = {11, 12, 12, 13};
    int labels[7];
    for (int r = 0; r < 7; r++) labels[r] = label61(p, 80 + r, 0, 60 + r, r, MENU_FONT_LARGE);
    for (int r = 0; r < 4; r++) value64(p, 87 + r, 0, sets[r], r, MENU_FONT_LARGE, 12 + r, 3, 1, labels[r]);
    // The music test's play and stop lines and the music name, shown while
    // the cursor is on BGM TEST.
    Menu_Cursor_Y[0] = 5;
    for (int line = 0; line < 2; line++) {
        Order_Dir[120 + line] = (u8)line;
        effect_A8_init(0, (s16)(120 + line), 0, 0, 5, MENU_FONT_SMALL, (s16)line);
        Text t;
        t.name = Letter_Data_A8[0][0][line];
        t.slot = newest();
        add(p, t);
    }
    effect_A8_init(2, 123, 0, 0, 5, MENU_FONT_SMALL, 2);
    Text name;
    name.name = "music name";
    name.slot = newest();
    name.shows = LETTER_A8_ENTRIES - 2;
    name.show = [](int v) { Order_Dir[123] = (u8)v; };
    add(p, name);
    return p;
}

// The list's switch has no label: it is row 0, whose line the list's cursor
// marks at y 156 (the labels' rows stand 32 apart below it).
Page system_direction() {
    Page p{"SYSTEM DIRECTION", {}};
    for (int r = 1; r <= 4; r++) label61(p, 79 + r, 0, 43 + r, r, MENU_FONT_LARGE);
    value64(p, 97, 1, 10, 0, MENU_FONT_LARGE, 11, 3, 0, -1, LAYER_TOP - 156);
    return p;
}

Page direction_page(int page) {
    Page p{"DIRECTION page " + std::to_string(page), {}};
    Menu_Page_Buff = (u8)page;
    for (int r = 0; r < Page_Data[page]; r++) {
        effect_18_init((s16)(page * 12 + r * 2), (s16)r, 0, 0);
        Text label;
        label.name = "direction label " + std::to_string(r);
        label.slot = newest();
        int l = add(p, label);
        effect_51_init((s16)r, (s16)r, 0);
        Text t;
        t.name = "direction value " + std::to_string(r);
        t.slot = newest();
        t.shows = count_of(Letter_Data_51[page][r], 4);
        t.show = [=](int v) { system_dir[1].contents[page][r] = (s8)v; };
        t.label = l;
        add(p, t);
    }
    return p;
}

Page extra_page(int page) {
    Page p{"EXTRA OPTION page " + std::to_string(page), {}};
    Menu_Page_Buff = (u8)page;
    for (int r = 0; r < count_of(Ex_Title_Data[page], 7); r++) {
        effect_C4_init(0, (s16)r, (s16)r, 0);
        Text label;
        label.name = Ex_Title_Data[page][r];
        label.slot = newest();
        int l = add(p, label);
        int shows = count_of(Ex_Letter_Data[0][page][r], 17);
        if (shows == 0) continue;  // the default-setting row shows no value
        effect_C4_init(1, (s16)r, (s16)r, 0);
        Text t;
        t.name = std::string("extra value ") + Ex_Letter_Data[0][page][r][0];
        t.slot = newest();
        t.shows = shows;
        t.show = [=](int v) { save_w[1].extra_option.contents[page][r] = (s8)v; };
        t.label = l;
        add(p, t);
    }
    return p;
}

// Lets every work arrive, then measures each text over all it can show.
void measure(Page &p) {
    for (int f = 0; f < 20; f++) mf_frame();
    for (Text &t : p.texts) {
        for (int v = 0; v < t.shows; v++) {
            if (t.show) t.show(v);
            mf_frame();
            const ef_draw_rec *r = mf_drawn(t.slot);
            ASSERT_NE(r, nullptr) << p.name << ": " << t.name;
            if (v == 0) t.anchor_top = LAYER_TOP - r->y;
            for (const CONN &g : r->glyphs) {
                Box b;
                b.add(LAYER_X + r->x + g.nx, LAYER_TOP - (r->y + g.ny), cell_of(g.chr));
                t.box.add(b.left, b.top, cell_of(g.chr));
                t.glyphs.push_back(b);
            }
        }
        if (t.show) t.show(0);
    }
}

// Two texts cover each other when a glyph of one covers a glyph of the
// other (a gauge value stands between the range marks of its label).
bool glyphs_cover(const Text &a, const Text &b) {
    if (!a.box.covers(b.box)) return false;
    for (const Box &g : a.glyphs)
        for (const Box &h : b.glyphs)
            if (g.covers(h)) return true;
    return false;
}

std::vector<std::string> faults_of(const Page &p) {
    std::vector<std::string> faults;
    for (const Text &t : p.texts) {
        if (t.box.empty) continue;
        if (!t.box.inside() && !t.box.outside()) {
            faults.push_back(p.name + ": \"" + t.name + "\" leaves the screen (" + std::to_string(t.box.left) + ".." +
                             std::to_string(t.box.right) + ", " + std::to_string(t.box.top) + ".." +
                             std::to_string(t.box.bottom) + ")");
        }
        int row = t.label >= 0 ? p.texts[t.label].anchor_top : t.row_top;
        if ((t.label >= 0 || t.row_top >= 0) && t.anchor_top != row) {
            faults.push_back(p.name + ": \"" + t.name + "\" stands " + std::to_string(t.anchor_top - row) +
                             " lines below its row");
        }
    }
    for (size_t i = 0; i < p.texts.size(); i++)
        for (size_t j = i + 1; j < p.texts.size(); j++)
            if (glyphs_cover(p.texts[i], p.texts[j])) {
                faults.push_back(p.name + ": \"" + p.texts[i].name + "\" covers \"" + p.texts[j].name + "\"");
            }
    return faults;
}

// What the console edition's own places (and the host's display texts) do
// under these cells, kept with them: the last rows of three pages reach
// below the screen's last line, the large '/' of SAVE/LOAD (8 left, 17
// lower) reaches the next row, "BORDERLESS" and "FULLSCREEN" need 4 columns
// more than the 154 between WINDOW MODE's leaders (and a gap of 2) and the
// edge, and a direction value stands 15 lines below its label (184 against
// 199 less 18 a row, outside Country 1).
const char *const k_fixed_place_faults[] = {
    "MODE SELECT: \"EXIT GAME\" leaves the screen (176..302, 216..230)",
    "OPTION: \"SAVE#/#LOAD\" covers \"EXTRA OPTION\"",
    "OPTION (locked): \"SAVE#/#LOAD\" covers \"EXIT\"",
    "SCREEN ADJUST: \"EXIT\" leaves the screen (70..126, 211..225)",
    "SCREEN ADJUST: \"screen value 5\" leaves the screen (230..388, 151..165)",
    "SYSTEM DIRECTION: \"EXIT\" leaves the screen (168..224, 212..226)",
};

std::vector<std::string> fixed_place_faults(void) {
    std::vector<std::string> fixed(std::begin(k_fixed_place_faults), std::end(k_fixed_place_faults));
    for (int page = 0; page < 10; page++)
        for (int r = 0; r < Page_Data[page]; r++) {
            fixed.push_back("DIRECTION page " + std::to_string(page) + ": \"direction value " + std::to_string(r) +
                            "\" stands 15 lines below its row");
        }
    return fixed;
}

TEST(MenuLayout, EveryPagesTextsStandOnTheirRowsInsideTheScreenApart) {
    std::vector<std::function<Page()>> pages = {
        mode_select, [] { return option_list(true); }, [] { return option_list(false); }, game_option, button_config,
        save_load, screen_adjust, sound, system_direction,
    };
    for (int page = 0; page < 10; page++) pages.push_back([page] { return direction_page(page); });
    for (int page = 0; page < 4; page++) pages.push_back([page] { return extra_page(page); });

    std::vector<std::string> faults;
    for (auto &build : pages) {
        mf_reset();
        Page p = build();
        measure(p);
        for (const std::string &f : faults_of(p)) faults.push_back(f);
    }
    std::vector<std::string> fixed = fixed_place_faults();
    std::string listed;
    for (const std::string &f : faults) listed += "  " + f + "\n";
    EXPECT_EQ(faults, fixed) << listed;
}

}  // namespace
