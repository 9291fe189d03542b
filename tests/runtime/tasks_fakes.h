// Recording fakes of everything the game's tasks call.
#pragma once
#include <string>
#include <vector>

// The calls so far, in order, with their arguments ("name" or "name a b").
extern std::vector<std::string> g_calls;
// Calls of Warning so far; the fake answers 1 from the call numbered here.
extern int g_warning_calls;
extern int g_warning_ends_on;
// Answers of Check_LDREQ_Break, front first; 0 once they run out.
extern std::vector<int> g_ldreq_break_answers;
// Run by the fake Game_Data_Init (to write markers into the option sets).
extern void (*g_game_data_init)(void);
// Run by the fake Copy_Check_w (to look at the state it copies).
extern void (*g_copy_check)(void);
// Puts every fake's answer and every global back to its start value.
void fakes_reset(void);
