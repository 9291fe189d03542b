// The game's sound front end.
#pragma once
#include <stdint.h>

// Bits: 1 sound effects up, 2 stream players up.
extern uint8_t system_init_level;

// The menus' select sound (system-bank event 97).
void SE_selected(void);
// Start-up of sound, of the music work and the first loads of sound data.
void Init_sound_system(void);
void Init_bgm_work(void);
void sndInitialLoad(void);


// The applied sound option levels, 0..15.
extern int16_t se_level;
extern int16_t bgm_level;

// Music at half volume (1) or full (0); sound effects stopped; music and
// sound effects stopped.
void SsBgmHalfVolume(int16_t flag);
void spu_all_off(void);
void sound_all_off(void);
