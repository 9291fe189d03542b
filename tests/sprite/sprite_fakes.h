// Recording fakes of the sprite pipeline's neighbours: the archive calls
// (members served from memory), the frame list and quad submission, colour
// RAM, the effect pool, the character-data binding and the stops.
#pragma once
#include <stdint.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/render/ks_render_state.h"
#include "types.h"

// Calls in order ("name a b ...").
extern std::vector<std::string> g_calls;
// Archive members by number; statuses ADXF_GetStat answers in turn (then 3).
extern std::map<int, std::string> g_members;
extern std::deque<int32_t> g_read_stats;
// Pages as handed to flCreateTextureHandle, by handle.
extern std::vector<const void *> g_texture_ptr;
struct fake_chip_quad {
    corner_quad q;
    uint32_t stage;
};
extern std::vector<fake_chip_quad> g_chip_quads;
extern int g_state_changes;
// pull_effect_work answers this.
extern int16_t g_free_effect;

// Everything back to the start, with a memory-key heap of heap_bytes and the
// start-up of the caches, groups and chip list done.
void sprite_reset(size_t heap_bytes = 24u << 20);
std::vector<std::string> calls_of(const char *prefix);
// Sizes of the archive's members follow g_members (call after filling it).
void sprite_publish_members(void);
