// Recorders of the calls the menu and select objects make beside the effect
// fakes (score-font texts, button pictures, system messages, boxes), the
// option records they read and a helper that runs list 4 frame by frame.
#pragma once
#include <string>
#include <vector>

#include "effect_fakes.h"

// Text the host display rows and the language row answer.
extern std::string mf_display_text[3];
extern std::string mf_language_text;
// Empties the pool, the logs, the option records and the menu globals.
void mf_reset(void);
// One pass of list 4; the draw records of that pass only.
void mf_frame(void);
// The draw records of work `slot` in the last pass (null when none).
const ef_draw_rec *mf_drawn(int slot);
// The glyph sprites of a record, as text (sprite - base), e.g. "SAVE/LOAD".
std::string mf_text(const ef_draw_rec &r, int base);
// The newest work of effect id `id` on list 4 (-1 when none).
int mf_find(int id);
