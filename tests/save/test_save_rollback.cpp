// Rollback over the save bridge and the replay page: a scripted menu saves a
// replay through the page and then makes the title's load. Every frame is run,
// the whole state put back and the frame run again; what the menu is answered
// and the game state stay those of a straight run, byte for byte.
#include <string.h>
#include <time.h>

#include <vector>

#include "Game.h"
#include "RESET.h"
#include "ks_input.h"
#include "ks_sections.h"
#include "net/ks_state.h"
#include "page_test.h"
#include "store/ks_save.h"
#include "store/ks_store_game.h"

// The replay rows' time of writing comes from the C library's clock; a fixed
// clock makes two runs write the same bytes.
extern "C" time_t time(time_t *t) {
    if (t) *t = 1700000000;
    return 1700000000;
}

// The host services a whole-state save and restore call: no archive reads,
// no arena, a silent sound snapshot.
void ks_files_sync(void) {}
void ks_arena_extent(uint8_t **base, uint64_t *used) {
    *base = nullptr;
    *used = 0;
}
size_t ks_sound_state_size(void) { return 16; }
void ks_sound_state_save(void *dst) { memset(dst, 0, 16); }
void ks_sound_state_restore(const void *) {}
void ks_gfx_state_restored(void) {}
void ks_se_state_restored(void) {}

namespace {

enum { UP = 1, DOWN = 2, CONFIRM = 0x100, CANCEL = 0x200, FRAMES = 150 };

// The scripted menu: its step is game state like the real menu task's.
struct script_menu {
    int32_t step;
};
KS_GAME_BSS script_menu s_menu;

struct press {
    int frame;
    uint16_t p1, p2;
};
// Down twice, up once (slot 1, which holds a replay), the question
// cancelled, asked again and answered by player 2; the page closes 60 frames
// after the save.
const press k_script[] = {{3, DOWN, 0},    {5, DOWN, 0},  {7, UP, 0},          {9, CONFIRM, 0},
                          {12, CANCEL, 0}, {14, CONFIRM, 0}, {16, 0, CONFIRM}, {18, CONFIRM, 0}};

void set_inputs(int f) {
    memset(PLsw, 0, sizeof PLsw);
    for (const press &p : k_script) {
        if (p.frame != f) continue;
        PLsw[0][0] = p.p1;
        PLsw[1][0] = p.p2;
    }
}

// One frame of the menu; answers what SaveMove gave (9 when not called).
int menu_frame(void) {
    int result = 9;
    switch (s_menu.step) {
    case 0:
        SaveInit(2, 1);
        s_menu.step = 1;
        break;
    case 1:
        result = SaveMove();
        if (result <= 0) s_menu.step = 2;
        break;
    case 2:
        SaveInit(0, 2);
        s_menu.step = 3;
        break;
    case 3:
        result = SaveMove();
        s_menu.step = 4;
        break;
    }
    return result;
}

std::vector<uint8_t> whole_state(void) {
    std::vector<uint8_t> buf(ks_state_size());
    ks_state_save(buf.data());
    return buf;
}

struct run_record {
    std::vector<int> results;
    std::vector<std::vector<uint8_t>> states;
};

class SaveRollback : public PageTest {
protected:
    void prepare() {
        _REPLAY_W r = valid_replay(2, 3);
        ASSERT_EQ(ks_store_write_replay(db.c_str(), 1, &r), 0);
        ASSERT_EQ(ks_store_write_system(db.c_str(), &Game_Default_Data), 0);
        Present_Mode = 1;
        save_w[1] = Game_Default_Data;
        system_dir[1] = Dir_Default_Data;
        Rep_Game_Infor[10] = valid_replay(6, 9).game_infor;
        Replay_w = valid_replay(6, 9);
        s_menu.step = 0;
    }
    run_record run(bool again) {
        run_record rec;
        for (int f = 0; f < FRAMES; f++) {
            set_inputs(f);
            if (again) {
                std::vector<uint8_t> before = whole_state();
                menu_frame();
                ks_state_restore(before.data());
            }
            g_calls.clear();
            g_texts.clear();
            rec.results.push_back(menu_frame());
            rec.states.push_back(whole_state());
        }
        return rec;
    }
};

TEST_F(SaveRollback, FramesRunTwiceGiveTheStraightRun) {
    prepare();
    run_record straight = run(false);
    // The script did what it says: a save (result 0 after the page's 60
    // frames), then the title's load.
    int closed_at = -1;
    for (int f = 0; f < FRAMES; f++)
        if (straight.results[f] == 0 && closed_at < 0) closed_at = f;
    ASSERT_EQ(closed_at, 16 + 60);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT p0_char FROM replay WHERE slot=1"), 6);
    EXPECT_EQ(ks_fx_sql_int(db, "SELECT p0_char FROM replay WHERE slot=0", -1), -1);
    EXPECT_EQ(xb_Get7A1808(), 1);
    _REPLAY_W straight_slot{};
    uint64_t straight_at = 0;
    ASSERT_EQ(ks_store_read_replay(db.c_str(), 1, &straight_slot, &straight_at), 0);

    ks_test_remove_tree(dir);
    dir = ks_fx_program_dir("rollback");
    db = dir + "/data/save/game.sqlite";
    fake_set_program_dir(dir);
    fake_reset();
    page_fakes_reset();
    prepare();
    run_record twice = run(true);
    EXPECT_EQ(twice.results, straight.results);
    for (int f = 0; f < FRAMES; f++) ASSERT_TRUE(twice.states[f] == straight.states[f]) << "frame " << f;
    // The slot was written twice (once in each pass of the save frame), with
    // the same record.
    _REPLAY_W twice_slot{};
    uint64_t twice_at = 0;
    ASSERT_EQ(ks_store_read_replay(db.c_str(), 1, &twice_slot, &twice_at), 0);
    EXPECT_EQ(memcmp(&twice_slot, &straight_slot, sizeof twice_slot), 0);
    EXPECT_EQ(twice_at, straight_at);
}

}  // namespace
