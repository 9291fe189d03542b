// Recording fakes of the host services that the state code calls: the host
// frame counter, the fatal stop and the crash line, the archive file sync, the streaming-sound snapshot, the
// texture and sound-effect hooks, and the rewind tape. They stand in for those
// modules in the state tests and in the fake program (the arena is the real
// one).
#pragma once
#include <stddef.h>
#include <stdint.h>

enum { FAKE_SOUND_SIZE = 744 };

// The crash callback of the program's one signal handler: writes
// "crash: signal N (signal) at game frame F" as the program's own does.
void fake_on_crash(int sig);

// What the services were asked, in order: 'F' files sync, 'S' sound saved,
// 'R' sound restored, 'G' textures told, 'E' sound effects told.
const char *fake_events(void);
void fake_events_clear(void);
int fake_files_syncs(void);
// Runs fn inside every files sync from now on (null: nothing), as the real
// sync waits there for the archive reads in flight.
void fake_files_sync_hook(void (*fn)(void));

// The streaming-sound state the fake keeps (host-only, like the real one).
uint8_t *fake_sound_live(void);
// The snapshot the last ks_sound_state_restore brought back.
const uint8_t *fake_sound_restored(void);

// The rewind tape: the input word of the coming frame, from the tape while it
// plays, else live (and recorded while recording is on).
uint32_t fake_tape_input(uint32_t live);
