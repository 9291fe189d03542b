// The session recording, its replay, the rewind tape, the input block and the
// network's pad source. The recording is opened once per run, so every case
// runs in a child process of its own.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fixtures/ks_fix_trap.h"
#include "pad_fixture.h"
#include "support/ks_test_run.h"
#include "support/ks_test_exit.h"

static int s_failures;

// Checks inside a child: report on standard error, count, and end with the
// count as the exit status.
#define CHILD_CHECK(cond)                                                                  \
    do {                                                                                   \
        if (!(cond)) {                                                                     \
            fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #cond);             \
            s_failures++;                                                                  \
        }                                                                                  \
    } while (0)

#define IN_CHILD_SAYING(said, body)                                                                   \
    EXPECT_EXIT(                                                                                      \
        {                                                                                             \
            body;                                                                                     \
            fflush(stderr);                                                                           \
            ks_test_exit_now(s_failures);                                                             \
        },                                                                                            \
        testing::ExitedWithCode(0), said)
#define IN_CHILD(body) IN_CHILD_SAYING("", body)

// A text to find literally in a child's standard error.
static std::string literally(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (strchr("\\^$.|?*+()[]{}", c)) out += '\\';
        out += c;
    }
    return out;
}

static void child_env(const std::vector<std::string> &set) {
    unsetenv("KS_RECORD");
    unsetenv("KS_REPLAY");
    unsetenv("KS_AUTOPRESS");
    unsetenv("KS_INPUT_DEBUG");
    setenv("KS_NO_GAMEPADS", "1", 1);
    for (const std::string &e : set) {
        size_t eq = e.find('=');
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    pads_start();
}

static void write_file(const std::string &path, const std::string &bytes) {
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

static std::string frame_bytes(const pad_record pads[4]) { return std::string((const char *)pads, 128); }

static int file_exists(const std::string &path) {
    FILE *f = fopen(path.c_str(), "rb");
    if (f) fclose(f);
    return f != nullptr;
}

class Recording : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override {
        dir = ks_test_temp_dir("rec");
    }
    void TearDown() override { ks_test_remove_tree(dir); }
};

static void run_frames_into(const std::string &words_path, int n) {
    std::string words;
    for (int i = 0; i < n; i++) {
        pads_frame();
        words.append((const char *)&p1sw_buff, 2);
    }
    FILE *f = fopen(words_path.c_str(), "wb");
    fwrite(words.data(), 1, words.size(), f);
    fclose(f);
}

TEST_F(Recording, RoundTripThroughReplay) {
    std::string rec = dir + "/session.input", live = dir + "/live.words", again = dir + "/replay.words";
    IN_CHILD({
        child_env({"KS_RECORD=" + rec, "KS_AUTOPRESS=3:a,10:start,20:x,24:up,40:b,44:left,52"});
        run_frames_into(live, 60);
    });
    std::string bytes = ks_test_read_file(rec);
    ASSERT_EQ(bytes.size(), 4u + 128u * 60u);
    EXPECT_EQ(bytes.substr(0, 4), "KSEI");
    std::string other = dir + "/not_written.input";
    IN_CHILD_SAYING(literally("input: replaying " + rec + "\n"), {
        child_env({"KS_REPLAY=" + rec, "KS_RECORD=" + other});
        run_frames_into(again, 60);
        CHILD_CHECK(ks_input_replaying() == 1);
    });
    std::string a = ks_test_read_file(live), b = ks_test_read_file(again);
    ASSERT_EQ(a.size(), 120u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, std::string(120, '\0'));
    EXPECT_FALSE(file_exists(other));
}

// Keys pressed and released between two frames (the event watch notes
// them, SDL's key state is up again at the read): each is read on the next
// frame as a press, a fresh edge and one frame of its switch bit, and
// recorded as read, so its replay gives the same switch words.
static void run_taps_into(const std::string &words_path) {
    std::string words;
    const struct {
        int frame;
        uint32_t scancode;
        uint16_t word;  // the switch bit the tap gives
    } taps[] = {{2, 79, 8}, {5, 80, 4}, {6, 29, 0x100}};
    for (int frame = 1; frame <= 8; frame++) {
        uint16_t want = 0;
        for (const auto &t : taps) {
            if (t.frame != frame) continue;
            if (!ks_input_replaying()) ks_input_key_went_down(t.scancode);
            want = t.word;
        }
        pads_frame();
        CHILD_CHECK(p1sw_buff == want);
        CHILD_CHECK((flpad_root[0].sw_new != 0) == (want != 0));
        words.append((const char *)&p1sw_buff, 2);
    }
    write_file(words_path, words);
}

TEST_F(Recording, KeysTappedBetweenTwoFramesAreReadRecordedAndReplayed) {
    std::string rec = dir + "/taps.input", live = dir + "/live.words", again = dir + "/replay.words";
    IN_CHILD({
        child_env({"KS_RECORD=" + rec});
        run_taps_into(live);
    });
    IN_CHILD_SAYING(literally("input: replaying " + rec + "\n"), {
        child_env({"KS_REPLAY=" + rec});
        run_taps_into(again);
    });
    EXPECT_EQ(ks_test_read_file(live), ks_test_read_file(again));
    EXPECT_EQ(ks_test_read_file(rec).size(), 4u + 128u * 8u);
}

TEST_F(Recording, ShortReplayEndsThenLiveInputResumes) {
    std::string rec = dir + "/short.input";
    std::string bytes = "KSEI";
    for (int k = 0; k < 3; k++) {
        pad_record pads[4] = {pad_idle(), {}, pad_idle(), {}};
        pads[0].buttons = (uint16_t)(8 >> k);  // right, left, down
        pads[2].analog[0] = 255;
        bytes += frame_bytes(pads);
    }
    bytes += std::string(50, '\x7f');
    write_file(rec, bytes);
    IN_CHILD_SAYING("\ninput: the recording ended at frame 4\n$", {
        child_env({"KS_REPLAY=" + rec, "KS_AUTOPRESS=4:up"});
        for (int k = 0; k < 3; k++) {
            pads_frame();
            CHILD_CHECK(tarpad_root[0].sw == (uint32_t)(8 >> k));
            CHILD_CHECK(tarpad_root[2].kind == 1 && tarpad_root[2].sw == 0x10);
        }
        pads_frame();
        CHILD_CHECK(ks_port_frame == 4);
        CHILD_CHECK(tarpad_root[0].kind == 1 && tarpad_root[0].sw == 0);
        for (int p = 1; p < 4; p++) CHILD_CHECK(tarpad_root[p].kind == 0);
        CHILD_CHECK(ks_input_replaying() == 0);
        pads_frame();  // keyboard read 4: live again
        CHILD_CHECK(tarpad_root[0].sw == 1);
        CHILD_CHECK(tarpad_root[2].kind == 0);
    });
}

TEST_F(Recording, NotARecordingRunsLiveAndRecordsNothing) {
    std::string bad = dir + "/bad.input", rec = dir + "/out.input";
    write_file(bad, std::string("KSEX") + std::string(128, '\0'));
    const std::string replays[] = {dir + "/missing.input", bad};
    for (const std::string &replay : replays) {
        IN_CHILD_SAYING("^" + literally("input: " + replay + " is not a session recording\n") + "input: port 0 joins",
                        {
            child_env({"KS_REPLAY=" + replay, "KS_RECORD=" + rec, "KS_AUTOPRESS=0:up"});
            pads_frame();
            CHILD_CHECK(tarpad_root[0].sw == 1);
            CHILD_CHECK(ks_input_replaying() == 0);
        });
        EXPECT_FALSE(file_exists(rec));
    }
}

TEST_F(Recording, RecordingInTheDataFolderOrNowhere) {
    // Without KS_RECORD the file goes to <folder>/data; with no such folder
    // nothing is written and nothing is said.
    std::string rec = dir + "/data/last_session.input";
    IN_CHILD_SAYING("^$", {
        child_env({});
        ks_input_record_open_in(dir.c_str());
    });
    EXPECT_FALSE(file_exists(rec));
    ASSERT_EQ(mkdir((dir + "/data").c_str(), 0755), 0);
    IN_CHILD({
        child_env({});
        ks_input_record_open_in(dir.c_str());
        pads_frame();
        pads_frame();
    });
    EXPECT_EQ(ks_test_read_file(rec).size(), 4u + 256u);
}

// A link (to a user's file or dangling), a fifo or a folder at the
// recording's name is said in one line and left alone, and the frames run
// on unrecorded. In a child bounded in time: a writer waiting on the fifo
// fails the case instead of holding the test.
struct record_start {
    std::string dir;
};
static void record_two_frames(void *arg) {
    child_env({});
    ks_input_record_open_in(((record_start *)arg)->dir.c_str());
    pads_frame();
    pads_frame();
    fprintf(stderr, "frames ran\n");
}

TEST_F(Recording, ALinkFifoOrFolderAtItsNameIsLeftAlone) {
    const std::string rec = dir + "/data/last_session.input";
    for (int trap = 0; trap < KS_FIX_TRAPS; trap++) {
        SCOPED_TRACE(ks_fix_trap_name(trap));
        ks_fix_trap t;
        ASSERT_EQ(ks_fix_trap_set(&t, trap, rec, dir + "/user"), 0);
        record_start start{dir};
        ks_run_result r = ks_test_child(record_two_frames, &start, 10);
        EXPECT_TRUE(r.exited);
        EXPECT_EQ(r.err, "input: " + rec + " " + ks_fix_trap_said(trap) + "; not written\nframes ran\n");
        EXPECT_EQ(ks_fix_trap_changed(t), "");
        ks_fix_trap_clear(t);
    }
}

TEST_F(Recording, TapePlaysBackWhateverTheDevicesHold) {
    std::string rec = dir + "/tape.input";
    IN_CHILD({
        // Reads 0-2 press A; reads 3-5 A and B; reads 6-8 B.
        child_env({"KS_RECORD=" + rec, "KS_AUTOPRESS=0:a,3:b"});
        ks_input_tape_mark();
        for (int i = 0; i < 3; i++) {
            pads_frame();
            CHILD_CHECK(tarpad_root[0].sw == 0x10);
        }
        ks_input_tape_rewind();
        for (int i = 0; i < 3; i++) {
            pads_frame();
            CHILD_CHECK(tarpad_root[0].sw == 0x10);  // live would be A and B
        }
        ks_input_tape_seek(3);  // nothing was added while playing: the count is 3
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 0x20);  // live: B
        ks_input_tape_seek(1);
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 0x10);
        ks_input_tape_off();
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 0x20);
    });
    // Tape frames are not written to the recording: 3 + 1 + 1 live frames.
    EXPECT_EQ(ks_test_read_file(rec).size(), 4u + 128u * 5u);
}

TEST_F(Recording, TapeHoldsAtMost1024Frames) {
    IN_CHILD({
        child_env({"KS_RECORD=/dev/null", "KS_AUTOPRESS=1024:x"});
        ks_input_tape_mark();
        for (int i = 0; i < 1030; i++) pads_frame();
        ks_input_tape_seek(1023);
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 0);  // taped read 1023: nothing pressed
        ks_input_tape_seek(1024);             // the 1025th frame was not kept
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 0);
        ks_input_tape_mark();
        ks_input_tape_seek(0);  // an empty tape does not play
        pads_frame();
        CHILD_CHECK(tarpad_root[0].kind == 1 && tarpad_root[0].sw == 0);
    });
}

TEST_F(Recording, BlockKeepsOnlyConnectedAndNetworkInputBypassesEverything) {
    std::string rec = dir + "/net.input";
    IN_CHILD({
        child_env({"KS_RECORD=" + rec, "KS_AUTOPRESS=0:up"});
        ks_input_tape_mark();
        ks_input_block(1);
        g_net.active = 1;
        g_net.pads[0] = pad_idle();
        g_net.pads[0].buttons = 8;
        g_net.pads[1] = pad_idle();
        g_net.pads[1].analog[1] = 255;
        for (int i = 0; i < 2; i++) {
            pads_frame();
            CHILD_CHECK(tarpad_root[0].sw == 8);  // the block does not apply
            CHILD_CHECK(tarpad_root[1].sw == 0x20);
        }
        g_net.active = 0;
        for (int i = 0; i < 2; i++) {  // keyboard reads 0 and 1: up, blocked
            pads_frame();
            CHILD_CHECK(tarpad_root[0].kind == 1 && tarpad_root[0].sw == 0);
            CHILD_CHECK(tarpad_root[1].kind == 0);
        }
        ks_input_block(0);
        ks_input_tape_rewind();
        pads_frame();
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 0);  // the taped frames are the blocked ones
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 1);  // then live: read 4 presses up
        ks_input_tape_off();
    });
    std::string bytes = ks_test_read_file(rec);
    ASSERT_EQ(bytes.size(), 4u + 128u * 3u);  // the network frames are not recorded
    pad_record blocked[4] = {pad_idle(), {}, {}, {}};
    EXPECT_EQ(bytes.substr(4, 128), frame_bytes(blocked));
    EXPECT_EQ(bytes.substr(132, 128), frame_bytes(blocked));
}

TEST_F(Recording, NetworkFramesDoNotTakeReplayFrames) {
    std::string rec = dir + "/replay.input";
    std::string bytes = "KSEI";
    for (int k = 0; k < 2; k++) {
        pad_record pads[4] = {pad_idle(), {}, {}, {}};
        pads[0].buttons = (uint16_t)(k ? 4 : 8);
        bytes += frame_bytes(pads);
    }
    write_file(rec, bytes);
    IN_CHILD({
        child_env({"KS_REPLAY=" + rec});
        g_net.active = 1;
        g_net.pads[0] = pad_idle();
        g_net.pads[0].buttons = 1;
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 1);
        CHILD_CHECK(ks_input_replaying() == 0);  // not even opened yet
        g_net.active = 0;
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 8);
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 4);
        ks_input_replay_rewind();
        pads_frame();
        CHILD_CHECK(tarpad_root[0].sw == 8);
    });
}
