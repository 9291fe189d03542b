// Sound banks and the sound-effect cue engine: the game asks for a cue of a
// sound-list entry's bank; its tracks play waves of registered wave banks on
// OpenAL sources, shaped frame by frame by the bank's events.
#pragma once
#include <stdint.h>

struct wave_bank_slot;

enum {
    KS_SE_QUEUE = 48,
    KS_SE_VOICES = 48,
    KS_SE_TRACKS = 4,
    KS_SE_PAN_CENTRE = 256,  // pan of a cue that is not panned
};

struct cue_request {
    uint16_t slot;  // sound-list entry 0..2
    uint16_t cue;
    uint8_t group;
    uint8_t priority;
    uint16_t reserved_6;
    int32_t pan;    // -32..32, or 256
};

struct cue_track {
    int32_t active;   // 1 while the track plays or waits to start
    uint32_t source;  // made on first use, kept across cues
    wave_bank_slot *wave_bank;
    int32_t wave;
    int32_t loop;
    float volume;
    float mix[6];     // front left, front right, centre, LFE, rear left, rear right
    float left, right;
    float pitch;      // ratio
    int32_t start;    // host frames
    int32_t end;      // -1: none
    int32_t stop;     // -1: none
    int32_t release;  // frames
    int32_t release_start;  // -1: not yet
    int32_t envelope;
    int32_t attack, hold, decay;
    float sustain;
    float lfo_rate;   // cycles a second, 0 off
    float lfo_depth;  // octaves
    int32_t lfo_delay;
    int32_t ramp_start;  // -1: none
    int32_t ramp_length;
    float ramp_target;
};

struct cue_voice {
    int32_t serial;  // 0: free
    int32_t state;   // 1: stopping
    uint16_t slot;
    uint16_t cue;
    uint8_t group;
    uint8_t priority;
    uint16_t reserved_14;
    float left, right;
    cue_track track[KS_SE_TRACKS];
};

// What one source update sends: position, gain and pitch.
struct cue_shape {
    float x, y, z;
    float gain;
    float pitch;
};

// The mono flag (written by the game's mono setting): game state.
extern int32_t D_00797100;

// Loads the banks from the program's folder, resets the list entries, the
// voices and the queue; the engine runs only when all 21 banks loaded. Returns 1.
int32_t xb_InitSoundBankList(void);
// The same with root as the program's folder.
int32_t ks_se_init(const char *root);
// Queues a cue for this frame; 0 when 48 are already queued, else 1.
int32_t xb_TsbQueueRequest(uint16_t slot, uint16_t cue, uint8_t group, uint8_t priority, int32_t pan);
// Stops the voices of a group at or below the priority; returns 1.
int32_t xb_StopSeByGroup(int32_t bank, int32_t cue, uint8_t group, uint8_t priority);
void xb_StopAllSeSlots(void);
// v in 0.01 dB (below -9599 silent); returns the master gain.
float IXACTEngine_SetMasterVolume(void *engine, int32_t category, int32_t v);

// Once per game frame: starts due cue tracks and frees finished voices.
void ks_se_frame(void);

// Stops every voice and frees the banks' buffers (before the context goes).
void ks_se_shutdown(void);

// After game memory was put back: brings the registered wave banks in line
// with the restored sound-list entries.
void ks_se_state_restored(void);

// Drops the sound bank of list entry 0 to 2 (its voices stopped).
void xb_PurgeListEntry(int32_t entry);

// For the wave-bank slots: stops the voices of a list entry, and every track
// that plays from a wave bank about to go.
void ks_se_stop_entry(int entry);
void ks_se_stop_wave_bank(const wave_bank_slot *wb);
// 1 once a current OpenAL context was seen (looked up while it is 0).
int ks_se_al(void);
// 1 when buffers can carry loop points.
int ks_se_loop_points(void);

// Inspection (tests, benchmarks).
const cue_voice *ks_se_voice(int i);
int ks_se_queued(void);
int ks_se_ready(void);
// Left and right gains of a pan (-32..32, clamped; 256 unpanned).
void ks_se_pan_gains(int32_t pan, float *left, float *right);
// The pan table in 0.01 dB, 65 entries from full left.
const int16_t *ks_se_pan_table(int right);
// What a source update sends for a track of a voice at host frame t.
cue_shape ks_se_shape(const cue_voice *v, const cue_track *tr, int32_t t);
