// Weak stand-ins for the stage and battle screen (subsystem 5) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Round flow, HUD, stage and transition calls of the game modes.
#include "Source/Game/Manage.h"
#include "Source/Game/SLOWF.h"
#include "Source/Game/Grade.h"
#include "Source/Game/count.h"
#include "Source/Game/VITAL.h"
#include "Source/Game/stun.h"
#include "Source/Game/spgauge.h"
#include "Source/Game/cmb_win.h"
#include "Source/Game/Flash_LP.h"
#include "Source/Game/sc_sub.h"
#include "Source/Game/PulPul.h"
#include "Source/Game/bg.h"
#include "Source/Game/TATE00.h"
KS_PENDING u8 Personal_Continue_Flag[2];
KS_PENDING u8 Game_difficulty;
KS_PENDING s16 letter_counter;
KS_PENDING s16 letter_ptr;
