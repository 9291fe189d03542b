// Button pictures of the port's menu pages.
#pragma once
#include <stdint.h>

// Button-picture colour (RGB).
extern uint32_t D_007A9AA8;

struct Sprite;
// Queues a prepared button picture (page 5 of the score-screen texture) for
// the menu overlay, drawn over the game picture.
void xb_QueueButtonImage(struct Sprite *sprite, uint32_t colour);
