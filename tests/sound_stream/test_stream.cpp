// Stream players: statuses, the paced pump rate, seamless queues, pausing,
// in-memory jingles, archive failures and the rollback snapshot. Unless a
// test says otherwise it runs without a device (ALSOFT_DRIVERS=none), where
// every call keeps the same bookkeeping.
#include <gtest/gtest.h>
#include <malloc.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "fixtures/fx_sound.h"
#include "fixtures/ks_fix_afs.h"
#include "ks_adx.h"
#include "ks_files.h"
#include "ks_port.h"
#include "ks_sound.h"
#include "support/ks_test_run.h"

namespace {

// Everything the tap saw, per voice.
struct tap_log {
    const stream_voice *voice = nullptr;
    std::vector<int16_t> pcm;
    std::vector<int32_t> per_frame;
    int32_t channels = 0;  // of the stream last seen with a format
};
tap_log g_tap;

void record_tap(const stream_voice *v, const int16_t *pcm, int32_t frames) {
    if (g_tap.voice && v != g_tap.voice) return;
    // A seamless take that found an empty member leaves the voice without a
    // format; the frames of that pump are still in the stream's own.
    if (v->entry.channels) g_tap.channels = v->entry.channels;
    g_tap.per_frame.push_back(frames);
    g_tap.pcm.insert(g_tap.pcm.end(), pcm, pcm + (size_t)frames * g_tap.channels);
}

std::string as_string(const fx_bytes &b) { return std::string(b.begin(), b.end()); }

fx_bytes adx_stream(int channels, uint32_t rate, uint32_t frames, uint32_t period, int loop = 0,
                    uint32_t loop_start = 0, uint32_t loop_end = 0) {
    fx_adx_format s;
    s.channels = channels;
    s.rate = rate;
    s.loop = loop;
    s.loop_start = loop_start;
    s.loop_end = loop_end;
    std::vector<int16_t> sig = fx_signal(frames, channels, period, 9000);
    return fx_adx_encode(s, sig.data(), frames);
}

std::vector<int16_t> decoded(const fx_bytes &b) {
    adx_pcm r;
    EXPECT_EQ(ks_adx_decode(b.data(), b.size(), &r, nullptr, 0), 0);
    std::vector<int16_t> v(r.pcm, r.pcm + (size_t)r.frames * r.channels);
    ks_adx_free(&r);
    return v;
}

class Stream : public ::testing::Test {
  protected:
    std::string dir;
    std::vector<ADXT> handles;

    void SetUp() override {
        setenv("ALSOFT_DRIVERS", "none", 0);
        dir = ks_test_temp_dir("stream");
        g_tap = tap_log();
        ks_sound_set_tap(record_tap);
        xb_CreateDirectSound();
    }
    void TearDown() override {
        for (ADXT h : handles) ADXT_Destroy(h);
        AIXP_Stop(nullptr);
        ks_sound_set_tap(nullptr);
        ks_files_close_archive();
        ks_test_remove_tree(dir);
    }
    void open_archive(const std::vector<fx_bytes> &members, ks_fix_afs a = ks_fix_afs()) {
        for (size_t i = 0; i < members.size(); i++)
            a.members.push_back(ks_fix_afs_file("m" + std::to_string(i), as_string(members[i])));
        std::string path = dir + "/test.afs";
        ASSERT_EQ(ks_fix_afs_write(path, a), 0);
        ASSERT_EQ(ks_files_open_path(path.c_str()), 0);
    }
    ADXT create() {
        ADXT h = ADXT_Create(2, nullptr, 0);
        handles.push_back(h);
        return h;
    }
    void pump(int frames) {
        for (int i = 0; i < frames; i++) ks_sound_pump();
    }
};

TEST_F(Stream, StatusesAndHandles) {
    fx_bytes short_stream = adx_stream(1, 44100, 1000, 50);
    open_archive({short_stream});
    ADXT h = create();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(ADXT_GetStat(h), 0);
    ADXT_StartAfs(h, 0, 0);
    EXPECT_EQ(ADXT_GetStat(h), 3);
    pump(3);
    EXPECT_EQ(ADXT_GetStat(h), 5);
    ADXT_Stop(h);
    EXPECT_EQ(ADXT_GetStat(h), 0);
    EXPECT_EQ(ADXT_GetStat(nullptr), 0);
    EXPECT_EQ(ADXT_GetNumFiles(nullptr), 0);

    for (int i = 0; i < 3; i++) ASSERT_NE(create(), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ADXT_Create(2, nullptr, 0), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sound: no free ADXT handle\n"), std::string::npos);
}

TEST_F(Stream, AixStatuses) {
    // The AIX player reads data/audio beside the program: here, this test.
    char exe[4096];
    ASSERT_EQ(ks_exe_dir(exe, sizeof exe), 0);
    std::string audio = std::string(exe) + "/data/audio";
    ASSERT_EQ(ks_fix_mkdirs(audio), 0);
    fx_bytes aix = fx_aix_file({adx_stream(2, 44100, 1500, 70)}, 512);
    ASSERT_EQ(ks_fix_write_file(audio + "/TEST.aix", as_string(aix)), 0);

    AIXP a = AIXP_Create(3, 2, nullptr, 0);
    EXPECT_EQ(AIXP_GetStat(a), 0);
    xb_aixp_StartFnameSurround(a, "TEST.aix");
    EXPECT_EQ(AIXP_GetStat(a), 2);
    EXPECT_EQ(a->entry.frames, 1500);
    pump(3);
    EXPECT_EQ(AIXP_GetStat(a), 3);
    AIXP_Stop(a);
    EXPECT_EQ(AIXP_GetStat(a), 0);
    unlink((audio + "/TEST.aix").c_str());

    testing::internal::CaptureStderr();
    xb_aixp_StartFnameSurround(a, "NOPE.aix");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("/data/audio/NOPE.aix missing\n"), std::string::npos);
    EXPECT_EQ(AIXP_GetStat(a), 3);  // a music that cannot start has ended

    // A file there that is no AIX ends the same way, and says why.
    aix[0] = 'X';
    ASSERT_EQ(ks_fix_write_file(audio + "/BAD.aix", as_string(aix)), 0);
    testing::internal::CaptureStderr();
    xb_aixp_StartFnameSurround(a, "BAD.aix");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sound: BAD.aix: aix header\n"), std::string::npos);
    EXPECT_EQ(AIXP_GetStat(a), 3);
    EXPECT_EQ(a->entry.pcm, nullptr);
    unlink((audio + "/BAD.aix").c_str());

    // The opening music is not needed for the data to count as ready: when
    // its preload found nothing, its start plays nothing and has ended.
    ASSERT_NE(access((audio + "/KRV_E_OP.aix").c_str(), F_OK), 0);
    xb_aixp_StartFnameSurround(a, "KRV_E_OP.aix");
    EXPECT_EQ(AIXP_GetStat(a), 3);
    EXPECT_EQ(a->entry.pcm, nullptr);
    EXPECT_EQ(a->kind, 0);
    pump(2);
    EXPECT_EQ(AIXP_GetStat(a), 3);
}

// The opening music's loop plays only while the loop switch is on: switched
// off, the music plays its whole length once and ends, so the opening that
// waits for it goes on.
TEST_F(Stream, AixLoopFollowsTheLoopSwitch) {
    char exe[4096];
    ASSERT_EQ(ks_exe_dir(exe, sizeof exe), 0);
    std::string audio = std::string(exe) + "/data/audio";
    ASSERT_EQ(ks_fix_mkdirs(audio), 0);
    fx_bytes looped = adx_stream(2, 44100, 1500, 70, 1, 200, 1200);
    ASSERT_EQ(ks_fix_write_file(audio + "/LOOP.aix", as_string(fx_aix_file({looped}, 512))), 0);
    const std::vector<int16_t> pcm = decoded(looped);
    auto frames = [&](int from, int to) {
        return std::vector<int16_t>(pcm.begin() + 2 * from, pcm.begin() + 2 * to);
    };
    struct Case {
        int32_t loop_switch;
        int status_after;  // after five frames
    };
    const Case cases[] = {{1, 2}, {0, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.loop_switch);
        AIXP a = AIXP_Create(3, 2, nullptr, 0);
        g_tap = tap_log();
        g_tap.voice = a;
        AIXP_SetLpSw(a, c.loop_switch);
        xb_aixp_StartFnameSurround(a, "LOOP.aix");
        ASSERT_EQ(AIXP_GetStat(a), 2);
        pump(5);
        EXPECT_EQ(AIXP_GetStat(a), c.status_after);
        std::vector<int16_t> want = c.loop_switch ? frames(0, 1200) : frames(0, 1500);
        while (c.loop_switch && want.size() < g_tap.pcm.size()) {
            std::vector<int16_t> again = frames(200, 1200);
            want.insert(want.end(), again.begin(), again.end());
        }
        if (c.loop_switch) want.resize(g_tap.pcm.size());
        ASSERT_EQ(g_tap.pcm.size(), want.size());
        EXPECT_TRUE(g_tap.pcm == want);
        AIXP_Stop(a);
    }
    unlink((audio + "/LOOP.aix").c_str());
}

TEST_F(Stream, PumpRateFollowsThePacedPeriod) {
    struct Case { uint32_t rate; int64_t frames; };
    const Case cases[] = {{44100, 443963}, {48000, 483225}, {32000, 322150}};
    for (const Case &c : cases) {
        fx_bytes loop = adx_stream(1, c.rate, 4000, 100, 1, 0, 4000);
        ADXT h = create();
        g_tap = tap_log();
        g_tap.voice = &h->voice;
        ADXT_StartMem(h, loop.data());
        ASSERT_EQ(ADXT_GetStat(h), 3);
        pump(600);
        int64_t total = 0, most = 0;
        for (int32_t n : g_tap.per_frame) {
            total += n;
            most = n > most ? n : most;
        }
        EXPECT_EQ(total, c.frames) << c.rate;
        EXPECT_LE(most, 1600);
        if (c.rate == 44100) {
            EXPECT_EQ(g_tap.per_frame[0], 739);
            EXPECT_EQ(g_tap.per_frame[1], 740);
        }
        ADXT_Destroy(h);
        handles.pop_back();
    }
}

TEST_F(Stream, SeamlessQueuePlaysEachMemberOnceBackToBack) {
    fx_bytes m0 = adx_stream(2, 44100, 3000, 40);
    fx_bytes m1 = adx_stream(2, 44100, 2500, 90, 1, 100, 2000);  // its loop is ignored
    fx_bytes m2 = adx_stream(2, 44100, 1700, 33);
    open_archive({m0, m1, m2});
    ADXT h = create();
    g_tap.voice = &h->voice;
    EXPECT_EQ(ADXT_EntryAfs(h, 0, 0), 0);
    EXPECT_EQ(ADXT_EntryAfs(h, 0, 1), 1);
    EXPECT_EQ(ADXT_EntryAfs(h, 0, 2), 2);
    EXPECT_EQ(ADXT_GetNumFiles(h), 3);
    ADXT_StartSeamless(h);
    EXPECT_EQ(ADXT_GetStat(h), 3);
    pump(20);
    EXPECT_EQ(ADXT_GetStat(h), 5);
    std::vector<int16_t> want = decoded(m0), d1 = decoded(m1), d2 = decoded(m2);
    want.insert(want.end(), d1.begin(), d1.end());
    want.insert(want.end(), d2.begin(), d2.end());
    ASSERT_EQ(g_tap.pcm.size(), want.size());
    EXPECT_TRUE(g_tap.pcm == want);
}

// A queued member that did not open ends the music at its seam: what came
// before it plays whole, nothing after it is taken, and the player has ended.
TEST_F(Stream, SeamlessQueueEndsAtAMemberThatDidNotOpen) {
    fx_bytes m0 = adx_stream(2, 44100, 2000, 40);
    fx_bytes m2 = adx_stream(2, 44100, 1700, 33);
    open_archive({m0, fx_bytes(64, 0x55), m2});
    ADXT h = create();
    g_tap.voice = &h->voice;
    testing::internal::CaptureStderr();
    for (int m = 0; m < 3; m++) ADXT_EntryAfs(h, 0, m);
    testing::internal::GetCapturedStderr();
    ADXT_StartSeamless(h);
    ASSERT_EQ(ADXT_GetStat(h), 3);
    pump(10);
    EXPECT_EQ(ADXT_GetStat(h), 5);
    EXPECT_EQ(ADXT_GetNumFiles(h), 1);  // the member after the failed one stays queued
    EXPECT_EQ(h->voice.queue_files[0], 2u);
    std::vector<int16_t> want = decoded(m0);
    ASSERT_EQ(g_tap.pcm.size(), want.size());
    EXPECT_TRUE(g_tap.pcm == want);
}

TEST_F(Stream, QueueLimitFailuresAndReset) {
    fx_bytes good = adx_stream(1, 32000, 800, 20);
    open_archive({good, fx_bytes(100, 0x55)});
    ADXT h = create();
    testing::internal::CaptureStderr();
    for (int i = 0; i < 16; i++) EXPECT_EQ(ADXT_EntryAfs(h, 0, i % 2), i);
    EXPECT_EQ(ADXT_EntryAfs(h, 0, 0), 16);
    EXPECT_EQ(ADXT_GetNumFiles(h), 16);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is not a playable ADX"), std::string::npos);
    EXPECT_EQ(h->voice.queue[1].pcm, nullptr);  // the failed member is counted but empty
    EXPECT_NE(h->voice.queue[0].pcm, nullptr);
    ADXT_ResetEntry(h);
    EXPECT_EQ(ADXT_GetNumFiles(h), 0);
    EXPECT_EQ(h->voice.queue[0].pcm, nullptr);
    EXPECT_EQ(h->voice.queue[0].job, nullptr);
}

TEST_F(Stream, PausedStartSendsNothingUntilResumed) {
    fx_bytes m = adx_stream(1, 44100, 5000, 60);
    open_archive({m});
    ADXT h = create();
    g_tap.voice = &h->voice;
    ADXT_Pause(h, 1);
    ADXT_StartAfs(h, 0, 0);
    EXPECT_EQ(ADXT_GetStatPause(h), 1);
    pump(5);
    EXPECT_TRUE(g_tap.per_frame.empty());
    ADXT_Pause(h, 0);
    pump(1);
    std::vector<int16_t> want = decoded(m);
    ASSERT_FALSE(g_tap.pcm.empty());
    EXPECT_TRUE(std::equal(g_tap.pcm.begin(), g_tap.pcm.end(), want.begin()));
}

// A jingle kept in the program's own data, as the game keeps its jingles.
static uint8_t s_jingle[8192];

TEST_F(Stream, InMemoryJingles) {
    fx_bytes j = adx_stream(1, 32000, 300, 25);
    fx_adx_end_marker(j, 1);
    ASSERT_LE(j.size(), sizeof s_jingle);
    memcpy(s_jingle, j.data(), j.size());
    ADXT h = create();
    ADXT_StartMem(h, s_jingle);
    EXPECT_EQ(ADXT_GetStat(h), 3);
    EXPECT_EQ(h->voice.kind, 2);
    EXPECT_EQ(h->voice.entry.frames, 300);

    const uint8_t bad[32] = {0x12, 0x34, 0x56, 0x78};
    testing::internal::CaptureStderr();
    ADXT_StartMem(h, bad);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("sound: in-memory ADX starts 12 34 56 78\n"),
              std::string::npos);
    EXPECT_EQ(ADXT_GetStat(h), 5);  // counts as ended: nothing waits for it
    ADXT_Stop(h);
    EXPECT_EQ(ADXT_GetStat(h), 0);

    // The header announces far more frames than the program's data holds:
    // the span stops at the end of that region and the jingle still plays.
    memcpy(s_jingle, j.data(), j.size());
    s_jingle[12] = 0x03;  // total 0x03xxxxxx frames
    ADXT_StartMem(h, s_jingle);
    EXPECT_EQ(ADXT_GetStat(h), 3);
    EXPECT_EQ(h->voice.entry.frames, 320);  // ten whole groups before the end marker
}

TEST_F(Stream, ArchiveFailures) {
    // The header promises twice the frames the member holds and the table of
    // contents a size past the file's end: the stream ends at the last byte read.
    fx_bytes cut_stream = adx_stream(1, 44100, 20000, 40, 1, 100, 40000);
    cut_stream[12] = 0;
    cut_stream[13] = 0;
    cut_stream[14] = 0x9C;
    cut_stream[15] = 0x40;  // 40000
    ks_fix_afs a;
    a.members.push_back(ks_fix_afs_file("empty", ""));
    a.members.push_back(ks_fix_afs_file("text", "not an adx stream at all"));
    ks_fix_afs_member away = ks_fix_afs_file("away", as_string(cut_stream));
    away.offset_field = 0x7FFF0000;  // nothing there to read
    a.members.push_back(away);
    fx_adx_format header_only;
    header_only.channels = 2;
    header_only.total = 4096;
    a.members.push_back(ks_fix_afs_file("header", as_string(fx_adx_header(header_only))));  // no frame group
    ks_fix_afs_member cut = ks_fix_afs_file("cut", as_string(cut_stream));
    cut.size_field = (int64_t)cut_stream.size() + 100000;
    a.members.push_back(cut);  // last, so only zeros and the name table follow it
    open_archive({}, a);
    ADXT h = create();
    struct Case { int member; const char *line; };
    const Case cases[] = {
        {0, "sound: archive member 0 unreadable\n"},
        {1, "sound: archive member 1 (24 bytes, starts 6E 6F 74 20) is not a playable ADX: adx header\n"},
        {2, "sound: archive member 2 unreadable\n"},
        {3, ") is not a playable ADX: adx end\n"},
        {7, "sound: archive member 7 unreadable\n"},
    };
    for (const Case &c : cases) {
        testing::internal::CaptureStderr();
        ADXT_StartAfs(h, 0, c.member);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.line), std::string::npos) << c.member << ": " << said;
        // Ended at once, so a screen waiting for the stream's end goes on.
        EXPECT_EQ(ADXT_GetStat(h), 5) << c.member;
        pump(2);
        EXPECT_EQ(ADXT_GetStat(h), 5) << c.member;
    }
    testing::internal::CaptureStderr();
    ADXT_StartAfs(h, 0, 4);
    EXPECT_EQ(ADXT_GetStat(h), 3);
    pump(200);  // the loop keeps it playing; decoding has ended by now
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sound: archive member 4 runs past the archive's end; "), std::string::npos) << err;
    EXPECT_EQ(h->voice.entry.job, nullptr);
    EXPECT_GE(h->voice.entry.frames, 20000);
    EXPECT_LT(h->voice.entry.frames, 40000);
    EXPECT_EQ(h->voice.entry.loop_end, h->voice.entry.frames);
}

// Buffers follow what the archive holds, not what its table or a stream
// header claims: a table size of almost 2 GiB and a header total of 2^26
// stereo frames (256 MiB of samples) over one frame group.
TEST_F(Stream, ArchiveMemberBuffersFollowTheBytesPresent) {
    fx_adx_format s;
    s.channels = 2;
    s.total = 0x4000000;
    fx_bytes small = fx_adx_header(s);
    const uint8_t silent[16] = {0};
    fx_adx_frame(small, 0, silent);
    fx_adx_frame(small, 0, silent);
    ks_fix_afs a;
    ks_fix_afs_member huge = ks_fix_afs_file("huge", as_string(small));
    huge.size_field = 0x7FFFF000;
    a.members.push_back(huge);
    open_archive({}, a);
    ADXT h = create();
    size_t before = mallinfo2().hblkhd;
    testing::internal::CaptureStderr();
    ADXT_StartAfs(h, 0, 0);
    EXPECT_LT(mallinfo2().hblkhd - before, (size_t)1 << 20);
    EXPECT_EQ(ADXT_GetStat(h), 3);
    pump(10);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("sound: archive member 0 runs past the archive's end; "), std::string::npos) << err;
    // The member runs on into the archive's padding and name table, which
    // decode as frame groups too: far fewer than the header's total.
    EXPECT_GE(h->voice.entry.frames, 32);
    EXPECT_LT(h->voice.entry.frames, 1 << 16);
}

sound_snapshot snapshot() {
    sound_snapshot s;
    ks_sound_state_save(&s);
    return s;
}

TEST_F(Stream, SnapshotLayout) {
    // The name field holds the name of the AIX on the AIX player. One of 63
    // characters fills all 64 bytes, so what earlier cases of this process
    // started cannot show through.
    char exe[4096];
    ASSERT_EQ(ks_exe_dir(exe, sizeof exe), 0);
    std::string audio = std::string(exe) + "/data/audio";
    ASSERT_EQ(ks_fix_mkdirs(audio), 0);
    const std::string aix_name = "SNAPSHOT_LAYOUT_" + std::string(63 - 16 - 4, 'N') + ".aix";
    ASSERT_EQ(aix_name.size(), 63u);
    ASSERT_EQ(ks_fix_write_file(audio + "/" + aix_name, as_string(fx_aix_file({adx_stream(2, 44100, 30000, 70)}, 512))), 0);
    AIXP a = AIXP_Create(3, 2, nullptr, 0);
    xb_aixp_StartFnameSurround(a, aix_name.c_str());
    unlink((audio + "/" + aix_name).c_str());
    ASSERT_EQ(AIXP_GetStat(a), 2);

    fx_bytes m = adx_stream(2, 44100, 30000, 40);
    open_archive({m, m});
    ADXT h = create();
    ADXT_EntryAfs(h, 0, 1);
    ADXT_StartAfs(h, 0, 0);
    ADXT_SetOutVol(h, -200);
    pump(2);
    uint8_t raw[744];
    ASSERT_EQ(ks_sound_state_size(), 744u);
    memset(raw, 0xAB, sizeof raw);
    ks_sound_state_save(raw);
    uint32_t u;
    int32_t i;
    double d;
    float f;
    memcpy(&u, raw + 0, 4); EXPECT_EQ(u, 1u);
    memcpy(&i, raw + 4, 4); EXPECT_EQ(i, 1);
    memcpy(&u, raw + 8, 4); EXPECT_EQ(u, 0u);
    memcpy(&u, raw + 12, 4); EXPECT_EQ(u, 0u);
    memcpy(&i, raw + 28, 4); EXPECT_EQ(i, 739 + 740);
    memcpy(&d, raw + 32, 8); EXPECT_NEAR(d, ks_sound_frames_per_frame(44100) * 2 - 1479, 1e-9);
    memcpy(&i, raw + 40, 4); EXPECT_EQ(i, 1);
    memcpy(&i, raw + 52, 4); EXPECT_EQ(i, 1);
    memcpy(&f, raw + 56, 4); EXPECT_NEAR(f, 0.1f, 1e-6);
    memcpy(&u, raw + 60, 4); EXPECT_EQ(u, 1u);
    memcpy(&i, raw + 124, 4); EXPECT_EQ(i, 1);
    memcpy(&u, raw + 128, 4); EXPECT_EQ(u, 0u);
    memcpy(&u, raw + 544, 4); EXPECT_EQ(u, 1u);  // the AIX player's word is always 1
    EXPECT_EQ(std::string((const char *)raw + 680, 63), aix_name);
    EXPECT_EQ(raw[743], 0);
}

TEST_F(Stream, RestoreKeepsOrReopens) {
    fx_bytes a = adx_stream(1, 44100, 40000, 40), b = adx_stream(1, 44100, 40000, 77);
    open_archive({a, b, a});
    ADXT h = create();
    ADXT_StartAfs(h, 0, 0);
    pump(10);
    sound_snapshot at10 = snapshot();
    const int16_t *pcm = h->voice.entry.pcm;
    pump(5);
    ks_sound_state_restore(&at10);
    EXPECT_EQ(h->voice.entry.pcm, pcm);  // same track: decoded PCM kept
    EXPECT_EQ(h->voice.position, at10.adx[0].position);

    ADXT_StartAfs(h, 0, 1);  // another track
    ADXT_EntryAfs(h, 0, 2);
    pump(3);
    g_tap = tap_log();
    g_tap.voice = &h->voice;
    ks_sound_state_restore(&at10);
    EXPECT_EQ(h->voice.file, 0u);
    EXPECT_EQ(h->voice.kind, 1);
    EXPECT_EQ(ADXT_GetNumFiles(h), 0);  // the snapshot's queue was empty
    pump(1);
    std::vector<int16_t> want = decoded(a);
    ASSERT_EQ(g_tap.per_frame.size(), 1u);
    EXPECT_TRUE(std::equal(g_tap.pcm.begin(), g_tap.pcm.end(), want.begin() + at10.adx[0].position));

    // The same member, now taken from a seamless queue (which drops its loop),
    // is not the stream of a snapshot that started it directly: the member is
    // opened again with the loop its header gives.
    fx_bytes looped = adx_stream(1, 44100, 40000, 40, 1, 100, 39000);
    ADXT_Destroy(h);
    handles.pop_back();
    ks_files_close_archive();
    open_archive({looped});
    h = create();
    ADXT_StartAfs(h, 0, 0);
    pump(4);
    sound_snapshot direct = snapshot();
    ASSERT_EQ(h->voice.entry.loop, 1);
    ADXT_EntryAfs(h, 0, 0);
    ADXT_StartSeamless(h);
    pump(2);
    ASSERT_EQ(h->voice.from_queue, 1);
    ASSERT_EQ(h->voice.entry.loop, 0);
    ks_sound_state_restore(&direct);
    EXPECT_EQ(h->voice.from_queue, 0);
    EXPECT_EQ(h->voice.entry.loop, 1);
    EXPECT_EQ(h->voice.position, direct.adx[0].position);
}

TEST_F(Stream, RestoreQueueKindsAndAix) {
    fx_bytes a = adx_stream(1, 44100, 40000, 40);
    open_archive({a, a, a});
    ADXT h = create();
    ADXT_EntryAfs(h, 0, 1);
    ADXT_EntryAfs(h, 0, 2);
    sound_snapshot queued = snapshot();
    const int16_t *q0 = h->voice.queue[0].pcm;
    ks_sound_state_restore(&queued);
    EXPECT_EQ(h->voice.queue[0].pcm, q0);  // an equal queue is kept
    ADXT_ResetEntry(h);
    ADXT_EntryAfs(h, 0, 2);
    ks_sound_state_restore(&queued);
    EXPECT_EQ(ADXT_GetNumFiles(h), 2);
    EXPECT_EQ(h->voice.queue_files[0], 1u);
    EXPECT_NE(h->voice.queue[1].pcm, nullptr);

    fx_bytes j = adx_stream(1, 32000, 300, 25);
    memcpy(s_jingle, j.data(), j.size());
    ADXT_StartMem(h, s_jingle);
    pump(2);
    sound_snapshot mem = snapshot();
    ADXT_Stop(h);
    ks_sound_state_restore(&mem);
    EXPECT_EQ(h->voice.kind, 2);  // decoded again from the same memory
    EXPECT_EQ(h->voice.entry.frames, 300);

    sound_snapshot aix = snapshot();
    aix.aix.in_use = 0;
    aix.aix.kind = 3;
    memcpy(aix.aix_name, "GONE.aix", 9);
    testing::internal::CaptureStderr();
    ks_sound_state_restore(&aix);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("GONE.aix missing"), std::string::npos);
    EXPECT_EQ(AIXP_GetStat(nullptr), 0);
    sound_snapshot after = snapshot();
    EXPECT_EQ(after.aix.in_use, 1u);  // never restored
}

}  // namespace
