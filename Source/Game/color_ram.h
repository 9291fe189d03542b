// Colour RAM and ghost palettes.
#pragma once

// Creates the two ghost palettes (start-up).
void palCreateGhost(void);
