// Recording fakes of everything the endings and the credits roll call.
#pragma once
#include <string>
#include <vector>
#include "types.h"

// One recorded call: the frame it came in (fk_frame), its name and arguments.
typedef struct FakeCall {
    int frame;
    std::string name;
    std::vector<int> args;
    std::string text;
} FakeCall;

extern std::vector<FakeCall> fk_calls;
// The frame being run; tests raise it before each call of the module.
extern int fk_frame;
// A requested fade runs this many Check_Fade_Complete calls (0: by its code,
// 255 over its alpha step).
extern int fk_fade_length;
// The wipe-in is done on this call of Switch_Screen_Revival.
extern int fk_wipe_in_length;
// bgm_play_status's answer.
extern int fk_bgm_status;
// Whether njDrawTexture records each quad (the sea draws 512 a frame).
extern bool fk_record_quads;
// Whether a name entry runs (name_entry_runs).
extern int fk_name_entry;

typedef struct FakeQuad {
    float x[4], y[4], z, u[4], v[4];
    unsigned col;
    int tex;
} FakeQuad;
extern std::vector<FakeQuad> fk_quads;

// Records a call of a test's own fake.
void fk_record(const char *name, std::vector<int> args);

// Adds the neighbour globals and the fakes' own state (the regions a
// whole-state save of this test program covers).
typedef struct FakeRegion {
    void *p;
    size_t n;
} FakeRegion;
void fk_state_regions(std::vector<FakeRegion> &out);

// Every fake's answer and every neighbour global back to its start value.
void fakes_reset(void);
// The calls named `name`, in order.
std::vector<FakeCall> fk_named(const std::string &name);
// Number of calls named `name` in frame `frame`.
int fk_count(const std::string &name, int frame);
