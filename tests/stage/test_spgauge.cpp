// The super-art gauge: its cells in the map, stock and MAX events, colour
// cycling, the running-time mark and the super-art stop.
#include <gtest/gtest.h>

#include <algorithm>

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "sb_fakes.h"
#include "sc_sub.h"
#include "sel_pl.h"
#include "VITAL.h"
#include "spgauge.h"

namespace {

struct SaGauge : ::testing::Test {
    void SetUp() override { fresh_gauges(); }
    // Both sides' gauges as at a round's start, with the fakes' records cleared.
    static void fresh_gauges() {
        sb_fakes_reset();
        for (int s = 0; s < 2; s++) arts(s, 128, 3, 0);
        spgauge_cont_init();
    }
    // A hand-built super-art record.
    static void arts(int s, s16 len, s16 store_max, s8 type) {
        SA_WORK &a = super_arts[s];
        a.gauge_len = len;
        a.store_max = store_max;
        a.gauge_type = type;
        a.gt2 = type;
        a.store = 0;
        a.ok = a.mp = a.ex = 0;
        a.gauge.i = 0;
    }
    static void frames(int n) {
        for (int i = 0; i < n; i++) spgauge_cont_main();
    }
    // Side 0 with a timed art of two stocks, one stock filled and its
    // filling shown to the end.
    static void timed_art_with_a_stock() {
        arts(0, 128, 2, 1);
        spgauge_cont_init();
        super_arts[0].store = 1;
        sa_gauge_flash[0] = 1;
        frames(27);
    }
};

const SAFrame &cell(int x, int y) { return sa_frame[y - 25][x]; }

TEST_F(SaGauge, BarColumnsByGaugeLength) {
    for (int x = 6; x <= 21; x++) EXPECT_EQ(cell(x, 26).atr, 17) << x;
    EXPECT_NE(cell(5, 26).atr, 17);
    EXPECT_NE(cell(22, 26).atr, 17);
    for (int x = 26; x <= 41; x++) EXPECT_EQ(cell(x, 26).atr, 145) << x;
    super_arts[0].gauge.s.h = 9;
    frames(1);
    EXPECT_EQ(cell(21, 26).cx, 8);
    EXPECT_EQ(cell(20, 26).cx, 1);
    EXPECT_EQ(cell(19, 26).cx, 0);
    EXPECT_EQ(cell(21, 26).cy, 11);
    arts(0, 64, 3, 0);
    arts(1, 64, 3, 0);
    spgauge_cont_init();
    EXPECT_NE(cell(14, 26).atr, 17);
    EXPECT_EQ(cell(13, 26).atr, 17);
    EXPECT_EQ(cell(6, 26).atr, 17);
    EXPECT_EQ(cell(34, 26).atr, 145);
    EXPECT_NE(cell(33, 26).atr, 145);
    // 20 units: glyph columns 8, 8, 4, 0 from the first cell outwards.
    super_arts[0].gauge.s.h = 20;
    frames(1);
    int want[5] = {8, 8, 4, 0, 0};
    for (int i = 0; i < 5; i++) EXPECT_EQ(cell(13 - i, 26).cx, want[i]) << i;
}

TEST_F(SaGauge, MaxMarkCentredByLengthParity) {
    struct {
        s16 len;
        int mchar, mass, cx, cy;
    } cases[] = {{72, 5, 2, 0, 3}, {64, 6, 1, 10, 2}, {128, 6, 5, 10, 2}};
    for (auto &c : cases) {
        arts(0, c.len, 3, 0);
        spgauge_cont_init();
        EXPECT_EQ(spg_dat[0].mchar, c.mchar) << c.len;
        EXPECT_EQ(spg_dat[0].mass_len, c.mass) << c.len;
        max_mark_write(0, spg_dat[0].spg_len, spg_dat[0].mchar, spg_dat[0].mass_len);
        EXPECT_EQ(cell(6 + c.mass, 26).atr, 17);
        EXPECT_EQ(cell(6 + c.mass, 26).cx, c.cx);
        EXPECT_EQ(cell(6 + c.mass, 26).cy, c.cy);
        EXPECT_EQ(cell(6 + c.mass + c.mchar - 1, 26).cx, c.cx + c.mchar - 1);
    }
}

TEST_F(SaGauge, StockGainSoundsAndBlinksForTwentyFiveFrames) {
    for (int side = 0; side < 2; side++) {
        fresh_gauges();
        super_arts[side].store = 1;
        sa_gauge_flash[side] = 1;
        int x = side ? 44 : 3;
        std::vector<int> attrs;
        for (int f = 0; f < 25; f++) {
            frames(1);
            attrs.push_back(cell(x, 25).atr);
            if (f < 24) {
                EXPECT_EQ(spg_dat[side].flag, 1) << f;
            }
        }
        EXPECT_EQ(sb_calls_with("Sound_SE"), std::vector<std::string>{side ? "Sound_SE 108" : "Sound_SE 107"});
        EXPECT_EQ(sa_gauge_flash[side], 0);
        EXPECT_EQ(spg_dat[side].flag, 0);
        EXPECT_EQ(spg_dat[side].spg_level, 1);
        EXPECT_EQ(spg_dat[side].spgcol_number, side ? 146 : 18);
        // Digit colour 0 (13) and 1 (12) alternate in two-frame phases.
        for (int f = 1; f < 23; f += 2) {
            EXPECT_EQ(attrs[f], attrs[f + 1]) << f;
            EXPECT_NE(attrs[f], attrs[f + 2]) << f;
        }
        EXPECT_EQ(cell(x, 25).cx, 22);
    }
}

// An art start (`ok` -1) or an all-stock move (`mp` -1) blinks 51 frames;
// the gauge colour cycles meanwhile, except on a paused frame.
TEST_F(SaGauge, ArtStartBlinksFiftyOneFrames) {
    for (bool all_stock : {false, true}) {
        SCOPED_TRACE(all_stock);
        SetUp();
        super_arts[0].store = 1;
        sa_gauge_flash[0] = 1;
        frames(25);
        super_arts[0].store = 0;
        (all_stock ? super_arts[0].mp : super_arts[0].ok) = -1;
        sa_gauge_flash[0] = 4;
        frames(1);
        EXPECT_EQ(spg_dat[0].sa_flag, 1);
        EXPECT_EQ(sa_gauge_flash[0], 0);
        s16 col_before = spg_dat[0].gauge_flash_col;
        Game_pause = 1;
        frames(4);
        EXPECT_EQ(spg_dat[0].gauge_flash_col, col_before);
        Game_pause = 0;
        frames(4);
        EXPECT_NE(spg_dat[0].gauge_flash_col, col_before);
        frames(41);
        EXPECT_EQ(spg_dat[0].flag, 1);
        frames(1);
        EXPECT_EQ(spg_dat[0].flag, 0);
        EXPECT_EQ(spg_dat[0].spg_level, 0);
        EXPECT_EQ(spg_dat[0].spgcol_number, 17);
    }
}

TEST_F(SaGauge, FullStockRunsTheMaxControl) {
    super_arts[0].store = 3;
    sa_gauge_flash[0] = 1;
    frames(1);
    EXPECT_EQ(spg_dat[0].max, 1);
    EXPECT_EQ(max_rno2[0], 1);
    // The MAX mark of 6 cells at offset 5.
    EXPECT_EQ(cell(11, 26).atr & 0x7F, 17);
    EXPECT_EQ(cell(11, 26).cx, 10);
    frames(24);
    EXPECT_EQ(spg_dat[0].max, 1);
    frames(1);
    EXPECT_EQ(spg_dat[0].max, 0);
    EXPECT_EQ(spg_dat[0].max_old, 1);
    EXPECT_EQ(spg_dat[0].max_rno, 2);
    EXPECT_EQ(spg_dat[0].kind, 1);
    EXPECT_EQ(max_rno2[0], 0);
    // While at MAX the units are shown full whatever the fighter holds.
    EXPECT_EQ(cell(21, 26).cx, 8);
}

// An art used while the MAX mark is up: once its blink ends the mark is gone
// and the bar shows the units the fighter has left; in a decided round a
// stock gain to full stock leaves no MAX display pending.
TEST_F(SaGauge, ArtUsedAtMaxTakesTheMarkDown) {
    // The stock is paid when the art's effect finishes: at the start the
    // stock can still be full, which starts no second MAX display.
    for (bool paid_later : {false, true}) {
        SCOPED_TRACE(paid_later);
        SetUp();
        super_arts[0].store = 3;
        sa_gauge_flash[0] = 1;
        frames(26);
        ASSERT_EQ(spg_dat[0].max_old, 1);
        ASSERT_EQ(cell(11, 26).cx, 10);
        super_arts[0].store = paid_later ? 3 : 2;
        super_arts[0].ok = -1;
        super_arts[0].gauge.s.h = 40;
        sa_gauge_flash[0] = 4;
        frames(10);
        EXPECT_EQ(spg_dat[0].max, 0);
        EXPECT_EQ(spg_dat[0].sa_flag, 1);
        super_arts[0].store = 2;
        frames(40);
        EXPECT_EQ(spg_dat[0].flag, 1);
        EXPECT_EQ(cell(11, 26).cx, 10);
        frames(1);
        EXPECT_EQ(spg_dat[0].flag, 0);
        EXPECT_EQ(spg_dat[0].max_old, 0);
        EXPECT_EQ(max2[0], 0);
        EXPECT_EQ(spg_dat[0].spg_level, 2);
        // 40 units: five full cells from column 21, then empty ones where the mark was.
        EXPECT_EQ(cell(17, 26).cx, 8);
        EXPECT_EQ(cell(16, 26).cx, 0);
        EXPECT_EQ(cell(11, 26).cx, 0);
    }

    // An EX move paid from the gauge at full stock after the round was decided.
    SetUp();
    omop_use_ex_gauge_ix[0] = 1;
    super_arts[0].store = 3;
    sa_gauge_flash[0] = 1;
    frames(26);
    ASSERT_EQ(spg_dat[0].max_old, 1);
    Conclusion_Flag = 1;
    super_arts[0].ex = -1;
    sa_gauge_flash[0] = 2;
    frames(16);
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_EQ(max2[0], 0);
    EXPECT_EQ(spg_dat[0].sa_mukou, 0);
    EXPECT_EQ(spg_dat[0].max_old, 1);
    EXPECT_EQ(cell(11, 26).cx, 10);
    Conclusion_Flag = 0;
}

// A timed art's side: an EX move paid from the gauge at full stock after the
// round was decided ends its stock display through the finishing step, which
// then keeps the MAX mark, also once the units change.
TEST_F(SaGauge, TimedArtsExMoveInADecidedRoundLeavesTheMarks) {
    arts(0, 128, 3, 1);
    spgauge_cont_init();
    omop_use_ex_gauge_ix[0] = 1;
    super_arts[0].store = 3;
    sa_gauge_flash[0] = 1;
    frames(26);
    ASSERT_EQ(spg_dat[0].max_old, 1);
    Conclusion_Flag = 1;
    super_arts[0].ex = -1;
    sa_gauge_flash[0] = 2;
    frames(1);
    super_arts[0].ex = 0;
    EXPECT_EQ(spg_dat[0].sa_mukou, 1);
    frames(20);
    EXPECT_EQ(spg_dat[0].time_rno, 5);
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_EQ(spg_dat[0].sa_mukou, 0);
    EXPECT_EQ(max2[0], 0);
    EXPECT_EQ(spg_dat[0].max_old, 1);
    EXPECT_EQ(cell(11, 26).cx, 10); // the MAX mark
    super_arts[0].gauge.s.h = 50;
    frames(2);
    EXPECT_EQ(spg_dat[0].current_spg, 50);
    EXPECT_EQ(cell(11, 26).cx, 10);
    // The frame redraw follows the units the same way.
    super_arts[0].gauge.s.h = 30;
    xb_sast_draw();
    EXPECT_EQ(spg_dat[0].current_spg, 30);
    EXPECT_EQ(cell(11, 26).cx, 10);
    Conclusion_Flag = 0;
}

// A timed art started from a stock, in a round not yet decided, blinks past
// its 51 frames for as long as the stock is not paid, and shows its running
// display once it is.
TEST_F(SaGauge, TimedArtBlinksPastItsTimerUntilItsStockIsPaid) {
    timed_art_with_a_stock();
    ASSERT_EQ(spg_dat[0].flag, 0);
    super_arts[0].ok = -1;
    sa_gauge_flash[0] = 4;
    frames(1);
    EXPECT_EQ(spg_dat[0].time_rno, 1);
    EXPECT_EQ(spg_dat[0].sa_mukou, 0);
    frames(61);
    EXPECT_EQ(spg_dat[0].time_rno, 1);
    EXPECT_EQ(spg_dat[0].flag, 1);
    EXPECT_EQ(time_operate[0], 0);
    super_arts[0].store = 0;
    frames(1);
    EXPECT_EQ(spg_dat[0].time_rno, 2);
    EXPECT_EQ(time_operate[0], 1);
    EXPECT_EQ(cell(1, 27).cx, 13);
}

// An EX move paid on the frame a timed art starts: its display takes the
// art's first step, but without the art's own event it ends when the stock
// is paid, with no running-time mark; the art's event then starts anew.
TEST_F(SaGauge, ExPaidAsATimedArtStartsEndsWithoutTheRunningMark) {
    timed_art_with_a_stock();
    ASSERT_EQ(spg_dat[0].flag, 0);
    const SAFrame mark_cell = cell(1, 27);
    super_arts[0].ok = -1;
    super_arts[0].ex = -1;
    sa_gauge_flash[0] = 2 | 4;
    frames(1);
    super_arts[0].ex = 0;
    EXPECT_EQ(spg_dat[0].time_rno, 1);
    EXPECT_EQ(spg_dat[0].sa_flag, 0);
    EXPECT_EQ(sa_gauge_flash[0], 4);
    frames(3);
    EXPECT_EQ(spg_dat[0].time_rno, 1);
    super_arts[0].store = 0;
    frames(1);
    EXPECT_EQ(spg_dat[0].time_rno, 5);
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_EQ(spg_dat[0].spg_level, 0);
    EXPECT_EQ(time_operate[0], 0);
    EXPECT_EQ(cell(1, 27).cx, mark_cell.cx);
    EXPECT_EQ(cell(1, 27).atr, mark_cell.atr);
    EXPECT_EQ(sa_gauge_flash[0], 4);
    frames(1);
    EXPECT_EQ(sa_gauge_flash[0], 0);
    EXPECT_EQ(spg_dat[0].sa_flag, 1);
    EXPECT_EQ(spg_dat[0].timer, 51);
    EXPECT_EQ(spg_dat[0].time_rno, 1);
}

// An art started while the MAX display still blinks waits for it: the MAX
// display runs its 25 frames, then the art's 51-frame blink, which takes
// the mark down.
TEST_F(SaGauge, ArtStartedDuringTheMaxDisplayWaitsForIt) {
    super_arts[0].store = 3;
    sa_gauge_flash[0] = 1;
    frames(5);
    ASSERT_EQ(spg_dat[0].max, 1);
    super_arts[0].store = 2;
    super_arts[0].ok = -1;
    super_arts[0].gauge.s.h = 40;
    sa_gauge_flash[0] = 4;
    frames(21);
    EXPECT_EQ(spg_dat[0].max, 0);
    EXPECT_EQ(spg_dat[0].max_old, 1);
    EXPECT_EQ(spg_dat[0].sa_flag, 0);
    EXPECT_EQ(sa_gauge_flash[0], 4);
    frames(1);
    EXPECT_EQ(sa_gauge_flash[0], 0);
    EXPECT_EQ(spg_dat[0].sa_flag, 1);
    EXPECT_EQ(spg_dat[0].flag, 1);
    frames(49);
    EXPECT_EQ(spg_dat[0].flag, 1);
    frames(1);
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_EQ(spg_dat[0].max_old, 0);
    EXPECT_EQ(spg_dat[0].spg_level, 2);
    EXPECT_EQ(cell(11, 26).cx, 0);
}

// A side that holds its MAX mark for a while (after the MAX display, after a
// kept mark, or from a full set-up) still answers an art start: the 51-frame
// blink, the stock paid during it shown at its end, the mark gone, the bar
// following the units again and no event left waiting; a timed art shows its
// running display once paid.
TEST_F(SaGauge, ArtStartAfterTheMarkHasBeenUpAWhileBlinks) {
    enum { MAX_DISPLAY, KEPT_MARK, DEMO_SETUP, TRAINING_SETUP };
    const struct {
        int from;
        s8 timed;
    } cases[] = {{MAX_DISPLAY, 0}, {KEPT_MARK, 0}, {DEMO_SETUP, 0}, {TRAINING_SETUP, 0}, {MAX_DISPLAY, 1}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << ", timed " << int(c.timed));
        SetUp();
        arts(0, 128, 3, c.timed);
        spgauge_cont_init();
        super_arts[0].store = 3;
        if (c.from == DEMO_SETUP) {
            spgauge_cont_demo_init();
        } else if (c.from == TRAINING_SETUP) {
            tr_spgauge_cont_init2(0);
        } else {
            sa_gauge_flash[0] = 1;
            frames(26);
            if (c.from == KEPT_MARK) {
                super_arts[0].ex = -1;
                sa_gauge_flash[0] = 2;
                frames(1);
                super_arts[0].ex = 0;
                frames(15);
            }
        }
        ASSERT_EQ(spg_dat[0].max_old, 1);
        ASSERT_EQ(cell(11, 26).cx, 10);
        frames(40);  // the fight goes on with the mark up
        super_arts[0].ok = -1;
        sa_gauge_flash[0] = 4;
        frames(1);
        EXPECT_EQ(sa_gauge_flash[0], 0);
        EXPECT_EQ(spg_dat[0].sa_flag, 1);
        std::vector<int> digit;
        for (int f = 1; f < 50; f++) {
            if (f == 10) {  // the art's effect finishes: the stock is paid
                super_arts[0].store = 2;
                super_arts[0].gauge.s.h = c.timed ? 128 : 40;
                if (!c.timed) super_arts[0].ok = 0;
                sag_bug_fix(0);
            }
            frames(1);
            digit.push_back(cell(3, 25).atr);
            if (c.timed && f > 10) break;
        }
        if (c.timed) {
            EXPECT_EQ(spg_dat[0].time_rno, 2);
            EXPECT_EQ(time_operate[0], 1);
            EXPECT_EQ(cell(1, 27).cx, 13);
            super_arts[0].ok = 0;
            super_arts[0].gauge.s.h = 0;
            frames(3);
            EXPECT_EQ(spg_dat[0].time_rno, 5);
            EXPECT_EQ(time_operate[0], 0);
        } else {
            // Digit colours 0 (13) and 1 (12) take turns until the end.
            EXPECT_NE(std::count(digit.begin(), digit.end(), 13), 0);
            EXPECT_NE(std::count(digit.begin(), digit.end(), 12), 0);
            EXPECT_EQ(spg_dat[0].flag, 1);
            frames(1);
            EXPECT_EQ(spg_dat[0].flag, 0);
            EXPECT_EQ(cell(11, 26).cx, 0);  // 40 units, where the mark was
            EXPECT_EQ(cell(17, 26).cx, 8);
        }
        EXPECT_EQ(spg_dat[0].spg_level, 2);
        EXPECT_EQ(cell(3, 25).cx, 23);
        EXPECT_EQ(max2[0], 0);
        // Nothing waits: no further blink, and the bar follows the units.
        const int still = cell(3, 25).atr;
        super_arts[0].gauge.s.h = 60;
        std::vector<int> after;
        for (int f = 0; f < 30; f++) {
            frames(1);
            after.push_back(cell(3, 25).atr);
        }
        EXPECT_EQ(after, std::vector<int>(30, still));
        EXPECT_EQ(sa_gauge_flash[0], 0);
        EXPECT_EQ(spg_dat[0].flag, 0);
        EXPECT_EQ(cell(15, 26).cx, 8);
        EXPECT_EQ(cell(14, 26).cx, 4);
    }
}

// Row 26 of side 0 (the bar and the MAX mark's cells) as the map holds it.
std::vector<int> bar_row(void) {
    std::vector<int> out;
    for (int x = 6; x <= 21; x++) out.push_back(cell(x, 26).cx * 256 + cell(x, 26).atr);
    return out;
}

// New units leave the bar cells alone while the MAX mark is up (the MAX
// display ends with `flag` still set), while a timed art ended by the
// round's decision waits for its restore (`time_no_clear`), or while an art
// started from MAX has ended its blink with the stock still unpaid (the MAX
// display is pending: `max2`).
TEST_F(SaGauge, UnitsLeaveTheBarWhileTheMarkIsUpOrTheRestoreWaits) {
    enum { MARK_UP, RESTORE_WAITS, MAX_PENDING };
    for (int kind : {MARK_UP, RESTORE_WAITS, MAX_PENDING}) {
        SCOPED_TRACE(kind);
        SetUp();
        if (kind != RESTORE_WAITS) {
            super_arts[0].store = 3;
            sa_gauge_flash[0] = 1;
            frames(26);
            ASSERT_EQ(spg_dat[0].max_old, 1);
            if (kind == MAX_PENDING) {
                super_arts[0].ok = -1;
                sa_gauge_flash[0] = 4;
                frames(51);
                super_arts[0].ok = 0;
                ASSERT_EQ(spg_dat[0].flag, 0);
                ASSERT_EQ(spg_dat[0].max_old, 0);
                ASSERT_EQ(max2[0], 1);
            }
        } else {
            timed_art_with_a_stock();
            My_char[0] = 3;
            Conclusion_Flag = 1;
            super_arts[0].store = 0;
            super_arts[0].ok = -1;
            super_arts[0].gauge.s.h = 100;
            sa_gauge_flash[0] = 4;
            frames(2);
            ASSERT_EQ(spg_dat[0].flag, 0);
            ASSERT_EQ(spg_dat[0].time_no_clear, 1);
            Conclusion_Flag = 0;
        }
        std::vector<int> before = bar_row();
        super_arts[0].gauge.s.h = 50;
        frames(1);
        EXPECT_EQ(spg_dat[0].current_spg, 50);
        EXPECT_EQ(bar_row(), before);
        // The frame redraw follows the units the same way.
        super_arts[0].gauge.s.h = 30;
        xb_sast_draw();
        EXPECT_EQ(spg_dat[0].current_spg, 30);
        EXPECT_EQ(bar_row(), before);
        My_char[0] = 0;
    }
}

TEST_F(SaGauge, DecidedRoundOnlyRecordsTheEvent) {
    super_arts[0].store = 3;
    super_arts[0].ok = -1;
    super_arts[0].gauge.s.h = 40;
    My_char[0] = 3;
    Conclusion_Flag = 1;
    sa_gauge_flash[0] = 4;
    frames(1);
    EXPECT_EQ(spg_dat[0].sa_mukou, 1);
    EXPECT_EQ(spg_dat[0].max, 1);
    // Fighter 0 starting an art is shown even then.
    fresh_gauges();
    My_char[0] = 0;
    super_arts[0].ok = -1;
    super_arts[0].store = 1;
    Conclusion_Flag = 1;
    sa_gauge_flash[0] = 4;
    frames(1);
    EXPECT_EQ(spg_dat[0].sa_mukou, 0);
    // Only its art: fighter 0's all-stock move is recorded like anyone's.
    fresh_gauges();
    My_char[0] = 0;
    super_arts[0].mp = -1;
    super_arts[0].store = 0;
    Conclusion_Flag = 1;
    sa_gauge_flash[0] = 4;
    frames(1);
    EXPECT_EQ(spg_dat[0].sa_mukou, 1);
    Conclusion_Flag = 0;
}

// After the round is decided an EX move's display only records: the stock
// shown is updated, the bar is not rebuilt from the units paid.
TEST_F(SaGauge, ExMoveInADecidedRoundLeavesTheBar) {
    super_arts[0].store = 1;
    super_arts[0].gauge.s.h = 60;
    sa_gauge_flash[0] = 1;
    frames(27);
    ASSERT_EQ(spg_dat[0].flag, 0);
    std::vector<int> before = bar_row();
    Conclusion_Flag = 1;
    super_arts[0].ex = -1;
    super_arts[0].gauge.s.h = 40;
    sa_gauge_flash[0] = 2;
    frames(1);
    super_arts[0].ex = 0;
    EXPECT_EQ(spg_dat[0].sa_mukou, 1);
    frames(15);
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_EQ(spg_dat[0].sa_mukou, 0);
    EXPECT_EQ(spg_dat[0].spg_level, 1);
    EXPECT_EQ(spg_dat[0].current_spg, 40);
    // The glyphs still show the 60 units (the colour steps of the display
    // re-colour the cells, which keep the last step's colour).
    std::vector<int> after = bar_row();
    for (size_t i = 0; i < after.size(); i++) EXPECT_EQ(after[i] / 256, before[i] / 256) << i;
    Conclusion_Flag = 0;
}

// An EX move paid below full stock while EX moves are free: no MAX mark to
// keep, so the blink ends as a stock display does.
TEST_F(SaGauge, ExMoveBelowFullStockEndsLikeAStockDisplay) {
    super_arts[0].store = 1;
    sa_gauge_flash[0] = 1;
    frames(26);
    ASSERT_EQ(spg_dat[0].flag, 0);
    super_arts[0].ex = -1;
    sa_gauge_flash[0] = 2;
    frames(1);
    super_arts[0].ex = 0;
    EXPECT_EQ(spg_dat[0].ex_flag, 1);
    frames(14);
    EXPECT_EQ(spg_dat[0].flag, 1);
    frames(1);
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_EQ(spg_dat[0].flag2, 0);
    EXPECT_EQ(spg_dat[0].max_old, 0);
    EXPECT_EQ(spg_dat[0].max_rno, 2);
    EXPECT_EQ(spg_dat[0].ex_flag, 0);
    EXPECT_EQ(spg_dat[0].spg_level, 1);
    EXPECT_EQ(spg_dat[0].spgcol_number, 18);
    EXPECT_EQ(max2[0], 0);
}

// An EX move paid while the MAX mark is up: with EX moves free the mark is
// kept when the blinking ends; when they cost gauge the mark goes.
TEST_F(SaGauge, ExMoveAtMaxKeepsTheMarkOnlyWhileExMovesAreFree) {
    const struct {
        s8 timed;
        s16 ex_gauge;
        s8 max_old, flag, max2;  // max2: a full stock still waits for its MAX mark
        s8 max_rno, time_rno;
        bool mid_max;  // paid while the MAX display still blinks
    } cases[] = {{0, 0, 1, 1, 0, 2, 0, false}, {0, 1, 0, 0, 1, 2, 0, false}, {1, 0, 1, 1, 0, 2, 5, false},
                 {1, 1, 0, 0, 1, 0, 5, false}, {0, 0, 1, 1, 0, 2, 0, true}, {1, 0, 1, 1, 0, 2, 5, true}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "timed " << int(c.timed) << ", EX gauge " << c.ex_gauge << ", mid "
                                        << c.mid_max);
        SetUp();
        arts(0, 128, 3, c.timed);
        spgauge_cont_init();
        super_arts[0].store = 3;
        sa_gauge_flash[0] = 1;
        frames(c.mid_max ? 5 : 26);
        if (c.mid_max) {
            ASSERT_EQ(max_rno2[0], 1);
            ASSERT_EQ(spg_dat[0].max_old, 0);
        } else {
            ASSERT_EQ(spg_dat[0].max_old, 1);
        }
        omop_use_ex_gauge_ix[0] = c.ex_gauge;
        super_arts[0].ex = -1;
        sa_gauge_flash[0] = 2;
        frames(1);
        super_arts[0].ex = 0;
        EXPECT_EQ(spg_dat[0].ex_flag, 1);
        // Sixteen frames of blinking; a timed art's display takes one frame
        // more to start it and, when the mark goes, one to finish.
        frames(c.timed ? 16 : 15);
        EXPECT_EQ(spg_dat[0].flag2, c.timed && c.ex_gauge ? 1 : 0);
        frames(4);
        EXPECT_EQ(spg_dat[0].max_old, c.max_old);
        EXPECT_EQ(spg_dat[0].flag, c.flag);
        EXPECT_EQ(spg_dat[0].flag2, 0);
        EXPECT_EQ(spg_dat[0].max_rno, c.max_rno);
        EXPECT_EQ(spg_dat[0].time_rno, c.time_rno);
        EXPECT_EQ(spg_dat[0].ex_flag, 0);
        EXPECT_EQ(max2[0], c.max2);
        if (c.max_old) {
            EXPECT_EQ(max_rno2[0], 0);
        }
        omop_use_ex_gauge_ix[0] = 0;
    }
}

// A timed art that starts after the round is decided is only recorded: its
// display finishes at once, or, while the stock shown is already the stock
// held, blinks until its timer runs out; fighter 0's art still runs.
TEST_F(SaGauge, TimedArtStartedInADecidedRoundIsOnlyRecorded) {
    const struct {
        s16 fighter, store_after;
        int frames;   // frames until the display ends (0: it runs)
    } cases[] = {{3, 0, 2}, {3, 1, 52}, {0, 0, 0}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "fighter " << c.fighter << ", stock " << c.store_after);
        SetUp();
        timed_art_with_a_stock();
        ASSERT_EQ(spg_dat[0].time_rno, 5);
        My_char[0] = c.fighter;
        Conclusion_Flag = 1;
        super_arts[0].store = c.store_after;
        super_arts[0].ok = -1;
        super_arts[0].gauge.s.h = 100;
        sa_gauge_flash[0] = 4;
        if (c.frames) frames(c.frames - 1);
        else frames(1);
        EXPECT_EQ(spg_dat[0].flag, 1);
        frames(1);
        if (c.frames) {
            EXPECT_EQ(spg_dat[0].flag, 0);
            EXPECT_EQ(spg_dat[0].time_rno, 5);
            EXPECT_EQ(time_operate[0], 0);
            EXPECT_EQ(spg_dat[0].sa_mukou, 0);
            EXPECT_EQ(spg_dat[0].time_no_clear, 1);  // restored by the next stop
            EXPECT_EQ(spg_dat[0].spg_level, c.store_after);
            EXPECT_EQ(spg_dat[0].spgcol_number, 14);
            EXPECT_NE(cell(1, 27).cx, 13);  // no running-time mark
        } else {
            EXPECT_EQ(spg_dat[0].time_rno, 2);
            EXPECT_EQ(time_operate[0], 1);
            EXPECT_EQ(cell(1, 27).cx, 13);
        }
        Conclusion_Flag = 0;
        My_char[0] = 0;
    }
}

TEST_F(SaGauge, PauseMenuFreezesTheGaugeAndOtherPausesDoNot) {
    super_arts[0].gauge.s.h = 30;
    Game_pause = 129;
    frames(3);
    EXPECT_EQ(spg_dat[0].current_spg, 0);
    EXPECT_EQ(cell(21, 26).cx, 0);
    Game_pause = 1;
    frames(1);
    EXPECT_EQ(spg_dat[0].current_spg, 30);
    EXPECT_EQ(cell(18, 26).cx, 6);
    EXE_flag = 1;
    super_arts[0].gauge.s.h = 40;
    frames(1);
    EXPECT_EQ(spg_dat[0].current_spg, 30);
}

TEST_F(SaGauge, ExMarkInsteadOfTheArtNumber) {
    My_char[0] = 5, Super_Arts[0] = 1;
    My_char[1] = 0;
    spgauge_cont_init();
    // Art number: side 0 columns 22 and 23 from texture columns 23 and 24,
    // rows 2 and 3 of page 2.
    EXPECT_EQ(cell(22, 26).cx, 23);
    EXPECT_EQ(cell(22, 26).cy, 2);
    EXPECT_EQ(cell(23, 27).cx, 24);
    EXPECT_EQ(cell(23, 27).cy, 3);
    EXPECT_EQ(cell(22, 26).page, 2);
    EXPECT_EQ(cell(22, 26).atr, 14);
    // Fighter 0 on side 1: 28 then 27, at columns 24 and 25.
    EXPECT_EQ(cell(24, 26).cx, 28);
    EXPECT_EQ(cell(25, 26).cx, 27);
    EXPECT_EQ(cell(24, 26).atr, 142);
    cmd_sel[0] = 1;
    no_sa[1] = 1;
    spgauge_cont_init();
    EXPECT_EQ(cell(22, 26).cx, 27);
    EXPECT_EQ(cell(22, 27).cy, 3);
    EXPECT_EQ(cell(23, 26).atr, 0);
    EXPECT_EQ(cell(25, 26).cx, 27);
    EXPECT_EQ(cell(25, 26).atr, 142);
    EXPECT_EQ(cell(24, 26).atr, 0);
}

TEST_F(SaGauge, ColourCyclesEveryTwoFramesDuringAnEvent) {
    super_arts[0].store = 1;
    super_arts[0].ex = -1;
    super_arts[0].gauge.s.h = 0;
    sa_gauge_flash[0] = 2;
    std::vector<int> atr;
    for (int f = 0; f < 8; f++) {
        frames(1);
        atr.push_back(cell(6, 26).atr);
    }
    // Recoloured on every second frame: 17, 18, 19, 18.
    EXPECT_EQ(atr, (std::vector<int>{17, 17, 17, 18, 18, 19, 19, 18}));
    EXPECT_EQ(sa_gauge_flash[0], 0);
    EXPECT_EQ(sb_calls_with("Sound_SE").size(), 1u);
}

// On side 1 the cycling colours the gauge with the mirrored attributes but
// keeps the MAX mark's cells on the unmirrored ones while the mark is up.
TEST_F(SaGauge, Side1ColourCyclingLeavesTheMaxMarkUnmirrored) {
    super_arts[1].store = 3;
    sa_gauge_flash[1] = 1;
    frames(26);
    ASSERT_EQ(spg_dat[1].max_old, 1);
    // 16 gauge cells from column 26; the 6-cell mark from column 31.
    super_arts[1].ex = -1;
    sa_gauge_flash[1] = 2;
    std::vector<int> gauge, mark, past;
    for (int f = 0; f < 8; f++) {
        frames(1);
        gauge.push_back(cell(27, 26).atr);
        mark.push_back(cell(32, 26).atr);
        past.push_back(cell(38, 26).atr);
    }
    EXPECT_EQ(gauge, past);
    for (int f = 0; f < 8; f++) EXPECT_EQ(mark[f] + 128, gauge[f]) << f;
    EXPECT_NE(gauge.front(), gauge.back());
}

// Each of the three states that put up side 1's MAX mark keeps the mark's
// cells unmirrored through a colour step; without any the mark's cells take
// the gauge's mirrored colour.
TEST_F(SaGauge, Side1MaxMarkStaysUnmirroredInEachMaxState) {
    const struct {
        s8 max, max_old;
        s16 store;
        bool kept;
    } cases[] = {{1, 0, 0, true}, {0, 1, 0, true}, {0, 0, 3, true}, {0, 0, 2, false}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.max) << " " << int(c.max_old) << " " << c.store);
        SetUp();
        spg_dat[1].max = c.max;
        spg_dat[1].max_old = c.max_old;
        super_arts[1].store = c.store;
        spg_dat[1].gauge_flash_time = 1;
        sagauge_color_chenge(1);
        EXPECT_EQ(cell(27, 26).atr, 145);
        EXPECT_EQ(cell(32, 26).atr, c.kept ? 17 : 145);
        EXPECT_EQ(spg_dat[1].spgcol_number, 146);
    }
}

// True when seen is the cycle of table entries starting somewhere in it.
bool is_rotation(const std::vector<int> &seen, const std::vector<int> &table) {
    for (size_t start = 0; start < table.size(); start++) {
        bool same = true;
        for (size_t k = 0; k < seen.size(); k++) same &= seen[k] == table[(start + k) % table.size()];
        if (same) return true;
    }
    return false;
}

TEST_F(SaGauge, TimedArtMarkCyclesOverEighteenFrames) {
    // The mark's first column and row-27 cell, and its frames' texture columns, by side.
    struct {
        int side, x, x27, cx27, cy27;
        std::vector<int> frames;
    } sides[] = {{0, 1, 1, 13, 12, {0, 4, 8, 12, 8, 4}}, {1, 43, 45, 14, 8, {16, 20, 24, 28, 24, 20}}};
    for (auto &sd : sides)
    for (bool by_ok : {false, true}) {
        SCOPED_TRACE(testing::Message() << sd.side << " " << by_ok);
        const int s = sd.side;
        SetUp();
        arts(s, 128, 2, 1);
        spgauge_cont_init();
        super_arts[s].store = 1;
        sa_gauge_flash[s] = 1;
        frames(26);
        ASSERT_EQ(spg_dat[s].time_rno, 4);
        frames(1);
        ASSERT_EQ(spg_dat[s].time_rno, 5);
        // The art starts: stock used, running display on.
        super_arts[s].store = 0;
        super_arts[s].ok = -1;
        super_arts[s].gauge.s.h = 100;
        sa_gauge_flash[s] = 4;
        frames(2);
        ASSERT_EQ(spg_dat[s].time_rno, 2);
        EXPECT_EQ(time_operate[s], 1);
        EXPECT_EQ(spg_dat[s].spgcol_number, s ? 142 : 14);
        EXPECT_EQ(cell(sd.x27, 27).cx, sd.cx27);
        EXPECT_EQ(cell(sd.x27, 27).cy, sd.cy27);
        std::vector<int> first;
        for (int f = 0; f < 36; f++) {
            frames(1);
            EXPECT_EQ(cell(sd.x, 25).page, 2) << f;
            first.push_back(cell(sd.x, 25).cx);
        }
        // Six frames of the mark, three frames each.
        for (int f = 0; f < 18; f++) EXPECT_EQ(first[f], first[f + 18]) << f;
        std::vector<int> seen;
        for (int f = 0; f < 18; f += 3) seen.push_back(first[f]);
        EXPECT_TRUE(is_rotation(seen, sd.frames));
        // The art ends when its units run out, or when it is over with units left.
        if (by_ok) super_arts[s].ok = 0;
        else super_arts[s].gauge.s.h = 0;
        frames(3);
        EXPECT_EQ(spg_dat[s].time_rno, 5);
        EXPECT_EQ(time_operate[s], 0);
        // The stock frame shows again where the mark was.
        EXPECT_EQ(cell(sd.x, 25).page, 0);
        if (s == 0) {
            EXPECT_EQ(cell(1, 25).cx, 9);
            EXPECT_EQ(cell(1, 27).cx, 14);
            EXPECT_EQ(cell(1, 27).cy, 11);
        } else {
            EXPECT_NE(cell(45, 27).cy, 8);
        }
    }
}

// An EX move paid while a timed art runs: the display takes the EX event and
// goes back to the running display (the stock shown still differs from the
// stock held), following the units, and ends with the art.
TEST_F(SaGauge, ExMovePaidDuringATimedArtKeepsItsRunningDisplay) {
    timed_art_with_a_stock();
    super_arts[0].store = 0;
    super_arts[0].ok = -1;
    super_arts[0].gauge.s.h = 100;
    sa_gauge_flash[0] = 4;
    frames(5);
    ASSERT_EQ(spg_dat[0].time_rno, 2);
    super_arts[0].ex = -1;
    super_arts[0].gauge.s.h = 80;
    sa_gauge_flash[0] = 2;
    frames(1);
    super_arts[0].ex = 0;
    EXPECT_EQ(spg_dat[0].ex_flag, 1);
    EXPECT_EQ(spg_dat[0].time_rno, 1);
    frames(1);
    EXPECT_EQ(spg_dat[0].time_rno, 2);
    EXPECT_EQ(time_operate[0], 1);
    EXPECT_EQ(cell(1, 27).cx, 13);
    EXPECT_EQ(spg_dat[0].spgcol_number, 14);
    super_arts[0].gauge.s.h = 40;
    frames(2);
    EXPECT_EQ(spg_dat[0].current_spg, 40);
    EXPECT_EQ(cell(17, 26).cx, 8);
    EXPECT_EQ(cell(16, 26).cx, 0);
    super_arts[0].ok = 0;
    super_arts[0].gauge.s.h = 0;
    frames(3);
    EXPECT_EQ(spg_dat[0].time_rno, 5);
    EXPECT_EQ(time_operate[0], 0);
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_EQ(spg_dat[0].ex_flag, 0);
    EXPECT_EQ(spg_dat[0].spg_level, 0);
}

TEST_F(SaGauge, SuperArtStopRestoresOnceAndResetsAfterIt) {
    // The cleared timed art starts over: with no stock its next event blinks
    // for an art start; with stocks its timed steps are done.
    const struct {
        s16 store;
        s16 timer;
        s8 time_rno;
        s16 colour;
    } cases[] = {{0, 51, 0, 17}, {1, 7, 5, 18}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.store);
        SetUp();
        arts(0, 128, 2, 1);
        spgauge_cont_init();
        super_arts[0].ok = -1;
        super_arts[0].store = c.store;
        super_arts[0].bacckup_g_h = 77;
        spg_dat[0].time = 1;
        spg_dat[0].timer = 7;
        spg_dat[0].time_rno = 2;
        Stop_SG = 1;
        Exec_Wipe = 1;
        frames(1);
        EXPECT_EQ(super_arts[0].ok, 0);
        EXPECT_EQ(time_clear[0], 1);
        frames(2);
        EXPECT_EQ(Exec_Wipe_F, 0);
        Exec_Wipe = 0;
        frames(1);
        EXPECT_EQ(Exec_Wipe_F, 1);
        EXPECT_EQ(super_arts[0].gauge.s.h, 77);
        EXPECT_EQ(spg_dat[0].current_spg, 77);
        EXPECT_EQ(spg_dat[0].timer, c.timer);
        EXPECT_EQ(spg_dat[0].time_rno, c.time_rno);
        EXPECT_EQ(spg_dat[0].spgcol_number, c.colour);
        super_arts[0].bacckup_g_h = 5;
        frames(3);
        EXPECT_EQ(super_arts[0].gauge.s.h, 77);
        Stop_SG = 0;
        frames(1);
        EXPECT_EQ(Old_Stop_SG, 0);
        EXPECT_EQ(Exec_Wipe_F, 0);
        EXPECT_EQ(time_clear[0], 0);
    }
}

// A stock gained while an earlier gain still blinks waits for it: the running
// display is not restarted, its end already shows the new stock, and the
// waiting event then blinks its own twenty-five frames without a second sound.
TEST_F(SaGauge, StockGainDuringABlinkWaitsForIt) {
    super_arts[0].store = 1;
    sa_gauge_flash[0] = 1;
    frames(10);
    super_arts[0].store = 2;
    sa_gauge_flash[0] = 1;
    frames(14);
    EXPECT_EQ(spg_dat[0].flag, 1);
    EXPECT_EQ(spg_dat[0].spg_level, 1);
    EXPECT_EQ(sa_gauge_flash[0], 1);
    frames(1);  // the first display ends
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_EQ(spg_dat[0].spg_level, 2);
    EXPECT_EQ(sa_gauge_flash[0], 1);
    frames(1);  // the second starts
    EXPECT_EQ(sa_gauge_flash[0], 0);
    EXPECT_EQ(spg_dat[0].flag, 1);
    EXPECT_EQ(sb_calls_with("Sound_SE").size(), 1u);
    frames(23);
    EXPECT_EQ(spg_dat[0].flag, 1);
    frames(1);
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_EQ(cell(3, 25).cx, 23);  // two stocks
}

// A timed art started once the round is decided is kept through the stop: its
// units come back and it shows as an idle stock again, with the MAX mark only
// when the stocks are full; the ordinary clear (flags off) is not taken.
TEST_F(SaGauge, SuperArtStopKeepsATimedArtTheDecidedRoundStarted) {
    struct {
        s16 store_max, store;
        s8 max_rno, max_old;
    } cases[] = {{2, 1, 0, 0}, {1, 1, 2, 1}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.store_max);
        SetUp();
        arts(0, 128, c.store_max, 1);
        spgauge_cont_init();
        super_arts[0].store = c.store;
        super_arts[0].ok = -1;
        super_arts[0].gauge.s.h = 30;
        super_arts[0].bacckup_g_h = 60;
        My_char[0] = 3;
        Conclusion_Flag = 1;
        sa_gauge_flash[0] = 4;
        frames(1);
        ASSERT_EQ(spg_dat[0].time_no_clear, 1);
        Stop_SG = 1;
        frames(1);
        EXPECT_EQ(time_clear[0], 1);
        frames(1);
        EXPECT_EQ(Exec_Wipe_F, 1);
        EXPECT_EQ(super_arts[0].gauge.s.h, 60);
        EXPECT_EQ(spg_dat[0].current_spg, 60);
        EXPECT_EQ(super_arts[0].bacckup_g_h, 0);
        EXPECT_EQ(spg_dat[0].time_no_clear, 0);
        EXPECT_EQ(spg_dat[0].kind, 1);
        EXPECT_EQ(spg_dat[0].time_rno, 5);
        EXPECT_EQ(spg_dat[0].timer2, 2);
        EXPECT_EQ(spg_dat[0].max, 0);
        EXPECT_EQ(spg_dat[0].max_rno, c.max_rno);
        EXPECT_EQ(spg_dat[0].max_old, c.max_old);
        EXPECT_EQ(spg_dat[0].flag, 1);
        Stop_SG = 0;
        Conclusion_Flag = 0;
    }
}

TEST_F(SaGauge, RedrawStartsNoEvent) {
    super_arts[0].store = 1;
    sa_gauge_flash[0] = 1;
    xb_sast_draw();
    EXPECT_EQ(sa_gauge_flash[0], 1);
    EXPECT_EQ(spg_dat[0].flag, 0);
    EXPECT_TRUE(sb_calls_with("Sound_SE").empty());
    // A side at MAX in its first step is drawn full with its mark, and stays in that step.
    SetUp();
    super_arts[0].store = 3;
    super_arts[0].gauge.s.h = 10;
    spg_dat[0].max = 1;
    spg_dat[0].timer = 7;
    for (int i = 0; i < 2; i++) xb_sast_draw();
    EXPECT_EQ(spg_dat[0].max_rno, 0);
    EXPECT_EQ(spg_dat[0].timer, 7);
    EXPECT_EQ(spg_dat[0].spg_level, 3);
    EXPECT_EQ(spg_dat[0].current_spg, spg_dat[0].spg_dotlen);
    EXPECT_EQ(cell(11, 26).cx, 10);
    EXPECT_EQ(cell(21, 26).cx, 8);
}

// The redraw of a later MAX step repaints the digit and frame in colour 1 once
// the blink is over, or in the blink's colour on a phase change, and leaves
// them between; a running stock control advances; the units are followed, the
// bar rebuilt only when no display runs.
TEST_F(SaGauge, RedrawRepaintsLaterStepsAndFollowsTheUnits) {
    const struct {
        s16 timer, timer2;
        s8 kind;
        u16 attr;
    } cases[] = {{0, 5, 0, 12}, {4, 0, 0, 13}, {4, 0, 1, 12}, {4, 3, 1, 99}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.timer << " " << c.timer2 << " " << int(c.kind));
        SetUp();
        super_arts[0].store = 3;
        spg_dat[0].max = 1;
        spg_dat[0].max_rno = 1;
        spg_dat[0].timer = c.timer;
        spg_dat[0].timer2 = c.timer2;
        spg_dat[0].kind = c.kind;
        sa_frame[0][3].atr = 99;
        xb_sast_draw();
        EXPECT_EQ(cell(3, 25).atr, c.attr);
        EXPECT_EQ(spg_dat[0].timer, c.timer);
        EXPECT_EQ(spg_dat[0].max_rno, 1);
    }
    for (s16 flag : {0, 1}) {
        SCOPED_TRACE(flag);
        SetUp();
        spg_dat[0].flag = flag;
        spg_dat[0].max_rno = 1;
        spg_dat[0].timer = 10;
        super_arts[0].gauge.s.h = 40;
        xb_sast_draw();
        EXPECT_EQ(spg_dat[0].timer, flag ? 9 : 10);
        EXPECT_EQ(spg_dat[0].current_spg, 40);
        EXPECT_EQ(cell(17, 26).cx, flag ? 0 : 8);
        EXPECT_EQ(cell(16, 26).cx, 0);
    }
}

// The redraw rewrites a running timed art's mark only on the frame its timer
// is 0, and never counts it; paused, slowed or stopped it draws only the bases.
TEST_F(SaGauge, RedrawRewritesTheRunningMarkWithoutCountingIt) {
    const struct {
        s8 timer, num;
        s8 operate;
        u16 page;  // of the mark's first cell after the redraw (7: untouched)
    } cases[] = {{0, 3, 1, 2}, {2, 3, 1, 7}, {0, 3, 0, 7}};
    for (auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.timer) << " " << int(c.operate));
        SetUp();
        time_flag[0] = 1;
        time_operate[0] = c.operate;
        time_timer = c.timer;
        time_num = c.num;
        sa_frame[0][1].page = 7;
        xb_sast_draw();
        EXPECT_EQ(cell(1, 25).page, c.page);
        if (c.page == 2) {
            EXPECT_EQ(cell(1, 25).cx, 12);  // frame 3 of the mark
        }
        EXPECT_EQ(time_timer, c.timer);
        EXPECT_EQ(time_num, c.num);
    }
    for (int hold = 0; hold < 3; hold++) {
        SCOPED_TRACE(hold);
        SetUp();
        Game_pause = hold == 0 ? 129 : 0;
        EXE_flag = hold == 1;
        Stop_SG = hold == 2;
        spg_dat[0].flag = 1;
        spg_dat[0].max_rno = 1;
        spg_dat[0].timer = 10;
        super_arts[0].gauge.s.h = 40;
        xb_sast_draw();
        EXPECT_EQ(spg_dat[0].timer, 10);
        EXPECT_EQ(spg_dat[0].current_spg, 0);
        Game_pause = 0;
        EXE_flag = 0;
        Stop_SG = 0;
    }
}

// A side whose gauges are stopped takes no event and follows no units.
TEST_F(SaGauge, StoppedSideStandsStill) {
    gauge_stop_flag[1] = 1;
    for (int s = 0; s < 2; s++) {
        super_arts[s].store = 1;
        super_arts[s].gauge.s.h = 30;
        sa_gauge_flash[s] = 1;
    }
    frames(1);
    EXPECT_EQ(spg_dat[0].flag, 1);
    EXPECT_EQ(spg_dat[0].current_spg, 30);
    EXPECT_EQ(spg_dat[1].flag, 0);
    EXPECT_EQ(spg_dat[1].current_spg, 0);
    EXPECT_EQ(sa_gauge_flash[1], 1);
    gauge_stop_flag[1] = 0;
}

TEST_F(SaGauge, BasesFollowTheOptions) {
    g_sb_draws.clear();
    frames(1);
    std::vector<sb_draw> p = sb_draws_of("poly");
    ASSERT_EQ(p.size(), 2u);
    EXPECT_FLOAT_EQ(p[0].px[0], 48);
    EXPECT_FLOAT_EQ(p[0].px[1], 176);
    EXPECT_FLOAT_EQ(p[1].px[0], 208);
    EXPECT_FLOAT_EQ(p[1].px[1], 336);
    EXPECT_EQ(p[0].colour, 0x80000000u);
    struct {
        const char *name;
        void (*set)(void);
        size_t bases;
    } cases[] = {
        {"side 1's bar hidden", [] { omop_sa_bar_disp[1] = 0; }, 1},
        {"no HUD", [] { omop_cockpit = 0; }, 0},
        {"super-art darkening", [] { SA_shadow_on = 1; }, 0},
        {"logic pass", [] { No_Trans = 1; }, 0},
    };
    for (auto &c : cases) {
        SetUp();
        c.set();
        g_sb_draws.clear();
        frames(1);
        EXPECT_EQ(sb_draws_of("poly").size(), c.bases) << c.name;
    }
}

TEST_F(SaGauge, DemoSetUpShowsFullGaugesAndMaxMarks) {
    super_arts[0].store = 3;
    super_arts[1].store = 3;
    spgauge_cont_demo_init();
    EXPECT_EQ(cell(21, 26).cx, 8);
    EXPECT_EQ(cell(6, 26).cx, 8);
    EXPECT_EQ(cell(11, 26).atr, 17);
    EXPECT_EQ(spg_dat[1].spg_level, 3);
    EXPECT_EQ(cell(44, 25).cx, 24);
    EXPECT_EQ(col, 1);
}

// The training restarts of one side: its half of the map redrawn empty or full
// (as the demo set-up draws a full side), the other half left as it was.
TEST_F(SaGauge, TrainingRestartsRedrawOnlyTheirSide) {
    super_arts[0].store = super_arts[1].store = 3;
    spgauge_cont_demo_init();
    const auto side1 = [] {
        std::vector<SAFrame> h;
        for (int r = 0; r < 3; r++) h.insert(h.end(), &sa_frame[r][24], &sa_frame[r][48]);
        return h;
    };
    const auto same = [](const std::vector<SAFrame> &a, const std::vector<SAFrame> &b) {
        return memcmp(a.data(), b.data(), a.size() * sizeof(SAFrame)) == 0;
    };
    const std::vector<SAFrame> full = side1();
    SetUp();
    super_arts[0].store = 1;
    super_arts[1].store = 3;
    frames(1);
    const SAFrame keep = cell(1, 25);
    const SAFrame gauge0 = cell(6, 26);
    tr_spgauge_cont_init2(1);
    EXPECT_TRUE(same(side1(), full));
    EXPECT_EQ(spg_dat[1].max_old, 1);
    EXPECT_EQ(spg_dat[1].current_spg, spg_dat[1].spg_dotlen);
    EXPECT_EQ(cell(1, 25).cx, keep.cx);
    EXPECT_EQ(cell(6, 26).atr, gauge0.atr);
    tr_spgauge_cont_init(1);
    EXPECT_EQ(spg_dat[1].max_old, 0);
    EXPECT_EQ(spg_dat[1].current_spg, 0);
    EXPECT_FALSE(same(side1(), full));
    EXPECT_EQ(cell(1, 25).cx, keep.cx);
}

}  // namespace
