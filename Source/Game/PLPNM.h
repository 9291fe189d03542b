// Normal states of the fighters.
#pragma once
#include "types.h"

struct PLW;
// Starts the jump of pattern state `ps` (animation and motion) and moves the
// fighter once.
void Normal_18000_init_unit(struct PLW *wk, s16 ps);
// The state routine of the normal group.
void Player_normal(struct PLW *wk);
