// A fake game over game-section data and the arena, for the state tests: from
// its input word each frame writes pseudo-random pages (scattered and in runs),
// a region that ends mid-page, the globals the sync hash reads, and now and
// then allocates from the arena.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum { FAKE_WORLD_PAGES = 256, FAKE_EXTRA_BYTES = 5 * 4096 + 1000, FAKE_ARENA_BLOCK = 256 * 1024 + 1000 };

// Takes the extra range (mapped before the arena, so it lies above it and the
// list holds regions out of address order) and names it in KS_ROLLBACK_EXTRA
// unless that is set already; then the first arena block. Once per process.
void fake_game_init(void);
void fake_game_frame(uint32_t input);
// The input of the coming frame when nothing replays it: from the host-only
// count of frames run, or from the host frame counter (for the boot test).
uint32_t fake_live_input(void);

// The game's own frame numbers (restored with the state) at which the frame
// allocates from the arena; at most 8.
void fake_game_alloc_at(const uint32_t *frames, int count);
// Mixes a host-only counter into the state every frame: into one byte, a
// 100-byte run and the extra range's last bytes, or every other byte of 200;
// FAKE_NONDET_OFF keeps the game deterministic.
enum { FAKE_NONDET_OFF = 0, FAKE_NONDET_BYTE = 1, FAKE_NONDET_RUNS = 2, FAKE_NONDET_SCATTERED = 3 };
void fake_game_nondeterministic(int mode);
void fake_game_live_from_port_frame(int on);

uint8_t *fake_world(void);  // FAKE_WORLD_PAGES pages in the game section
uint8_t *fake_extra(void);  // FAKE_EXTRA_BYTES outside the sections
uint8_t *fake_arena_block(void);
