// Stage textures, chip animations and layer drawing over recording fakes of
// the PPG set-up and the quad writer.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <set>

#include "ENDING.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "bg.h"
#include "bg_data.h"
#include "bg_sub.h"
#include "sc_fakes.h"
#include "fixtures/ks_fix_ppg.h"
#include "support/ks_test_run.h"

namespace {

#define BG_TEX_MISSING "背景用テクスチャが読み込まれていませんでした。\n"

std::string tex_file(int textures) {
    std::vector<std::string> chunks;
    chunks.push_back(ks_fix_ppg_pal(1, 0x8888, 1, 0, std::string(256 * 4, '\x22')));
    for (int i = 0; i < textures; i++) chunks.push_back(ks_fix_ppg_tex(1, 1, 0, 3, 0x8888, {}, std::string(1024, (char)i)));
    return ks_fix_ppg_container(chunks);
}

struct Textures : ::testing::Test {
    void SetUp() override {
        sc_fakes_reset();
        memset(&bg_w, 0, sizeof bg_w);
        memset(rw_dat, 0, sizeof rw_dat);
        rw_num = 0;
        memset(rw_bg_flag, 0, sizeof rw_bg_flag);
        tokusyu_stage = 0;
        Screen_Switch = Screen_Switch_Buffer = 0;
        Zoomf_Init();
        sc_set_block(18, tex_file(4));
        sc_set_block(31, tex_file(3));
        sc_set_block(24, tex_file(4));
    }
    void LoadStage(s8 stage) {
        bg_w.stage = stage;
        bg_w.bg_index = bg_index_tbl[stage][0];
        bg_w.scrno = use_real_scr[bg_w.bg_index];
        Bg_Close();
        g_sc_calls.clear();
        Bg_Texture_Load_EX();
        Bg_Kakikae_Set();
    }
    // Layer offsets as the hand-over leaves them.
    void View(u8 layer, s16 h, s16 v) {
        bg_prm[layer].bg_h_shift = (u16)h;
        bg_prm[layer].bg_v_shift = (u16)v;
    }
    // The texture drawn at a screen position's chip this frame.
    const sc_quad *QuadAt(f32 x, f32 y) {
        for (const sc_quad &q : g_sc_quads)
            if (q.x0 == x && q.y0 == y) return &q;
        return nullptr;
    }
};

std::vector<std::string> numbered(const char *prefix, std::vector<int> numbers) {
    std::vector<std::string> out;
    for (int n : numbers) out.push_back(prefix + std::to_string(n));
    return out;
}

std::vector<int> masked(int first, u32 mask) {
    std::vector<int> out;
    for (int b = 0; b < 32; b++)
        if (mask & (0x80000000u >> b)) out.push_back(first + b);
    return out;
}

TEST_F(Textures, Stage0LoadsItsTwoLayersAndTheDawn) {
    LoadStage(0);
    EXPECT_EQ(sc_calls_with("tex1st"), (std::vector<std::string>{"tex1st bg0 132 32 size " + std::to_string(tex_file(4).size()),
                                                                  "tex1st bg1 196 32 size " + std::to_string(tex_file(4).size()),
                                                                  "tex1st ake 0 3 size " + std::to_string(tex_file(3).size())}));
    EXPECT_EQ(sc_calls_with("tex3rd bg0"), numbered("tex3rd bg0 ", masked(132, 0xF0F0F0F0)));
    EXPECT_EQ(sc_calls_with("tex3rd bg1").size(), 30u);
    EXPECT_EQ(sc_calls_with("accnum"), (std::vector<std::string>{"accnum bg0 0", "accnum bg1 16"}));
    EXPECT_EQ(sc_calls_with("tex2nd bg1 ")[0], "tex2nd bg1 197 entry 16");
    EXPECT_EQ(sc_calls_with("pal"), (std::vector<std::string>{"pal ake 0 0"}));
    EXPECT_EQ(sc_calls_with("tex3rd ake"), numbered("tex3rd ake ", {0, 1, 2}));
    EXPECT_TRUE(sc_calls_with("tex1st rw").empty());
    EXPECT_EQ(Screen_Switch, 3);
    EXPECT_EQ(Screen_Switch_Buffer, 3);
    EXPECT_EQ(bg_priority[0], 94);
    EXPECT_EQ(bg_priority[1], 84);
    EXPECT_EQ(bg_priority[2], 104);
    EXPECT_EQ(bg_priority[3], 70);
    for (int i = 0; i < 8; i++) EXPECT_EQ(bgPalCodeOffset[i], 300);
}

TEST_F(Textures, Stage7AddsAnimationChipsAndTheRedSky) {
    LoadStage(7);
    EXPECT_EQ(sc_calls_with("tex1st rw")[0], "tex1st rw 228 12 size " + std::to_string(tex_file(4).size()));
    int layer_chips = __builtin_popcount(0x7E00007Eu) + __builtin_popcount(0xF0FFF2FFu);
    EXPECT_EQ(sc_calls_with("accnum rw"), (std::vector<std::string>{"accnum rw " + std::to_string(layer_chips)}));
    EXPECT_EQ(sc_calls_with("tex3rd rw").size(), 12u);
    EXPECT_EQ(sc_calls_with("pal"), (std::vector<std::string>{"pal akane 0 0", "pal ake 0 0"}));
    EXPECT_EQ(sc_calls_with("tex3rd akane"), numbered("tex3rd akane ", {0, 1, 2}));
    // The red sky's pictures come after the layers' and the animation chips'
    // entries of the stage file.
    EXPECT_EQ(sc_calls_with("accnum akane"), (std::vector<std::string>{"accnum akane " + std::to_string(layer_chips + 12)}));
    EXPECT_EQ(sc_calls_with("tex2nd akane 0")[0], "tex2nd akane 0 entry " + std::to_string(layer_chips + 12));
    EXPECT_EQ(Screen_Switch, 7);
    EXPECT_EQ(tokusyu_stage, 4);
    EXPECT_EQ(rw_num, 4);
}

TEST_F(Textures, BonusStagesLoadNoDawn) {
    for (s8 stage : {20, 21}) {
        SetUp();
        sc_set_block(31, "");
        LoadStage(stage);
        EXPECT_TRUE(sc_calls_with("tex1st ake").empty()) << (int)stage;
        EXPECT_TRUE(sc_calls_with("pal").empty()) << (int)stage;
        EXPECT_FALSE(sc_calls_with("tex1st bg").empty()) << (int)stage;
    }
}

struct missing_case {
    u8 type;
    int load;  // 0 stage, 1 menu background
};

void load_without(void *arg) {
    const missing_case *c = (const missing_case *)arg;
    sc_fakes_reset();
    memset(&bg_w, 0, sizeof bg_w);
    for (u8 t : {18, 24, 31}) sc_set_block(t, t == c->type ? "" : tex_file(4));
    bg_w.stage = 0;
    bg_w.scrno = 2;
    bg_w.scno = 1;
    if (c->load == 0) Bg_Texture_Load_EX();
    else Bg_Texture_Load2(0);
}

TEST_F(Textures, MissingStageDawnOrMenuBlockStopsWithTheMessage) {
    for (missing_case c : {missing_case{18, 0}, missing_case{31, 0}, missing_case{24, 1}}) {
        SCOPED_TRACE(c.type);
        ks_run_result r = ks_test_child(load_without, &c);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("game: " BG_TEX_MISSING), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("stopped: " BG_TEX_MISSING), std::string::npos) << r.err;
    }
}

TEST_F(Textures, LayerDrawsOnlyTheChipsThatMeetTheScreen) {
    LoadStage(0);
    View(1, 80, 16);
    g_sc_checks.clear();
    scr_trans(1);
    std::set<int> visited;
    for (auto &c : g_sc_checks)
        if (c.first == "bg1") visited.insert(c.second);
    std::set<int> want;
    for (int row : {6, 7})
        for (int col = 0; col < 6; col++) want.insert(164 + row * 8 + col);
    EXPECT_EQ(visited, want);
    std::vector<int> drawn;
    for (const sc_quad &q : g_sc_quads) drawn.push_back(q.tix);
    EXPECT_EQ(drawn, (std::vector<int>{212, 213, 214, 215, 220, 221, 222, 223}));
    const sc_quad &first = g_sc_quads[0];
    EXPECT_EQ(first.list, "bg1");
    EXPECT_EQ(first.x0, -80.0f);
    EXPECT_EQ(first.y0, -16.0f);
    EXPECT_EQ(first.x1, 48.0f);
    EXPECT_EQ(first.y1, 112.0f);
    EXPECT_EQ(first.z, 84.0f);
    EXPECT_EQ(first.colour, 0xFFFFFFFFu);
    EXPECT_EQ(first.pal, 300);
    // The layer's matrix is left for its stage objects.
    Vec3 p = {100.0f, 50.0f, 0.0f}, out;
    njCalcPoints(&BgMATRIX[2], &p, &out, 1);
    EXPECT_EQ(out.x, 20.0f);
    EXPECT_EQ(out.y, 224.0f - 50.0f + 16.0f);
    // Nothing is drawn on passes without drawing.
    g_sc_quads.clear();
    No_Trans = 1;
    scr_trans(1);
    EXPECT_TRUE(g_sc_quads.empty());
    No_Trans = 0;
    // Scrolled up: rows 3 to 6 are visited; rows 5 and 6 lie below the
    // screen's bottom (their tops at 240 and 368) and are not drawn.
    View(1, 0, 400);
    g_sc_checks.clear();
    g_sc_quads.clear();
    scr_trans(1);
    std::set<int> rows;
    for (auto &c : g_sc_checks)
        if (c.first == "bg1") rows.insert((c.second - 164) / 8);
    EXPECT_EQ(rows, (std::set<int>{3, 4, 5, 6}));
    ASSERT_FALSE(g_sc_quads.empty());
    for (const sc_quad &q : g_sc_quads) {
        EXPECT_EQ((q.tix - 164) / 8, 4) << q.tix;
        EXPECT_EQ(q.y0, 112.0f) << q.tix;
    }
    // Scrolled past chip space's left edge: the visit starts at column 0,
    // never at the last column of the row above, and column 0 is drawn 100
    // pixels in.
    View(1, -100, 16);
    g_sc_checks.clear();
    g_sc_quads.clear();
    scr_trans(1);
    std::set<int> cols_seen;
    for (auto &c : g_sc_checks)
        if (c.first == "bg1") cols_seen.insert(c.second);
    std::set<int> want_left;
    for (int row : {6, 7})
        for (int col = 0; col < 5; col++) want_left.insert(164 + row * 8 + col);
    EXPECT_EQ(cols_seen, want_left);
    ASSERT_FALSE(g_sc_quads.empty());
    EXPECT_EQ(g_sc_quads[0].tix, 212);
    EXPECT_EQ(g_sc_quads[0].x0, 100.0f);
}

TEST_F(Textures, ZoomWidensTheVisitedRange) {
    LoadStage(0);
    View(1, 80, 16);
    scr_sc = 0.5f;
    scr_trans(1);
    // 648 / 0.5 from x 80: columns 0-7 are visited, those left of 384 (0-6) drawn.
    std::set<int> cols;
    for (const sc_quad &q : g_sc_quads) cols.insert((q.tix - 164) % 8);
    EXPECT_EQ(cols, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    Zoomf_Init();
}

TEST_F(Textures, PlainScriptShowsEachPairForItsFrames) {
    static const s16 script[5] = {1, 200, 2, 201, -1};
    LoadStage(0);
    ppgSetupTexChunk_1st(&ppgRwBgTex, NULL, 0, 200, 2, 0, 0);
    ppgSetupTexChunk_3rd(&ppgRwBgTex, 200, 1);
    ppgSetupTexChunk_3rd(&ppgRwBgTex, 201, 1);
    RW_DATA *e = &rw_dat[0];
    e->bg_num = 0, e->rwgbix = 156, e->brw_ptr = script, e->rw_cnt = 1, e->gbix = 200, e->rwd_ptr = script + 2;
    rw_num = 1;
    rw_bg_flag[0] = 1;
    View(0, 0, 16);
    std::vector<int> shown;
    for (int i = 0; i < 4; i++) {
        g_sc_quads.clear();
        scr_trans(0);
        const sc_quad *q = QuadAt(0.0f, 112.0f);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->list, "rw");
        shown.push_back(q->tix);
    }
    EXPECT_EQ(shown, (std::vector<int>{200, 201, 201, 200}));
    // Paused or without logic: drawn, not stepped.
    for (int hold = 0; hold < 2; hold++) {
        Game_pause = hold == 0;
        EXPECT_EQ(Game_pause, hold == 0);
        EXPECT_EQ(EXE_flag, 0);
        if (hold == 1) EXE_flag = 1;
        for (int i = 0; i < 3; i++) {
            g_sc_quads.clear();
            scr_trans(0);
            EXPECT_EQ(QuadAt(0.0f, 112.0f)->tix, 201);
        }
        EXPECT_EQ(e->rw_cnt, 2);
        Game_pause = 0;
        EXE_flag = 0;
    }
}

TEST_F(Textures, Stage7ChipsAnimateAndTheRedSkyDrawsUnderLayer2) {
    LoadStage(7);
    View(0, 0, 16);
    std::vector<int> shown;
    for (int i = 0; i < 25; i++) {
        g_sc_quads.clear();
        scr_trans(0);
        const sc_quad *q = QuadAt(256.0f, 112.0f);  // chip 158: row 7, column 2
        ASSERT_NE(q, nullptr);
        if (i % 6 == 0) shown.push_back(q->tix);
    }
    EXPECT_EQ(shown, (std::vector<int>{158, 228, 232, 236, 158}));
    bg_pos[2].scr_x_buff.disp.pos = 330;
    View(2, 0, 16);
    g_sc_quads.clear();
    scr_trans(2);
    ASSERT_GE(g_sc_quads.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(g_sc_quads[i].list, "akane");
        EXPECT_EQ(g_sc_quads[i].tix, i);
        EXPECT_EQ(g_sc_quads[i].x0, (f32)(i * 256 + 128 + 10));  // the top edge slides with the scroll
        EXPECT_EQ(g_sc_quads[i].x1, (f32)(i * 256 + 128 + 256));
    }
    EXPECT_EQ(sc_calls_with("palnum"), numbered("palnum ", {0, 1, 2}));
    // Layer 2 has no chips of its own: scrolled down to its top rows, whose
    // numbers the animation chips also carry (228 on), it still shows only
    // the red sky.
    View(2, 0, 700);
    g_sc_quads.clear();
    scr_trans(2);
    ASSERT_EQ(g_sc_quads.size(), 3u);
    for (const sc_quad &q : g_sc_quads) EXPECT_EQ(q.list, "akane");
    // A pass without drawing draws no red sky either.
    No_Trans = 1;
    g_sc_quads.clear();
    g_sc_calls.clear();
    scr_trans(2);
    EXPECT_TRUE(g_sc_quads.empty());
    EXPECT_TRUE(sc_calls_with("palnum").empty());
    No_Trans = 0;
}

TEST_F(Textures, Stage10CyclesItsPictureAndDarkensWhileJudging) {
    LoadStage(10);
    EXPECT_EQ(tokusyu_stage, 2);
    View(1, 0, 16);
    std::vector<int> shown;
    for (int i = 0; i < 17; i++) {
        judge_flag = (s8)(i == 16);
        g_sc_quads.clear();
        scr_trans(1);
        const sc_quad *q = QuadAt(0.0f, -16.0f);  // chip 212
        ASSERT_NE(q, nullptr);
        if (i % 4 == 0) shown.push_back(q->tix);
        EXPECT_EQ(q->colour, i == 16 ? 0xFFA0A0A0u : 0xFFFFFFFFu);
        EXPECT_EQ(q->list, i / 4 % 4 == 0 ? "bg1" : "rw");
    }
    EXPECT_EQ(shown, (std::vector<int>{212, 244, 276, 308, 212}));
    Game_pause = 1;
    for (int i = 0; i < 8; i++) scr_trans(1);
    EXPECT_EQ(tirro_ix, 0);
    EXPECT_EQ(tirro_timer, 3);
    Game_pause = 0;
    judge_flag = 0;
}

TEST_F(Textures, Stage3PlaysItsGroupThenAFlashRun) {
    LoadStage(3);
    EXPECT_EQ(tokusyu_stage, 1);
    g_sc_random = {3, 0};  // 3: one flash pass; 0: none
    View(1, 0, 288);       // rows 4-5 of layer 1 on screen
    auto frame = [&] {
        g_sc_quads.clear();
        scr_trans(1);
    };
    frame();
    frame();
    frame();  // record 1: the animation chips, second colour
    const sc_quad *q = QuadAt(0.0f, 0.0f);  // chip 196
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->tix, 240);
    EXPECT_EQ(q->list, "rw");
    EXPECT_EQ(q->colour, 0xFFF5F5F5u);
    for (int i = 3; i < 44; i++) frame();
    EXPECT_EQ(rw_dat[0].brw_ptr, rw31);
    EXPECT_EQ(rw3col_ptr, rw31col);
    EXPECT_EQ(stage_flash, 1);
    for (int i = 0; i < 4; i++) frame();
    EXPECT_EQ(rw_dat[0].brw_ptr, rw30);
    EXPECT_EQ(rw3col_ptr, rw30col);
    EXPECT_EQ(stage_flash, 0);
    for (int i = 0; i < 44; i++) frame();
    EXPECT_EQ(rw_dat[0].brw_ptr, rw30);  // random 0: no flash
    EXPECT_EQ(rw_dat[0].rw_cnt, 6);
}

// Stage 3's layer 0 shows its four plain chip animations, stepped once a frame
// by layer 0 alone, while the other layers step the group: drawn together each
// frame, neither runs faster.
TEST_F(Textures, Stage3Layer0StepsItsPlainChipsBesideTheGroup) {
    LoadStage(3);
    g_sc_random = {3, 0};
    View(0, 384, 16);
    View(1, 0, 288);
    std::vector<std::vector<int>> shown(3);
    for (int i = 0; i < 44; i++) {
        g_sc_quads.clear();
        scr_trans(0);
        if (i < 25 && i % 6 == 0) {
            for (int k = 0; k < 3; k++) {
                const sc_quad *q = QuadAt(128.0f * k, 112.0f);  // chips 159-161: row 7, columns 3-5
                ASSERT_NE(q, nullptr) << k;
                EXPECT_EQ(q->colour, 0xFFFFFFFFu);
                shown[k].push_back(q->tix);
            }
        }
        scr_trans(1);
    }
    EXPECT_EQ(shown[0], (std::vector<int>{159, 228, 232, 236, 159}));
    EXPECT_EQ(shown[1], (std::vector<int>{160, 229, 233, 237, 160}));
    EXPECT_EQ(shown[2], (std::vector<int>{161, 230, 234, 238, 161}));
    EXPECT_EQ(rw_dat[0].brw_ptr, rw31);  // the group's pass took its 44 frames
    EXPECT_EQ(stage_flash, 1);
    // Paused or on a frame without logic, both layers are drawn and neither steps.
    RW_DATA before[5];
    memcpy(before, rw_dat, sizeof before);
    for (int hold = 0; hold < 2; hold++) {
        Game_pause = hold == 0;
        EXE_flag = hold == 1;
        for (int i = 0; i < 10; i++) {
            g_sc_quads.clear();
            scr_trans(0);
            scr_trans(1);
            EXPECT_FALSE(g_sc_quads.empty()) << hold;
        }
        EXPECT_EQ(memcmp(before, rw_dat, sizeof before), 0) << hold;
        EXPECT_EQ(rw_dat[0].brw_ptr, rw31) << hold;
    }
    Game_pause = 0;
    EXE_flag = 0;
}

// A flash run of several passes restarts the flash script after each pass and
// goes back to the lit picture after the last.
TEST_F(Textures, Stage3FlashRunsAsManyPassesAsItsTableEntry) {
    const struct {
        s16 random;
        s8 passes;
    } cases[] = {{6, 2}, {12, 3}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.random);
        SetUp();
        LoadStage(3);
        g_sc_random = {c.random, 0};
        View(1, 0, 288);
        for (int i = 0; i < 44; i++) scr_trans(1);
        EXPECT_EQ(rw_dat[0].brw_ptr, rw31);
        EXPECT_EQ(stage_flash, c.passes);
        EXPECT_EQ(stage_ftimer, c.passes);
        for (int p = 1; p < c.passes; p++) {
            for (int i = 0; i < 4; i++) scr_trans(1);
            EXPECT_EQ(rw_dat[0].brw_ptr, rw31) << p;
            EXPECT_EQ(rw3col_ptr, rw31col) << p;
            EXPECT_EQ(stage_ftimer, c.passes - p) << p;
        }
        for (int i = 0; i < 4; i++) scr_trans(1);
        EXPECT_EQ(rw_dat[0].brw_ptr, rw30);
        EXPECT_EQ(rw3col_ptr, rw30col);
        EXPECT_EQ(stage_flash, 0);
    }
}

// On stage 10 only layer 1 is special: layer 0 draws its own chips plainly and
// steps nothing of layer 1's cycle.
TEST_F(Textures, Stage10DrawsItsOtherLayerPlainly) {
    LoadStage(10);
    View(0, 0, 16);
    const s8 timer = tirro_timer, ix = tirro_ix;
    for (int i = 0; i < 9; i++) {
        g_sc_quads.clear();
        scr_trans(0);
    }
    const sc_quad *q = QuadAt(256.0f, 112.0f);  // chip 158: row 7, column 2
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->tix, 158);
    EXPECT_EQ(q->list, "bg0");
    EXPECT_EQ(q->colour, 0xFFFFFFFFu);
    EXPECT_EQ(tirro_timer, timer);
    EXPECT_EQ(tirro_ix, ix);
}

TEST_F(Textures, Stage19PlaysItsGroupAndItsPlainChip) {
    LoadStage(19);
    EXPECT_EQ(tokusyu_stage, 3);
    EXPECT_EQ(rw_dat[1].rwgbix, 214);
    g_sc_random = {2, 5};  // pattern rw192, passes stage19_loop_tbl2[5]
    View(1, 0, 288);
    for (int i = 0; i < 26; i++) scr_trans(1);  // two passes of rw190: 2 + 8, then 8 + 8
    EXPECT_EQ(rw_dat[0].brw_ptr, rw192);
    EXPECT_EQ(stage_ftimer, stage19_loop_tbl2[5]);
}

TEST_F(Textures, EndingsPickTheirDrawingMode) {
    struct {
        s16 type;
        u8 mode;
    } cases[] = {{14, 5}, {15, 6}, {19, 7}, {3, 7}};
    for (auto &c : cases) {
        SetUp();
        g_sc_file = tex_file(8);
        bg_w.scrno = 1;
        Bg_Close();
        g_sc_calls.clear();
        Bg_Texture_Load_Ending(c.type);
        EXPECT_EQ(tokusyu_stage, c.mode) << c.type;
        EXPECT_EQ(ending_flag, 1);
        EXPECT_EQ(sc_calls_with("load"), (std::vector<std::string>{"load " + std::to_string(bgtex_ending_file[c.type]) + " 2 0"}));
        EXPECT_EQ(sc_calls_with("Push_ramcnt_key"), (std::vector<std::string>{"Push_ramcnt_key 77"}));
        EXPECT_EQ(bg_priority[3], 114);
    }
    EXPECT_EQ(sc_calls_with("tex1st ake").size(), 0u);
    SetUp();
    g_sc_file = tex_file(8);
    bg_w.scrno = 1;
    Bg_Texture_Load_Ending(14);
    EXPECT_EQ(sc_calls_with("tex3rd ake").size(), 24u);
    EXPECT_EQ(razmu_end_gbix[4], 108);
}

// Every ending's layer leaves the ending's own view matrix for its objects;
// ending 14's replacement sets show dawn-set chips over the top rows.
TEST_F(Textures, EndingLayersShowTheirReplacementsAndLeaveTheEndingsMatrix) {
    for (s16 type : {14, 15, 19, 3}) {
        SetUp();
        g_sc_file = tex_file(8);
        bg_w.scrno = 1;
        Bg_Close();
        Bg_Texture_Load_Ending(type);
        View(0, 0, 800);
        end_prm[0].bg_h_shift = 300;
        end_prm[0].bg_v_shift = 40;
        scr_trans(0);
        Vec3 p = {100.0f, 50.0f, 0.0f}, out;
        njCalcPoints(&BgMATRIX[1], &p, &out, 1);
        EXPECT_EQ(out.x, 100.0f - 300.0f) << type;
        EXPECT_EQ(out.y, 224.0f - 50.0f + 40.0f) << type;
    }
    // Chips 100, 102 and 108 on the top rows, 116 two rows down (-1: not shown).
    struct {
        u8 nosekae;
        int chip100, chip102, chip108, chip116;
    } cases[] = {{0, -1, -1, -1, -1}, {1, 416, 418, 420, 424}, {2, 432, 434, 436, -1}};
    SetUp();
    g_sc_file = tex_file(8);
    bg_w.scrno = 1;
    Bg_Texture_Load_Ending(14);
    auto shown = [this](s16 v, f32 x, f32 y) {
        View(0, 0, v);
        g_sc_quads.clear();
        scr_trans(0);
        const sc_quad *q = QuadAt(x, y);
        if (q) {
            EXPECT_EQ(q->list, "ake");
        }
        return q ? q->tix : -1;
    };
    for (auto &c : cases) {
        nosekae = c.nosekae;
        EXPECT_EQ(shown(800, 0, 0), c.chip100) << int(c.nosekae);
        EXPECT_EQ(shown(800, 256, 0), c.chip102) << int(c.nosekae);
        EXPECT_EQ(shown(800, 0, 128), c.chip108) << int(c.nosekae);
        EXPECT_EQ(shown(544, 0, 0), c.chip116) << int(c.nosekae);
    }
    nosekae = 0;
}

// The endings' frame selectors: ending 14's two groups (entries 0-11 by
// `g_kakikae`[0] and 12-19 by `g_kakikae`[1]) and ending 15's two groups
// (entries 0-7 by `c_kakikae` 1, 8-15 by 2) show the chosen element of
// their entry's script. The scripts here are the test's own.
TEST_F(Textures, EndingFrameSelectorsShowTheChosenElementOfTheirScript) {
    static const s16 dawn_a[] = {417, 419, 421}, rw_c[] = {425, 170, 429};
    static const s16 rw_a[] = {164, 165}, rw_b[] = {170, 171};
    auto shown = [this](s16 h, f32 x, f32 y, const char *list) {
        View(0, h, 800);
        g_sc_quads.clear();
        scr_trans(0);
        const sc_quad *q = QuadAt(x, y);
        if (q) {
            EXPECT_EQ(q->list, list);
        }
        return q ? q->tix : -1;
    };
    // Ending 14: chip 100 (entry 0) at the top left, chip 112 (entry 12)
    // on the second row four chips to the right; a chosen number among the
    // rewrite chips comes from them, others from the dawn set.
    struct {
        u8 g0, g1;
        int chip100, chip112;
    } g_cases[] = {{0, 0, -1, -1}, {1, 0, 421, -1}, {0, 1, -1, 170}, {1, 1, 421, 170}};
    SetUp();
    g_sc_file = tex_file(8);
    bg_w.scrno = 1;
    Bg_Texture_Load_Ending(14);
    ASSERT_EQ(rw_dat[0].rwgbix, 100);
    ASSERT_EQ(rw_dat[12].rwgbix, 112);
    rw_dat[0].brw_ptr = dawn_a;
    rw_dat[12].brw_ptr = rw_c;
    g_number[0] = 2;
    g_number[1] = 1;
    for (auto &c : g_cases) {
        g_kakikae[0] = c.g0;
        g_kakikae[1] = c.g1;
        EXPECT_EQ(shown(0, 0, 0, "ake"), c.chip100) << int(c.g0) << int(c.g1);
        EXPECT_EQ(shown(512, 0, 128, "rw"), c.chip112) << int(c.g0) << int(c.g1);
    }
    g_kakikae[0] = g_kakikae[1] = g_number[0] = g_number[1] = 0;

    // Ending 15: chip 100 (entry 0) and chip 108 (entry 8), from the
    // rewrite chips that follow the ending's one layer.
    struct {
        u8 sel;
        int chip100, chip108;
    } c_cases[] = {{0, -1, -1}, {1, 165, -1}, {2, -1, 171}};
    SetUp();
    g_sc_file = tex_file(8);
    bg_w.scrno = 1;
    Bg_Texture_Load_Ending(15);
    ASSERT_EQ(rw_dat[0].rwgbix, 100);
    ASSERT_EQ(rw_dat[8].rwgbix, 108);
    rw_dat[0].brw_ptr = rw_a;
    rw_dat[8].brw_ptr = rw_b;
    c_number = 1;
    for (auto &c : c_cases) {
        c_kakikae = c.sel;
        EXPECT_EQ(shown(0, 0, 0, "rw"), c.chip100) << int(c.sel);
        EXPECT_EQ(shown(0, 0, 128, "rw"), c.chip108) << int(c.sel);
    }
    c_kakikae = c_number = 0;
}

// The other endings' plain animations: fighters 2, 6 and 10 take their
// {first row, count} of the ending rewrite rows, on the rows' layers; the
// rest have none.
TEST_F(Textures, EndingPlainAnimationsTakeTheirFightersRows) {
    struct {
        s16 type;
        int first, count;
    } cases[] = {{2, 0, 16}, {6, 16, 8}, {10, 24, 16}, {3, 0, 0}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        g_sc_file = tex_file(8);
        bg_w.scrno = 1;
        Bg_Texture_Load_Ending(c.type);
        EXPECT_EQ(rw_num, c.count);
        EXPECT_EQ(rw_bg_flag[0], c.count > 0);
        for (int k = 0; k < c.count; k++) {
            const uintptr_t *row = edrw_data_tbl[c.first + k];
            EXPECT_EQ(rw_dat[k].bg_num, (u8)row[0]) << k;
            EXPECT_EQ(rw_dat[k].rwgbix, (s16)row[1]) << k;
            EXPECT_EQ(rw_dat[k].brw_ptr, (const s16 *)row[2]) << k;
            EXPECT_EQ(rw_dat[k].rw_cnt, ((const s16 *)row[2])[0]) << k;
            EXPECT_EQ(rw_dat[k].gbix, ((const s16 *)row[2])[1]) << k;
        }
    }
}

TEST_F(Textures, CloseReleasesEverythingAndHidesTheLayers) {
    LoadStage(7);
    g_sc_calls.clear();
    Bg_Close();
    EXPECT_EQ(sc_calls_with("texrel").size(), 7u);
    EXPECT_EQ(sc_calls_with("palrel"), (std::vector<std::string>{"palrel ake -1", "palrel akane -1"}));
    EXPECT_EQ(Screen_Switch, 0);
    EXPECT_EQ(tokusyu_stage, 0);
    EXPECT_EQ(rw_num, 0);
}

TEST_F(Textures, DawnOverlayCoversTheScreenInThreeStrips) {
    LoadStage(0);
    View(3, 0, 0);
    scr_trans(3);
    ASSERT_EQ(g_sc_quads.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(g_sc_quads[i].list, "ake");
        EXPECT_EQ(g_sc_quads[i].tix, i);
        EXPECT_EQ(g_sc_quads[i].x0, (f32)(128 * i));
        EXPECT_EQ(g_sc_quads[i].y1, 224.0f);
        EXPECT_EQ(g_sc_quads[i].z, 70.0f);
    }
}

}  // namespace
