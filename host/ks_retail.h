// Reads past the ends of a few game tables, served from the imported image of
// the console executable's sections ("data/xbe/image.bin"): the console's
// bytes at a console address, or the program's own table memory without one.
#pragma once
#include <stdint.h>

// The language whose select-screen group is in memory (255 at start); the
// image window serves its current value at its console address.
extern uint8_t omSelObjNowOnMemoryType;

// A 32-byte window of console memory at address + off (loading the image on
// first use); p + off without an image. The window is overwritten by the
// next call.
const void *xb_retail_or(const void *p, uint32_t address, int32_t off);
// 1 when the image is held (loading it on first use).
int ks_retail_image_ok(void);

// Loads the image from path in place of the one beside the program,
// dropping any image held before (tests use temporary folders).
void ks_retail_load_path(const char *path);
