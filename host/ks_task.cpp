// The game's task loop: visits the eleven task slots once a frame and sets
// how many logic passes the game task makes in it.
#include "TASK.h"
#include "PAUSE.h"

enum { TASK_SLOTS = 11, TASK_FREE = 0, TASK_RUNNING = 1, TASK_READIED = 2 };

// Every Turbo unpaused frames the game task gets a second pass; the timer
// stands still while the game is paused.
static void task_passes_set(void) {
    Process_Counter = 1;
    if (Turbo == 0 || Game_pause == 0x81) return;
    Turbo_Timer -= 1;
    if (Turbo_Timer != 0) return;
    Turbo_Timer = Turbo;
    Process_Counter = 2;
}

// Each slot's condition is read when the loop reaches it, so a task that
// readies a higher slot has it switched to running in this same pass.
void cpLoopTask(void) {
    task_passes_set();
    for (int slot = 0; slot < TASK_SLOTS; slot++) {
        _TASK *t = &task[slot];
        if (t->condition == TASK_RUNNING) t->func_adrs(t);
        else if (t->condition == TASK_READIED) t->condition = TASK_RUNNING;
    }
}
