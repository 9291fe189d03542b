// Weak stand-ins for the game modes and menus (subsystem 7) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing); a screen that reports its end answers "ended" at once. The change
// that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the game modes, zero until their owners define them.
#include "Game.h"
#include "SYS_sub.h"
#include "menu.h"
#include "Entry.h"
#include "Win.h"
#include "SysDir.h"
#include "sel_pl.h"
#include "Next_CPU.h"
#include "RANKING.h"
#include "n_input.h"
KS_PENDING u8 Introduce_Break_Into[2];
KS_PENDING s8 Used_char[2];

// Menu states and pages not written yet do nothing.
KS_PENDING void Wait_Replay_Check(_TASK *task_ptr) {}
// Waits count down without a button.
KS_PENDING s8 Reserve_Cut;
KS_PENDING u8 Continue_Coin2[2];
KS_PENDING s8 Continue_Count_Down[2];
KS_PENDING s8 Best_Grade[2];

#include "Next_CPU.h"
#include "Win.h"

#include "sel_pl.h"

#include "Next_CPU.h"

