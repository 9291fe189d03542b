// The game layer's common vocabulary in one include: the shared records and
// the declarations of the game globals, each in the header of its module.
#pragma once
#include "types.h"
#include "host/ks_input.h"
#include "host/ks_sound.h"
#include "host/ks_system.h"
#include "VelSDK/common/flPAD.h"
#include "CALDIR.h"
#include "CHARID.h"
#include "CPU.h"
#include "Game.h"
#include "menu.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "TASK.h"
