// System messages and the port's print functions.
#pragma once
#include <stdint.h>

// Draws the queued button images, once per frame after the screen copy.
void ks_button_images_draw(void);

// The port's text printer: position in 640x448 units, the priority whose
// depth equals the scale, and a printf-style text (at most 63 characters
// drawn, in capitals); attribute and colour are ignored.
void xb_PrintSetAttr(int32_t attr);
void xb_PrintSetScale(float scale);
void xb_PrintSetColor(int32_t colour1, int32_t colour2);
void xb_PrintSetPos(int32_t x, int32_t y);
int32_t xb_PrintString(const char *format, ...);

// Draws system message n (0: the exit question) in the score-screen font at
// its fixed place; the position arguments are not used.
void xb_DrawSystemMessage(int32_t n, int32_t x, int32_t y, int32_t priority);
// The console's exit screen: nothing on this host.
void xb_ResetDeviceOneBackBuffer(void);
void xb_LoadExitScreen(void);
void xb_ApplyDisplaySize(void);
void xb_DrawExitScreen(void);
void xb_DrawButtonImages(void);
void xb_EndFrame(int32_t n);
// Ends the program after the current frame; the path is not used. 0.
int32_t Reboot_Program(const char *path);
