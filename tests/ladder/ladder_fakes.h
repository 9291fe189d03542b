// Recording fakes of everything the ladder, the screens between fights and
// the scenes after a match call, and the helpers their tests share.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "types.h"

// The calls so far, in order ("name" or "name a b").
extern std::vector<std::string> g_calls;
// Answers of the fakes that report something (0 when not set).
extern std::map<std::string, int> g_answer;
void fake_rec(const char *fmt, ...);
int fake_answer(const char *name);
// The sound codes requested so far.
std::vector<int> fake_sounds(void);
// The calls whose name starts with prefix.
std::vector<std::string> fake_calls_of(const char *prefix);
// Zeroes every ladder, screen and neighbour global and every record.
void fakes_reset(void);

// What the fake neighbours answer and when the fake objects make their
// hand-shakes.
struct FAKE_WORLD {
    int wipe_frames = 3;    // wipes and revivals end on this call
    int fade_frames = 4;    // fades end on this call
    int scroll_frames = 3;  // a scroll event's view arrives this long after its delay
    int speech_frames = 5;  // the speech plates end the speech
    int players_loaded = 1, stage_loaded = 1, speech_loaded = 1, stream_ended = 1;
    int cut = 0;            // a human holds a button
    int online = 0;
    int all_sa = 0;  // the system directions give every super art
    int no_sa = 0;   // ... or none
    u16 demo_word = 0;
    int iskarn_fighter = -1;
};
extern FAKE_WORLD g_fake;
// One frame of the fake objects (run before the screen's frame, as the game
// task moves the effects first).
void fake_frame(void);
