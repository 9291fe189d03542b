// Recording fakes of the ranking screen's and the name entry's neighbours.
#pragma once
#include <string>
#include <vector>
#include "types.h"

// Every call but the ranking objects and the name letters, in order.
extern std::vector<std::string> g_rank_calls;
// The ranking objects created, in order (effect_67_init's arguments).
struct Obj67 {
    s16 id, x, y, time0, pattern, prio, motion, col;
};
extern std::vector<Obj67> g_objs;
// The name letters drawn ("player slot colour position"), in order.
extern std::vector<std::string> g_letters;
// Calls of Switch_Screen after Switch_Screen_Init until it reports done.
extern int g_switch_frames;

void rank_fakes_reset(void);
int rank_calls_of(const std::string &call);
