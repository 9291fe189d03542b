// Pad reading: once a frame the four device records (or a network frame, a
// replayed recording or the rewind tape) become the game's raw pads; after
// the game's pad processing, keyConvert joins ports to players and builds the
// four switch words. The 128-byte frame of four pad_records is the unit of the
// session recording, the tape and network input.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <math.h>

#include "Game.h"
#include "PAUSE.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "VelSDK/common/flPAD.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "ks_math.h"
#include "ks_output.h"
#include "ks_port.h"
#include "ks_sections.h"
#include "ks_system.h"
#include "net/ks_net.h"

enum { TAPE_FRAMES = 1024, FRAME_BYTES = 4 * sizeof(pad_record) };

KS_PORT_BSS TARPAD tarpad_root[KS_INPUT_PORTS];
KS_GAME _IO_W io_w;
KS_GAME_BSS uint16_t p1sw_buff, p2sw_buff, p3sw_buff, p4sw_buff;
KS_GAME_BSS uint16_t p1sw_0, p2sw_0, p3sw_0, p4sw_0;
KS_GAME_BSS uint16_t p1sw_1, p2sw_1, p3sw_1, p4sw_1;
KS_GAME_BSS uint16_t PLsw[2][2];
KS_GAME_BSS uint8_t Interface_Type[2];

// Session recording: written on live frames, or replayed instead of the
// devices (never both in one run).
static KS_PORT_BSS int32_t s_record_tried;
static KS_PORT_BSS FILE *s_record;
static KS_PORT_BSS FILE *s_replay;

// The rewind tape survives state restores so that frames run again get the
// same input.
static KS_KEEP int32_t s_tape_on;
static KS_KEEP int32_t s_tape_at;
static KS_KEEP int32_t s_tape_n;
static KS_KEEP pad_record s_tape[TAPE_FRAMES][KS_INPUT_PORTS];

static_assert(FRAME_BYTES == 128, "one input frame");

// ---------------------------------------------------------------------------
// Raw pad conversion

// Row i: TARPAD sw bit i comes from bit `source` of the source word (pad
// buttons in bits 0-7, pressed analog buttons in bits 8-15); `analog` is the
// analog byte giving its pressure, or -1 for a digital button (127).
static const struct {
    uint8_t source;
    int8_t analog;
} k_library_button[16] = {
    {0, -1},  {1, -1},  {2, -1}, {3, -1},   // up, down, left, right
    {8, 0},   {9, 1},   {12, 4}, {14, 6},   // A, B, black, left trigger
    {10, 2},  {11, 3},  {13, 5}, {15, 7},   // X, Y, white, right trigger
    {6, -1},  {7, -1},  {5, -1}, {4, -1},   // stick clicks, back, start
};

// Up with down, and left with right, cancel.
static const uint8_t k_dpad_fix[16] = {0, 1, 2, 0, 4, 5, 6, 4, 8, 9, 10, 8, 0, 1, 2, 0};

// Direction nibble by 22.5-degree sector, counter-clockwise from right.
static const uint8_t k_stick_dir[16] = {8, 9, 9, 1, 1, 5, 5, 4, 4, 6, 6, 2, 2, 10, 10, 8};

static const float k_two_pi = 6.2831855f;

// Stick floats from a replay, the tape or the network were made by no device:
// keep them in the range SDL gives so the conversion stays defined and every
// angle stays below 360 degrees.
static float clamp_stick(float v) {
    if (v != v) return 0.0f;
    if (v > 1.0f) return 1.0f;
    if (v < -1.0f) return -1.0f;
    return v;
}

float ks_pad_stick_angle(int16_t x, int16_t y) {
    float rad = (float)ks_atan2((double)-y, (double)x);  // -y in integers: never -0
    if (rad < 0.0f) rad = rad + k_two_pi;
    return rad;
}

static void finish_stick(PAD_STICK *s, int16_t dead_zone) {
    if (s->x == 0 && s->y == 0) {
        s->rad = 0.0f;
        s->ang = 0;
        s->pow = 0;
    } else {
        s->rad = ks_pad_stick_angle(s->x, s->y);
        s->ang = (int16_t)(s->rad / k_two_pi * 360.0f);
        double len = sqrt((double)(s->x * s->x + s->y * s->y));
        s->pow = (int16_t)(len > 127.0 ? 127 : (int)len);
    }
    if (dead_zone > s->pow) {
        s->x = s->y = s->pow = s->ang = 0;
        s->rad = 0.0f;
    }
}

static uint32_t sector(const PAD_STICK *s) { return s->pow > 15 ? k_stick_dir[(int)(s->ang / 22.5)] : 0; }

void ks_pad_convert(TARPAD *out, const pad_record *in, const ks_pad_threshold *th) {
    memset(out, 0, sizeof *out);
    out->state = 1;
    out->anstate = 0x63;
    out->kind = in->connected ? 1 : 0;
    if (in->connected) {
        uint8_t v[8];
        uint32_t source = in->buttons & 0xff;
        for (int k = 0; k < 8; k++) {
            v[k] = in->analog[k] >> 1;
            if (v[k] > 31) source |= 0x100u << k;
        }
        for (int i = 0; i < 16; i++) {
            if (!(source & (1u << k_library_button[i].source))) continue;
            out->sw |= 1u << i;
            int a = k_library_button[i].analog;
            if (a < 0) out->anshot.pow[i] = 127;
            else out->anshot.pow[i] = v[a] < th->abut_on ? 0 : v[a];
        }
        out->stick[0].x = (int16_t)(clamp_stick(in->lx) * 127.5f);
        out->stick[0].y = (int16_t)(clamp_stick(in->ly) * -127.5f);
        out->stick[1].x = (int16_t)(clamp_stick(in->rx) * 127.5f);
        out->stick[1].y = (int16_t)(clamp_stick(in->ry) * -127.5f);
        out->conn.xbox.handle = out;
    }
    out->sw = (out->sw & 0xfff0) | k_dpad_fix[out->sw & 0xf];
    finish_stick(&out->stick[0], th->ast1_on);
    finish_stick(&out->stick[1], th->ast2_on);
    uint32_t nibbles = (sector(&out->stick[1]) << 4) | sector(&out->stick[0]);
    out->sw |= nibbles << 16;
}

// ---------------------------------------------------------------------------
// Session recording and replay

void ks_input_record_open_in(const char *folder) {
    s_record_tried = 1;
    const char *replay = getenv("KS_REPLAY");
    if (replay) {
        FILE *f = fopen(replay, "rbe");
        char magic[4];
        if (f && fread(magic, 1, 4, f) == 4 && !memcmp(magic, "KSEI", 4)) {
            fprintf(stderr, "input: replaying %s\n", replay);
            s_replay = f;
            return;
        }
        fprintf(stderr, "input: %s is not a session recording\n", replay);
        if (f) fclose(f);
        return;
    }
    char path[4160];
    const char *out = getenv("KS_RECORD");
    if (!out) {
        if (!folder || snprintf(path, sizeof path, "%s/data/last_session.input", folder) >= (int)sizeof path)
            return;
        out = path;
    }
    // A link, fifo or folder at the name is said and left alone.
    FILE *f = ks_output_open(out, "input");
    if (!f) return;
    if (fwrite("KSEI", 1, 4, f) != 4 || fflush(f) != 0) {
        fclose(f);
        return;
    }
    s_record = f;
}

static void record_open(void) {
    char folder[4096];
    ks_input_record_open_in(ks_exe_dir(folder, sizeof folder) == 0 ? folder : nullptr);
}

// One frame from the replay; at its end, the keyboard connected and idle and
// no gamepads, and live input from the next frame on.
static void replay_frame(pad_record pads[4]) {
    if (fread(pads, 1, FRAME_BYTES, s_replay) == FRAME_BYTES) return;
    fprintf(stderr, "input: the recording ended at frame %d\n", (int)ks_port_frame);
    fclose(s_replay);
    s_replay = nullptr;
    memset(pads, 0, FRAME_BYTES);
    pads[0].connected = 1;
}

static void live_frame(pad_record pads[4]) {
    if (ks_input_blocked()) {
        for (int p = 0; p < KS_INPUT_PORTS; p++) {
            int32_t connected = pads[p].connected;
            memset(&pads[p], 0, sizeof pads[p]);
            pads[p].connected = connected;
        }
    }
    if (s_record) {
        fwrite(pads, 1, FRAME_BYTES, s_record);  // a failed write only loses the recording
        fflush(s_record);
    }
}

void ks_input_replay_rewind(void) {
    if (s_replay) fseek(s_replay, 4, SEEK_SET);
}

int ks_input_replaying(void) { return s_replay != nullptr; }

// ---------------------------------------------------------------------------
// Rewind tape

void ks_input_tape_mark(void) {
    s_tape_on = 1;
    s_tape_n = 0;
    s_tape_at = -1;
}

void ks_input_tape_rewind(void) { s_tape_at = 0; }

void ks_input_tape_seek(int32_t f) { s_tape_at = f < s_tape_n ? f : -1; }

void ks_input_tape_off(void) {
    s_tape_on = 0;
    s_tape_at = -1;
}

static int tape_playing(void) { return s_tape_at >= 0 && s_tape_at < s_tape_n && s_tape_n <= TAPE_FRAMES; }

static void tape_play(pad_record pads[4]) {
    memcpy(pads, s_tape[s_tape_at], FRAME_BYTES);
    s_tape_at++;
    if (s_tape_at >= s_tape_n) s_tape_at = -1;
}

static void tape_append(const pad_record pads[4]) {
    if (!s_tape_on || s_tape_n < 0 || s_tape_n > TAPE_FRAMES - 1) return;
    memcpy(s_tape[s_tape_n], pads, FRAME_BYTES);
    s_tape_n++;
}

// ---------------------------------------------------------------------------
// The frame's read

void xb_PADRead(void) {
    pad_record pads[KS_INPUT_PORTS];
    memset(pads, 0, sizeof pads);
    if (!ks_net_pads(pads, KS_INPUT_PORTS)) {
        if (!s_record_tried) record_open();
        const char *debug = getenv("KS_INPUT_DEBUG");
        ks_input_read_devices(pads, debug && *debug);
        if (tape_playing()) {
            tape_play(pads);
        } else {
            if (s_replay) replay_frame(pads);
            else live_frame(pads);
            tape_append(pads);
        }
    }
    for (int p = 0; p < KS_INPUT_PORTS; p++) ks_pad_convert(&tarpad_root[p], &pads[p], ks_input_threshold(p));
}

// ---------------------------------------------------------------------------
// Switch words

void ks_input_reset(void) {
    for (int i = 0; i < 4; i++) {
        mpp_w.xb_player_port[i] = -1;
        mpp_w.xb_port_player[i] = -1;
    }
    mpp_w.xb_pad_count = 0;
}

// A port joins on the first frame it has any input (stick sectors count) and
// keeps its player until ks_input_reset.
static void join_ports(void) {
    if (mpp_w.xb_pad_count > 3) return;
    for (int port = 0; port < KS_INPUT_PORTS; port++) {
        if (mpp_w.xb_port_player[port] >= 0 || flpad_adr[0][port].sw == 0) continue;
        int32_t player = mpp_w.xb_pad_count;
        if (player < 0 || player > 3) break;
        mpp_w.xb_port_player[port] = (int8_t)player;
        mpp_w.xb_player_port[player] = (int8_t)port;
        mpp_w.xb_pad_count = player + 1;
        fprintf(stderr, "input: port %d joins as player %d\n", port, (int)mpp_w.xb_pad_count);
    }
}

// Attack buttons act through their repeat pulses: the option is on, a fight
// runs unpaused, and the menu task is idle or at its step 10.
static int repeat_attack_mode(void) {
    const _TASK *menu = &task[3];
    return save_w[Present_Mode].extra_option.contents[0][4] != 0 && mpp_w.inGame != 0 && Game_pause == 0 &&
           (menu->condition != 1 || menu->r_no[0] == 10);
}

static void copy_pad(_IO_PAD *io, const FLPAD *pad) {
    memcpy(&io->state, &pad->state, sizeof io->state);  // state and anstate as one word
    io->kind = pad->kind;
    io->sw = pad->sw;
    io->sw_old = pad->sw_old;
    io->sw_new = pad->sw_new;
    io->sw_off = pad->sw_off;
    io->sw_chg = pad->sw_chg;
    io->sw_repeat = pad->sw_repeat;
    io->stick[0] = pad->stick[0];
    io->stick[1] = pad->stick[1];
}

// The sticks act as the direction pad when the pad's own directions are idle.
static uint32_t with_stick_directions(uint32_t w) {
    w |= (w >> 16) & 0xf;
    w |= (w >> 20) & 0xf;
    return w;
}

static uint16_t switch_word(uint32_t sw, uint32_t attacks) {
    uint16_t w = (uint16_t)(sw & 0xf);
    if (sw & 0x4000) w |= 0x8000;  // back
    if (sw & 0x8000) w |= 0x4000;  // start
    if (attacks & 0x10) w |= 0x100;
    if (attacks & 0x20) w |= 0x200;
    if (attacks & 0xc0) w |= 0x400;
    if (attacks & 0x100) w |= 0x10;
    if (attacks & 0x200) w |= 0x20;
    if (attacks & 0xc00) w |= 0x40;
    return w;
}

void keyConvert(void) {
    join_ports();
    int repeat_attack = repeat_attack_mode();
    memset(io_w.sw, 0, sizeof io_w.sw);
    for (int port = 0; port < KS_INPUT_PORTS; port++) {
        int player = mpp_w.xb_port_player[port];
        if (player < 0 || player > 3) continue;
        FLPAD *pad = &flpad_adr[0][port];
        flPADSetRepeatSw(pad, 0xff000f, 15, 3);
        if (repeat_attack) flPADSetRepeatSw(pad, 0x3ff0, 2, 1);
        else flPADSetRepeatSw(pad, 0x3ff0, 10, 2);
        _IO_PAD *io = &io_w.data[player];
        copy_pad(io, pad);
        if (mpp_w.useAnalogStickData && (io->sw & 0xf) == 0) {
            io->sw = with_stick_directions(io->sw);
            io->sw_old = with_stick_directions(io->sw_old);
            io->sw_new = with_stick_directions(io->sw_new);
            io->sw_off = with_stick_directions(io->sw_off);
            io->sw_chg = with_stick_directions(io->sw_chg);
            io->sw_repeat = with_stick_directions(io->sw_repeat);
        }
        if (player < 2) Interface_Type[player] = io->kind ? 2 : 0;
        io_w.sw[player] = switch_word(io->sw, repeat_attack ? io->sw_repeat : io->sw);
    }
    p1sw_buff = io_w.sw[0];
    p2sw_buff = io_w.sw[1];
    p3sw_buff = io_w.sw[2];
    p4sw_buff = io_w.sw[3];
}

int32_t xb_GetJoiningPlayer(void) {
    if ((p1sw_0 & ~p1sw_1) & 0x4100) return 0;
    if ((p2sw_0 & ~p2sw_1) & 0x4100) return 1;
    return -1;
}

int32_t xb_GetStartBackPress(int32_t player) {
    if (player < 0 || player > 3) return -1;
    int port = mpp_w.xb_player_port[player];
    if (port < 0 || port >= KS_INPUT_PORTS) return -1;
    switch (flpad_adr[0][port].sw_new & 0x30) {
    case 0x10: return 1;
    case 0x20: return 0;
    default: return -1;
    }
}
