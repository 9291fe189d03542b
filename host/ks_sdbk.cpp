// Sound banks, sound-list entries and wave-bank slots.
#include "ks_sdbk.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <stdio.h>
#include <string.h>

#include "color_ram.h"
#include "ks_bytes.h"
#include "ks_mem.h"
#include "ks_se.h"
#include "ks_sections.h"

// Game state: restored with the game, so a restore can tell which wave
// banks the restored game expects.
static KS_GAME sound_list_entry s_slot[KS_SDBK_LIST_ENTRIES] = {
    {0, -1, nullptr, 0, 0}, {0, -1, nullptr, 0, 0}, {0, -1, nullptr, 0, 0}};
// The bank word last recorded for each entry, kept apart from s_slot: xb_ClearColorRamEntries
// resets these alone, and ks_sdbk_reset_entries leaves them as they are.
static KS_GAME int32_t s_entry[KS_SDBK_LIST_ENTRIES] = {-1, -1, -1};

// Host-only: the banks, the slots and what each entry's registration was made from.
static KS_PORT_BSS sound_bank s_sdbk[KS_SDBK_BANKS];
// Tracks, decode jobs and s_own hold pointers into this array, so a slot must be stopped and
// waited for before it is reused.
static KS_PORT_BSS wave_bank_slot s_wb[KS_SDBK_WAVE_SLOTS];
// The slot registered for entries 1 and 2. Element 0 stays null, because entry 0 has three
// built-in banks that are not tracked here.
static KS_PORT_BSS wave_bank_slot *s_own[KS_SDBK_LIST_ENTRIES];
// The s_slot values at the last registration; entry_changed compares against them after a restore.
static KS_PORT_BSS sound_list_entry s_own_was[KS_SDBK_LIST_ENTRIES];

// ---- Banks ----

// Reads the whole file when its size is in range; -1 when missing (nothing
// logged), -2 when present but unreadable or of a size no bank has.
static int read_bank_file(const char *path, uint8_t **data, uint32_t *size) {
    FILE *f = fopen(path, "rbe");
    if (!f) return -1;
    int64_t n = -1;
    if (fseeko(f, 0, SEEK_END) == 0) n = (int64_t)ftello(f);
    // The lower limit also covers a failed seek, which leaves n at -1, and guarantees that
    // bank_fits can read the header fields up to byte 35.
    if (n < KS_SDBK_MIN_SIZE || n > KS_SDBK_MAX_SIZE || fseeko(f, 0, SEEK_SET) != 0) {
        fclose(f);
        return -2;
    }
    uint8_t *buf = (uint8_t *)ks_alloc((size_t)n);
    size_t got = buf ? fread(buf, 1, (size_t)n, f) : 0;
    fclose(f);
    if (got != (size_t)n) {
        ks_free(buf);
        return -2;
    }
    *data = buf;
    *size = (uint32_t)n;
    return 0;
}

// The header checks, every sum in 64 bits so a huge offset cannot wrap.
static int bank_fits(const uint8_t *d, uint32_t size) {
    if (memcmp(d, "SDBK", 4) != 0 || ks_bytes_le16(d + 4) != 11) return 0;
    uint64_t tracks = ks_bytes_le16(d + 28), cues = ks_bytes_le16(d + 30), names = ks_bytes_le16(d + 34);
    // Cue and track records take 20 bytes each after the 56-byte header: 5 cues and 10 tracks need
    // at least 356 bytes.
    if ((uint64_t)size < 56 + 20 * (cues + tracks)) return 0;
    return (uint64_t)size >= (uint64_t)ks_bytes_le32(d + 8) + 16 * names;
}

int ks_sdbk_load(const char *root, int n, sound_bank *bank) {
    // Cleared first, so each failure path leaves data null, which marks the bank as not loaded.
    memset(bank, 0, sizeof *bank);
    char path[4096];
    int len = snprintf(path, sizeof path, "%s/data/audio/sdbk/%02d.sdbk", root, n);
    if (len < 0 || len >= (int)sizeof path) return -1;
    uint8_t *d = nullptr;
    uint32_t size = 0;
    int r = read_bank_file(path, &d, &size);
    if (r == -1) return -1;
    if (r != 0 || !bank_fits(d, size)) {
        fprintf(stderr, "se: %s is not a sound bank\n", path);
        ks_free(d);
        return -1;
    }
    bank->data = d;
    bank->size = size;
    bank->track_count = ks_bytes_le16(d + 28);
    bank->cue_count = ks_bytes_le16(d + 30);
    bank->wave_bank_count = ks_bytes_le16(d + 34);
    // The track records follow the cue records: with 3 cues they begin at 56 + 60 = 116.
    bank->track_table = 56 + 20 * (uint32_t)bank->cue_count;
    bank->name_table = ks_bytes_le32(d + 8);
    return 0;
}

int ks_sdbk_load_all(const char *root) {
    int loaded = 0;
    for (int n = 0; n < KS_SDBK_BANKS; n++) {
        // Banks already held are skipped, so a repeated call tries just the missing ones; a null
        // root merely counts.
        if (!s_sdbk[n].data && root) ks_sdbk_load(root, n, &s_sdbk[n]);
        if (s_sdbk[n].data) loaded++;
    }
    return loaded;
}


const sound_bank *ks_sdbk_bank(int n) {
    if (n < 0 || n >= KS_SDBK_BANKS || !s_sdbk[n].data) return nullptr;
    return &s_sdbk[n];
}

// Touches the game-state entries alone. Registered wave banks and their decode jobs carry on.
void ks_sdbk_reset_entries(void) {
    for (int i = 0; i < KS_SDBK_LIST_ENTRIES; i++) {
        s_slot[i].in_use = 0;
        s_slot[i].bank = -1;
    }
}

sound_list_entry *ks_sdbk_entry(int entry) {
    return entry >= 0 && entry < KS_SDBK_LIST_ENTRIES ? &s_slot[entry] : nullptr;
}

wave_bank_slot *ks_sdbk_slot(int n) {
    return n >= 0 && n < KS_SDBK_WAVE_SLOTS ? &s_wb[n] : nullptr;
}

// ---- Wave-bank slots ----

// On a worker: decodes every entry in order, publishing each before the next.
static void decode_job(void *arg) {
    wave_bank_slot *wb = (wave_bank_slot *)arg;
    for (int32_t i = 0; i < wb->count; i++) {
        // Checked between waves, so a drop waits for at most the decode in progress.
        if (SDL_GetAtomicInt(&wb->cancel)) break;
        char err[128];
        wb->ok[i] = ks_xwb_entry(wb->data, wb->size, i, &wb->entries[i], err, sizeof err) == 0;
        if (!wb->ok[i]) fprintf(stderr, "se: %s wave %d: %s\n", wb->name, i, err);
        // Must follow the writes to entries[i] and ok[i], because wave_take reads both once the
        // counter has passed i. A failed wave advances it too, so that waiters are not held up.
        SDL_SetAtomicInt(&wb->progress, i + 1);
        ks_job_progress();
    }
}

static void *alloc_zeroed(size_t n, size_t each) {
    void *p = ks_alloc(n * each);
    if (p) memset(p, 0, n * each);
    return p;
}

static void slot_free_arrays(wave_bank_slot *wb) {
    ks_free(wb->buffer);
    ks_free(wb->frames);
    ks_free(wb->rate);
    ks_free(wb->entries);
    ks_free(wb->ok);
}

// Empties a slot in a fixed order: silence the tracks that use it, stop the worker, then free what
// both were using. Null and already free slots are accepted.
static void slot_drop(wave_bank_slot *wb) {
    if (!wb || !wb->data) return;
    // OpenAL refuses to delete a buffer still attached to a source, so the tracks let go of theirs
    // first.
    ks_se_stop_wave_bank(wb);
    if (wb->entries) {
        SDL_SetAtomicInt(&wb->cancel, 1);
        // The worker writes into entries and ok and reads data, so it must have finished before
        // anything is freed.
        ks_job_wait(&wb->decode);
        // Waves already handed out by wave_take were zeroed there, so their samples are not freed
        // a second time.
        for (int32_t i = 0; i < wb->count; i++) ks_wave_free(&wb->entries[i]);
    }
    for (int32_t i = 0; i < wb->count; i++)
        if (wb->buffer[i]) alDeleteBuffers(1, &wb->buffer[i]);
    slot_free_arrays(wb);
    memset(wb, 0, sizeof *wb);
}

// Null when no slot is free, the header fails or memory runs out.
static wave_bank_slot *slot_register(const uint8_t *data, uint32_t size) {
    if (!data) return nullptr;
    // The same address may hold new contents by now, so an older registration of it is dropped and
    // not reused. This also keeps repeated registrations from using up the slots.
    for (int i = 0; i < KS_SDBK_WAVE_SLOTS; i++)
        if (s_wb[i].data == data) slot_drop(&s_wb[i]);
    wave_bank_slot *wb = nullptr;
    for (int i = 0; i < KS_SDBK_WAVE_SLOTS && !wb; i++)
        if (!s_wb[i].data) wb = &s_wb[i];
    int32_t count = 0;
    if (!wb || ks_xwb_count(data, size, &count, nullptr, 0) != 0 || count <= 0) return nullptr;
    memset(wb, 0, sizeof *wb);
    wb->buffer = (uint32_t *)alloc_zeroed((size_t)count, sizeof(uint32_t));
    wb->frames = (int32_t *)alloc_zeroed((size_t)count, sizeof(int32_t));
    wb->rate = (int32_t *)alloc_zeroed((size_t)count, sizeof(int32_t));
    // data is still null here, so a failure leaves the slot free.
    if (!wb->buffer || !wb->frames || !wb->rate) {
        slot_free_arrays(wb);
        memset(wb, 0, sizeof *wb);
        return nullptr;
    }
    wb->data = data;
    wb->size = size;
    wb->count = count;
    ks_xwb_name(data, size, wb->name);
    wb->entries = (wave_entry *)alloc_zeroed((size_t)count, sizeof(wave_entry));
    wb->ok = (uint8_t *)alloc_zeroed((size_t)count, 1);
    // These two arrays serve just the background decode. Without them the slot still works:
    // wave_take sees entries null and decodes on the calling thread.
    if (!wb->entries || !wb->ok) {
        ks_free(wb->entries);
        ks_free(wb->ok);
        wb->entries = nullptr;
        wb->ok = nullptr;
        return wb;  // entries decode on demand
    }
    // Started last, once the fields that decode_job reads are in place.
    ks_job_start(&wb->decode, decode_job, wb);
    return wb;
}

struct wave_wait {
    wave_bank_slot *wb;
    int32_t n;
};

// Progress counts finished waves, so wave n is ready once it exceeds n: wave 0 needs a progress of
// 1.
static int passed_entry(void *arg) {
    wave_wait *w = (wave_wait *)arg;
    return SDL_GetAtomicInt(&w->wb->progress) > w->n;
}

// The decoded entry, from the background job or decoded now; 0 when unusable.
static int wave_take(wave_bank_slot *wb, int32_t n, wave_entry *e) {
    memset(e, 0, sizeof *e);
    if (!wb->entries) {
        char err[128];
        if (ks_xwb_entry(wb->data, wb->size, n, e, err, sizeof err) == 0) return 1;
        fprintf(stderr, "se: %s wave %d: %s\n", wb->name, n, err);
        return 0;
    }
    wave_wait wait = {wb, n};
    ks_job_wait_for(&wb->decode, passed_entry, &wait);
    // The job may have ended early through cancel, so progress is tested again before ok[n] is
    // trusted.
    if (SDL_GetAtomicInt(&wb->progress) <= n || !wb->ok[n]) return 0;
    *e = wb->entries[n];
    // Zeroing the slot's copy hands the samples to the caller, who frees them with ks_wave_free.
    memset(&wb->entries[n], 0, sizeof wb->entries[n]);
    return 1;
}

static void wave_upload(wave_bank_slot *wb, int32_t n, const wave_entry *e) {
    // Clears any older error, so the check below speaks for alGenBuffers alone.
    alGetError();
    ALuint buf = 0;
    alGenBuffers(1, &buf);
    if (alGetError() != AL_NO_ERROR) return;
    ALenum format = e->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // Size in bytes of 16-bit samples: 1000 stereo frames make 4000.
    alBufferData(buf, format, e->pcm, (ALsizei)((int64_t)e->frames * e->channels * 2), e->rate);
    if (e->loop_length > 0 && ks_se_loop_points()) {
        // The extension takes a start and an end, not a length: start 100 with length 400 becomes
        // {100, 500}.
        ALint points[2] = {e->loop_start, e->loop_start + e->loop_length};
        alBufferiv(buf, AL_LOOP_POINTS_SOFT, points);
    }
    wb->buffer[n] = buf;
}

// rate[n] is the wave's state. The first call decodes and settles it, and later calls just read
// the answer.
int ks_sdbk_wave_prepare(wave_bank_slot *wb, int32_t n) {
    if (!wb || !wb->data || n < 0 || n >= wb->count) return 0;
    if (wb->rate[n] == 0) {
        wave_entry e;
        if (!wave_take(wb, n, &e)) {
            // Remembers the failure, so the wave is not decoded and reported again for each cue
            // that names it.
            wb->rate[n] = -1;
            return 0;
        }
        wb->frames[n] = e.frames;
        wb->rate[n] = e.rate;
        // Frames and rate are recorded even without an OpenAL context, because event_play times
        // tracks from them; the buffer then stays 0.
        if (ks_se_al()) wave_upload(wb, n, &e);
        ks_wave_free(&e);
    }
    return wb->rate[n] > 0;
}

void ks_sdbk_delete_buffers(void) {
    for (int i = 0; i < KS_SDBK_WAVE_SLOTS; i++) {
        wave_bank_slot *wb = &s_wb[i];
        // Sources must have released these buffers already; ks_se_shutdown deletes its sources
        // before calling.
        for (int32_t n = 0; wb->data && n < wb->count; n++) {
            if (wb->buffer[n]) alDeleteBuffers(1, &wb->buffer[n]);
            wb->buffer[n] = 0;
        }
    }
}

void ks_sdbk_resolve(const sound_bank *bank, wave_bank_slot *out[KS_SDBK_WAVE_SLOTS]) {
    int names = bank->wave_bank_count < 8 ? (int)bank->wave_bank_count : 8;
    for (int i = 0; i < KS_SDBK_WAVE_SLOTS; i++) {
        out[i] = nullptr;
        if (i >= names) continue;
        // bank_fits has checked that the whole name table lies inside the file, so this pointer
        // needs no further test.
        const char *name = (const char *)bank->data + bank->name_table + 16 * i;
        for (int s = 0; s < KS_SDBK_WAVE_SLOTS && !out[i]; s++)
            if (s_wb[s].data && strncmp(name, s_wb[s].name, 16) == 0) out[i] = &s_wb[s];
    }
}

void ks_sdbk_unload_all(void) {
    for (int n = 0; n < KS_SDBK_BANKS; n++) {
        ks_free(s_sdbk[n].data);
        memset(&s_sdbk[n], 0, sizeof s_sdbk[n]);
    }
    for (int i = 0; i < KS_SDBK_WAVE_SLOTS; i++) slot_drop(&s_wb[i]);
    for (int i = 0; i < KS_SDBK_LIST_ENTRIES; i++) {
        s_own[i] = nullptr;
        s_own_was[i] = {0, -1, nullptr, 0, 0};
    }
}

// ---- Sound-list entries ----

int32_t xb_SetColorRamEntry(const void *data, int32_t size, int32_t entry, int32_t bank) {
    if (entry < 0 || entry >= KS_SDBK_LIST_ENTRIES) return 0;
    // Repeating this for entry 0 replaces its three banks in place, since slot_register drops a
    // slot with the same address.
    if (entry == 0) {
        slot_register(D_007C5CE0, KS_SDBK_WB0_SIZE);
        slot_register(D_00881400, KS_SDBK_WB1_SIZE);
        slot_register(D_00B84200, KS_SDBK_WB2_SIZE);
        // The entry always gets bank 0 here, whereas s_entry below records whatever the caller
        // passed.
        s_slot[0] = {1, 0, (const uint8_t *)data, size, 0};
    } else {
        // Purging first stops the old voices and frees their slot before the new bank looks for
        // one. It also sets s_entry to -1, which is why the new word is stored at the end.
        if (s_slot[entry].in_use) xb_PurgeListEntry(entry);
        wave_bank_slot *wb = size > 0 ? slot_register((const uint8_t *)data, (uint32_t)size) : nullptr;
        int in_use = bank >= 1 && bank <= 20 && wb;
        s_slot[entry] = {in_use, bank, (const uint8_t *)data, size, 0};
        s_own_was[entry] = s_slot[entry];
        s_own[entry] = wb;
    }
    s_entry[entry] = bank;
    return 0;
}

int32_t xb_GetColorRamEntry(int32_t entry) {
    return entry >= 0 && entry < KS_SDBK_LIST_ENTRIES ? s_entry[entry] : -1;
}

void xb_ClearColorRamEntries(void) {
    for (int i = 0; i < KS_SDBK_LIST_ENTRIES; i++) s_entry[i] = -1;
}

void xb_PurgeListEntry(int32_t entry) {
    if (entry < 0 || entry >= KS_SDBK_LIST_ENTRIES) return;
    s_entry[entry] = -1;
    if (!s_slot[entry].in_use) return;
    // Ends whole voices of this entry while their wave bank still exists; slot_drop would silence
    // just the tracks that play from it.
    ks_se_stop_entry(entry);
    slot_drop(s_own[entry]);
    s_own[entry] = nullptr;
    s_slot[entry].in_use = 0;
}

static int entry_changed(int i) {
    const sound_list_entry *now = &s_slot[i], *was = &s_own_was[i];
    if (now->in_use != was->in_use || now->bank != was->bank) return 1;
    if (now->data != was->data || now->size != was->size) return 1;
    // Catches an entry whose fields match but whose slot does not, such as one in use whose
    // registration failed; the next restore tries it again.
    return (now->in_use != 0) != (s_own[i] != nullptr);
}

// The fighter wave-bank buffer is not part of the restored state, so a
// re-registration reads whatever that buffer holds now.
void ks_se_state_restored(void) {
    // Entry 0 is left out: its built-in banks have no s_own record to compare.
    for (int i = 1; i < KS_SDBK_LIST_ENTRIES; i++) {
        if (!entry_changed(i)) continue;
        // The old slot goes first, so that it is available to the registration below.
        if (s_own[i]) {
            ks_se_stop_entry(i);
            slot_drop(s_own[i]);
            s_own[i] = nullptr;
        }
        const sound_list_entry *e = &s_slot[i];
        if (e->in_use && e->data && e->size > 0) s_own[i] = slot_register(e->data, (uint32_t)e->size);
        s_own_was[i] = *e;
    }
}
