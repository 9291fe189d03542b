// Naming what a game that stands still waits for: the state words of the
// game task, the round management and both fighters, and, for the screens
// whose waits the namers below know, the marker or flag awaited. A namer
// answers "" for a state it does not know, so namers for further screens
// are added to the list in live_waits.cpp without touching the others.
#pragma once
#include <string>

// printf into a string (a line of at most 511 bytes): the namers' lines.
std::string live_format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// The state words: G_No, C_No, both fighters' routine_no, Appear_end,
// Allow_a_battle_f, both fighters' animation (table, number, frame type).
std::string live_state_words(void);
// What the game waits for, by the first namer that knows the state; "" when
// none does.
std::string live_wait_named(void);

// The namers (each "" when the state is not its screen's).
// Round management's waits before and between rounds.
std::string live_wait_round(void);
// A fighter's entrance scene: the scene, its phase and what that phase
// waits for (the frame type, the flag, the register or the object).
std::string live_wait_entrance(int side);

// The screens after a fight (live_scene_waits.cpp): the settle with both
// fighters' win and lose scenes; round management after the decision; the
// bonus stages with the stage's CPU; the winner's, loser's, next-opponent,
// continue, game-over and ending screens.
std::string live_wait_settle(void);
std::string live_wait_round_end(void);
std::string live_wait_bonus(void);
std::string live_wait_between(void);
