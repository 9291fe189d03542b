// Recording fakes of the display settings' neighbours: the host settings
// store's window row and the video module's aspect and window.
#pragma once
#include <string>
#include <vector>

struct SDL_Window;

struct display_store_fake {
    int path_result;  // ks_store_host_path: 0, or -1 with path_err
    int path_err;
    int read_result;  // ks_store_read_window: 0 row, 1 nothing stored, -1 error
    std::string mode, aspect;
    int width, height;
    int write_result;
    std::vector<std::string> writes;  // "mode width height aspect"
};
extern display_store_fake g_store;
extern std::vector<float> g_aspects;  // every ks_video_set_aspect
extern SDL_Window *g_window;          // what ks_video_window answers

// Everything stored answers "nothing stored"; no window; records cleared.
void display_fakes_reset(void);
