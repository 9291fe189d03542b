// The task table: starting and ending the game's cooperative tasks. The loop
// that runs them each frame belongs to the host (cpLoopTask).
#include "TASK.h"

#include <string.h>

_TASK task[11];
u8 Process_Counter;
u8 Turbo;
u8 Turbo_Timer;

// A readied task starts over from routine 0 with no callback; its timer and
// spare bytes are left to it.
void cpReadyTask(u16 num, void (*func)(_TASK *)) {
    _TASK *slot = &task[num];
    slot->func_adrs = func;
    slot->callback_adrs = NULL;
    memset(slot->r_no, 0, sizeof slot->r_no);
    slot->condition = 2;
}

// The function pointer stays: only the condition says the slot is free.
void cpExitTask(u16 num) {
    _TASK *slot = &task[num];
    slot->condition = 0;
    if (slot->callback_adrs != NULL) slot->callback_adrs(slot);
}
