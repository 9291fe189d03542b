// Start and stop of sound, the sound-code mapping, music control and volumes.
#include <gtest/gtest.h>
#include <math.h>

#include "emberfall.h"
#include "Source/PS2/mseDataFiles/mseDataFiles.h"
#include "host/ks_se.h"
#include "sound_fakes.h"

using calls = std::vector<std::string>;

// Each check reads the ordered log that the fake host keeps in fake.calls, so a changed order
// fails as surely as a missing call. The globals are set to non-default values first, because
// fields already at zero would not show that Init_sound_system resets them.
TEST(SoundStart, InitMakesTheHostCallsInOrder) {
    fake_reset();
    Game_Default_Data.BGM_Level = 11;
    Game_Default_Data.SE_Level = 11;
    sys_w.bgm_type = 1;
    sys_w.sound_mode = 1;
    bgm_half_down = 1;
    Init_sound_system();
    // The buffer has to be allocated before AIXP_Create, which is handed the same size, 431404.
    EXPECT_EQ(fake.calls, (calls{"xb_CreateDirectSound", "ADXT_Init", "AIXP_Init", "ADXT_Create 2 252388",
                                 "XPhysicalAlloc 431404 0 4", "AIXP_Create 3 2 431404"}));
    EXPECT_EQ(system_init_level, 2);
    EXPECT_EQ(bgm_level, 11);
    EXPECT_EQ(se_level, 11);
    EXPECT_EQ(sys_w.bgm_type, 0);
    EXPECT_EQ(sys_w.sound_mode, 0);
    EXPECT_EQ(bgm_half_down, 0);
    EXPECT_NE(dword_795CF4, nullptr);
}

// A failed allocation costs only the AIX player: it is never created, yet the level still reaches
// 2, so the stream player counts as up.
TEST(SoundStart, WithoutTheAixBufferItLogsAndGoesOn) {
    fake_reset();
    fake.no_aix_buffer = 1;
    Init_sound_system();
    EXPECT_EQ(fake_calls_of("game:"), (calls{"game: AIXP_Create Failed.\n"}));
    EXPECT_TRUE(fake_calls_of("AIXP_Create").empty());
    EXPECT_EQ(dword_795CF4, nullptr);
    EXPECT_EQ(system_init_level, 2);
}

TEST(SoundStart, InitialLoadAndExit) {
    fake_reset();
    gpTsb[0] = nullptr;
    sndInitialLoad();
    EXPECT_EQ(fake.calls, (calls{"xb_InitSoundBankList", "xb_ClearColorRamEntries", "load_any_color 109 20",
                                 "load_any_color 110 20", "load_any_color 111 20",
                                 "xb_SetColorRamEntry null 0 0 0"}));
    EXPECT_EQ(gpTsb[0], TSB_SE);
    // The level works as two bits: 1 for the effects, 2 for the streams. The value 3 set below
    // stands for both, and Exit_sound_system shuts down just the parts whose bit is set.
    EXPECT_EQ(system_init_level, 1);

    system_init_level = 3;
    fake.calls.clear();
    Exit_sound_system();
    EXPECT_EQ(fake.calls, (calls{"AIXP_Finish", "ADXT_Destroy", "ADXT_Finish", "xb_StopAllSeSlots"}));
    EXPECT_EQ(system_init_level, 0);
    EXPECT_EQ(sndCheckVTransStatus(), 1);
    // Only what was brought up is shut down: no AIX player without its
    // buffer, no stream player or no effects when that part never came up.
    struct {
        s32 level;
        bool aix_buffer;
        calls want;
    } parts[] = {{3, false, {"ADXT_Destroy", "ADXT_Finish", "xb_StopAllSeSlots"}},
                 {1, true, {"xb_StopAllSeSlots"}},
                 {2, true, {"AIXP_Finish", "ADXT_Destroy", "ADXT_Finish"}},
                 {0, true, {}}};
    for (auto &p : parts) {
        fake_reset();
        // This has to follow fake_reset, which leaves a buffer pointer in place; the rows that
        // expect AIXP_Finish rely on that.
        if (!p.aix_buffer) dword_795CF4 = nullptr;
        system_init_level = p.level;
        Exit_sound_system();
        EXPECT_EQ(fake.calls, p.want) << p.level << " " << p.aix_buffer;
        EXPECT_EQ(system_init_level, 0) << p.level;
    }

    bgm_req = {1, 4, 5, 6};
    bgm_exe.kind = 5;
    Init_bgm_work();
    EXPECT_EQ(bgm_req.req, 0);
    EXPECT_EQ(bgm_exe.kind, 0);
}

// The mapping runs through the real banks down to the cue engine.
TEST(CodeMapping, Table) {
    // An expected play line gives bank, cue, port, a further value and pan. Code 1120 becomes bank
    // 2, cue 0, port 3, while 352 is the same cue in bank 1. One code may run several commands, as
    // 1024 does, and an empty list means the code must reach the host with nothing.
    struct row { int code; calls expected; };
    const row rows[] = {
        {96, {"play 0 96 0 10 0"}},
        {97, {"play 0 96 0 10 0"}},
        {1120, {"play 2 0 3 20 0"}},
        {2240, {"play 2 32 0 20 0", "game: mlTsbRequest: LFO\n"}},
        {2912, {"play 1 32 3 20 0", "game: mlTsbRequest: LFO\n"}},
        {1024, {"play 0 0 100 10 0", "stop 0 30 0 10", "stop 0 31 1 10"}},
        {352, {"play 1 0 0 20 0"}},
        {1792, {}}, {1887, {}}, {3328, {}}, {-1, {}}, {0, {}}, {105, {}},
    };
    for (const row &r : rows) {
        fake_reset();
        // Codes such as 352 and 1120 land in banks 1 and 2, so both need a table before the
        // request runs.
        gpTsb[1] = TSB_PL00;
        gpTsb[2] = TSB_PL05;
        SsRequest(r.code);
        EXPECT_EQ(fake.calls, r.expected) << r.code;
        // An effect code, even one that plays nothing, must not be taken for music.
        EXPECT_EQ(bgm_req.req, 0) << r.code;
    }
}

// Music codes touch no player here; they only fill bgm_req. It holds a single request, so each
// call replaces the one before: the start (kind 4) gives way to the standby (kind 2).
TEST(CodeMapping, MusicCodesPostRequests) {
    fake_reset();
    SsRequest(1);
    EXPECT_EQ(bgm_req.req, 1);
    EXPECT_EQ(bgm_req.kind, 4);
    EXPECT_EQ(bgm_req.code, 1);
    EXPECT_TRUE(fake.calls.empty());
    Standby_BGM(1);
    EXPECT_EQ(bgm_req.kind, 2);
    EXPECT_EQ(bgm_req.code, 1);
    SsRequestPan(67, 16, 0, 0);  // music is not panned
    EXPECT_EQ(bgm_req.kind, 4);
    EXPECT_EQ(bgm_req.code, 67);
}

// The results fit the start value minus 64, held to -32..32: 60 gives -4, while 16 gives -48 and
// stops at -32. The two 99s leave no trace in the call.
TEST(CodeMapping, Pan) {
    const int starts[] = {16, 64, 112, 0, 200, 60};
    const int pans[] = {-32, 0, 32, -32, 32, -4};
    for (int i = 0; i < 6; i++) {
        fake_reset();
        SsRequestPan(96, starts[i], 99, 99);
        // Stops the test here if nothing was played, since the next line indexes the first call.
        ASSERT_EQ(fake.calls.size(), 1u);
        EXPECT_EQ(fake.calls[0], "play 0 96 0 10 " + std::to_string(pans[i])) << starts[i];
    }
}

TEST(CodeMapping, MenuSounds) {
    fake_reset();
    SE_cursor_move();
    SE_selected();
    SE_dir_cursor_move();
    // Each menu sound has its own port, 0, 1 or 2. SE_selected plays cue 97, whereas SsRequest(97)
    // in the table above ends in cue 96.
    EXPECT_EQ(fake.calls, (calls{"play 0 96 0 10 0", "play 0 97 1 10 0", "play 0 82 2 10 0"}));
}

TEST(MusicContinue, Table) {
    // The first three columns are the player statuses and the running code, the rest the request
    // expected. ADX 3 and 4 and AIX 2 count as playing; ADX 5 and AIX 3 mean ended.
    struct row { int adx, aix, running, kind, data, code; };
    const row rows[] = {
        {0, 0, 1, 4, 0, 1},   // nothing plays
        {5, 3, 1, 4, 0, 1},   // ended
        {3, 0, 1, 7, 0, -1},  // the same code plays
        {4, 0, 1, 7, 0, -1},
        {0, 2, 1, 7, 0, -1},  // the opening plays on the AIX player
        {3, 0, 2, 4, 0, 1},   // another code plays
    };
    for (const row &r : rows) {
        fake_reset();
        fake.adx_stat = r.adx;
        fake.aix_stat = r.aix;
        bgm_exe.code = (s16)r.running;
        SsRequest_CC(1);
        EXPECT_EQ(bgm_req.req, 1);
        // Kind 7 with data 0 and code -1 leaves the running music alone, where kind 4 would start
        // it again.
        EXPECT_EQ(bgm_req.kind, r.kind) << r.adx << " " << r.aix << " " << r.running;
        EXPECT_EQ(bgm_req.data, r.data);
        EXPECT_EQ(bgm_req.code, r.code);
        // The state always takes the ADX status, so it is 0 even in the row where the AIX player
        // is the one playing.
        EXPECT_EQ(bgm_exe.state, r.adx);
    }
}

TEST(MusicControl, Table) {
    fake_reset();
    SsBgmOff();
    EXPECT_EQ(bgm_req.kind, 1);
    EXPECT_EQ(bgm_req.data, 0);
    EXPECT_EQ(bgm_req.code, -1);
    Go_BGM();
    EXPECT_EQ(bgm_req.kind, 3);
    SsBgmFadeIn(1, 256);
    EXPECT_EQ(bgm_req.kind, 6);
    // The fade data fits 32768 divided by the argument: 32768 / 256 = 128 here, and 32768 / 546 =
    // 60 for the fade-out below.
    EXPECT_EQ(bgm_req.data, 128);
    EXPECT_EQ(bgm_req.code, 1);
    // Cleared so that a zero req proves that code 96, an effect, posted no fade.
    bgm_req = {};
    SsBgmFadeIn(96, 256);
    EXPECT_EQ(bgm_req.req, 0);
    SsBgmFadeOut(546);
    EXPECT_EQ(bgm_req.req, 1);
    EXPECT_EQ(bgm_req.kind, 5);
    EXPECT_EQ(bgm_req.data, 60);
    EXPECT_EQ(bgm_req.code, -1);
    bgm_exe.kind = 5;
    SsBgmFadeOut(546);
    // The previous fade-out left req at 1, so with kind 5 already running the call also withdraws
    // the pending request.
    EXPECT_EQ(bgm_req.req, 0);

    // The volume is taken as a signed byte and then held to -127..0: 255 becomes -1, 200 becomes
    // -56, 5 is cut to 0 and -128 is raised to -127.
    const int in[] = {-128, -20, 5, 0, 127, 255, 200};
    const int out[] = {-127, -20, 0, 0, 0, -1, -56};
    for (int i = 0; i < 7; i++) {
        SsBgmControl(9, in[i]);
        EXPECT_EQ(bgm_req.kind, 7);
        EXPECT_EQ(bgm_req.data, out[i]) << in[i];
        EXPECT_EQ(bgm_req.code, -1);
    }
    SsBgmHalfVolume(1);
    EXPECT_EQ(bgm_half_down, 1);
    EXPECT_EQ(bgm_req.kind, 7);
    EXPECT_EQ(bgm_req.data, 0);
}

TEST(MusicControl, StopsAndStatus) {
    fake_reset();
    system_init_level = 3;
    sound_all_off();
    EXPECT_EQ(bgm_req.req, 0);  // no music plays
    EXPECT_EQ(fake.calls, (calls{"xb_StopAllSeSlots"}));
    fake.adx_stat = 3;
    SsAllNoteOff();
    EXPECT_EQ(bgm_req.kind, 1);
    EXPECT_EQ(bgm_play_status(), 2);
    bgm_exe.kind = 5;
    // Status 1 means the music still sounds but is fading out (kind 5); 2 is plain playing and 0
    // is ended.
    EXPECT_EQ(bgm_play_status(), 1);
    bgm_exe.kind = 0;
    fake.adx_stat = 5;
    EXPECT_EQ(bgm_play_status(), 0);
    EXPECT_EQ(adx_now_playend(), 1);
    fake.adx_stat = 0;
    fake.aix_stat = 3;
    EXPECT_EQ(adx_now_playend(), 1);
    fake.aix_stat = 0;
    EXPECT_EQ(adx_now_playend(), 0);
    // The opening on the AIX player is music playing too: it is reported and stopped.
    fake.aix_stat = 2;
    EXPECT_EQ(bgm_play_status(), 2);
    // Kind 1 is still there from SsAllNoteOff, so without this clearing the check below would pass
    // even if nothing were posted.
    bgm_req = {};
    sound_bgm_off();
    EXPECT_EQ(bgm_req.kind, 1);
    fake.aix_stat = 0;
    system_init_level = 0;
    fake.calls.clear();
    spu_all_off();
    EXPECT_TRUE(fake.calls.empty());
    sys_w.bgm_type = 1;
    // The answer depends on both the music set and the code: 3 is skipped with bgm_type 1 but not
    // with 0, and 2 is not skipped.
    EXPECT_EQ(bgmSkipCheck(3), 1);
    EXPECT_EQ(bgmSkipCheck(2), 0);
    sys_w.bgm_type = 0;
    EXPECT_EQ(bgmSkipCheck(3), 0);
}

TEST(Volumes, MasterTable) {
    const int ix[] = {0, 1, 2, 3, 126, 127};
    const int v[] = {-9999, -3612, -3260, -3010, -6, 0};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(D_003F3510[ix[i]], v[i]) << ix[i];
    }
    // Entry 0 is left out because the formula would give -4214 there, while the table holds -9999.
    // The cast drops the fraction towards zero, so entry 126 is -6 and not -7.
    for (int i = 1; i < 128; i++) EXPECT_EQ(D_003F3510[i], (int)(2000.0 * log10((double)(i + 1) / 128.0))) << i;
    fake_reset();
    mlSysSetMasterVolume(-5);
    mlSysSetMasterVolume(500);
    // Out-of-range indexes are held to 0 and 127, the two ends of the table.
    EXPECT_EQ(fake.calls, (calls{"master null 255 -9999", "master null 255 0"}));
}

TEST(Volumes, EffectLevels) {
    const int level[] = {0, 1, 11, 14, 15};
    // The index is level * 127 / 15 in whole numbers: 11 gives 1397 / 15 = 93.
    const int index[] = {0, 8, 93, 118, 127};
    for (int i = 0; i < 5; i++) {
        fake_reset();
        // setSeVolume sends nothing unless the streams bit is set, although it is the effects
        // volume.
        system_init_level = 2;
        se_level = (s16)level[i];
        setSeVolume();
        EXPECT_EQ(fake.calls, (calls{"master null 255 " + std::to_string(D_003F3510[index[i]])})) << level[i];
    }
    fake_reset();
    se_level = 11;
    setSeVolume();  // streams down: nothing
    EXPECT_TRUE(fake.calls.empty());
}

TEST(Volumes, MusicTable) {
    // The indexes are the ends of straight runs whose step halves each time: 32 per entry up to 7,
    // then 16, 8, 4, 2, and 1 from 64 on.
    const int ix[] = {0, 1, 7, 8, 15, 16, 31, 32, 47, 48, 63, 64, 127};
    const int v[] = {-999, -608, -416, -400, -288, -280, -160, -156, -96, -94, -64, -63, 0};
    for (int i = 0; i < 13; i++) {
        EXPECT_EQ(adx_volume[ix[i]], v[i]) << ix[i];
    }
}

TEST(Volumes, MonoAndSeamlessSwitches) {
    // The output mode is sys_w.sound_mode, whatever the last loaded options
    // record left in sound_mode.
    for (u8 mode : {0, 1}) {
        fake_reset();
        sys_w.sound_mode = mode;
        // Set to the opposite mode, so reading the wrong variable would fail.
        sound_mode = (u8)!mode;
        // Neither mode has the value 7, so it shows whether the flag was written at all.
        D_00797100 = 7;
        setupSoundMode();
        EXPECT_EQ(D_00797100, 7) << "streams down";
        system_init_level = 2;
        setupSoundMode();
        EXPECT_EQ(D_00797100, mode);
    }
    setupAlwaysSeamlessFlag(1);
    EXPECT_EQ(bgm_seamless_always, 1);
}

TEST(Unused, ConsoleWrappersReportThemselves) {
    fake_reset();
    xb_CreateSoundSource();
    xb_PlaySoundCue();
    EXPECT_EQ(fake.calls, (calls{"IXACTEngine_CreateSoundSource", "xb_DownloadEffectsImage"}));
    SoundPatchConfig cfg;
    remake_sound_code_for_DC(1120, &cfg);
    EXPECT_EQ(cfg.ptix, 352);
    // Code 1120 is reduced to table index 352, and the bank and port carry the rest. A music code
    // such as 1 has no bank, so it gets -1 and keeps its number.
    EXPECT_EQ(cfg.bank, 2);
    EXPECT_EQ(cfg.port, 3);
    EXPECT_EQ(cfg.code, 0);
    remake_sound_code_for_DC(1, &cfg);
    EXPECT_EQ(cfg.bank, -1);
    EXPECT_EQ(cfg.code, 1);
}
