// The sound front end. Every game subsystem reaches sound through these calls:
// a sound code becomes a cue request on one of the three bank slots (through
// the event banks) or a music request that the music server takes next frame.
#include "sound.h"

#include <math.h>

#include "SYS_sub.h"
#include "bgm.h"
#include "color_ram.h"
#include "host/ks_sdbk.h"
#include "host/ks_se.h"

#include "host/ks_shim.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"
#include "Source/PS2/mseDataFiles/mseDataFiles.h"

// Looks sound codes up in sdcode_conv through map_sound_code and acts on the result. Cues go
// straight to mseTsbRequest, while music is only written to bgm_req, which holds a single request.
// Init_sound_system and sndInitialLoad each raise their own bit in system_init_level, and several
// stop and level calls test a bit before they act. Music may run on either the ADX or the AIX
// player, so the status questions ask both.
uint8_t system_init_level;
BGMRequest bgm_req;
int16_t se_level;
int16_t bgm_level;
u8 sound_mode;
u8 bgm_type;
ADXT adxt;
AIXP D_00AE6FEC;
void *dword_795CF4;
u8 adx_stm_work[ADX_STM_WORK_SIZE];
s16 bgm_half_down;
s16 bgm_seamless_always;
s16 current_bgm;

// Two separate sets share this enum: the first two are bits of system_init_level, the rest are
// player states. The states differ by player: 3 means playing for ADX but ended for AIX.
enum {
    SOUND_EFFECTS_UP = 1,
    SOUND_STREAMS_UP = 2,
    ADX_PLAYING = 3,
    ADX_PLAYING_TOO = 4,
    ADX_ENDED = 5,
    AIX_PLAYING = 2,
    AIX_ENDED = 3,
};

// 2000 x log10((i + 1) / 128), truncated toward zero; index 0 is silence.
// Written out because log10 is not a constant expression for every compiler;
// the sound tests recompute every entry from the formula.
static const s32 master_volume[128] = {
    -9999, -3612, -3260, -3010, -2816, -2658, -2524, -2408, -2305, -2214, -2131, -2056,
    -1986, -1922, -1862, -1806, -1753, -1703, -1656, -1612, -1569, -1529, -1490, -1453,
    -1418, -1384, -1351, -1320, -1289, -1260, -1231, -1204, -1177, -1151, -1126, -1101,
    -1078, -1054, -1032, -1010, -988, -967, -947, -927, -907, -888, -870, -851,
    -834, -816, -799, -782, -765, -749, -733, -718, -702, -687, -672, -658,
    -643, -629, -615, -602, -588, -575, -562, -549, -536, -524, -511, -499,
    -487, -475, -464, -452, -441, -430, -419, -408, -397, -386, -376, -365,
    -355, -345, -335, -325, -315, -305, -296, -286, -277, -268, -258, -249,
    -240, -231, -223, -214, -205, -197, -188, -180, -172, -163, -155, -147,
    -139, -131, -123, -115, -108, -100, -93, -85, -78, -70, -63, -56,
    -48, -41, -34, -27, -20, -13, -6, 0,
};
// A reference gives the file-local table a name other files can use, without a second copy.
const s32 (&D_003F3510)[128] = master_volume;

// ---- Start and stop ---------------------------------------------------------

void Init_sound_system(void) {
    bgm_level = Game_Default_Data.BGM_Level;
    se_level = Game_Default_Data.SE_Level;
    bgm_half_down = 0;
    current_bgm = 0;
    bgm_seamless_always = 0;
    sys_w.sound_mode = 0;
    sys_w.bgm_type = 0;
    xb_CreateDirectSound();
    ADXT_Init();
    AIXP_Init();
    adxt = ADXT_Create(2, adx_stm_work, ADX_STM_WORK_SIZE);
    // Any address, no alignment, read-write.
    dword_795CF4 = XPhysicalAlloc(AIX_WORK_SIZE, 0xFFFFFFFFu, 0, 4);
    // A failed allocation does not stop the start-up: the AIX player is left uncreated, and the
    // streams bit is still raised below. Exit_sound_system tests the same pointer.
    if (dword_795CF4 != nullptr) {
        D_00AE6FEC = AIXP_Create(3, 2, dword_795CF4, AIX_WORK_SIZE);
    } else {
        flLogOut("AIXP_Create Failed.\n");
    }
    system_init_level |= SOUND_STREAMS_UP;
}

void sndInitialLoad(void) {
    xb_InitSoundBankList();
    xb_ClearColorRamEntries();
    // The three built-in wave banks of the system sounds.
    load_any_color(109, 20);
    load_any_color(110, 20);
    load_any_color(111, 20);
    // Slot 0 is the one system_cue and the table's kinds 2 and 3 address.
    mseTsbSetBankAddr(0, TSB_SE);
    xb_SetColorRamEntry(nullptr, 0, 0, 0);
    system_init_level |= SOUND_EFFECTS_UP;
}

void Init_bgm_work(void) {
    // Resetting both drops a request still waiting as well as the record of the running music.
    bgm_exe = BGMExecution{};
    bgm_req = BGMRequest{};
}

void Exit_sound_system(void) {
    // Each layer is closed only if its bit is set, and the bit is then cleared, so a second call
    // does nothing.
    if (system_init_level & SOUND_STREAMS_UP) {
        if (dword_795CF4 != nullptr) {
            AIXP_Finish();
        }
        ADXT_Destroy(adxt);
        ADXT_Finish();
        system_init_level &= ~SOUND_STREAMS_UP;
    }
    if (system_init_level & SOUND_EFFECTS_UP) {
        mseSeStopAll();
        system_init_level &= ~SOUND_EFFECTS_UP;
    }
}

s32 sndCheckVTransStatus(void) {
    return 1;
}

// ---- Sound-code mapping -----------------------------------------------------

enum { MUSIC_PLAY = 4, MUSIC_STANDBY = 2, MUSIC_CONTINUE = -1 };

// What one sound code asks for: a cue on a slot, a music code, or nothing.
typedef struct sound_target {
    s32 what;  // 0 nothing, 1 cue, 2 music
    s32 entry;
    s32 slot;
    s32 cue;
    s32 group;
} sound_target;

// Codes 0..1023 index the table directly and 1024..1791 read entries 256..1023 as the group form.
// 1792..1887 give nothing. From 1888 on, 1536 is taken off and the same two ranges apply with
// second set: 1888 reads entry 352 directly, 2600 becomes 1064 and reads entry 296 in group form.
// From 3328 on the entry passes the table's end and gives nothing.
static sound_target map_sound_code(s32 code) {
    sound_target t = {};
    s32 second = 0;
    if (code < 0) {
        return t;
    }
    if (code >= 1888) {
        code -= 1536;
        second = 1;
    } else if (code >= 1792) {
        return t;
    }
    s32 direct = code <= 1023;
    s32 entry = direct ? code : code - 768;
    if (entry >= SDCODE_ENTRIES) {
        return t;
    }
    u16 value = sdcode_conv[entry];
    s32 k = value & 0xFFF;
    t.entry = entry;
    switch (value >> 12) {
    case 8:
        // Music returns here with slot and group still 0; cue carries the music code.
        t.what = 2;
        t.cue = k;
        return t;
    case 3:
        t.slot = 0;
        t.cue = k;
        t.group = direct ? 0 : -3;
        break;
    case 2:
        t.slot = 0;
        t.cue = k;
        t.group = direct ? 0 : 3;
        break;
    case 0:
        // The direct form uses slot 1, or 2 with second set; the group form swaps the two slots.
        if (direct) {
            t.slot = second ? 2 : 1;
            t.group = 0;
        } else {
            t.slot = second ? 1 : 2;
            t.group = 3;
        }
        // The added 32 counts toward the limit of 128 below: k = 100 with second set becomes 132
        // and loses its group.
        t.cue = second ? k + 32 : k;
        break;
    default:
        // The entry stays filled in although what is 0; remake_sound_code_for_DC passes it on.
        return t;
    }
    t.what = 1;
    // Only the first 128 cues of a bank have group variants.
    if (t.cue > 127) {
        t.group = 0;
    }
    return t;
}

static void post_music(s16 kind, s16 data, s16 code) {
    // Overwrites the whole record, so whatever was waiting is lost.
    bgm_req.req = 1;
    bgm_req.kind = kind;
    bgm_req.data = data;
    bgm_req.code = code;
}

static s32 adx_status(void) {
    return ADXT_GetStat(adxt);
}

static s32 music_plays(void) {
    s32 adx = adx_status();
    return adx == ADX_PLAYING || adx == ADX_PLAYING_TOO || AIXP_GetStat(D_00AE6FEC) == AIX_PLAYING;
}

static void continue_music(s32 code) {
    s32 adx = adx_status();
    bgm_exe.state = (s16)adx;
    s32 plays = adx == ADX_PLAYING || adx == ADX_PLAYING_TOO || AIXP_GetStat(D_00AE6FEC) == AIX_PLAYING;
    // When the wanted music already plays, only a volume request with level 0 goes out, so the
    // track is not started again. Any other code, or silence, becomes a normal play request.
    if (plays && code == bgm_exe.code) {
        post_music(7, 0, -1);
    } else {
        post_music(4, 0, (s16)code);
    }
}

static void request_sound(s32 code, s32 pan, s32 music) {
    sound_target t = map_sound_code(code);
    if (t.what == 1) {
        mseTsbRequest(t.slot, t.cue, 2, 6, pan, 2, t.group);
    } else if (t.what == 2) {
        // MUSIC_PLAY and MUSIC_STANDBY are request kinds and are posted as they are;
        // MUSIC_CONTINUE is not a kind and must be caught here. Pan matters for cues only.
        if (music == MUSIC_CONTINUE) {
            continue_music(t.cue);
        } else {
            post_music((s16)music, 0, (s16)t.cue);
        }
    }
}

void SsRequest(s32 code) {
    request_sound(code, 0, MUSIC_PLAY);
}

void SsRequestPan(s32 code, s32 start, s32 end, s32 time) {
    // Moves the centre from 64 to 0 and limits the result to -32..32: 80 gives 16, 0 gives -64 and
    // is raised to -32.
    s32 pan = start - 64;
    if (pan < -32) {
        pan = -32;
    } else if (pan > 32) {
        pan = 32;
    }
    request_sound(code, pan, MUSIC_PLAY);
}

void Standby_BGM(s32 code) {
    request_sound(code, 0, MUSIC_STANDBY);
}

void SsRequest_CC(s32 code) {
    request_sound(code, 0, MUSIC_CONTINUE);
}

static void system_cue(s32 cue) {
    // Bypasses the code table: a fixed cue on slot 0, centred, with no group offset.
    mseTsbRequest(0, cue, 2, 6, 0, 2, 0);
}

void SE_cursor_move(void) {
    system_cue(96);
}

void SE_selected(void) {
    system_cue(97);
}

void SE_dir_cursor_move(void) {
    system_cue(82);
}

// The direction pages' confirm sound: the event after their cursor sound.
void SE_dir_selected(void) {
    system_cue(83);
}

// ---- Music control ----------------------------------------------------------

void SsBgmOff(void) {
    post_music(1, 0, -1);
}

void Go_BGM(void) {
    // Carries no music code of its own. If a Standby_BGM request has not been taken yet, this one
    // replaces it.
    post_music(3, 0, -1);
}

void SsBgmFadeIn(s32 code, s32 speed) {
    sound_target t = map_sound_code(code);
    // A code that maps to a cue or to nothing posts no request. The step shrinks as speed grows:
    // 64 gives 512. Zero would divide by zero.
    if (t.what == 2) {
        post_music(6, (s16)(0x8000 / speed), (s16)t.cue);
    }
}

void SsBgmFadeOut(s32 time) {
    post_music(5, (s16)(0x8000 / time), -1);
    // A fade-out already runs: it goes on at its own speed.
    if (bgm_exe.kind == 5) {
        bgm_req.req = 0;
    }
}

void SsBgmControl(s32 ignored, s32 v) {
    // The value is cut to 8 bits before the limits apply, and the result lies in -127..0: -20
    // stays, 5 becomes 0, -128 becomes -127.
    s8 level = (s8)v;
    if (level == -128) {
        level = -127;
    } else if (level > 0) {
        level = 0;
    }
    post_music(7, level, -1);
}

void SsBgmHalfVolume(s16 flag) {
    // Stored before the request is posted, so the flag is in place when the volume request is
    // taken.
    bgm_half_down = (s16)flag;
    post_music(7, 0, -1);
}

// ---- Stops ------------------------------------------------------------------

void sound_all_off(void) {
    // The music stop is only posted and waits to be taken; the effects are stopped within this
    // call.
    sound_bgm_off();
    spu_all_off();
}

void SsAllNoteOff(void) {
    sound_all_off();
}

void spu_all_off(void) {
    if (system_init_level & SOUND_EFFECTS_UP) {
        mseSeStopAll();
    }
}

void sound_bgm_off(void) {
    // Unlike SsBgmOff, posts nothing while no music plays, so a request already waiting then
    // survives.
    if ((system_init_level & SOUND_STREAMS_UP) && music_plays()) {
        post_music(1, 0, -1);
    }
}

// ---- Levels and modes -------------------------------------------------------

void setSeVolume(void) {
    // Needs the streams bit, not the effects bit. Level 8 becomes index 67, from 67.73 truncated.
    if (system_init_level & SOUND_STREAMS_UP) {
        // The option's sixteen levels spread over the master table: 15 is
        // index 127, the full volume (8.466667 is 127 / 15 as a float).
        mseSysSetMasterVolume((s32)(se_level * 8.466667f));
    }
}

void mlSysSetMasterVolume(s32 v) {
    // Keeps the index inside the table's 128 entries; index 67 reads -549, that is -5.49 dB.
    if (v < 0) {
        v = 0;
    } else if (v > 127) {
        v = 127;
    }
    IXACTEngine_SetMasterVolume(nullptr, 255, D_003F3510[v]);
}

// The options page and the loaded options both set sys_w.sound_mode.
void setupSoundMode(void) {
    if (system_init_level & SOUND_STREAMS_UP) {
        mseSysSetMono(sys_w.sound_mode);
    }
}

void mlSysSetMono(s32 flag) {
    D_00797100 = flag;
}

void setupAlwaysSeamlessFlag(s32 flag) {
    bgm_seamless_always = (s16)flag;
}

// ---- Status -----------------------------------------------------------------

s32 adx_now_playend(void) {
    // True once either player has ended. It is not the opposite of adx_now_playing: both are false
    // when the players are in some other state.
    return adx_status() == ADX_ENDED || AIXP_GetStat(D_00AE6FEC) == AIX_ENDED;
}

s32 adx_now_playing(void) {
    return music_plays();
}

s32 bgm_play_status(void) {
    // Tested first, so a fade-out reports 1 even though the music can still be heard; otherwise 2
    // means playing and 0 silent.
    if (bgm_exe.kind == 5) {
        return 1;
    }
    return music_plays() ? 2 : 0;
}

s32 bgmSkipCheck(s32 code) {
    // Bit 15 of the music entry's data, brought down to 0 or 1; bgm_separate_check reads bit 14
    // the same way.
    return (bgm_entry(code)->data >> 15) & 1;
}

// ---- Present but called by nothing ------------------------------------------

void sound_request_for_dc(s32 code, s32 pan) {
    // Pan is passed on as given, centred on 0, without the shift and limits of SsRequestPan.
    request_sound(code, pan, MUSIC_PLAY);
}

void remake_sound_code_for_DC(s32 code, SoundPatchConfig *out) {
    sound_target t = map_sound_code(code);
    // Codes rejected before the table is read leave 0 here, the same as entry 0; the -1 in code
    // tells a code that maps to nothing.
    out->ptix = t.entry;
    out->bank = t.what == 1 ? t.slot : -1;
    out->port = t.group;
    out->code = t.what == 0 ? -1 : t.cue;
}

s32 bgm_separate_check(s32 code) {
    return (bgm_entry(code)->data >> 14) & 1;
}

void bgm_play_request(s32 code) {
    // Takes a music code, not a sound code: the table is not consulted.
    post_music(4, 0, (s16)code);
}

void bgm_seamless_clear(void) {
    bgm_exe.nowSeamless = 0;
}

void bgm_volume_setup(void) {
    // Sends bgm_fade_ix as the level, where SsBgmHalfVolume sends 0.
    post_music(7, bgm_fade_ix, -1);
}

void xb_ClearAdxtError(void) {
    ADXT_ClearErrCode(adxt);
}

void xb_AixBgmStop(void) {
    // Acts on the AIX player at once, past bgm_req, and leaves the ADX player alone.
    AIXP_Stop(D_00AE6FEC);
}

void xb_AixBgmResume(void) {
    // A pause flag of 0 releases the pause.
    AIXP_Pause(D_00AE6FEC, 0);
}

// The console engine's own objects have no counterpart: each reports itself.
s32 xb_PlaySoundCue(void) {
    return xb_DownloadEffectsImage();
}

s32 xb_CreateSoundSource(void) {
    return IXACTEngine_CreateSoundSource();
}

s32 xb_CreateSoundBank(void) {
    return IXACTEngine_CreateSoundBank();
}

s32 xb_RegisterWaveBank(void) {
    return IXACTEngine_RegisterWaveBank();
}

s32 xb_UnRegisterWaveBank(void) {
    return IXACTEngine_UnRegisterWaveBank();
}

s32 mlSysSetBankVolume(void) {
    // A fixed 0; unlike its neighbours it makes no engine call.
    return 0;
}

s32 xb_GetNotification(void) {
    return IXACTEngine_GetNotification();
}

s32 xb_XactCall_1B7FB7(void) {
    return IXACTSoundBank_Release();
}

s32 IXACTSoundBank__Stop(void) {
    return IXACTSoundBank_Stop();
}

s32 IXACTSoundSource__SetMixBins(void) {
    return IXACTSoundSource_SetMixBins();
}

s32 IXACTSoundSource__StopSoundCues(void) {
    return IXACTSoundSource_StopSoundCues();
}
