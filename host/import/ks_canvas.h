// The setup canvas: a CPU-drawn RGBA image handed whole to the presentation.
#pragma once
#include <stdint.h>

// width x height pixels, rows from the top, 4 bytes a pixel (R, G, B, A).
typedef struct canvas {
    int width;
    int height;
    uint8_t *pixels;  // owned by the canvas
} canvas;
