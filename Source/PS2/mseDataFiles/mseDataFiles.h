// The built-in sound-event banks: the system bank and one bank per fighter.
#pragma once
#include "VelSDK/MiddleWare/PS2/MorSndEng/MorSndEng.h"

enum { TSB_SE_EVENTS = 208, TSB_PL_EVENTS = 65, TSB_BANKS = 21 };

extern const SoundEvent TSB_SE[TSB_SE_EVENTS];
extern const SoundEvent TSB_PL00[TSB_PL_EVENTS], TSB_PL01[TSB_PL_EVENTS], TSB_PL02[TSB_PL_EVENTS],
    TSB_PL03[TSB_PL_EVENTS], TSB_PL04[TSB_PL_EVENTS], TSB_PL05[TSB_PL_EVENTS], TSB_PL06[TSB_PL_EVENTS],
    TSB_PL07[TSB_PL_EVENTS], TSB_PL08[TSB_PL_EVENTS], TSB_PL09[TSB_PL_EVENTS], TSB_PL10[TSB_PL_EVENTS],
    TSB_PL11[TSB_PL_EVENTS], TSB_PL12[TSB_PL_EVENTS], TSB_PL13[TSB_PL_EVENTS], TSB_PL14[TSB_PL_EVENTS],
    TSB_PL15[TSB_PL_EVENTS], TSB_PL16[TSB_PL_EVENTS], TSB_PL17[TSB_PL_EVENTS], TSB_PL18[TSB_PL_EVENTS],
    TSB_PL19[TSB_PL_EVENTS];

// TSB_SE, then TSB_PL00 .. TSB_PL19 (fighter n's bank is entry n + 1).
extern const SoundEvent *const mseTSBDataTable[TSB_BANKS];
