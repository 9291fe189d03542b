// The file-load queue and the load directory.
#pragma once
#include "types.h"

// Opens the game archive at start-up: 1 when it is ready (an unreadable
// archive stops the program).
s32 Setup_Directory_Record_Data(void);
