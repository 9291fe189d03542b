// Fakes of everything player select calls, and fake select objects that make
// their hand-shakes a set number of frames after they are asked to.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

#include "modes_fakes.h"

// Every neighbour global and the select's own work back to their start
// values, every fake answer cleared, every fighter permitted, the objects'
// delay back to its default.
void sel_reset(void);

// Frames each fake object takes before its hand-shake.
extern int g_obj_frames;
// The fake objects of one pass (the game task moves them before the select's
// logic): portraits and names arrive (Select_Start 0), cursors end their
// decide animation (Sel_PL_Complete -32768), plates arrive (Select_Arts 0),
// rotate (Moving_Plate 0) and confirm (Sel_Arts_Complete's top bit), the
// board slide ends (Face_Move 0), the timer digits start the clock
// (Time_Stop 0).
void sel_objects_pass(void);

// A side's switch words for the next frame (the previous word becomes the
// old current one).
void sel_pad(int side, uint16_t word);
// One game frame of the select: the objects' pass, then Select_Player.
int sel_frame(void);

// The sound codes requested so far, in order.
extern std::vector<int> g_sounds;
// Calls whose text starts with prefix.
std::vector<std::string> sel_calls(const char *prefix);
