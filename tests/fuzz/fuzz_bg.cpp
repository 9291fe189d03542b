// Stage, menu and ending background files: the first input byte picks the
// stage (and the menu and ending types), the rest is the file every memory
// key of the loaders answers with. Each is loaded through the real PPG
// layer, its chip animations set up, and every layer drawn for a few frames
// against the PPG tests' recording fakes of the renderer.
#include <string.h>

#include <vector>

#include "ENDING.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLS02.h"
#include "SLOWF.h"
#include "bg.h"
#include "bg_sub.h"
#include "color_ram.h"
#include "fuzz_support.h"
#include "host/ks_system.h"
#include "ldreq.h"
#include "ppg/ppg_fakes.h"
#include "ramcnt.h"

static std::vector<uint8_t> s_block;
static std::vector<uint8_t> s_file;
static Palette s_ghost;

// The neighbours of the loaders and the drawing.
u8 No_Trans;
u8 Game_pause;
s16 EXE_flag;
s8 judge_flag;
float Frame_Zoom_X = 1.0f, Frame_Zoom_Y = 1.0f;
s16 Search_ramcnt_type(u8) { return s_block.empty() ? 0 : 1; }
void *Get_ramcnt_address(s16) { return s_block.data(); }
u32 Get_size_data_ramcnt_key(s16) { return (u32)s_block.size(); }
void Push_ramcnt_key(s16) {}
s32 load_it_use_any_key2(u16, void **adrs, s16 *key, u8, u8) {
    *adrs = s_file.empty() ? NULL : s_file.data();
    *key = 1;
    return (s32)s_file.size();
}
int random_16_bg(void) { return 3; }
Palette *palGetChunkGhostQTX(void) { return &s_ghost; }

static void draw_frames(void) {
    bg_prm[0].bg_h_shift = 100, bg_prm[1].bg_h_shift = 80;
    for (int f = 0; f < 8; f++)
        for (u8 layer = 0; layer < 4; layer++) scr_trans(layer);
}

static void load_stage(s8 stage) {
    bg_w.stage = stage;
    bg_w.scrno = 3;
    s_block.assign(s_file.begin(), s_file.end());
    Bg_Texture_Load_EX();
    Bg_Kakikae_Set();
    draw_frames();
    Bg_Close();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FUZZ_STOPS_RETURN();
    fakes_reset();
    // A stop on the last input left objects pointing into the old heap.
    for (Texture *t : {&ppgBgTex[0], &ppgBgTex[1], &ppgBgTex[2], &ppgBgTex[3], &ppgRwBgTex, &ppgAkeTex, &ppgAkaneTex})
        memset(t, 0, sizeof *t);
    memset(&ppgAkePal, 0, sizeof ppgAkePal);
    memset(&ppgAkanePal, 0, sizeof ppgAkanePal);
    memset(&s_ghost, 0, sizeof s_ghost);
    memset(&bg_w, 0, sizeof bg_w);
    scr_sc = 1.0f;
    if (size < 1) return 0;
    u8 pick = data[0];
    // Exact-size copies: the set-up swaps bytes in place.
    s_file.assign(data + 1, data + size);
    load_stage((s8)(pick % 22));
    bg_w.scno = 1;
    s_block.assign(s_file.begin(), s_file.end());
    Bg_Texture_Load2((u8)(pick % 7));
    draw_frames();
    Bg_Close();
    bg_w.scrno = (u8)(1 + pick % 3);
    s_file.assign(data + 1, data + size);
    Bg_Texture_Load_Ending((s16)(pick % 20));
    nosekae = 1;
    g_kakikae[0] = g_kakikae[1] = 1;
    c_kakikae = 1;
    draw_frames();
    Bg_Close();
    FUZZ_STOPS_DONE();
    return 0;
}
