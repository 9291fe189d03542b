// The NETWORK page's view of the platform: the window, the keyboard, the text
// input and the fingers on touch devices. Tests put fakes in its place.
#pragma once

struct ks_net_page_seam {
    int (*has_window)(void);
    int (*key_down)(int scancode);        // 1 while the key is down
    void (*text_input)(int on);           // starts (1) or stops (0) text input on the window
    int (*window_size)(int *w, int *h);   // the window's size in pixels: 0, or -1 without a window
    int (*fingers)(float *xy, int max);   // the fingers of every touch device in order, x and y
                                          // from 0 to 1 in xy[2i], xy[2i + 1]; the count (at most max)
};
// null: the platform's own.
void ks_net_page_use_seam(const ks_net_page_seam *seam);
