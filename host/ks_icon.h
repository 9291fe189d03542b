// The window icon: 128 x 128 pixels, R, G, B, A bytes, rows of 512 bytes from the top.
#pragma once
#include <stdint.h>

enum { KS_ICON_SIZE = 128 };
extern const uint8_t *const ks_icon_rgba;
