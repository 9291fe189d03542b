// The window, presentation and frame pacing.
#pragma once
#include <stdint.h>

// Creates the window (2 x width wide, 960 high) and the renderer, then the
// frame list and the display settings. Called once with (640, 448).
void ks_video_init(int32_t width, int32_t height);
// Once per game frame: hands the frame over or presents it, then paces.
void ks_video_present(void);
// Ends the render thread and destroys the renderer and the window.
void ks_video_shutdown(void);
