// Game-state regions and snapshots.
#pragma once

// Takes the start-up snapshot of all game state (last but one start-up step).
void ks_state_boot_save(void);
// The per-frame test switches (KS_ROLLBACK_TEST, KS_BOOT_TEST, KS_HIST_TEST).
void ks_state_test_frame(void);
