// The cue engine: pan, event times, groups, the queue, dropped requests,
// shaping read back from OpenAL, master volume, debug line, shutdown and the
// same bookkeeping with and without a device.
#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "ks_frame.h"
#include "ks_sdbk.h"
#include "ks_se.h"
#include "se_support.h"
#include "support/ks_test_run.h"

// A bank whose cue i plays track entry i.
static fx_sdbk_bytes bank_of(const std::vector<fx_sdbk_track> &tracks, const std::vector<std::string> &names) {
    fx_sdbk_format s;
    // Cue i points at track entry i, so in tests that build their bank here a request's cue number
    // is also the index into the tracks vector.
    for (size_t i = 0; i < tracks.size(); i++) s.cues.push_back((uint16_t)i);
    s.tracks = tracks;
    s.wave_banks = names;
    return fx_sdbk(s);
}

// Builds a track entry with one event list, so the cue plays on track[0] of its voice alone. A cue
// that needs a second track has to push another list, as DebugLine does.
static fx_sdbk_track list_track(const std::vector<fx_sdbk_event> &events) {
    fx_sdbk_track tr;
    tr.lists = {events};
    return tr;
}

// The system bank's one wave bank "sysA": wave 0 48,000 frames at 48 kHz,
// wave 1 a short one (6 frames), wave 2 a long one at 22,050 Hz.
static void start_with(const std::vector<fx_sdbk_track> &tracks) {
    // The bank names "sysA" and the wave bank registered next carries the same name; the two have
    // to match for the cues to find their waves. At 60 frames a second wave 1 lasts 4800 / 48000
    // s, which is 6 frames.
    se_start(bank_of(tracks, {"sysA"}));
    se_register_system(
        se_wave_bank("sysA", {se_wave(48000, 48000), se_wave(48000, 4800), se_wave(22050, 22050 * 4)}));
}

// Finds the lowest-numbered voice of a group that is in use and not stopped. A stopped voice keeps
// its serial until a later step, so testing serial alone would still report it. The result points
// at the engine's own voice, whose contents change with each step, so a caller that needs old
// values must copy them.
static const cue_voice *voice_of_group(uint8_t group) {
    for (int i = 0; i < KS_SE_VOICES; i++) {
        const cue_voice *v = ks_se_voice(i);
        if (v->serial && v->state == 0 && v->group == group) return v;
    }
    return nullptr;
}

static float source_gain(const cue_track *tr) {
    // A failed alGetSourcef leaves the variable as it was, so starting from -1, which is no legal
    // gain, makes a bad source show up in the comparison instead of passing as silence.
    float g = -1;
    alGetSourcef(tr->source, AL_GAIN, &g);
    return g;
}

static float source_pitch(const cue_track *tr) {
    float p = -1;
    alGetSourcef(tr->source, AL_PITCH, &p);
    return p;
}

static ALint source_state(const cue_track *tr) {
    // Zero is none of the AL source states, so a failed query matches neither AL_PLAYING nor
    // AL_STOPPED.
    ALint s = 0;
    alGetSourcei(tr->source, AL_SOURCE_STATE, &s);
    return s;
}

// ---- Pan ----

TEST(CueEngine, PanTableAndGains) {
    // Pans beyond -32 and 32 are held at those ends, so -40 gives the same gains as -32. Pan 256
    // is a separate case that leaves both sides at full gain.
    struct {
        int32_t pan;
        float left, right;
    } cases[] = {{-32, 1.0f, 0.4457f}, {0, 0.7898f, 0.7898f}, {32, 0.4457f, 1.0f},
                 {-40, 1.0f, 0.4457f}, {40, 0.4457f, 1.0f},   {256, 1.0f, 1.0f}};
    for (const auto &c : cases) {
        float l = 0, r = 0;
        ks_se_pan_gains(c.pan, &l, &r);
        EXPECT_NEAR(l, c.left, 1e-4) << c.pan;
        EXPECT_NEAR(r, c.right, 1e-4) << c.pan;
    }
    // The tables hold hundredths of a decibel, indexed by pan + 32. Centre is index 32 with -205,
    // and 10^(-2.05 / 20) = 0.7898; the far end is -702, which gives 0.4457. Both agree with the
    // gains checked above.
    const int16_t *L = ks_se_pan_table(0), *R = ks_se_pan_table(1);
    EXPECT_EQ(L[0], 0);
    EXPECT_EQ(L[5], -6);
    EXPECT_EQ(L[21], -197);
    for (int i = 22; i <= 42; i++) EXPECT_EQ(L[i], -205) << i;
    EXPECT_EQ(L[43], -223);
    EXPECT_EQ(L[64], -702);
    // The left side may stay level but must not get louder as the pan moves right, and the right
    // table is the left one mirrored.
    for (int i = 1; i < 65; i++) EXPECT_LE(L[i], L[i - 1]) << i;
    for (int i = 0; i < 65; i++) EXPECT_EQ(R[i], L[64 - i]) << i;
}

// ---- Event times and single waves ----

TEST(CueEngine, EventTimesInFrames) {
    ASSERT_TRUE(se_open_null());
    // Event times round up to whole frames at 60 a second: 17 ms is 1.02 frames and becomes 2, 1
    // ms becomes 1, and 0 ms stays in the frame in which the request starts.
    const struct {
        uint32_t ms;
        int32_t frames;
    } cases[] = {{500, 30}, {1, 1}, {17, 2}, {0, 0}};
    std::vector<fx_sdbk_track> tracks;
    for (const auto &c : cases) tracks.push_back(list_track({fx_ev_play(c.ms, 2, 0, 1)}));
    start_with(tracks);
    // Each request has its own group, so none of them stops another and all four can be looked up
    // by group afterwards.
    for (int i = 0; i < 4; i++) xb_TsbQueueRequest(0, (uint16_t)i, (uint8_t)(10 + i), 1, 0);
    int32_t now = se_step();
    for (int i = 0; i < 4; i++) {
        const cue_voice *v = voice_of_group((uint8_t)(10 + i));
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(v->track[0].start, now + cases[i].frames) << cases[i].ms;
        // The waves loop, and a looping track has no end frame, which is stored as -1.
        EXPECT_EQ(v->track[0].end, -1);
    }
    const cue_track *t0 = &voice_of_group(13)->track[0];
    EXPECT_EQ(source_state(t0), AL_PLAYING);
    const cue_track *t500 = &voice_of_group(10)->track[0];
    // The request started in frame now, so 29 more steps reach now + 29, one short of the 500 ms
    // event. The next step is the one that must start the source.
    se_steps(29);
    EXPECT_NE(source_state(t500), AL_PLAYING);
    se_step();
    EXPECT_EQ(source_state(t500), AL_PLAYING);
    se_close_device();
}

// The end frame is one past the wave's length: 48000 frames at 48 kHz are 60 engine frames, so the
// track ends at now + 61. The voice must still be there after 60 steps and be free after the next
// one.
TEST(CueEngine, SingleWaveCuePlaysTrackZeroOnce) {
    se_no_device();
    fx_sdbk_track single;
    single.single = 1;
    single.ref = 0;  // wave bank 0, wave 0
    start_with({single});
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    int32_t now = se_step();
    const cue_voice *v = voice_of_group(1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->track[0].active, 1);
    EXPECT_EQ(v->track[0].start, now);
    EXPECT_EQ(v->track[0].loop, 0);
    EXPECT_EQ(v->track[0].end, now + 61);
    for (int t = 1; t < 4; t++) EXPECT_EQ(v->track[t].active, 0);
    se_steps(60);
    EXPECT_NE(voice_of_group(1), nullptr);
    se_step();
    EXPECT_EQ(voice_of_group(1), nullptr);
}

// A wave of 150,000 frames at 1 Hz played eight octaves down would last
// about 2.3e9 frames, past any frame number: the track ends at the last one.
TEST(CueEngine, SingleWaveLongerThanAnyFrameCountEndsAtTheLast) {
    se_no_device();
    fx_sdbk_track single;
    single.single = 1;
    single.ref = 0;
    // Pitch counts 4096 to an octave, so -32768 is eight octaves down and the wave lasts 256 times
    // as long: 150000 s * 256 * 60 = 2,304,000,000 frames, above INT32_MAX.
    single.pitch = -32768;  // 2^-8
    se_start(bank_of({single}, {"slow"}));
    se_register_system(se_wave_bank("slow", {se_wave(1, 150000)}));
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    se_step();
    const cue_voice *v = voice_of_group(1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->track[0].end, INT32_MAX);
    // A wrapped, negative end frame would already lie in the past and free the voice here.
    se_steps(5);
    EXPECT_NE(voice_of_group(1), nullptr);
}

// ---- Groups, priorities and stops ----

TEST(CueEngine, GroupsAndPriorities) {
    se_no_device();
    start_with({list_track({fx_ev_play(0, 2, 0, 1)})});
    const struct {
        const char *what;
        uint8_t group2, prio2;
        int first_stopped, second_plays;
    } cases[] = {
        {"same group, equal priority", 5, 3, 1, 1},
        {"same group, higher priority", 5, 4, 1, 1},
        {"same group, lower priority", 5, 2, 0, 0},
        {"another group", 6, 1, 0, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Stopping marks the voices and the following steps free them. Each case needs an empty
        // table, because the scan below tells the two requests apart by voice order alone.
        xb_StopAllSeSlots();
        se_steps(2);
        ASSERT_EQ(se_first_voice(), -1);
        // Both requests are queued before one step, so they meet in the same frame. The wave
        // loops, so the first voice can go away only by being stopped, not by running out.
        xb_TsbQueueRequest(0, 0, 5, 3, 0);
        xb_TsbQueueRequest(0, 0, c.group2, c.prio2, 0);
        se_step();
        // The first request takes the first free voice, the second the next.
        int first = -1, second = -1;
        for (int i = 0; i < 48; i++) {
            // A nonzero serial means the voice is in use, stopped or not, so this scan also finds
            // a first voice that the second request has just stopped.
            if (!ks_se_voice(i)->serial) continue;
            if (first < 0) first = i;
            else second = i;
        }
        ASSERT_GE(first, 0);
        EXPECT_EQ(ks_se_voice(first)->state, c.first_stopped);
        EXPECT_EQ(second >= 0, c.second_plays);
        // A stopped voice still holds its place in the frame of the stop and is freed by the next
        // step.
        se_step();
        EXPECT_EQ(ks_se_voice(first)->serial != 0, !c.first_stopped);
    }
}

TEST(CueEngine, GroupStopAndStopAll) {
    se_no_device();
    start_with({list_track({fx_ev_play(0, 2, 0, 1)})});
    xb_TsbQueueRequest(0, 0, 5, 3, 0);
    xb_TsbQueueRequest(0, 0, 6, 9, 0);
    se_step();
    // The last argument is the highest priority the stop reaches. The call returns 1 even though
    // it stops nothing here.
    EXPECT_EQ(xb_StopSeByGroup(0, 0, 5, 2), 1);
    EXPECT_NE(voice_of_group(5), nullptr);  // priority 3 is above 2
    xb_StopSeByGroup(0, 0, 5, 3);
    // The stop shows at once, without a step, because voice_of_group skips voices whose state is
    // not 0. Only the final step clears the serials that se_first_voice looks at.
    EXPECT_EQ(voice_of_group(5), nullptr);
    EXPECT_NE(voice_of_group(6), nullptr);
    xb_StopAllSeSlots();
    EXPECT_EQ(voice_of_group(6), nullptr);
    se_step();
    EXPECT_EQ(se_first_voice(), -1);
}

// ---- The queue ----

TEST(CueEngine, QueueLimitAndWaitingForVoices) {
    se_no_device();
    start_with({list_track({fx_ev_play(0, 2, 0, 1)})});
    // The queue takes 48 requests between steps and refuses the next with 0. Distinct groups keep
    // the requests from stopping one another, so one step moves them into all 48 voices.
    for (int i = 0; i < 48; i++) EXPECT_EQ(xb_TsbQueueRequest(0, 0, (uint8_t)i, 1, 0), 1);
    EXPECT_EQ(xb_TsbQueueRequest(0, 0, 200, 1, 0), 0);
    se_step();
    EXPECT_EQ(ks_se_queued(), 0);
    for (int i = 0; i < 48; i++) ASSERT_NE(ks_se_voice(i)->serial, 0);

    // With no voice free these requests wait in the queue from frame to frame; they are not
    // dropped the way bad requests are.
    for (uint8_t g = 100; g < 103; g++) xb_TsbQueueRequest(0, 0, g, 1, 0);
    se_steps(3);
    EXPECT_EQ(ks_se_queued(), 3);
    xb_StopSeByGroup(0, 0, 7, 1);
    xb_StopSeByGroup(0, 0, 3, 1);
    se_step();  // both voices free in this frame's aging, and two requests start
    EXPECT_EQ(ks_se_queued(), 1);
    const cue_voice *a = voice_of_group(100), *b = voice_of_group(101);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Waiting requests start in the order they were queued. Two voices came free, so groups 100
    // and 101 get consecutive serials and 102 goes on waiting.
    EXPECT_EQ(b->serial, a->serial + 1);
    EXPECT_EQ(voice_of_group(102), nullptr);
}

// ---- Requests dropped silently ----

TEST(CueEngine, BadRequestsAreDropped) {
    se_no_device();
    fx_sdbk_track single_high;
    single_high.single = 1;
    single_high.ref = 0x80000;
    fx_sdbk_track single_past_count;
    single_past_count.single = 1;
    // The wave bank index sits above the low 16 bits of the reference, so this names wave 0 of
    // bank 1, "n1", which is not registered. In the same way 0x80000 would be bank 8.
    single_past_count.ref = 0x10000;
    fx_sdbk_format s;
    s.tracks = {
        list_track({fx_ev_play(0, 2, 0, 1)}),  // 0: plays
        list_track({fx_ev_play(0, 0, 8, 1)}),  // 1: wave-bank index 8
        list_track({fx_ev_play(0, 0, 9, 1)}),  // 2: index past the names
        list_track({fx_ev_play(0, 5, 0, 1)}),  // 3: wave past the entries
        single_high,                            // 4
        single_past_count,                      // 5
    };
    s.cues = {0, 1, 2, 3, 4, 5, 9};  // cue 6 names track entry 9
    // Index 8 names "sysA" again, a wave bank that is registered, so a drop at that index comes
    // from the index limit and not from a name without a match. Index 9 is the first past the
    // names.
    s.wave_banks = {"sysA", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "sysA"};
    se_start(fx_sdbk(s));
    se_register_system(se_wave_bank("sysA", {se_wave(48000, 48000), se_wave(48000, 4800), se_wave(22050, 1000)}));
    const struct {
        const char *what;
        uint16_t slot, cue;
    } cases[] = {
        {"slot 3", 3, 0},
        {"slot not in use", 1, 0},
        {"cue past the count", 0, 7},
        {"track entry past the count", 0, 6},
        {"wave-bank index 8", 0, 1},
        {"wave-bank index past the names", 0, 2},
        {"wave past the entries", 0, 3},
        {"single-wave reference above 0x7FFFF", 0, 4},
        {"single wave of an unmatched wave bank", 0, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A dropped request must leave the queue as well as start no voice; one left at the head
        // could hold up those behind it.
        xb_TsbQueueRequest(c.slot, c.cue, 1, 1, 0);
        se_step();
        EXPECT_EQ(ks_se_queued(), 0);
        EXPECT_EQ(se_first_voice(), -1);
    }
    // A list entry whose bank number is not a bank.
    ks_sdbk_entry(0)->bank = 25;
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    se_step();
    EXPECT_EQ(se_first_voice(), -1);
    // With the entry put back, the same request plays. That shows the empty results above came
    // from the bad values and not from a bank that could not play at all.
    ks_sdbk_entry(0)->bank = 0;
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    se_step();
    EXPECT_NE(se_first_voice(), -1);
}

// ---- Shaping, read back from the null device ----

// Runs the cue of track entry 0 (group 1, pan 256) and records AL_GAIN and
// AL_PITCH of track 0 for n frames from its request.
struct shape_trace {
    std::vector<float> gain, pitch;
    int ended_at = -1;  // frames after the request when the track went inactive
};

// Starts a fresh bank with one cue and samples track 0 once a frame. Sample 0 is the frame in
// which the request starts, so a vector index is also the number of frames since the request. If
// no voice starts, the vectors come back empty.
static shape_trace run_shape(const std::vector<fx_sdbk_event> &events, int n, int32_t pan = 256) {
    start_with({list_track(events)});
    xb_TsbQueueRequest(0, 0, 1, 1, pan);
    se_step();
    shape_trace out;
    const cue_voice *v = voice_of_group(1);
    if (!v) return out;
    // The track pointer is taken once and kept, because voice_of_group returns null when the voice
    // has ended, while the sampling has to go on past that point.
    const cue_track *tr = &v->track[0];
    for (int k = 0; k < n; k++) {
        if (k > 0) se_step();
        if (!tr->active && out.ended_at < 0) out.ended_at = k;
        out.gain.push_back(source_gain(tr));
        out.pitch.push_back(source_pitch(tr));
    }
    return out;
}

// At pan 256 both sides have gain 1 and the source gets sqrt(1 * 1 + 1 * 1). Dividing a measured
// gain by this leaves just the shaping factor.
static const float k_sqrt2 = 1.41421356f;

TEST(CueShaping, Envelope) {
    ASSERT_TRUE(se_open_null());
    shape_trace t = run_shape({fx_ev_envelope(0, 2, 1, 2, 0, 102), fx_ev_play(0, 2, 0, 1)}, 7);
    // The attack climbs by thirds to full level, which is held. The decay then falls 0.3 a frame
    // to the sustain level, 102 / 255 = 0.4, and stays there.
    const float want[] = {1.0f / 3, 2.0f / 3, 1, 1, 0.7f, 0.4f, 0.4f};
    ASSERT_EQ(t.gain.size(), 7u);
    for (int k = 0; k < 7; k++) EXPECT_NEAR(t.gain[k] / k_sqrt2, want[k], 1e-4) << k;
    se_close_device();
}

TEST(CueShaping, StopWithReleaseAndWithout) {
    ASSERT_TRUE(se_open_null());
    // Release u16 5 is 4 frames; the stop at 150 ms falls 9 frames after the request.
    shape_trace t = run_shape(
        {fx_ev_play(0, 2, 0, 1), fx_ev_envelope(0, 0, 0, 0, 5, 255), fx_ev_stop_release(150)}, 15);
    // The release falls a quarter a frame from frame 9, the stop frame, to 0.25 in frame 12. The
    // track is inactive in frame 13, where the gain would have reached 0.
    const float want[] = {1, 0.75f, 0.5f, 0.25f};
    for (int k = 0; k < 9; k++) EXPECT_NEAR(t.gain[k] / k_sqrt2, 1.0f, 1e-4) << k;
    for (int k = 0; k < 4; k++) EXPECT_NEAR(t.gain[9 + k] / k_sqrt2, want[k], 1e-4) << k;
    EXPECT_EQ(t.ended_at, 13);
    EXPECT_EQ(voice_of_group(1), nullptr);

    // A plain stop has release 0: the track ends in its stop frame.
    t = run_shape({fx_ev_play(0, 2, 0, 1), fx_ev_envelope(0, 0, 0, 0, 5, 255), fx_ev_stop(150)}, 12);
    // The envelope is the same as above, with its release of 5, so the earlier end comes from the
    // kind of stop event alone.
    EXPECT_EQ(t.ended_at, 9);
    se_close_device();
}

// The ramp is linear in amplitude, not in decibels. -600 is 10^(-6 / 20) = 0.5012, and halfway, at
// frame 30, the gain is (1 + 0.5012) / 2 = 0.7506; a ramp in decibels would give 0.7079 there.
// After 60 frames the level holds.
TEST(CueShaping, VolumeRamp) {
    ASSERT_TRUE(se_open_null());
    shape_trace t = run_shape({fx_ev_play(0, 2, 0, 1), fx_ev_ramp(0, -600, 1000)}, 91);
    EXPECT_NEAR(t.gain[0] / k_sqrt2, 1.0f, 1e-4);
    EXPECT_NEAR(t.gain[30] / k_sqrt2, 0.7506f, 1e-4);
    EXPECT_NEAR(t.gain[60] / k_sqrt2, 0.5012f, 1e-4);
    EXPECT_NEAR(t.gain[90] / k_sqrt2, 0.5012f, 1e-4);
    se_close_device();
}

// The triangle of the LFO: 0, 1, 0, -1 at phases 0, 0.25, 0.5, 0.75.
static double triangle(double phase) {
    // Just the fraction of the phase counts, so whole cycles drop out: 1.25 gives the same 1 as
    // 0.25.
    double f = phase - floor(phase);
    return f < 0.25 ? 4 * f : f < 0.75 ? 2 - 4 * f : 4 * f - 4;
}

TEST(CueShaping, PitchLfoAndItsSwitch) {
    ASSERT_TRUE(se_open_null());
    // Delay u16 250 is 10 frames; rate u8 200 is 4.578 cycles a second;
    // depth 64 is half an octave. Track pitch +4096 is one octave up.
    const struct {
        // Unset and "1" keep the LFO on, while "0", "00" and "x" switch it off and leave the pitch
        // at the track's own value.
        const char *value;  // null: unset
        int acts;
    } cases[] = {{nullptr, 1}, {"1", 1}, {"0", 0}, {"00", 0}, {"", 0}, {"x", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value) setenv("KS_SE_LFO", c.value, 1);
        else unsetenv("KS_SE_LFO");
        fx_sdbk_track tr = list_track({fx_ev_play(0, 2, 0, 1), fx_ev_lfo(0, 250, 200, 64)});
        tr.pitch = 4096;
        start_with({tr});
        xb_TsbQueueRequest(0, 0, 1, 1, 256);
        se_step();
        const cue_track *t = &voice_of_group(1)->track[0];
        double rate = 200 * 375 / 16384.0;
        for (int k = 0; k < 40; k++) {
            if (k > 0) se_step();
            double want = 2.0;
            // The swing counts from the end of the delay, so frame 10 still has ratio 2. At frame
            // 13 the phase is 3 / 60 * 4.578 = 0.229, the triangle 0.916, and the ratio 2 *
            // 2^0.458 = 2.747.
            if (c.acts && k >= 10) want = 2.0 * pow(2.0, triangle((k - 10) / 60.0 * rate) * 0.5);
            EXPECT_NEAR(source_pitch(t), want, 1e-4) << k;
        }
        // Group 1 is used again by the next case, so its voice has to be stopped and freed first.
        xb_StopAllSeSlots();
        se_step();
    }
    // The environment belongs to the process, so a value left behind would reach the tests that
    // run later.
    unsetenv("KS_SE_LFO");
    se_close_device();
}

TEST(CueShaping, MixBinsFoldToStereo) {
    ASSERT_TRUE(se_open_null());
    start_with({list_track({fx_ev_play(0, 2, 0, 1), fx_ev_mix(0, {{0, -600}, {2, 0}, {7, -100}})})});
    xb_TsbQueueRequest(0, 0, 1, 1, 256);
    se_step();
    const cue_track *tr = &voice_of_group(1)->track[0];
    // Bin 0 at -600 feeds the left side with 0.5012, and bin 1, which the event does not set,
    // feeds the right with 1. Bin 2 goes to both sides at 0.7071, and bin 7 adds nothing to
    // either.
    float l = 0.5012f + 0.7071f, r = 1.0f + 0.7071f;
    EXPECT_NEAR(tr->left, l, 1e-4);
    EXPECT_NEAR(tr->right, r, 1e-4);
    EXPECT_NEAR(source_gain(tr), sqrtf(l * l + r * r), 1e-3);
    float pos[3];
    alGetSource3f(tr->source, AL_POSITION, &pos[0], &pos[1], &pos[2]);
    // The balance of the sides becomes an angle on a unit circle around the listener. Equal sides
    // give 0, straight ahead at (0, 0, -1); left alone gives -90 degrees. Here atan2(1.7071,
    // 1.2083) is about 54.7 degrees, so the source sits 19.4 degrees to the right.
    double theta = 2 * atan2(r, l) - M_PI / 2;
    EXPECT_NEAR(pos[0], sin(theta), 1e-4);
    EXPECT_NEAR(pos[1], 0.0, 1e-6);
    EXPECT_NEAR(pos[2], -cos(theta), 1e-4);
    // At most eight pairs are read: a ninth that would silence the right
    // front bin is not.
    xb_StopAllSeSlots();
    se_step();
    std::vector<std::pair<uint16_t, int16_t>> nine(8, {7, 0});
    nine.push_back({1, -9600});
    start_with({list_track({fx_ev_play(0, 2, 0, 1), fx_ev_mix(0, nine)})});
    xb_TsbQueueRequest(0, 0, 1, 1, 256);
    se_step();
    tr = &voice_of_group(1)->track[0];
    EXPECT_NEAR(tr->mix[1], 1.0f, 1e-6);
    EXPECT_NEAR(tr->right, 1.0f, 1e-6);
    se_close_device();
}

TEST(CueShaping, MonoFlagCentresEveryPan) {
    ASSERT_TRUE(se_open_null());
    start_with({list_track({fx_ev_play(0, 2, 0, 1), fx_ev_ramp(0, -600, 0)})});
    // Without the flag, -32 and 17 would move the source off centre and weaken at least one side.
    // With it, each pan gives the front position and full gain on both sides, lowered just by the
    // ramp's 0.5012.
    for (int32_t pan : {-32, 0, 17, 256}) {
        SCOPED_TRACE(pan);
        D_00797100 = 1;
        xb_TsbQueueRequest(0, 0, 1, 1, pan);
        se_step();
        const cue_track *tr = &voice_of_group(1)->track[0];
        se_step();
        float pos[3];
        alGetSource3f(tr->source, AL_POSITION, &pos[0], &pos[1], &pos[2]);
        EXPECT_NEAR(pos[0], 0.0, 1e-6);
        EXPECT_NEAR(pos[1], 0.0, 1e-6);
        EXPECT_NEAR(pos[2], -1.0, 1e-6);
        EXPECT_NEAR(source_gain(tr), k_sqrt2 * 0.5012f, 1e-4);
        xb_StopAllSeSlots();
        se_step();
    }
    // This is a global that outlives the test, so it is cleared before other tests rely on
    // panning.
    D_00797100 = 0;
    se_close_device();
}

TEST(CueShaping, MasterVolume) {
    ASSERT_TRUE(se_open_null());
    // The comparison is exact: -9600 is treated as silence. The plain formula would give 10^-4.8,
    // about 0.000016.
    EXPECT_EQ(IXACTEngine_SetMasterVolume(nullptr, 255, -9600), 0.0f);
    EXPECT_FLOAT_EQ(IXACTEngine_SetMasterVolume(nullptr, 255, 0), 1.0f);
    // This is the last setting before the bank starts, and the first gain check below depends on
    // it: the volume has to survive start_with.
    EXPECT_NEAR(IXACTEngine_SetMasterVolume(nullptr, 255, -600), 0.5012f, 1e-4);
    start_with({list_track({fx_ev_play(0, 2, 0, 1)})});
    xb_TsbQueueRequest(0, 0, 1, 1, -32);
    se_step();
    const cue_track *tr = &voice_of_group(1)->track[0];
    float pan = sqrtf(1.0f + 0.4457f * 0.4457f);
    EXPECT_NEAR(source_gain(tr), pan * 0.5012f, 1e-3);
    IXACTEngine_SetMasterVolume(nullptr, 255, -9600);
    // A new master volume reaches sources that are already playing at the next step, so each
    // change is followed by one before the gain is read.
    se_step();
    EXPECT_EQ(source_gain(tr), 0.0f);
    // Besides checking that the sound comes back from silence, this leaves the master volume at
    // full.
    IXACTEngine_SetMasterVolume(nullptr, 255, 0);
    se_step();
    EXPECT_NEAR(source_gain(tr), pan, 1e-3);
    se_close_device();
}

// ---- Debug line and shutdown ----

TEST(CueEngine, DebugLine) {
    se_no_device();
    setenv("KS_SE_DEBUG", "1", 1);
    fx_sdbk_track two = list_track({fx_ev_play(0, 0, 0)});
    two.lists.push_back({fx_ev_play(500, 2, 0, 1)});
    two.pitch = -4096;
    start_with({two});
    // The debug setting is taken up while the bank starts: the line is still expected from the
    // later step, although the variable is gone by then.
    unsetenv("KS_SE_DEBUG");
    xb_TsbQueueRequest(0, 0, 9, 4, -7);
    // Only the step is captured, so anything printed during the set-up stays out of the exact
    // comparison.
    testing::internal::CaptureStderr();
    int32_t now = se_step();
    std::string err = testing::internal::GetCapturedStderr();
    char want[256];
    // Pitch -4096 halves the speed, so wave 0 lasts 120 frames and ends at now + 121. The second
    // track is listed in the frame of the request although its event is due 500 ms later.
    snprintf(want, sizeof want,
             "se: frame %d slot 0 cue 0 grp 9 prio 4 pan -7: [sysA 0 48000Hz x0.500 end %d]"
             " [sysA 2 22050Hz x0.500 loop end -1]\n",
             now, now + 121);
    EXPECT_EQ(err, want);
}

TEST(CueEngine, ShutdownDeletesSourcesAndBuffers) {
    ASSERT_TRUE(se_open_null());
    start_with({list_track({fx_ev_play(0, 2, 0, 1)}), list_track({fx_ev_play(0, 0, 0)})});
    xb_TsbQueueRequest(0, 0, 1, 1, 0);
    xb_TsbQueueRequest(0, 1, 2, 1, 0);
    se_step();
    std::vector<ALuint> sources, buffers;
    for (int i = 0; i < 48; i++)
        for (int t = 0; t < 4; t++)
            if (ks_se_voice(i)->track[t].source) sources.push_back(ks_se_voice(i)->track[t].source);
    // Both cues play from the same wave bank, so one voice is enough to reach the buffers of both.
    // Three waves are registered and two buffers expected: a buffer is made only for a wave that
    // is used.
    const wave_bank_slot *wb = voice_of_group(1)->track[0].wave_bank;
    for (int n = 0; n < wb->count; n++)
        if (wb->buffer[n]) buffers.push_back(wb->buffer[n]);
    ASSERT_EQ(sources.size(), 2u);
    ASSERT_EQ(buffers.size(), 2u);
    // The source and buffer names had to be copied before this call, since it sets the source
    // fields in the voices to 0. The checks run before the device is closed, because without a
    // context alIsSource would be false whatever happened to the sources.
    ks_se_shutdown();
    for (ALuint s : sources) EXPECT_FALSE(alIsSource(s));
    for (ALuint b : buffers) EXPECT_FALSE(alIsBuffer(b));
    for (int i = 0; i < 48; i++)
        for (int t = 0; t < 4; t++) EXPECT_EQ(ks_se_voice(i)->track[t].source, 0u);
    EXPECT_EQ(ks_se_ready(), 0);
    se_close_device();
    EXPECT_EQ(ks_se_al(), 0);
}

// ---- The same bookkeeping with and without a device ----

static void trace_script(void *arg) {
    // Runs in a child process, with arg pointing to an int that selects the null device when
    // nonzero. If that device fails to open, the exit status 3 fails the caller's status check, so
    // no partial trace gets compared.
    if (*(const int *)arg) {
        if (!se_open_null()) _exit(3);
    } else {
        se_no_device();
    }
    start_with({list_track({fx_ev_play(0, 1, 0)}),
                list_track({fx_ev_envelope(0, 4, 2, 4, 8, 128), fx_ev_play(100, 2, 0, 1), fx_ev_stop_release(700)}),
                list_track({fx_ev_play(0, 1, 0), fx_ev_ramp(50, -1200, 300)})});
    int made = 0;
    for (int f = 0; f < 120; f++) {
        // The periods 7, 11 and 13 make the requests overlap in changing ways, while groups 0 to 2
        // and priorities 0 to 4 cause both replaced and refused cues. Everything derives from f,
        // so both runs get the same input.
        if (f % 7 == 0) xb_TsbQueueRequest(0, 0, (uint8_t)(f % 3), (uint8_t)(f % 5), f % 65 - 32);
        if (f % 11 == 0) xb_TsbQueueRequest(0, 1, 7, 2, 256);
        if (f % 13 == 0) xb_TsbQueueRequest(0, 2, 8, 1, 0);
        // The group 7 cue requested at frame 55 has its wave due 100 ms, or 6 frames, later, so
        // this stop hits a voice whose wave has not started yet.
        if (f == 60) xb_StopSeByGroup(0, 0, 7, 9);
        int32_t now = se_step();
        printf("%d:", now);
        for (int i = 0; i < 48; i++) {
            const cue_voice *v = ks_se_voice(i);
            if (!v->serial) continue;
            printf(" v%d s%d st%d", i, v->serial, v->state);
            for (int t = 0; t < 4; t++) {
                const cue_track *tr = &v->track[t];
                // Whether sources were made is the one thing that must differ between the runs, so
                // it goes to stderr and stays out of the trace on stdout.
                made |= tr->source != 0;
                if (tr->active) printf(" [%d %d %d %d]", t, tr->start, tr->end, tr->release_start);
            }
        }
        printf("\n");
    }
    fprintf(stderr, "sources %d\n", made);
    // Output to a pipe or file is buffered, and without the flush the end of the trace could be
    // lost if the child leaves without the normal stdio clean-up.
    fflush(stdout);
}

TEST(CueEngine, SameTraceWithAndWithoutDevice) {
    int none = 0, null = 1;
    // Each run has its own process, so frame numbers, serials and device state left by one cannot
    // reach the other.
    ks_run_result a = ks_test_child(trace_script, &none);
    ks_run_result b = ks_test_child(trace_script, &null);
    ASSERT_TRUE(a.exited && a.status == 0) << a.err;
    ASSERT_TRUE(b.exited && b.status == 0) << b.err;
    EXPECT_EQ(a.out, b.out);
    // Two empty traces would also be equal, so the length check makes sure the script really
    // produced voices. The stderr lines then prove that one run had sources and the other had
    // none.
    EXPECT_GT(a.out.size(), 2000u);
    EXPECT_EQ(a.err, "sources 0\n");
    EXPECT_EQ(b.err, "sources 1\n");
}
