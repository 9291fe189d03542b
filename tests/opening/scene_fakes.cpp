// Scene routines that only record their frames, for the driver's tests; the
// real scenes have tests of their own.
#include "OPENING.h"
#include "opening_fakes.h"
#include "screen_fakes.h"
#include "sound.h"

// Scene routines that only record their frames; the first hands over to the
// second and starts the music, the eighth takes its one extra clock tick on
// its first frame and the last ends the opening after its frames, as the
// real scenes do.
static void record_scene(int scene) {
    of_scenes.push_back({sf_frame, scene, op_w.r_no_2, op_plmove_timer, gSeqStatus});
    if (op_w.r_no_2 == 0) op_w.r_no_2 = 1;
}
void op_101_move(void) { record_scene(1); }
void op_100_move(void) {
    record_scene(0);
    op_w.r_no_1 = 1;
    Go_BGM();
    op_101_move();
}
void op_102_move(void) { record_scene(2); }
void op_103_move(void) { record_scene(3); }
void op_104_move(void) { record_scene(4); }
void op_105_move(void) { record_scene(5); }
void op_106_move(void) { record_scene(6); }
void op_107_move(void) {
    if (op_w.r_no_2 == 0) op_plmove_timer++;
    record_scene(7);
}
void op_108_move(void) { record_scene(8); }
void op_109_move(void) { record_scene(9); }
void op_110_move(void) { record_scene(10); }
void op_111_move(void) { record_scene(11); }
void op_112_move(void) { record_scene(12); }
void op_113_move(void) { record_scene(13); }
void op_114_move(void) { record_scene(14); }
void op_115_move(void) { record_scene(15); }
void op_116_move(void) {
    record_scene(16);
    if (++op_w.mv_ctr >= of_last_scene_frames) op_end_flag = 1;
}
