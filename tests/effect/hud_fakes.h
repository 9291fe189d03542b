// Recorders of the score-font and stage calls the HUD and screen effects
// make, and the round globals a test sets by hand.
#pragma once
#include "effect_fakes.h"

// Set by a test: the rounds option round management reports.
extern u8 hf_battle_number;
// Steps the list `list` once (one pass).
void hf_pass(s16 list);
// Number of works on the pool with effect number `id`.
int hf_count(s16 id);
// Empties the pool, the log and the round globals.
void hf_reset(void);
extern s16 hf_overlap;

// Frame-bar quads drawn: "quad x0 y0 x1 y1 colour depth attribute".
extern std::vector<std::string> hf_quads;
// What xb_GetOnlineFlag answers (0 unless a test sets it; hf_reset clears it).
extern int hf_online_flag;
// What obr_no_disp_check answers (0 unless a test sets it; hf_reset clears it).
extern int hf_no_disp;
// What eff_hit_check answers (0 unless a test sets it; hf_reset clears it).
extern int hf_eff_hit;
