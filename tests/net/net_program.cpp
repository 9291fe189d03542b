/*
 * Runs the fake game as a real process around the network session. net_program_run calls ks_frame
 * repeatedly, which gives each turn either to the session or to a game frame. The fixed answers
 * here give two such processes the same identity and language.
 */
#include "net_program.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include "SYS_sub.h"
#include "fake_game.h"
#include "ks_files.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "ks_retail.h"
#include "ks_sections.h"
#include "ks_video.h"
#include "net/ks_net.h"
#include "store/ks_language.h"
#include "store/ks_save_check.h"

KS_GAME _SAVE_W save_w[6];
KS_GAME SystemDir system_dir[6];

// 32-bit FNV-1a over 64 bytes of pad records, so a change in any of those bytes changes the word
// the game plays.
static uint32_t pads_word(const pad_record *pads) {
    uint8_t b[64];
    memcpy(b, pads, 64);
    uint32_t h = 0x811c9dc5u;
    for (uint8_t c : b) h = (h ^ c) * 0x01000193u;
    return h;
}

uint32_t net_program_input(void) {
    pad_record pads[4];
    // Cleared first, so that a record ks_net_pads leaves untouched hashes as zeros and not as
    // stack contents.
    memset(pads, 0, sizeof pads);
    return ks_net_pads(pads, 4) ? pads_word(pads) : fake_live_input();
}

void ks_language_force(int flag) { (void)flag; }
int ks_language_japanese(void) { return 0; }
int ks_retail_image_ok(void) { return 1; }
// hello_identity in net_two_support.cpp starts from this same number; change both together.
uint64_t ks_afs_identity(void) { return 0x5eedf00dull; }
void ks_input_local(pad_record *out) {
    memset(out, 0, sizeof *out);
    out->connected = 1;
}
void ks_video_wait_frame(void) { usleep(1000); }
// The fake game's records are its own zeros: both machines hold the same.
int ks_save_check_system(const _SAVE_W *) { return 1; }
int ks_save_check_directions(const SystemDir *) { return 1; }

void ks_frame(void) {
    if (ks_net_active() || ks_net_waiting()) ks_net_tick();
    else ks_game_frame();
}

int net_program_ticks(void) {
    const char *ticks_text = getenv("KS_FAKE_TICKS");
    return ticks_text ? atoi(ticks_text) : 20000;
}

int net_program_run(int ticks, unsigned pause_us) {
    for (int i = 0; i < ticks; i++) {
        ks_frame();
        usleep(pause_us);
    }
    fprintf(stderr, "fake: ticks used up\n");
    ks_net_quit();
    fflush(NULL);
    // 3 differs from the statuses 0 and 2 that net_two_expect accepts, so running out of ticks
    // fails the test.
    return 3;
}
