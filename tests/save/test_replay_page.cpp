// The replay page over the real bridge and SQLite: the slot list, moving,
// loading by either player, saving with the overwrite question, the messages,
// and a save that the file refuses.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>

#include "Game.h"
#include "ks_input.h"
#include "page_test.h"
#include "store/ks_replay_page.h"
#include "store/ks_save.h"
#include "store/ks_store_game.h"

namespace {

enum { UP = 1, DOWN = 2, CONFIRM = 0x100, CANCEL = 0x200 };

// Runs the page one call at a time: open() starts it, and each frame() sets the keys, forgets the
// previous drawing and calls it again. The page keeps its cursor, messages and listing between
// calls, so the order of frames within a test matters.
class ReplayPage : public PageTest {
public:
    void SetUp() override {
        PageTest::SetUp();
        // Save times are drawn as local time. With the zone fixed, 1700000000 reads 2023-11-14
        // 22:13 on any machine; tzset makes the C library take up the change.
        setenv("TZ", "UTC", 1);
        tzset();
        Present_Mode = 1;
        // A save takes its options and directions from the set in use, which Present_Mode makes
        // set 1.
        save_w[1] = Game_Default_Data;
        system_dir[1] = Dir_Default_Data;
        // The page saves the game information found in entry 10. Fighters 6 and 9 are stored by no
        // test directly, so finding them in a slot proves that the page wrote it.
        Rep_Game_Infor[10] = valid_replay(6, 9).game_infor;
        // The recording the page saves: its round lags as the recorder sets them.
        memset(Replay_w.lag, 1, sizeof Replay_w.lag);
    }
    // Slots count from 0 here and from 1 on the screen: store(3, ...) fills the row drawn as 04. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void store(int slot, int p1, int p2) {
        _REPLAY_W r = valid_replay(p1, p2);
        ASSERT_EQ(ks_store_write_replay(db.c_str(), (unsigned)slot, &r), 0);
    }
    // A first argument of 1 starts the page afresh; the second chooses saving (1) or loading (0)
    // and is kept for frame(). The answer 1 means that the page goes on.
    void open(int save) {
        mode = save;
        ASSERT_EQ(ks_replay_page(1, save), 1);
    }
    // One frame with these new presses of players 1 and 2.
    int frame(uint16_t p1 = 0, uint16_t p2 = 0) {
        // The second word of each player holds the keys of the frame before. Cleared, it makes
        // each bit given here a new press, even the same button twice running.
        PLsw[0][0] = p1;
        PLsw[0][1] = 0;
        PLsw[1][0] = p2;
        PLsw[1][1] = 0;
        g_texts.clear();
        g_calls.clear();
        return ks_replay_page(0, mode);
    }
    // The slot number under the cursor, read from the drawing.
    std::string cursor_number(void) {
        // The chosen row's number is drawn at x 32 with attribute 4, the others with 6. The result
        // is empty when no such text was drawn.
        for (const text_draw &t : g_texts)
            if (t.x == 32 && t.atr == 4) return t.text;
        return "";
    }
    int mode = 0;
};

// Loading starts on the first slot that holds a replay, or on 01 when there is none; saving starts
// on 01 even when later slots are filled.
TEST_F(ReplayPage, LoadOpensOnTheFirstReplay) {
    open(0);
    frame();
    EXPECT_EQ(cursor_number(), "01");
    store(3, 1, 2);
    store(7, 3, 4);
    open(0);
    frame();
    EXPECT_EQ(cursor_number(), "04");
    open(1);
    frame();
    EXPECT_EQ(cursor_number(), "01");
}

TEST_F(ReplayPage, CursorWraps) {
    open(1);
    EXPECT_EQ(frame(UP), 1);
    EXPECT_EQ(cursor_number(), "10");
    EXPECT_EQ(g_calls[0], "SE_cursor_move");
    EXPECT_EQ(frame(DOWN), 1);
    EXPECT_EQ(cursor_number(), "01");
    // A held key is not pressed again.
    PLsw[0][1] = DOWN;
    PLsw[0][0] = DOWN;
    g_texts.clear();
    // Called directly because frame() would clear the previous frame's keys, and the held key
    // would count as a new press.
    ks_replay_page(0, 1);
    EXPECT_EQ(cursor_number(), "01");
}

TEST_F(ReplayPage, DrawsTheList) {
    store(0, 14, 19);
    store(2, 0, 1);
    ASSERT_EQ(ks_fx_sql(db, "UPDATE replay SET saved_at=1700000000 WHERE slot=0"), 0);
    ASSERT_EQ(ks_fx_sql(db, "UPDATE replay SET saved_at=0 WHERE slot=2"), 0);
    store(4, 0, 1);
    ASSERT_EQ(ks_fx_sql(db, "UPDATE replay SET p1_char=25 WHERE slot=4"), 0);
    // Opening the page reads and checks the slots, so the refusal of slot 4 is logged here and not
    // by the frame that draws it.
    testing::internal::CaptureStderr();
    open(0);
    testing::internal::GetCapturedStderr();
    frame();
    const text_draw *title = find_text("LOAD REPLAY");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x, 104);
    EXPECT_EQ(title->y, 22);
    EXPECT_EQ(title->atr, 9);
    EXPECT_EQ(title->scale, 1.5f);
    EXPECT_EQ(title->gr, 2);
    // Each line is x, y, attribute and text. Rows stand 15 apart from y 50, so slot 4 is at 50 + 4
    // * 15 = 110. Only the first five slots are compared.
    std::vector<std::string> want = {
        "104 22 9 LOAD REPLAY", "32 50 4 01",    "64 50 4 ISKARN VS CAVET", "232 50 4 2023-11-14 22:13",
        "32 65 6 02",    "64 65 9 NO DATA",
        "32 80 6 03",    "64 80 6 VOSK VS TAVEN",  // saved_at 0: no time
        "32 95 6 04",    "64 95 9 NO DATA",
        "32 110 6 05",   "64 110 9 DAMAGED DATA",  // a fighter no game has
    };
    std::vector<std::string> lines = drawn_lines();
    // Has to stop the test on a short list, or the iterator range below would run past its end.
    ASSERT_GE(lines.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + (long)want.size()), want);
    EXPECT_EQ(lines.back(), "124 208 9 A: LOAD   B: BACK");
    EXPECT_EQ(g_calls[0], "blend");
    EXPECT_EQ(g_calls[2], "Akaobi");
}

TEST_F(ReplayPage, LoadingByEitherPlayer) {
    store(5, 8, 11);
    struct {
        uint16_t p1, p2;
        int chooser;
    } cases[] = {{0, CONFIRM, 1}, {CONFIRM, CONFIRM, 0}, {CONFIRM, 0, 0}};
    for (auto &c : cases) {
        memset(&Replay_w, 0, sizeof Replay_w);
        // 9 is neither player, so the value found afterwards was set by this choice. When both
        // press in one frame, player 0 is the chooser.
        D_007AA5EF = 9;
        open(0);
        EXPECT_EQ(frame(c.p1, c.p2), 0);
        EXPECT_EQ(D_007AA5EF, c.chooser);
        EXPECT_EQ(Replay_w.game_infor.player_infor[1].my_char, 11);
        // The whole list is one sound: the frame that ends the page makes none of the calls noted
        // when the list is drawn.
        EXPECT_EQ(g_calls, std::vector<std::string>{"SE_selected"});
    }
    // Cancel leaves the page.
    open(0);
    EXPECT_EQ(frame(CANCEL), -1);
}

// Slot 0 is empty and slot 1 damaged. The first case confirms without moving, so it also shows
// that a damaged slot is not taken as the first replay to open on.
TEST_F(ReplayPage, UnloadableSlotsShowWhy) {
    store(1, 2, 3);
    ASSERT_EQ(ks_fx_sql(db, "UPDATE replay SET stage=99 WHERE slot=1"), 0);
    testing::internal::CaptureStderr();
    open(0);
    testing::internal::GetCapturedStderr();
    struct {
        uint16_t move;
        const char *message;
        int x;
    } cases[] = {{0, "THERE IS NO REPLAY HERE.", 96}, {DOWN, "THIS REPLAY IS DAMAGED.", 100}};
    for (auto &c : cases) {
        if (c.move) frame(c.move);
        EXPECT_EQ(frame(CONFIRM), 1);
        EXPECT_EQ(g_calls[0], "SE_dir_cursor_move");
        const text_draw *m = find_text(c.message);
        ASSERT_NE(m, nullptr) << c.message;
        EXPECT_EQ(m->x, c.x);
        EXPECT_EQ(m->y, 208);
        EXPECT_EQ(m->atr, 4);
        // Ninety frames in all, the confirm frame included.
        for (int i = 1; i < 90; i++) {
            frame();
            ASSERT_NE(find_text(c.message), nullptr) << i;
        }
        frame();
        EXPECT_EQ(find_text(c.message), nullptr);
        EXPECT_NE(find_text("A: LOAD   B: BACK"), nullptr);
    }
}

// A replay listed when the page opened but gone or damaged when it is
// chosen is not played: the game's replay record stays as it was.
TEST_F(ReplayPage, AReplayLostAfterTheListingIsNotPlayed) {
    const char *changes[] = {"DELETE FROM replay WHERE slot=0", "UPDATE replay SET stage=99 WHERE slot=0"};
    for (const char *change : changes) {
        // Writing the slot again undoes the change made by the round before.
        store(0, 2, 3);
        open(0);
        ASSERT_EQ(ks_fx_sql(db, change), 0) << change;
        // Other fighters than the stored ones, so even a partly copied replay would show in the
        // comparison.
        Replay_w = valid_replay(7, 8);
        _REPLAY_W before = Replay_w;
        testing::internal::CaptureStderr();
        EXPECT_EQ(frame(CONFIRM), 1) << change;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(memcmp(&Replay_w, &before, sizeof Replay_w), 0) << change;
        ASSERT_FALSE(g_calls.empty());
        EXPECT_EQ(g_calls[0], "SE_dir_cursor_move") << change;
        // The same message for both changes: a load that fails after the listing does not tell a
        // damaged replay from a missing one.
        EXPECT_NE(find_text("THERE IS NO REPLAY HERE."), nullptr) << change;
    }
}

TEST_F(ReplayPage, SavingAsksBeforeOverwriting) {
    store(0, 1, 2);
    open(1);
    EXPECT_EQ(frame(CONFIRM), 1);
    EXPECT_EQ(g_calls[0], "SE_selected");
    EXPECT_NE(find_text("YES: A   NO: B"), nullptr);
    // The question blinks with bit 4 of the page's call counter.
    int shown = 0;
    // Bit 4 turns over every 16 calls, so any 32 calls in a row hold 16 with the question shown,
    // wherever the counter stood at the start.
    for (int i = 0; i < 32; i++) {
        frame();
        shown += find_text("OVERWRITE THIS REPLAY ?") != nullptr;
    }
    EXPECT_EQ(shown, 16);
    // The cursor must stay put while the question is open, or the answer would apply to another
    // slot than the one asked about.
    frame(UP);
    EXPECT_EQ(cursor_number(), "01");
    EXPECT_EQ(frame(CANCEL), 1);
    EXPECT_EQ(g_calls[0], "SE_dir_cursor_move");
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT p0_char FROM replay WHERE slot=0"), 1);

    // After the cancel the question has to be asked anew: this press opens it and the next one
    // answers yes.
    frame(CONFIRM);
    EXPECT_EQ(frame(CONFIRM), 1);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT p0_char FROM replay WHERE slot=0"), 6);
    EXPECT_NE(find_text("REPLAY SAVED."), nullptr);
    EXPECT_NE(find_text("GORRM VS KAMBU"), nullptr);
    // The message lasts 60 frames, the saving one and these 59. Presses during it do nothing, and
    // the call after it closes the page with 0.
    for (int i = 1; i < 60; i++) ASSERT_EQ(frame(CONFIRM), 1) << i;
    EXPECT_EQ(frame(), 0);
}

TEST_F(ReplayPage, AnEmptySlotIsSavedAtOnce) {
    open(1);
    frame(DOWN);
    EXPECT_EQ(frame(CONFIRM), 1);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT slot FROM replay"), 1);
    EXPECT_EQ(g_calls[0], "SE_selected");
}

TEST_F(ReplayPage, ARefusedSaveKeepsThePageOpen) {
    store(3, 1, 2);
    ASSERT_EQ(chmod(db.c_str(), 0444), 0);
    open(1);
    // Only an unprivileged process is refused by the file's rights.
    int status = ks_fx_unprivileged(
        [](void *arg) -> int {
            // Failures come back as numbers: 1 for the confirm frame, 2 for a message that ends
            // early, 3 for one that stays too long or closes the page, 4 for a changed list.
            ReplayPage *p = (ReplayPage *)arg;
            testing::internal::CaptureStderr();
            // Saving opens on slot 01, which is empty here, so a single press goes straight to the
            // write with no question.
            int r = p->frame(CONFIRM);
            testing::internal::GetCapturedStderr();
            if (r != 1 || !find_text("THE REPLAY COULD NOT BE SAVED.")) return 1;
            for (int i = 1; i < 120; i++)
                if (p->frame() != 1 || !find_text("THE REPLAY COULD NOT BE SAVED.")) return 2;
            // The message stood for 120 frames, the confirm frame included. Unlike a save that
            // worked, its end leaves the page open, so the player can still choose.
            if (p->frame() != 1 || find_text("THE REPLAY COULD NOT BE SAVED.")) return 3;
            // The list is as it was: slot 4 still holds its replay.
            for (const text_draw &t : g_texts)
                if (t.y == 95 && t.x == 64 && t.text == "TAVEN VS DAIRN") return 0;
            return 4;
        },
        this);
    EXPECT_EQ(status, 0);
}

}  // namespace
