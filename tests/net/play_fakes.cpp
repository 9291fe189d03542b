/*
 * Replaces the game under the network session with a single 64-bit number, s_state. ks_game_frame
 * mixes the frame number and pads into it, the history fakes store and restore it, and
 * ks_sync_hash folds it for comparison, so a rollback is right when the same number comes out
 * again. Calls are recorded in g_play, which also holds the answers a test chooses;
 * play_fakes_reset must run first to set the defaults and install the fake clock.
 */
#include "play_fakes.h"

#include <string.h>

#include "SYS_sub.h"
#include "ks_files.h"
#include "ks_frame.h"
#include "ks_retail.h"
#include "ks_sections.h"
#include "ks_video.h"
#include "net/ks_hist.h"
#include "net/ks_net.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"
#include "store/ks_language.h"
#include "store/ks_save_check.h"

play_fakes g_play;
uint64_t g_play_now;
uint32_t ks_port_frame KS_PORT_BSS;
_SAVE_W save_w[6];
SystemDir system_dir[6];

static uint64_t s_state;
enum { HIST_SLOTS = 24 };
// A ring: frame f lives in slot f % 24, and count stops growing at 24. It relies on frames being
// saved one after another.
static struct {
    int on;
    int32_t newest;
    int32_t count;
    uint64_t state[HIST_SLOTS];
} s_hist;

uint64_t play_clock(void) { return g_play_now; }

void play_fakes_reset(void) {
    // Assigning a fresh value empties the recorded lists and zeroes the numbers; the nonzero
    // defaults must come after it.
    g_play = play_fakes();
    g_play.retail_ok = 1;
    g_play.afs_identity = 0x1234;
    memset(&g_play.local, 0, sizeof g_play.local);
    g_play.local.connected = 1;
    s_state = 0;
    memset(&s_hist, 0, sizeof s_hist);
    ks_port_frame = 0;
    memset(save_w, 0, sizeof save_w);
    memset(system_dir, 0, sizeof system_dir);
    g_play_now = 1000000;
    ks_net_use_clock(play_clock);
}

uint64_t play_state(void) { return s_state; }
void play_state_set(uint64_t s) { s_state = s; }

// FNV-1a over the raw bytes of two pad records, then the frame number. Since the number is mixed
// in, equal pads on another frame give another state.
uint64_t play_mix(uint64_t state, uint32_t frame, const pad_record pads[2]) {
    uint8_t bytes[2 * sizeof(pad_record) + 4];
    memcpy(bytes, pads, 2 * sizeof(pad_record));
    memcpy(bytes + 2 * sizeof(pad_record), &frame, 4);
    uint64_t h = state ^ 0xcbf29ce484222325ull;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001B3ull;
    }
    return h;
}

void ks_game_frame(void) {
    g_play_now += g_play.frame_ms;
    ks_port_frame += 1;
    pad_record pads[4];
    memset(pads, 0, sizeof pads);
    // Outside a session the game sees two connected, idle pads.
    if (!ks_net_pads(pads, 4)) pads[0].connected = pads[1].connected = 1;
    play_fake_frame f;
    f.number = ks_port_frame;
    f.pads[0] = pads[0];
    f.pads[1] = pads[1];
    f.resim = ks_net_resim();
    g_play.frames.push_back(f);
    s_state = play_mix(s_state, ks_port_frame, pads);
    for (uint32_t m : g_play.menu_at)
        if (m == ks_port_frame) ks_net_at_menu();
}

uint32_t ks_sync_hash(void) { return (uint32_t)s_state ^ (uint32_t)(s_state >> 32); }

int ks_hist_start(int32_t frame) {
    g_play.hist_starts++;
    g_play_now += g_play.hist_start_ms;
    s_hist.on = 1;
    s_hist.newest = frame;
    s_hist.count = 1;
    s_hist.state[(uint32_t)frame % HIST_SLOTS] = s_state;
    return 0;
}
void ks_hist_stop(void) {
    g_play.hist_stops++;
    s_hist.on = 0;
}
int ks_hist_on(void) { return s_hist.on; }
void ks_hist_save(int32_t frame) {
    if (!s_hist.on) return;
    s_hist.newest = frame;
    if (s_hist.count < HIST_SLOTS) s_hist.count++;
    s_hist.state[(uint32_t)frame % HIST_SLOTS] = s_state;
}
int ks_hist_load(int32_t frame) {
    if (!s_hist.on || g_play.hist_refuse_load) return -1;
    // With newest 100 and 24 saved, frames 77 to 100 load; 76 is refused because its slot, 4, now
    // holds frame 100.
    if (frame > s_hist.newest || frame <= s_hist.newest - s_hist.count) return -1;
    s_state = s_hist.state[(uint32_t)frame % HIST_SLOTS];
    s_hist.newest = frame;
    return 0;
}

int ks_state_boot_restore(void) {
    g_play.boot_restores++;
    // The same state play_fakes_reset leaves, so a session begun after a restore starts from a
    // known value.
    s_state = 0;
    return 0;
}

void ks_language_force(int flag) { g_play.language_forced.push_back(flag); }
int ks_language_japanese(void) { return g_play.stored_japanese; }
int ks_retail_image_ok(void) { return g_play.retail_ok; }
uint64_t ks_afs_identity(void) { return g_play.afs_identity; }
void ks_input_local(pad_record *out) { *out = g_play.local; }
void ks_video_wait_frame(void) { g_play.waits++; }

// The record check as far as these tests need it: button assignments 0-11,
// vibration 0-1, and the first direction of each page 0-5.
int ks_save_check_system(const _SAVE_W *rec) {
    for (const _PAD_INFOR &p : rec->Pad_Infor) {
        for (uint8_t s : p.Shot)
            if (s > 11) return 0;
        if (p.Vibration > 1) return 0;
    }
    return 1;
}
int ks_save_check_directions(const SystemDir *rec) {
    // Only entry 0 of each page is looked at; one outside 0-5 refuses the whole record.
    for (int page = 0; page < 10; page++)
        if (rec->contents[page][0] < 0 || rec->contents[page][0] > 5) return 0;
    return 1;
}
