// A round script over the real fighter records: the fixture puts round
// management at the start of a stage, and the helpers play frames and settle
// rounds the way the fighter loop does (conclusion globals set on the chosen
// frame, then both fighters settled).
#pragma once
#include <functional>

#include "types.h"

// A fresh one-player arcade stage: side 0 human (fighter 3), side 1 CPU
// (fighter 5), the rounds option `rounds`, 99-second rounds, full life.
void round_stage_setup(u8 rounds);
// Calls Game_Management until pred holds (checked before each call); the
// number of calls made, or -1 after `limit` calls. The screen objects it
// waits for (centre message, tally lines, judges' flags) finish at once.
int round_run_until(const std::function<bool()> &pred, int limit = 2000);
// Plays frames until the fight (state 2) runs.
void round_to_fight(void);
// Settles the running round: kind 0 KO, 1 double KO, 2 time over; the loser
// side's life is set to 0 for a KO, the winner's to winner_life.
void round_settle(u8 kind, s8 winner, s16 winner_life);
