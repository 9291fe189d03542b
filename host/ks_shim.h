// Console calls without a PC counterpart, and the missing-call log through
// which any such call reports itself.
#pragma once
#include <stdint.h>

// Logs "port: no shim for NAME (frame F)" the first time a name is reported
// (names are compared by address: each caller passes its own constant text).
// Once 1024 names are remembered, new names are logged at every call. With
// KS_PORT_STRICT set the process aborts after the line.
void ks_port_missing(const char *name);

// Reporting stubs: they ignore their arguments, report their own name and
// answer 0 (null).
int IXACTEngine_CreateSoundBank(...);
int IXACTEngine_CreateSoundSource(...);
int IXACTEngine_GetNotification(...);
int IXACTEngine_RegisterWaveBank(...);
int IXACTEngine_UnRegisterWaveBank(...);
int IXACTSoundBank_Release(...);
int IXACTSoundBank_Stop(...);
int IXACTSoundSource_SetMixBins(...);
int IXACTSoundSource_StopSoundCues(...);
int xb_DownloadEffectsImage(...);
int decLZ77withSizeCheck(...);
int ks_gl_clip_canvas(...);
void *xb_GetExtraLoadBuffer(...);
int xb_DrawBorderedRect(...);
int sub_000F924A(...);
int xb_ClearRebattleWork(...);
int xb_ClearSelectBGFlag(...);
int xb_DrawSaveFrame(...);
int xb_LiveWork_Clear3DC(...);
int xb_LiveWork_Menu24C0(...);
int xb_LiveWork_Set2334(...);
int xb_NetSync_SyncPads(...);
int xb_PresentScreenTexture(...);
int xb_SelectRenderTarget(...);
int xb_SetupSelectBG(...);
int xb_draw_effect_work(...);
int xb_rebattle_Select(...);
int xb_xlive_disp_ReleaseOlder(...);
int xb_xlive_disp_UpdateFade(...);
int xb_xlive_game_Step(...);
int xb_xlive_disp_SetEnabled(...);
int xb_xlive_disp_Reset(...);
int xb_LiveWork_Set8(...);
int xb_LiveWork_Step(...);
int xb_SetOnlineModeArgs(...);
int xb_LaunchDefaultXbe(...);
int xb_ExitAllTasks(...);

// Silent stubs: fixed answers, no log.
int xb_GetOnlineFlag(void);          // the console's online mode is never on
int xb_LiveWork_Get2330(void);       // 0
void xb_LiveWork_Set2330(...);       // nothing
int xb_LiveWork_Get1C4(void);        // 0
void xb_CreateScreenTextures(...);   // nothing
void xb_ReleaseScreenTextures(...);  // nothing
int xb_NetSync_IsDone(void);         // the flag set by xb_NetSync_SetDone
void xb_NetSync_SetDone(int32_t value);
void xb_NetSync_Step(...);           // nothing
int xb_NetSync_CheckPlayers(void);   // 1: both players are always present
