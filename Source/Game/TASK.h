// The task table: eleven cooperative task slots visited in order each frame.
#pragma once
#include "types.h"

typedef struct _TASK {
    void (*func_adrs)(struct _TASK *);
    void (*callback_adrs)(struct _TASK *);
    u8 r_no[4];
    u16 condition; // 0 free, 1 running, 2 readied
    s16 timer;
    u8 free[4];
    u8 reserved_28[4];
} _TASK;
KS_SIZE(_TASK, 32);
KS_OFFSET(_TASK, r_no, 16);
KS_OFFSET(_TASK, free, 24);

extern _TASK task[11];
// Logic passes of the game task this frame; the double-pass period and its timer.
extern u8 Process_Counter;
extern u8 Turbo;
extern u8 Turbo_Timer;
// Readies slot num with func: it first runs on the pass after the task loop
// reaches the slot.
void cpReadyTask(u16 num, void (*func)(_TASK *));
// Frees slot num, then calls its callback (when it has one) with the slot.
void cpExitTask(u16 num);
// Visits the eleven slots in order (once a frame).
void cpLoopTask(void);
