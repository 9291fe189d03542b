// Two CPU sides playing a round against each other on a test puppet instead
// of the fighter engine: per side the puppet turns the CPU's word into walking,
// crouching, jumping and attacks, lands hits or guards them, and knocks the
// side down every third hit. Built against the whole program.
#pragma once
#include "types.h"

struct RoundSide {
    // The puppet: frames into the current attack, jump, damage, block stun
    // and knock-down (0: none), last frame's word, hits taken.
    s16 attack_t, jump_t, stun_t, block_t, down_t;
    u16 prev_word;
    s16 hits_taken;
    // What the side did.
    int walked_forward, walked_back, jumps, crouches, attacks, hits, reached, guards, got_up;
    u32 modes;  // bit n: the side was in CPU mode n after a frame
};

struct RoundState {
    RoundSide side[2];
    int frame;
};
extern RoundState round_state;

// Sets up both fighters (side 0 fighter f0, side 1 fighter f1, both run by the
// CPU) and the settings for a round at this difficulty.
void round_start(int difficulty, s16 f0, s16 f1);
// One frame: each side's CPU word, then the puppet.
void round_frame(void);
// One frame in which the puppet plays the given words without the CPU.
void round_frame_words(const u16 words[2]);
// The words of the last frame.
extern u16 round_words[2];
