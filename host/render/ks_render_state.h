// Render state and quad submission into the frame list.
#pragma once
#include <stdint.h>

// Sets one render state (the console library's numbering); always gives 1.
int32_t flSetRenderState(uint32_t state, uint32_t value);
// The offset at which the game picture is placed in the scene.
void ks_video_set_offset(int32_t x, int32_t y);
// The frame list's viewport.
void xb_SetViewportRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
