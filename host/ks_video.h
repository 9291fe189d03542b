// The window, presentation and frame pacing.
#pragma once
#include <stdint.h>

struct SDL_Window;
struct canvas;

// Creates the window (2 x width wide, 960 high) and the renderer, then the
// frame list and the display settings. Called once with (640, 448).
void ks_video_init(int32_t width, int32_t height);
// Once per game frame: hands the frame over or presents it, then paces.
void ks_video_present(void);
// Ends the render thread and destroys the renderer and the window.
void ks_video_shutdown(void);
// Passes the display aspect (width over height, 0 stretches) to the
// renderer, through the render thread when it runs, and waits until done.
void ks_video_set_aspect(float aspect);
// The window, or null (the headless Vulkan renderer has none).
SDL_Window *ks_video_window(void);
// Waits for the next frame deadline, except in a headless run without KS_PACE.
void ks_video_wait_frame(void);
// Shows a CPU-drawn canvas over the whole window (the first-run screen).
void ks_video_present_canvas(const canvas *c);
