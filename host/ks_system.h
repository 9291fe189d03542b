// The game's system work: the port-and-platform record `mpp_w` (work pool,
// view, display percentages, pad assignment), the system record `sys_w`, and
// the start-up globals the host sets for the game. All are game state.
#pragma once
#include <stddef.h>
#include <stdint.h>

typedef struct FMS_FRAME {
    void *pFrame;
    int32_t heapnum;
    uint8_t reserved_12[4];
} FMS_FRAME;
static_assert(sizeof(FMS_FRAME) == 16, "FMS_FRAME size");

// View parameters: origin, width and height, near and far.
typedef struct VPRM {
    float x0;
    float y0;
    float x1;
    float y1;
    float ne;
    float fa;
} VPRM;
static_assert(sizeof(VPRM) == 24, "VPRM size");

typedef struct MPP {
    FMS_FRAME fmsFrame;
    void *ramcntBuff;
    VPRM vprm;
    int8_t ds_h[2];
    int8_t ds_v[2];
    int8_t sysStop;
    int8_t initTrainingData;
    int8_t inGame;
    uint8_t xb_unk2B[5];
    int8_t ctrDemo;
    int8_t language;
    int8_t langload;
    int8_t cutAnalogStickData;
    int8_t useAnalogStickData;
    uint8_t xb_unk35;
    int8_t xb_player_port[4];
    int8_t xb_port_player[4];
    uint8_t xb_unk3E[2];
    int32_t xb_pad_count;
    uint8_t useChar[20];
    uint8_t reserved_100[4];
} MPP;
static_assert(sizeof(MPP) == 104, "MPP size");
static_assert(offsetof(MPP, vprm) == 24, "MPP.vprm");
static_assert(offsetof(MPP, xb_pad_count) == 76, "MPP.xb_pad_count");

typedef struct _disp {
    uint16_t size_x;
    uint16_t size_y;
    uint16_t now;
    uint16_t new_; // "new" is a C++ keyword
    int32_t cable;
} _disp;

typedef struct _SYSTEM_W {
    _disp disp;
    int32_t pause;
    int32_t gd_error;
    int32_t reset;
    uint8_t sound_mode;
    uint8_t screen_mode;
    uint8_t bgm_type;
    uint8_t dummy;
} _SYSTEM_W;
static_assert(sizeof(_SYSTEM_W) == 28, "_SYSTEM_W size");

extern MPP mpp_w;
extern _SYSTEM_W sys_w;
// 1 to 4, fixed at start-up (1 Japanese).
extern uint8_t Country;
// The game's frame count, advanced after presenting.
extern uint32_t Interrupt_Timer;
// The frame zoom = screen zoom + super-art zoom, set every frame.
extern float Screen_Zoom_X, Screen_Zoom_Y;
extern float SA_Zoom_X, SA_Zoom_Y;
extern float Frame_Zoom_X, Frame_Zoom_Y;
// 8 in the 50 Hz mode, 0 in the 60 Hz mode.
extern uint8_t Screen_PAL;

// Work pool, country and language, sound, task table; readies the boot task.
void njUserInit(void);
// One frame of the game layer: replay bookkeeping, then the task loop.
int32_t njUserMain(void);
// The per-frame screen-copy request of the game area.
void QTXtoPS2Draw(void);
// The arcade-screen copy switch, and its reading.
void QTXtoPS2DrawOn(void);
void QTXtoPS2DrawOff(void);
int32_t getQTXtoFullScreenDrawFlag(void);
// Clears the input state: ports and players, pad copies and switch words.
void xb_ResetInputState(void);
