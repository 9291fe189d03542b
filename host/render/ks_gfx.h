// Frame list, textures and palettes seen from the game.
#pragma once
#include <stdint.h>

// After game memory was put back: uploads textures whose content changed and
// frees the copies of textures no longer in use.
void ks_gfx_state_restored(void);
// Requests the copy of the game area (this rectangle) into the screen.
void ks_gfx_copy_screen(int32_t left, int32_t top, int32_t right, int32_t bottom);
