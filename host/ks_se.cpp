// The sound-effect cue engine on OpenAL: requests become voices of up to four
// tracks, timed in host frames and shaped by the bank's events.
#include "ks_se.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "ks_bytes.h"
#include "ks_frame.h"
#include "ks_port.h"
#include "ks_sdbk.h"
#include "ks_sections.h"
#include "net/ks_net.h"

// Game state: the game's mono setting.
KS_GAME int32_t D_00797100;

// A linear gain, multiplied into each track's gain by ks_se_shape.
static KS_PORT_DATA float s_master = 1.0f;

// Host-only: the voices and the queue lie outside the rolled-back state.
static KS_PORT_BSS int s_ready;
// Set once a current OpenAL context has been seen. Until then cues are still taken and timed,
// without sound.
static KS_PORT_BSS int s_al;
static KS_PORT_BSS int s_loop_points;
// The last serial given out. 0 is reserved, because a voice with serial 0 is free.
static KS_PORT_BSS int32_t s_cue_serial;
static KS_PORT_BSS int s_queued;
static KS_PORT_BSS cue_request s_queue[KS_SE_QUEUE];
static KS_PORT_BSS cue_voice s_voice[KS_SE_VOICES];
// Voices that got their cue in this frame's requests: only their tracks due
// now are started by the last step (the others were started while aging).
static KS_PORT_BSS uint8_t s_fresh[KS_SE_VOICES];
static KS_PORT_BSS int s_lfo_off;
static KS_PORT_BSS int s_debug;

// Pan law in 0.01 dB from full left (index 0) to full right (64).
static const int16_t k_pan_l[65] = {
    0,    0,    0,    0,    0,    -6,   -13,  -27,  -41,  -63,  -78,  -93,  -108, -123, -139, -147, -155,
    -163, -172, -180, -188, -197, -205, -205, -205, -205, -205, -205, -205, -205, -205, -205, -205, -205,
    -205, -205, -205, -205, -205, -205, -205, -205, -205, -223, -240, -258, -277, -296, -315, -335, -355,
    -376, -397, -419, -441, -464, -487, -511, -536, -562, -588, -615, -643, -672, -702};
// Its mirror: k_pan_r[i] = k_pan_l[64 - i].
static const int16_t k_pan_r[65] = {
    -702, -672, -643, -615, -588, -562, -536, -511, -487, -464, -441, -419, -397, -376, -355, -335, -315,
    -296, -277, -258, -240, -223, -205, -205, -205, -205, -205, -205, -205, -205, -205, -205, -205, -205,
    -205, -205, -205, -205, -205, -205, -205, -205, -205, -197, -188, -180, -172, -163, -155, -147, -139,
    -123, -108, -93,  -78,  -63,  -41,  -27,  -13,  -6,   0,    0,    0,    0,    0};

// 0.01 dB to a gain; below -9599 silent.
static float centibel_gain(int32_t v) { return v < -9599 ? 0.0f : (float)pow(10.0, v / 2000.0); }

// Rounds up to whole frames at 60 per second: 16 ms gives 1, 17 ms gives 2, and 0 stays 0.
static int32_t ms_frames(uint32_t ms) { return (int32_t)(((int64_t)ms * 60 + 999) / 1000); }

// Looks for a context on each call until one is current, then keeps the answer. Loop-point support
// is found in the same step, so ks_se_loop_points means nothing before this has returned 1.
int ks_se_al(void) {
    if (!s_al && alcGetCurrentContext()) {
        s_al = 1;
        s_loop_points = alIsExtensionPresent("AL_SOFT_loop_points") ? 1 : 0;
    }
    return s_al;
}

int ks_se_loop_points(void) { return s_loop_points; }

const cue_voice *ks_se_voice(int i) { return i >= 0 && i < KS_SE_VOICES ? &s_voice[i] : nullptr; }
int ks_se_queued(void) { return s_queued; }
int ks_se_ready(void) { return s_ready; }

const int16_t *ks_se_pan_table(int right) { return right ? k_pan_r : k_pan_l; }

void ks_se_pan_gains(int32_t pan, float *left, float *right) {
    if (pan == KS_SE_PAN_CENTRE) {
        *left = *right = 1.0f;
        return;
    }
    // Clamping keeps the table index within 0..64. A p of 32 reads index 64: left -702, a gain of
    // about 0.45, and right 0, a gain of 1.
    int32_t p = pan < -32 ? -32 : pan > 32 ? 32 : pan;
    *left = centibel_gain(k_pan_l[p + 32]);
    *right = centibel_gain(k_pan_r[p + 32]);
}

// ---- Tracks and voices ----

static void track_silence(cue_track *tr) {
    if (tr->source && s_al) {
        // The source is stopped before its buffer is detached, as OpenAL requires, and detached so
        // that the buffer can be deleted. The source itself is kept for the next cue.
        alSourceStop(tr->source);
        alSourcei(tr->source, AL_BUFFER, 0);
    }
    tr->active = 0;
}

static void voice_stop(cue_voice *v) {
    for (int t = 0; t < KS_SE_TRACKS; t++) track_silence(&v->track[t]);
    // The serial stays set, so the voice is neither live nor free until voice_age clears it in the
    // next frame.
    v->state = 1;
}

static int voice_live(const cue_voice *v) { return v->serial != 0 && v->state == 0; }

void ks_se_stop_entry(int entry) {
    for (int i = 0; i < KS_SE_VOICES; i++)
        if (voice_live(&s_voice[i]) && s_voice[i].slot == entry) voice_stop(&s_voice[i]);
}

// Works on single tracks, because one voice may play from several wave banks; a voice left with no
// active track is retired by voice_age.
void ks_se_stop_wave_bank(const wave_bank_slot *wb) {
    for (int i = 0; i < KS_SE_VOICES; i++)
        for (int t = 0; t < KS_SE_TRACKS; t++) {
            cue_track *tr = &s_voice[i].track[t];
            if (tr->active && tr->wave_bank == wb) track_silence(tr);
        }
}

// Selects by group alone and spares voices of a higher priority than the one given; bank and cue
// play no part.
int32_t xb_StopSeByGroup(int32_t bank, int32_t cue, uint8_t group, uint8_t priority) {
    for (int i = 0; i < KS_SE_VOICES; i++) {
        cue_voice *v = &s_voice[i];
        if (voice_live(v) && v->group == group && v->priority <= priority) voice_stop(v);
    }
    return 1;
}

void xb_StopAllSeSlots(void) {
    for (int i = 0; i < KS_SE_VOICES; i++)
        if (voice_live(&s_voice[i])) voice_stop(&s_voice[i]);
}

float IXACTEngine_SetMasterVolume(void *engine, int32_t category, int32_t v) {
    // In 0.01 dB, so -600 gives a gain of about 0.5. Sounding tracks pick it up at their next
    // update.
    s_master = centibel_gain(v);
    return s_master;
}

// Just stores the request. ks_se_frame turns it into a voice later, so a return of 1 means queued,
// not playing; a full queue refuses with 0.
int32_t xb_TsbQueueRequest(uint16_t slot, uint16_t cue, uint8_t group, uint8_t priority, int32_t pan) {
    if (s_queued >= KS_SE_QUEUE) return 0;
    s_queue[s_queued++] = {slot, cue, group, priority, 0, pan};
    return 1;
}

// ---- Start-up and shutdown ----

static void voices_reset(void) {
    for (int i = 0; i < KS_SE_VOICES; i++) {
        cue_voice *v = &s_voice[i];
        // Keeps the tracks' OpenAL sources, which are reused by later cues.
        for (int t = 0; t < KS_SE_TRACKS; t++) track_silence(&v->track[t]);
        v->serial = 0;
        v->state = 0;
        v->left = v->right = 1.0f;
        s_fresh[i] = 0;
    }
}

// An unset variable does not count as zero, but text without a leading number does, since strtol
// then returns 0.
static int env_is_zero(const char *name) {
    const char *s = getenv(name);
    return s && strtol(s, nullptr, 10) == 0;
}

int32_t ks_se_init(const char *root) {
    int loaded = ks_sdbk_load_all(root);
    ks_sdbk_reset_entries();
    voices_reset();
    s_queued = 0;
    D_00797100 = 0;
    s_lfo_off = env_is_zero("KS_SE_LFO");
    s_debug = getenv("KS_SE_DEBUG") != nullptr;
    // All banks or none: with one missing, ks_se_frame does nothing and the queue merely fills up,
    // though the function still returns 1.
    s_ready = loaded == KS_SDBK_BANKS;
    if (!s_ready)
        fprintf(stderr,
                "se: %d of %d sound banks in data/audio/sdbk; no sound effects "
                "(ksembrsxb --sound-banks ksembr.xbe --data DIR writes them)\n",
                loaded, KS_SDBK_BANKS);
    return 1;
}

int32_t xb_InitSoundBankList(void) {
    char root[4096];
    return ks_se_init(ks_exe_dir(root, sizeof root) == 0 ? root : nullptr);
}

// Must run while the OpenAL context is still current. Sources go before buffers, because an
// attached buffer cannot be deleted. Clearing s_al lets ks_se_al find a new context afterwards.
void ks_se_shutdown(void) {
    if (!s_al) return;
    for (int i = 0; i < KS_SE_VOICES; i++)
        for (int t = 0; t < KS_SE_TRACKS; t++) {
            cue_track *tr = &s_voice[i].track[t];
            track_silence(tr);
            if (tr->source) alDeleteSources(1, &tr->source);
            tr->source = 0;
        }
    ks_sdbk_delete_buffers();
    s_al = 0;
    s_ready = 0;
}

// ---- Source updates ----

static float envelope_factor(const cue_track *tr, int32_t t) {
    if (!tr->envelope) return 1.0f;
    int32_t a = t - tr->start;
    // The attack starts above silence: with attack 3 the first frames give 1/4, 2/4 and 3/4, and
    // the next one 1.
    if (a < tr->attack) return (float)(a + 1) / (float)(tr->attack + 1);
    if (a < tr->attack + tr->hold) return 1.0f;
    // A decay of 0 cannot satisfy this after the test above, so the division by decay is never by
    // zero.
    if (a < tr->attack + tr->hold + tr->decay)
        return 1.0f + (float)(a - tr->attack - tr->hold) / (float)tr->decay * (tr->sustain - 1.0f);
    return tr->sustain;
}

// Scales the envelope's value f linearly down to 0: 4 frames into a release of 10 leaves 0.6 of
// it.
static float release_factor(const cue_track *tr, int32_t t, float f) {
    if (tr->release_start < 0) return f;
    if (tr->release < 1) return 0.0f;
    float left = 1.0f - (float)(t - tr->release_start) / (float)tr->release;
    return f * (left > 0.0f ? left : 0.0f);
}

// ramp_target is a factor on the track's own volume, not an absolute gain. Volume 0.8 with target
// 0.5 gives 0.6 halfway, then holds at 0.4.
static float ramped_volume(const cue_track *tr, int32_t t) {
    if (tr->ramp_start < 0 || t < tr->ramp_start) return tr->volume;
    float f = tr->ramp_length < 1 ? 1.0f : (float)(t - tr->ramp_start) / (float)tr->ramp_length;
    if (f > 1.0f) f = 1.0f;
    return tr->volume * (1.0f + (tr->ramp_target - 1.0f) * f);
}

static float lfo_pitch(const cue_track *tr, int32_t t) {
    if (!(tr->lfo_rate > 0.0f) || t < tr->start + tr->lfo_delay) return tr->pitch;
    double phase = (double)(t - tr->start - tr->lfo_delay) / 60.0 * tr->lfo_rate;
    double f = phase - floor(phase);
    // A triangle wave from -1 to 1 that starts at 0: f of 0.25 gives 1, 0.5 gives 0 and 0.75 gives
    // -1. Times lfo_depth it is an offset in octaves, so a depth of 0.5 peaks at about 1.41 times
    // the pitch.
    double w = f < 0.25 ? 4 * f : f < 0.75 ? 2 - 4 * f : 4 * f - 4;
    return tr->pitch * (float)pow(2.0, w * tr->lfo_depth);
}

// Turns a left and right gain pair into a direction and one loudness, since an OpenAL source has a
// position but no separate channel gains. It changes no state, so it can be called for any frame
// t.
cue_shape ks_se_shape(const cue_voice *v, const cue_track *tr, int32_t t) {
    float x = v->left * tr->left, y = v->right * tr->right;
    // Mono replaces both sides by equal gains, which puts the sound straight ahead; envelope, ramp
    // and master still apply.
    if (D_00797100) x = y = 1.0f;
    float g = release_factor(tr, t, envelope_factor(tr, t)) * ramped_volume(tr, t);
    // Equal sides give theta 0, the point (0, 0, -1) in front of the listener. Left alone gives
    // -pi/2 and x = -1, right alone pi/2 and x = 1.
    double theta = 2.0 * atan2((double)y, (double)x) - M_PI / 2;
    cue_shape s;
    s.x = (float)sin(theta);
    s.y = 0.0f;
    s.z = (float)-cos(theta);
    // The length of the pair, so panning keeps its total power: 1 and 1 give about 1.41, 1 and 0
    // give 1.
    s.gain = sqrtf(x * x + y * y) * g * s_master;
    s.pitch = lfo_pitch(tr, t);
    return s;
}

static void source_make(cue_track *tr) {
    alGetError();
    alGenSources(1, &tr->source);
    if (alGetError() != AL_NO_ERROR) {
        tr->source = 0;
        return;
    }
    // Positions are relative to the listener, and a rolloff of 0 keeps distance from changing the
    // gain that ks_se_shape worked out.
    alSourcei(tr->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(tr->source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(tr->source, AL_REFERENCE_DISTANCE, 4.0f);
}

// Refreshes position and gain on each call, but attaches the wave and plays it in the start frame
// alone. A track that gets no call with t equal to its start therefore stays silent.
static void track_update(const cue_voice *v, cue_track *tr, int32_t t) {
    if (!ks_se_al()) return;
    if (!tr->source) source_make(tr);
    if (!tr->source) return;
    cue_shape s = ks_se_shape(v, tr, t);
    alSource3f(tr->source, AL_POSITION, s.x, s.y, s.z);
    alSourcef(tr->source, AL_GAIN, s.gain);
    if (tr->lfo_rate > 0.0f && t >= tr->start + tr->lfo_delay) alSourcef(tr->source, AL_PITCH, s.pitch);
    if (t != tr->start) return;
    const wave_bank_slot *wb = tr->wave_bank;
    alSourcei(tr->source, AL_BUFFER, (ALint)wb->buffer[tr->wave]);
    alSourcei(tr->source, AL_LOOPING, tr->loop ? AL_TRUE : AL_FALSE);
    // The source may still carry the pitch of an earlier cue, so it is set even when the track has
    // no LFO.
    alSourcef(tr->source, AL_PITCH, tr->pitch);
    alSourcePlay(tr->source);
}

// ---- The frame ----

// Ages one voice: releases begin, tracks end, live tracks are updated.
static void voice_age(cue_voice *v, int32_t now) {
    // Voices stopped since the last aging become free here, one step after their sound was cut.
    if (v->state == 1) {
        for (int t = 0; t < KS_SE_TRACKS; t++) track_silence(&v->track[t]);
        v->serial = 0;
        return;
    }
    int alive = 0;
    for (int t = 0; t < KS_SE_TRACKS; t++) {
        cue_track *tr = &v->track[t];
        if (!tr->active) continue;
        // The release begins once, at the first frame that reaches stop. With a release of 0 the
        // test below ends the track in this same frame.
        if (tr->stop >= 0 && now >= tr->stop && tr->release_start < 0) tr->release_start = now;
        int ended = tr->end >= 0 && now >= tr->end;
        int released = tr->release_start >= 0 && now - tr->release_start >= tr->release;
        if (ended || released) {
            track_silence(tr);
            continue;
        }
        // A track whose start lies ahead also counts, so a voice with just a delayed sound is not
        // freed early.
        alive = 1;
        if (now >= tr->start) track_update(v, tr, now);
    }
    if (!alive) {
        v->serial = 0;
        v->state = 1;
    }
}

static void track_reset(cue_track *tr, float volume, float pitch) {
    // The OpenAL source outlives the cue, so it is carried across the memset; losing its name
    // would leak it.
    uint32_t source = tr->source;
    memset(tr, 0, sizeof *tr);
    tr->source = source;
    tr->volume = volume;
    tr->pitch = pitch;
    tr->mix[0] = tr->mix[1] = 1.0f;
    tr->left = tr->right = 1.0f;
    // -1 means not set, because 0 is a valid frame number.
    tr->end = tr->stop = tr->release_start = tr->ramp_start = -1;
    tr->sustain = 1.0f;
}

// The wave a play event names, prepared; null when it cannot play.
static wave_bank_slot *play_target(const sound_bank *bank, wave_bank_slot *const wbs[8], uint32_t index,
                                   uint32_t wave) {
    if (index >= bank->wave_bank_count || index >= KS_SDBK_WAVE_SLOTS) return nullptr;
    wave_bank_slot *wb = wbs[index];
    if (!wb || wave >= (uint32_t)wb->count) return nullptr;
    // Preparing can block until the background decode has passed this wave.
    return ks_sdbk_wave_prepare(wb, (int32_t)wave) ? wb : nullptr;
}

static void event_play(cue_track *tr, wave_bank_slot *wb, uint32_t wave, int32_t at, int loop) {
    tr->active = 1;
    tr->wave_bank = wb;
    tr->wave = (int32_t)wave;
    tr->start = at;
    tr->loop = loop;
    // A looping track has no end of its own; it runs until a stop event, a stopped voice or the
    // loss of its wave bank.
    if (loop) {
        tr->end = -1;
        return;
    }
    // Pitch shortens or stretches the wave: 44100 frames at 44100 Hz last 1 second, which makes 61
    // frames with the spare one below; at pitch 2 it is 31.
    double seconds = (double)wb->frames[wave] / ((double)wb->rate[wave] * (double)tr->pitch);
    // A long, slow wave played eight octaves down lasts beyond any frame
    // count (a 1 Hz wave of 150,000 frames: 2.3e9 frames); such a track
    // ends at the last frame there is.
    double frames = ceil(seconds * 60.0) + 1.0;
    double room = (double)INT32_MAX - (double)at;
    if (!(frames <= room)) frames = room;
    tr->end = at + (int32_t)frames;
}

// The payload is a row of 4-byte pairs, a bin number and a level in 0.01 dB; a trailing partial
// pair is ignored.
static void event_mix(cue_track *tr, const uint8_t *pay, uint32_t size) {
    uint32_t pairs = size / 4 < 8 ? size / 4 : 8;
    for (uint32_t i = 0; i < pairs; i++) {
        uint16_t bin = ks_bytes_le16(pay + 4 * i);
        if (bin > 5) continue;
        tr->mix[bin] = centibel_gain((int16_t)ks_bytes_le16(pay + 4 * i + 2));
    }
    // Bin 2 feeds both sides, 4 the left and 5 the right, each at about 0.707. Bins 0 and 1 keep
    // their 1.0 from track_reset unless a pair sets them, and bin 3 is stored but not mixed in.
    tr->left = tr->mix[0] + 0.70710677f * (tr->mix[2] + tr->mix[4]);
    tr->right = tr->mix[1] + 0.70710677f * (tr->mix[2] + tr->mix[5]);
}

// One unit is 0.64 frames, rounded up: 1 gives 1 and 100 gives 64.
static int32_t envelope_frames(uint16_t v) { return (int32_t)(((int64_t)v * 30720 + 47999) / 48000); }

// One event e (whole inside the bank: 8 + its payload size) on its track.
static void event_apply(cue_track *tr, const uint8_t *e, const sound_bank *bank, wave_bank_slot *const wbs[8],
                        int32_t now) {
    // The low byte is the type, the upper 24 bits a delay in milliseconds: 0x0003E800 is type 0
    // after 1000 ms, 60 frames from now.
    uint32_t head = ks_bytes_le32(e);
    uint32_t type = head & 0xFF, size = e[4];
    int32_t at = now + ms_frames(head >> 8);
    // Each branch that reads the payload at e + 8 checks its size first; an event too short for
    // its type matches no branch and is ignored.
    if (type == 0 && size >= 4) {
        uint32_t wave = ks_bytes_le16(e + 8);
        wave_bank_slot *wb = play_target(bank, wbs, ks_bytes_le16(e + 10), wave);
        if (wb) event_play(tr, wb, wave, at, ks_bytes_le16(e + 6) != 0);
    } else if (type == 2) {
        tr->stop = at;
        // Ends the track abruptly at its stop frame, whereas type 3 leaves the release set by an
        // envelope event. Events apply in list order, so a later type 10 overwrites this 0.
        tr->release = 0;
    } else if (type == 3) {
        tr->stop = at;
    } else if (type == 5 && size >= 8) {
        tr->ramp_start = at;
        tr->ramp_length = ms_frames(ks_bytes_le32(e + 12) >> 8);
        tr->ramp_target = centibel_gain((int16_t)ks_bytes_le16(e + 8));
    } else if (type == 8 && size >= 4 && e[10] != 0 && !s_lfo_off) {
        // The added 0.5 rounds to the nearest frame: 100 becomes 3200 / 48000 s, or 4 frames.
        tr->lfo_delay = (int32_t)(ks_bytes_le16(e + 8) * 32 / 48000.0 * 60 + 0.5);
        // In cycles per second: a byte of 100 gives about 2.29.
        tr->lfo_rate = (float)(e[10] * 375 / 16384.0);
        // The signed byte is in 1/128 octave, so 64 is half an octave, and a negative value starts
        // the swing downwards.
        tr->lfo_depth = (float)((int8_t)e[11] / 128.0);
    } else if (type == 10 && size >= 12) {
        tr->envelope = 1;
        tr->attack = envelope_frames(ks_bytes_le16(e + 10));
        tr->hold = envelope_frames(ks_bytes_le16(e + 12));
        tr->decay = envelope_frames(ks_bytes_le16(e + 14));
        tr->release = envelope_frames(ks_bytes_le16(e + 16));
        tr->sustain = (float)(e[18] / 255.0);
    } else if (type == 16 && size >= 4) {
        event_mix(tr, e + 8, size);
    }
}

// An event list: every whole event inside the bank, in order.
static void events_fill(cue_track *tr, const sound_bank *bank, uint32_t word, wave_bank_slot *const wbs[8],
                        int32_t now) {
    // The word packs the list's offset in its upper 24 bits and the event count in its low byte.
    uint64_t at = word >> 8;
    for (uint32_t k = 0; k < (word & 0xFF); k++) {
        // Eight bytes must remain before the size at +4 is read. A list that runs off the bank
        // stops there, and events already applied keep their effect.
        if (at + 8 > bank->size) return;
        uint64_t next = at + 8 + bank->data[at + 4];
        if (next > bank->size) return;
        event_apply(tr, bank->data + at, bank, wbs, now);
        at = next;
    }
}

// Sets the voice's tracks up from the track entry; 1 when one is active.
static int voice_fill(cue_voice *v, const sound_bank *bank, uint32_t entry, int32_t now) {
    wave_bank_slot *wbs[KS_SDBK_WAVE_SLOTS];
    ks_sdbk_resolve(bank, wbs);
    // In range because cue_entry has checked entry against track_count, and bank_fits has checked
    // that the table lies in the file.
    const uint8_t *te = bank->data + bank->track_table + 20 * (uint64_t)entry;
    uint32_t ref = ks_bytes_le32(te);
    // The low 9 bits attenuate in steps of 0.16 dB: 100 means -16 dB, a gain of about 0.158.
    float volume = (float)pow(10.0, -16.0 * (ks_bytes_le16(te + 4) & 0x1FF) / 2000.0);
    // 4096 units make an octave: -4096 halves the pitch, 2048 gives about 1.41.
    float pitch = (float)pow(2.0, (int16_t)ks_bytes_le16(te + 6) / 4096.0);
    // Resets tracks this cue does not use as well, so nothing from the voice's previous cue stays
    // set.
    for (int t = 0; t < KS_SE_TRACKS; t++) track_reset(&v->track[t], volume, pitch);
    if (te[11] & 8) {
        // Here ref names the wave directly, with the wave-bank index above bit 16: 0x2000A is wave
        // 10 of bank 2. The limit keeps the index within 0..7.
        if (ref <= 0x7FFFF) {
            wave_bank_slot *wb = play_target(bank, wbs, ref >> 16, ref & 0xFFFF);
            if (wb) event_play(&v->track[0], wb, ref & 0xFFFF, now, 0);
        }
    } else {
        // Otherwise ref is the offset of up to four list words, one for each track.
        uint32_t lists = te[8] < 4 ? te[8] : 4;
        for (uint32_t t = 0; t < lists; t++) {
            uint64_t at = (uint64_t)ref + 4 * t;
            if (at + 4 > bank->size) break;
            events_fill(&v->track[t], bank, ks_bytes_le32(bank->data + at), wbs, now);
        }
    }
    int any = 0;
    for (int t = 0; t < KS_SE_TRACKS; t++) any |= v->track[t].active;
    return any;
}

static void debug_line(const cue_voice *v, const cue_request *r, int32_t now) {
    fprintf(stderr, "se: frame %d slot %u cue %u grp %u prio %u pan %d:", now, r->slot, r->cue, r->group,
            r->priority, r->pan);
    for (int t = 0; t < KS_SE_TRACKS; t++) {
        const cue_track *tr = &v->track[t];
        if (!tr->active) continue;
        const wave_bank_slot *wb = tr->wave_bank;
        fprintf(stderr, " [%s %d %dHz x%.3f%s end %d]", wb->name, tr->wave, wb->rate[tr->wave], tr->pitch,
                tr->loop ? " loop" : "", tr->end);
    }
    fprintf(stderr, "\n");
}

// Equal priority does not outrank, so a new cue replaces its equal in the same group.
static int group_outranks(const cue_request *r) {
    for (int i = 0; i < KS_SE_VOICES; i++) {
        const cue_voice *v = &s_voice[i];
        if (voice_live(v) && v->group == r->group && v->priority > r->priority) return 1;
    }
    return 0;
}

static cue_voice *voice_free(void) {
    for (int i = 0; i < KS_SE_VOICES; i++)
        if (s_voice[i].serial == 0) return &s_voice[i];
    return nullptr;
}

// The cue's bank and track entry; null when the request names none.
static const sound_bank *cue_entry(const cue_request *r, uint32_t *entry) {
    // ks_sdbk_entry returns null above 2, so the caller must have checked the slot first, as
    // request_take does.
    const sound_bank *bank = ks_sdbk_bank(ks_sdbk_entry(r->slot)->bank);
    if (!bank || r->cue >= bank->cue_count) return nullptr;
    *entry = ks_bytes_le16(bank->data + 56 + 20 * (uint32_t)r->cue + 2);
    return *entry < bank->track_count ? bank : nullptr;
}

// Gives one request its voice; 0 when it must wait for a free voice.
static int request_take(const cue_request *r, int32_t now) {
    // A return of 1 means the request is finished with, which includes dropping it without a
    // sound.
    if (r->slot > 2 || !ks_sdbk_entry(r->slot)->in_use) return 1;
    if (group_outranks(r)) return 1;
    cue_voice *v = voice_free();
    // Tested before the group is stopped, so a request that has to wait does not cut off the sound
    // it will replace.
    if (!v) return 0;
    ks_se_pan_gains(r->pan, &v->left, &v->right);
    // Comes before the cue lookup, so a request that names no playable cue still silences its
    // group. v has serial 0 and is not affected.
    for (int i = 0; i < KS_SE_VOICES; i++)
        if (voice_live(&s_voice[i]) && s_voice[i].group == r->group) voice_stop(&s_voice[i]);
    uint32_t entry = 0;
    const sound_bank *bank = cue_entry(r, &entry);
    // The serial is still 0 on failure, so the voice stays free.
    if (!bank || !voice_fill(v, bank, entry, now)) return 1;
    s_cue_serial = s_cue_serial + 1 == 0 ? 1 : s_cue_serial + 1;
    v->serial = s_cue_serial;
    v->state = 0;
    v->slot = r->slot;
    v->cue = r->cue;
    v->group = r->group;
    v->priority = r->priority;
    s_fresh[v - s_voice] = 1;
    if (s_debug) debug_line(v, r, now);
    return 1;
}

void ks_se_frame(void) {
    if (!s_ready) return;
    int32_t now = (int32_t)ks_port_frame;
    // Aging runs before the requests, so voices stopped in the last frame are free for them.
    for (int i = 0; i < KS_SE_VOICES; i++) {
        s_fresh[i] = 0;
        if (s_voice[i].serial != 0) voice_age(&s_voice[i], now);
    }
    int taken = 0;
    while (taken < s_queued && request_take(&s_queue[taken], now)) taken++;
    // The loop stops at the first request without a voice; that one and those behind it move to
    // the front and keep their order for the next frame.
    memmove(s_queue, s_queue + taken, (size_t)(s_queued - taken) * sizeof s_queue[0]);
    s_queued -= taken;
    if (!s_al || ks_net_resim()) return;
    for (int i = 0; i < KS_SE_VOICES; i++) {
        cue_voice *v = &s_voice[i];
        if (!s_fresh[i] || !voice_live(v)) continue;
        // Aging has already run, and by the next frame now would be past start, so a track due at
        // once has to be started here or it would never sound.
        for (int t = 0; t < KS_SE_TRACKS; t++)
            if (v->track[t].active && v->track[t].start == now) track_update(v, &v->track[t], now);
    }
}
