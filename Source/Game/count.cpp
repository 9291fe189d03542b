// Round timer and the car-bonus counter. One count lasts 61 frames: the
// frame counter runs from 60 down to 0 inclusive before the count steps.
#include "count.h"

#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLS01.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "sc_sub.h"

// Keeps the seconds clock of a round and the separate count of the car bonus, and draws both. An
// init function loads the count and the frame reload value, then the matching main function is
// called once a frame and steps the count only while the battle is running. Both clocks share
// Counter_hi, Counter_low, the digit pair and round_timer, so only one can be in use at a time,
// and its init must come first. The round clock also cycles the digit palette near the end.
Round_Timer round_timer;
u8 Counter_hi;
u8 Counter_low;
u8 hoji_counter;
u8 math_counter_hi;
u8 math_counter_low;
u8 mugen_flag;
u8 flash_r_num;
s8 flash_timer;
s8 flash_col;
u8 counter_color;

// Palettes cycled while the last seconds flash, and the frames each is held
// (less one) above ten seconds and from ten down.
const u8 flash_color_tbl[4] = {5, 6, 5, 4};
const s8 flash_timer_tbl[2] = {3, 1};

enum { COUNT_FRAMES = 60, NORMAL_COLOUR = 4, FLASH_FROM = 30, FAST_FROM = 10 };

// Splits a count into the two digits the draw functions read: 47 gives 4 and 7. The count must
// stay below 100 for the tens to be a single digit.
static void set_digits(u8 count) {
    math_counter_hi = (u8)(count / 10);
    math_counter_low = (u8)(count % 10);
}

// Draws nothing with the cockpit off. Otherwise the middle is a filler, the infinite-round block
// or two digits, and the three calls at the end draw the surround in each of those cases.
void counter_write(u8 atr) {
    if (omop_cockpit == 0) return;
    if (omop_round_timer == 0) {
        for (u16 x = 22; x <= 25; x++) scfont_sqput(x, 1, 9, 2, 31, 2, 1, 3, 2);
    } else if (mugen_flag) {
        scfont_sqput(22, 0, 4, 2, 28, 28, 4, 4, 2);
    } else {
        // Each digit is two units wide in the font, so the digit is doubled to find it: 7 starts
        // at 14.
        scfont_sqput(22, 0, atr, 2, (u8)(2 * math_counter_hi), 2, 2, 4, 2);
        scfont_sqput(24, 0, atr, 2, (u8)(2 * math_counter_low), 2, 2, 4, 2);
    }
    scfont_sqput(21, 1, 9, 0, 12, 6, 1, 4, 2);
    scfont_sqput(26, 1, 137, 0, 12, 6, 1, 4, 2);
    scfont_sqput(22, 4, 9, 0, 3, 18, 4, 1, 2);
}

void count_cont_init(u8 type) {
    s8 limit = save_w[Present_Mode].Time_Limit;
    Counter_hi = (u8)limit;
    if (limit == -1) {
        mugen_flag = 1;
        // Any nonzero h keeps round_timer.size.full from being 0, so an infinite round never reads
        // as run out.
        round_timer.size.h = 1;
        if (type == 0) counter_write(NORMAL_COLOUR);
    } else {
        mugen_flag = 0;
        hoji_counter = COUNT_FRAMES;
        Counter_low = COUNT_FRAMES;
        round_timer.size.h = limit;
        set_digits((u8)limit);
        if (type == 0) counter_write(NORMAL_COLOUR);
        round_timer.size.l = 0;
    }
    flash_r_num = 0;
    // Starts the palette cycle over, so the first flash of a round takes entry 0, palette 5.
    flash_col = 0;
    counter_color = NORMAL_COLOUR;
}

static void next_flash_colour(void) {
    counter_color = flash_color_tbl[flash_col & 3];
    flash_col = (s8)((flash_col + 1) & 3);
}

void counter_flash(s8 Flash_Num) {
    // The colour changes when the timer drops below 0. A reload of 3 thus holds a palette for 4
    // frames, and a reload of 1 for 2 frames.
    if (--flash_timer >= 0) return;
    flash_timer = flash_timer_tbl[Flash_Num & 1];
    next_flash_colour();
}

// One frame of the count; the time over is the step that reaches 0.
static void count_down(void) {
    // From 60, sixty calls bring the frames to 0 and the sixty-first takes the second off.
    if (Counter_low != 0) {
        Counter_low--;
        return;
    }
    // Counter_hi must not be 0 here, or the u8 would wrap to 255. counter_control and
    // bcount_cont_main both return before this at 0.
    Counter_hi--;
    round_timer.size.h = (s8)Counter_hi;
    Counter_low = hoji_counter;
    set_digits(Counter_hi);
}

void counter_control(void) {
    // Taken before count_down changes them, so the flash tests below see the count as it stood
    // when the frame began.
    u8 hi = Counter_hi, lo = Counter_low;
    if (hi == 0) {
        counter_write(counter_color);
        return;
    }
    if (flash_r_num == 0) {
        // Frames equal to the reload value mark the first frame of a second, so flashing starts
        // once, as 30 begins.
        if (hi == FLASH_FROM && lo == hoji_counter) {
            flash_r_num = 1;
            flash_timer = flash_timer_tbl[0];
            next_flash_colour();
        }
    } else if (hi > FAST_FROM) {
        counter_flash(0);
    } else if (hi == FAST_FROM && lo == hoji_counter) {
        // Restarts the timer at the fast rate and changes colour at once, without waiting out the
        // slow hold.
        flash_timer = flash_timer_tbl[1];
        next_flash_colour();
    } else {
        counter_flash(1);
    }
    count_down();
    if (Counter_hi == 0) {
        counter_color = NORMAL_COLOUR;
        set_digits(0);
    }
    counter_write(counter_color);
}

void count_cont_main(void) {
    if (Bonus_Game_Flag) return;
    if (count_end) {
        counter_write(NORMAL_COLOUR);
        return;
    }
    // Only a running battle gets past these tests to counter_control. A stopped or paused one
    // falls through to the last line, which redraws with counter_color and so freezes a flash at
    // its present palette.
    if (Allow_a_battle_f && !Demo_Time_Stop && !Break_Into && !sa_stop_check()) {
        if (mugen_flag) {
            counter_write(NORMAL_COLOUR);
            return;
        }
        if (!EXE_flag && !Game_pause) {
            counter_control();
            return;
        }
    }
    counter_write(counter_color);
}

// ---- Bonus counter -------------------------------------------------------------

enum { BONUS_COUNT = 50, BONUS_PALETTE = 15 };

void bcounter_write(void) {
    scfont_sqput(22, 2, BONUS_PALETTE, 2, (u8)(2 * math_counter_hi), 6, 2, 3, 2);
    scfont_sqput(24, 2, BONUS_PALETTE, 2, (u8)(2 * math_counter_low), 6, 2, 3, 2);
    scfont_sqput(21, 4, BONUS_PALETTE | 0x80, 2, 20, 6, 1, 1, 2);
    scfont_sqput(26, 4, BONUS_PALETTE, 2, 20, 6, 1, 1, 2);
}

void bcount_cont_init(void) {
    Counter_hi = BONUS_COUNT;
    set_digits(BONUS_COUNT);
    hoji_counter = COUNT_FRAMES;
    Counter_low = COUNT_FRAMES;
    round_timer.size.h = BONUS_COUNT;
    bcounter_write();
    round_timer.size.l = 0;
    // bcount_cont_main does nothing while Time_Stop is set, so it is cleared for the count to
    // start.
    Time_Stop = 0;
}

void bcounter_control(void) {
    count_down();
    if (Counter_hi != 0) return;
    set_digits(0);
    // Ends the bonus on the frame the count reaches 0; clearing this flag also stops
    // bcount_cont_main from counting on.
    Allow_a_battle_f = 0;
    Time_Over = 1;
}

void bcount_cont_main(void) {
    if (Break_Into || sa_stop_check() || !Allow_a_battle_f || EXE_flag || Game_pause || Time_Stop) return;
    if (Counter_hi == 0) return;
    bcounter_control();
}

s16 bcounter_down(u8 kind) {
    // The test for 0 keeps a count that is already empty from wrapping to 255. From 20, kind 0
    // gives 19, and any other kind gives 0.
    if (Counter_hi != 0) Counter_hi = kind == 0 ? (u8)(Counter_hi - 1) : 0;
    set_digits(Counter_hi);
    return Counter_hi;
}
