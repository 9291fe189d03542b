// Recording fakes of the neighbours of the motion and object helpers.
#pragma once
#include <string>
#include <vector>

#include "types.h"

// One line per call in call order ("sort4 <x> <y>", "scrn <f> <x> <y>", ...).
extern std::vector<std::string> fake_calls;
// What the fake box test answers, and the boxes it was handed.
extern s16 fake_hit_answer;
extern s16 fake_hit_boxes[2][4];
// Console image: when set, xb_retail_or serves fake_image_box for every
// address; the addresses asked for are recorded.
extern int fake_image_held;
extern s16 fake_image_box[4];
extern std::vector<uint32_t> fake_image_addresses;

// Empties the log and clears every neighbour's state.
void fake_reset(void);
