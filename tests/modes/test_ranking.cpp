// The ranking tables (insertion, marks of both players) and the ranking
// screen's layout and timing, against recording fakes.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "RANKING.h"
#include "SYS_sub.h"
#include "Win.h"
#include "Entry.h"
#include "bg.h"
#include "rank_fakes.h"

namespace {

// Table `first` with the given scores, wins, CPU grades and grades per row;
// each row's name is its row number in letters (A A A, B B B ...).
void fill_table(int first, const std::vector<u32> &score, const std::vector<u16> &wins,
                const std::vector<s8> &cpu_grade, const std::vector<s8> &grade) {
    for (int r = 0; r < 5; r++) {
        RANK_DATA &d = Ranking_Data[first + r];
        memset(&d, 0, sizeof d);
        d.name[0] = d.name[1] = d.name[2] = (u8)(10 + r);
        d.score = score.empty() ? 0 : score[r];
        d.wins = wins.empty() ? 0 : wins[r];
        d.cpu_grade = cpu_grade.empty() ? 0 : cpu_grade[r];
        d.grade = grade.empty() ? 0 : grade[r];
    }
}

struct Run {
    u32 score;
    u8 coins;
    u16 wins;
    s16 cpu_grade;
    s8 grade;
};

// The candidate row alone, for the table functions that read it.
void candidate(int p, const Run &r) {
    memset(&Present_Data[p], 0, sizeof Present_Data[p]);
    Present_Data[p].score = r.score;
    Present_Data[p].wins = r.wins;
    Present_Data[p].cpu_grade = (s8)r.cpu_grade;
    Present_Data[p].grade = r.grade;
}

void set_run(int p, const Run &r) {
    Score[p][0] = r.score;
    Continue_Coin[p] = r.coins;
    Stock_Win_Record[p] = r.wins;
    judge_final[p][0].vs_cpu_grade[12] = r.cpu_grade;
    Best_Grade[p] = r.grade;
}

// Every table full of rows no run of the test beats, unless a case refills it.
void high_tables() {
    fill_table(RANK_SCORE, {900000, 800000, 700000, 600000, 500000}, {}, {}, {});
    fill_table(RANK_WINS, {}, {900, 800, 700, 600, 500}, {}, {});
    fill_table(RANK_CPU_GRADE, {9, 9, 9, 9, 9}, {}, {30, 30, 30, 30, 30}, {});
    fill_table(RANK_GRADE, {}, {9, 9, 9, 9, 9}, {}, {30, 30, 30, 30, 30});
}

class Tables : public ::testing::Test {
protected:
    void SetUp() override {
        rank_fakes_reset();
        high_tables();
        Clear_Disp_Ranking(0);
        Clear_Disp_Ranking(1);
    }
};

TEST_F(Tables, ClearDispRankingClearsBothArraysOfOnePlayer) {
    memset(Rank_In, 3, sizeof Rank_In);
    memset(Request_Disp_Rank, 3, sizeof Request_Disp_Rank);
    Clear_Disp_Ranking(1);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(Rank_In[1][k], -1);
        EXPECT_EQ(Request_Disp_Rank[1][k], -1);
        EXPECT_EQ(Rank_In[0][k], 3);
    }
}

TEST_F(Tables, ScoreEqualToTheLastRowStaysOutOnePointMoreEntersAtRowFour) {
    fill_table(RANK_SCORE, {500, 400, 300, 200, 100}, {}, {}, {});
    set_run(0, {100, 0, 0, 0, 0});
    EXPECT_EQ(Check_Ranking(0), 0);
    EXPECT_EQ(Rank_In[0][0], -1);
    EXPECT_EQ(Ranking_Data[4].score, 100u);
    EXPECT_EQ(Ranking_Data[4].name[0], 14);

    // The continue coins count as score: 99 + 2 beats 100.
    set_run(0, {99, 2, 0, 0, 0});
    Stock_My_char[0] = 7;
    Stock_Player_Color[0] = 3;
    Break_Com[0][0] = 1;
    EXPECT_EQ(Check_Ranking(0), 1);
    EXPECT_EQ(Rank_In[0][0], 4);
    const RANK_DATA &row = Ranking_Data[4];
    EXPECT_EQ(row.score, 101u);
    EXPECT_EQ(std::string((const char *)row.name, 3), std::string("\x16\x18\x1b")); // M O R
    EXPECT_EQ(row.player, 7);
    EXPECT_EQ(row.player_color, 3);
    EXPECT_EQ(row.all_clear, 1);
    EXPECT_EQ(Ranking_Data[3].score, 200u);
}

TEST_F(Tables, InsertionShiftsTheRowsBelowDown) {
    fill_table(RANK_SCORE, {500, 400, 300, 200, 100}, {}, {}, {});
    candidate(0, {450, 0, 0, 0, 0});
    EXPECT_EQ(Check_Sort_Score(0), 1);
    const u32 expect[5] = {500, 450, 400, 300, 200};
    for (int r = 0; r < 5; r++) EXPECT_EQ(Ranking_Data[r].score, expect[r]) << r;
}

// The partner's row of a listed table moves down when the new row lands on
// or above it; row 4 falls out.
TEST_F(Tables, PartnerRowMovesDownWhenOvertaken) {
    struct Case {
        s8 partner;
        u32 score; // lands on rows 0..4 of 500..100 (+1)
        s8 partner_after;
        s8 mine;
    } cases[] = {
        {2, 401, 3, 1}, // enters at row 1
        {2, 301, 3, 2}, // the same row
        {2, 201, 2, 3}, // below: stays
        {4, 101, -1, 4},
        {-1, 501, -1, 0},
    };
    for (const Case &c : cases) {
        SetUp();
        fill_table(RANK_SCORE, {500, 400, 300, 200, 100}, {}, {}, {});
        Rank_In[0][0] = c.partner;
        set_run(1, {c.score, 0, 0, 0, 0});
        EXPECT_EQ(Check_Ranking(1), 1);
        EXPECT_EQ(Rank_In[1][0], c.mine) << c.score;
        EXPECT_EQ(Rank_In[0][0], c.partner_after) << c.score;
    }
}

TEST_F(Tables, WinsTableMarksAndShiftsLikeScores) {
    fill_table(RANK_WINS, {}, {50, 40, 30, 20, 10}, {}, {});
    Rank_In[1][1] = 0;
    set_run(0, {0, 0, 50, 0, 0}); // a tie with row 0 does not displace it
    EXPECT_EQ(Check_Ranking(0), 1);
    EXPECT_EQ(Rank_In[0][1], 1);
    EXPECT_EQ(Rank_In[1][1], 0);
    EXPECT_EQ(Ranking_Data[RANK_WINS + 1].wins, 50);
    EXPECT_EQ(Ranking_Data[RANK_WINS + 4].wins, 20);
}

// Only a first place of the grade tables is marked, and it takes the
// partner's mark; a lower place is inserted without a mark.
TEST_F(Tables, GradeTablesMarkOnlyTheFirstPlace) {
    fill_table(RANK_CPU_GRADE, {100, 100, 100, 100, 100}, {}, {10, 8, 6, 4, 2}, {});
    Rank_In[1][2] = 0;
    set_run(0, {200, 0, 0, 10, 0});
    EXPECT_EQ(Check_Ranking(0), 1);
    EXPECT_EQ(Rank_In[0][2], 0);
    EXPECT_EQ(Rank_In[1][2], -1);
    EXPECT_EQ(Ranking_Data[RANK_CPU_GRADE].score, 200u);

    SetUp();
    fill_table(RANK_CPU_GRADE, {100, 100, 100, 100, 100}, {}, {10, 8, 6, 4, 2}, {});
    Rank_In[1][2] = 0;
    set_run(0, {0, 0, 0, 7, 0});
    EXPECT_EQ(Check_Ranking(0), 0);
    EXPECT_EQ(Rank_In[0][2], -1);
    EXPECT_EQ(Rank_In[1][2], 0);
    EXPECT_EQ(Ranking_Data[RANK_CPU_GRADE + 2].cpu_grade, 7);
    EXPECT_EQ(Ranking_Data[RANK_CPU_GRADE + 3].cpu_grade, 6);
}

TEST_F(Tables, TiesOfTheGradeTablesGoToTheSecondKey) {
    struct Case {
        s8 grade;
        u16 wins;
        s16 row;
    } cases[] = {{20, 6, 0}, {20, 5, 1}, {19, 99, 1}, {21, 0, 0}, {2, 0, -1}};
    for (const Case &c : cases) {
        SetUp();
        fill_table(RANK_GRADE, {}, {5, 5, 5, 5, 5}, {}, {20, 18, 16, 14, 12});
        candidate(0, {0, 0, c.wins, 0, c.grade});
        EXPECT_EQ(Check_Grade_Score(0, 0), c.row == 0) << (int)c.grade << " " << c.wins;
        EXPECT_EQ(Check_Sort_Grade(0), c.row) << (int)c.grade << " " << c.wins;
    }
    SetUp();
    fill_table(RANK_CPU_GRADE, {100, 100, 100, 100, 100}, {}, {10, 8, 6, 4, 2}, {});
    candidate(0, {100, 0, 0, 10, 0});
    EXPECT_EQ(Check_CPU_Grade_Score(0, 0), 0);
    EXPECT_EQ(Check_CPU_Grade_Score(0, 1), 1);
}

TEST_F(Tables, ARunThatEntersNoTableGetsNoEntry) {
    set_run(0, {10, 0, 1, 1, 1});
    RANK_DATA before[20];
    memcpy(before, Ranking_Data, sizeof before);
    EXPECT_EQ(Check_Ranking(0), 0);
    for (int k = 0; k < 4; k++) EXPECT_EQ(Rank_In[0][k], -1);
    EXPECT_EQ(memcmp(before, Ranking_Data, sizeof before), 0);
}

// ---------------------------------------------------------------------------
// The screen.

class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        rank_fakes_reset();
        high_tables();
        bg_w.bgw[0].xy[0].disp.pos = 512;
        bg_w.bgw[0].xy[1].disp.pos = 16;
    }
};

// Runs the screen from its first frame; answers the frame (1 = the layout
// frame) on which Ranking reported its end, or -1.
int frames_to_end(int limit, int *fade_frame) {
    *fade_frame = -1;
    Ranking(); // set-up
    for (int f = 1; f <= limit; f++) {
        size_t calls = g_rank_calls.size();
        s32 done = Ranking();
        for (size_t i = calls; i < g_rank_calls.size(); i++)
            if (g_rank_calls[i].rfind("SsBgmFadeOut", 0) == 0) *fade_frame = f;
        if (done) return f;
    }
    return -1;
}

TEST_F(Screen, GameOverEndsOnFrame332WithAPlayerRowAnd302Without) {
    struct Case {
        u8 p0, p1;
        int end;
    } cases[] = {{1, 99, 332}, {99, 4, 332}, {99, 99, 302}, {5, 255, 302}};
    for (const Case &c : cases) {
        SetUp();
        D_No[0] = 1;
        Rank_Type = RANK_WINS;
        Present_Rank[0] = c.p0;
        Present_Rank[1] = c.p1;
        int fade = 0;
        EXPECT_EQ(frames_to_end(400, &fade), c.end) << (int)c.p0 << " " << (int)c.p1;
        EXPECT_EQ(fade, c.end - 60);
        EXPECT_EQ(rank_calls_of("SsBgmFadeOut 546"), 1);
        // It keeps reporting the end while its caller repeats it.
        EXPECT_EQ(Ranking(), 1);
    }
    EXPECT_EQ(rank_calls_of("bg_etc_write 6"), 1);
    EXPECT_EQ(rank_calls_of("make_texcash_work 14"), 1);
}

TEST_F(Screen, GameOverObjectsAreStillAndTheScoreTableHasItsBackground) {
    D_No[0] = 1;
    Rank_Type = RANK_SCORE;
    Ranking();
    Ranking();
    EXPECT_EQ(rank_calls_of("bg_etc_write 1"), 1);
    ASSERT_FALSE(g_objs.empty());
    for (const Obj67 &o : g_objs) {
        EXPECT_EQ(o.motion, 5);
        EXPECT_EQ(o.time0, 180);
    }
    // The heading, then five rows; no column labels in this variant.
    EXPECT_EQ(g_objs[0].id, 24);
    EXPECT_EQ(g_objs[0].pattern, 4);
    EXPECT_EQ(g_objs[0].x, 512 - 143);
    EXPECT_EQ(g_objs[0].y, 16 + 32);
    EXPECT_EQ(g_objs[0].prio, 30);
}

// One score row and one wins row, object by object.
TEST_F(Screen, RowLayout) {
    RANK_DATA &s = Ranking_Data[0];
    s.name[0] = 10, s.name[1] = 11, s.name[2] = 12;
    s.score = 1203;
    s.cpu_grade = 5;
    s.grade = 9;
    s.all_clear = 1;
    s.player = 3;
    D_No[0] = 1;
    Rank_Type = RANK_SCORE;
    Ranking();
    Ranking();
    const s16 x = 512 - 104, y = 16 + 160;
    const std::vector<Obj67> row0 = {
        {26, x, y, 180, 10, 10, 5, 0},           {26, x + 24, y, 180, 11, 10, 5, 0},
        {26, x + 48, y, 180, 12, 10, 5, 0},      {26, x + 72 + 80, y, 180, 76, 10, 5, 0},
        {26, x + 72 + 96, y, 180, 77, 10, 5, 0}, {26, x + 72 + 112, y, 180, 75, 10, 5, 0},
        {26, x + 72 + 128, y, 180, 78, 10, 5, 0}, {26, x + 224, y, 180, 103, 10, 5, 0},
        {26, x + 236, y + 19, 180, 74, 10, 5, 0}, {26, x + 272, y + 16, 180, 50, 10, 5, 1},
    };
    ASSERT_GE(g_objs.size(), 1 + row0.size());
    for (size_t i = 0; i < row0.size(); i++) {
        const Obj67 &o = g_objs[1 + i], &e = row0[i];
        EXPECT_EQ(std::vector<int>({o.id, o.x, o.y, o.time0, o.pattern, o.prio, o.motion, o.col}),
                  std::vector<int>({e.id, e.x, e.y, e.time0, e.pattern, e.prio, e.motion, e.col}))
            << "object " << i;
    }
    // The next row lies 32 lower in y.
    EXPECT_EQ(g_objs[1 + row0.size()].y, y - 32);

    SetUp();
    RANK_DATA &w = Ranking_Data[RANK_WINS + 4];
    w.name[0] = w.name[1] = w.name[2] = 46;
    w.wins = 7;
    w.grade = 9;
    w.all_clear = 1;
    w.player = 0;
    D_No[0] = 1;
    Rank_Type = RANK_WINS;
    Ranking();
    Ranking();
    const s16 y4 = 16 + 160 - 4 * 32, pen = x + 72 + 16;
    const std::vector<Obj67> last(g_objs.end() - 7, g_objs.end());
    const std::vector<std::vector<int>> want = {
        {26, x + 48, y4, 46}, {26, pen + 38, y4, 137}, {24, pen + 72, y4, 6},
        {26, pen + 136, y4, 107}, {26, pen + 184, y4 + 16, 47},
    };
    // Name's last letter, the units digit, the label, the grade sign (no
    // all-clear mark off the score table) and the face.
    std::vector<std::vector<int>> got;
    for (size_t i = 2; i < last.size(); i++) got.push_back({last[i].id, last[i].x, last[i].y, last[i].pattern});
    EXPECT_EQ(got, want);
}

// Game over on a grade table: the champion group alone, at rest, with the
// emblem of that table's grade and its own closing label.
TEST_F(Screen, GameOverChampionOfTheGradeTable) {
    struct {
        s16 table;
        u8 emblem;
        int label;
    } cases[] = {{RANK_GRADE, 25, 3}, {RANK_CPU_GRADE, 21, 1}};
    for (auto &k : cases) {
        SetUp();
        RANK_DATA &c = Ranking_Data[k.table];
        c.grade = 25;
        c.cpu_grade = 21;
        c.wins = 12;
        c.score = 4567;
        D_No[0] = 1;
        Rank_Type = k.table;
        Ranking();
        Ranking();
        char portrait[64];
        snprintf(portrait, sizeof portrait, "effect_76_init 85 order 3 timer 1 dir %d", k.table);
        EXPECT_EQ(rank_calls_of(portrait), 1) << k.table;
        int emblems = 0, closing = 0, labels = 0;
        for (const Obj67 &o : g_objs) {
            if (o.id == 0) {
                emblems++;
                EXPECT_EQ(o.pattern, k.emblem) << k.table;
                EXPECT_EQ(o.x, 512 - 136);
                EXPECT_EQ(o.y, 16 + 60);
                EXPECT_EQ(o.motion, 6);
            } else {
                EXPECT_EQ(o.motion, 5);
            }
            if (o.id == 24 && o.x == 512 && o.y == 16 + 200) {
                labels++;
                closing += o.pattern == k.label;
            }
            EXPECT_NE(o.pattern, 4) << "no list heading";
        }
        EXPECT_EQ(emblems, 1) << k.table;
        EXPECT_EQ(labels, 1) << k.table;
        EXPECT_EQ(closing, 1) << k.table;
    }
}

TEST_F(Screen, AttractObjectsWaitThenSlideAndTheNextDemoIsQueued) {
    D_No[0] = 0;
    G_No[1] = 4;
    Rank_Type = RANK_SCORE;
    Ranking();
    EXPECT_EQ(rank_calls_of("effect_58_init 1 1 -1"), 1);
    EXPECT_EQ(Present_Rank[0], 99);
    Ranking();
    int right = 0, emblem = 0;
    for (const Obj67 &o : g_objs) {
        EXPECT_EQ(o.time0, 180);
        if (o.id == 0) {
            emblem++;
            EXPECT_EQ(o.motion, 2);
            EXPECT_EQ(o.x, 512 + 248); // the champion group 384 further right
        } else if (o.motion == 1) {
            right++;
            EXPECT_EQ(o.id, 24);
            EXPECT_TRUE(o.pattern == 0 || o.pattern == 1);
            EXPECT_EQ(o.y, 16 + 200);
        } else {
            EXPECT_EQ(o.motion, 0);
        }
    }
    EXPECT_EQ(right, 2);
    EXPECT_EQ(emblem, 1);
    EXPECT_EQ(rank_calls_of("effect_76_init 85 order 1 timer 180 dir 10"), 1);
    for (const char *c : {"Setup_Demo_PL", "Setup_Demo_Arts", "Setup_Demo_Stage", "Push_LDREQ_Queue_BG 0"})
        EXPECT_EQ(rank_calls_of(c), 1) << c;

    // At the loop's end (the game task's state 6 or above) no demo follows.
    SetUp();
    G_No[1] = 6;
    Rank_Type = RANK_WINS;
    Ranking();
    Ranking();
    EXPECT_EQ(rank_calls_of("Setup_Demo_PL"), 0);
    EXPECT_EQ(rank_calls_of("effect_76_init 85 order 1 timer 180 dir 15"), 1);
}

TEST_F(Screen, AttractEndsWithTheSwitchAfter660Frames) {
    D_No[0] = 0;
    Rank_Type = RANK_SCORE;
    g_switch_frames = 3;
    Ranking();
    Ranking();
    int start = -1;
    for (int f = 1; f <= 700; f++) {
        size_t calls = g_rank_calls.size();
        s32 done = Ranking();
        for (size_t i = calls; i < g_rank_calls.size(); i++)
            if (g_rank_calls[i] == "Switch_Screen_Init" && start < 0) start = f;
        if (done) {
            EXPECT_EQ(f, start + 4); // three switch frames, then the end
            break;
        }
    }
    EXPECT_EQ(start, 660);
    EXPECT_EQ(rank_calls_of("SsBgmFadeOut 1638"), 1);
    EXPECT_EQ(rank_calls_of("Clear_Personal_Data 0"), 1);
    EXPECT_EQ(rank_calls_of("Game01_Sub"), 1);
    EXPECT_EQ(Cover_Timer, 24);

    // In a demo of play (Demo_Flag) the personal data stays.
    SetUp();
    Demo_Flag = 1;
    for (int f = 0; f < 700; f++) Ranking();
    EXPECT_EQ(rank_calls_of("Clear_Personal_Data 0"), 0);
}

} // namespace
