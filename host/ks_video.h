// The window, presentation and frame pacing: the back-end choice, the
// optional render thread "kse render" that presents a private copy of each
// frame list, the paced frame, and the screenshot and dump switches.
#pragma once
#include <stdint.h>

struct SDL_Window;
struct canvas;
struct frame_list;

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

// ---- parts of the presentation, for tests and benchmarks ----

// 1 when the render thread may run: KS_RENDER_THREAD (null when unset) is not
// exactly "0" and the machine has more than one logical core.
int ks_video_thread_wanted(const char *env, int cores);
// The main thread's hand-over copy: brings copy up to date with list, copying
// only textures whose serial, size or flags changed and palettes whose version
// changed; arrays grow and never shrink. Stops the program when memory runs out.
void ks_video_copy_list(frame_list *copy, const frame_list *list);
// Frees what ks_video_copy_list allocated for copy and clears it.
void ks_video_free_copy(frame_list *copy);
// The number of presented frames (frames run again are not counted).
int32_t ks_video_presented(void);
