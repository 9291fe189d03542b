/*
 * Lets tests drive the port's pages without a screen, a sound device or real input. What a page
 * asks for (keys, pad buttons, bindings, the language question) is answered from globals a test
 * sets. What it draws or triggers is written as text into the log g_calls shared with the bridge's
 * fakes, so the order across both is kept, and drawn texts also go whole into g_texts.
 * page_fakes_reset does not empty that log, so the fixture runs fake_reset before it.
 */
#include "page_fakes.h"

#include <string.h>

#include "Game.h"
#include "TASK.h"
#include "eff61.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "njdp2d.h"
#include "render/ks_render_state.h"
#include "save_fakes.h"
#include "sc_sub.h"
#include "seqs.h"
#include "sound.h"
#include "store/ks_language.h"
#include "store/ks_page_input.h"

std::vector<text_draw> g_texts;
uint8_t g_keys[512];
std::map<uint32_t, std::string> g_key_names;
int g_pad_a, g_pad_b;
uint32_t g_bindings[14];
int g_replaying;
int g_input_block;
int g_lang_asking = -1;
int g_lang_restart;
int g_lang_accept_result;
int g_settings_unsaved;

// Neighbours' globals.
f32 PrioBase[128];
u8 No_Trans;
_TASK task[11];
uint16_t PLsw[2][2];
uint32_t ks_port_frame;
PPGDataList ppgScrList;
Texture ppgScrTex;
Palette ppgScrPalShot;
const s16 Fade_Pos_tbl[8] = {0, 0, 639, 0, 0, 448, 639, 448};
const u8 scrnAddTex1UV[9][4] = {{64, 0, 32, 32},  {96, 0, 32, 32}, {64, 32, 32, 32},
                                {0, 32, 32, 32},  {0, 0, 32, 32},  {32, 0, 32, 32},
                                {96, 32, 32, 32}, {32, 32, 32, 32}, {96, 96, 32, 32}};
const char *Menu_Letter_Data[2][71];

// Slots follow the order of ks_keys_label: slot 6, A BUTTON, holds 29, which g_key_names calls Z.
// The language question's expected lines rely on slots 6 and 7 reading Z and X.
static const uint32_t k_default_keys[14] = {82, 81, 80, 79, 40, 42, 29, 27, 4, 22, 8, 20, 26, 21};

void page_fakes_reset(void) {
    g_texts.clear();
    memset(g_keys, 0, sizeof g_keys);
    g_key_names = {{82, "Up"},     {81, "Down"}, {80, "Left"}, {79, "Right"}, {40, "Return"},
                   {42, "Backspace"}, {29, "Z"},  {27, "X"},    {4, "A"},      {22, "S"},
                   {8, "E"},       {20, "Q"},    {26, "W"},    {21, "R"}};
    g_pad_a = g_pad_b = 0;
    memcpy(g_bindings, k_default_keys, sizeof g_bindings);
    g_replaying = 0;
    // Tests expect 0 or 1 here, so -1 shows that ks_input_block has not been called since the
    // reset.
    g_input_block = -1;
    g_lang_asking = -1;
    g_lang_restart = 0;
    g_lang_accept_result = 0;
    g_settings_unsaved = 0;
    // Falls in equal steps, so each index gives its own depth: entry 0 is 1.0, entry 64 is 0.5,
    // entry 127 is 0.0078125.
    for (int i = 0; i < 128; i++) PrioBase[i] = 1.0f - (float)i / 128.0f;
    No_Trans = 0;
    memset(task, 0, sizeof task);
    memset(PLsw, 0, sizeof PLsw);
    ks_port_frame = 1;
    // Tests set this pointer to null to make frames that cannot draw, so it has to be put back
    // here.
    ppgScrList.tex = &ppgScrTex;
    ppgScrList.pal = nullptr;
    memset(Menu_Letter_Data, 0, sizeof Menu_Letter_Data);
}

// Scale, gr and priority are left out of the lines, so a test that cares about them must look at
// g_texts or find_text.
std::vector<std::string> drawn_lines(void) {
    std::vector<std::string> out;
    for (const text_draw &t : g_texts) out.push_back(std::to_string(t.x) + " " + std::to_string(t.y) + " " +
                                                     std::to_string(t.atr) + " " + t.text);
    return out;
}

// Matches the whole text, not a part, and gives the first one drawn. The pointer leads into
// g_texts and is dead once that vector is cleared or grows, so fetch it again after each frame.
const text_draw *find_text(const std::string &text) {
    for (const text_draw &t : g_texts)
        if (t.text == text) return &t;
    return nullptr;
}

// ---- Drawing -----------------------------------------------------------------

void SSPutStr_Bigger(u16 x, u16 y, u8 atr, const char *str, f32 sc, u16 gr, u16 priority) {
    // The casts bring positions left of or above the screen back as negatives: 65528 is stored as
    // -8.
    g_texts.push_back({(int16_t)x, (int16_t)y, atr, str, sc, gr, priority});
    fake_rec("text %d %d %d %s", (int16_t)x, (int16_t)y, atr, str);
}
void Akaobi(void) { fake_rec("Akaobi"); }
void njColorBlendingMode(s32, s32) { fake_rec("blend"); }
// Lists p->num points, whatever n says; n appears only after "poly". The line goes straight into
// g_calls because fake_rec would cut a long one.
void njDrawPolygon2D(PAL_CURSOR *p, s32 n, f32 pri, u32 attr, s32 flag) {
    std::string s = "poly " + std::to_string(n);
    for (int i = 0; i < p->num; i++) {
        char v[64];
        snprintf(v, sizeof v, " %g,%g:%08x", p->p[i].x, p->p[i].y, p->col[i].color);
        s += v;
    }
    char tail[64];
    snprintf(tail, sizeof tail, " depth %g attr 0x%x flag %d", pri, attr, flag);
    g_calls.push_back(s + tail);
}
void setFilterMode(s32 mode) { fake_rec("setFilterMode %d", mode); }
// Texture and palette handles start at different bases so a recorded state line tells them apart:
// index 3 gives 0x23 here and 0x43 for a palette.
u32 ppgGetUsingTextureHandle(Texture *, s32 ix) { return 0x20 + (u32)ix; }
u32 ppgGetUsingPaletteHandle(Palette *, s32 ix) { return 0x40 + (u32)ix; }
int32_t flSetRenderState(uint32_t state, uint32_t value) {
    fake_rec("state %u 0x%x", state, value);
    return 1;
}
void ps2SeqsRenderQuadInit_A(void) { fake_rec("quad_init"); }
void ps2SeqsRenderQuadEnd(void) { fake_rec("quad_end"); }
// Only the opposite corners 0 and 3 are written. Their x and y must stay the first four numbers,
// since drawn_boxes in the menu tests scans them back to get the picture's box.
void ps2SeqsRenderQuad_A2(Sprite *s, uint32_t colour) {
    fake_rec("quad %g %g %g %g z %g uv %g %g %g %g col %08x", s->v[0].x, s->v[0].y, s->v[3].x, s->v[3].y,
             s->v[0].z, s->t[0].s, s->t[0].t, s->t[3].s, s->t[3].t, colour);
}

// ---- Sounds, input, language ------------------------------------------------

void SE_selected(void) { fake_rec("SE_selected"); }
void SE_cursor_move(void) { fake_rec("SE_cursor_move"); }
void SE_dir_cursor_move(void) { fake_rec("SE_dir_cursor_move"); }

uint32_t ks_keys_get(int i) { return i >= 0 && i < 14 ? g_bindings[i] : 0; }
void ks_keys_set(int i, uint32_t scancode) {
    fake_rec("ks_keys_set %d %u", i, scancode);
    // Any slot already holding the new key takes slot i's old one, so no key ends up on two slots.
    // This must run before slot i is overwritten: with 82 in slot 0 and 40 in slot 4, setting slot
    // 0 to 40 leaves 82 in slot 4.
    for (uint32_t &b : g_bindings)
        if (b == scancode) b = g_bindings[i];
    g_bindings[i] = scancode;
}
void ks_keys_default(void) {
    fake_rec("ks_keys_default");
    memcpy(g_bindings, k_default_keys, sizeof g_bindings);
}
int ks_keys_save(void) {
    fake_rec("ks_keys_save");
    return 0;
}
const char *ks_keys_label(int i) {
    static const char *const labels[14] = {"UP",       "DOWN",     "LEFT",     "RIGHT", "START",
                                           "BACK",     "A BUTTON", "B BUTTON", "X BUTTON",
                                           "Y BUTTON", "BLACK",    "WHITE",    "L TRIGGER", "R TRIGGER"};
    return i >= 0 && i < 14 ? labels[i] : "";
}
// Kept out of g_calls, so tests can compare the log exactly while the block changes.
void ks_input_block(int32_t flag) { g_input_block = flag; }
int ks_input_replaying(void) { return g_replaying; }

int ks_language_asking(void) { return g_lang_asking; }
int ks_settings_unsaved(void) { return g_settings_unsaved; }
void ks_language_ask_close(void) {
    fake_rec("ks_language_ask_close");
    // After an accepted answer the question stays up until the restart, so closing has no effect
    // then.
    if (!g_lang_restart) g_lang_asking = -1;
}
int ks_language_ask_accept(void) {
    fake_rec("ks_language_ask_accept");
    // Only a result of 0 counts as accepted; with another value the question can still be closed.
    if (g_lang_accept_result == 0) g_lang_restart = 1;
    return g_lang_accept_result;
}

// Copies KS_PAGE_SCANCODES bytes, so g_keys must be at least that long.
void ks_page_keyboard(uint8_t keys[KS_PAGE_SCANCODES]) { memcpy(keys, g_keys, KS_PAGE_SCANCODES); }
// An unnamed scancode gives an empty string, not null. The pointer belongs to the map entry and
// lasts until g_key_names is refilled.
const char *ks_page_key_name(uint32_t scancode) {
    auto it = g_key_names.find(scancode);
    return it == g_key_names.end() ? "" : it->second.c_str();
}
void ks_page_pad_buttons(int *a, int *b) {
    *a = g_pad_a;
    *b = g_pad_b;
}
