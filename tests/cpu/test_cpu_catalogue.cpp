// The fighters' own-initiative scripts, the anti-projectile files and the
// follow-ups as the CPU runs them: the real driver, modes, triggers, guard,
// selection, step primitives, dispatchers and generated tables, over the
// fixture's scripted draws, hand-set opponent and synthetic command lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CMD_MAIN.h"
#include "EFFECT.h"
#include "PLS02.h"
#include "SysDir.h"
#include "active.h"
#include "bg.h"
#include "cpu_step_fakes.h"
#include "cpu_test_tables.h"

namespace {

PLW *const wk = &fx_plw[0];
PLW *const em = &fx_plw[1];

// Synthetic command lists: every command a quarter circle forward with the
// level's punch, the dashes forward twice without a button.
#define KS_BUTTONS 0, 1, 2, 3
const s16 QCF[] = {0, 0, 0, 0, 0, 0, 0, 0, KS_BUTTONS, 1, 0, 0, (s16)0x8002, 1, 0, 0, (s16)0x8006,
                   1, 0, 0, (s16)0x8004, 28, 0, 0, 0};
const s16 DASH[] = {0, 0, 0, 0, 0, 0, 0, 0x80, KS_BUTTONS, 1, 0, 0, (s16)0x8004, 1, 0, 0, (s16)0x8004,
                    28, 0, 0, 0};

// Side 0 plays fighter f in its own-initiative mode on `script` at step 0,
// the opponent (fighter 1) stands 100 pixels in front of it.
void start(s16 f, u16 script) {
    fx_step_reset(script, f, 1);
    Max_vitality = 160;
    for (int c = 0; c < 56; c++) fx_cmd_list[c] = c < 2 ? DASH : QCF;
}

// One pass of the side's own-initiative dispatcher, as its mode makes it.
void pass() { Char_Jmp_Tbl[wk->player_number](wk); }

// Passes until the script hands over, leaves the mode or stops advancing
// (at most n), as the driver's repeated passes do.
void passes_until_handover(int n = 12) {
    u16 script = Pattern_Index[0];
    for (int i = 0; i < n; i++) {
        u8 step = CP_Index[0][0];
        pass();
        if (CP_No[0][0] != 2 || Pattern_Index[0] != script || CP_Index[0][0] == step) return;
    }
}

u16 count_of(s16 f) {
    const u16 counts[20] = {std::size(Pattern00_Tbl), std::size(Pattern01_Tbl), std::size(Pattern02_Tbl),
                            std::size(Pattern03_Tbl), std::size(Pattern04_Tbl), std::size(Pattern05_Tbl),
                            std::size(Pattern06_Tbl), std::size(Pattern07_Tbl), std::size(Pattern08_Tbl),
                            std::size(Pattern09_Tbl), std::size(Pattern10_Tbl), std::size(Pattern11_Tbl),
                            std::size(Pattern12_Tbl), std::size(Pattern13_Tbl), std::size(Pattern14_Tbl),
                            std::size(Pattern15_Tbl), std::size(Pattern16_Tbl), std::size(Pattern17_Tbl),
                            std::size(Pattern18_Tbl), std::size(Pattern19_Tbl)};
    return counts[f];
}

const CPU_SCRIPT &script_of(s16 f, u16 k) {
    CPU_SCRIPT const *const tables[20] = {Pattern00_Tbl, Pattern01_Tbl, Pattern02_Tbl, Pattern03_Tbl, Pattern04_Tbl,
                                          Pattern05_Tbl, Pattern06_Tbl, Pattern07_Tbl, Pattern08_Tbl, Pattern09_Tbl,
                                          Pattern10_Tbl, Pattern11_Tbl, Pattern12_Tbl, Pattern13_Tbl, Pattern14_Tbl,
                                          Pattern15_Tbl, Pattern16_Tbl, Pattern17_Tbl, Pattern18_Tbl, Pattern19_Tbl};
    return tables[f][k];
}

// What a script did to the side: its modes, steps, script number, timers and
// pad word (the number the frame started with is left out).
std::vector<long> observed() {
    std::vector<long> v;
    for (int i = 0; i < 4; i++) v.push_back(CP_No[0][i]), v.push_back(CP_Index[0][i]);
    v.push_back(Pattern_Index[0]);
    v.push_back(Timer_00[0]);
    v.push_back(Timer_01[0]);
    v.push_back(Lever_Buff[0]);
    v.push_back(Lever_LR[0]);
    v.push_back(Disposal_Again[0]);
    v.push_back(fx_words.empty() ? -1 : fx_words.back()[0]);
    return v;
}

// ---- Dispatch and ends ---------------------------------------------------------

// A number above the fighter's limit runs script 0 through the mode's clamp:
// the frame leaves the side exactly as a frame started on script 0 does. So
// does fighter 9's 101 (its table is one longer than its limit), and a number
// at or past a table's end given to the dispatcher itself.
TEST(CpuCatalogue, NumbersAboveTheLimitRunScriptZero) {
    for (s16 f = 0; f < 20; f++) {
        start(f, 0);
        fx_frame();
        std::vector<long> want = observed();
        // Fighter 6's selection names 102, 131 and 132, past its limit.
        std::vector<u16> above = {u16(Pattern_Insurance_Data[f][0] + 1), 0x7FFF, 0xFFFF};
        if (f == 6) above.insert(above.end(), {102, 131, 132});
        for (u16 n : above) {
            start(f, n);
            fx_frame();
            EXPECT_EQ(observed(), want) << "fighter " << f << " script " << n;
        }
        for (u16 n : {count_of(f), u16(0xFFFF)}) {
            start(f, 0);
            pass();
            std::vector<long> direct = observed();
            start(f, n);
            pass();
            // (Fighter 9's script 0 draws its watch script at once.)
            if (f != 9) {
                EXPECT_EQ(Pattern_Index[0], 0) << f;
            }
            EXPECT_EQ(observed(), direct) << "fighter " << f << " dispatcher given " << n;
        }
    }
    EXPECT_EQ(count_of(9), 102);
    EXPECT_EQ(Pattern_Insurance_Data[9][0], 100);
}

// Every script of every fighter ends (the side goes back to free mode) for a
// step counter at its step count and at 255; fighter 2's empty 61 at step 0.
TEST(CpuCatalogue, EveryScriptEndsPastItsLastStep) {
    for (s16 f = 0; f < 20; f++) {
        for (u16 k = 0; k < count_of(f); k++) {
            u8 n = script_of(f, k).count;
            for (u8 step : {n, u8(n + 1), u8(255)}) {
                if (step < n) continue;  // n + 1 wraps only past 254
                start(f, k);
                CP_Index[0][0] = step;
                pass();
                ASSERT_EQ(CP_No[0][0], 1) << "fighter " << f << " script " << k << " step " << int(step);
            }
        }
    }
    start(2, 61);
    pass();
    EXPECT_EQ(CP_No[0][0], 1);
}

// ---- Hand-overs by gauge, art, room, area, vitality and draw ----------------

struct Case {
    const char *what;
    s16 fighter;
    u16 script;
    u8 step;       // the step the case starts on
    void (*setup)();
    u8 mode;       // the side's mode after the passes
    u16 pattern;   // and its script number
    u8 at_step;    // and its step (255: not checked)
};

void gauge_ready() { wk->sa->ok = 1; }
void art(s16 k) { wk->sa->kind_of_arts = k; }
void area(s16 a) { Area_Number[0] = a; }
// Room behind the side (it faces right, so behind is toward the left edge at 100).
void room_behind(s16 px) { wk->wu.xyz[0].disp.pos = (s16)(100 + px); }
void distance(s16 d) {
    em->wu.xyz[0].disp.pos = (s16)(wk->wu.xyz[0].disp.pos + d);
    PL_Distance[0] = d;
}

const Case cases[] = {
    {"0/57 without the gauge goes on in 52", 0, 57, 0, [] {}, 2, 52, 0},
    {"0/65 without the gauge goes on in 52", 0, 65, 0, [] {}, 2, 52, 0},
    {"0/57 with the gauge enters its super art", 0, 57, 0, [] { gauge_ready(); }, 2, 57, 1},
    {"1/9 without room behind hands over to reaction 16", 1, 9, 0, [] { room_behind(95); }, 6, 16, 0},
    {"1/9 with room jumps back", 1, 9, 0, [] { room_behind(96); }, 2, 9, 1},
    {"0/9 without room behind goes to its own 16", 0, 9, 0, [] { room_behind(95); }, 2, 16, 0},
    {"2/55 with Term_No 71 runs 71", 2, 55, 0, [] { KARROW_No[0] = 71; }, 2, 71, 0},
    {"2/49's super-art switch with art 2 stores 71 and goes to 55", 2, 49, 4,
     [] { art(2); gauge_ready(); }, 2, 55, 0},
    {"7/7 ends in free mode with 95 behind", 7, 7, 0, [] { room_behind(95); }, 1, 7, 255},
    {"7/7 dashes back with 96 behind", 7, 7, 0, [] { room_behind(96); }, 2, 7, 2},
    {"7/18 ends in free mode with 79 behind", 7, 18, 0, [] { room_behind(79); }, 1, 18, 255},
    {"7/18 jumps back with 80 behind", 7, 18, 0, [] { room_behind(80); }, 2, 18, 1},
    {"8/61 with art 2 at half vitality reaches 59", 8, 61, 1,
     [] { art(2); gauge_ready(); wk->wu.vital_new = 80; }, 2, 59, 0},
    {"8/61 with art 2 above half vitality goes on to its end", 8, 61, 1,
     [] { art(2); gauge_ready(); wk->wu.vital_new = 81; }, 1, 61, 255},
    {"8/56 with art 2 above half vitality ends after its back dashes", 8, 56, 5,
     [] { art(2); gauge_ready(); wk->wu.vital_new = 81; }, 1, 56, 255},
    {"8/56 with art 1 at half vitality ends after its back dashes", 8, 56, 5,
     [] { art(1); gauge_ready(); wk->wu.vital_new = 80; }, 1, 56, 255},
    {"8/61 with art 0 at half vitality ends after its back dash", 8, 61, 1,
     [] { art(0); gauge_ready(); wk->wu.vital_new = 80; }, 1, 61, 255},
    {"8/62 with art 2 at half vitality ends at once", 8, 62, 0,
     [] { art(2); gauge_ready(); wk->wu.vital_new = 80; }, 1, 62, 255},
    {"8/62 with art 0 above half vitality ends at once", 8, 62, 0,
     [] { art(0); gauge_ready(); wk->wu.vital_new = 81; }, 1, 62, 255},
    {"10/2 in area A: 49", 10, 2, 0, [] { area(0); }, 2, 49, 0},
    {"10/2 in area B: 50", 10, 2, 0, [] { area(1); }, 2, 50, 0},
    {"10/2 in area C: 51", 10, 2, 0, [] { area(2); }, 2, 51, 0},
    {"10/2 in area D: 1", 10, 2, 0, [] { area(3); }, 2, 1, 0},
    {"11/33 with art 1 beyond 127 falls through", 11, 33, 1,
     [] { art(1); gauge_ready(); distance(128); }, 2, 33, 2},
    {"11/33 with art 1 at 127 goes to 49", 11, 33, 1, [] { art(1); gauge_ready(); distance(127); }, 2, 49, 0},
    {"11/89 trailing in vitality hands over to reaction 87", 11, 89, 0, [] { em->wu.vital_new = 160; }, 6, 87, 0},
    {"11/89 leading, area A: 83", 11, 89, 0, [] { em->wu.vital_new = 100; area(0); }, 2, 83, 0},
    {"11/89 leading, area B: 86", 11, 89, 0, [] { em->wu.vital_new = 100; area(1); }, 2, 86, 0},
    {"11/89 leading, area C: 85", 11, 89, 0, [] { em->wu.vital_new = 100; area(2); }, 2, 85, 0},
    {"11/89 leading, area D: 76", 11, 89, 0, [] { em->wu.vital_new = 100; area(3); }, 2, 76, 0},
    {"13/63 with art 2 ready in area C: 65", 13, 63, 0, [] { art(2); gauge_ready(); area(2); }, 2, 65, 0},
    {"13/63 with art 2 ready in area A: 64", 13, 63, 0, [] { art(2); gauge_ready(); area(0); }, 2, 64, 0},
    {"13/63 with art 2 not ready: 68", 13, 63, 0, [] { art(2); area(2); }, 2, 68, 0},
    {"13/63 with art 1: 68", 13, 63, 0, [] { art(1); gauge_ready(); area(2); }, 2, 68, 0},
    {"14/52 with the gauge not full hands over to reaction 124", 14, 52, 0, [] {}, 6, 124, 0},
    {"14/30 with art 1 ready at 128 goes on to its end", 14, 30, 5,
     [] { art(1); gauge_ready(); distance(128); }, 1, 30, 255},
    {"14/30 with art 1 ready at 127 goes to 48", 14, 30, 5, [] { art(1); gauge_ready(); distance(127); }, 2, 48, 0},
    {"16/47 10 pixels from the edge: 64", 16, 47, 0, [] { room_behind(10); }, 2, 64, 0},
    {"16/47 with more than 112 in area A: 50", 16, 47, 0, [] { room_behind(113); area(0); }, 2, 50, 0},
    {"16/47 with more than 112 in area C: 51", 16, 47, 0, [] { room_behind(113); area(2); }, 2, 51, 0},
    {"18/20 in area A: 65", 18, 20, 0, [] { area(0); }, 2, 65, 0},
    {"18/39 in area B: 65", 18, 39, 0, [] { area(1); }, 2, 65, 0},
    {"18/58 in area C: 66", 18, 58, 0, [] { area(2); }, 2, 66, 0},
    {"18/20 in area D: 67", 18, 20, 0, [] { area(3); }, 2, 67, 0},
    {"0/22 without room behind goes to 18", 0, 22, 0, [] { room_behind(95); }, 2, 18, 0},
    {"0/25 without 112 behind goes to 0", 0, 25, 0, [] { room_behind(111); }, 2, 0, 0},
    {"1/48 in area B: 49", 1, 48, 0, [] { area(1); }, 2, 49, 0},
    {"1/48 in area C: 50", 1, 48, 0, [] { area(2); }, 2, 50, 0},
    {"1/48 in area D: 51", 1, 48, 0, [] { area(3); }, 2, 51, 0},
    {"1/68 in area D: 1", 1, 68, 0, [] { area(3); }, 2, 1, 0},
    {"1/52 with art 0 ready goes to 46 whatever the distance", 1, 52, 1,
     [] { art(0); gauge_ready(); distance(200); }, 2, 46, 0},
    {"1/53 with art 2 ready goes to 48 at once", 1, 53, 0, [] { art(2); gauge_ready(); }, 2, 48, 0},
    {"2/70 without room behind goes to 20", 2, 70, 0, [] { room_behind(95); }, 2, 20, 0},
    {"2/71 not leading in vitality goes to 23", 2, 71, 0, [] {}, 2, 23, 0},
    {"2/71 leading in vitality goes on to its taunt", 2, 71, 0, [] { em->wu.vital_new = 159; }, 2, 71, 1},
    {"3/2 in area D: 1", 3, 2, 0, [] { area(3); }, 2, 1, 0},
    {"3/31 in area D keeps 51", 3, 31, 1, [] { area(3); }, 2, 51, 0},
    {"3/39 in area B: 50", 3, 39, 1, [] { area(1); }, 2, 50, 0},
    {"3/57 without 112 behind hands over to reaction 18", 3, 57, 0, [] { room_behind(111); }, 6, 18, 0},
    {"3/58 without 112 behind goes to 17", 3, 58, 0, [] { room_behind(111); }, 2, 17, 0},
    {"3/61 without 112 behind goes to 0", 3, 61, 0, [] { room_behind(111); }, 2, 0, 0},
    {"3/64 ends in a reaction script", 3, 64, 3, [] {}, 6, 55, 0},
    {"3/66 hands over to a reaction script", 3, 66, 0, [] {}, 6, 45, 0},
    {"3/67 in area B: reaction 69", 3, 67, 0, [] { area(1); }, 6, 69, 0},
    {"4/18 without 48 behind goes to 49", 4, 18, 0, [] { room_behind(47); }, 2, 49, 0},
    {"4/38 with art 0 ready goes to 53", 4, 38, 0, [] { art(0); gauge_ready(); }, 2, 53, 0},
    {"4/38 with art 2 ready goes to 55", 4, 38, 0, [] { art(2); gauge_ready(); }, 2, 55, 0},
    {"5/7 without 48 behind goes to 13", 5, 7, 0, [] { room_behind(47); }, 2, 13, 0},
    {"5/45 without 48 behind goes to 13", 5, 45, 0, [] { room_behind(47); }, 2, 13, 0},
    {"5/62 with art 1 ready at 96 goes to 54", 5, 62, 0, [] { art(1); gauge_ready(); distance(96); }, 2, 54, 0},
    {"5/62 with art 1 ready at 97 ends", 5, 62, 0, [] { art(1); gauge_ready(); distance(97); }, 1, 62, 255},
    {"5/62 with art 0 ready against an opponent 15 high goes to 53", 5, 62, 0,
     [] { art(0); gauge_ready(); em->wu.xyz[1].disp.pos = 15; }, 2, 53, 0},
    {"5/62 with art 0 ready against an opponent 16 high ends", 5, 62, 0,
     [] { art(0); gauge_ready(); em->wu.xyz[1].disp.pos = 16; }, 1, 62, 255},
    {"6/2 in area A: 4", 6, 2, 0, [] { area(0); }, 2, 4, 0},
    {"6/2 in area D: 6", 6, 2, 0, [] { area(3); }, 2, 6, 0},
    {"6/58 in area C: 60", 6, 58, 0, [] { area(2); }, 2, 60, 0},
    {"6/62 in area D: 35", 6, 62, 0, [] { area(3); }, 2, 35, 0},
    {"7/38 with art 1 ready goes to 54", 7, 38, 0, [] { art(1); gauge_ready(); }, 2, 54, 0},
    {"7/53 in area A: 56", 7, 53, 0, [] { area(0); }, 2, 56, 0},
    {"7/53 in area B: 58", 7, 53, 0, [] { area(1); }, 2, 58, 0},
    {"7/71 with art 0 ready goes to 72", 7, 71, 2, [] { art(0); gauge_ready(); }, 2, 72, 0},
    {"7/72 in area C: 74", 7, 72, 0, [] { area(2); }, 2, 74, 0},
    {"8/7 without 112 behind goes to 3", 8, 7, 0, [] { room_behind(111); }, 2, 3, 0},
    {"9/7 without 96 behind ends in free mode", 9, 7, 0, [] { room_behind(95); }, 1, 7, 255},
    {"9/64 with art 0 ready goes to 53", 9, 64, 4, [] { art(0); gauge_ready(); }, 2, 53, 0},
    {"9/64 with art 2 ready goes to 58", 9, 64, 4, [] { art(2); gauge_ready(); }, 2, 58, 0},
    {"10/7 without 112 behind goes to 1", 10, 7, 0, [] { room_behind(111); }, 2, 1, 0},
    {"10/53 with art 2 ready goes to 48", 10, 53, 0, [] { art(2); gauge_ready(); }, 2, 48, 0},
    {"10/53 with no art ready goes on to its special", 10, 53, 0, [] { art(2); }, 2, 53, 1},
    {"10/57 without 112 behind hands over to reaction 18", 10, 57, 0, [] { room_behind(111); }, 6, 18, 0},
    {"10/66 leaves for a reaction script", 10, 66, 0, [] {}, 6, 45, 0},
    {"11/26 with the opponent at 79 and itself at 120 goes to 55", 11, 26, 1,
     [] { em->wu.vital_new = 79; wk->wu.vital_new = 120; }, 2, 55, 0},
    {"11/26 with the opponent at 80 goes to 19", 11, 26, 1, [] { em->wu.vital_new = 80; }, 2, 19, 0},
    {"11/62 against pat_status 32 goes to 17", 11, 62, 0, [] { em->wu.pat_status = 32; }, 2, 17, 0},
    {"11/69 against pat_status 2 goes to 0", 11, 69, 0, [] { em->wu.pat_status = 2; }, 2, 0, 0},
    {"11/64 against another status goes on to its special", 11, 64, 0, [] { em->wu.pat_status = 1; }, 2, 64, 1},
    {"11/76 trailing in vitality hands over to reaction 0", 11, 76, 0, [] {}, 6, 0, 0},
    {"12/75 with art 1 ready goes to 48", 12, 75, 2, [] { art(1); gauge_ready(); }, 2, 48, 0},
    {"12/74 with art 1 ready goes to 49", 12, 74, 1, [] { art(1); gauge_ready(); }, 2, 49, 0},
    {"12/84 trailing in vitality goes back to free mode", 12, 84, 0, [] { em->wu.vital_new = 161; }, 1, 84, 255},
    {"13/64 with the gauge gone after its first art goes to 53", 13, 64, 1, [] { art(2); }, 2, 53, 0},
    {"13/66 with the gauge gone goes to 52", 13, 66, 1, [] { art(2); }, 2, 52, 0},
    {"13/68 with art 1 ready goes to 58", 13, 68, 0, [] { art(1); gauge_ready(); }, 2, 58, 0},
    {"14/50 in area A: 55", 14, 50, 0, [] { area(0); }, 2, 55, 0},
    {"14/50 in area C: 54", 14, 50, 0, [] { area(2); }, 2, 54, 0},
    {"14/50 in area D: 53", 14, 50, 0, [] { area(3); }, 2, 53, 0},
    {"14/60 with art 0 ready goes to 50", 14, 60, 3, [] { art(0); gauge_ready(); }, 2, 50, 0},
    {"14/60 with art 1 ready hands over to reaction 119", 14, 60, 3, [] { art(1); gauge_ready(); }, 6, 119, 0},
    {"15/2 in area A: 65", 15, 2, 0, [] { area(0); }, 2, 65, 0},
    {"15/2 in area D: 51", 15, 2, 0, [] { area(3); }, 2, 51, 0},
    {"15/33 in area A: 1", 15, 33, 1, [] { area(0); }, 2, 1, 0},
    {"15/7 within 48 of the edge goes to 1", 15, 7, 0, [] { room_behind(47); }, 2, 1, 0},
    {"15/9 within 48 of the edge hands over to reaction 18", 15, 9, 0, [] { room_behind(47); }, 6, 18, 0},
    {"15/25 within 48 of the edge hands over to reaction 15", 15, 25, 0, [] { room_behind(47); }, 6, 15, 0},
    {"15/61 without an EX move goes to 2", 15, 61, 0, [] {}, 2, 2, 0},
    {"16/9 within 96 of the edge hands over to reaction 16", 16, 9, 0, [] { room_behind(95); }, 6, 16, 0},
    {"16/47 60 pixels from the edge: 65", 16, 47, 0, [] { room_behind(60); }, 2, 65, 0},
    {"16/47 100 pixels from the edge: 66", 16, 47, 0, [] { room_behind(100); }, 2, 66, 0},
    {"16/48 without the gauge hands over to reaction 17", 16, 48, 0, [] {}, 6, 17, 0},
    {"16/64 in area A: 6", 16, 64, 0, [] { area(0); }, 2, 6, 0},
    {"16/66 in area C: 51", 16, 66, 0, [] { area(2); }, 2, 51, 0},
    {"17/54 with art 2 ready goes to 48", 17, 54, 0, [] { art(2); gauge_ready(); }, 2, 48, 0},
    {"17/73 without the gauge goes to 68", 17, 73, 0, [] {}, 2, 68, 0},
    {"18/9 within 96 of the edge hands over to reaction 16", 18, 9, 0, [] { room_behind(95); }, 6, 16, 0},
    {"18/76 within 64 of the edge goes to 27", 18, 76, 0, [] { room_behind(63); }, 2, 27, 0},
    {"18/76 with room ends", 18, 76, 0, [] { room_behind(64); }, 1, 76, 255},
    {"18/59 in area D: 74", 18, 59, 0, [] { area(3); }, 2, 74, 0},
    {"18/53 with no art ready branches by area", 18, 53, 0, [] { area(2); }, 2, 66, 0},
    {"18/105 with art 2 ready goes to 48", 18, 105, 0, [] { art(2); gauge_ready(); }, 2, 48, 0},
    {"19/54 with art 0 ready goes to 46 at once", 19, 54, 0, [] { art(0); gauge_ready(); }, 2, 46, 0},
    {"19/54 with art 1 ready walks in, then goes to 47", 19, 54, 0, [] { art(1); gauge_ready(); distance(100); },
     2, 47, 0},
};

TEST(CpuCatalogue, HandOvers) {
    for (const Case &c : cases) {
        start(c.fighter, c.script);
        CP_Index[0][0] = c.step;
        c.setup();
        passes_until_handover();
        EXPECT_EQ(CP_No[0][0], c.mode) << c.what;
        if (c.mode != 1) {
            EXPECT_EQ(Pattern_Index[0], c.pattern) << c.what;
        }
        if (c.at_step != 255) {
            EXPECT_EQ(CP_Index[0][0], c.at_step) << c.what;
        }
    }
}

// Fighter 8's 56 takes its two room tests and back dashes before the switch;
// started on the switch it reaches 59 like 61.
TEST(CpuCatalogue, Fighter8ReachesItsThirdArtFromBothScripts) {
    for (u16 script : {56, 61}) {
        start(8, script);
        CP_Index[0][0] = (u8)(script_of(8, script).count - 1);
        art(2);
        gauge_ready();
        wk->wu.vital_new = 80;
        pass();
        EXPECT_EQ(Pattern_Index[0], 59) << script;
        EXPECT_EQ(CP_No[0][0], 2) << script;
    }
}

// Fighter 2's charged art: script 55 with no stored script draws the charge
// script from the area's row; with 71 stored it runs 71.
TEST(CpuCatalogue, Fighter2ChargesByAreaAndDraw) {
    for (s16 a = 0; a < 4; a++) {
        for (int r : {0, 5, 15}) {
            start(2, 55);
            area(a);
            fx_draws.r16 = {r};
            pass();
            EXPECT_EQ(Pattern_Index[0], Karrow_Data[a][r]) << a << " " << r;
            EXPECT_GE(Pattern_Index[0], 56);
            EXPECT_LE(Pattern_Index[0], 60);
        }
    }
    // 64 passes Term_No 0 to the switch, so the charge is drawn too.
    start(2, 64);
    CP_Index[0][0] = 4;
    art(2);
    gauge_ready();
    pass();
    EXPECT_EQ(Pattern_Index[0], 55);
    EXPECT_EQ(KARROW_No[0], 0);
    area(3);
    fx_draws.r16 = {2};
    pass();
    EXPECT_EQ(Pattern_Index[0], Karrow_Data[3][2]);
}

// Draw tables: fighter 9's 62 goes to 100 on 7 draws of 16 (otherwise to 101-103,
// which the mode's clamp turns into 0); fighter 11's 57 ends on 4; fighter
// 18's selector 80 gives 81 on 8 draws, 82 and 83 on 4 each.
TEST(CpuCatalogue, DrawnHandOvers) {
    std::vector<int> to(0x10000, 0);
    int ended = 0;
    // The reaction check draws too; with it off the switch's draw is the first.
    for (int r = 0; r < 16; r++) {
        start(9, 62);
        art(1);
        gauge_ready();
        Pierce_Menu[0] = 1;
        fx_draws.r16 = {r};
        pass();
        to[Pattern_Index[0]]++;
    }
    EXPECT_EQ(to[100], 7);
    EXPECT_EQ(to[101] + to[102] + to[103], 9);
    // In a frame the mode's clamp turns a drawn 101-103 into script 0, whose
    // pick runs in the same frame's second pass.
    int past = -1;
    for (int r = 0; r < 16 && past < 0; r++)
        if (MURNAX_Data[r] != 0) past = r;
    ASSERT_GE(past, 0);
    start(9, 62);
    art(1);
    gauge_ready();
    Pierce_Menu[0] = 1;
    fx_draws.r16 = {past};
    fx_frame();
    EXPECT_EQ(CP_No[0][0], 2);
    EXPECT_TRUE(Pattern_Index[0] == 70 || Pattern_Index[0] == 71) << Pattern_Index[0];

    for (int r = 0; r < 16; r++) {
        start(11, 57);
        CP_Index[0][0] = 4;
        fx_draws.r16 = {r};
        pass();
        if (CP_Index[0][0] == 255) {
            ended++;
            pass();
            EXPECT_EQ(CP_No[0][0], 1);
        }
    }
    EXPECT_EQ(ended, 4);

    std::vector<int> sel(0x10000, 0);
    for (int r = 0; r < 16; r++) {
        start(18, 80);
        fx_draws.r16 = {r};
        pass();
        sel[Pattern_Index[0]]++;
    }
    EXPECT_EQ(sel[81], 8);
    EXPECT_EQ(sel[82], 4);
    EXPECT_EQ(sel[83], 4);
}

}  // namespace
namespace {

// Fighter 17's script 78 holds the lever word 0xFFFF itself: the frame of its
// Lever_On and the waiting frames of its later command send 0xFFF0 once the
// lever is corrected.
TEST(CpuCatalogue, Fighter17HoldsEveryLeverBit) {
    start(17, 78);
    fx_frame();
    EXPECT_EQ(fx_words.back()[0], 0xFFF0);
    EXPECT_EQ(CP_Index[0][0], 2);
    EXPECT_EQ(Lever_LR[0], 0xFFFF);
    // Past its attack, the command waits with the lever still held.
    CP_Index[0][0] = 3;
    CP_Index[0][1] = CP_Index[0][2] = CP_Index[0][3] = 0;
    for (u16 w : fx_run(5)) EXPECT_EQ(w, 0xFFF0);
    EXPECT_EQ(CP_Index[0][0], 3);
}

// Fighter 14's 52 with the gauge full waits five frames for the opponent to
// come within 208 and then goes to script 0.
TEST(CpuCatalogue, Fighter14GivesUpAfterFiveFramesOutOfRange) {
    start(14, 52);
    wk->permited_koa |= 0x40;
    em->wu.xyz[0].disp.pos = 300 + 209;
    for (int i = 0; i < 5; i++) {
        fx_frame();
        EXPECT_EQ(Pattern_Index[0], 52) << "frame " << i;
    }
    fx_frame();
    EXPECT_EQ(Pattern_Index[0], 0);
    EXPECT_EQ(CP_No[0][0], 2);
    // Within range it goes on to its presses.
    start(14, 52);
    wk->permited_koa |= 0x40;
    em->wu.xyz[0].disp.pos = 300 + 208;
    fx_frame();
    EXPECT_EQ(Pattern_Index[0], 52);
    EXPECT_GE(CP_Index[0][0], 2);
    // The whole raw entry, one press a frame with a wait between, the lever
    // forward held from its third press on; then the script is over.
    std::vector<u16> presses, words;
    for (int i = 0; i < 40 && CP_No[0][0] == 2 && Pattern_Index[0] == 52; i++) {
        fx_frame();
        u16 w = fx_words.back()[0];
        words.push_back(w);
        if (w & 0x770) presses.push_back(w);
    }
    // Each press goes out alone; the waits put out the held lever, forward
    // once it is set.
    const u16 fwd = wk->wu.rl_waza ? 8 : 4;
    EXPECT_EQ(words, (std::vector<u16>{0x10, 0, 0, 0x10, 0, 0, fwd, fwd, 0x100, fwd, fwd, 0x40, fwd}));
    EXPECT_EQ(CP_No[0][0], 1);
    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[0] & 0x770, 0x10);
    EXPECT_EQ(presses[1] & 0x770, 0x10);
    EXPECT_EQ(presses[2] & 0x770, 0x100);
    EXPECT_EQ(presses[3] & 0x770, 0x40);
}

// ---- Anti-projectile files ------------------------------------------------------

WORK_Other shell_obj;

// A projectile of the opponent `frames` frames away at 4 pixels a frame,
// coming toward the side.
void projectile(int frames) {
    memset(&shell_obj, 0, sizeof shell_obj);
    WORK *o = (WORK *)&shell_obj;
    o->xyz[0].disp.pos = (s16)(wk->wu.xyz[0].disp.pos + 4 * frames);
    o->mvxy.a[0].sp = -4 * 65536;
    o->id = 13;  // a live projectile
    Shell_Address[0] = &shell_obj;
}

void shell_pass() { VS_Shell_Jmp_Tbl[wk->player_number](wk); }

// Fighter 2 runs file 11 with a limit of 10: given 11-13 the mode's clamp runs
// the empty script 0 and the side is back in free mode in the same pass.
TEST(CpuCatalogue, Fighter2PastItsShellLimitIsFreeAtOnce) {
    for (u16 slot : {11, 12, 13}) {
        start(2, slot);
        CP_No[0][0] = 8;
        Com_VS_Shell(wk);
        EXPECT_EQ(CP_No[0][0], 1) << slot;
        EXPECT_EQ(Pattern_Index[0], 0) << slot;
    }
    // Fighter 11 runs the same slots as its extra specials.
    start(11, 11);
    CP_No[0][0] = 8;
    Com_VS_Shell(wk);
    EXPECT_EQ(CP_No[0][0], 8);
    EXPECT_EQ(Pattern_Index[0], 11);
}

// The file each fighter answers projectiles from: eight fighters have their
// own, 3, 6, 8, 9 and 10 share file 03, and 2, 11 and 15 to 19 file 11.
struct ShellFile {
    const CPU_SCRIPT *table;
    const CPU_STEP *steps;
};
ShellFile shell_file_of(s16 f) {
    switch (f) {
    case 0: return {Shell00_Tbl, Shell00_Step};
    case 1: return {Shell01_Tbl, Shell01_Step};
    case 3: case 6: case 8: case 9: case 10: return {Shell03_Tbl, Shell03_Step};
    case 4: return {Shell04_Tbl, Shell04_Step};
    case 5: return {Shell05_Tbl, Shell05_Step};
    case 7: return {Shell07_Tbl, Shell07_Step};
    case 12: return {Shell12_Tbl, Shell12_Step};
    case 13: return {Shell13_Tbl, Shell13_Step};
    case 14: return {Shell14_Tbl, Shell14_Step};
    default: return {Shell11_Tbl, Shell11_Step};
    }
}

// Every fighter's dispatcher runs the scripts of its own file: each step of
// each slot up to the fighter's limit (and the end past the last step) does
// in one pass exactly what that step does run straight from the file.
TEST(CpuCatalogue, EachFighterAnswersFromItsOwnFile) {
    auto seen = [] {
        std::vector<long> v = observed();
        v.push_back((long)(intptr_t)Tech_Address[0]);
        v.push_back(Term_No[0]);
        v.push_back(Combo_Speed[0]);
        v.push_back(Lever_Pool[0]);
        v.push_back(Free_Lever[0]);
        v.push_back(Passive_Flag[0]);
        return v;
    };
    auto at = [&](s16 f, u16 slot, u8 step) {
        start(f, slot);
        CP_No[0][0] = 8;
        CP_Index[0][0] = step;
        projectile(30);
    };
    int compared = 0;
    for (s16 f = 0; f < 20; f++) {
        ShellFile file = shell_file_of(f);
        for (u16 slot = 0; slot <= Pattern_Insurance_Data[f][2]; slot++) {
            for (u8 step = 0; step <= file.table[slot].count; step++) {
                at(f, slot, step);
                shell_pass();
                std::vector<long> dispatched = seen();
                at(f, slot, step);
                Com_Run_Script(wk, &file.table[slot], file.steps);
                EXPECT_EQ(dispatched, seen()) << "fighter " << f << " slot " << slot << " step " << int(step);
                compared++;
            }
        }
    }
    EXPECT_GT(compared, 500);
}

// A projectile wait gives up, back in free mode, once the projectile is gone
// or being removed, before any dodge time is tested; a live one is waited
// for until it is near enough.
TEST(CpuCatalogue, ProjectileWaitsEndWhenTheProjectileIsGone) {
    struct Case {
        const char *what;
        s16 fighter;
        u16 slot;
        int frames;  // away from the side
        s16 id;      // 13: a live projectile
        u8 state;    // its routine_no[1]; 2 is being removed
        u8 mode;
        u8 at_step;  // in shell mode
    } cases[] = {
        {"13/2 live and far waits", 13, 2, 40, 13, 0, 8, 0},
        {"13/2 live and near jumps", 13, 2, 10, 13, 0, 8, 1},
        {"13/2 gone", 13, 2, 40, 0, 0, 1, 0},
        {"13/2 being removed though near", 13, 2, 10, 13, 2, 1, 0},
        {"14/1 gone", 14, 1, 40, 5, 0, 1, 0},
        {"17/9 gone before the parry", 17, 9, 40, 0, 0, 1, 1},
        {"4/7 being removed before the close counter", 4, 7, 40, 13, 2, 1, 0},
    };
    for (const Case &c : cases) {
        start(c.fighter, c.slot);
        CP_No[0][0] = 8;
        Pierce_Menu[0] = 1;
        projectile(c.frames);
        ((WORK *)&shell_obj)->id = c.id;
        ((WORK *)&shell_obj)->routine_no[1] = c.state;
        if (c.slot == 9) shell_pass();  // its lever release
        shell_pass();
        EXPECT_EQ(CP_No[0][0], c.mode) << c.what;
        if (c.mode == 8) {
            EXPECT_EQ(CP_Index[0][0], c.at_step) << c.what;
            EXPECT_EQ(Pattern_Index[0], c.slot) << c.what;
        }
    }
}

// The wake-up reversal of a charge special (fighter 9's command 28, made a
// back charge here) holds its charge lever from its first input frame: the
// charge sub-phase starts afresh even where the script the hit cut short left
// its own, and the list is the one the fighter reads its input against (the
// other set with the side's cmd_sel, whose command 28 is the charge then).
TEST(CpuCatalogue, WakeUpChargeReversalHoldsItsLever) {
    static const s16 CHARGE[] = {0, 0, 0, 0, 0, 0, 0, 0, KS_BUTTONS, 2, 40, 0, 8, 1, 0, 0, (s16)0x8004,
                                 28, 0, 0, 0};
    struct Case {
        const char *what;
        u8 left_sub_phase, sel;
    } cases[] = {
        {"a fresh step", 0, 0},
        {"a charge cut short while waiting", 1, 0},
        {"a charge cut short while holding", 2, 0},
        {"the other list set", 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        start(9, 0);
        wk->wu.rl_waza = 0;  // back is 8
        cmd_sel[0] = c.sel;
        (c.sel ? fx_cmd_list_sel : fx_cmd_list)[28] = CHARGE;
        CP_No[0][0] = 10;
        CP_No[0][1] = 5;  // the reversal on waking
        CP_No[0][2] = CP_No[0][3] = 0;
        CP_Index[0][2] = c.left_sub_phase;
        Timer_00[0] = Timer_01[0] = 3;
        wk->wu.routine_no[1] = 1;
        wk->wu.routine_no[2] = 12;
        wk->wu.routine_no[3] = 1;
        wk->wu.cg_type = 12;
        fx_frame();  // the mark: the pair is drawn
        ASSERT_EQ(CP_No[0][2], 1);
        ASSERT_EQ(CP_Index[0][0], 28);
        fx_frame();  // the command set up
        std::vector<u16> w = fx_run(8);
        for (size_t i = 0; i < w.size(); i++) EXPECT_EQ(w[i], 8) << i;
    }
}

// Slot 7 of file 11 enters command 29 of the fighter that runs it.
TEST(CpuCatalogue, SharedFileUsesTheRunningFightersCommand) {
    for (s16 f : {11, 15}) {
        start(f, 7);
        CP_No[0][0] = 8;
        Pierce_Menu[0] = 1;
        for (int i = 0; i < 4; i++) shell_pass();
        EXPECT_EQ(CP_No[0][0], 8) << f;
        EXPECT_EQ(Tech_Address[0], player_cmd[f][29]) << f;
    }
}

// Slot 9: the lever is released at once; the parry starts only when the
// projectile is nearer than row 2 of the dodge table for the fighter.
TEST(CpuCatalogue, ParrySlotWaitsForTheProjectile) {
    for (s16 f : {6, 11, 15, 19}) {
        int within = Shell_Dodge_Data[2][f];
        EXPECT_EQ(within, f == 6 ? 14 : 10) << f;
        start(f, 9);
        CP_No[0][0] = 8;
        Lever_LR[0] = 0x8;
        Pierce_Menu[0] = 1;
        projectile(within);
        shell_pass();
        EXPECT_EQ(Lever_LR[0], 0) << f;
        EXPECT_EQ(CP_Index[0][0], 1) << f;
        shell_pass();
        EXPECT_EQ(CP_Index[0][0], 1) << f << ": parried " << within << " frames away";
        projectile(within - 1);
        shell_pass();
        EXPECT_EQ(CP_Index[0][0], 2) << f;
        fx_calls.clear();
        shell_pass();
        EXPECT_NE(CP_No[0][0], 8) << f << ": the parry mode takes over";
    }
}

// ---- Follow-ups ------------------------------------------------------------------

// The menu column is uniform over four menus; fighter 2's script is the
// area, every other fighter's (13-19 included) script 0.
TEST(CpuCatalogue, FollowUpMenus) {
    for (s16 f = 0; f < 20; f++) {
        for (int c = 0; c < 32; c++) {
            for (int code = 0; code < 8; code++)
                for (int hit = 0; hit < 2; hit++) EXPECT_EQ(Follow_Menu_1st_Unit_Data[f][code][hit][c], c / 8) << f;
        }
        for (s16 a = 0; a < 4; a++) {
            for (int c : {0, 9, 31}) {
                start(f, 0);
                CP_No[0][0] = 3;
                CP_No[0][1] = 2;
                area(a);
                fx_draws.r32 = {c};
                Decide_Follow_Menu(wk);
                EXPECT_EQ(Pattern_Index[0], f == 2 ? a : 0) << f << " " << a << " " << c;
                EXPECT_EQ(Rnd, c);
            }
        }
    }
    // A code past the menus' eight rows reads row 0.
    start(2, 0);
    CP_No[0][1] = 200;
    area(3);
    Decide_Follow_Menu(wk);
    EXPECT_EQ(Pattern_Index[0], 3);
}

// Fighter 2 chains three normals in areas A and C, a normal and command 8 in
// B and D. Power 28 reads word 12 of the command as its button: fighter 2's
// command 8 holds 15 there, an empty entry, so the command presses no button.
TEST(CpuCatalogue, Fighter2FollowUpScripts) {
    auto is = [](const CPU_STEP &st, u8 p, std::vector<u16> w) {
        if (st.primitive != p || st.argc != w.size()) return false;
        for (size_t i = 0; i < w.size(); i++)
            if (st.arg[i] != w[i]) return false;
        return true;
    };
    for (int k = 0; k < 4; k++) {
        const CPU_SCRIPT &sc = Follow02_Tbl[k];
        const CPU_STEP *st = &Follow02_Step[sc.first];
        if (k == 0 || k == 2) {
            ASSERT_EQ(sc.count, 3) << k;
            EXPECT_TRUE(is(st[0], CS_Normal_Attack, {8, 0x10})) << k;
            EXPECT_TRUE(is(st[1], CS_Normal_Attack, {8, 0x20})) << k;
            EXPECT_TRUE(is(st[2], CS_Normal_Attack, {8, 0x200})) << k;
        } else {
            ASSERT_EQ(sc.count, 2) << k;
            EXPECT_TRUE(is(st[0], CS_Normal_Attack, {8, 0x20})) << k;
            EXPECT_TRUE(is(st[1], CS_Command_Attack, {2, 8, 28, 8})) << k;
        }
    }
    // Run by the dispatcher, each script ends past its last step; a number
    // past the four runs script 0.
    for (u16 k = 0; k < 4; k++) {
        start(2, k);
        CP_No[0][0] = 4;
        CP_Index[0][0] = Follow02_Tbl[k].count;
        Follow02(wk);
        EXPECT_EQ(CP_No[0][0], 1) << k;
    }
    start(2, 4);
    CP_No[0][0] = 4;
    Follow02(wk);
    EXPECT_EQ(Pattern_Index[0], 0);
}

// The command step's power 28 reads word 12 of the command list as its
// button; with 15 there (fighter 2's command 8) the command is entered without
// a button. Its one lever step (forward, word 15) is followed by the end mark.
TEST(CpuCatalogue, FollowUpCommandPressesNoButton) {
    static const s16 cmd8[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 15, 1, 0, (s16)0x8004, 28, 0, 0, 0};
    start(2, 1);
    fx_cmd_list[8] = cmd8;
    for (auto &lv : tt_combo[2])
        for (auto &c : lv) c = 2;
    CP_No[0][0] = 4;
    CP_Index[0][0] = 1;
    Pierce_Menu[0] = 1;
    std::vector<u16> words;
    for (int i = 0; i < 12; i++) {
        Follow02(wk);
        words.push_back(Lever_Buff[0]);
    }
    bool lever = false;
    for (u16 w : words) {
        EXPECT_EQ(w & 0x770, 0) << "a button was pressed";
        lever |= (w & 0xC) != 0;
    }
    EXPECT_TRUE(lever) << "the command's lever step was entered";
}

// The follow-up starts the reaction time + 1 frames after the attack, never
// in the frame of the attack.
TEST(CpuCatalogue, FollowUpWaitsTheReactionTimePlusOne) {
    for (int delay : {0, 3}) {
        start(2, 0);
        for (auto &lv : tt_reflection[2])
            for (auto &c : lv) c = (s8)delay;
        Area_Number[0] = 1;
        Setup_Follow(wk, 1);
        EXPECT_EQ(CP_No[0][0], 3);
        EXPECT_EQ(CP_No[0][1], 1);
        int frames = 0;
        while (CP_No[0][0] == 3 && frames < 20) {
            fx_frame();
            frames++;
        }
        EXPECT_EQ(frames, delay + 1) << delay;
        EXPECT_EQ(CP_No[0][0], 4);
    }
}

}  // namespace
