// Shared set-up of the pad tests: the game's pad layer readied without the
// program's folder, and a recording fake of the network's pad source that
// feeds chosen records into xb_PADRead.
#pragma once
#include <string.h>

#include "Game.h"
#include "PAUSE.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "VelSDK/common/flPAD.h"
#include "ks_frame.h"
#include "ks_input.h"
#include "ks_system.h"

struct net_fake {
    int active;       // answer of ks_net_pads
    int calls;
    pad_record pads[4];  // what it supplies while active
};
extern net_fake g_net;

// What flPADInitialize does, without loading the key bindings from beside
// the test program; every port and player free.
void pads_start(void);
// An idle record of a present device.
pad_record pad_idle(void);
// One game frame's input path: the host frame counter, flPADGetALL, keyConvert.
void pads_frame(void);
