// The SDL services the port's pages read, behind one seam that tests replace.
#pragma once
#include <stdint.h>

enum { KS_PAGE_SCANCODES = 512 };

// This frame's keyboard state: KS_PAGE_SCANCODES bytes by SDL scancode,
// non-zero while down (scancodes SDL does not report read as up).
void ks_page_keyboard(uint8_t keys[KS_PAGE_SCANCODES]);
// SDL's name of a scancode; may be null or empty.
const char *ks_page_key_name(uint32_t scancode);
// Whether the south (a) and east (b) buttons are held on any open gamepad.
void ks_page_pad_buttons(int *a, int *b);
