// Recording fakes of the drawing, sound, input and language calls of the
// port's pages, and the SDL seam (keyboard, key names, gamepad buttons).
#pragma once
#include <stdint.h>

#include <map>
#include <string>
#include <vector>

// One text drawn through the score-screen font.
struct text_draw {
    int x, y, atr;
    std::string text;
    float scale;
    int gr, priority;
};
extern std::vector<text_draw> g_texts;
// The texts drawn, as "x y atr TEXT" lines, for comparing whole screens.
std::vector<std::string> drawn_lines(void);
const text_draw *find_text(const std::string &text);

// The SDL seam: keys down this frame, names of scancodes, gamepad buttons.
extern uint8_t g_keys[512];
extern std::map<uint32_t, std::string> g_key_names;
extern int g_pad_a, g_pad_b;
// Key bindings of the fake input module (scancodes).
extern uint32_t g_bindings[14];
extern int g_replaying;
extern int g_input_block;
// The fake language question: -1 none, 0 English, 1 Japanese.
extern int g_lang_asking;
extern int g_lang_restart;
extern int g_lang_accept_result;
extern int g_settings_unsaved;  // what ks_settings_unsaved answers

void page_fakes_reset(void);
