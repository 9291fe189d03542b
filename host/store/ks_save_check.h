// The check every stored or received record passes before anything of it is
// applied: each checked field must hold a value the game's own menus and
// recordings make. Records this program writes always pass.
#pragma once

#include "SYS_sub.h"

// 1 when the record holds only values the game makes, else 0.
int ks_save_check_system(const _SAVE_W *s);
int ks_save_check_directions(const SystemDir *d);
int ks_save_check_replay(const _REPLAY_W *r);
