// Console calls without a PC counterpart, and the missing-call log.
#include "ks_shim.h"

#include <stdio.h>
#include <stdlib.h>

#include "ks_frame.h"
#include "ks_sections.h"

// Stands in for console calls so that game code can link and run without them. The reporting
// stubs, generated by one macro, pass their own name to a shared log and answer 0; the log prints
// a name once while its table has room. The others answer silently with constants or do nothing,
// except for one flag that is stored and read back.
enum { KS_SEEN_MAX = 1024 };

// Holds the callers' pointers, not copies, so a reported name must stay valid for the whole run.
// Being host-only, the table is untouched by a state restore, and a rollback does not repeat old
// reports.
static const char *s_seen[KS_SEEN_MAX] KS_PORT_BSS;
static int s_seen_n KS_PORT_BSS;
// The online-synchronisation flag rolls back with the game.
static int32_t s_sync_done KS_GAME;

static int seen_before(const char *name) {
    for (int i = 0; i < s_seen_n; i++)
        if (s_seen[i] == name) return 1;
    return 0;
}

void ks_port_missing(const char *name) {
    if (seen_before(name)) return;
    // A full table forgets nothing; it just stops remembering, so a new name
    // is then reported at every call rather than never.
    if (s_seen_n < KS_SEEN_MAX) s_seen[s_seen_n++] = name;
    fprintf(stderr, "port: no shim for %s (frame %d)\n", name, (int)ks_port_frame);
    // Only the variable's presence counts, so KS_PORT_STRICT=0 aborts too.
    if (getenv("KS_PORT_STRICT")) abort();
}

// The stringised name is one literal per stub, so its address is the same at every call and
// matches in the table. The return type must accept 0, which becomes null for a pointer.
#define KS_REPORTING_STUB(type, name) \
    type name(...) {                  \
        ks_port_missing(#name);       \
        return 0;                     \
    }

KS_REPORTING_STUB(int, IXACTEngine_CreateSoundBank)
KS_REPORTING_STUB(int, IXACTEngine_CreateSoundSource)
KS_REPORTING_STUB(int, IXACTEngine_GetNotification)
KS_REPORTING_STUB(int, IXACTEngine_RegisterWaveBank)
KS_REPORTING_STUB(int, IXACTEngine_UnRegisterWaveBank)
KS_REPORTING_STUB(int, IXACTSoundBank_Release)
KS_REPORTING_STUB(int, IXACTSoundBank_Stop)
KS_REPORTING_STUB(int, IXACTSoundSource_SetMixBins)
KS_REPORTING_STUB(int, IXACTSoundSource_StopSoundCues)
KS_REPORTING_STUB(int, xb_DownloadEffectsImage)
KS_REPORTING_STUB(int, decLZ77withSizeCheck)
KS_REPORTING_STUB(int, ks_gl_clip_canvas)
KS_REPORTING_STUB(void *, xb_GetExtraLoadBuffer)
KS_REPORTING_STUB(int, xb_DrawBorderedRect)
KS_REPORTING_STUB(int, sub_000F924A)
KS_REPORTING_STUB(int, xb_ClearRebattleWork)
KS_REPORTING_STUB(int, xb_ClearSelectBGFlag)
KS_REPORTING_STUB(int, xb_DrawSaveFrame)
KS_REPORTING_STUB(int, xb_LiveWork_Clear3DC)
KS_REPORTING_STUB(int, xb_LiveWork_Menu24C0)
KS_REPORTING_STUB(int, xb_LiveWork_Set2334)
KS_REPORTING_STUB(int, xb_NetSync_SyncPads)
KS_REPORTING_STUB(int, xb_PresentScreenTexture)
KS_REPORTING_STUB(int, xb_SelectRenderTarget)
KS_REPORTING_STUB(int, xb_SetupSelectBG)
KS_REPORTING_STUB(int, xb_draw_effect_work)
KS_REPORTING_STUB(int, xb_rebattle_Select)
KS_REPORTING_STUB(int, xb_xlive_disp_ReleaseOlder)
KS_REPORTING_STUB(int, xb_xlive_disp_UpdateFade)
KS_REPORTING_STUB(int, xb_xlive_game_Step)
KS_REPORTING_STUB(int, xb_xlive_disp_SetEnabled)
KS_REPORTING_STUB(int, xb_xlive_disp_Reset)
KS_REPORTING_STUB(int, xb_LiveWork_Set8)
KS_REPORTING_STUB(int, xb_LiveWork_Step)
KS_REPORTING_STUB(int, xb_SetOnlineModeArgs)
KS_REPORTING_STUB(int, xb_LaunchDefaultXbe)
KS_REPORTING_STUB(int, xb_ExitAllTasks)

int xb_GetOnlineFlag(void) { return 0; }
int xb_LiveWork_Get2330(void) { return 0; }
// Drops the value, so xb_LiveWork_Get2330 still answers 0 afterwards.
void xb_LiveWork_Set2330(...) {}
int xb_LiveWork_Get1C4(void) { return 0; }
void xb_CreateScreenTextures(...) {}
void xb_ReleaseScreenTextures(...) {}
int xb_NetSync_IsDone(void) { return s_sync_done; }
// Stored as given, not reduced to 0 or 1; xb_NetSync_IsDone returns the same number.
void xb_NetSync_SetDone(int32_t value) { s_sync_done = value; }
void xb_NetSync_Step(...) {}
int xb_NetSync_CheckPlayers(void) { return 1; }
