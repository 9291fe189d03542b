// The file-load queue and the load directory.
#pragma once
#include "types.h"

// Opens the game archive at start-up: 1 when it is ready (an unreadable
// archive stops the program).
s32 Setup_Directory_Record_Data(void);

// Start-up and soft reset: all sixteen slots free, no cancel pending.
void Init_Load_Request_Queue_1st(void);
// Asks for every queued load to be cancelled at the queue's next step.
void Request_LDREQ_Break(void);
// 1 while a cancel is pending or an archive read is running, else 0.
s32 Check_LDREQ_Break(void);
