// Fakes of the neighbours of a recorded and replayed match: fighters that
// move by their pad words and the table random numbers, round management that
// ends the match on a chosen battle frame, and a menu that closes the pause.
#pragma once

// The battle frame (Game_timer) on which the fake round management ends the
// match, and the menu frames before the pause menu closes.
extern int g_match_end_frame;
extern int g_menu_close_after;
// Pauses the fake menu saw open.
extern int g_pauses_seen;
// Puts every fake and every global back to zero.
void match_reset(void);
// Zeroes the game state and gives the option sets their defaults.
void match_reset_game(void);
