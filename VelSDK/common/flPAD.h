// The game's pad layer: each raw pad (TARPAD) processed into the previous
// state, edges, hold counters and repeat pulses, and a remapped copy.
#pragma once
#include "types.h"
#include "host/ks_input.h"

// One processed pad.
typedef struct FLPAD {
    u8 state;
    u8 anstate;
    u16 kind;
    u8 reserved_4[4];
    PAD_CONN conn;
    u32 sw;
    u32 sw_old;
    u32 sw_new;
    u32 sw_off;
    u32 sw_chg;
    PAD_ANSHOT anshot;
    PAD_STICK stick[2];
    u32 sw_repeat;
    // One hold counter per switch bit.
    union {
        u16 work;
        struct {
            u8 press;
            u8 sw_up;
        };
    } rpsw[32];
} FLPAD;
KS_SIZE(FLPAD, 144);
KS_OFFSET(FLPAD, sw, 16);
KS_OFFSET(FLPAD, sw_repeat, 76);
KS_OFFSET(FLPAD, rpsw, 80);

// Per-pad remapping: output bit of each input bit, direction flips, and the
// pressure threshold and dead zones handed to the host.
typedef struct FLPAD_CONFIG {
    u8 conf_sw[32];
    u8 flip_lever;
    u8 flip_ast1;
    u8 flip_ast2;
    u8 free;
    s16 abut_on;
    s16 ast1_on;
    s16 ast2_on;
    u16 free2;
} FLPAD_CONFIG;
KS_SIZE(FLPAD_CONFIG, 44);

// Readies the pads and their processed records (start-up).
s32 flPADInitialize(void);
// Once a game frame: reads and processes the pads.
void flPADGetALL(void);
// Adds repeat pulses to sw_repeat for the bits of IOdata: a held button pulses
// after ctr frames, then ever sooner over `times` steps.
void flPADSetRepeatSw(FLPAD *pad, u32 IOdata, u8 ctr, u8 times);
// Builds the remapped records (end of flPADGetALL).
void flPADVELConf(void);
// Takes a configuration for a pad and hands its thresholds to the host.
void flPADConfigSet(const FLPAD_CONFIG *config, s32 pad);
// Zeroes the processed and the remapped records.
void flPADWorkClear(void);

// Processed pads, remapped pads, and the pair of them the game reads
// (flpad_adr[0] unremapped, flpad_adr[1] remapped).
extern FLPAD flpad_root[4];
extern FLPAD flpad_conf[4];
extern FLPAD *flpad_adr[2];
extern FLPAD_CONFIG flpad_config[4];
// Pads with a device this frame.
extern u8 NumOfValidPads;
// The only configuration in use: no remapping, no flips, thresholds 32/48/48.
extern const FLPAD_CONFIG fltpad_config_basic;
