// The game's sound front end: start and stop of the sound layers, sound codes
// turned into cue requests on the bank slots or into music requests, the
// effect volume and mono switch, and the music status questions.
#pragma once
#include <stdint.h>

#include "host/ks_sound.h"
#include "types.h"

// Bits: 1 sound effects up, 2 stream players up.
extern uint8_t system_init_level;

// The one pending music request; a later one overwrites one not yet taken.
typedef struct BGMRequest {
    s16 req;   // 1: a request waits
    s16 kind;  // 1 stop, 2 stand by, 3 go, 4 play, 5 fade out, 6 fade in, 7 volume
    s16 data;
    s16 code;  // -1: keep the current music
} BGMRequest;
KS_SIZE(BGMRequest, 8);
extern BGMRequest bgm_req;

// The applied sound option levels, 0..15, and the mono switch and music type
// of the last loaded options record; the sound layer reads its copies in
// sys_w, which loading the options and the options page both write.
extern int16_t se_level;
extern int16_t bgm_level;
extern u8 sound_mode;
extern u8 bgm_type;

// The music's ADX player, the AIX player and its work buffer (null when the
// buffer could not be had), and the ADX player's work.
enum { ADX_STM_WORK_SIZE = 252388, AIX_WORK_SIZE = 431404 };
extern ADXT adxt;
extern AIXP D_00AE6FEC;
extern void *dword_795CF4;
extern u8 adx_stm_work[ADX_STM_WORK_SIZE];

// Music half volume, seamless segments outside a game, the code last started.
extern s16 bgm_half_down;
extern s16 bgm_seamless_always;
extern s16 current_bgm;

// The sound-code table: kind in the top 4 bits (0 fighter-bank cue, 2 and 3
// system-bank cue, 8 music code, any other nothing), number in the low 12.
enum { SDCODE_ENTRIES = 1024, SDCODE_NONE = 0x7000 };
extern const u16 sdcode_conv[SDCODE_ENTRIES];
// The effect master volume in 0.01 dB by level index 0..127.
extern const s32 (&D_003F3510)[128];

// The console-style record of a mapped code (see remake_sound_code_for_DC).
typedef struct SoundPatchConfig {
    s32 ptix;  // the table entry read
    s32 bank;  // the bank slot, -1 for music or nothing
    s32 port;  // the group offset
    s32 code;  // the cue, or the music code
} SoundPatchConfig;
KS_SIZE(SoundPatchConfig, 16);

// Start and stop.
void Init_sound_system(void);
void sndInitialLoad(void);
void Init_bgm_work(void);
void Exit_sound_system(void);
s32 sndCheckVTransStatus(void);

// Sound requests by sound code.
void SsRequest(s32 code);
void SsRequestPan(s32 code, s32 start, s32 end, s32 time);
void Standby_BGM(s32 code);
void SsRequest_CC(s32 code);
void SE_cursor_move(void);
void SE_selected(void);
void SE_dir_cursor_move(void);
void SE_dir_selected(void);

// Music control; speed and time must be at least 1.
void SsBgmOff(void);
void Go_BGM(void);
void SsBgmFadeIn(s32 code, s32 speed);
void SsBgmFadeOut(s32 time);
void SsBgmControl(s32 ignored, s32 v);
void SsBgmHalfVolume(s16 flag);

// Stops.
void sound_all_off(void);
void SsAllNoteOff(void);
void spu_all_off(void);
void sound_bgm_off(void);

// Levels and modes.
void setSeVolume(void);
void mlSysSetMasterVolume(s32 v);
void setupSoundMode(void);
void mlSysSetMono(s32 flag);
void setupAlwaysSeamlessFlag(s32 flag);

// Status.
s32 adx_now_playend(void);
s32 adx_now_playing(void);
s32 bgm_play_status(void);
s32 bgmSkipCheck(s32 code);

// Present but called by nothing.
void sound_request_for_dc(s32 code, s32 pan);
void remake_sound_code_for_DC(s32 code, SoundPatchConfig *out);
s32 bgm_separate_check(s32 code);
void bgm_play_request(s32 code);
void bgm_seamless_clear(void);
void bgm_volume_setup(void);
void xb_ClearAdxtError(void);
void xb_AixBgmStop(void);
void xb_AixBgmResume(void);
s32 xb_PlaySoundCue(void);
s32 xb_CreateSoundSource(void);
s32 xb_CreateSoundBank(void);
s32 xb_RegisterWaveBank(void);
s32 xb_UnRegisterWaveBank(void);
s32 mlSysSetBankVolume(void);
s32 xb_GetNotification(void);
s32 xb_XactCall_1B7FB7(void);
s32 IXACTSoundBank__Stop(void);
s32 IXACTSoundSource__SetMixBins(void);
s32 IXACTSoundSource__StopSoundCues(void);
