// Recording fakes for the fighter set-up tests.
#pragma once
#include <string>
#include <vector>

#include "emberfall.h"

// One line per call, in call order ("char_base <side> <set>", "eff01 <side> <place>", ...).
extern std::vector<std::string> fake_calls;
// The fake binding sets my_priority and my_col_code by charset_id from these.
extern s16 fake_priority_by_charset[23];
extern s16 fake_col_code_by_charset[23];
// The fake binding points the box-set and part tables here.
extern UNK_0 fake_hit_ix_table[2];
extern UNK_9 fake_olc_ix_table[2];

// Empties the log; priorities 100 + set, colour codes = set.
void fake_reset(void);
