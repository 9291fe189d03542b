// The fight-setup helper: both fighters bound to the minimal fight set of the
// character-data writer (fighter 0 on set 6, fighter 1 on set 3) with the
// options a plain versus round uses. It sets game globals, so it lives here
// and not in ks_fixtures, which every test links before the game.
#pragma once
#include "fixtures/ks_fix_chardata.h"

// Checks and binds `cd` (default: the minimal fight set) to sets 6 and 3,
// sets the options and sets up both fighter records; returns 0 when the load
// check refused the data. Other fighters than 0 and 1 take their own sets.
int fight_setup(const ks_fix_chardata &cd = ks_fix_minimal_fight_set(), int fighter0 = 0, int fighter1 = 1);

// Effect objects of kind `id` in the effect pool working for `master` (a
// fighter's WORK).
int effects_working_for(int id, const void *master);
