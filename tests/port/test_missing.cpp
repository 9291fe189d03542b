// The missing-call log: each name once, with the frame of its first call.
// Every case runs in a child so it starts with an empty table.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>

#include "ks_frame.h"
#include "ks_shim.h"
#include "support/ks_test_run.h"

namespace {

// Counts places where part begins, moving on one character after each match, so overlapping
// matches count too.
int count_of(const std::string &text, const std::string &part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) n++;
    return n;
}

// Calls two stubs on each of frames 3 to 9 and a third on frame 11 only. Just the first call of
// each may be logged, so the frames expected are 3, 3 and 11. The exit codes 2 and 3 tell which
// stub gave a wrong answer.
void same_stub_on_many_frames(void *) {
    for (uint32_t f = 3; f < 10; f++) {
        ks_port_frame = f;
        if (IXACTSoundBank_Stop(1, 2, 3) != 0) _exit(2);
        if (xb_GetExtraLoadBuffer() != nullptr) _exit(3);
    }
    ks_port_frame = 11;
    decLZ77withSizeCheck(nullptr, 0);
}

// Names are told apart by address, so 1025 buffers make 1025 names.
char s_names[1025][16];

// The first 1024 names fill the table at frame 0. The last one finds no room and is reported again
// at frames 100, 101 and 102, while name0000, already stored, stays quiet.
void table_full(void *) {
    for (int i = 0; i < 1025; i++) snprintf(s_names[i], sizeof s_names[i], "name%04d", i);
    for (int i = 0; i < 1024; i++) ks_port_missing(s_names[i]);
    for (int f = 0; f < 3; f++) {
        ks_port_frame = 100 + f;
        ks_port_missing(s_names[1024]);
        ks_port_missing(s_names[0]);
    }
}

void silent_stubs(void *) {
    printf("%d %d %d %d %d", xb_GetOnlineFlag(), xb_LiveWork_Get2330(), xb_LiveWork_Get1C4(),
           xb_NetSync_CheckPlayers(), xb_NetSync_IsDone());
    xb_NetSync_SetDone(1);
    xb_LiveWork_Set2330();
    xb_CreateScreenTextures();
    xb_ReleaseScreenTextures();
    xb_NetSync_Step();
    // The second reading shows that the value given to xb_NetSync_SetDone outlasts the calls
    // between: 0 before, 1 here.
    printf(" %d", xb_NetSync_IsDone());
}

}  // namespace

TEST(MissingCall, EachNameOnceWithItsFirstFrame) {
    ks_run_result r = ks_test_child(same_stub_on_many_frames, nullptr);
    EXPECT_EQ(r.exited, 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "port: no shim for IXACTSoundBank_Stop (frame 3)\n"
              "port: no shim for xb_GetExtraLoadBuffer (frame 3)\n"
              "port: no shim for decLZ77withSizeCheck (frame 11)\n");
}

TEST(MissingCall, NamesPastTheTableAreReportedEveryTime) {
    ks_run_result r = ks_test_child(table_full, nullptr);
    EXPECT_EQ(r.status, 0);
    // The space after the name closes it, so that only this exact name is counted.
    EXPECT_EQ(count_of(r.err, "port: no shim for name0000 "), 1);
    EXPECT_EQ(count_of(r.err, "port: no shim for name1023 (frame 0)\n"), 1);
    EXPECT_EQ(count_of(r.err, "port: no shim for name1024 "), 3);
    EXPECT_EQ(count_of(r.err, "port: no shim for name1024 (frame 102)\n"), 1);
    // One line for each of the 1024 stored names and three for the one past the table, 1027 in
    // all, so nothing else may be printed.
    EXPECT_EQ(count_of(r.err, "\n"), 1024 + 3);
}

TEST(MissingCall, SilentStubsAnswerWithoutLog) {
    ks_run_result r = ks_test_child(silent_stubs, nullptr);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "0 0 0 1 0 1");
}
