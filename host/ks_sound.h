// The streaming-sound state that rollback saves and restores beside the game
// memory. Zeroed before it is written, so the reserved words are always 0.
#pragma once
#include <stddef.h>
#include <stdint.h>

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
// Once per game frame: refills the stream players' queues.
void ks_sound_pump(void);
// Stops every player and closes the device.
void ks_sound_shutdown(void);

// The streaming-sound state that goes with a saved game state.
size_t ks_sound_state_size(void);      // bytes of one snapshot (744)
void ks_sound_state_save(void *dst);   // dst holds ks_sound_state_size() bytes
void ks_sound_state_restore(const void *src);
