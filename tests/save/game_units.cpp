// Game globals of the neighbours the bridge and the pages read or set. Built
// with the option and menu data units into a library the link places in the
// game state, as the program's game layer is.
#include "Game.h"
#include "RESET.h"
#include "ks_system.h"
#include "sound.h"

u8 Present_Mode;
u8 Forbid_Reset;
_SYSTEM_W sys_w;
MPP mpp_w;
u8 bgm_type, sound_mode;
int16_t bgm_level, se_level;
