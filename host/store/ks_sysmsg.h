// System messages and the port's print functions.
#pragma once

// Draws the queued button images, once per frame after the screen copy.
void ks_button_images_draw(void);
