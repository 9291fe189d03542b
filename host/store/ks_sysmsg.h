// System messages and the port's print functions, and the drawing pieces the
// port's own pages share (texts, the backdrop, the yes/no row).
#pragma once
#include <stdint.h>

// Draws the queued button images, once per frame after the screen copy, and
// empties the queue.
void ks_button_images_draw(void);
// Queues button picture g (0..8) at (x, y) with size (w, h) in 640x448 units,
// at the depth of priority p (-1.0 outside 0..127), transparency t (alpha
// 255 - t mod 256); nothing for other pictures or while drawing is off.
void xb_DrawScreenShot(float x, float y, int32_t p, float w, float h, int32_t t, int32_t g);
// Empties the button-picture queue.
void xb_ClearButtonImages(void);
// Darkens the whole picture this frame: black with the low byte of alpha, at
// the depth of priority p mod 256 (-1.0 above 127).
void xb_ToneDownCopy(uint32_t alpha, int32_t p);

// The port's text printer: position in 640x448 units, the priority whose
// depth equals the scale, and a printf-style text (at most 63 characters
// drawn, in capitals); attribute and colour are ignored. xb_PrintString
// answers the length of the formatted text, at most 127.
void xb_PrintSetAttr(int32_t attr);
void xb_PrintSetScale(float scale);
void xb_PrintSetColor(int32_t colour1, int32_t colour2);
void xb_PrintSetPos(int32_t x, int32_t y);
int32_t xb_PrintString(const char *format, ...);

// Draws system message n (0: the exit question, 1: back to the title, other:
// the game data could not be read) in the score-screen font at its fixed
// place; the position arguments are not used.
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

// The port pages' drawing, in game units (384 x 224); nothing while drawing
// is off. Texts are upper-cased and cut to 63 characters; ks_page_text draws
// at scale 1, gradient row 0, priority 1.
void ks_page_text(int32_t x, int32_t y, int32_t atr, const char *text);
void ks_page_text_at(int32_t x, int32_t y, int32_t atr, const char *text, float scale, int32_t gr,
                     int32_t priority);
// The darkened picture under the red title band.
void ks_page_backdrop(void);
// "YES: [A] (key)   NO: [B] (key)" at height y, centred.
void ks_page_yes_no(int32_t y);
