/*
 * Replaces drawing, texture set-up, loading, sound and fades with fakes that log each call as one
 * line of text and answer from a few settings. Waits are simulated by counting calls: the load
 * queue, screen switches and fades each report done after a set number of them. Those counters
 * live across calls, so screen_fakes_reset has to run before each test, and any settings a test
 * changes must be set after it.
 */
#include "screen_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

#include "Game.h"
#include "PAUSE.h"
#include "SYS_sub.h"
#include "bgm.h"
#include "ldreq.h"
#include "njdp2d.h"
#include "ppg.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "se.h"
#include "seqs.h"
#include "sound.h"
#include "texcash.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"

std::vector<ScreenCall> sf_calls;
int sf_frame;
int sf_queue_clear_on;
int sf_container_textures;
int sf_load_size;
std::vector<ScreenQuad> sf_quads;
static int s_queue_checks;
static int s_fade_calls;
static int s_switch_calls;
static unsigned char s_file[64];


// Builds the name, a space, then the arguments joined by commas, as in "FadeIn 1,8,2"; without
// arguments it is the name alone. sf_named relies on this form.
static void rec(const char *name, std::vector<int> args = {}) {
    std::string t = name;
    for (size_t i = 0; i < args.size(); i++) t += (i ? "," : " ") + std::to_string(args[i]);
    sf_calls.push_back({sf_frame, t});
}

void sf_rec(const char *name, std::vector<int> args) { rec(name, args); }

void screen_fakes_reset(void) {
    sf_calls.clear();
    sf_quads.clear();
    sf_frame = 0;
    sf_queue_clear_on = 1;
    sf_container_textures = 4;
    sf_load_size = 4096;
    s_queue_checks = s_fade_calls = s_switch_calls = 0;
    Cover_Timer = 0;
    No_Trans = Game_pause = Country = 0;
    D_Timer = 0;
    for (int i = 0; i < 4; i++) D_No[i] = 0;
    Frame_Zoom_X = Frame_Zoom_Y = 1;
    // Spreads the priorities evenly from 0 up to just below 1: entry 64 gives 0.5.
    for (int i = 0; i < 128; i++) PrioBase[i] = (float)i / 128.0f;
}

// The prefix must end at the end of the text or before a space, so "Switch_Screen" does not pick
// up "Switch_Screen_Init". A full line such as "bank 3,1" works, but "bank 3" does not match it,
// because a comma follows.
std::vector<ScreenCall> sf_named(const std::string &prefix) {
    std::vector<ScreenCall> out;
    for (const ScreenCall &c : sf_calls)
        if (c.text.compare(0, prefix.size(), prefix) == 0 &&
            (c.text.size() == prefix.size() || c.text[prefix.size()] == ' '))
            out.push_back(c);
    return out;
}

// Drawing and render states.
void njDrawTexture(Polygon *p, s32, s32 tex, s32) {
    ScreenQuad q;
    for (int i = 0; i < 4; i++) q.x[i] = p[i].x, q.y[i] = p[i].y, q.u[i] = p[i].u, q.v[i] = p[i].v;
    q.z = p[0].z;
    q.col = p[0].col;
    q.tex = tex;
    sf_quads.push_back(q);
    rec("njDrawTexture", {tex});
}
void njSetPaletteBankNumG(u32 tex, s32 bank) { rec("bank", {(int)tex, bank}); }
void setTexAdrsMode(s32 mode) { rec("setTexAdrsMode", {mode}); }
void setFilterMode(s32 mode) { rec("setFilterMode", {mode}); }
void ppgSetupCurrentDataList(PPGDataList *) { rec("ppgSetupCurrentDataList"); }

// Picture set-up and release: the container holds sf_container_textures;
// binding more stops as the PPG layer does.
s32 ppgSetupPalChunk(Palette *, void *, s32, s32 first, s32 num, s32) {
    rec("ppgSetupPalChunk", {first, num});
    return 1;
}
s32 ppgSetupTexChunk_1st(Texture *tex, void *, s32, s32 first, s32 nums, s32, s32) {
    tex->textures = (u16)sf_container_textures;
    // Starts the bound count afresh, so the same Texture can be set up again after a release.
    tex->accnum = 0;
    rec("ppgSetupTexChunk_1st", {first, nums});
    return 1;
}
s32 ppgSetupTexChunk_2nd(Texture *tex, s32 ix) {
    // With a container of 4, the fifth bind ends the test program through ks_fatal instead of
    // returning an error.
    if (tex->accnum >= tex->textures) ks_fatal("more textures bound than the container holds\n");
    tex->accnum++;
    rec("ppgSetupTexChunk_2nd", {ix});
    return tex->accnum;
}
s32 ppgSetupTexChunk_3rd(Texture *, s32 ix, u32 attr) {
    rec("ppgSetupTexChunk_3rd", {ix, (int)attr});
    return 1;
}
void ppgSourceDataReleased(PPGDataList *) { rec("ppgSourceDataReleased"); }
void ppgPalSrcDataReleased(Palette *) { rec("ppgPalSrcDataReleased"); }
s32 ppgReleaseTextureHandle(Texture *, s32 ix) {
    rec("ppgReleaseTextureHandle", {ix});
    return 1;
}
s32 ppgReleasePaletteHandle(Palette *, s32 ix) {
    rec("ppgReleasePaletteHandle", {ix});
    return 1;
}
void Push_ramcnt_key(s16 key) { rec("Push_ramcnt_key", {key}); }
// Every file gets the same buffer and key 7. Both outputs are written whatever size the test has
// chosen to return.
s32 load_it_use_any_key2(u16 fnum, void **adrs, s16 *key, u8 kind, u8 group) {
    *adrs = s_file;
    *key = 7;
    rec("load", {fnum, kind, group});
    return sf_load_size;
}

// Load queue, sound, input.
void Push_LDREQ_Queue_Direct(s16 ix, s16 id) { rec("Push_LDREQ_Queue_Direct", {ix, id}); }
// With sf_queue_clear_on at 3, two checks answer 0 and the third answers 1. Pushing a new request
// does not restart the count, so the queue then stays clear until the reset.
s32 Check_LDREQ_Clear(void) { return ++s_queue_checks >= sf_queue_clear_on; }
void Standby_BGM(s32 code) { rec("Standby_BGM", {code}); }
void Go_BGM(void) { rec("Go_BGM"); }
void BGM_Stop(void) { rec("BGM_Stop"); }
void njSetBackColor(u32 c0, u32 c1, u32 c2) { rec("njSetBackColor", {(int)c0, (int)c1, (int)c2}); }
// A screen switch reports done on its 10th call after its start.
void Switch_Screen_Init(void) {
    s_switch_calls = 0;
    rec("Switch_Screen_Init");
}
s32 Switch_Screen(u8 type) {
    rec("Switch_Screen", {type});
    return ++s_switch_calls >= 10;
}
void checkAdxFileLoaded(void) { rec("checkAdxFileLoaded"); }
void checkSelObjFileLoaded(void) { rec("checkSelObjFileLoaded"); }
void xb_ResetInputState(void) { rec("xb_ResetInputState"); }

// Fades as the HUD counts them: a fade-in of step s is done on call
// floor(254 / s) + 1, a fade-out once calls x s reach 255.
void FadeInit(void) {
    s_fade_calls = 0;
    rec("FadeInit");
}
// Step 8 gives 254 / 8 + 1 = 32 calls. The step must not be 0, as it divides. FadeOut shares the
// counter, so FadeInit has to come between two fades.
s32 FadeIn(u8 type, u8 step, u8 prio) {
    rec("FadeIn", {type, step, prio});
    return ++s_fade_calls >= 254 / step + 1;
}
s32 FadeOut(u8 type, u8 step, u8 prio) {
    rec("FadeOut", {type, step, prio});
    // The count is raised before multiplying: with step 8, call 31 reaches 248 and call 32 reaches
    // 256, which is done.
    return ++s_fade_calls * step >= 255;
}

int32_t flLogOut(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    vfprintf(stderr, format, ap);
    va_end(ap);
    return 0;
}
// Does not return: the message goes to stderr and the process exits with status 3, so callers need
// no path after it.
void ks_fatal(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    fprintf(stderr, "stopped: ");
    vfprintf(stderr, fmt, ap);
    va_end(ap);
    exit(3);
}
