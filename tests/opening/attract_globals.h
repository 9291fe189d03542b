// The stand-in battle frames' own game state (see attract_globals.cpp).
#pragma once
#include "types.h"

struct attract_battle_state {
    u32 random_at;      // draws of the scripted random source so far
    u32 random_salt;    // picks the random sequence (run A or B)
    s32 select_frames;  // select-step calls left before the select demo's time is up
    s32 fight_frames;   // battle calls in the current fight
    s32 decide_on;      // the round is decided on this battle call (0: never)
    s32 side_x[2];      // a position each fighter's stand-in moves
};
extern attract_battle_state ab_state;
