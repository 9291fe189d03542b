// The bridge between the game's memory-card flow and the save store.
#pragma once

// Once per frame after the boot task's first step: loads and applies the
// saved options and directions on its first effective call.
void ks_save_startup(void);
