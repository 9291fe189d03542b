// Recording fakes of the seams the fighter basics call: push-box overlap,
// flight and attack-box directions, animation steps and sound handlers.
#pragma once
#include <string>
#include <vector>

#include "PLCNT.h"

// What the fake hit_check_subroutine answers.
extern s16 fake_overlap;
// What cal_move_dir_forecast and caldir_pos_032 answer; the arguments of the
// last caldir_pos_032 call.
extern s16 fake_forecast_dir;
extern s16 fake_dir32;
extern s16 fake_dir32_args[4];
// One line per call of a sound handler: "se <handler index> <code>".
extern std::vector<std::string> fake_calls;

// Zeroes both fighter records and the option globals the basics read, points
// each fighter at its super-art and combo records, and empties the log.
void basics_reset(void);
