// The streaming-sound state that rollback saves and restores beside the game
// memory. Zeroed before it is written, so the reserved words are always 0.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "ks_jobs.h"

// One stream player (the four ADX players and the AIX player share it).
typedef struct sound_snapshot_player {
    uint32_t in_use;
    int32_t kind;
    uint32_t file;
    uint32_t reserved_12;
    uint64_t memory; // address of the in-memory ADX (game memory)
    int32_t from_queue;
    int32_t position;
    double carry;
    int32_t active;
    int32_t ended;
    int32_t paused;
    int32_t loop_switch;
    float gain;
    uint32_t queue_files[16];
    int32_t queue_count;
    int32_t seamless;
    uint32_t reserved_132;
} sound_snapshot_player;
static_assert(sizeof(sound_snapshot_player) == 136, "sound_snapshot_player size");
static_assert(offsetof(sound_snapshot_player, kind) == 4, "player.kind");
static_assert(offsetof(sound_snapshot_player, file) == 8, "player.file");
static_assert(offsetof(sound_snapshot_player, reserved_12) == 12, "player word 12");
static_assert(offsetof(sound_snapshot_player, memory) == 16, "player.memory");
static_assert(offsetof(sound_snapshot_player, from_queue) == 24, "player.from_queue");
static_assert(offsetof(sound_snapshot_player, position) == 28, "player.position");
static_assert(offsetof(sound_snapshot_player, carry) == 32, "player.carry");
static_assert(offsetof(sound_snapshot_player, active) == 40, "player.active");
static_assert(offsetof(sound_snapshot_player, ended) == 44, "player.ended");
static_assert(offsetof(sound_snapshot_player, paused) == 48, "player.paused");
static_assert(offsetof(sound_snapshot_player, loop_switch) == 52, "player.loop_switch");
static_assert(offsetof(sound_snapshot_player, gain) == 56, "player.gain");
static_assert(offsetof(sound_snapshot_player, queue_files) == 60, "player.queue_files");
static_assert(offsetof(sound_snapshot_player, queue_count) == 124, "player.queue_count");
static_assert(offsetof(sound_snapshot_player, seamless) == 128, "player.seamless");
static_assert(offsetof(sound_snapshot_player, reserved_132) == 132, "player word 132");

typedef struct sound_snapshot {
    sound_snapshot_player adx[4];
    sound_snapshot_player aix; // its in-use word is always 1
    char aix_name[64];         // s_aix_name
} sound_snapshot;
static_assert(sizeof(sound_snapshot) == 744, "sound_snapshot size");
static_assert(offsetof(sound_snapshot, aix) == 544, "sound_snapshot.aix");
static_assert(offsetof(sound_snapshot, aix_name) == 680, "sound_snapshot.aix_name");

// Pauses (non-zero) or resumes (0) the sound device when it can be paused.
void ks_sound_pause(int32_t flag);
// Once per game frame: moves the play heads by the frame's worth (the game's
// clock) and refills the stream players' queues.
void ks_sound_pump(void);
// The device's side: tops every playing source up from its output place
// (what the device has consumed, KS_VOICE_LEAD_MS ahead) and restarts one
// that ran dry. The stream thread "kse sound" calls it every
// KS_SOUND_FEED_MS; a caller that drives the device itself (the loopback
// device, or after ks_sound_feed_by_caller (1)) calls it after rendering.
void ks_sound_feed(void);
// Non-zero before xb_CreateDirectSound: no stream thread runs, the caller
// calls ks_sound_feed itself.
void ks_sound_feed_by_caller(int32_t flag);
// Stops every player and closes the device.
void ks_sound_shutdown(void);

// The streaming-sound state that goes with a saved game state.
size_t ks_sound_state_size(void);      // bytes of one snapshot (744)
void ks_sound_state_save(void *dst);   // dst holds ks_sound_state_size() bytes
void ks_sound_state_restore(const void *src);

// ---- Stream players -------------------------------------------------------

enum { KS_VOICE_BUFFERS = 24, KS_VOICE_QUEUE = 16, KS_MIX_FRAMES = 1600 };
// Sound a playing source is kept holding ahead of what it plays: a frame of
// up to about this long, or a run of late frames, does not let it run dry.
enum { KS_VOICE_LEAD_MS = 200 };
// The output opens the members of a segment run it will reach until it knows
// this much sound past its place (at most KS_VOICE_AHEAD of them): a game
// frame of up to about this long, or frames that come late for a long time,
// find the next members decoded.
enum { KS_VOICE_AHEAD = 32, KS_VOICE_AHEAD_MS = 1500, KS_VOICE_RUNS = 4 };
enum { KS_SOUND_FEED_MS = 10 };

struct adx_decode_job;

// One stream's PCM: interleaved 16-bit, owned unless borrowed. Empty while
// pcm is null.
struct pcm_entry {
    int16_t *pcm;
    int32_t channels;
    int32_t rate;
    int32_t frames;      // final count once decoding ends
    int32_t loop;
    int32_t loop_start;
    int32_t loop_end;
    adx_decode_job *job; // null once decoding finished, or for whole decodes
    int32_t borrowed;    // the PCM belongs to the opening-music preload
    int32_t ignore_loop; // the loop is dropped when decoding ends
};

struct stream_voice {
    uint32_t source;                          // OpenAL source, 0 while none
    uint32_t buffers[KS_VOICE_BUFFERS];
    uint32_t free_buffers[KS_VOICE_BUFFERS];  // stack of buffers not queued
    int32_t free_count;
    pcm_entry entry;
    int32_t position;  // next sample frame of entry to send
    double carry;      // fractional frames carried to the next frame
    int32_t playing;
    int32_t active;
    int32_t ended;
    int32_t paused;
    int32_t loop_switch;
    float gain;
    uint32_t queue_files[KS_VOICE_QUEUE];
    pcm_entry queue[KS_VOICE_QUEUE];
    int32_t queue_count;
    int32_t seamless;
    int32_t kind;      // 0 none, 1 archive member, 2 ADX in memory, 3 AIX file
    uint32_t file;
    const void *memory;
    int32_t from_queue;
    // The output: the source is fed from its own place in the stream, which
    // runs ahead of position (the game's play head, which alone decides the
    // statuses and the snapshot) by up to KS_VOICE_LEAD_MS of sound, over
    // loops and seamless seams, as far as the stream is decoded. Host-only.
    int32_t out_entry;     // 0 entry, n queue[n - 1], then ahead[n - 1 - queue_count]
    int32_t out_position;  // its next sample frame to queue
    int32_t out_lead;      // frames queued past position in play order (below 0: behind it)
    int32_t out_frames;    // frames in the buffers on the source
    int32_t out_channels;  // their format
    int32_t out_rate;
    int32_t buffer_frames[KS_VOICE_BUFFERS];  // frames in each of buffers[]
    // Members past the queue that the output opened by the segment runs; the
    // game's next ADXT_EntryAfs of ahead_files[0] takes ahead[0] as it is.
    // The ones the output has played before the game queued them are
    // released by the pump and only counted (ahead_passed): they lie in play
    // order between the queue and ahead[0].
    pcm_entry ahead[KS_VOICE_AHEAD];
    uint32_t ahead_files[KS_VOICE_AHEAD];
    int32_t ahead_count;
    int32_t ahead_passed;
    int32_t ahead_last;          // member opened or passed last (when either count is above 0)
    int32_t ahead_refused;       // member that would not open (1 + number; 0 none)
    int32_t runs[KS_VOICE_RUNS][3];  // segment runs: first, last, loop (last 0: none)
    int32_t run_next;                // next slot of runs to write
};

// An ADX player; the game's handle is its address.
struct adxt_player {
    uint32_t in_use;
    stream_voice voice;
};
typedef adxt_player *ADXT;
typedef stream_voice *AIXP;

// Opens the sound device (starting the opening-music preload first). Always 1.
int32_t xb_CreateDirectSound(void);
// Arena memory for the AIX player's work; alignment 0 means 16.
void *XPhysicalAlloc(uint32_t size, uint32_t max_address, uint32_t alignment, uint32_t protect);

void ADXT_Init(void);
void ADXT_Finish(void);
void ADXT_SetOutputMono(int32_t flag);
void ADXT_ClearErrCode(ADXT h);
ADXT ADXT_Create(int32_t max_channels, void *work, int32_t work_size);
void ADXT_Destroy(ADXT h);
void ADXT_Stop(ADXT h);
void ADXT_StartAfs(ADXT h, int32_t dir, int32_t member);
void ADXT_StartMem(ADXT h, const void *adx);
int32_t ADXT_EntryAfs(ADXT h, int32_t dir, int32_t member);
void ADXT_ResetEntry(ADXT h);
int32_t ADXT_GetNumFiles(ADXT h);
void ADXT_StartSeamless(ADXT h);
int32_t ADXT_GetStat(ADXT h);
void ADXT_Pause(ADXT h, int32_t flag);
int32_t ADXT_GetStatPause(ADXT h);
void ADXT_SetOutVol(ADXT h, int32_t volume);
// Tells the player the rule its seamless queue is fed by: after member
// first..last - 1 comes the next one, after last comes loop. The output uses
// it to open the members it will reach before the game queues them; nothing
// the game reads changes.
void ks_sound_segment_run(ADXT h, int32_t first, int32_t last, int32_t loop);

void AIXP_Init(void);
void AIXP_Finish(void);
AIXP AIXP_Create(int32_t max_tracks, int32_t max_channels, void *work, int32_t work_size);
void xb_aixp_StartFnameSurround(AIXP h, const char *name);
void AIXP_Stop(AIXP h);
int32_t AIXP_GetStat(AIXP h);
void AIXP_SetLpSw(AIXP h, int32_t flag);
void AIXP_Pause(AIXP h, int32_t flag);
void AIXP_SetOutVolDolbyDigital(AIXP h, int32_t flag, int32_t volume);

// Frames of a stream at rate Hz sent in one paced frame, before the carry.
double ks_sound_frames_per_frame(int32_t rate);
// 1 while the OpenAL device and context are current.
int ks_sound_ready(void);
// Sees the frames every voice's play head passes each pump (tests read what
// a stream plays without a device). Null turns it off.
typedef void (*ks_sound_tap_fn)(const stream_voice *voice, const int16_t *pcm, int32_t frames);
void ks_sound_set_tap(ks_sound_tap_fn tap);
// The device the next xb_CreateDirectSound opens a context on, in place of
// the system's default one: an OpenAL device (ALCdevice *) the caller opened
// and renders itself, such as a loopback device, with the context attributes
// it needs (a zero-ended list, kept by the caller). Shutdown closes it and
// goes back to the default; null does so at once.
void ks_sound_use_device(void *device, const int32_t *context_attributes);
// Waits until every stream has finished decoding: a test that runs frames
// faster than real time while the decoders run in real time.
void ks_sound_finish_decoding(void);
// aix_load with the data folder given (the program uses its own folder).
int ks_sound_aix_load_from(const char *folder, const char *name, pcm_entry *out);
