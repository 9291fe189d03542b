// The scripted world of the arcade road test.
#pragma once
#include <vector>

#include "types.h"

struct ROAD {
    int side = 0;          // the human's side
    u8 fighter = 5;        // chosen at the select
    int lose_at = -1;      // the match (1-based) the human loses
    int continues = 0;     // 0 at a credit start
    int choose_frames = 0;  // frames the human takes before deciding
    u8 challenger_fighter = 11;  // chosen by a side that joins the select
    int versus_winner = -1;      // the side that wins a match of two humans
    int selects = 0;
    int ending_fighter = -1;
    std::vector<int> opponents, stages, bonus_stages, versus_stages;
};
extern ROAD g_road;
void road_reset(void);
// The next select is a new one (a continue).
void road_new_select(void);
void road_objects_frame(void);
