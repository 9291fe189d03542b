// Recording fakes of the win and lose scenes' neighbours.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "PLCNT.h"

// "pose <set> <anim>", "pose2 <set> <anim> <entry> <scf>", "move", "z",
// "cmja", "load <row>", "clamp <edge> <which>", "kill <list> <id>", "e<nn>".
extern std::vector<std::string> wf_calls;
// Frame types shown by animation starts and steps (0 once empty).
extern std::deque<u8> wf_types;
// Values random_16 answers in order (0 once empty).
extern std::deque<s16> wf_random;
// Both fighters (fighter 1 the opponent), two rounds to win, the screen
// edges 16 and 400, country 4, the opponent human-operated.
void win_reset(void);
int wf_count(const std::string &prefix);
