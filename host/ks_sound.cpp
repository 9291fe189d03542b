// Sound output and the console's stream players on OpenAL: four ADX players
// (archive music decoded in worker jobs, seamless queues, in-memory jingles)
// and the AIX player for the opening music. Without a device every call keeps
// its bookkeeping and nothing reaches OpenAL.
#include "ks_sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <SDL3/SDL.h>
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>

#include "ks_adx.h"
#include "ks_bytes.h"
#include "ks_files.h"
#include "ks_mem.h"
#include "ks_frame.h"
#include "ks_port.h"
#include "ks_sections.h"
#include "ks_se.h"

enum { KS_ADXT_PLAYERS = 4, AFS_FIRST_READ = 4096, AFS_READ_STEP = 65536 };

static const char k_opening_music[] = "KRV_E_OP.aix";

// Frames are paced at 59.5995 a second; this is the average period in
// seconds, so the streams neither starve nor pile up.
static const double k_frame_period = (16778666.0 + 7252606.0 / 8590909.0) * 1e-9;

struct adx_decode_job {
    job j;
    uint32_t offset;
    uint32_t size;
    uint8_t *read_buffer;  // the whole member
    uint32_t bytes_read;
    adx_decoder decoder;
    int16_t *pcm;
    std::atomic<int32_t> frames;
    std::atomic<int32_t> done;
    std::atomic<int32_t> cancel;
};

static KS_PORT_BSS ALCdevice *s_dev;
static KS_PORT_BSS ALCcontext *s_ctx;
static KS_PORT_BSS int32_t s_ready;
static KS_PORT_BSS adxt_player s_adxt[KS_ADXT_PLAYERS];
static KS_PORT_BSS stream_voice s_aixp;
static KS_PORT_BSS job s_aix_job;
static KS_PORT_BSS int32_t s_aix_job_started;
static KS_PORT_BSS pcm_entry s_aix_cache;
static KS_PORT_BSS int32_t s_aix_cache_ok;
static KS_PORT_BSS char s_aix_name[64];
static KS_PORT_BSS int16_t mix_buffer[KS_MIX_FRAMES * 2];
static KS_PORT_BSS int16_t s_out_buffer[KS_MIX_FRAMES * 2];
static KS_PORT_BSS int32_t s_debug;  // 0 unknown, 1 off, 2 on
static KS_PORT_BSS ks_sound_tap_fn s_tap;
static KS_PORT_BSS ALCdevice *s_given_dev;
static KS_PORT_BSS const ALCint *s_given_attributes;
// The stream thread and the game's thread share the players under one lock
// (SDL's mutexes are recursive): the game thread takes it in every player
// call, the pump and restore; the stream thread while it feeds the sources.
static KS_PORT_BSS SDL_Mutex *s_lock;
static KS_PORT_BSS SDL_Condition *s_feed_wake;
static KS_PORT_BSS SDL_Thread *s_feeder;
static KS_PORT_BSS int32_t s_feed_stop;
static KS_PORT_BSS int32_t s_feed_by_caller;

// ---- small helpers ---------------------------------------------------------

static int sound_debug(void) {
    if (s_debug == 0) s_debug = getenv("KS_SOUND_DEBUG") ? 2 : 1;
    return s_debug == 2;
}

static void debug_line(const char *format, ...) __attribute__((format(printf, 1, 2)));
static void debug_line(const char *format, ...) {
    if (!sound_debug()) return;
    char text[256];
    va_list ap;
    va_start(ap, format);
    vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    fprintf(stderr, "sound: frame %d: %s\n", (int)ks_port_frame, text);
}

static float volume_gain(int32_t v) { return v < -959 ? 0.0f : (float)pow(10.0, v / 200.0); }

double ks_sound_frames_per_frame(int32_t rate) { return (double)rate * k_frame_period; }

int ks_sound_ready(void) { return s_ready; }

void ks_sound_set_tap(ks_sound_tap_fn tap) { s_tap = tap; }

void ks_sound_use_device(void *device, const int32_t *context_attributes) {
    s_given_dev = (ALCdevice *)device;
    s_given_attributes = device ? (const ALCint *)context_attributes : nullptr;
}

static void sound_lock(void) { SDL_LockMutex(s_lock); }  // no lock yet: nothing to do
static void sound_unlock(void) { SDL_UnlockMutex(s_lock); }

void ks_sound_feed_by_caller(int32_t flag) { s_feed_by_caller = flag != 0; }

// ---- decode jobs -------------------------------------------------------------

static void decode_job_run(void *arg) {
    adx_decode_job *dj = (adx_decode_job *)arg;
    while (!dj->cancel.load()) {
        if (dj->bytes_read < dj->size) {
            uint32_t want = dj->size - dj->bytes_read;
            if (want > AFS_READ_STEP) want = AFS_READ_STEP;
            int64_t got = ks_afs_pread(dj->read_buffer + dj->bytes_read, want,
                                       (uint64_t)dj->offset + dj->bytes_read);
            if (got < 1) {
                fprintf(stderr, "sound: archive read failed at %u of %u bytes\n", dj->bytes_read, dj->size);
                dj->size = dj->bytes_read;
            } else {
                dj->bytes_read += (uint32_t)got;
            }
        }
        int final = dj->bytes_read >= dj->size;
        ks_adx_step(&dj->decoder, dj->read_buffer, dj->bytes_read, final, dj->pcm, -1);
        dj->frames.store(dj->decoder.decoded);
        if (dj->decoder.done) break;
        ks_job_progress();
    }
    dj->done.store(1);
    ks_job_progress();
}

static void decode_job_free(adx_decode_job *dj) {
    ks_free(dj->read_buffer);
    dj->~adx_decode_job();
    ks_free(dj);
}

static void decode_job_cancel(adx_decode_job *dj) {
    dj->cancel.store(1);
    ks_job_wait(&dj->j);
    decode_job_free(dj);
}

// Frees what the entry owns and empties it.
static void entry_release(pcm_entry *e) {
    if (e->job) decode_job_cancel(e->job);
    if (e->pcm && !e->borrowed) ks_free(e->pcm);
    memset(e, 0, sizeof *e);
}

// Opens archive member n as a stream decoding in the background.
static int entry_open_member(pcm_entry *e, int32_t member) {
    memset(e, 0, sizeof *e);
    int32_t start = 0, size = 0;
    if (ks_afs_member(member, &start, &size) != 0 || size <= 0) {
        fprintf(stderr, "sound: archive member %d unreadable\n", member);
        return -1;
    }
    // The table entry comes from the archive: a size past its end (up to
    // 2 GiB) is cut to the bytes that are there before any buffer is sized.
    uint64_t archive = ks_afs_size();
    if ((uint64_t)(uint32_t)start >= archive) {
        fprintf(stderr, "sound: archive member %d unreadable\n", member);
        return -1;
    }
    uint32_t usize = (uint32_t)size;
    if ((uint64_t)(uint32_t)start + usize > archive) {
        usize = (uint32_t)(archive - (uint32_t)start);
        fprintf(stderr, "sound: archive member %d runs past the archive's end; %u of %d bytes there\n", member,
                usize, size);
    }
    uint8_t *buf = (uint8_t *)ks_alloc(usize);
    if (!buf) {
        fprintf(stderr, "sound: archive member %d unreadable\n", member);
        return -1;
    }
    uint32_t first = usize < (uint32_t)AFS_FIRST_READ ? usize : (uint32_t)AFS_FIRST_READ;
    if (ks_afs_pread(buf, first, (uint32_t)start) != (int64_t)first) {
        fprintf(stderr, "sound: archive member %d unreadable\n", member);
        ks_free(buf);
        return -1;
    }
    adx_decoder d;
    char err[64] = "";
    int16_t *pcm = nullptr;
    int opened = ks_adx_open(buf, first, &d, err, sizeof err) == 0;
    if (opened && ks_adx_bound(&d, usize) == 0) {
        ks_set_err(err, sizeof err, "adx end");
    } else if (opened) {
        uint64_t bytes = (uint64_t)d.total * (uint64_t)d.channels * sizeof(int16_t);
        pcm = (int16_t *)ks_alloc((size_t)bytes);
        if (!pcm) ks_set_err(err, sizeof err, "adx memory");
    }
    if (!pcm) {
        fprintf(stderr,
                "sound: archive member %d (%u bytes, starts %02X %02X %02X %02X) is not a playable ADX: %s\n",
                member, usize, buf[0], first > 1 ? buf[1] : 0, first > 2 ? buf[2] : 0, first > 3 ? buf[3] : 0,
                err);
        ks_free(buf);
        return -1;
    }
    adx_decode_job *dj = new (ks_alloc(sizeof(adx_decode_job))) adx_decode_job();
    dj->offset = (uint32_t)start;
    dj->size = usize;
    dj->read_buffer = buf;
    dj->bytes_read = first;
    dj->decoder = d;
    dj->pcm = pcm;
    e->pcm = pcm;
    e->channels = d.channels;
    e->rate = d.rate;
    e->frames = d.total;
    e->loop = d.loop;
    e->loop_start = d.loop_start;
    e->loop_end = d.loop_end;
    e->job = dj;
    ks_job_start(&dj->j, decode_job_run, dj);
    return 0;
}

// A whole decode becomes the entry's own PCM.
static void entry_take_pcm(pcm_entry *e, const adx_pcm *r) {
    e->pcm = r->pcm;
    e->channels = r->channels;
    e->rate = r->rate;
    e->frames = r->frames;
    e->loop = r->loop;
    e->loop_start = r->loop_start;
    e->loop_end = r->loop_end;
}

// Takes the decoding job's final count and loop once it is done.
static void entry_finish_job(pcm_entry *e) {
    adx_decode_job *dj = e->job;
    ks_job_wait(&dj->j);
    ks_adx_final(&dj->decoder, &e->frames, &e->loop, &e->loop_start, &e->loop_end);
    if (e->ignore_loop) e->loop = e->loop_start = e->loop_end = 0;
    decode_job_free(dj);
    e->job = nullptr;
}

extern "C" uint8_t __data_start[], _end[];

// The byte span of an in-memory ADX. The call gives no size, so the header
// decides; the span never reaches past the end of the memory region it lies in.
static uint64_t memory_adx_span(const uint8_t *p) {
    uint64_t groups = ((uint64_t)ks_bytes_be32(p + 12) + 31) >> 5;
    uint64_t span = (uint64_t)p[5] * p[7] * (groups + 1) + ks_bytes_be16(p + 2) + 4;
    uint8_t *arena = nullptr;
    uint64_t used = 0;
    ks_arena_extent(&arena, &used);
    const uint8_t *limit = nullptr;
    if (arena && p >= arena && p < arena + used) limit = arena + used;
    else if (p >= __data_start && p < _end) limit = _end;
    if (limit && span > (uint64_t)(limit - p)) span = (uint64_t)(limit - p);
    return span;
}

// Checks and decodes an in-memory ADX whole; 0, or -1 (logged).
static int entry_decode_memory(pcm_entry *e, const void *adx) {
    memset(e, 0, sizeof *e);
    const uint8_t *p = (const uint8_t *)adx;
    char err[64] = "";
    adx_pcm r;
    if (p && p[0] == 0x80 && p[1] == 0x00 && p[5] && p[7] &&
        ks_adx_decode(p, (size_t)memory_adx_span(p), &r, err, sizeof err) == 0) {
        entry_take_pcm(e, &r);
        return 0;
    }
    if (p) fprintf(stderr, "sound: in-memory ADX starts %02X %02X %02X %02X\n", p[0], p[1], p[2], p[3]);
    return -1;
}

int ks_sound_aix_load_from(const char *folder, const char *name, pcm_entry *out) {
    memset(out, 0, sizeof *out);
    char path[4096];
    snprintf(path, sizeof path, "%s/data/audio/%s", folder, name);
    FILE *f = fopen(path, "rbe");
    if (!f) {
        fprintf(stderr, "sound: %s missing\n", path);
        return -1;
    }
    fseek(f, 0, SEEK_END);
    long size = ftell(f);
    fseek(f, 0, SEEK_SET);
    uint8_t *data = size > 0 ? (uint8_t *)ks_alloc((size_t)size) : nullptr;
    size_t got = data ? fread(data, 1, (size_t)size, f) : 0;
    fclose(f);
    adx_pcm r;
    char err[64] = "aix header";
    int rc = data && got == (size_t)size ? ks_aix_decode(data, got, &r, err, sizeof err) : -1;
    ks_free(data);
    if (rc != 0) {
        fprintf(stderr, "sound: %s: %s\n", name, err);
        return -1;
    }
    entry_take_pcm(out, &r);
    return 0;
}

static int aix_load(const char *name, pcm_entry *out) {
    char dir[4096];
    if (ks_exe_dir(dir, sizeof dir) != 0) dir[0] = 0;
    return ks_sound_aix_load_from(dir, name, out);
}

static void aix_preload_run(void *) { s_aix_cache_ok = aix_load(k_opening_music, &s_aix_cache) == 0; }

// The opening music: the preloaded copy (borrowed) or a fresh load.
static int entry_open_aix(pcm_entry *e, const char *name) {
    memset(e, 0, sizeof *e);
    if (strcmp(name, k_opening_music) == 0 && s_aix_job_started) {
        ks_job_wait(&s_aix_job);
        if (!s_aix_cache_ok) return -1;
        *e = s_aix_cache;
        e->borrowed = 1;
        return 0;
    }
    return aix_load(name, e);
}

// ---- voices ---------------------------------------------------------------

static void voice_make_source(stream_voice *v) {
    if (v->source || !s_ready) return;
    alGenSources(1, &v->source);
    alGenBuffers(KS_VOICE_BUFFERS, v->buffers);
    for (int i = 0; i < KS_VOICE_BUFFERS; i++) v->free_buffers[i] = v->buffers[i];
    v->free_count = KS_VOICE_BUFFERS;
    alSourcef(v->source, AL_GAIN, v->gain);
}

// The output goes on from the play head, with nothing on the source ahead of it.
static void voice_output_from_head(stream_voice *v) {
    v->out_entry = 0;
    v->out_position = v->position;
    v->out_lead = 0;
}

// The slot of buffer b in v->buffers, or -1.
static int buffer_slot(const stream_voice *v, ALuint b) {
    for (int k = 0; k < KS_VOICE_BUFFERS; k++)
        if (v->buffers[k] == b) return k;
    return -1;
}

// Takes the buffers the source counts under which (AL_BUFFERS_QUEUED or
// AL_BUFFERS_PROCESSED) back onto the free stack, their frames off out_frames.
static void voice_unqueue(stream_voice *v, ALenum which) {
    ALint count = 0;
    alGetSourcei(v->source, which, &count);
    for (ALint i = 0; i < count && v->free_count < KS_VOICE_BUFFERS; i++) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v->source, 1, &b);
        int k = buffer_slot(v, b);
        if (k >= 0) v->out_frames -= v->buffer_frames[k];
        v->free_buffers[v->free_count++] = b;
    }
}

// Stops the source and takes every queued buffer back.
static void voice_flush_source(stream_voice *v) {
    voice_output_from_head(v);
    if (!v->source) return;
    alSourceStop(v->source);
    voice_unqueue(v, AL_BUFFERS_QUEUED);
    v->out_frames = 0;
    v->playing = 0;
}

// Releases the members the output opened past the queue.
static void voice_drop_ahead(stream_voice *v) {
    for (int i = 0; i < v->ahead_count && i < KS_VOICE_AHEAD; i++) entry_release(&v->ahead[i]);
    v->ahead_count = 0;
    v->ahead_passed = 0;
    v->ahead_refused = 0;
}

static void voice_stop(stream_voice *v, int keep_paused) {
    v->active = v->ended = v->kind = 0;
    if (!keep_paused) v->paused = 0;
    voice_flush_source(v);
    entry_release(&v->entry);
    voice_drop_ahead(v);
}

// A stream that cannot play (unreadable, not ADX, too many channels) counts
// as ended at once: screens wait for the music or voice to end before going
// on, and a damaged member must not hold them for ever.
static void voice_cannot_play(stream_voice *v) { v->ended = 1; }

static void voice_start(stream_voice *v) {
    voice_make_source(v);
    if (!v->entry.pcm) {
        voice_cannot_play(v);
        return;
    }
    if (v->entry.channels > 2) {
        fprintf(stderr, "sound: %d channels; only mono and stereo play\n", v->entry.channels);
        voice_cannot_play(v);
        return;
    }
    v->active = 1;
    v->ended = 0;
    v->carry = 0;
    voice_output_from_head(v);
    if (v->source) alSourcef(v->source, AL_GAIN, v->gain);
}

static void voice_drop_queue(stream_voice *v) {
    // Sound of the dropped entries already on the source would play on.
    if (v->out_entry > 0) voice_flush_source(v);
    for (int i = 0; i < v->queue_count && i < KS_VOICE_QUEUE; i++) entry_release(&v->queue[i]);
    v->queue_count = 0;
    voice_drop_ahead(v);
}

// The stream in play order: 0 the entry, then the queue, then the members
// opened ahead; null past its end.
static pcm_entry *chain_entry(stream_voice *v, int32_t ix) {
    int32_t queued = v->queue_count < KS_VOICE_QUEUE ? v->queue_count : KS_VOICE_QUEUE;
    if (ix == 0) return &v->entry;
    if (ix > 0 && ix <= queued) return &v->queue[ix - 1];
    int32_t a = ix - 1 - queued;
    if (a >= 0 && a < v->ahead_count && a < KS_VOICE_AHEAD) return &v->ahead[a];
    return nullptr;
}

// The member last in the game's queue (or playing when none is queued), or -1.
static int32_t last_queued(const stream_voice *v) {
    if (v->queue_count > 0) return (int32_t)v->queue_files[v->queue_count - 1];
    return v->kind == 1 ? (int32_t)v->file : -1;
}

// The member the segment runs give after member m, or -1.
static int32_t run_successor(const stream_voice *v, int32_t m) {
    for (int k = 0; k < KS_VOICE_RUNS; k++) {
        const int32_t *r = v->runs[(v->run_next + KS_VOICE_RUNS - 1 - k) % KS_VOICE_RUNS];
        if (r[1] <= 0 || m < r[0] || m > r[1]) continue;
        return m < r[1] ? m + 1 : r[2];
    }
    return -1;
}

// Sample frames the stream holds past the output's place, as far as it is
// known; a looping entry holds them without end.
static int64_t frames_past_output(stream_voice *v) {
    if (v->out_entry == 0 && v->entry.loop && v->loop_switch) return INT64_MAX;
    int64_t n = -(int64_t)v->out_position;
    for (int32_t ix = v->out_entry; pcm_entry *e = chain_entry(v, ix); ix++) n += e->frames;
    return n;
}

// Opens the members the output will reach before the game queues them, by
// the segment runs, until the stream holds KS_VOICE_AHEAD_MS past the
// output's place. Only with a source: without one the output is the play head.
static void voice_plan_ahead(stream_voice *v) {
    if (!v->source || !v->seamless || !v->active || !v->entry.pcm) return;
    int64_t want = (int64_t)v->entry.rate * KS_VOICE_AHEAD_MS / 1000;
    while (v->ahead_count < KS_VOICE_AHEAD && frames_past_output(v) < want) {
        int32_t last = v->ahead_count + v->ahead_passed > 0 ? v->ahead_last : last_queued(v);
        int32_t next = last < 0 ? -1 : run_successor(v, last);
        if (next < 0 || v->ahead_refused == next + 1) return;
        if (entry_open_member(&v->ahead[v->ahead_count], next) != 0) {
            v->ahead_refused = next + 1;  // said once; the game's own entry says it again
            return;
        }
        v->ahead_files[v->ahead_count++] = (uint32_t)next;
        v->ahead_last = next;
    }
}

// Releases the members opened ahead that the output has played out: the
// game's thread alone frees, and only what the output has left.
static void voice_prune_ahead(stream_voice *v) {
    int32_t queued = v->queue_count < KS_VOICE_QUEUE ? v->queue_count : KS_VOICE_QUEUE;
    while (v->ahead_count > 0 && v->out_entry > queued + 1) {
        entry_release(&v->ahead[0]);
        for (int i = 1; i < v->ahead_count; i++) {
            v->ahead[i - 1] = v->ahead[i];
            v->ahead_files[i - 1] = v->ahead_files[i];
        }
        v->ahead_count--;
        memset(&v->ahead[v->ahead_count], 0, sizeof v->ahead[0]);
        v->ahead_passed++;
        v->out_entry--;
    }
}

// The game queues member m: the member opened ahead for it is taken as it
// is (decoded or decoding, and where the output stands in play order). Any
// other member means the music changes: the members opened ahead are
// dropped, and an output already past the queue goes on with m next, after
// what its source holds. 1 when m was taken from ahead.
static int voice_queue_from_ahead(stream_voice *v, int32_t ix, int32_t m) {
    if (v->ahead_passed > 0 && m == run_successor(v, last_queued(v))) {
        v->ahead_passed--;  // played already: the queue grows in front of the output
        v->out_entry++;
        return 0;
    }
    if (v->ahead_passed == 0 && v->ahead_count > 0 && (int32_t)v->ahead_files[0] == m) {
        v->queue[ix] = v->ahead[0];
        for (int i = 1; i < v->ahead_count; i++) {
            v->ahead[i - 1] = v->ahead[i];
            v->ahead_files[i - 1] = v->ahead_files[i];
        }
        v->ahead_count--;
        memset(&v->ahead[v->ahead_count], 0, sizeof v->ahead[0]);
        return 1;
    }
    if (v->out_entry > ix) {
        v->out_entry = ix + 1;
        v->out_position = 0;
    }
    voice_drop_ahead(v);
    return 0;
}

// Moves the first queued entry onto the voice. Only the finished entry is
// released: the source keeps its queued buffers so no sample is lost at the seam.
static int voice_take_next(stream_voice *v) {
    entry_release(&v->entry);
    v->entry = v->queue[0];
    uint32_t file = v->queue_files[0];
    for (int i = 1; i < v->queue_count; i++) {
        v->queue[i - 1] = v->queue[i];
        v->queue_files[i - 1] = v->queue_files[i];
    }
    v->queue_count--;
    memset(&v->queue[v->queue_count], 0, sizeof v->queue[0]);
    v->queue_files[v->queue_count] = 0;
    // The output was at the end of the finished entry or in the queue.
    if (v->out_entry > 0) v->out_entry--;
    else v->out_position = 0;
    v->kind = 0;
    if (!v->entry.pcm) return 0;
    v->file = file;
    v->entry.loop = 0;
    v->entry.ignore_loop = 1;
    v->position = 0;
    v->kind = 1;
    v->from_queue = 1;
    return 1;
}

struct job_target {
    adx_decode_job *dj;
    int32_t frame;
};

static int job_reached(void *arg) {
    job_target *t = (job_target *)arg;
    return t->dj->frames.load() > t->frame || t->dj->done.load();
}

// Copies up to room frames of e from *position into dst, short of end and,
// while decoding runs, of the frames published so far; advances *position
// and gives the frames copied.
static int32_t entry_copy(const pcm_entry *e, int32_t end, int32_t *position, int16_t *dst, int32_t room) {
    int32_t avail = end;
    // One read of the published count: the decoder may publish more between
    // two, and a second, larger one could carry the copy past end.
    if (e->job) {
        int32_t published = e->job->frames.load();
        if (avail > published) avail = published;
    }
    int32_t n = room;
    if (n > avail - *position) n = avail - *position;
    if (n <= 0) return 0;
    memcpy(dst, e->pcm + (size_t)*position * e->channels, (size_t)n * e->channels * sizeof(int16_t));
    *position += n;
    return n;
}

// Gathers this frame's frames of the stream into mix_buffer.
static int32_t voice_gather(stream_voice *v) {
    double x = ks_sound_frames_per_frame(v->entry.rate) + v->carry;
    double whole = floor(x);
    int32_t want = whole > (double)KS_MIX_FRAMES ? (int32_t)KS_MIX_FRAMES : (int32_t)whole;
    v->carry = x - want;
    int32_t gathered = 0;
    while (gathered < want && v->entry.pcm) {
        pcm_entry *e = &v->entry;
        if (e->job && !e->job->done.load() && e->job->frames.load() <= v->position + (want - gathered)) {
            job_target t = {e->job, v->position + (want - gathered)};
            // The stream thread feeds the sources on meanwhile; nothing but
            // this thread changes the entries.
            sound_unlock();
            ks_job_wait_for(&e->job->j, job_reached, &t);
            sound_lock();
        }
        if (e->job && e->job->done.load()) entry_finish_job(e);
        int32_t end = (e->loop && v->loop_switch) ? e->loop_end : e->frames;
        // The wait above comes round again when the published frames do not
        // cover this frame.
        gathered += entry_copy(e, end, &v->position, mix_buffer + (size_t)gathered * e->channels, want - gathered);
        if (v->position < end) continue;
        if (e->loop && v->loop_switch) v->position = e->loop_start;
        else if (!v->seamless || v->queue_count <= 0 || !voice_take_next(v)) break;
    }
    if (gathered < want) {
        v->active = 0;
        v->ended = 1;
        debug_line("voice %p ended", (void *)v);
    }
    return gathered;
}

// Whether entry e may follow what the output has gathered (got frames so far
// in this buffer, the source holding out_frames): one source plays one format.
static int output_takes_format(stream_voice *v, const pcm_entry *e, int32_t got) {
    if (e->channels < 1 || e->channels > 2) return 0;
    if (got == 0 && v->out_frames == 0) {
        v->out_channels = e->channels;
        v->out_rate = e->rate;
        return 1;
    }
    return e->channels == v->out_channels && e->rate == v->out_rate;
}

// Copies up to max frames from the output's place into s_out_buffer, walking
// loops and seamless seams as the play head will; it stops where the stream
// is not decoded yet, ends, or changes its format. A queued entry plays once.
static int32_t output_gather(stream_voice *v, int32_t max) {
    int32_t got = 0;
    while (got < max) {
        int32_t ix = v->out_entry;
        pcm_entry *e = chain_entry(v, ix);
        if (!e || !e->pcm || !output_takes_format(v, e, got)) break;
        int looping = ix == 0 && e->loop && v->loop_switch;
        int32_t end = looping ? e->loop_end : e->frames;
        // The entry is the game thread's: a finished decode's count (which
        // may fall short of the header's) is read, never taken over here.
        if (e->job && e->job->done.load()) {
            int32_t published = e->job->frames.load();
            if (end > published) end = published;
        }
        got += entry_copy(e, end, &v->out_position, s_out_buffer + (size_t)got * e->channels, max - got);
        // Short of the end, either this buffer is full or the decoding has
        // published no more yet.
        if (v->out_position < end) break;
        if (looping) {
            v->out_position = e->loop_start;
            continue;
        }
        pcm_entry *next = chain_entry(v, ix + 1);
        if (!v->seamless || !next || !next->pcm) break;
        v->out_entry = ix + 1;
        v->out_position = 0;
    }
    return got;
}

static void voice_queue_buffer(stream_voice *v, int32_t frames) {
    ALuint b = v->free_buffers[--v->free_count];
    alBufferData(b, v->out_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, s_out_buffer,
                 frames * v->out_channels * 2, v->out_rate);
    alSourceQueueBuffers(v->source, 1, &b);
    int k = buffer_slot(v, b);
    if (k >= 0) v->buffer_frames[k] = frames;
    v->out_frames += frames;
    v->out_lead += frames;
}

// Feeds the source: first what the play head has passed and the source does
// not hold yet, then, a paced frame's worth at a time, sound ahead of it until
// the source holds KS_VOICE_LEAD_MS of it. The source then plays on through a
// long frame, and the music starts with its lead in the first frame. Without
// a free buffer the frames the play head passed are dropped.
static void voice_send(stream_voice *v) {
    if (!v->source) {
        voice_output_from_head(v);
        return;
    }
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (v->playing) {
        voice_unqueue(v, AL_BUFFERS_PROCESSED);  // the buffers it has played
        if (state == AL_STOPPED) v->playing = 0;
    }
    ALint offset = 0;
    if (v->playing) alGetSourcei(v->source, AL_SAMPLE_OFFSET, &offset);
    int32_t rate = v->out_frames > 0 ? v->out_rate : v->entry.rate;
    int32_t chunk = (int32_t)ks_sound_frames_per_frame(rate);
    chunk = chunk < 1 ? 1 : chunk > KS_MIX_FRAMES ? KS_MIX_FRAMES : chunk;
    int64_t ahead = (int64_t)v->out_frames - offset, target = (int64_t)rate * KS_VOICE_LEAD_MS / 1000;
    while (v->free_count > 0) {
        int64_t want = v->out_lead < 0 ? -(int64_t)v->out_lead : 0;
        if (ahead < target && want < chunk) want = chunk;
        if (want <= 0) break;
        int32_t n = output_gather(v, want < chunk ? (int32_t)want : chunk);
        if (n <= 0) break;
        voice_queue_buffer(v, n);
        ahead += n;
    }
    if (v->out_lead < 0) voice_output_from_head(v);
    // A source starts, and starts again after running dry, once it holds
    // three paced frames' worth of sound (the lead gives it that in the frame
    // a stream starts), or once the stream has ended with anything queued:
    // buffers cut short where the decoded or queued sound ends would start
    // it with too little to play on.
    int32_t queued = KS_VOICE_BUFFERS - v->free_count;
    if (!v->playing && (ahead >= 3 * (int64_t)chunk || (!v->active && queued >= 1))) {
        alSourcePlay(v->source);
        v->playing = 1;
    }
}

static void voice_pump(stream_voice *v) {
    if (!v->active || v->paused) return;
    int32_t gathered = voice_gather(v);
    if (s_tap) s_tap(v, mix_buffer, gathered);
    v->out_lead -= gathered;
    voice_prune_ahead(v);
    voice_plan_ahead(v);
    voice_send(v);
}

static void voice_feed(stream_voice *v) {
    if (v->active && !v->paused && v->source) voice_send(v);
}

static void feed_all(void) {
    for (int i = 0; i < KS_ADXT_PLAYERS; i++) voice_feed(&s_adxt[i].voice);
    voice_feed(&s_aixp);
}

void ks_sound_feed(void) {
    sound_lock();
    feed_all();
    sound_unlock();
}

// The stream thread: feeds the sources as the device plays them, whether or
// not the game's frames come; it sleeps between feeds.
static int feeder_main(void *) {
    sound_lock();
    while (!s_feed_stop) {
        feed_all();
        SDL_WaitConditionTimeout(s_feed_wake, s_lock, KS_SOUND_FEED_MS);
    }
    sound_unlock();
    return 0;
}

static void feeder_start(void) {
    if (s_feeder || s_given_dev || s_feed_by_caller || !s_lock) return;
    if (!s_feed_wake) s_feed_wake = SDL_CreateCondition();
    if (!s_feed_wake) return;
    s_feed_stop = 0;
    s_feeder = SDL_CreateThread(feeder_main, "kse sound", nullptr);
    if (!s_feeder) fprintf(stderr, "sound: no stream thread (%s); the streams are fed once a frame\n", SDL_GetError());
}

static void feeder_stop(void) {
    if (!s_feeder) return;
    sound_lock();
    s_feed_stop = 1;
    SDL_SignalCondition(s_feed_wake);
    sound_unlock();
    SDL_WaitThread(s_feeder, nullptr);
    s_feeder = nullptr;
}

static void voice_finish_decoding(stream_voice *v) {
    if (v->entry.job) entry_finish_job(&v->entry);
    for (int i = 0; i < v->queue_count && i < KS_VOICE_QUEUE; i++)
        if (v->queue[i].job) entry_finish_job(&v->queue[i]);
    for (int i = 0; i < v->ahead_count && i < KS_VOICE_AHEAD; i++)
        if (v->ahead[i].job) entry_finish_job(&v->ahead[i]);
}

void ks_sound_finish_decoding(void) {
    sound_lock();
    for (int i = 0; i < KS_ADXT_PLAYERS; i++) voice_finish_decoding(&s_adxt[i].voice);
    voice_finish_decoding(&s_aixp);
    sound_unlock();
}

void ks_sound_pump(void) {
    sound_lock();
    for (int i = 0; i < KS_ADXT_PLAYERS; i++) voice_pump(&s_adxt[i].voice);
    voice_pump(&s_aixp);
    sound_unlock();
}

void ks_sound_pause(int32_t flag) {
    if (!s_ready || !alcIsExtensionPresent(s_dev, "ALC_SOFT_pause_device")) return;
    typedef void(ALC_APIENTRY * pause_fn)(ALCdevice *);
    pause_fn fn = (pause_fn)alcGetProcAddress(s_dev, flag ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT");
    if (fn) fn(s_dev);
}

// ---- device -----------------------------------------------------------------

int32_t xb_CreateDirectSound(void) {
    if (!s_aix_job_started) {
        s_aix_job_started = 1;
        ks_job_start(&s_aix_job, aix_preload_run, nullptr);
    }
    if (!s_lock) s_lock = SDL_CreateMutex();
    if (s_ready) return 1;
    s_dev = s_given_dev ? s_given_dev : alcOpenDevice(nullptr);
    s_ctx = s_dev ? alcCreateContext(s_dev, s_given_attributes) : nullptr;
    if (!s_ctx || !alcMakeContextCurrent(s_ctx)) {
        if (s_ctx) alcDestroyContext(s_ctx);
        if (s_dev) alcCloseDevice(s_dev);
        s_ctx = nullptr;
        s_dev = nullptr;
        fprintf(stderr, "sound: no OpenAL device; the game runs silent\n");
        return 1;
    }
    s_ready = 1;
    feeder_start();
    return 1;
}

void ks_sound_shutdown(void) {
    if (!s_ready) return;
    feeder_stop();
    sound_lock();
    for (int i = 0; i < KS_ADXT_PLAYERS; i++) {
        voice_stop(&s_adxt[i].voice, 0);
        voice_drop_queue(&s_adxt[i].voice);
    }
    voice_stop(&s_aixp, 0);
    sound_unlock();
    if (s_aix_job_started) ks_job_wait(&s_aix_job);
    entry_release(&s_aix_cache);
    s_aix_cache_ok = 0;
    ks_se_shutdown();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s_ctx);
    alcCloseDevice(s_dev);
    if (s_dev == s_given_dev) ks_sound_use_device(nullptr, nullptr);
    s_ctx = nullptr;
    s_dev = nullptr;
    s_ready = 0;
}

void *XPhysicalAlloc(uint32_t size, uint32_t max_address, uint32_t alignment, uint32_t protect) {
    return ks_arena_alloc(size, alignment ? alignment : 16);
}

// ---- ADX players --------------------------------------------------------------

void ADXT_Init(void) {}
void ADXT_Finish(void) {}
void ADXT_SetOutputMono(int32_t flag) {}
void ADXT_ClearErrCode(ADXT h) {}

ADXT ADXT_Create(int32_t max_channels, void *work, int32_t work_size) {
    sound_lock();
    for (int i = 0; i < KS_ADXT_PLAYERS; i++) {
        adxt_player *p = &s_adxt[i];
        if (p->in_use) continue;
        p->in_use = 1;
        stream_voice *v = &p->voice;
        v->gain = 1.0f;
        voice_make_source(v);
        entry_release(&v->entry);
        v->loop_switch = 1;
        v->gain = 1.0f;
        v->queue_count = 0;
        v->seamless = 0;
        sound_unlock();
        return p;
    }
    sound_unlock();
    fprintf(stderr, "sound: no free ADXT handle\n");
    return nullptr;
}

void ADXT_Destroy(ADXT h) {
    if (!h) return;
    sound_lock();
    voice_stop(&h->voice, 0);
    voice_drop_queue(&h->voice);
    h->in_use = 0;
    sound_unlock();
}

void ADXT_Stop(ADXT h) {
    if (!h) return;
    debug_line("ADXT_Stop %p", (void *)h);
    sound_lock();
    voice_stop(&h->voice, 0);
    h->voice.seamless = 0;
    sound_unlock();
}

static void voice_start_member(stream_voice *v, int32_t member) {
    voice_stop(v, 1);
    v->seamless = 0;
    if (entry_open_member(&v->entry, member) != 0) {
        voice_cannot_play(v);
        return;
    }
    v->kind = 1;
    v->file = (uint32_t)member;
    v->position = 0;
    v->from_queue = 0;
    voice_start(v);
}

void ADXT_StartAfs(ADXT h, int32_t dir, int32_t member) {
    if (!h) return;
    debug_line("ADXT_StartAfs %p file %d", (void *)h, member);
    sound_lock();
    voice_start_member(&h->voice, member);
    sound_unlock();
}

static void voice_start_memory(stream_voice *v, const void *adx) {
    voice_stop(v, 1);
    v->seamless = 0;
    if (entry_decode_memory(&v->entry, adx) != 0) {
        voice_cannot_play(v);
        return;
    }
    v->kind = 2;
    v->memory = adx;
    v->position = 0;
    voice_start(v);
}

void ADXT_StartMem(ADXT h, const void *adx) {
    if (!h) return;
    debug_line("ADXT_StartMem %p", (void *)h);
    sound_lock();
    voice_start_memory(&h->voice, adx);
    sound_unlock();
}

int32_t ADXT_EntryAfs(ADXT h, int32_t dir, int32_t member) {
    if (!h) return 0;
    stream_voice *v = &h->voice;
    debug_line("ADXT_EntryAfs %p file %d (%d queued)", (void *)h, member, v->queue_count);
    if (v->queue_count >= KS_VOICE_QUEUE) return KS_VOICE_QUEUE;
    sound_lock();
    int32_t ix = v->queue_count;
    if (!voice_queue_from_ahead(v, ix, member)) entry_open_member(&v->queue[ix], member);
    v->queue_files[ix] = (uint32_t)member;
    v->queue_count++;
    sound_unlock();
    return ix;
}

void ADXT_ResetEntry(ADXT h) {
    if (!h) return;
    sound_lock();
    voice_drop_queue(&h->voice);
    sound_unlock();
}

void ks_sound_segment_run(ADXT h, int32_t first, int32_t last, int32_t loop) {
    if (!h || last <= 0 || first > last || loop < first || loop > last) return;
    sound_lock();
    stream_voice *v = &h->voice;
    int known = 0;
    for (int k = 0; k < KS_VOICE_RUNS; k++)
        known |= v->runs[k][0] == first && v->runs[k][1] == last && v->runs[k][2] == loop;
    if (!known) {
        int32_t *r = v->runs[v->run_next];
        r[0] = first;
        r[1] = last;
        r[2] = loop;
        v->run_next = (v->run_next + 1) % KS_VOICE_RUNS;
    }
    sound_unlock();
}

int32_t ADXT_GetNumFiles(ADXT h) { return h ? h->voice.queue_count : 0; }

void ADXT_StartSeamless(ADXT h) {
    if (!h) return;
    stream_voice *v = &h->voice;
    debug_line("ADXT_StartSeamless %p (%d queued)", (void *)h, v->queue_count);
    sound_lock();
    voice_stop(v, 1);
    v->seamless = 1;
    if (v->queue_count > 0 && voice_take_next(v)) voice_start(v);
    sound_unlock();
}

int32_t ADXT_GetStat(ADXT h) {
    if (!h) return 0;
    return h->voice.active ? 3 : h->voice.ended ? 5 : 0;
}

static void voice_pause(stream_voice *v, int32_t flag) {
    sound_lock();
    v->paused = flag != 0;
    if (v->source && v->playing) {
        if (flag) alSourcePause(v->source);
        else alSourcePlay(v->source);
    }
    sound_unlock();
}

void ADXT_Pause(ADXT h, int32_t flag) {
    if (!h) return;
    debug_line("ADXT_Pause %p %d", (void *)h, flag);
    voice_pause(&h->voice, flag);
}

int32_t ADXT_GetStatPause(ADXT h) { return h ? h->voice.paused : 0; }

static void voice_set_volume(stream_voice *v, int32_t volume) {
    sound_lock();
    v->gain = volume_gain(volume);
    if (v->source) alSourcef(v->source, AL_GAIN, v->gain);
    sound_unlock();
}

void ADXT_SetOutVol(ADXT h, int32_t volume) {
    if (!h) return;
    debug_line("ADXT_SetOutVol %p %d", (void *)h, volume);
    voice_set_volume(&h->voice, volume);
}

// ---- AIX player -------------------------------------------------------------

void AIXP_Init(void) {}
void AIXP_Finish(void) {}

AIXP AIXP_Create(int32_t max_tracks, int32_t max_channels, void *work, int32_t work_size) {
    sound_lock();
    s_aixp.gain = 1.0f;
    voice_make_source(&s_aixp);
    s_aixp.loop_switch = 1;
    s_aixp.gain = 1.0f;
    sound_unlock();
    return &s_aixp;
}

// The AIX file is read and decoded whole (or the preload waited for)
// without the lock: the stopped voice is not fed meanwhile, the others are.
void xb_aixp_StartFnameSurround(AIXP h, const char *name) {
    debug_line("AIXP start %s", name);
    stream_voice *v = &s_aixp;
    sound_lock();
    voice_stop(v, 1);
    sound_unlock();
    pcm_entry e;
    int opened = name && entry_open_aix(&e, name) == 0;
    sound_lock();
    if (!opened) {
        voice_cannot_play(v);
    } else {
        v->entry = e;
        snprintf(s_aix_name, sizeof s_aix_name, "%s", name);
        v->kind = 3;
        v->position = 0;
        voice_start(v);
    }
    sound_unlock();
}

void AIXP_Stop(AIXP h) {
    debug_line("AIXP_Stop");
    sound_lock();
    voice_stop(&s_aixp, 0);
    sound_unlock();
}

int32_t AIXP_GetStat(AIXP h) { return s_aixp.active ? 2 : s_aixp.ended ? 3 : 0; }

void AIXP_SetLpSw(AIXP h, int32_t flag) {
    sound_lock();
    s_aixp.loop_switch = flag != 0;
    sound_unlock();
}

void AIXP_Pause(AIXP h, int32_t flag) { voice_pause(&s_aixp, flag); }

void AIXP_SetOutVolDolbyDigital(AIXP h, int32_t flag, int32_t volume) {
    if (flag == 0) voice_set_volume(&s_aixp, volume);
}

// ---- snapshot -----------------------------------------------------------------

size_t ks_sound_state_size(void) { return sizeof(sound_snapshot); }

static void player_save(const stream_voice *v, uint32_t in_use, sound_snapshot_player *p) {
    p->in_use = in_use;
    p->kind = v->kind;
    p->file = v->file;
    p->memory = (uint64_t)(uintptr_t)v->memory;
    p->from_queue = v->from_queue;
    p->position = v->position;
    p->carry = v->carry;
    p->active = v->active;
    p->ended = v->ended;
    p->paused = v->paused;
    p->loop_switch = v->loop_switch;
    p->gain = v->gain;
    memcpy(p->queue_files, v->queue_files, sizeof p->queue_files);
    p->queue_count = v->queue_count;
    p->seamless = v->seamless;
}

void ks_sound_state_save(void *dst) {
    sound_snapshot *s = (sound_snapshot *)dst;
    memset(s, 0, sizeof *s);
    for (int i = 0; i < KS_ADXT_PLAYERS; i++) player_save(&s_adxt[i].voice, s_adxt[i].in_use, &s->adx[i]);
    player_save(&s_aixp, 1, &s->aix);
    memcpy(s->aix_name, s_aix_name, sizeof s->aix_name);
}

static int same_stream(const stream_voice *v, const sound_snapshot_player *p, const char *aix_name) {
    if (!v->entry.pcm || v->kind != p->kind) return 0;
    switch (p->kind) {
    case 1: return v->file == p->file && v->from_queue == p->from_queue;
    case 2: return (uint64_t)(uintptr_t)v->memory == p->memory;
    case 3: return strncmp(s_aix_name, aix_name, sizeof s_aix_name) == 0;
    default: return 1;
    }
}

static void entry_rebuild(stream_voice *v, const sound_snapshot_player *p, const char *aix_name) {
    switch (p->kind) {
    case 1:
        if (entry_open_member(&v->entry, (int32_t)p->file) == 0 && p->from_queue) {
            v->entry.loop = 0;
            v->entry.ignore_loop = 1;
        }
        break;
    case 2:
        entry_decode_memory(&v->entry, (const void *)(uintptr_t)p->memory);
        break;
    case 3: {
        char name[65];
        memcpy(name, aix_name, 64);
        name[64] = 0;
        if (entry_open_aix(&v->entry, name) == 0) memcpy(s_aix_name, aix_name, sizeof s_aix_name);
        break;
    }
    default: break;
    }
}

static int32_t snapshot_queue_count(const sound_snapshot_player *p) {
    return p->queue_count < 0 ? 0 : p->queue_count > KS_VOICE_QUEUE ? KS_VOICE_QUEUE : p->queue_count;
}

static int same_queue(const stream_voice *v, const sound_snapshot_player *p) {
    return v->queue_count == snapshot_queue_count(p) &&
           memcmp(v->queue_files, p->queue_files, sizeof v->queue_files) == 0;
}

static void queue_restore(stream_voice *v, const sound_snapshot_player *p) {
    int32_t count = snapshot_queue_count(p);
    if (!same_queue(v, p)) {
        voice_drop_queue(v);
        for (int i = 0; i < count; i++) entry_open_member(&v->queue[i], (int32_t)p->queue_files[i]);
    }
    memcpy(v->queue_files, p->queue_files, sizeof v->queue_files);
    v->queue_count = count;
    v->seamless = p->seamless;
}

// Member m of the snapshot's stream in play order: 0 its entry, then its queue.
static int32_t snapshot_member(const sound_snapshot_player *p, int32_t m) {
    return m == 0 ? (int32_t)p->file : (int32_t)p->queue_files[m - 1];
}

// How many members the live stream is past the snapshot's: j when the live
// entry and queue begin with the snapshot's member j and the rest of its
// queue; -1 when the live stream does not go on from the snapshot's.
static int32_t restore_shift(const stream_voice *v, const sound_snapshot_player *p, const char *aix_name,
                             const int32_t *live, int32_t queued) {
    int32_t k = snapshot_queue_count(p);
    for (int32_t j = 0; j <= k; j++) {
        if (k - j > queued) continue;
        if (j == 0 && !same_stream(v, p, aix_name)) continue;
        if (j > 0 && !(p->kind == 1 && v->kind == 1 && v->from_queue && p->seamless)) continue;
        int32_t i = j == 0 ? 1 : 0;
        while (i <= k - j && live[i] == snapshot_member(p, j + i)) i++;
        if (i > k - j) return j;
    }
    return -1;
}

// A rollback of a few frames puts the play head back within what the output
// has walked: the snapshot's entry and queue are the live ones or come just
// before them. The game's side then gets the snapshot's entries (the ones
// the live stream still holds taken over, the ones it has left opened
// anew), and the rest of the live stream goes on past the queue as members
// opened ahead, so the device plays on from what its source holds and where
// the output stands. 0 when it does not apply (nothing changed then).
static int restore_behind_output(stream_voice *v, const sound_snapshot_player *p, const char *aix_name) {
    if (!v->source || !v->entry.pcm || v->seamless != p->seamless || v->loop_switch != p->loop_switch ||
        v->paused != p->paused || v->active != p->active || p->kind != v->kind)
        return 0;
    int32_t qc = v->queue_count < KS_VOICE_QUEUE ? v->queue_count : KS_VOICE_QUEUE;
    int32_t live[1 + KS_VOICE_QUEUE];
    live[0] = (int32_t)v->file;
    for (int32_t i = 0; i < qc; i++) live[1 + i] = (int32_t)v->queue_files[i];
    int32_t j = restore_shift(v, p, aix_name, live, qc);
    int32_t k = snapshot_queue_count(p);
    if (j < 0) return 0;
    int32_t extra = qc - (k - j);  // live queue entries past the snapshot's queue
    int passed = v->ahead_passed > 0;
    if (!passed && extra + v->ahead_count > KS_VOICE_AHEAD) return 0;
    pcm_entry chain[1 + KS_VOICE_QUEUE];
    chain[0] = v->entry;
    for (int32_t i = 0; i < qc; i++) chain[1 + i] = v->queue[i];
    // The play head goes back over the snapshot's first j members.
    int64_t back = v->position - (int64_t)p->position;
    memset(&v->entry, 0, sizeof v->entry);
    memset(v->queue, 0, sizeof v->queue);
    if (j > 0) {
        entry_rebuild(v, p, aix_name);
        back += v->entry.frames;
        for (int32_t i = 0; i + 1 < j; i++) {
            entry_open_member(&v->queue[i], (int32_t)p->queue_files[i]);
            back += v->queue[i].frames;
        }
    }
    for (int32_t i = 0; i <= k - j; i++) {
        if (j + i == 0) v->entry = chain[0];
        else v->queue[j + i - 1] = chain[i];
    }
    // The live queue past the snapshot's goes on as opened ahead, or, when
    // the output has passed it already, is released and counted.
    if (passed) {
        for (int32_t i = 0; i < extra; i++) entry_release(&chain[1 + (k - j) + i]);
        v->ahead_passed += extra;
        v->out_entry += j - extra;
    } else {
        for (int32_t i = v->ahead_count - 1; i >= 0; i--) {
            v->ahead[i + extra] = v->ahead[i];
            v->ahead_files[i + extra] = v->ahead_files[i];
        }
        for (int32_t i = 0; i < extra; i++) {
            v->ahead[i] = chain[1 + (k - j) + i];
            v->ahead_files[i] = (uint32_t)live[1 + (k - j) + i];
        }
        v->ahead_count += extra;
        v->out_entry += j;
    }
    if (v->ahead_count + v->ahead_passed > 0 && v->ahead_count + v->ahead_passed == extra && extra > 0)
        v->ahead_last = live[qc];
    memcpy(v->queue_files, p->queue_files, sizeof v->queue_files);
    v->queue_count = k;
    v->out_lead += (int32_t)back;
    return 1;
}

static void player_restore(stream_voice *v, uint32_t *in_use, const sound_snapshot_player *p,
                           const char *aix_name) {
    if (in_use) *in_use = p->in_use;
    int keep = restore_behind_output(v, p, aix_name);
    if (keep) {
    } else if (same_stream(v, p, aix_name)) {
        voice_flush_source(v);
    } else {
        voice_stop(v, 1);
        entry_rebuild(v, p, aix_name);
    }
    int has = v->entry.pcm != nullptr;
    v->kind = has ? p->kind : 0;
    v->file = p->file;
    v->from_queue = p->from_queue;
    v->memory = (const void *)(uintptr_t)p->memory;
    v->position = p->position;
    v->carry = p->carry;
    v->ended = p->ended;
    v->paused = p->paused;
    v->loop_switch = p->loop_switch;
    v->gain = p->gain;
    v->active = has ? p->active : 0;
    if (!keep) queue_restore(v, p);
    v->seamless = p->seamless;
    if (!keep) {
        voice_drop_ahead(v);
        voice_output_from_head(v);
    }
    if (v->source) alSourcef(v->source, AL_GAIN, v->gain);
}

void ks_sound_state_restore(const void *src) {
    const sound_snapshot *s = (const sound_snapshot *)src;
    sound_lock();
    for (int i = 0; i < KS_ADXT_PLAYERS; i++)
        player_restore(&s_adxt[i].voice, &s_adxt[i].in_use, &s->adx[i], s->aix_name);
    player_restore(&s_aixp, nullptr, &s->aix, s->aix_name);
    sound_unlock();
}
