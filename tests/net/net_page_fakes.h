// Recording fakes of everything the NETWORK page calls but the settings
// store: the session, the lobby, the font, the title band, the darkening,
// the sounds and the platform seam (keyboard, text input, window, fingers).
#pragma once
#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

struct page_text {
    int x, y, atr;
    std::string text;
    float scale;
    int gr, priority;
};

struct page_fakes {
    std::vector<std::string> calls;  // session, lobby, sound, darkening and seam calls in order
    std::vector<page_text> texts;    // texts drawn since the last reset of the frame
    int host_result = 0, join_result = 0;
    int waiting = 1, active = 0;
    std::string status = "calling 10.0.0.2";
    std::string local = "192.0.2.7";
    std::vector<std::string> lobby;
    int keys[512] = {};
    int window = 1, win_w = 1280, win_h = 960;
    float aspect = 4.0f / 3.0f;
    std::vector<std::pair<float, float>> fingers;
};
extern page_fakes g_pf;

// Clears the fakes and points the settings store at a new program folder.
void page_fakes_reset(const std::string &program_dir);
// Runs one page frame with the player's pad bits newly pressed; clears the
// recorded calls and texts first.
int page_frame(int bits = 0, int player = 0);
// How many recorded calls start with the prefix.
int page_calls(const std::string &prefix);
// The drawn texts as "x y atr TEXT" lines.
std::vector<std::string> page_lines(void);
