// The after-image controller and its trail and burst images, over rows of
// the test's own and a history whose entry k stands at x 1000 + k.
#include <gtest/gtest.h>
#include <string.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "EFFECT.h"
#include "PAUSE.h"
#include "SLOWF.h"
#include "effe5.h"
#include "effect_fakes.h"
#include "fighter_work_fakes.h"

// The kinds the cases use, as the kinds' table gives them, and test rows.
static u16 ai_rows[39][10];
const u16 (&after_image_data)[39][10] = ai_rows;

namespace {

enum { ROW_OPPONENT_ENDS = 36, ROW_FOLLOW_BURST = 37, ROW_PRIORITY_9 = 38 };

void set_row(int k, std::initializer_list<u16> v) { std::copy(v.begin(), v.end(), ai_rows[k]); }

void reset(void) {
    fw_reset();
    memset(ai_rows, 0, sizeof ai_rows);
    set_row(0, {28, 14, 5, 3, 0, 80, 8, 0, 1, 4});
    set_row(1, {24, 11, 6, 2, 0, 4, 10, 0, 1, 4});
    set_row(4, {0, 0, 2, 2, 8, 3, 2, 0, 1, 0});
    set_row(11, {33, 30, 1, 2, 12, 3, 4, 0, 1, 4});
    set_row(16, {15, 0, 10, 2, 0, 4, 10, 0, 1, 0});
    set_row(20, {16, 0, 3, 3, 13, 211, 6, 0, 1, 0});
    set_row(33, {33, 32, 1, 2, 12, 3, 4, 0, 0, 0});
    set_row(ROW_OPPONENT_ENDS, {16, 0, 3, 3, 13, 0x01 | 0x04 | 0x08 | 0x20, 6, 0, 1, 0});
    set_row(ROW_FOLLOW_BURST, {28 | 0x20, 14, 5, 3, 0, 80, 8, 0, 1, 4});
    set_row(ROW_PRIORITY_9, {0, 0, 2, 2, 30, 1, 9, 0, 1, 0});
    plw[0].wu.routine_no[1] = 4;
    plw[0].sa->ok = -1;
    ASSERT_EQ(effect_E5_init(&plw[0]), 0);
}

void request(int kind) {
    plw[0].image_data_index = (s16)kind;
    plw[0].image_setup_flag = 2;
}

std::vector<WORK_Other *> images(s16 id) {
    std::vector<WORK_Other *> v;
    for (s16 ix = head_ix[3]; ix != -1; ix = EFFECT_SLOT(ix)->behind)
        if (EFFECT_SLOT(ix)->id == id) v.push_back(ef_slot(ix));
    return v;
}

WORK *controller(void) { return plw[0].illusion_work; }

// Passes list 3 until the kind has ended (at most `limit` passes); answers the
// pass numbers (1 the first) on which a new trail image appeared, and the
// pass on which the kind ended.
struct Trail {
    std::vector<int> made;
    int ended = 0;
};
Trail run_trail(int limit, const std::function<void(int)> &before = nullptr) {
    Trail t;
    std::vector<WORK_Other *> known;
    for (int p = 1; p <= limit; p++) {
        if (before) before(p);
        move_effect_work(3);
        for (WORK_Other *w : images(147))
            if (std::find(known.begin(), known.end(), w) == known.end()) known.push_back(w), t.made.push_back(p);
        if (p > 1 && plw[0].image_setup_flag == 0 && t.ended == 0) t.ended = p;
    }
    return t;
}

// A kind requested on a fresh pool, with one change made before its third
// pass: the pass on which it ends, per case (`set_up` runs before the request).
struct EndCase {
    const char *name;
    std::function<void()> change;
    int ended;
};
void expect_end_passes(int kind, const std::vector<EndCase> &cases, const std::function<void()> &set_up = nullptr) {
    for (const EndCase &c : cases) {
        reset();
        if (set_up) set_up();
        request(kind);
        Trail t = run_trail(16, [&c](int p) {
            if (p == 3) c.change();
        });
        EXPECT_EQ(t.ended, c.ended) << c.name;
    }
}

TEST(AfterImages, Kind4MakesATrailImageEveryTwoUnfrozenFramesForEightFrames) {
    reset();
    request(4);
    Trail t = run_trail(12);
    // Pass 1 starts the kind; images follow on the passes after.
    EXPECT_EQ(t.made, (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(t.ended, 9);
    for (int i = 0; i < 8; i++) move_effect_work(3);
    EXPECT_TRUE(images(147).empty());

    // Three frozen passes, by either flag, take no time from the kind.
    for (int flag = 0; flag < 2; flag++) {
        reset();
        request(4);
        t = run_trail(15, [flag](int p) {
            s16 frozen = (p >= 4 && p <= 6) ? 1 : 0;
            if (flag) Game_pause = (u8)frozen;
            else EXE_flag = frozen;
        });
        EXPECT_EQ(t.made, (std::vector<int>{2, 7, 9, 11})) << flag;
        EXPECT_EQ(t.ended, 12) << flag;
        EXE_flag = Game_pause = 0;
    }

    // Erased while it runs: the controller goes back to waiting on its next
    // pass and makes no more images.
    reset();
    request(4);
    t = run_trail(3);
    ASSERT_EQ(t.made, (std::vector<int>{2}));
    erase_after_images(&plw[0], 0);
    for (int p = 0; p < 6; p++) {
        size_t before = images(147).size();
        move_effect_work(3);
        EXPECT_LE(images(147).size(), before) << "pass " << p;
    }
    EXPECT_EQ(controller()->routine_no[0], 0);
}

TEST(AfterImages, TrailImagesLiveTheirCountTimesInterval) {
    reset();
    request(4);
    move_effect_work(3);
    move_effect_work(3);  // the first image
    ASSERT_EQ(images(147).size(), 1u);
    s16 slot = images(147)[0]->wu.myself;
    int drawn = 0, passes = 0;
    while (EFFECT_SLOT(slot)->be_flag && EFFECT_SLOT(slot)->id == 147 && passes < 20) {
        ef_draws.clear();
        move_effect_work(3);
        passes++;
        drawn += (int)std::count(ef_draws.begin(), ef_draws.end(), "draw " + std::to_string(slot));
    }
    // Set-up pass, three drawn passes, the fourth ends it, then two to free.
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(passes, 7);
}

// A trail image of a kind with the follow flag (kind 11) takes the fighter's
// position on every pass; one without it (kind 4) stays where it was made.
TEST(AfterImages, TrailImagesWithTheFollowFlagKeepToTheFighter) {
    for (int kind : {11, 4}) {
        reset();
        request(kind);
        move_effect_work(3);
        move_effect_work(3);  // the first image
        ASSERT_FALSE(images(147).empty()) << kind;
        WORK *img = &images(147)[0]->wu;
        move_effect_work(3);  // its first pass places it from the history
        s16 made_at = img->position_x;
        ASSERT_EQ(made_at, 1000) << kind;
        plw[0].wu.xyz[0].disp.pos = 777;
        plw[0].wu.xyz[1].disp.pos = 33;
        move_effect_work(3);
        ASSERT_EQ(img->id, 147) << kind;
        EXPECT_EQ(img->position_x, kind == 11 ? 777 : made_at) << kind;
        EXPECT_EQ(img->xyz[1].disp.pos == 33, kind == 11) << kind;
    }
    // A pause keeps a following image on its fighter without ageing it; the
    // pause display's own hold (129) skips the image's logic altogether.
    for (u8 pause : {1, 129}) {
        reset();
        request(11);
        move_effect_work(3);
        move_effect_work(3);
        WORK *img = &images(147)[0]->wu;
        move_effect_work(3);
        s16 life = img->dir_timer;
        plw[0].wu.xyz[0].disp.pos = 777;
        Game_pause = pause;
        move_effect_work(3);
        Game_pause = 0;
        EXPECT_EQ(img->position_x, pause == 1 ? 777 : 1000) << (int)pause;
        EXPECT_EQ(img->dir_timer, life) << (int)pause;
    }
}

TEST(AfterImages, Kind4EndsWhenTheFightersStateChanges) {
    for (int element : {1, 2}) {
        reset();
        request(4);
        Trail t = run_trail(6, [element](int p) {
            if (p == 3) plw[0].wu.routine_no[element] = (s16)(plw[0].wu.routine_no[element] + 1);
        });
        EXPECT_EQ(t.ended, 3) << element;
    }
}

TEST(AfterImages, Kind20EndsOnItsDurationOrItsEndBits) {
    const std::vector<EndCase> cases = {
        {"nothing", [] {}, 14},
        {"state element 2", [] { plw[0].wu.routine_no[2] = 7; }, 3},
        {"no longer attacking", [] { plw[0].wu.routine_no[1] = 0; }, 3},
        {"own kind of move", [] { plw[0].wu.kind_of_waza = 9; }, 3},
        {"round decided", [] { pcon_dp_flag = 1; }, 3},
        {"opponent's kind of move (not an end bit)", [] { plw[1].wu.kind_of_waza = 9; }, 14},
        {"super art over (not an end bit)", [] { plw[0].sa->ok = 0; }, 14},
    };
    expect_end_passes(20, cases);
}

// Kind 11 keeps running through a change of the fighter's state while it
// stays attacking with element 3 at 0; any other change ends it as end bit
// 0x02 says.
TEST(AfterImages, Kind11KeepsThroughItsOwnAttacksSteps) {
    const std::vector<EndCase> cases = {
        {"nothing", [] {}, 13},
        {"element 2, still attacking at element 3 0", [] { plw[0].wu.routine_no[2] = 7; }, 13},
        {"element 2 with element 3 at 1", [] { plw[0].wu.routine_no[2] = 7, plw[0].wu.routine_no[3] = 1; }, 3},
        {"no longer attacking", [] { plw[0].wu.routine_no[1] = 1; }, 3},
    };
    expect_end_passes(11, cases);
}

// The end bits that read the super art and the opponent: the super art no
// longer running, the opponent neither throwing nor attacking, the
// opponent's kind of move changed.
TEST(AfterImages, EndBitsOnTheSuperArtAndTheOpponent) {
    const std::vector<EndCase> cases = {
        {"nothing", [] {}, 14},
        {"super art over", [] { plw[0].sa->ok = 0; }, 3},
        {"opponent no longer throwing", [] { plw[1].wu.routine_no[1] = 1; }, 3},
        {"opponent from throwing to attacking", [] { plw[1].wu.routine_no[1] = 4; }, 14},
        {"opponent's kind of move", [] { plw[1].wu.kind_of_waza = 9; }, 3},
        {"own kind of move (not an end bit)", [] { plw[0].wu.kind_of_waza = 9; }, 14},
    };
    expect_end_passes(ROW_OPPONENT_ENDS, cases, [] { plw[1].wu.routine_no[1] = 2; });
}

struct Burst {
    std::vector<int> entries, ranks, x, z;
};
Burst burst_state(void) {
    Burst b;
    for (WORK_Other *w : images(148)) {
        if (w->wu.routine_no[0] != 1) continue;
        b.entries.push_back(w->wu.type);
        b.ranks.push_back(w->wu.rl_waza);
        b.x.push_back(w->wu.position_x);
        b.z.push_back(w->wu.position_z);
    }
    return b;
}

TEST(AfterImages, BurstPlacesImagesAtHistoryEntriesByRank) {
    reset();
    request(0);
    move_effect_work(3);
    move_effect_work(3);
    move_effect_work(3);
    Burst b = burst_state();
    EXPECT_EQ(b.entries, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(b.ranks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.x, (std::vector<int>{1005, 1010, 1015}));
    EXPECT_EQ(b.z, (std::vector<int>{31, 32, 33}));
    EXPECT_EQ(images(148)[0]->wu.cg_number, 5005);
    EXPECT_EQ(images(148)[0]->wu.extra_col, 504);  // colour row 14 + rank 1 - 1
    EXPECT_EQ(images(148)[2]->wu.my_bright_level, 7);
    // Kind 0 carries the metamorphosis switch: a transformed fighter's images
    // take the other side's colour of the row.
    reset();
    plw[0].metamorphose = 1;
    request(0);
    for (int i = 0; i < 3; i++) move_effect_work(3);
    ASSERT_NE(after_image_color[14][1], after_image_color[14][0]);
    EXPECT_EQ(images(148)[0]->wu.extra_col, after_image_color[14][1]);
    plw[0].metamorphose = 0;

    reset();
    request(ROW_FOLLOW_BURST);
    plw[0].wu.xyz[0].disp.pos = 77;
    for (int i = 0; i < 3; i++) move_effect_work(3);
    b = burst_state();
    EXPECT_EQ(b.entries, (std::vector<int>{0, 5, 10}));
    EXPECT_EQ(b.ranks, (std::vector<int>{0, 1, 2}));
    // One frame newer: the fighter itself, then entries 4 and 9.
    EXPECT_EQ(b.x, (std::vector<int>{77, 1004, 1009}));
}

TEST(AfterImages, ABurstCollapsesByItsRanksOnceTheKindEnds) {
    reset();
    request(0);
    for (int i = 0; i < 3; i++) move_effect_work(3);
    plw[0].wu.kind_of_waza = 4;  // end bit 0x40
    std::vector<std::vector<int>> seen;
    for (int i = 0; i < 6; i++) {
        move_effect_work(3);
        seen.push_back(burst_state().entries);
    }
    // The controller, first on the list, ends the kind before the images move.
    std::vector<std::vector<int>> want = {{4, 8, 12}, {3, 6, 9}, {2, 4, 6}, {1, 2, 3}, {}, {}};
    EXPECT_EQ(seen, want);
    // The pause display's hold (129) stops the collapse for its frames.
    reset();
    request(0);
    for (int i = 0; i < 3; i++) move_effect_work(3);
    plw[0].wu.kind_of_waza = 4;
    move_effect_work(3);
    ASSERT_EQ(burst_state().entries, (std::vector<int>{4, 8, 12}));
    Game_pause = 129;
    move_effect_work(3);
    Game_pause = 0;
    EXPECT_EQ(burst_state().entries, (std::vector<int>{4, 8, 12}));
    move_effect_work(3);
    EXPECT_EQ(burst_state().entries, (std::vector<int>{3, 6, 9}));
}

// Collapsed images hide and are freed two passes later, but first wait,
// hidden, while the opponent is in the first steps of being hit (not when the
// fighter control's step 0 is 2).
TEST(AfterImages, CollapsedBurstImagesWaitOutTheOpponentsFirstHitSteps) {
    struct Case {
        bool opponent_hit;
        s16 control_step;
        int held;  // passes the hidden images wait before their last two
    } cases[] = {{false, 0, 0}, {true, 0, 4}, {true, 2, 0}};
    for (const Case &c : cases) {
        reset();
        request(0);
        for (int i = 0; i < 3; i++) move_effect_work(3);
        plw[0].wu.kind_of_waza = 4;  // end bit 0x40
        pcon_rno[0] = c.control_step;
        if (c.opponent_hit) {
            plw[1].wu.routine_no[0] = 4;
            plw[1].wu.routine_no[1] = 1;
            plw[1].wu.routine_no[3] = 1;
        }
        for (int i = 0; i < 5; i++) move_effect_work(3);  // collapsed on the fifth
        ASSERT_EQ(images(148).size(), 3u) << c.opponent_hit << c.control_step;
        for (WORK_Other *w : images(148)) EXPECT_EQ(w->wu.disp_flag, 0);
        for (int i = 0; i < c.held; i++) move_effect_work(3);
        EXPECT_EQ(images(148).size(), 3u) << c.opponent_hit << c.control_step;
        if (c.held) plw[1].wu.routine_no[3] = 2;  // past the first steps
        move_effect_work(3);
        EXPECT_EQ(images(148).size(), 3u) << c.opponent_hit << c.control_step;
        move_effect_work(3);
        EXPECT_EQ(images(148).size(), 0u) << c.opponent_hit << c.control_step;
        memset(plw[1].wu.routine_no, 0, sizeof plw[1].wu.routine_no);
        pcon_rno[0] = 0;
    }
}

TEST(AfterImages, PriorityDecidesWhetherANewRequestReplacesTheKind) {
    reset();
    request(1);  // priority 10, a trail
    for (int i = 0; i < 3; i++) move_effect_work(3);
    ASSERT_EQ(controller()->waku_work_index, 1);
    request(11);  // priority 4
    move_effect_work(3);
    EXPECT_EQ(controller()->waku_work_index, 1);
    EXPECT_EQ(controller()->routine_no[0], 1);

    size_t before = images(147).size();
    ASSERT_GE(before, 1u);
    request(ROW_PRIORITY_9);
    move_effect_work(3);
    EXPECT_EQ(controller()->routine_no[0], 0);
    move_effect_work(3);
    EXPECT_EQ(controller()->waku_work_index, ROW_PRIORITY_9);
    EXPECT_GE(images(147).size(), before);  // the old images run on
}

TEST(AfterImages, Kind11BlockingRunsAsKind33) {
    reset();
    plw[0].kind_of_blocking = 2;
    request(11);
    move_effect_work(3);
    EXPECT_EQ(controller()->waku_work_index, 33);
    EXPECT_EQ(ef_calls.back(), "coltrans 1 4");  // colour row 32, side 0 into row 4
}

TEST(AfterImages, StrikingImagesAttackWithAQuarterOfTheRecordedPower) {
    reset();
    zanzou_table[0][10].hit_ix = 6;
    zanzou_table[0][10].renew = -12;
    zanzou_table[0][10].kowaza = 3;
    request(16);  // burst, striking, behind, entries 10 and 20
    for (int i = 0; i < 3; i++) move_effect_work(3);
    std::vector<WORK_Other *> im = images(148);
    ASSERT_EQ(im.size(), 2u);
    WORK *w = &im[0]->wu;
    EXPECT_EQ(w->work_id, 8);
    EXPECT_EQ(w->att.pow, 1);
    EXPECT_EQ(w->att.dipsw, 1);
    EXPECT_EQ(w->att.guard, 0x3F);
    EXPECT_EQ(w->att.piyo, 0);
    EXPECT_EQ(w->kezuri_pow, 0);
    EXPECT_EQ(w->at_koa, 3);
    EXPECT_EQ(w->position_z, 29);  // behind: depth - rank 1
    std::vector<std::string> hits;
    for (const std::string &s : ef_calls)
        if (s.rfind("hit ", 0) == 0 || s.rfind("zanzou ", 0) == 0) hits.push_back(s);
    // Entry 10 has a box set and is queued; entry 20 has none.
    std::string slot = std::to_string(im[0]->wu.myself);
    EXPECT_NE(std::find(hits.begin(), hits.end(), "zanzou 12 6"), hits.end());
    EXPECT_NE(std::find(hits.begin(), hits.end(), "hit " + slot), hits.end());
    EXPECT_EQ(std::find(hits.begin(), hits.end(), "hit " + std::to_string(im[1]->wu.myself)), hits.end());

    fw_recorded_pow = 9;
    move_effect_work(3);
    EXPECT_EQ(w->att.pow, 2);
}

TEST(AfterImages, HiddenOrStoppedFightersImagesAgeUndrawn) {
    // A burst's images are not drawn either.
    for (int hide : {0, 1}) {
        reset();
        request(0);
        for (int i = 0; i < 3; i++) move_effect_work(3);
        ASSERT_EQ(images(148).size(), 3u);
        if (hide) plw[0].wu.disp_flag = 0;
        else plw[0].sa_stop_flag = 1;
        ef_draws.clear();
        move_effect_work(3);
        EXPECT_TRUE(ef_draws.empty()) << hide;
    }
    for (int hide : {0, 1}) {
        reset();
        request(4);
        move_effect_work(3);
        move_effect_work(3);
        ASSERT_EQ(images(147).size(), 1u);
        WORK *w = &images(147)[0]->wu;
        move_effect_work(3);  // set-up
        s16 life = w->dir_timer;
        if (hide) plw[0].wu.disp_flag = 0;
        else plw[0].sa_stop_flag = 1;
        ef_draws.clear();
        move_effect_work(3);
        EXPECT_EQ(w->dir_timer, life - 1);
        EXPECT_EQ(std::count(ef_draws.begin(), ef_draws.end(), "draw " + std::to_string(w->myself)), 0);
    }
}

}  // namespace

namespace {

// A data byte names a row {who, kind}: who 0 asks the fighter itself, 1 its
// opponent, 2 both; bytes past the table ask nothing. Erasing clears the
// fighter's (0), the opponent's (1) or both requests (any other value).
TEST(AfterImages, RequestsAndErasesNameTheFighterItsOpponentOrBoth) {
    struct Case {
        s16 data;
        s32 result;
        s16 self_kind, opp_kind;  // -1: no request
    } asks[] = {{1, 0, 0, 0}, {2, 0, 4, -1}, {5, 0, -1, 3}, {12, 0, 18, -1}, {13, -1, -1, -1}, {-1, -1, -1, -1}};
    for (const Case &c : asks) {
        reset();
        for (PLW &p : plw) p.image_setup_flag = 0, p.image_data_index = 99;
        EXPECT_EQ(setup_after_images(&plw[0], c.data), c.result) << c.data;
        EXPECT_EQ(plw[0].image_setup_flag, c.self_kind < 0 ? 0 : 2) << c.data;
        EXPECT_EQ(plw[0].image_data_index, c.self_kind < 0 ? 99 : c.self_kind) << c.data;
        EXPECT_EQ(plw[1].image_setup_flag, c.opp_kind < 0 ? 0 : 2) << c.data;
        EXPECT_EQ(plw[1].image_data_index, c.opp_kind < 0 ? 99 : c.opp_kind) << c.data;
    }
    struct Erase {
        s16 who;
        u8 self, opp;  // flags left
    } erases[] = {{0, 0, 1}, {1, 1, 0}, {2, 0, 0}, {7, 0, 0}};
    for (const Erase &e : erases) {
        reset();
        plw[0].image_setup_flag = plw[1].image_setup_flag = 1;
        EXPECT_EQ(erase_after_images(&plw[0], e.who), 0);
        EXPECT_EQ(plw[0].image_setup_flag, e.self) << e.who;
        EXPECT_EQ(plw[1].image_setup_flag, e.opp) << e.who;
    }
}

// A killed controller clears its fighter's request, idle or running, and is
// freed on the pass after.
TEST(AfterImages, AKilledControllerClearsTheRequestAndIsFreed) {
    for (bool running : {false, true}) {
        reset();
        if (running) {
            request(4);
            move_effect_work(3);
            ASSERT_EQ(plw[0].image_setup_flag, 1);
        } else {
            move_effect_work(3);
            plw[0].image_setup_flag = 2;  // a request the controller has not taken yet
        }
        WORK *c = controller();
        int in_use = 128 - frwctr;
        c->dead_f = 1;
        move_effect_work(3);
        EXPECT_EQ(plw[0].image_setup_flag, 0) << running;
        EXPECT_EQ(128 - frwctr, in_use) << running;
        move_effect_work(3);
        EXPECT_EQ(128 - frwctr, in_use - 1) << running;
        EXPECT_EQ(c->be_flag, 0) << running;
    }
}

}  // namespace

// End bit 0x10 reads the fighter itself: throwing or attacking keeps the
// kind, anything else ends it.
TEST(AfterImages, EndBitOnTheFightersOwnThrowOrAttack) {
    enum { ROW_OWN_ENDS = 35 };
    const std::vector<EndCase> cases = {
        {"nothing (attacking)", [] {}, 14},
        {"from attacking to throwing", [] { plw[0].wu.routine_no[1] = 2; }, 14},
        {"no longer attacking", [] { plw[0].wu.routine_no[1] = 1; }, 3},
    };
    expect_end_passes(ROW_OWN_ENDS, cases, [] { set_row(ROW_OWN_ENDS, {16, 0, 3, 3, 13, 0x01 | 0x10, 6, 0, 1, 0}); });
}
