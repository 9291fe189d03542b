// One frame of effect list 4 on the fullest player select (two humans
// choosing arts: 19 faces, 4 cursors, both sides' portraits, names, covers
// and panels, 5 frame panels, 4 timer digits, the select timer, 6 plates
// with their labels and 4 arrows) and on the game-option page (12 labels,
// 10 values rebuilt every frame, window, cursor, help line), on the real
// pool, interpreter, select animation set and sprite queue. Baseline in the
// same run: the same works with a move routine that only queues the sprite.
// Goal: one frame at most 0.05 ms (0.3 % of the 16.78 ms frame) for each;
// the share is the reported time over 16.78 ms.
#include <benchmark/benchmark.h>
#include <string.h>

#include "EFFECT.h"
#include "Game.h"
#include "Manage.h"
#include "MTRANS.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff04.h"
#include "eff38.h"
#include "eff39.h"
#include "eff42.h"
#include "eff45.h"
#include "eff50.h"
#include "eff57.h"
#include "eff61.h"
#include "eff63.h"
#include "eff64.h"
#include "eff66.h"
#include "eff69.h"
#include "eff70.h"
#include "eff79.h"
#include "effa5.h"
#include "effd8.h"
#include "effk6.h"
#include "menu.h"
#include "menu_text.h"
#include "sel_pl.h"

namespace {

void order(int s, int c, int t, int d) {
    Order[s] = (u8)c;
    Order_Timer[s] = (u8)t;
    Order_Dir[s] = (u8)d;
}

// The fullest select: both sides human, fighters decided, arts being chosen.
void build_select(void) {
    effect_work_init();
    memset(Order, 0, sizeof Order);
    memset(Order_Timer, 0, sizeof Order_Timer);
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 8; x++) ID_of_Face[y][x] = (s8)((y * 7 + x) % 19 + 1);
    bg_w.bgw[1].wxy[0].cal = bg_w.bgw[1].xy[0].cal = 604 << 16;
    bg_w.bgw[2].wxy[0].cal = 512 << 16;
    bg_w.bgw[3].wxy[0].cal = 704 << 16;
    Play_Type = 1;
    Present_Mode = 1;
    Operator_Status[0] = Operator_Status[1] = 1;
    Select_Timer = 0x30;
    Unit_Of_Timer = 50;
    Time_Stop = 1;
    Complete_Face = 19;
    for (int f = 1; f <= 19; f++) effect_70_init((s16)f);
    effect_A5_init();
    for (int i = 0; i < 5; i++) {
        effect_69_init((s16)i);
        order(i, 3, 1, 4);
    }
    for (int t = 5; t <= 8; t++) {
        effect_42_init((s16)t);
        order(t, 0, 1, 0);
    }
    for (int side = 0; side < 2; side++) {
        effect_38_init((s16)side, (s16)(11 + side), 127, 1, 2);
        order(11 + side, 3, 1, 0);
        effect_39_init((s16)side, (s16)(15 + side), 127, 2, 0);
        order(15 + side, 3, 1, 0);
        effect_K6_init((s16)side, (s16)(27 + side), 25, 2);
        order(27 + side, 3, 1, 0);
        effect_K6_init((s16)side, (s16)(33 + side), 31, 2);
        order(33 + side, 3, 1, 0);
        effect_D8_init((s16)side, (s16)side);
        effect_D8_init((s16)side, (s16)(side + 2));
        My_char[side] = (u8)(3 + side);
        Select_Arts[side] = 3;
        for (int p = 0; p < 3; p++) effect_79_init((s16)side, (s16)p, (s16)p, 1, 2);
        for (int d = 1; d <= 2; d++)
            for (int k = 0; k < 2; k++) effect_50_init((s16)side, (s16)d, (s16)k);
    }
    // Until every object stands in its place.
    for (int f = 0; f < 120; f++) move_effect_work(4);
}

// The game-option page as the menu builds it.
void build_game_option(void) {
    effect_work_init();
    memset(Order, 0, sizeof Order);
    memset(Order_Timer, 0, sizeof Order_Timer);
    effect_57_init(0, 0, 0, 69, 0);
    order(0, 5, 1, 1);
    effect_04_init(2, 1, 0, 72);
    for (int r = 0; r < 12; r++) {
        effect_61_init(0, (s16)(20 + r), 0, 2, (s16)(26 + r % 10), (s16)r, MENU_FONT_SMALL);
        order(20 + r, 3, 1, 0);
    }
    for (int r = 0; r < 10; r++) {
        effect_64_init((s16)(40 + r), 0, 2, (s16)(r % 10), (s16)r, MENU_FONT_SMALL, (s16)(r + 1), 0, 0);
        order(40 + r, 0, 1, 0);
    }
    effect_66_init(60, 8, 2, 0, -1, -1, (s16)0x800E);
    order(60, 3, 1, 0);
    Message_Data[0] = {0, 5, 0, 0, 0, 0, 0, 0, 54, 69};
    effect_45_init(0, 0, 2);
    for (int f = 0; f < 30; f++) move_effect_work(4);
}

// What a move routine that only queues the sprite does, over the same works.
void queue_only(void) {
    for (s16 ix = head_ix[4]; ix != -1; ix = EFFECT_SLOT(ix)->behind) {
        WORK *w = EFFECT_SLOT(ix);
        if (w->id == 61 || w->id == 64 || w->id == 45)
            sort_push_request3(w);
        else if (w->id == 66)
            sort_push_requestA(w);
        else
            sort_push_request4(w);
    }
}

// The works on list 4.
void report(benchmark::State &st) {
    int works = 0;
    for (s16 ix = head_ix[4]; ix != -1; ix = EFFECT_SLOT(ix)->behind) works++;
    st.counters["works"] = works;
}

void BM_SelectFrame(benchmark::State &st) {
    build_select();
    for (auto _ : st) move_effect_work(4);
    report(st);
}
void BM_SelectBaseline(benchmark::State &st) {
    build_select();
    for (auto _ : st) queue_only();
    report(st);
}
void BM_GameOptionFrame(benchmark::State &st) {
    build_game_option();
    for (auto _ : st) move_effect_work(4);
    report(st);
}
void BM_GameOptionBaseline(benchmark::State &st) {
    build_game_option();
    for (auto _ : st) queue_only();
    report(st);
}

}  // namespace

BENCHMARK(BM_SelectFrame);
BENCHMARK(BM_SelectBaseline);
BENCHMARK(BM_GameOptionFrame);
BENCHMARK(BM_GameOptionBaseline);
BENCHMARK_MAIN();
