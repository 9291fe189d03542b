// The game's pad layer: raw pads into processed pads with the previous state,
// edges, per-button hold counters and repeat pulses, plus a remapped copy
// through each pad's configuration (button reassignment, direction flips).
#include "flPAD.h"

#include <string.h>

#include "host/ks_input.h"
#include "host/ks_math.h"

FLPAD flpad_root[4];
FLPAD flpad_conf[4];
FLPAD *flpad_adr[2];
FLPAD_CONFIG flpad_config[4];
u8 NumOfValidPads;

// Output word of each configured bit number; 24 means none.
static const u32 flpad_io_map[25] = {
    1u << 0,  1u << 1,  1u << 2,  1u << 3,  1u << 4,  1u << 5,  1u << 6,  1u << 7,  1u << 8,
    1u << 9,  1u << 10, 1u << 11, 1u << 12, 1u << 13, 1u << 14, 1u << 15, 1u << 16, 1u << 17,
    1u << 18, 1u << 19, 1u << 20, 1u << 21, 1u << 22, 1u << 23, 0,
};

const FLPAD_CONFIG fltpad_config_basic = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
     24, 24, 24, 24, 24, 24, 24, 24},
    0, 0, 0, 0, 32, 48, 48, 0,
};

// Direction nibble (1 up, 2 down, 4 left, 8 right) by flip: none,
// left-right, up-down, both.
static const u8 fllever_flip_data[4][16] = {
    {0, 1, 2, 0, 4, 5, 6, 0, 8, 9, 10, 0, 0, 0, 0, 0},
    {0, 1, 2, 0, 8, 9, 10, 0, 4, 5, 6, 0, 0, 0, 0, 0},
    {0, 2, 1, 0, 4, 6, 5, 0, 8, 10, 9, 0, 0, 0, 0, 0},
    {0, 2, 1, 0, 8, 10, 9, 0, 4, 6, 5, 0, 0, 0, 0, 0},
};

// Which of the up, down, left, right pressures each direction takes, by flip.
static const u8 fllever_depth_flip_data[4][4] = {
    {0, 1, 2, 3},
    {0, 1, 3, 2},
    {1, 0, 2, 3},
    {1, 0, 3, 2},
};

s32 flPADInitialize(void) {
    s32 result = xb_PADInit();
    flPADWorkClear();
    flpad_adr[0] = flpad_root;
    flpad_adr[1] = flpad_conf;
    for (s32 i = 0; i < 4; i++) {
        flpad_config[i] = fltpad_config_basic;
        xb_PADSetConfig(i, 32, 48, 48);
    }
    return result;
}

void flPADConfigSet(const FLPAD_CONFIG *config, s32 pad) {
    flpad_config[pad] = *config;
    xb_PADSetConfig(pad, config->abut_on, config->ast1_on, config->ast2_on);
}

void flPADWorkClear(void) {
    memset(flpad_root, 0, sizeof flpad_root);
    memset(flpad_conf, 0, sizeof flpad_conf);
}

// Edges, hold counters of bits 0-23 and the frame's press pulses.
static void update_switches(FLPAD *pad, u32 now) {
    u32 old = pad->sw;
    pad->sw_old = old;
    pad->sw = now;
    pad->sw_new = now & ~old;
    pad->sw_off = old & ~now;
    pad->sw_chg = now ^ old;
    for (s32 i = 0; i < 24; i++) {
        if (now & (1u << i)) {
            if (pad->rpsw[i].press != 255) pad->rpsw[i].press++;
        } else {
            pad->rpsw[i].press = 0;
            pad->rpsw[i].sw_up = 0;
        }
    }
    pad->sw_repeat = now & ~old;
}

void flPADGetALL(void) {
    xb_PADRead();
    NumOfValidPads = 0;
    for (s32 i = 0; i < 4; i++) {
        const TARPAD *raw = &tarpad_root[i];
        FLPAD *pad = &flpad_root[i];
        pad->state = raw->state;
        pad->anstate = raw->anstate;
        pad->kind = raw->kind;
        pad->conn = raw->conn;
        pad->anshot = raw->anshot;
        pad->stick[0] = raw->stick[0];
        pad->stick[1] = raw->stick[1];
        if (pad->kind & 0x7fff) NumOfValidPads++;
        update_switches(pad, raw->sw);
    }
    flPADVELConf();
}

void flPADSetRepeatSw(FLPAD *pad, u32 IOdata, u8 ctr, u8 times) {
    for (s32 i = 0; i < 24; i++) {
        if (!(IOdata & (1u << i))) continue;
        u8 c = pad->rpsw[i].sw_up;
        if (c >= times) {
            c = (u8)(times - 1);
            pad->rpsw[i].sw_up = c;
        }
        u8 limit = (u8)(ctr - c * (ctr / times));
        if (pad->rpsw[i].press >= limit) {
            pad->rpsw[i].press = 0;
            pad->rpsw[i].sw_up = (u8)(c + 1);
            pad->sw_repeat |= 1u << i;
        }
    }
}

static u32 io_map(u8 k) { return k < 25 ? flpad_io_map[k] : 0; }

static void flip_stick(PAD_STICK *s, u8 flip) {
    switch (flip) {
    case 1:
        s->x = (s16)-s->x;
        s->ang = (s16)(540 - s->ang);
        break;
    case 2:
        s->y = (s16)-s->y;
        s->ang = (s16)(360 - s->ang);
        break;
    case 3:
        s->x = (s16)-s->x;
        s->y = (s16)-s->y;
        s->ang = (s16)(s->ang + 180);
        break;
    }
    s->ang = (s16)(s->ang % 360);
}

static void stick_radians(PAD_STICK *s) {
    if (s->x == 0 && s->y == 0) {
        s->rad = 0.0f;
        return;
    }
    f32 rad = (f32)ks_atan2((f64)-s->y, (f64)s->x);  // -y in integers: never -0
    if (rad < 0.0f) rad = rad + 6.2831855f;
    s->rad = rad;
}

static void remap_pad(const FLPAD_CONFIG *c, const FLPAD *s, FLPAD *d) {
    d->state = s->state;
    d->anstate = s->anstate;
    d->kind = s->kind;
    d->conn = s->conn;
    u32 e = s->sw;
    u32 w = (e & 0xfff0) | fllever_flip_data[c->flip_lever][e & 0xf] |
            (u32)fllever_flip_data[c->flip_ast1][(e >> 16) & 0xf] << 16 |
            (u32)fllever_flip_data[c->flip_ast2][(e >> 20) & 0xf] << 20;
    u8 p[24];
    for (s32 j = 0; j < 4; j++) p[j] = s->anshot.pow[fllever_depth_flip_data[c->flip_lever][j]];
    for (s32 j = 4; j < 16; j++) p[j] = s->anshot.pow[j];
    for (s32 j = 16; j < 24; j++) p[j] = 0;
    memset(&d->anshot, 0, sizeof d->anshot);
    u32 out = 0;
    for (s32 j = 0; j < 24; j++) {
        u8 k = c->conf_sw[j];
        if (w & (1u << j)) out |= io_map(k);
        // A bit number above 24 would spread the pressure over the bits of
        // its map entry; the map has no such entries, so it adds nothing.
        if (k < 16 && p[j] > d->anshot.pow[k]) d->anshot.pow[k] = p[j];
    }
    update_switches(d, out);
    d->stick[0] = s->stick[0];
    d->stick[1] = s->stick[1];
    flip_stick(&d->stick[0], c->flip_ast1);
    flip_stick(&d->stick[1], c->flip_ast2);
    stick_radians(&d->stick[0]);
    stick_radians(&d->stick[1]);
}

void flPADVELConf(void) {
    for (s32 i = 0; i < 4; i++) remap_pad(&flpad_config[i], &flpad_root[i], &flpad_conf[i]);
}
