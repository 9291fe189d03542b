// Recording fakes of everything the presentation calls outside itself: the
// renderer (which records its calls and scripts read-back results), the
// frame list, the display settings, the network and sync flags, the screen
// filter and the fatal stop.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

struct frame_list;

struct present_fake {
    std::vector<std::string> calls;  // "present_list <clear colour>", "set_aspect 1.33", ...
    std::vector<int> on_main;        // per call: 1 when made on the main thread
    int fail_at_clear;               // present_list of a list with this clear colour fails (0: never)
    int resim, sync_testing, filter;
    int ready, done;                 // ks_gfx_frame_ready / _done calls
    int read_state;                  // the fake read-back: 0 idle, 1 requested, 2 done
    uint32_t read_clear;             // the clear colour of the frame read back
    uint8_t read_px[2 * 2 * 4];      // 2 x 2 pixels, each R = the frame's clear colour's low byte
};
extern present_fake g_fake;
// The live frame list ks_gfx_list answers.
frame_list *fake_list(void);
void present_fakes_reset(void);
// Calls named name (prefix match), and how many of them ran on the main thread.
int fake_count(const char *name);
int fake_count_on_main(const char *name);
