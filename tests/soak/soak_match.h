// The fight soak: whole matches played by the real game (the liveness
// runner's pieces: headless, unpaced, from saved choice points), numbered
// from a run seed. Match I of seed S is always the same match:
//   kind   cpu: versus with both sides under the CPU; pad: seeded random
//          pads (presses, holds, motions of the fighter's command lists,
//          start presses mid-match) against the CPU, in arcade or, every
//          other time, in versus against a CPU partner (which the game
//          records as a replay)
//   pair   every ordered pair of the twenty fighters once in any 400
//          consecutive matches, the kinds taking turns; the stage is the
//          CPU's for that pair (the arcade ladder's own choice; in versus
//          the stage side 1 would have as the arcade opponent)
//   level  the CPU's difficulty option 0..7 and its clock (Control_Time,
//          0..Limit_Time) spread over their whole range
//   clock  the round time 30, 60 or 99, one or two rounds to win
// A match runs from the player select to the screen after it (the versus
// result, the winner's or the loser's screen), phase by phase, each within
// its bound; a match that stands still is reported with the wait it stands
// in, as the liveness runner names it.
//
// A checked match is played twice: straight, and again with the page
// history's rollbacks of 1 to SOAK_DEEPEST frames at seeded frames, the
// frames run again as the network game runs them; the two runs must give
// the same sync hash on every frame and end alike. After a checked match
// the options it was played with, and the replay a versus match recorded,
// are written to a store of the runner's own and read back through the
// record check: they must pass it and read back as written. The replay of a
// checked versus match is then played back as a player plays it (the
// versus result's EXIT, REPLAY on the mode select, the runner's slot on the
// replay page): the replayed match must go through the recorded one's
// states (its sync hashes, runs of equal ones taken as one) to its last
// decision and end with the same conclusions and wins.
#pragma once
#include <stdint.h>

#include <string>

enum soak_kind { SOAK_CPU = 0, SOAK_PAD = 1 };

// The deepest rollback the network game makes: a frame is run at most this
// many frames past the peer's last input (the stall rule), so a late input
// puts back at most this many frames.
enum { SOAK_DEEPEST = 8 };

struct soak_plan {
    uint32_t seed = 0;
    uint32_t index = 0;
    soak_kind kind = SOAK_CPU;
    int side = 0;              // pad: the player's side (the other is the CPU)
    bool versus = false;       // pad: in versus against a CPU partner, else arcade
    int fighter[2] = {0, 0};   // by side
    int stage = 0;             // the stage the match is fought on
    int difficulty = 0;        // 0..7
    int clock_share = 0;       // Control_Time as a share of Limit_Time, 0..100
    int time_limit = 30;       // counts of the round clock
    int rounds = 0;            // the rounds option (0: one round wins)
    bool checked = false;      // played again with rollbacks
};

// Match `index` of run seed `seed`; every `check_every`-th is checked (0:
// none).
soak_plan soak_plan_of(uint32_t seed, uint32_t index, uint32_t check_every);
// "cpu 3/5 stage 5 level 2/40 clock 60x1" and the like.
std::string soak_plan_text(const soak_plan &p);
// The seeded draws of the plans and of the matches: a mix of two words.
uint32_t soak_mix(uint32_t a, uint32_t b);

// What the game's own state showed during the matches.
struct soak_counts {
    uint64_t matches = 0, frames = 0, rounds = 0, knock_outs = 0, double_knock_outs = 0, time_overs = 0;
    uint64_t perfects = 0, judged = 0, stuns = 0, throws = 0, supers = 0, pauses = 0;
    uint64_t checked = 0, rollbacks = 0, frames_again = 0;
    uint64_t replays = 0;          // stored replays played back to the recorded end
    int deepest = 0;
    uint32_t cpu_modes = 0;        // CP_No[side][0] values seen, as bits
    uint64_t damage = 0;           // routine_no[2] of the damage states seen (routine_no[1] 1)
    uint64_t air_damage = 0;       // the same while off the ground
    uint32_t scenes = 0;           // G_No[1] values seen during the matches
    uint32_t fighter_states = 0;   // routine_no[1] values seen
};
void soak_add(soak_counts *to, const soak_counts &from);

struct soak_result {
    bool ended = false;
    std::string phase;   // the phase that missed its bound (or that parted)
    std::string wait;    // why: the state words and the wait named, or where the runs parted
    uint32_t frames = 0;
    uint32_t end_screen = 0;  // G_No[1] of the screen after the match
    soak_counts counts;
};

// Plays the openings of the groups (arcade with the player on side 0, on
// side 1, versus) from the program's start and keeps a save at each
// group's choice point; "" when all are there, else why not.
std::string soak_open(void);
// One match from its group's choice point.
soak_result soak_run(const soak_plan &p);
// The replay slot of the runner that takes matches FIRST modulo STRIDE:
// 0..9, one no other runner beside it uses, or -1 past the tenth runner,
// which stores and plays back no replay (the replay page has ten slots).
int soak_replay_slot_of(uint32_t first, uint32_t stride);
// The replay slot this runner saves into and plays back from (0..9), or -1
// for none.
void soak_use_replay_slot(int slot);
// Removes the runner's own store (at the end of its run).
void soak_forget_store(void);
