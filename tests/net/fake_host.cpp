/*
 * Answers the host calls from memory: the sync, sound, texture and sound-effect calls each add a
 * letter to one string, which shows their order to a test. Saving and restoring sound also copies
 * real bytes. The tape records live input after a mark and plays it back after a rewind or seek,
 * with fake_tape_input called once for each frame.
 */
#include "fake_host.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "ks_files.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "ks_port.h"
#include "ks_sections.h"
#include "ks_se.h"
#include "ks_sound.h"
#include "ks_sys.h"
#include "render/ks_gfx.h"

uint32_t ks_port_frame KS_PORT_BSS;

void ks_fatal(const char *fmt, ...) {
    char msg[1024];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(msg, sizeof msg, fmt, ap);
    va_end(ap);
    fprintf(stderr, "stopped: %s\n", msg);
    fflush(NULL);
    ks_sys_exit_now(1);
}

// Builds the line in stack buffers without stdio, which is not async-signal-safe and so must not
// run in a signal handler.
void fake_on_crash(int sig) {
    char line[128], num[24];
    size_t n = 0;
    const char *parts[] = {"crash: signal ", nullptr, " (signal) at game frame ", nullptr, "\n"};
    char frame[24];
    ks_sys_format_int(num, sig);
    ks_sys_format_int(frame, (int32_t)ks_port_frame);
    parts[1] = num;
    parts[3] = frame;
    for (const char *p : parts)
        for (; *p && n + 1 < sizeof line; p++) line[n++] = *p;
    ks_sys_write_all(2, line, n);
}

static KS_PORT_BSS char s_events[256];
static KS_PORT_BSS int s_event_count;
static KS_PORT_BSS int s_syncs;

static KS_PORT_BSS uint8_t s_sound[FAKE_SOUND_SIZE];
static KS_PORT_BSS uint8_t s_sound_restored[FAKE_SOUND_SIZE];

enum { TAPE_FRAMES = 1024 };
static KS_KEEP int32_t s_tape_on;
static KS_KEEP int32_t s_tape_at;
static KS_KEEP int32_t s_tape_n;
static KS_KEEP int32_t s_tape_set;  // s_tape_at is -1 until the first mark
static KS_KEEP uint32_t s_tape[TAPE_FRAMES];

// Keeps the first 255 letters and drops later ones; s_syncs goes on counting.
static void note(char c) {
    if (s_event_count < (int)sizeof s_events - 1) s_events[s_event_count++] = c;
    s_events[s_event_count] = 0;
}

static KS_PORT_BSS void (*s_sync_hook)(void);

void fake_files_sync_hook(void (*fn)(void)) { s_sync_hook = fn; }

void ks_files_sync(void) {
    s_syncs++;
    // Noted before the hook runs, so letters the hook causes come after this F.
    note('F');
    if (s_sync_hook) s_sync_hook();
}

const char *fake_events(void) { return s_events; }
void fake_events_clear(void) {
    s_event_count = 0;
    s_events[0] = 0;
    s_syncs = 0;
}
int fake_files_syncs(void) { return s_syncs; }

size_t ks_sound_state_size(void) { return FAKE_SOUND_SIZE; }
void ks_sound_state_save(void *dst) {
    memcpy(dst, s_sound, sizeof s_sound);
    note('S');
}
void ks_sound_state_restore(const void *src) {
    memcpy(s_sound, src, sizeof s_sound);
    memcpy(s_sound_restored, src, sizeof s_sound_restored);
    note('R');
}
uint8_t *fake_sound_live(void) { return s_sound; }
const uint8_t *fake_sound_restored(void) { return s_sound_restored; }

void ks_gfx_state_restored(void) { note('G'); }
void ks_se_state_restored(void) { note('E'); }

// The variables start as zero, but position 0 means play from the first word. Rewind and seek call
// this first, or the next fake_tape_input would reset the position they set.
static void tape_ready(void) {
    if (!s_tape_set) {
        s_tape_set = 1;
        s_tape_at = -1;
    }
}

void ks_input_tape_mark(void) {
    s_tape_set = 1;
    s_tape_on = 1;
    s_tape_n = 0;
    s_tape_at = -1;
}
void ks_input_tape_rewind(void) {
    tape_ready();
    s_tape_at = 0;
}
void ks_input_tape_seek(int k) {
    tape_ready();
    s_tape_at = k < s_tape_n ? k : -1;
}
void ks_input_tape_off(void) {
    tape_ready();
    s_tape_on = 0;
    s_tape_at = -1;
}
void ks_input_replay_rewind(void) {}

// With three words and position 0, three calls play them and the third sets -1; the fourth returns
// live and, while recording, appends it. Once 1024 words are held, live input still passes but is
// not kept.
uint32_t fake_tape_input(uint32_t live) {
    tape_ready();
    if (s_tape_at >= 0 && s_tape_at < s_tape_n) {
        uint32_t w = s_tape[s_tape_at++];
        if (s_tape_at >= s_tape_n) s_tape_at = -1;
        return w;
    }
    s_tape_at = -1;
    if (s_tape_on && s_tape_n < TAPE_FRAMES) s_tape[s_tape_n++] = live;
    return live;
}
