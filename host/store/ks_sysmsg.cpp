// System messages, the text printer, the screen darkening and the button
// pictures, drawn with the game's own 2D list and score-screen font.
#include "store/ks_sysmsg.h"

#include <ctype.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "Game.h"
#include "ks_input.h"
#include "ks_port.h"
#include "ks_sections.h"
#include "njdp2d.h"
#include "render/ks_render_state.h"
#include "sc_sub.h"
#include "seqs.h"
#include "store/ks_buttons.h"
#include "store/ks_page_input.h"

namespace {

// Draws text and dark polygons at once, but holds button pictures in a queue until
// ks_button_images_draw sends them out and empties it. Text positions are in a 384-wide space,
// while pictures and the printer's position use a 640-wide one, so values are converted between
// the two. The printer keeps its position and priority between calls, so they are set before
// xb_PrintString. No_Trans suppresses the text, the polygons and the queuing of screen pictures.
enum {
    TEXT_MAX = 63,
    PRINT_BUFFER = 128,
    QUEUE_MAX = 16,
    PICTURES = 9,
    PRIORITIES = 128,
    KEY_NAME_MAX = 23,
    BINDING_CONFIRM = 6,
    BINDING_CANCEL = 7,
    PICTURE_CONFIRM = 4,
    PICTURE_CANCEL = 5,
    PICTURE_SIZE = 22,
    PICTURE_PRIORITY = 4,
    SCREEN_TEX_PAGE = 5,
    POLY_ATTRIBUTE = 0x60,
    POLY_KIND = 2,
    BACKDROP_ALPHA = 0xE8,
    BACKDROP_PRIORITY = 2,
    STATE_TEXTURE = 4,
    FILTER_SMOOTH = 1,
};

struct button_entry {
    Sprite sprite;
    uint32_t colour;
};

// The position stays in the caller's 640-wide units until printing; priority is an index into
// PrioBase.
struct print_state {
    int16_t x, y;
    int32_t priority;
};

}  // namespace

// The button-picture colour is set by the game (start-up) and read by its
// drawing: game state.
KS_GAME_BSS uint32_t D_007A9AA8;

static KS_PORT_BSS button_entry s_btn[QUEUE_MAX];
static KS_PORT_BSS int32_t s_btn_n;
static KS_PORT_DATA print_state s_pr = {0, 0, 1};

static float depth_of(int32_t p) { return p >= 0 && p < PRIORITIES ? PrioBase[p] : -1.0f; }

// Draws a capitalised copy cut at 63 characters. The coordinates narrow to unsigned 16 bits, so a
// negative x would become a large one.
void ks_page_text_at(int32_t x, int32_t y, int32_t atr, const char *text, float scale, int32_t gr,
                     int32_t priority) {
    if (No_Trans || !text) return;
    char buf[TEXT_MAX + 1];
    int n = 0;
    // toupper is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (; n < TEXT_MAX && text[n]; n++) buf[n] = (char)toupper((unsigned char)text[n]);
    buf[n] = 0;
    SSPutStr_Bigger((u16)x, (u16)y, (u8)atr, buf, scale, (u16)gr, (u16)priority);
}

void ks_page_text(int32_t x, int32_t y, int32_t atr, const char *text) { ks_page_text_at(x, y, atr, text, 1.0f, 0, 1); }

// The colour holds alpha only, which makes it black: alpha 0xE8 becomes 0xE8000000. The corners
// are x, y pairs from Fade_Pos_tbl.
static void whole_picture_polygon(uint32_t alpha, float depth) {
    njColorBlendingMode(0, 1);
    PAL_CURSOR_P p[4];
    PAL_CURSOR_COL c[4];
    for (int i = 0; i < 4; i++) {
        p[i].x = Fade_Pos_tbl[i * 2];
        p[i].y = Fade_Pos_tbl[i * 2 + 1];
        c[i].color = (alpha & 0xFF) << 24;
    }
    PAL_CURSOR cur = {p, c, nullptr, 4, {0, 0, 0, 0}};
    njDrawPolygon2D(&cur, 4, depth, POLY_ATTRIBUTE, POLY_KIND);
}

// Only the low byte of p counts: -1 becomes 255, beyond the table, and gets depth -1.
void xb_ToneDownCopy(uint32_t alpha, int32_t p) {
    if (No_Trans) return;
    whole_picture_polygon(alpha, depth_of((int32_t)((uint32_t)p & 0xFF)));
}

void ks_page_backdrop(void) {
    if (No_Trans) return;
    whole_picture_polygon(BACKDROP_ALPHA, PrioBase[BACKDROP_PRIORITY]);
    Akaobi();
}

// SDL's name of the key on a binding, "NONE" when it has none.
static void binding_name(int binding, char *out, size_t size) {
    const char *name = ks_page_key_name(ks_keys_get(binding));
    // The cut at 23 characters keeps the name within the buffers of ks_page_yes_no, whose lengths
    // m and n depend on nothing being truncated there.
    snprintf(out, size, "%.*s", KEY_NAME_MAX, name && name[0] ? name : "NONE");
}

// Converts to the 640-wide space in whole numbers: x 40 gives 66, y 124 gives 244. The 22-unit
// side is about 13 text units, so it fits the 16 left for it in the row.
static void queue_picture(int32_t game_x, int32_t y, int32_t picture) {
    xb_DrawScreenShot((float)(game_x * 640 / 384), (float)(2 * y - 4), PICTURE_PRIORITY, PICTURE_SIZE,
                      PICTURE_SIZE, 0, picture);
}

// The row is 80 + 8m + 8n wide at 8 per character, and half of what remains of 384 is 4 * (38 - m
// - n). With six-letter names m is 14 and n is 8: the row starts at 64, the second picture stands
// at 240 and the text ends at 320, leaving 64 on both sides.
void ks_page_yes_no(int32_t y) {
    if (No_Trans) return;
    char k6[KEY_NAME_MAX + 1], k7[KEY_NAME_MAX + 1], t1[KEY_NAME_MAX + 16], t2[KEY_NAME_MAX + 8];
    binding_name(BINDING_CONFIRM, k6, sizeof k6);
    binding_name(BINDING_CANCEL, k7, sizeof k7);
    int m = snprintf(t1, sizeof t1, "(%s)   NO:", k6);
    int n = snprintf(t2, sizeof t2, "(%s)", k7);
    // Centred; names too long to centre start the row at the screen's left
    // edge instead of wrapping round through the font's unsigned x.
    int32_t x0 = 4 * (38 - m - n);
    if (x0 < 0) x0 = 0;
    ks_page_text(x0, y, 6, "YES: ");
    queue_picture(x0 + 40, y, PICTURE_CONFIRM);
    ks_page_text(x0 + 56, y, 6, t1);
    int32_t d = x0 + 56 + 8 * m + 8;
    queue_picture(d, y, PICTURE_CANCEL);
    ks_page_text(d + 16, y, 6, t2);
}

// Any n other than 0 or 1 shows the data message, which has no yes/no row. Each x centres its line
// by length: 14 characters take 112, so "EXIT THE GAME." starts at 136. New wording needs a new x.
void xb_DrawSystemMessage(int32_t n, int32_t x, int32_t y, int32_t priority) {
    (void)x, (void)y, (void)priority;
    if (No_Trans) return;
    if (n == 0) {
        ks_page_text(136, 88, 6, "EXIT THE GAME.");
        ks_page_text(144, 102, 6, "IS THIS OK ?");
        ks_page_yes_no(124);
    } else if (n == 1) {
        ks_page_text(88, 80, 6, "RETURNING TO TITLE SCREEN.");
        ks_page_text(72, 94, 6, "ALL UNSAVED DATA WILL BE LOST.");
        ks_page_text(144, 108, 6, "IS THIS OK ?");
        ks_page_yes_no(130);
    } else {
        ks_page_text(64, 90, 6, "THE GAME DATA COULD NOT BE READ.");
        ks_page_text(104, 104, 6, "IMPORT THE DISC AGAIN.");
    }
}

// The sprite is copied because xb_DrawScreenShot passes a local one. Once 16 are waiting, further
// pictures are dropped silently.
void xb_QueueButtonImage(struct Sprite *sprite, uint32_t colour) {
    if (!sprite || s_btn_n >= QUEUE_MAX) return;
    s_btn[s_btn_n].sprite = *sprite;
    s_btn[s_btn_n].colour = colour;
    s_btn_n++;
}

void xb_ClearButtonImages(void) { s_btn_n = 0; }

void xb_DrawScreenShot(float x, float y, int32_t p, float w, float h, int32_t t, int32_t g) {
    if (No_Trans || g < 0 || g >= PICTURES) return;
    const u8 *cell = scrnAddTex1UV[g];
    float z = depth_of(p);
    // A cell is left, top, width and height in a texture 128 units across, so a left of 64 becomes
    // 0.5.
    float u0 = cell[0] / 128.0f, v0 = cell[1] / 128.0f;
    float u1 = (cell[0] + cell[2]) / 128.0f, v1 = (cell[1] + cell[3]) / 128.0f;
    Sprite s;
    memset(&s, 0, sizeof s);
    s.v[0] = {x, y, z}, s.v[1] = {x + w, y, z}, s.v[2] = {x, y + h, z}, s.v[3] = {x + w, y + h, z};
    s.t[0] = {u0, v0}, s.t[1] = {u1, v0}, s.t[2] = {u0, v1}, s.t[3] = {u1, v1};
    s.texCode = ppgGetUsingTextureHandle(&ppgScrTex, SCREEN_TEX_PAGE) | ppgGetUsingPaletteHandle(&ppgScrPalShot, 0) << 16;
    // t counts as transparency: 0 gives alpha 255 and 64 gives 191. The colour is fixed at
    // queuing, so a later change to D_007A9AA8 does not touch waiting pictures.
    xb_QueueButtonImage(&s, (D_007A9AA8 & 0xFFFFFFu) | (uint32_t)(255 - ((uint32_t)t & 0xFF)) << 24);
}

// Pictures go out in queue order, with the texture set for each since texCode may differ. Without
// the final reset they would be drawn again next time.
void ks_button_images_draw(void) {
    if (s_btn_n == 0) return;
    setFilterMode(FILTER_SMOOTH);
    ps2SeqsRenderQuadInit_A();
    for (int32_t i = 0; i < s_btn_n && i < QUEUE_MAX; i++) {
        flSetRenderState(STATE_TEXTURE, s_btn[i].sprite.texCode);
        ps2SeqsRenderQuad_A2(&s_btn[i].sprite, s_btn[i].colour);
    }
    ps2SeqsRenderQuadEnd();
    s_btn_n = 0;
}

void xb_PrintSetPos(int32_t x, int32_t y) {
    s_pr.x = (int16_t)x;
    s_pr.y = (int16_t)y;
}

// Finds the priority whose depth equals the argument exactly, so pass a value from PrioBase
// entries 0 to 7. The last match wins; no match gives 1.
void xb_PrintSetScale(float scale) {
    s_pr.priority = 1;
    for (int32_t i = 0; i <= 7; i++)
        if (PrioBase[i] == scale) s_pr.priority = i;
}

void xb_PrintSetAttr(int32_t attr) { (void)attr; }
void xb_PrintSetColor(int32_t colour1, int32_t colour2) { (void)colour1, (void)colour2; }

int32_t xb_PrintString(const char *format, ...) {
    char buf[PRINT_BUFFER];
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    if (n < 0) return 0;
    // vsnprintf reports the length it wanted, so the result is brought down to what the buffer
    // holds.
    if (n > PRINT_BUFFER - 1) n = PRINT_BUFFER - 1;
    // Position 320, 100 prints at 192, 50. The return value can reach 127 although ks_page_text_at
    // draws at most 63 characters.
    ks_page_text_at(s_pr.x * 384 / 640, s_pr.y / 2, 6, buf, 1.0f, 0, s_pr.priority);
    return n;
}

int32_t Reboot_Program(const char *path) {
    (void)path;
    ks_port_quit();
    return 0;
}

void xb_ResetDeviceOneBackBuffer(void) {}
void xb_LoadExitScreen(void) {}
void xb_ApplyDisplaySize(void) {}
void xb_DrawExitScreen(void) {}
// Empty: queued pictures are drawn by ks_button_images_draw, not by this call.
void xb_DrawButtonImages(void) {}
void xb_EndFrame(int32_t n) { (void)n; }
