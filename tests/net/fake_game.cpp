/*
 * Turns each input word into pseudo-random writes over the game-section pages, the extra range and
 * the arena block, so that equal state and equal input give equal bytes while the leak is off. The
 * generator, frame count and block pointer are game data; the counters and switches are host-only
 * and outlast a restore. fake_game_init must run before the first frame, because the frame writes
 * through the two pointers it sets.
 */
#include "fake_game.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Game.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "ks_frame.h"
#include "ks_mem.h"
#include "ks_sections.h"
#include "ks_sys.h"

// The globals the sync hash reads, as the game would define them.
KS_GAME PLW plw[2];
KS_GAME SA_WORK super_arts[2];
KS_GAME s16 Random_ix16, Random_ix32, Random_ix16_ex, Random_ix32_ex;
KS_GAME s16 Random_ix16_com, Random_ix32_com, Random_ix16_ex_com, Random_ix32_ex_com;
KS_GAME s16 Random_ix16_bg;
KS_GAME u16 Game_timer;

static KS_GAME_BSS uint8_t s_world[FAKE_WORLD_PAGES * 4096] __attribute__((aligned(4096)));
static KS_GAME uint64_t s_rng = 0x9e3779b97f4a7c15ull;
static KS_GAME uint32_t s_game_frames = 0;
static KS_GAME uint8_t *s_block = nullptr;

static KS_PORT_BSS uint8_t *s_extra;
static KS_PORT_BSS uint32_t s_frames_run;
static KS_PORT_BSS uint32_t s_alloc_at[8];
static KS_PORT_BSS int s_alloc_count;
static KS_PORT_BSS int s_nondet;
static KS_PORT_BSS uint32_t s_nondet_counter;
static KS_PORT_BSS int s_live_from_port;

// Zero maps to zero here, which is why s_rng starts from a nonzero seed.
static uint64_t next_random(uint64_t *x) {
    *x ^= *x << 13;
    *x ^= *x >> 7;
    *x ^= *x << 17;
    return *x;
}

static uint32_t mix32(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352d;
    v ^= v >> 15;
    v *= 0x846ca68b;
    v ^= v >> 16;
    return v;
}

void fake_game_init(void) {
    if (s_extra) return;
    s_extra = (uint8_t *)ks_sys_reserve(FAKE_EXTRA_BYTES);
    memset(s_extra, 0x2e, 4096);
    if (!getenv("KS_ROLLBACK_EXTRA")) {
        char text[64];
        snprintf(text, sizeof text, "0x%llx:%d", (unsigned long long)(uintptr_t)s_extra, (int)FAKE_EXTRA_BYTES);
        setenv("KS_ROLLBACK_EXTRA", text, 1);
    }
    s_block = (uint8_t *)ks_arena_alloc(FAKE_ARENA_BLOCK, 4096);
    // Marks the first 64 pages, each at a different offset: i = 3 puts 4 at byte 12291.
    for (int i = 0; i < 64; i++) s_world[i * 4096 + i] = (uint8_t)(i + 1);
    plw[0].sa = &super_arts[0];
    plw[1].sa = nullptr;
}

// Multiplying by an odd number, adding 1 and mix32 are all reversible, so distinct counts give
// distinct words. The 1 keeps count 0 from giving word 0, as mix32(0) is 0.
uint32_t fake_live_input(void) {
    uint32_t n = s_live_from_port ? ks_port_frame : ++s_frames_run;
    return mix32(n * 0x9e3779b9u + 1);
}

void fake_game_alloc_at(const uint32_t *frames, int count) {
    s_alloc_count = count < 8 ? count : 8;
    memcpy(s_alloc_at, frames, (size_t)s_alloc_count * sizeof frames[0]);
}

void fake_game_nondeterministic(int mode) { s_nondet = mode; }
void fake_game_live_from_port_frame(int on) { s_live_from_port = on; }

uint8_t *fake_world(void) { return s_world; }
uint8_t *fake_extra(void) { return s_extra; }
uint8_t *fake_arena_block(void) { return s_block; }

// The host-only counter written into the state: one byte; or a run of 100
// bytes and the extra range's last two; or every other byte of 200.
static void leak_counter(void) {
    // Only the low byte is kept, so the value repeats after 256 calls. The counter is not
    // restored, so a frame run again writes another value than the first time.
    const uint8_t v = (uint8_t)(++s_nondet_counter);
    switch (s_nondet) {
    case FAKE_NONDET_RUNS:
        memset(s_world + 300, v, 100);
        s_extra[FAKE_EXTRA_BYTES - 2] = s_extra[FAKE_EXTRA_BYTES - 1] = v;
        break;
    case FAKE_NONDET_SCATTERED:
        for (int i = 0; i < 200; i += 2) s_world[1000 + i] = v;
        break;
    default: s_world[7] = v; break;
    }
}

// Takes ten draws from the caller's generator, four for each fighter and two after them. Their
// order is part of the result: moving one changes the values that follow.
static void write_fighters(uint64_t *rng) {
    for (PLW &p : plw) {
        WORK &w = p.wu;
        w.routine_no[next_random(rng) % 8] += 1;
        w.xyz[0].cal += (s32)(next_random(rng) % 512) - 256;
        w.mvxy.d[0].sp += 0x100;
        // The draw is 0 to 3, so vitality stays within 157 to 160.
        w.vitality = (s16)(160 - (next_random(rng) % 4));
        w.cg_number = (u16)next_random(rng);
    }
    super_arts[0].gauge_len = (s16)(next_random(rng) % 128);
    Random_ix16 = (s16)((Random_ix16 + 1) & 63);
    Random_ix32_com = (s16)((Random_ix32_com + (s16)(next_random(rng) % 3)) & 127);
    Game_timer++;
}

void fake_game_frame(uint32_t input) {
    uint64_t rng = s_rng ^ ((uint64_t)input * 0x9e3779b97f4a7c15ull);
    next_random(&rng);
    int scattered = 3 + (int)(input % 13);
    for (int i = 0; i < scattered; i++) {
        uint64_t r = next_random(&rng);
        // Low bits pick the page, bits from 32 up the offset and bits from 8 up the amount, which
        // may be 0.
        s_world[(r % FAKE_WORLD_PAGES) * 4096 + (r >> 32) % 4096] += (uint8_t)(r >> 8);
    }
    uint64_t r = next_random(&rng);
    // first is at most 247 and len at most 8, so the run ends by page 254, inside the world.
    int first = (int)(r % (FAKE_WORLD_PAGES - 8)), len = 1 + (int)((r >> 16) % 8);
    // The | 1 makes the mask odd, so the byte changes in every page of the run.
    for (int p = first; p < first + len; p++) s_world[p * 4096 + (int)((r >> 24) % 4096)] ^= (uint8_t)(r >> 40) | 1;
    // The extra range: one of its whole pages and its last, partial page.
    s_extra[(r >> 48) % (5 * 4096)] += 3;
    // Reaches back at most 999 bytes from offset 21479, to 20480, where the partial page begins.
    s_extra[FAKE_EXTRA_BYTES - 1 - (int)(input % 1000)] ^= (uint8_t)input;
    // The arena block, its partial last page included.
    s_block[(next_random(&rng) % FAKE_ARENA_BLOCK)] += 1;
    s_block[FAKE_ARENA_BLOCK - 1] = (uint8_t)input;
    write_fighters(&rng);
    s_game_frames++;
    // The count was raised just above, so the first frame is number 1. It is restored with the
    // state, so running a listed frame again allocates again.
    for (int i = 0; i < s_alloc_count; i++)
        if (s_alloc_at[i] == s_game_frames) {
            uint8_t *fresh = (uint8_t *)ks_arena_alloc(3 * 4096, 16);
            memset(fresh, (int)(input | 1), 3 * 4096);
        }
    if (s_nondet) leak_counter();
    s_rng = rng;
}
