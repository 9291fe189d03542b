// Sound banks ("SDBK" files cut from the console executable), the three
// sound-list entries and the eight wave-bank slots whose waves the cue engine
// plays.
#pragma once
#include <SDL3/SDL_atomic.h>
#include <stddef.h>
#include <stdint.h>

#include "ks_jobs.h"
#include "ks_xwb.h"

enum {
    KS_SDBK_BANKS = 21,
    KS_SDBK_MIN_SIZE = 56,
    KS_SDBK_MAX_SIZE = 262144,
    KS_SDBK_LIST_ENTRIES = 3,
    KS_SDBK_WAVE_SLOTS = 8,
};

// One loaded bank file; empty while data is null.
struct sound_bank {
    uint8_t *data;  // the whole file (ks_alloc)
    uint32_t size;
    uint16_t track_count;   // header +28
    uint16_t cue_count;     // header +30
    uint16_t wave_bank_count;  // header +34
    uint16_t reserved_14;
    uint32_t track_table;   // 56 + 20 x cue count
    uint32_t name_table;    // header +8
};

// Which bank and wave bank serve the system sounds (0) and each side's
// fighter (1, 2). Game state: it comes back with a restore.
struct sound_list_entry {
    int32_t in_use;
    int32_t bank;  // 0..20, -1 after reset
    const uint8_t *data;
    int32_t size;
    int32_t reserved_20;
};
static_assert(sizeof(sound_list_entry) == 24, "sound_list_entry size");

// A registered wave bank; free while data is null.
struct wave_bank_slot {
    const uint8_t *data;
    uint32_t size;
    char name[17];
    int32_t count;
    uint32_t *buffer;  // OpenAL buffer per entry, 0 while none
    int32_t *frames;
    int32_t *rate;     // 0 not yet prepared, -1 unusable, else Hz
    // The background decode (entries null when there is none). The worker
    // writes entries[i] and ok[i], then publishes progress = i + 1.
    job decode;
    wave_entry *entries;
    uint8_t *ok;
    SDL_AtomicInt progress;
    SDL_AtomicInt cancel;
};

// The built-in wave banks of list entry 0 and the two sides' fighter wave
// banks of entries 1 and 2 (owned by the colour-file loader).
enum {
    KS_SDBK_WB0_SIZE = 767740,   // D_007C5CE0
    KS_SDBK_WB1_SIZE = 1347764,  // D_00881400
    KS_SDBK_WB2_SIZE = 818372,   // D_00B84200
};

// Registers list entry 0's built-in wave banks (entry 0), or a side's wave
// bank at data (entries 1, 2) with its bank number; always records bank as
// the entry's word for xb_GetColorRamEntry. Returns 0.
int32_t xb_SetColorRamEntry(const void *data, int32_t size, int32_t entry, int32_t bank);
// The bank recorded for the entry; -1 for none or an entry above 2.
int32_t xb_GetColorRamEntry(int32_t entry);
void xb_ClearColorRamEntries(void);
// xb_PurgeListEntry (ks_se.h) forgets the entry's bank; when in use, it
// stops its voices and drops its wave bank.

// Loads every bank file of root/data/audio/sdbk not loaded yet; returns how
// many are loaded. A missing file is silent, a damaged one is reported.
int ks_sdbk_load_all(const char *root);
// One bank file; 0 when loaded into bank, -1 otherwise (bank cleared).
int ks_sdbk_load(const char *root, int n, sound_bank *bank);
// Frees every loaded bank and drops every wave-bank slot (for tests that
// start over in one process).
void ks_sdbk_unload_all(void);
// Bank n (null when not loaded or out of range).
const sound_bank *ks_sdbk_bank(int n);

// Sets the three list entries to not in use, bank -1.
void ks_sdbk_reset_entries(void);
sound_list_entry *ks_sdbk_entry(int entry);  // null above 2
wave_bank_slot *ks_sdbk_slot(int n);         // null above 7

// The registered slots that the bank's first eight wave-bank names match
// (16-character compare, first in slot order; null where none matches).
void ks_sdbk_resolve(const sound_bank *bank, wave_bank_slot *out[KS_SDBK_WAVE_SLOTS]);
// Makes wave n usable once (decode, OpenAL buffer); 1 when it can play.
int ks_sdbk_wave_prepare(wave_bank_slot *wb, int32_t n);
// Deletes every OpenAL buffer of every slot.
void ks_sdbk_delete_buffers(void);
