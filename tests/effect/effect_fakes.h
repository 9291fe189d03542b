// Recording fakes of the effect layer's neighbours, shared by the effect
// tests: a log of calls, two hand-set fighters, scripted move routines and a
// random source that plays a given sequence.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EFFECT.h"

// One line per call, e.g. "quake 10", "D9 7", "se 280".
extern std::vector<std::string> ef_calls;
// Move routines of effects 96, 98 and 99, set by a test (nothing when empty).
extern std::function<void(WORK_Other *)> ef_move96, ef_move98, ef_move99;
// Random numbers played in order (then 0); the number of draws taken.
extern std::vector<int> ef_random;
extern int ef_random_draws;

// The scripted animation stepper: an animation is a list of frames
// {duration, sprite, cg_type}; past its last frame cg_type 255 is held.
// Animations without a script run one 8-frame frame of sprite 0.
struct ef_frame {
    int dur;
    int sprite;
    int type;
};
extern std::map<int, std::vector<ef_frame>> ef_anims;
// Frames advanced per work slot (char_move calls).
extern std::map<int, int> ef_steps;
// Sprite requests: "draw <slot>", "draw4 <slot>", "draw8 <slot>", "draw3
// <slot>" (works outside the pool are slot -1).
extern std::vector<std::string> ef_draws;
// The same requests with what each would draw: the work's position, depth,
// transparency, colour code, brightness, shown flag and glyphs.
struct ef_draw_rec {
    std::string kind;
    int slot;
    s16 x, y, z;
    s16 clear, col, bright_type, bright_level;
    s8 disp;
    u16 sprite;
    std::vector<CONN> glyphs;
};
extern std::vector<ef_draw_rec> ef_draw_recs;

// What sa_stop_check answers (0 after ef_reset).
extern int ef_sa_stop;

// What Cut_Cut_Sub answers (1 unless a test sets it).
extern s16 ef_cut_cut;

// Empties the pool, the log and the hooks; fighters 0 and 1 (fighter numbers
// 0 and 1) on sides 0 and 1, each the other's target, with empty projectile
// slots.
void ef_reset(void);
// A work of the pool as a record.
static inline WORK_Other *ef_slot(s16 ix) { return (WORK_Other *)EFFECT_SLOT(ix); }
// Pulls a slot on `list` and gives it id `id` (be_flag 1, work_id 16).
s16 ef_make(s16 list, s16 id);
