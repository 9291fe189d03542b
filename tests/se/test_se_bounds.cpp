// Event lists that run off the end of a bank, under AddressSanitizer with the
// bank buffer exactly the file's size: only whole events inside it act.
#include <gtest/gtest.h>

#include "ks_se.h"
#include "se_support.h"

// Leaks at exit are not this test's concern; the history's faults are not used.
extern "C" const char *__asan_default_options(void) { return "detect_leaks=0"; }

static fx_sdbk_bytes one_cue(const fx_sdbk_track &tr) {
    fx_sdbk_format s;
    s.cues = {0};
    s.tracks = {tr};
    s.wave_banks = {"sysA"};
    return fx_sdbk(s);
}

static void start_cue(const fx_sdbk_bytes &bank) {
    se_no_device();
    se_start(bank);
    se_register_system(se_wave_bank("sysA", {se_wave(22050, 22050)}));
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    se_step();
}

static const cue_track *first_track(void) {
    int v = se_first_voice();
    return v < 0 ? nullptr : &ks_se_voice(v)->track[0];
}

TEST(CueBounds, AnEventCutByTheEndOfTheFileIsNotRead) {
    fx_sdbk_track tr;
    tr.lists = {{fx_ev_play(0, 0, 0, 1), fx_ev_envelope(0, 2, 1, 2, 0, 102), fx_ev_mix(0, {{0, -600}, {1, -600}})}};
    fx_sdbk_bytes bank = one_cue(tr);
    bank.resize(bank.size() - 2);  // the mix event loses its last level
    start_cue(bank);
    const cue_track *t = first_track();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->envelope, 1);
    EXPECT_EQ(t->left, 1.0f);
    EXPECT_EQ(t->right, 1.0f);
}

TEST(CueBounds, AnEventCountPastTheFileStopsAtTheLastWholeEvent) {
    fx_sdbk_track tr;
    tr.lists = {{fx_ev_play(0, 0, 0, 1), fx_ev_envelope(0, 2, 1, 2, 0, 102)}};
    fx_sdbk_bytes bank = one_cue(tr);
    // The list's word sits just before its events; give it 255 events.
    size_t words = 56 + 20 + 20 + 16;
    bank[words] = 255;
    start_cue(bank);
    const cue_track *t = first_track();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->envelope, 1);
    EXPECT_EQ(t->loop, 1);
}

TEST(CueBounds, EventListWordsPastTheFileAreNotRead) {
    fx_sdbk_track tr;
    tr.lists = {{fx_ev_play(0, 0, 0, 1)}};
    tr.list_count = 4;  // three more words than the bank holds before its events
    fx_sdbk_bytes bank = one_cue(tr);
    // Point the track at the last two bytes of the file: not even one word fits.
    fx_sdbk_put32(bank, 56 + 20, (uint32_t)bank.size() - 2);
    start_cue(bank);
    EXPECT_EQ(first_track(), nullptr);
}

// A 1 Hz wave of 150,000 frames, eight octaves down: its length in host
// frames (2.3e9) passes the frame counter's range. The track keeps playing
// until the last frame there is instead of ending at once.
TEST(CueBounds, ALongWaveAtTheLowestPitchEndsAtTheLastFrame) {
    fx_sdbk_track tr;
    tr.pitch = -32768;
    tr.lists = {{fx_ev_play(0, 0, 0)}};
    fx_sdbk_format s;
    s.cues = {0};
    s.tracks = {tr};
    s.wave_banks = {"sysA"};
    se_no_device();
    se_start(fx_sdbk(s));
    se_register_system(se_wave_bank("sysA", {se_wave(1, 150000)}));
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    se_steps(3);
    const cue_track *t = first_track();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->active, 1);
    EXPECT_EQ(t->end, INT32_MAX);
}
