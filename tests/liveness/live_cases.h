// The liveness cases: a mode, the fighters of both sides and, in arcade,
// the player's side; each runs as a list of steps, every step a goal in the
// game's state with a bound in frames, driven by the pads (menus, fights)
// and, where the game makes a choice, by the game's own state at that point
// (the cursor's cell before the fighter is confirmed, the opponent plates
// before the opponent is confirmed). A step that misses its bound ends the
// case with the wait it stands in.
//
// Cases of one group share their opening (from the program's start to the
// player select): the runner plays it once, saves the whole state there and
// starts every case of the group from that save.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

enum live_mode { LIVE_ARCADE, LIVE_VERSUS };

struct live_case {
    live_mode mode = LIVE_ARCADE;
    int side = 0;          // arcade: the player's side (the other is the CPU)
    int fighter[2] = {0, 0};  // by side; arcade: the player's and its first opponent
    int scene = 0;         // arcade: 0, or the scene case played after the first round (live_scenes.h)
    int variant = -1;      // a scene case's steered choice, -1 for none
};

// "arcade/SIDE/PLAYER/OPPONENT", "versus/SIDE0/SIDE1" and the scene cases
// of live_scenes.h; false for anything else.
bool live_case_parse(const std::string &text, live_case *out);
std::string live_case_name(const live_case &c);
// Cases with the same group share their opening.
std::string live_case_group(const live_case &c);

// The bound, in frames, from the first battle frame until the round begins
// (Allow_a_battle_f): round management's opening (the 5-frame cover, the
// wipe-in and its 4-frame gap), the two entrance scenes, then the first
// round's 3-frame white cover and the round call. The longest fixed waits
// the text gives the scenes are scene 19's 131-frame hold and 32-frame
// flight, scene 41's 121-frame hold, scene 29's walk-in of 168 pixels at one
// pixel a frame after its walking figures have crossed the stage, and the
// vehicles' 40-frame drive, their stop and the 42- or 52-frame jump out; the
// boss's scene on stage 0 waits for the stage's own opening. Each of the
// synthetic disc's entrance animations lasts 41 frames. Ten seconds hold
// any of these with the round call.
enum { LIVE_ENTRANCE_BOUND = 600 };

struct live_outcome {
    bool ended = false;    // every step reached its goal
    std::string step;      // the last step run (the one that missed, when not ended)
    uint32_t entrance = 0; // frames from the first battle frame to the round's start
    uint32_t frames = 0;   // frames the case ran
    std::vector<uint32_t> step_frames;  // frames each step took, in order
    std::string wait;      // when not ended: the state words and the wait named
    uint64_t hash = 0;     // a hash of the whole game state where the case ended
};

// From the state the program starts in, the group's opening up to its
// choice point; "" when there, else why not.
std::string live_open_group(const live_case &c);
// One case from the group's choice point.
live_outcome live_run_case(const live_case &c);

// The steps of a case, for the scene cases (live_scenes.cpp): a step runs
// its action before each frame until its goal holds, at most `limit`
// frames.
struct step_run {
    const live_case &c;
    uint32_t n;  // frames into the step
};

struct live_step {
    const char *name;
    uint32_t limit;
    bool (*done)(const live_case &c);
    void (*act)(const step_run &r);
};

// Taps `buttons` on `port` from frame `from` of the step on.
void live_tap(const step_run &r, int port, uint32_t buttons, uint32_t from = 0);
// While the player select runs: the cursors of the sides still choosing
// stand on their fighters' cells (and in arcade the opponent plates name the
// opponent), and the choosing ports tap A.
void live_choose_fighters(const step_run &r);
// The battle frames run: a fight's first frame.
bool live_fight_begun(const live_case &c);
// The player select takes its choices.
bool live_select_runs(const live_case &c);
// The battle frames run: a fight's first frame.
bool live_fight_begun(const live_case &c);
// The cell of fighter f on the select grid; false when it has none.
bool live_cell_of(int f, int *x, int *y);
// An action that presses nothing.
void live_idle(const step_run &r);
// The battle frames run (the game task's battle step) and the round has
// begun: the fighters may act.
bool live_round_begun(const live_case &c);
// The fighter of `side`, on the port of that number, walks toward the other
// (an entrance may end with it on either side) and kicks once in reach.
void live_walk_and_kick(const step_run &r, int side);
// Runs the steps in order into `out`; false at the first that misses its
// bound, with the step and the wait it stands in. The frames from the step
// that reaches the fight to the one that reaches the round's start are the
// outcome's entrance.
bool live_run_steps(const live_case &c, const live_step *steps, size_t count, live_outcome *out);
template <size_t N> bool live_run_steps(const live_case &c, const live_step (&steps)[N], live_outcome *out) {
    return live_run_steps(c, steps, N, out);
}
// An arcade case's steps from the choice point to the first round's start.
const live_step *live_arcade_first_round(size_t *count);
