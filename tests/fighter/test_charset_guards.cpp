// Run-time guards on sets bound without the load check: each fault stops the
// program with one line naming the set, table, animation, entry and fault.
#include <gtest/gtest.h>

#include <functional>

#include "charset_fakes.h"
#include "support/ks_test_run.h"

namespace {

using E = std::vector<ks_fix_cd_entry>;

// One case: the entries become the only stream of table 0 in set 6, and `run` drives fighter 0 on
// it in a child process. The expected line is compared whole, and the entry numbers in it count
// from 1.
struct Guard {
    const char *name;
    E entries;
    std::function<void(WORK *)> run;
    const char *line;  // empty: the animation plays on
    bool checked = false;  // bound after the load check passed it
};

// Takes a void pointer because ks_test_child passes one through. Returning normally is what gives
// the status 0 expected of a case that plays on.
void run_guard(void *arg) {
    const Guard &g = *(const Guard *)arg;
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_stream s;
    s.entries = g.entries;
    // Streams and animations are replaced together, since an animation is an index into the
    // streams. With just animation 0 present, a start at index 1 is already past the table.
    cd.anim[0].streams = {s};
    cd.anim[0].anims = {0};
    cs_reset();
    cs_bind(cd, 6, g.checked);
    cs_bind(ks_fix_minimal_fight_set(), 3, true);
    cs_fighter(1);
    WORK *wk = cs_fighter(0);
    g.run(wk);
}

TEST(Guards, FaultsStopWithOneLine) {
    auto start = [](WORK *wk) { set_char_move_init(wk, 0, 0); };
    // Captures the lever word by value, so the returned function stays valid after this call ends.
    // The first frame has a count of 1, so the four steps are enough to run it out and decode the
    // opcode at entry 2.
    auto lever = [](u16 l) {
        return [l](WORK *wk) {
            wcp[0].sw_new = l;
            set_char_move_init(wk, 0, 0);
            for (int i = 0; i < 4; i++) char_move(wk);
        };
    };
    const ks_fix_cd_entry end = ks_fix_cd_A(255, 255, 1);
    const Guard cases[] = {
        {"opcode 200", E{ks_fix_cd_O(200), end}, start,
         "stopped: animation data of set 6, table 0, animation 0, entry 1: opcode above 124\n"},
        {"backward 0 with the lever held", E{ks_fix_cd_A(0, 1, 1), ks_fix_cd_O(10, 0xF, (int16_t)0x8000, 0x4001), end},
         lever(8), "stopped: animation data of set 6, table 0, animation 0, entry 2: more than 4096 opcodes in one decode\n"},
        {"backward 0 with the lever neutral", E{ks_fix_cd_A(0, 1, 1), ks_fix_cd_O(10, 0xF, (int16_t)0x8000, 0x4001), end},
         lever(0), ""},
        {"jump to itself", E{ks_fix_cd_O(3, 0, 0, 1), end}, start,
         "stopped: animation data of set 6, table 0, animation 0, entry 1: more than 4096 opcodes in one decode\n"},
        {"table 10 of a fighter", E{end}, [](WORK *wk) { set_char_move_init(wk, 10, 0); },
         "stopped: animation data of set 6, table 10, animation 0, entry 1: start through an empty table\n"},
        {"animation past its table", E{end}, [](WORK *wk) { set_char_move_init(wk, 0, 1); },
         "stopped: animation data of set 6, table 0, animation 1, entry 1: animation outside its table\n", true},
        {"routine index from data", E{ks_fix_cd_O(8, 9, 1), end}, start,
         "stopped: animation data of set 6, table 0, animation 0, entry 1: routine number index above 7\n"},
        {"register divisor 0", E{ks_fix_cd_O(74, 1, 6, 2), end}, start,
         "stopped: animation data of set 6, table 0, animation 0, entry 1: division by zero\n"},
        {"register loop count from data", E{ks_fix_cd_O(12, 0, 0, 0x4002), ks_fix_cd_O(13), end},
         [](WORK *wk) {
             // Must be set before the start, which decodes the loop at once. No frame lies between
             // opcodes 12 and 13, so 5000 rounds pass the limit of 4096 opcodes within one decode.
             wk->cmwk[2] = 5000;
             set_char_move_init(wk, 0, 0);
         },
         "stopped: animation data of set 6, table 0, animation 0, entry 2: more than 4096 opcodes in one decode\n"},
        {"restart past the stream", E{ks_fix_cd_A(0x8F, 1, 1), end}, [](WORK *wk) {
             // Type 0x8F carries the re-entry mark 0x80 with entry 15 in its low bits. The stream
             // has two entries, so the fault shows when char_move_wca restarts there.
             set_char_move_init(wk, 0, 0);
             char_move_wca(wk);
         },
         "stopped: animation data of set 6, table 0, animation 0, entry 15: entry past its table\n", true},
        {"command slot from a register target", E{ks_fix_cd_O(101, 56, 0x4001, 0x4001), end}, start,
         "stopped: animation data of set 6, table 0, animation 0, entry 1: command slot above 55\n"},
    };
    // Each case needs its own child, because a fault ends the whole process.
    for (const Guard &g : cases) {
        ks_run_result r = ks_test_child(run_guard, (void *)&g);
        EXPECT_EQ(r.exited, 1) << g.name;
        if (g.line[0] == '\0') {
            EXPECT_EQ(r.status, 0) << g.name;
            EXPECT_EQ(r.err, "") << g.name;
        } else {
            EXPECT_EQ(r.status, 1) << g.name;
            EXPECT_EQ(r.err, g.line) << g.name;
        }
    }
}

// A return jump into another stream bounds the entries by that stream's own
// room: here the second stream lies last in its table, so a position that
// the first stream's room would still cover lies past the table's end.
void run_return_past_table(void *) {
    const ks_fix_cd_entry end = ks_fix_cd_A(255, 255, 1);
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_stream first, last;
    // Six entries against one in the last stream, so the two rooms differ. Opcode 102 comes first,
    // so starting animation 0 takes the return jump.
    first.entries = {ks_fix_cd_O(102), ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(0, 1, 1), ks_fix_cd_A(0, 1, 1),
                     ks_fix_cd_A(0, 1, 1), end};
    last.entries = {end};
    cd.anim[0].streams = {first, last};
    cd.anim[0].anims = {0, 1};
    cs_reset();
    // Statuses 3 and 4 mark a failed setup, kept apart from the guard's own status 1 so that
    // neither can pass for the expected stop.
    if (!cs_bind(cd, 6, true)) _exit(3);
    cs_bind(ks_fix_minimal_fight_set(), 3, true);
    cs_fighter(1);
    WORK *wk = cs_fighter(0);
    // This start serves to make the last stream current, so that its room can be measured.
    set_char_move_init(wk, 0, 1);
    s16 room = (s16)char_stream_words(wk);
    if (room <= 0) _exit(4);
    wk->cmb2.koc = 0;
    wk->cmb2.ix = 1;
    // `pat` is a raw word position here, not an entry number, so a value equal to the room must
    // already be refused.
    wk->cmb2.pat = room;
    set_char_move_init(wk, 0, 0);  // the return jump lands at `room` in the last stream
    char_move_z(wk);
}

TEST(Guards, AReturnJumpIsBoundedByTheStreamItEnters) {
    ks_run_result r = ks_test_child(run_return_past_table, nullptr);
    EXPECT_EQ(r.exited, 1);
    EXPECT_EQ(r.status, 1);
    // The message must name animation 1, the stream entered, not animation 0 that jumped. The
    // entry number is left open.
    EXPECT_NE(r.err.find("table 0, animation 1, entry"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": entry past its table\n"), std::string::npos) << r.err;
}

}  // namespace
