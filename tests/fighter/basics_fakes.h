// Recording fakes of the seams the fighter basics call: push-box overlap,
// flight and attack-box directions, animation steps and sound handlers.
#pragma once
#include <string>
#include <vector>

#include "CMD_MAIN.h"
#include "PLCNT.h"

// What the fake hit_check_subroutine answers.
extern s16 fake_overlap;
// What cal_move_dir_forecast and caldir_pos_032 answer; the arguments of the
// last caldir_pos_032 call.
extern s16 fake_forecast_dir;
extern s16 fake_dir32;
extern s16 fake_dir32_args[4];
// One line per call: "se <handler index> <code>", "grade <side>",
// "init <koc> <index>", "char_move_z", "char_move", "cmja", "log <text>".
extern std::vector<std::string> fake_calls;

// The fighters' command works.
extern WORK_CP fake_cp[2];
// Frame types the animation fakes report: set_char_move_init shows entry 0,
// each char_move_z the next one, 0 past the end.
extern std::vector<u8> fake_cg_types;
// Attack-box centre the fake get_target_att_position reports, the camera
// centre, the answer of saishin_bs2_on_car, and the answer of
// saishin_bs2_area_car (1 at reset: no landing on the roof), which logs
// "roof check".
extern s16 fake_att_x, fake_att_y, fake_center;
extern s32 fake_on_car;
extern s32 fake_roof_check;

// Zeroes both fighter records and the option globals the basics read, points
// each fighter at its super-art and combo records, and empties the log.
void basics_reset(void);
