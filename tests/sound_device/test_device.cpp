// Stream players against a real OpenAL device: OpenAL Soft's null backend
// (mixes silently in real time) and its loopback device (mixes only when
// asked, into the caller's buffer, for checking the samples themselves). The
// device kind is chosen by the environment at the process's first OpenAL
// call, so scripts that need both run in child processes.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/fx_sound.h"
#include "fixtures/ks_fix_afs.h"
#include "ks_adx.h"
#include "ks_files.h"
#include "ks_jobs.h"
#include "ks_sound.h"
#include "support/ks_test_run.h"

namespace {

std::string as_string(const fx_bytes &b) { return std::string(b.begin(), b.end()); }

fx_bytes stereo_stream(uint32_t frames, uint32_t period, int loop = 0) {
    fx_adx_format s;
    s.channels = 2;
    s.loop = loop;
    s.loop_end = frames;
    std::vector<int16_t> sig = fx_signal(frames, 2, period, 12000);
    return fx_adx_encode(s, sig.data(), frames);
}

std::vector<int16_t> decoded(const fx_bytes &b) {
    adx_pcm r;
    EXPECT_EQ(ks_adx_decode(b.data(), b.size(), &r, nullptr, 0), 0);
    std::vector<int16_t> v(r.pcm, r.pcm + (size_t)r.frames * r.channels);
    ks_adx_free(&r);
    return v;
}

std::string write_archive(const std::string &dir, const std::vector<fx_bytes> &members) {
    ks_fix_afs a;
    for (size_t i = 0; i < members.size(); i++)
        a.members.push_back(ks_fix_afs_file("m" + std::to_string(i), as_string(members[i])));
    std::string path = dir + "/test.afs";
    EXPECT_EQ(ks_fix_afs_write(path, a), 0);
    return path;
}

ALint source_int(ADXT h, ALenum what) {
    ALint v = -1;
    alGetSourcei(h->voice.source, what, &v);
    return v;
}

// The same script of calls in a child under the given driver; its frame-by-
// frame trace of statuses, positions and queue counts on standard output.
struct script_arg {
    const char *driver;
    std::string archive;
};

void run_script(void *p) {
    script_arg *a = (script_arg *)p;
    setenv("ALSOFT_DRIVERS", a->driver, 1);
    xb_CreateDirectSound();
    printf("device %d\n", ks_sound_ready());
    ks_files_open_path(a->archive.c_str());
    ADXT music = ADXT_Create(2, nullptr, 0), jingle = ADXT_Create(2, nullptr, 0);
    ADXT_EntryAfs(music, 0, 0);
    ADXT_EntryAfs(music, 0, 1);
    ADXT_StartSeamless(music);
    ADXT_StartAfs(jingle, 0, 2);
    for (int f = 0; f < 90; f++) {
        if (f == 10) ADXT_Pause(jingle, 1);
        if (f == 20) ADXT_Pause(jingle, 0);
        if (f == 50) ADXT_Stop(jingle);
        ks_sound_pump();
        sound_snapshot s;
        ks_sound_state_save(&s);
        printf("%d: %d %d %d | %d %d %d\n", f, ADXT_GetStat(music), s.adx[0].position, ADXT_GetNumFiles(music),
               ADXT_GetStat(jingle), s.adx[1].position, ADXT_GetStatPause(jingle));
    }
}

TEST(StreamDevice, OneScriptBothModes) {
    std::string dir = ks_test_temp_dir("modes");
    script_arg a{"none", write_archive(dir, {stereo_stream(30000, 40), stereo_stream(20000, 90),
                                             stereo_stream(50000, 61, 1)})};
    ks_run_result silent = ks_test_child(run_script, &a);
    a.driver = "null";
    ks_run_result mixed = ks_test_child(run_script, &a);
    ks_test_remove_tree(dir);
    ASSERT_EQ(silent.status, 0) << silent.err;
    ASSERT_EQ(mixed.status, 0) << mixed.err;
    ASSERT_EQ(silent.out.substr(0, 9), "device 0\n");
    ASSERT_EQ(mixed.out.substr(0, 9), "device 1\n");
    EXPECT_EQ(silent.out.substr(9), mixed.out.substr(9));
    EXPECT_NE(silent.out.find("89: 5 "), std::string::npos);  // both members played out
}

class NullDevice : public ::testing::Test {
  protected:
    std::string dir;
    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "null", 1);
        dir = ks_test_temp_dir("nulldev");
        ks_sound_feed_by_caller(1);  // the checks read the voices: no stream thread
        xb_CreateDirectSound();
        ASSERT_EQ(ks_sound_ready(), 1);
    }
    void TearDown() override {
        ks_sound_shutdown();
        ks_sound_feed_by_caller(0);
        ks_files_close_archive();
        ks_test_remove_tree(dir);
    }
};

// A stream that ends with fewer than three buffers queued still plays them.
// At 44.1 kHz the first frame takes 739 sample frames: a stream of exactly
// that length is all sent by the first pump, and the second sends nothing,
// ends it and starts the one buffer queued.
TEST_F(NullDevice, ShortStreamStillPlaysThenEnds) {
    const struct {
        uint32_t frames;
        ALint queued_at_end;
    } cases[] = {{1000, 2}, {739, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.frames);
        ks_files_close_archive();
        ks_files_open_path(write_archive(dir, {stereo_stream(c.frames, 50)}).c_str());
        ADXT h = ADXT_Create(2, nullptr, 0);
        ADXT_StartAfs(h, 0, 0);
        ks_sound_pump();
        EXPECT_EQ(h->voice.playing, 0);  // one buffer: waits for more
        EXPECT_EQ(ADXT_GetStat(h), 3);  // every frame asked for was there
        ks_sound_pump();
        EXPECT_EQ(ADXT_GetStat(h), 5);
        EXPECT_EQ(h->voice.playing, 1);
        EXPECT_EQ(source_int(h, AL_SOURCE_STATE), AL_PLAYING);
        EXPECT_EQ(source_int(h, AL_BUFFERS_QUEUED), c.queued_at_end);
        ADXT_Destroy(h);
    }
}

// A pause holds the source where it is and sends nothing; resuming plays on.
TEST_F(NullDevice, PauseHoldsTheSourceAndResumeRestartsIt) {
    ks_files_open_path(write_archive(dir, {stereo_stream(60000, 50, 1)}).c_str());
    ADXT h = ADXT_Create(2, nullptr, 0);
    ADXT_StartAfs(h, 0, 0);
    for (int f = 0; f < 3; f++) ks_sound_pump();
    ASSERT_EQ(source_int(h, AL_SOURCE_STATE), AL_PLAYING);
    ADXT_Pause(h, 1);
    EXPECT_EQ(source_int(h, AL_SOURCE_STATE), AL_PAUSED);
    int32_t position = h->voice.position;
    ALint queued = source_int(h, AL_BUFFERS_QUEUED);
    for (int f = 0; f < 5; f++) ks_sound_pump();
    EXPECT_EQ(source_int(h, AL_SOURCE_STATE), AL_PAUSED);
    EXPECT_EQ(h->voice.position, position);
    EXPECT_EQ(source_int(h, AL_BUFFERS_QUEUED), queued);
    ADXT_Pause(h, 0);
    EXPECT_EQ(source_int(h, AL_SOURCE_STATE), AL_PLAYING);
    ks_sound_pump();
    EXPECT_GT(h->voice.position, position);
    ADXT_Destroy(h);
}

TEST_F(NullDevice, QueueNeverPassesTwentyFourBuffers) {
    ks_files_open_path(write_archive(dir, {stereo_stream(60000, 50, 1)}).c_str());
    ADXT h = ADXT_Create(2, nullptr, 0);
    ADXT_StartAfs(h, 0, 0);
    ALint most = 0;
    for (int f = 0; f < 60; f++) {  // far faster than the device plays
        ks_sound_pump();
        ALint q = source_int(h, AL_BUFFERS_QUEUED);
        most = q > most ? q : most;
    }
    EXPECT_EQ(most, 24);
    EXPECT_EQ(ADXT_GetStat(h), 3);
}

TEST_F(NullDevice, OutputVolumeInTenthsOfDecibels) {
    ADXT h = ADXT_Create(2, nullptr, 0);
    struct { int32_t v; float gain; } cases[] = {{0, 1.0f}, {-200, 0.1f}, {-959, 1.603e-5f}, {-960, 0.0f}};
    for (auto &c : cases) {
        ADXT_SetOutVol(h, c.v);
        ALfloat g = -1;
        alGetSourcef(h->voice.source, AL_GAIN, &g);
        EXPECT_NEAR(g, c.gain, 1e-6) << c.v;
    }
}

TEST_F(NullDevice, CancelUnderLoad) {
    std::vector<fx_bytes> members;
    for (int i = 0; i < 4; i++) members.push_back(stereo_stream(40000 + 5000 * i, 30 + i));
    ks_files_open_path(write_archive(dir, members).c_str());
    ADXT h = ADXT_Create(2, nullptr, 0);
    for (int i = 0; i < 1000; i++) {
        ADXT_StartAfs(h, 0, i % 4);
        ADXT_EntryAfs(h, 0, (i + 1) % 4);
        ADXT_EntryAfs(h, 0, (i + 2) % 4);
        if (i % 3 == 0) ks_sound_pump();
        if (i % 2) ADXT_Stop(h);
        else ADXT_ResetEntry(h);
    }
    ADXT_Destroy(h);
    EXPECT_EQ(ADXT_GetNumFiles(h), 0);
    EXPECT_EQ(h->voice.entry.pcm, nullptr);
}

// The stream thread feeds a source while the game's thread stands still for
// far longer than what a source holds ahead (the null backend plays in real
// time): the music goes on playing, and the game's calls meet the thread
// under its lock as the frames resume.
TEST(StreamThread, FeedsTheSourceWhileTheGameStandsStill) {
    setenv("ALSOFT_DRIVERS", "null", 1);
    std::string dir = ks_test_temp_dir("feeder");
    xb_CreateDirectSound();
    ASSERT_EQ(ks_sound_ready(), 1);
    ks_files_open_path(write_archive(dir, {stereo_stream(60000, 50, 1)}).c_str());
    ADXT h = ADXT_Create(2, nullptr, 0);
    ADXT_StartAfs(h, 0, 0);
    for (int f = 0; f < 3; f++) ks_sound_pump();
    for (int stall = 0; stall < 2; stall++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4 * KS_VOICE_LEAD_MS));
        EXPECT_EQ(source_int(h, AL_SOURCE_STATE), AL_PLAYING) << stall;
        EXPECT_GT(source_int(h, AL_BUFFERS_QUEUED), 0) << stall;
        for (int f = 0; f < 30; f++) {
            ks_sound_pump();
            if (f == 10) ADXT_SetOutVol(h, -100);
            if (f == 20) ADXT_Pause(h, 1);
            if (f == 25) ADXT_Pause(h, 0);
        }
    }
    ADXT_Destroy(h);
    ks_sound_shutdown();
    ks_files_close_archive();
    ks_test_remove_tree(dir);
}

// The loopback device mixes exactly what the sources play, and only when
// asked: after each pump it renders one paced frame's worth of samples, as
// a device playing in real time would.
class StreamLoopback : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) GTEST_SKIP() << "OpenAL has no loopback device";
        LPALCLOOPBACKOPENDEVICESOFT open_loopback =
            (LPALCLOOPBACKOPENDEVICESOFT)alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT");
        render_fn = (LPALCRENDERSAMPLESSOFT)alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
        ASSERT_TRUE(open_loopback && render_fn);
        dir = ks_test_temp_dir("loopback");
        // Samples pass through unchanged: no resampling, dither or limiter.
        std::string conf = dir + "/alsoft.conf";
        ASSERT_EQ(ks_fix_write_file(conf, "[general]\nresampler=point\ndither=false\noutput-limiter=false\n"), 0);
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        device = open_loopback(nullptr);
        ASSERT_NE(device, nullptr);
        ks_sound_use_device(device, k_attributes);
    }
    void TearDown() override {
        if (!device) return;
        ks_sound_shutdown();
        ks_files_close_archive();
        unsetenv("ALSOFT_CONF");
        ks_test_remove_tree(dir);
    }
    // Three members played seamlessly, pumped frame by frame; before the
    // pumps named in stalls the game thread stands still for stall_frames
    // while the device plays on. Everything the device played.
    std::vector<int16_t> play(const std::vector<fx_bytes> &members, int frames, const std::vector<int> &stalls,
                              int stall_frames) {
        ks_files_open_path(write_archive(dir, members).c_str());
        xb_CreateDirectSound();
        EXPECT_EQ(ks_sound_ready(), 1);
        ADXT h = ADXT_Create(2, nullptr, 0);
        for (size_t i = 0; i < members.size(); i++) ADXT_EntryAfs(h, 0, (int32_t)i);
        ADXT_StartSeamless(h);
        std::vector<int16_t> got;
        double carry = 0;
        for (int f = 0; f < frames; f++) {
            for (int s : stalls)
                if (s == f) {
                    // The frames before ran far faster than real time while
                    // the decoders ran in real time: by the time a real stall
                    // comes they would long have published what it plays.
                    ks_sound_finish_decoding();
                    render(got, stall_frames);
                }
            ks_sound_pump();
            double x = ks_sound_frames_per_frame(44100) + carry;
            int n = (int)x;
            carry = x - n;
            render(got, n);
        }
        EXPECT_EQ(ADXT_GetStat(h), 5);
        return got;
    }
    void render(std::vector<int16_t> &got, int frames) {
        size_t at = got.size();
        got.resize(at + (size_t)frames * 2);
        render_fn(device, got.data() + at, frames);
    }
    static constexpr int32_t k_attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                               ALC_SHORT_SOFT, ALC_FREQUENCY, 44100, ALC_OUTPUT_LIMITER_SOFT,
                                               ALC_FALSE, 0};
    LPALCRENDERSAMPLESSOFT render_fn = nullptr;
    ALCdevice *device = nullptr;
    std::string dir;
};

// The members, decoded and joined, must be what the device played from its
// first sample on (the music starts in the frame it is started), with no gap
// and silence after them.
void expect_played_whole(const std::vector<int16_t> &got, const std::vector<fx_bytes> &members) {
    std::vector<int16_t> want;
    for (const fx_bytes &m : members) {
        std::vector<int16_t> d = decoded(m);
        want.insert(want.end(), d.begin(), d.end());
    }
    size_t lead = 0;
    while (lead + 1 < got.size() && got[lead] == 0 && got[lead + 1] == 0) lead += 2;
    size_t first = 0;
    while (want[first] == 0 && want[first + 1] == 0) first += 2;
    ASSERT_GE(lead, first);
    lead -= first;  // the stream's own leading zeros are part of it
    EXPECT_EQ(lead / 2, 0u) << "sample frames of silence before the music";
    ASSERT_GE(got.size(), lead + want.size());
    size_t mismatch = 0;
    while (mismatch < want.size() && got[lead + mismatch] == want[mismatch]) mismatch++;
    EXPECT_EQ(mismatch, want.size()) << "first difference at sample frame " << mismatch / 2;
    for (size_t i = lead + want.size(); i < got.size(); i++) ASSERT_EQ(got[i], 0) << "after the end, at " << i;
}

// Three seamless members come out back to back with no gap, each once.
TEST_F(StreamLoopback, SeamlessQueueIsGapless) {
    std::vector<fx_bytes> members = {stereo_stream(88200, 40), stereo_stream(88200, 97), stereo_stream(88200, 23)};
    expect_played_whole(play(members, 3 * 120 + 40, {}, 0), members);
}

// The game thread stands still for 100 ms (a long frame: loading, a busy
// machine) in the middle of a member, just before a seam and just after the
// music starts, and does not catch up the time (the pacing starts its clock
// anew): the device plays on from what the source holds, without a gap.
TEST_F(StreamLoopback, AStalledFrameLeavesNoGap) {
    std::vector<fx_bytes> members = {stereo_stream(88200, 40), stereo_stream(88200, 97), stereo_stream(88200, 23)};
    expect_played_whole(play(members, 3 * 120 + 40, {1, 60, 118, 200}, 4410), members);
}
// Segment music as the music server plays it: the run 1..5 loops back to 2,
// the next member queued whenever the queue is empty. The game runs at 24 to
// 35 frames a second of device time and stands still once for a second;
// between its frames the device plays in 10 ms steps and asks for more after
// each (the stream thread's feed). With rollback_every, every so many frames
// the game goes back five frames and runs them again at once, as a network
// game does after a wrong guess.
struct late_run {
    std::vector<int16_t> got;
    std::vector<int64_t> head_moves;  // play-head frames each frame
    int32_t resim_differs = 0;        // frames run again whose stream state differed
};

struct late_frame {
    sound_snapshot before;  // the stream state the frame began with
    sound_snapshot after;
    int32_t entry;          // the feed's last member queued (game state)
    size_t queued;          // members queued so far (game state)
};

int32_t silent_windows(const std::vector<int16_t> &got, size_t window, size_t *first_silent) {
    size_t first = 0;
    while (first < got.size() && got[first] == 0) first++;
    int32_t silent = 0;
    for (size_t at = first - first % 2; at + window * 2 <= got.size(); at += window * 2) {
        size_t i = at;
        while (i < at + window * 2 && got[i] == 0) i++;
        if (i == at + window * 2 && silent++ == 0) *first_silent = at / 2;
    }
    return silent;
}

class LateFrames : public StreamLoopback {
  protected:
    static constexpr int32_t k_member_frames = 4410;  // 0.1 s, as the synthetic disc's segments
    static constexpr int k_step = 441;               // the device asks every 10 ms
    std::vector<fx_bytes> members;
    ADXT h = nullptr;
    int32_t entry = 1;
    size_t queued = 0;
    int32_t run_last = 5, run_loop = 2;  // the music's segment run (game state)
    int change_at = -1;                  // frame in which the music changes to the run 6..8, looping to 7
    size_t device_at_change = 0;         // sample frames the device had played then

    void game_frame() {
        if (ADXT_GetNumFiles(h) < 1) {
            entry = entry + 1 > run_last ? run_loop : entry + 1;
            ADXT_EntryAfs(h, 0, entry);
            queued++;
        }
        ks_sound_pump();
        // The decoders run far faster than the device plays: by the time it
        // asks, what was opened is decoded.
        ks_sound_finish_decoding();
    }
    int64_t play_head(const sound_snapshot &s) const {
        return ((int64_t)queued - 1 - s.adx[0].queue_count) * k_member_frames + s.adx[0].position;
    }
    late_run run(int rollback_every) {
        for (int i = 0; i < 9; i++) members.push_back(stereo_stream(k_member_frames, 20 + 7 * i));
        ks_files_open_path(write_archive(dir, members).c_str());
        xb_CreateDirectSound();
        EXPECT_EQ(ks_sound_ready(), 1);
        h = ADXT_Create(2, nullptr, 0);
        ks_sound_segment_run(h, 1, 5, 2);
        ADXT_EntryAfs(h, 0, entry);
        queued = 1;
        ADXT_StartSeamless(h);
        late_run r;
        std::vector<late_frame> history;
        uint32_t seed = 7;
        int64_t before = 0;
        for (int f = 0; f < 240; f++) {
            late_frame fr;
            ks_sound_state_save(&fr.before);
            fr.entry = entry;
            fr.queued = queued;
            if (f == change_at) {
                // As the music server does: the other music's first segment
                // is queued behind the running one, and the feed goes on there.
                ks_sound_segment_run(h, 6, 8, 7);
                ADXT_EntryAfs(h, 0, 6);
                entry = 6;
                run_last = 8;
                run_loop = 7;
                queued++;
                device_at_change = r.got.size() / 2;
            }
            game_frame();
            ks_sound_state_save(&fr.after);
            history.push_back(fr);
            if (rollback_every && f % rollback_every == rollback_every - 1 && f >= 5) {
                const late_frame &back = history[(size_t)f - 4];
                ks_sound_state_restore(&back.before);
                entry = back.entry;
                queued = back.queued;
                for (int g = f - 4; g <= f; g++) {
                    game_frame();
                    sound_snapshot again;
                    ks_sound_state_save(&again);
                    r.resim_differs += memcmp(&again, &history[(size_t)g].after, sizeof again) != 0;
                }
            }
            int64_t head = play_head(fr.after);
            r.head_moves.push_back(head - before);
            before = head;
            seed = seed * 1103515245u + 12345u;
            int fps = 24 + (int)((seed >> 16) % 12);
            int device = 44100 / fps + (f == 120 ? 44100 : 0);  // one stall of a second
            for (int left = device; left > 0; left -= k_step) {
                render(r.got, left < k_step ? left : k_step);
                ks_sound_feed();
            }
        }
        ADXT_Destroy(h);
        return r;
    }
    // No silent window from the music's start on; the play head moved by the
    // paced frame's worth in every frame, the game's clock, however late the
    // frames came; the device played the run in the order the game queues
    // it, from the first sample: 1, 2, 3, 4, 5, 2, 3, ...
    // The members of a run in play order, for as many samples as were played.
    std::vector<int16_t> run_samples(int first, int last, int loop, size_t samples) {
        std::vector<int16_t> want;
        for (int m = first; want.size() < samples; m = m + 1 > last ? loop : m + 1) {
            std::vector<int16_t> d = decoded(members[(size_t)m]);
            want.insert(want.end(), d.begin(), d.end());
        }
        return want;
    }
    void expect_music_on(const late_run &r) {
        size_t first_silent = 0;
        EXPECT_EQ(silent_windows(r.got, k_step, &first_silent), 0) << "the first at sample frame " << first_silent;
        double carry = 0;
        for (size_t f = 0; f < r.head_moves.size(); f++) {
            double x = ks_sound_frames_per_frame(44100) + carry;
            int64_t want = (int64_t)x;
            carry = x - (double)want;
            ASSERT_EQ(r.head_moves[f], want) << "frame " << f;
        }
        std::vector<int16_t> want = run_samples(1, 5, 2, r.got.size());
        size_t same = 0;
        while (same < r.got.size() && r.got[same] == want[same]) same++;
        if (change_at < 0) {
            EXPECT_EQ(same, r.got.size()) << "first difference at sample frame " << same / 2;
            return;
        }
        // The other music follows at once after what the source held when
        // the game changed it, from its first sample, in its own order.
        size_t cut = same / 2;
        EXPECT_GE(cut, device_at_change);
        EXPECT_LE(cut, device_at_change + 44100 * (KS_VOICE_LEAD_MS + 50) / 1000);
        std::vector<int16_t> next = run_samples(6, 8, 7, r.got.size() - cut * 2);
        size_t after = 0;
        while (cut * 2 + after < r.got.size() && r.got[cut * 2 + after] == next[after]) after++;
        EXPECT_EQ(cut * 2 + after, r.got.size()) << "first difference at sample frame " << cut + after / 2;
    }
};

TEST_F(LateFrames, AndASecondsStallLeaveNoGapInSegmentMusic) { expect_music_on(run(0)); }

// The game changes the music long after the device has run ahead of it
// (frame 200: the frames came late and the stall lies behind).
TEST_F(LateFrames, AMusicChangeIsHeardAtOnceWithoutAGap) {
    change_at = 200;
    expect_music_on(run(0));
}

// Going back a few frames puts the play head back and runs the same frames
// again to the same stream state; the device plays on untouched.
TEST_F(LateFrames, RollbacksLeaveNoGapAndComeOutTheSame) {
    late_run r = run(15);
    EXPECT_EQ(r.resim_differs, 0);
    expect_music_on(r);
}
}  // namespace
