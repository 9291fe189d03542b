// The maker-logo and warning screens.
#pragma once
#include "types.h"
#include "ppg.h"

// The screens' result: 0 while running, 1 when over.
extern s32 Next_Demo;
// The logo's build-up counter; the title's animation and hold counter.
extern s16 op_timer0;
extern PPGDataList ppgMorLogoList;
extern PPGDataList ppgWarList;
extern PPGDataList ppgAdxList;

// Loads the warning screen's texture group 590.
void Warning_Init(void);
// One frame of the warning screen: 0 on its first call, 1 on its second.
s16 Warning(void);

// One frame of the maker logo: 0 while it runs, 1 on the frame it is over.
s32 MORVAN_Logo(void);
// Loads the logo's texture group 600.
void MORLOGO_Init(void);
// Type 0: one build-up frame of the first logo (1 while it advanced);
// otherwise the second picture in bank 31 (0).
s16 MORLOGO_Move(s16 type);
