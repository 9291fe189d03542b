/*
 * Replaces, at link time, the stream players, cue engine, memory-key loads and other services that
 * the sound code calls, so that it runs without a device or data files. Functions that do
 * something append a line of text to fake.calls, and most queries answer from fields of the same
 * shared object, which a test sets beforehand. A few calls also change those fields, so that a
 * later pause or queue-count query agrees with them. fake_reset puts this state and the sound
 * code's own globals back to a known start, and fake_calls_of reads the record back.
 */
#include "sound_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "emberfall.h"
#include "host/ks_sdbk.h"
#include "host/ks_se.h"
#include "host/ks_shim.h"
#include "host/render/ks_render_state.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "Source/Common/ppg.h"
#include "Source/PS2/mseDataFiles/mseDataFiles.h"

sound_fake fake;

// The format attribute makes the compiler check each call's arguments against its format string.
static void rec(const char *format, ...) __attribute__((format(printf, 1, 2)));
// A line longer than 255 characters is cut, not overrun.
static void rec(const char *format, ...) {
    char line[256];
    va_list ap;
    va_start(ap, format);
    vsnprintf(line, sizeof line, format, ap);
    va_end(ap);
    fake.calls.push_back(line);
}

// Matches by plain prefix and keeps call order. "load" also picks up the load_any_color lines,
// while "load " with the space picks only load_it_use_any_key; an empty prefix returns the whole
// record.
std::vector<std::string> fake_calls_of(const char *prefix) {
    std::vector<std::string> out;
    for (const std::string &c : fake.calls) {
        if (c.compare(0, strlen(prefix), prefix) == 0) {
            out.push_back(c);
        }
    }
    return out;
}

// ---- Game globals the calls read ---------------------------------------------
MPP mpp_w;
_SYSTEM_W sys_w;
uint8_t Country;
_SAVE_W Game_Default_Data;
PLW plw[2];
s8 Winner_id;
u16 Last_Called_SE;
u8 Mode_Type;
u8 Play_Type;
u8 My_char[2];
s8 COM_id;
s16 Bonus_Game_Flag;
u8 Bonus_Type;
u8 gSeqStatus;
int32_t D_00797100;

static adxt_player s_player;
static stream_voice s_aix;
static u8 s_aix_buffer[16];

// Leaves plw, Winner_id, My_char, the mode and bonus variables, Last_Called_SE and gSeqStatus as
// they are, so a test that depends on one of them sets it itself.
void fake_reset(void) {
    fake = sound_fake{};
    fake.load_key = 5;
    fake.key_size = 4096;
    system_init_level = 0;
    bgm_req = BGMRequest{};
    bgm_exe = BGMExecution{};
    bgm_fade = BGMFade{};
    bgm_vol_mix = bgm_fade_ix = bgm_vol_now = 0;
    bgm_half_down = bgm_seamless_always = current_bgm = 0;
    adx_NowOnMemoryType = 0xFF;
    bgm_type = 0;
    sys_w = _SYSTEM_W{};
    mpp_w = MPP{};
    Country = 4;
    se_level = bgm_level = 15;
    // The handles start out valid and are the same objects the create calls return, so code can be
    // tested without running its initialisation first.
    adxt = &s_player;
    D_00AE6FEC = &s_aix;
    dword_795CF4 = s_aix_buffer;
    for (int i = 0; i < MSE_BANK_SLOTS; i++) {
        gpTsb[i] = nullptr;
    }
    gpTsb[0] = TSB_SE;
    D_00797100 = 0;
}

// ---- Stream players ------------------------------------------------------------
int32_t xb_CreateDirectSound(void) { rec("xb_CreateDirectSound"); return 1; }
void *XPhysicalAlloc(uint32_t size, uint32_t max_address, uint32_t alignment, uint32_t protect) {
    // The size is recorded but not honoured: the caller gets the same 16-byte array whatever it
    // asks for, good as a non-null address and not as storage of that size.
    rec("XPhysicalAlloc %u %u %u", size, alignment, protect);
    return fake.no_aix_buffer ? nullptr : s_aix_buffer;
}
void ADXT_Init(void) { rec("ADXT_Init"); }
void ADXT_Finish(void) { rec("ADXT_Finish"); }
void ADXT_ClearErrCode(ADXT h) { rec("ADXT_ClearErrCode"); }
ADXT ADXT_Create(int32_t max_channels, void *work, int32_t work_size) {
    rec("ADXT_Create %d %d", max_channels, work_size);
    fake.adx_paused = 0;
    return &s_player;
}
void ADXT_Destroy(ADXT h) { rec("ADXT_Destroy"); }
// Stopping lifts a pause, as creating a player does, but leaves num_files alone; ADXT_ResetEntry
// is what empties the queue.
void ADXT_Stop(ADXT h) { rec("ADXT_Stop"); fake.adx_paused = 0; }
void ADXT_StartAfs(ADXT h, int32_t dir, int32_t member) { rec("ADXT_StartAfs %d %d", dir, member); }
void ADXT_StartMem(ADXT h, const void *adx) {
    // Data is recorded by which known buffer it points to, since a raw address would differ from
    // run to run.
    rec("ADXT_StartMem %s", adx == adx_VS ? "VS" : adx == adx_EmSel ? "EmSel" : "?");
}
int32_t ADXT_EntryAfs(ADXT h, int32_t dir, int32_t member) {
    rec("ADXT_EntryAfs %d", member);
    // Returns the count before this entry: with an empty queue the first call gives 0 and leaves
    // num_files at 1. Nothing plays here, so the count does not fall by itself; a test lowers it
    // to act out a member finishing.
    return fake.num_files++;
}
void ks_sound_segment_run(ADXT h, int32_t first, int32_t last, int32_t loop) {
    // Kept apart from fake.calls, as "1 5 2" for first, last and loop, so its order relative to
    // the recorded calls is not known.
    fake.runs.push_back(std::to_string(first) + " " + std::to_string(last) + " " + std::to_string(loop));
}
void ADXT_ResetEntry(ADXT h) { rec("ADXT_ResetEntry"); fake.num_files = 0; }
int32_t ADXT_GetNumFiles(ADXT h) { return fake.num_files; }
void ADXT_StartSeamless(ADXT h) { rec("ADXT_StartSeamless"); }
int32_t ADXT_GetStat(ADXT h) { return fake.adx_stat; }
// The record keeps the flag as passed, while the state becomes 0 or 1.
void ADXT_Pause(ADXT h, int32_t flag) { rec("ADXT_Pause %d", flag); fake.adx_paused = flag != 0; }
int32_t ADXT_GetStatPause(ADXT h) { return fake.adx_paused; }
void ADXT_SetOutVol(ADXT h, int32_t volume) { rec("ADXT_SetOutVol %d", volume); }
void AIXP_Init(void) { rec("AIXP_Init"); }
void AIXP_Finish(void) { rec("AIXP_Finish"); }
AIXP AIXP_Create(int32_t max_tracks, int32_t max_channels, void *work, int32_t work_size) {
    rec("AIXP_Create %d %d %d", max_tracks, max_channels, work_size);
    return &s_aix;
}
void xb_aixp_StartFnameSurround(AIXP h, const char *name) { rec("AIXP_Start %s", name); }
void AIXP_Stop(AIXP h) { rec("AIXP_Stop"); }
int32_t AIXP_GetStat(AIXP h) { return fake.aix_stat; }
void AIXP_SetLpSw(AIXP h, int32_t flag) { rec("AIXP_SetLpSw %d", flag); }
void AIXP_Pause(AIXP h, int32_t flag) { rec("AIXP_Pause %d", flag); }
void AIXP_SetOutVolDolbyDigital(AIXP h, int32_t flag, int32_t volume) {
    rec("AIXP_SetOutVol %d %d", flag, volume);
}

// ---- Cue engine and sound-list entries ------------------------------------------
int32_t xb_InitSoundBankList(void) { rec("xb_InitSoundBankList"); return 1; }
int32_t xb_TsbQueueRequest(uint16_t slot, uint16_t cue, uint8_t group, uint8_t priority, int32_t pan) {
    rec("play %d %d %d %d %d", slot, cue, group, priority, pan);
    return 1;
}
int32_t xb_StopSeByGroup(int32_t bank, int32_t cue, uint8_t group, uint8_t priority) {
    rec("stop %d %d %d %d", bank, cue, group, priority);
    return 1;
}
void xb_StopAllSeSlots(void) { rec("xb_StopAllSeSlots"); }
float IXACTEngine_SetMasterVolume(void *engine, int32_t category, int32_t v) {
    rec("master %s %d %d", engine == nullptr ? "null" : "engine", category, v);
    return 0.0f;
}
int32_t xb_SetColorRamEntry(const void *data, int32_t size, int32_t entry, int32_t bank) {
    rec("xb_SetColorRamEntry %s %d %d %d", data == nullptr ? "null" : "data", size, entry, bank);
    return 0;
}
void xb_ClearColorRamEntries(void) { rec("xb_ClearColorRamEntries"); }
int32_t flLogOut(const char *format, ...) {
    char text[256];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    // The text goes in as an argument, so a percent sign in it is not read as a format again. The
    // prefix takes 6 of the 255 characters, which leaves 249 for the message.
    rec("game: %s", text);
    return 1;
}

// Console calls without a counterpart.
int IXACTEngine_CreateSoundBank(...) { rec("IXACTEngine_CreateSoundBank"); return 0; }
// With no named parameter these accept whatever arguments the caller passes and cannot read them,
// so just the name is recorded.
int IXACTEngine_CreateSoundSource(...) { rec("IXACTEngine_CreateSoundSource"); return 0; }
int IXACTEngine_GetNotification(...) { rec("IXACTEngine_GetNotification"); return 0; }
int IXACTEngine_RegisterWaveBank(...) { rec("IXACTEngine_RegisterWaveBank"); return 0; }
int IXACTEngine_UnRegisterWaveBank(...) { rec("IXACTEngine_UnRegisterWaveBank"); return 0; }
int IXACTSoundBank_Release(...) { rec("IXACTSoundBank_Release"); return 0; }
int IXACTSoundBank_Stop(...) { rec("IXACTSoundBank_Stop"); return 0; }
int IXACTSoundSource_SetMixBins(...) { rec("IXACTSoundSource_SetMixBins"); return 0; }
int IXACTSoundSource_StopSoundCues(...) { rec("IXACTSoundSource_StopSoundCues"); return 0; }
int xb_DownloadEffectsImage(...) { rec("xb_DownloadEffectsImage"); return 0; }

// ---- Memory keys, loads, containers --------------------------------------------
static u8 s_file[64];
s16 load_it_use_any_key(u16 fnum, u8 kokey, u8 group) {
    rec("load %u %u %u", fnum, kokey, group);
    // Counts down the failures a test asked for: with load_fails at 2, two calls return key 0 and
    // the third returns load_key. The attempt is recorded first, so failed loads show up too.
    if (fake.load_fails > 0) {
        fake.load_fails--;
        return 0;
    }
    return fake.load_key;
}
// Just the current load_key resolves. Push_ramcnt_key records and changes nothing, so a pushed key
// still resolves afterwards.
void *Get_ramcnt_address(s16 key) { return key == fake.load_key ? s_file : nullptr; }
// key_size is a reported number, 4096 after a reset, and is independent of the 64 bytes s_file
// really has.
u32 Get_size_data_ramcnt_key(s16 key) { return key == fake.load_key ? fake.key_size : 0; }
void Push_ramcnt_key(s16 key) { rec("push %d", key); }
s32 ppgSetupCmpChunk(void *adrs, s32 size, s32 num, void *dst, s32 capacity) {
    // Nothing is unpacked. The line's order differs from the parameters': source, num,
    // destination, size, capacity.
    rec("cmp %s %d %s %d %d", adrs == s_file ? "file" : "?", num,
        dst == adx_VS ? "VS" : dst == adx_EmSel ? "EmSel" : "?", size, capacity);
    return 1;
}
void load_any_color(u16 ix, u8 kokey) { rec("load_any_color %u %u", ix, kokey); }

// ---- Neighbour services ----------------------------------------------------------
s16 get_center_position(void) { return fake.centre; }
s32 vosk_appear_check(void) { return fake.vosk; }
