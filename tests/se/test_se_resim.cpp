// Frames run again after a rollback: the cue engine keeps its bookkeeping
// and its source updates, but starts nothing in the frame of a request.
#include <AL/al.h>
#include <gtest/gtest.h>

#include "ks_se.h"
#include "se_support.h"

// The network module's answer, set by each test. The real module is linked
// too (the host library holds it); the callers' references are wrapped to
// this one (tests/se/CMakeLists.txt).
static int g_resim;
extern "C" int __wrap__Z12ks_net_resimv(void) { return g_resim; }

static fx_sdbk_track list_track(const std::vector<fx_sdbk_event> &events) {
    fx_sdbk_track tr;
    tr.lists = {events};
    return tr;
}

static const cue_track *first_track(void) {
    int v = se_first_voice();
    return v < 0 ? nullptr : &ks_se_voice(v)->track[0];
}

static ALint state_of(const cue_track *tr) {
    ALint s = 0;
    alGetSourcei(tr->source, AL_SOURCE_STATE, &s);
    return s;
}

static void start_bank(const std::vector<fx_sdbk_event> &events) {
    fx_sdbk_format s;
    s.cues = {0};
    s.tracks = {list_track(events)};
    s.wave_banks = {"sysA"};
    se_start(fx_sdbk(s));
    se_register_system(se_wave_bank("sysA", {se_wave(48000, 4800), se_wave(22050, 22050 * 4)}));
}

TEST(CueResim, ACueDueInItsRequestFrameNeverStarts) {
    ASSERT_TRUE(se_open_null());
    start_bank({fx_ev_play(0, 1, 0, 1)});
    g_resim = 1;
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    se_step();
    const cue_track *tr = first_track();
    ASSERT_NE(tr, nullptr);
    se_steps(5);  // aging updates make the source and set its gain
    ASSERT_NE(tr->source, 0u);
    EXPECT_EQ(state_of(tr), AL_INITIAL);
    float gain = 0;
    alGetSourcef(tr->source, AL_GAIN, &gain);
    EXPECT_GT(gain, 0.0f);
    g_resim = 0;
    se_steps(5);
    EXPECT_EQ(state_of(tr), AL_INITIAL);
    se_close_device();
}

TEST(CueResim, ATrackDueInALaterFrameStartsThere) {
    ASSERT_TRUE(se_open_null());
    start_bank({fx_ev_play(500, 1, 0, 1)});
    g_resim = 1;
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    int32_t now = se_step();
    const cue_track *tr = first_track();
    ASSERT_NE(tr, nullptr);
    EXPECT_EQ(tr->start, now + 30);
    se_steps(29);
    EXPECT_EQ(tr->source, 0u);
    se_step();
    EXPECT_EQ(state_of(tr), AL_PLAYING);
    g_resim = 0;
    se_close_device();
}

TEST(CueResim, AgingAndEndsContinue) {
    se_no_device();
    start_bank({fx_ev_play(0, 0, 0), fx_ev_envelope(0, 0, 0, 0, 5, 255), fx_ev_stop_release(50)});
    g_resim = 1;
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    int32_t now = se_step();
    const cue_track *tr = first_track();
    ASSERT_NE(tr, nullptr);
    EXPECT_EQ(tr->end, now + 7);  // 4800 frames at 48 kHz
    se_steps(3);
    EXPECT_EQ(tr->release_start, now + 3);
    se_steps(3);
    EXPECT_EQ(tr->active, 1);
    se_step();
    EXPECT_EQ(tr->active, 0);
    EXPECT_EQ(se_first_voice(), -1);
    g_resim = 0;
}
