// A winner scene (win count, winner quote, bust, score rows and bonus
// digits), the next-opponent screen with a cursor move and the choice, and a
// 600-frame continue countdown, run as A, then B, then A again from the same
// saved state: both A runs must leave the pool, the lists, the screens'
// globals and the draw requests equal byte for byte after every frame.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "between_fakes.h"
#include "eff49.h"
#include "eff76.h"
#include "eff79.h"
#include "eff95.h"
#include "effa2.h"
#include "effa9.h"
#include "effb8.h"
#include "effe0.h"
#include "effg0.h"
#include "effl1.h"
#include "sel_pl.h"

namespace {

// Plays three scenes through mf_frame() and stores one byte string per frame, so that two runs can
// be compared frame by frame. state() lists the globals that count as state; save() copies them
// out and restore() writes them back by the same list. Each scene sets its globals, creates its
// effects and calls frame(), which adds a record to the shared vector. The scenes run in a fixed
// order, each starting from what the one before left behind.
struct Range {
    void *p;
    size_t n;
};
// Takes the size of the whole object, so x must be the array or struct itself; a pointer would
// give only the pointer's size.
#define R(x) Range{(void *)&(x), sizeof(x)}

// The order matters: save() and restore() pair entry i with string i. ef_random_draws is listed so
// that a restore also winds back the count of draws.
std::vector<Range> state() {
    return {R(frw),           R(frwque),        R(frwctr),           R(frwctr_min),     R(head_ix),
            R(tail_ix),       R(exec_tm),       R(Order),            R(Order_Timer),    R(Order_Dir),
            R(Suicide),       R(Next_Step),     R(old_mes_no2),      R(old_mes_no3),    R(old_mes_no_pl),
            R(mes_already),   R(test_mes_no),   R(test_pl_no),       R(mes_timer),      R(Disp_PERFECT),
            R(RND_95),        R(hnc_end_timer), R(hnc_col),          R(hnc_pointer),    R(hnc_timer),
            R(Temporary_EM),  R(Sel_EM_Complete), R(Moving_Plate),   R(Moving_Plate_Counter), R(VS_Index),
            R(Stop_Cursor),   R(Continue_Count), R(Continue_Cut),    R(E_07_Flag),      R(Break_Into),
            R(bg_w),          R(My_char),       R(Winner_id),        R(WGJ_Win),        R(ef_random_draws)};
}
std::vector<std::string> save() {
    std::vector<std::string> s;
    // Built with an explicit length, since the bytes may hold zeros.
    for (const Range &r : state()) s.emplace_back((const char *)r.p, r.n);
    return s;
}
void restore(const std::vector<std::string> &s) {
    std::vector<Range> rs = state();
    for (size_t i = 0; i < rs.size(); i++) memcpy(rs[i].p, s[i].data(), rs[i].n);
}
std::string frame_record() {
    std::string out;
    for (const std::string &s : save()) out += s;
    for (const ef_draw_rec &r : ef_draw_recs) {
        out += r.kind + std::to_string(r.slot) + "," + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
               std::to_string(r.z) + "," + std::to_string(r.col) + "," + std::to_string(r.disp) + "," +
               std::to_string(r.sprite) + ";";
        for (const CONN &g : r.glyphs) out.append((const char *)&g, sizeof g);
    }
    for (const std::string &c : ef_calls) out += c + "|";
    return out;
}
void order(int s, int c, int t, int d) {
    Order[s] = (u8)c;
    Order_Timer[s] = (u8)t;
    Order_Dir[s] = (u8)d;
}
void frame(std::vector<std::string> &rec) {
    // Cleared first, so the record holds only the calls logged during this step, not those of
    // earlier frames or of the set-up between them.
    ef_calls.clear();
    mf_frame();
    rec.push_back(frame_record());
}

void winner_scene(std::vector<std::string> &rec, bool variant) {
    WGJ_Win = variant ? 7 : 123;
    effect_L1_init(0);
    effect_B8_init(0, 60);
    order(55, 1, 10, 0);
    effect_76_init(55);
    for (int s = 74; s <= 77; s++) {
        // Slots 74 to 77 get timers 5, 10, 15, 20 and directions 1 to 4.
        order(s, 1, (u8)(5 * (s - 73)), (u8)(s - 73));
        effect_76_init((s16)s);
    }
    effect_G0_init(80, 20, variant ? 5 : 12345, 1);
    for (int f = 0; f < 150; f++) {
        if (f == 90) Order[80] = 1;
        frame(rec);
    }
    Suicide[2] = 1;
    for (int f = 0; f < 3; f++) frame(rec);
    Suicide[2] = 0;
}

void next_opponent(std::vector<std::string> &rec, bool variant) {
    bg_w.bgw[3].wxy[0].disp.pos = 0;
    effect_A9_init(33, 4, 4, 0);
    effect_A9_init(12, 9, 13, 0);
    effect_A9_init(32, 0, 0, 1);
    Temporary_EM[0] = 1;
    effect_E0_init(1, 0, 0);
    effect_E0_init(2, 0, 0);
    effect_E0_init(1, 1, 0);
    effect_E0_init(2, 1, 0);
    for (int f = 0; f < 120; f++) {
        // Moves 4 a frame and stops at 450: frame 112 gives 448, and frame 113 would give 452 but
        // is held.
        bg_w.bgw[3].wxy[0].disp.pos = (s16)(f * 4 < 450 ? f * 4 : 450);
        if (f == 50) {
            Temporary_EM[0] = 2;
            Moving_Plate[0] = 2;
            Moving_Plate_Counter[0] = 2;
        }
        if (f == (variant ? 70 : 80)) Sel_EM_Complete[0] = 1;
        frame(rec);
    }
}

void continue_countdown(std::vector<std::string> &rec, bool variant) {
    LOSER = 1;
    Loser_id = 1;
    Continue_Count[1] = 0x09;
    bg_w.bgw[1].wxy[0].disp.pos = 500;
    effect_49_init(4);
    effect_49_init(8);
    for (s16 part : {1, 2, 4, 8}) effect_95_init(part);
    for (int f = 0; f < 600; f++) {
        // Steps on the last frame of each 60: 9 becomes 8 at frame 59 and 0 at frame 539. The
        // check for more than 0 leaves it at 0 on frame 599, and leaves the variant's -1 alone.
        if (f % 60 == 59 && Continue_Count[1] > 0) Continue_Count[1] = (s8)(Continue_Count[1] - 1);
        if (variant && f == 300) Continue_Count[1] = -1;
        frame(rec);
    }
}

// Returns 153 + 120 + 600 = 873 records.
std::vector<std::string> run(bool variant) {
    std::vector<std::string> rec;
    winner_scene(rec, variant);
    next_opponent(rec, variant);
    continue_countdown(rec, variant);
    return rec;
}

TEST(BetweenFightsDeterminism, ARunsAreEqualByteForByteAfterEveryFrame) {
    bf_reset();
    My_char[0] = 3;
    My_char[1] = 7;
    Country = 4;
    ef_random.clear();
    for (int i = 0; i < 5000; i++) ef_random.push_back((i * 7919 + 13) % 32768);
    ef_random_draws = 0;
    std::vector<std::string> start = save();
    std::vector<std::string> a1 = run(false);
    restore(start);
    std::vector<std::string> b = run(true);
    restore(start);
    std::vector<std::string> a2 = run(false);
    ASSERT_EQ(a1.size(), a2.size());
    for (size_t f = 0; f < a1.size(); f++) ASSERT_TRUE(a1[f] == a2[f]) << "frame " << f;
    // Without this, records that caught nothing of the scenes would pass the comparison too.
    EXPECT_NE(a1, b) << "the variant run differs";
    // The restore before the last run put the count back to 0, so this covers that run alone.
    EXPECT_GT(ef_random_draws, 100) << "the figure and the quote drew random numbers";
}

}  // namespace
