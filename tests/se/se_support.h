// Shared set-up of the sound-effect tests: a data folder of 21 banks, wave
// banks in the built-in buffers, OpenAL modes and frame stepping.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

#include "fixtures/fx_sdbk.h"
#include "fixtures/fx_sound.h"

// A silent 16-bit mono wave of frames frames; loop in frames when given.
fx_wave se_wave(uint32_t rate, uint32_t frames, uint32_t loop_start = 0, uint32_t loop_length = 0);
// A wave bank named name (at most 16 characters) holding waves.
fx_bytes se_wave_bank(const char *name, const std::vector<fx_wave> &waves);

// Writes 21 banks (bank 0 = system, the others given or empty) into a fresh
// folder and starts the engine on it; returns the folder.
std::string se_start(const fx_sdbk_bytes &system, const std::vector<fx_sdbk_bytes> &fighters = {});
// Fills the three built-in buffers (empty: zeros) and registers list entry 0.
void se_register_system(const fx_bytes &a, const fx_bytes &b = {}, const fx_bytes &c = {});
// Copies a fighter's wave bank into side half (0, 1) and registers entry side + 1.
void se_register_side(int side, const fx_bytes &wave_bank, int32_t bank);
uint8_t *se_side_buffer(int side);

// Advances the host frame and runs the engine's frame; returns that frame.
int32_t se_step(void);
void se_steps(int n);

// The OpenAL mode of this process (chosen before its first OpenAL call).
void se_no_device(void);
// A null-backend device with a current context (1), or 0.
int se_open_null(void);
void se_close_device(void);

// Registered slots (data not null).
int se_slot_count(void);
// The index of the first voice in use (serial not 0), or -1.
int se_first_voice(void);
