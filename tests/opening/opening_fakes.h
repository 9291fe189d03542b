// Recording fakes of the opening driver's neighbours (over screen_fakes):
// the stage's screens and families, the sprite caches, the picture key, and
// scene routines that only record their frames.
#pragma once
#include <vector>

// One call of a scene routine: the frame, the scene, its step on entry, the
// opening clock and the beat mark.
struct SceneFrame {
    int frame, scene, step, clock, mark;
};
extern std::vector<SceneFrame> of_scenes;
// The key Search_ramcnt_type finds for kind 29 (0: none).
extern int of_picture_key;
// The last scene sets the end flag on this frame of its own (from 1).
extern int of_last_scene_frames;

void opening_fakes_reset(void);
