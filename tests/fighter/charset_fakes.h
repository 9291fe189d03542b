// Recording fakes of the interpreter's neighbours, and helpers that bind sets
// written by the character-data writer.
#pragma once
#include <string>
#include <vector>

#include "CHARID.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "fixtures/ks_fix_chardata.h"

// One line per call: "se <entry> <code>", "eff <entry> <data>", "onaji <side>",
// "renew", "gauge", "mvxy <row>", "mvxy reset", "quake <ix>", "shell <time>
// <flag>", "wzclr <player> <slot>".
extern std::vector<std::string> cs_calls;
// Answers of the fakes.
extern s32 cs_random16, cs_random32, cs_hikusugi;
extern s16 cs_body_range, cs_attdir;
// The work whose distance to the opponent's body was last asked for.
extern WORK *cs_body_range_of;
// Run after setup_mvxy_data records its call (reset to none).
extern void (*cs_mvxy_hook)(WORK *wk, u16 row);

// Zeroes both fighters, the command works and the log; fighters 0 and 1 on
// sides 0 and 1, each the other's opponent, bound to set 6 and 3.
void cs_reset(void);
// Binds the data to `set` (checked first when `check`; returns the check's
// answer, and binds only when it passes or `check` is false). The bytes stay
// alive until the next bind of the same set.
s32 cs_bind(const ks_fix_chardata &cd, s16 set, bool check, CharDataFault *f = nullptr);
// The same for raw character data bytes.
s32 cs_bind_bytes(const std::string &bytes, s16 set, bool check, CharDataFault *f = nullptr);
// Fighter `side` bound to its set again (after cs_bind).
WORK *cs_fighter(int side);
