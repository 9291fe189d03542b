// Sound banks and the sound-effect cue engine.
#pragma once

// Once per game frame: starts due cue tracks and frees finished voices.
void ks_se_frame(void);
