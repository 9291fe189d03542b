// Frame list, textures and palettes seen from the game.
#pragma once

// After game memory was put back: uploads textures whose content changed and
// frees the copies of textures no longer in use.
void ks_gfx_state_restored(void);
