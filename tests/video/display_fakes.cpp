/*
 * Answers the display code's store and video calls from g_store and g_window, which a test fills
 * in, and records window writes and aspect changes for it to check. The answers last until
 * display_fakes_reset, so a test that needs fresh ones calls it first.
 */
#include "display_fakes.h"

#include <stdio.h>
#include <string.h>

#include "ks_video.h"
#include "store/ks_store.h"

display_store_fake g_store;
std::vector<float> g_aspects;
SDL_Window *g_window;

void display_fakes_reset(void) {
    g_store = {};
    // The zero left by the line above would mean that a row was found.
    g_store.read_result = 1;
    g_aspects.clear();
    g_window = nullptr;
}

int ks_store_host_path(char *folder, char *file, int *err) {
    snprintf(folder, KS_STORE_PATH_SIZE, "/fake/config");
    snprintf(file, KS_STORE_PATH_SIZE, "/fake/config/host.sqlite");
    if (err) *err = g_store.path_result ? g_store.path_err : 0;
    return g_store.path_result;
}

int ks_store_read_window(const char *path, char *mode, size_t mode_size, int *width, int *height, char *aspect,
                         size_t aspect_size) {
    // On 1 or -1 the outputs stay untouched, so the caller's own values remain.
    if (g_store.read_result != 0) return g_store.read_result;
    snprintf(mode, mode_size, "%s", g_store.mode.c_str());
    snprintf(aspect, aspect_size, "%s", g_store.aspect.c_str());
    *width = g_store.width;
    *height = g_store.height;
    return 0;
}

int ks_store_write_window(const char *path, const char *mode, int width, int height, const char *aspect) {
    char line[128];
    snprintf(line, sizeof line, "%s %d %d %s", mode, width, height, aspect);
    g_store.writes.push_back(line);
    return g_store.write_result;
}

void ks_video_set_aspect(float aspect) { g_aspects.push_back(aspect); }
SDL_Window *ks_video_window(void) { return g_window; }
