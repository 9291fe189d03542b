// The music server, stepped frame by frame.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include "emberfall.h"
#include "sound_fakes.h"

using calls = std::vector<std::string>;

static void music_up(void) {
    fake_reset();
    system_init_level = 3;
}

// Frames until kind 1 is reached by a fade-out from a given volume.
static int fade_out_frames(int vol) {
    music_up();
    fake.adx_stat = 3;
    bgm_vol_mix = bgm_vol_now = (s16)vol;
    SsBgmFadeOut(546);
    int frames = 0;
    do {
        BGM_Server();
        frames++;
    } while (bgm_exe.kind == 5 && frames < 1000);
    return frames;
}

TEST(MusicServer, FadeOutReachesSilenceWithinSixtyFrames) {
    for (int vol : {3, 64, 112}) {
        int frames = fade_out_frames(vol);
        EXPECT_LE(frames, 60) << vol;
        EXPECT_EQ(bgm_vol_now, 0) << vol;
        EXPECT_EQ(bgm_exe.kind, 1) << vol;
        if (vol == 112) {
            EXPECT_EQ(frames, 60);
        }
        fake.calls.clear();
        BGM_Server();
        EXPECT_EQ(fake.calls, (calls{"AIXP_Stop", "ADXT_Stop"})) << vol;
        EXPECT_EQ(bgm_exe.kind, 0);
    }
}

TEST(MusicServer, FadeOutWithoutMusicStopsAtOnce) {
    music_up();
    bgm_vol_now = 64;
    SsBgmFadeOut(60);
    BGM_Server();
    EXPECT_EQ(bgm_exe.kind, 5);
    BGM_Server();
    EXPECT_EQ(bgm_exe.kind, 1);
    EXPECT_TRUE(fake_calls_of("ADXT_SetOutVol").empty());
    // The opening played by the AIX player counts as music playing: it fades.
    music_up();
    fake.aix_stat = 2;
    bgm_vol_mix = bgm_vol_now = 64;
    SsBgmFadeOut(60);
    BGM_Server();
    EXPECT_EQ(bgm_exe.kind, 5);
    EXPECT_EQ(bgm_exe.rno, 2);
    EXPECT_LT(bgm_vol_now, 64);
    EXPECT_GT(bgm_vol_now, 0);
}

TEST(MusicServer, FadeInRisesToTheFullVolume) {
    music_up();
    bgm_level = 15;
    SsBgmFadeIn(2, 1024);  // 32 frames
    BGM_Server();
    EXPECT_EQ(fake_calls_of("ADXT_StartAfs"), (calls{"ADXT_StartAfs 0 584"}));
    EXPECT_EQ(bgm_vol_now, 0);
    EXPECT_EQ(bgm_exe.rno, 1);  // waits for the music to play
    fake.adx_stat = 3;
    int frames = 0;
    while (bgm_exe.kind == 6 && frames < 100) {
        BGM_Server();
        frames++;
    }
    EXPECT_LE(frames, 33);
    EXPECT_EQ(bgm_vol_now, 64);
    EXPECT_EQ(current_bgm, 2);
}

// Stand-by pauses the player before the start; only "go" lets it play.
TEST(MusicServer, StandByThenGo) {
    music_up();
    Standby_BGM(49);
    BGM_Server();
    EXPECT_EQ(fake.calls, (calls{"AIXP_Stop", "ADXT_Stop", "ADXT_SetOutVol -55", "ADXT_Pause 1",
                                 "ADXT_StartAfs 0 1340"}));
    EXPECT_EQ(fake.adx_paused, 1);
    EXPECT_EQ(current_bgm, 49);
    BGM_Server();
    EXPECT_EQ(fake.adx_paused, 1);
    fake.calls.clear();
    Go_BGM();
    BGM_Server();
    EXPECT_EQ(fake.calls, (calls{"ADXT_Pause 0"}));
}

TEST(MusicServer, StandByThenGoForTheOpening) {
    music_up();
    Standby_BGM(52);
    BGM_Server();
    EXPECT_EQ(fake_calls_of("AIXP"), (calls{"AIXP_Stop", "AIXP_Stop", "AIXP_SetLpSw 0", "AIXP_Pause 1",
                                            "AIXP_Start KRV_E_OP.aix", "AIXP_SetOutVol 0 -43"}));
    EXPECT_TRUE(fake_calls_of("ADXT_Pause").empty());
    fake.calls.clear();
    Go_BGM();
    BGM_Server();
    EXPECT_EQ(fake.calls, (calls{"AIXP_Pause 0"}));

    // Without the AIX buffer nothing starts and "go" does nothing.
    music_up();
    dword_795CF4 = nullptr;
    Standby_BGM(52);
    BGM_Server();
    EXPECT_TRUE(fake_calls_of("AIXP_Start").empty());
    EXPECT_TRUE(fake_calls_of("AIXP_Pause").empty());
    fake.calls.clear();
    Go_BGM();
    BGM_Server();
    EXPECT_TRUE(fake.calls.empty());

    // In the arcade set code 52 is an archive file, readied and let go on
    // the ADX player like any other.
    music_up();
    sys_w.bgm_type = 1;
    Standby_BGM(52);
    BGM_Server();
    EXPECT_EQ(fake_calls_of("ADXT_StartAfs"), (calls{"ADXT_StartAfs 0 554"}));
    EXPECT_EQ(fake.adx_paused, 1);
    fake.calls.clear();
    Go_BGM();
    BGM_Server();
    EXPECT_EQ(fake.calls, (calls{"ADXT_Pause 0"}));
    EXPECT_EQ(fake.adx_paused, 0);
}

TEST(MusicServer, PlayTheOpening) {
    music_up();
    SsRequest(52);
    BGM_Server();
    EXPECT_EQ(fake_calls_of("AIXP_Start"), (calls{"AIXP_Start KRV_E_OP.aix"}));
    // In the arcade set code 52 is an archive file.
    music_up();
    sys_w.bgm_type = 1;
    SsRequest(52);
    BGM_Server();
    EXPECT_TRUE(fake_calls_of("AIXP_Start").empty());
    EXPECT_EQ(fake_calls_of("ADXT_StartAfs"), (calls{"ADXT_StartAfs 0 554"}));
    // A fade-in never uses the AIX player: the opening's archive file fades in.
    music_up();
    SsBgmFadeIn(52, 1024);
    BGM_Server();
    EXPECT_TRUE(fake_calls_of("AIXP_Start").empty());
    EXPECT_EQ(fake_calls_of("ADXT_StartAfs"), (calls{"ADXT_StartAfs 0 1343"}));
    EXPECT_EQ(current_bgm, 52);
}

static void start_segment_music(int code) {
    music_up();
    mpp_w.inGame = 1;
    SsRequest(code);
    BGM_Server();
}

TEST(MusicServer, SegmentsStartSeamlessly) {
    start_segment_music(1);
    EXPECT_EQ(fake.calls, (calls{"ADXT_Stop", "ADXT_ResetEntry", "ADXT_Destroy", "ADXT_Create 2 252388",
                                 "ADXT_SetOutVol -74", "ADXT_EntryAfs 569", "ADXT_StartSeamless"}));
    EXPECT_EQ(bgm_exe.nowSeamless, 1);
    EXPECT_EQ(bgm_vol_now, 58);
    // Out of a fight segments play only when always asked for; else the whole file.
    for (int always : {1, 0}) {
        music_up();
        setupAlwaysSeamlessFlag(always);
        SsRequest(1);
        BGM_Server();
        EXPECT_EQ(bgm_exe.nowSeamless, always) << always;
        EXPECT_EQ(fake_calls_of("ADXT_EntryAfs"), always ? calls{"ADXT_EntryAfs 569"} : calls{}) << always;
        EXPECT_EQ(fake_calls_of("ADXT_StartAfs"), always ? calls{} : calls{"ADXT_StartAfs 0 568"}) << always;
    }
}


// In a fight, segment music readied for later (the boss entrance readies 46)
// starts on a fresh player that is paused before its queue starts, whether
// or not segments were already running; "go" alone lets it sound.
TEST(MusicServer, StandByOfSegmentMusicWaitsForGo) {
    for (int running : {0, 1}) {
        if (running) {
            start_segment_music(1);
        } else {
            music_up();
            mpp_w.inGame = 1;
        }
        fake.calls.clear();
        Standby_BGM(46);
        BGM_Server();
        calls got = fake_calls_of("ADXT");
        calls want = {"ADXT_Stop", "ADXT_Stop", "ADXT_ResetEntry", "ADXT_Destroy", "ADXT_Create 2 252388",
                      "ADXT_SetOutVol -63", "ADXT_EntryAfs 1285", "ADXT_Pause 1", "ADXT_StartSeamless"};
        EXPECT_EQ(got, want) << running;
        EXPECT_EQ(fake.adx_paused, 1) << running;
        EXPECT_EQ(bgm_exe.nowSeamless, 1) << running;
        EXPECT_EQ(current_bgm, 46) << running;
        BGM_Server();
        EXPECT_EQ(fake.adx_paused, 1) << running;
        fake.calls.clear();
        Go_BGM();
        BGM_Server();
        EXPECT_EQ(fake_calls_of("ADXT_Pause"), (calls{"ADXT_Pause 0"})) << running;
    }
}
TEST(MusicServer, SegmentFeedLoops) {
    start_segment_music(1);
    std::vector<int> queued;
    for (int frame = 0; frame < 16; frame++) {
        fake.num_files = 0;  // the player took the queued segment
        fake.calls.clear();
        BGM_Server();
        ASSERT_EQ(fake.calls.size(), 1u);
        queued.push_back(atoi(fake.calls[0].c_str() + strlen("ADXT_EntryAfs ")));
    }
    std::vector<int> expected;
    for (int m = 570; m <= 583; m++) {
        expected.push_back(m);
    }
    expected.push_back(570);
    expected.push_back(571);
    EXPECT_EQ(queued, expected);
    // The player was told the same order when the music started.
    EXPECT_EQ(fake.runs, (calls{"569 583 570"}));
    fake.calls.clear();
    BGM_Server();  // the queue still holds one: nothing more
    EXPECT_TRUE(fake.calls.empty());
}

TEST(MusicServer, SameSegmentMusicOnlyResumes) {
    start_segment_music(1);
    for (int frame = 0; frame < 3; frame++) {
        fake.num_files = 0;
        BGM_Server();  // 570, 571, then 572 queued
    }
    fake.adx_paused = 1;
    fake.calls.clear();
    SsRequest(1);
    BGM_Server();
    EXPECT_EQ(fake.calls, (calls{"ADXT_Pause 0"}));
    // The queued segment plays on; the feed then takes the music up again
    // from its first part past the start.
    fake.num_files = 0;
    fake.calls.clear();
    BGM_Server();
    EXPECT_EQ(fake.calls, (calls{"ADXT_EntryAfs 570"}));
    EXPECT_EQ(bgm_exe.exEntry, 570);
}

TEST(MusicServer, OtherSegmentMusicQueuesBehind) {
    start_segment_music(1);
    fake.calls.clear();
    SsRequest(2);
    BGM_Server();
    EXPECT_EQ(fake.calls, (calls{"ADXT_EntryAfs 585"}));
    EXPECT_EQ(fake.runs, (calls{"569 583 570", "585 593 586"}));
    EXPECT_EQ(current_bgm, 2);
    fake.num_files = 0;
    fake.calls.clear();
    BGM_Server();
    EXPECT_EQ(fake.calls, (calls{"ADXT_EntryAfs 586"}));
}

TEST(MusicServer, FeedStopsWhenTheTypeChangedUnderIt) {
    music_up();
    mpp_w.inGame = 1;
    SsRequest(40);  // DC row 39
    BGM_Server();
    EXPECT_EQ(bgm_exe.exIndex, 39);
    sys_w.bgm_type = 1;  // 32 rows only
    fake.num_files = 0;
    fake.calls.clear();
    BGM_Server();
    EXPECT_TRUE(fake.calls.empty());
}

TEST(MusicServer, StopReplacesTheSegmentPlayer) {
    start_segment_music(1);
    fake.calls.clear();
    SsBgmOff();
    BGM_Server();
    EXPECT_EQ(fake.calls, (calls{"AIXP_Stop", "ADXT_Stop", "ADXT_Stop", "ADXT_ResetEntry", "ADXT_Destroy",
                                 "ADXT_Create 2 252388"}));
    EXPECT_EQ(bgm_exe.nowSeamless, 0);
    EXPECT_EQ(current_bgm, 0);
}

// Half volume (the pause, the player select) keeps a third of the index in
// every country and gives the full volume back when it is cleared.
TEST(MusicServer, HalfVolume) {
    struct row { int country, level, code, half_gain, full_gain; };
    // Code 2: table volume 64. Code 53 (the player select): 86, at the
    // default level 11 index 63.
    for (row r : {row{4, 15, 2, -240, -63}, row{1, 15, 2, -240, -63}, row{2, 15, 2, -240, -63},
                  row{4, 11, 53, -240, -64}, row{1, 11, 53, -240, -64}}) {
        music_up();
        Country = (u8)r.country;
        bgm_level = (s16)r.level;
        current_bgm = (s16)r.code;
        SsBgmHalfVolume(1);
        BGM_Server();
        EXPECT_EQ(fake_calls_of("ADXT_SetOutVol"), (calls{"ADXT_SetOutVol " + std::to_string(r.half_gain)}))
            << r.country << " " << r.code;
        EXPECT_EQ(bgm_vol_now, bgm_vol_mix / 3) << r.country << " " << r.code;
        fake.calls.clear();
        SsBgmHalfVolume(0);
        BGM_Server();
        EXPECT_EQ(fake_calls_of("ADXT_SetOutVol"), (calls{"ADXT_SetOutVol " + std::to_string(r.full_gain)}))
            << r.country << " " << r.code;
    }
}

TEST(MusicServer, VolumeAboveFifteenIsClamped) {
    music_up();
    bgm_level = 255;  // a saved option can hold anything up to 255
    current_bgm = 2;
    SsBgmControl(0, 0);
    BGM_Server();
    EXPECT_EQ(fake_calls_of("ADXT_SetOutVol"), (calls{"ADXT_SetOutVol 0"}));
}

TEST(MusicServer, NoMusicEntryIsDropped) {
    music_up();
    sys_w.bgm_type = 1;
    SsRequest(3);
    BGM_Server();
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(bgm_exe.kind, 0);
    // Any music type but 0 reads the arcade set.
    music_up();
    sys_w.bgm_type = 200;
    SsRequest(3);
    BGM_Server();
    EXPECT_TRUE(fake.calls.empty());
}

TEST(MusicServer, JinglesOnlyWhileInMemory) {
    struct row { int code; int type; int in_memory; const char *start; };
    const row rows[] = {
        {51, 0, 0, "ADXT_StartMem VS"},      {57, 0, 0, "ADXT_StartMem EmSel"},
        {51, 1, 1, "ADXT_StartMem VS"},      {51, 0, 0xFF, "ADXT_StartAfs 0 1342"},
        {57, 1, 0, "ADXT_StartAfs 0 559"},
    };
    for (const row &r : rows) {
        music_up();
        sys_w.bgm_type = (u8)r.type;
        adx_NowOnMemoryType = (u8)r.in_memory;
        SsRequest(r.code);
        BGM_Server();
        calls starts = fake_calls_of("ADXT_Start");
        EXPECT_EQ(starts, (calls{r.start})) << r.code << " " << r.type << " " << r.in_memory;
    }
}

TEST(MusicServer, NothingRunsWhileStreamsAreDown) {
    fake_reset();
    SsRequest(1);
    BGM_Server();
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_EQ(bgm_req.req, 1);
    system_init_level = 2;
    BGM_Server();
    EXPECT_EQ(bgm_req.req, 0);
    EXPECT_FALSE(fake_calls_of("ADXT_StartAfs").empty());
}

TEST(Jingles, LoadedOncePerType) {
    for (int type : {0, 1}) {
        music_up();
        sys_w.bgm_type = (u8)type;
        fake.load_fails = 2;
        checkAdxFileLoaded();
        std::string load = type == 0 ? "load 85 21 0" : "load 86 21 0";
        EXPECT_EQ(fake.calls, (calls{load, load, load, "cmp file 0 VS 4096 1048576", "cmp file 1 EmSel 4096 1048576",
                                     "push 5"}));
        EXPECT_EQ(adx_NowOnMemoryType, type);
        fake.calls.clear();
        checkAdxFileLoaded();
        EXPECT_TRUE(fake.calls.empty());
    }
}

// The music set is the one byte sys_w.bgm_type: the opening's stand-by and
// its "go" pick the same player, and the jingles loaded are the set's own,
// whatever the last loaded options record left in bgm_type.
TEST(MusicSet, OpeningAndJinglesFollowTheSetByte) {
    struct Case {
        u8 set, loaded;
        calls standby, go, jingle;
    };
    const Case cases[] = {
        {0, 0, {"AIXP_Pause 1", "AIXP_Start KRV_E_OP.aix"}, {"AIXP_Pause 0"}, {"load 85 21 0"}},
        {0, 1, {"AIXP_Pause 1", "AIXP_Start KRV_E_OP.aix"}, {"AIXP_Pause 0"}, {"load 85 21 0"}},
        {1, 1, {"ADXT_Pause 1", "ADXT_StartAfs 0 554"}, {"ADXT_Pause 0"}, {"load 86 21 0"}},
        {1, 0, {"ADXT_Pause 1", "ADXT_StartAfs 0 554"}, {"ADXT_Pause 0"}, {"load 86 21 0"}},
    };
    for (const Case &c : cases) {
        std::string at = "set " + std::to_string(c.set) + " loaded " + std::to_string(c.loaded);
        music_up();
        sys_w.bgm_type = c.set;
        bgm_type = c.loaded;
        Standby_BGM(52);
        BGM_Server();
        calls started;
        for (const std::string &line : fake.calls)
            if (line.rfind("AIXP_Pause", 0) == 0 || line.rfind("AIXP_Start", 0) == 0 ||
                line.rfind("ADXT_Pause", 0) == 0 || line.rfind("ADXT_StartAfs", 0) == 0)
                started.push_back(line);
        EXPECT_EQ(started, c.standby) << at;
        fake.calls.clear();
        Go_BGM();
        BGM_Server();
        EXPECT_EQ(fake.calls, c.go) << at;

        fake.calls.clear();
        checkAdxFileLoaded();
        EXPECT_EQ(fake_calls_of("load"), c.jingle) << at;
        fake.calls.clear();
        SsRequest(51);
        BGM_Server();
        EXPECT_EQ(fake_calls_of("ADXT_StartMem"), (calls{"ADXT_StartMem VS"})) << at;
    }
}
