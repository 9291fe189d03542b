// Weak stand-ins for the effect objects (subsystem 6) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Effect calls of the game modes.
#include "eff35.h"
#include "eff58.h"
#include "effa2.h"
#include "effb8.h"
#include "effj2.h"
KS_PENDING s32 effect_J2_init(s16 delay) { return -1; }

#include "EFFECT.h"
#include "eff01.h"
#include "eff16.h"
#include "effb1.h"
#include "effc2.h"
#include "effh0.h"
#include "effh9.h"
#include "effi8.h"
#include "effe3.h"
#include "effe4.h"
#include "effe5.h"
#include "effj7.h"
#include "effk5.h"


// Game globals of the effect objects, zero until their owners define them.
#include "EFFECT.h"
KS_PENDING s16 Bonus_Game_Work;

#include "effl7.h"

#include "eff04.h"
#include "eff57.h"
#include "eff61.h"
#include "eff10.h"
#include "eff23.h"
#include "eff63.h"
#include "eff64.h"
#include "eff38.h"
#include "eff39.h"
#include "eff43.h"
#include "eff75.h"
#include "effk6.h"
#include "effa8.h"
#include "eff18.h"
#include "eff40.h"
#include "eff45.h"
#include "eff51.h"
#include "effc4.h"
#include "eff66.h"


#include "effe6.h"
#include "effe9.h"
#include "efff9.h"
#include "effb0.h"
#include "efff2.h"
#include "effh1.h"
#include "effh6.h"
#include "eff08.h"
#include "eff14.h"
#include "eff35.h"
#include "eff56.h"
#include "eff58.h"
#include "eff76.h"
#include "eff81.h"
#include "eff84.h"
#include "eff92.h"
#include "effb2.h"
#include "effg0.h"
#include "effj4.h"
KS_PENDING u8 Disp_Bonus_Contents;
// The battle objects finish at once until the effects exist, so the built
// program reaches the fight and the bonus count.

// The bonus stages' set pieces, car and balls.
KS_PENDING s32 effect_B1_init(struct WORK *wk, s16 flag) { return -1; }
KS_PENDING s32 effect_16_init(struct WORK *wk, s16 flag) { return -1; }
KS_PENDING s32 effect_H9_init(struct WORK *wk) { return -1; }
KS_PENDING s32 effect_H0_init(struct WORK *wk) { return -1; }
KS_PENDING void setup_effI8(struct WORK *wk, const BBBSTable *entry) {}
// The ball stage's water map: no water until the stage is written.
KS_PENDING u16 cbm_table[8][5];
// Move routines of effects not built yet: nothing moves.
KS_PENDING void effect_16_move(WORK_Other *wk) {}
KS_PENDING void effect_17_move(WORK_Other *wk) {}
KS_PENDING void effect_26_move(WORK_Other *wk) {}
KS_PENDING void effect_65_move(WORK_Other *wk) {}
KS_PENDING void effect_74_move(WORK_Other *wk) {}
KS_PENDING void effect_90_move(WORK_Other *wk) {}
KS_PENDING void effect_A1_move(WORK_Other *wk) {}
KS_PENDING void effect_B1_move(WORK_Other *wk) {}
KS_PENDING void effect_B5_move(WORK_Other *wk) {}
KS_PENDING void effect_B7_move(WORK_Other *wk) {}
KS_PENDING void effect_H0_move(WORK_Other *wk) {}
KS_PENDING void effect_H9_move(WORK_Other *wk) {}
KS_PENDING void effect_I8_move(WORK_Other *wk) {}
KS_PENDING void effect_J2_move(WORK_Other *wk) {}
KS_PENDING void effect_K4_move(WORK_Other *wk) {}

// Creators of the creation table not built yet: nothing is created.
#include "eff02.h"
#include "eff03.h"
#include "eff09.h"
#include "eff13.h"
#include "eff34.h"
#include "eff37.h"
#include "eff41.h"
#include "eff47.h"
#include "eff73.h"
#include "eff77.h"
#include "effc0.h"
#include "effc7.h"
#include "effd0.h"
#include "effd1.h"
#include "effd4.h"
#include "effd5.h"
#include "effd6.h"
#include "effd9.h"
#include "effe2.h"
#include "efff0.h"
#include "efff8.h"
#include "effg3.h"
#include "effg4.h"
#include "effg5.h"
#include "effg6.h"
#include "effg7.h"
#include "effg9.h"
#include "effi0.h"
#include "effi7.h"
#include "effk8.h"
#include "effk9.h"
#include "effm2.h"
#include "effm8.h"
#include "eff97.h"
#include "effm0.h"
#include "effm5.h"
#include "effc5.h"
#include "effm7.h"
#include "eff15.h"
#include "eff46.h"
#include "eff86.h"
#include "effc8.h"
#include "effm1.h"
#include "effd7.h"
#include "effl0.h"
#include "eff30.h"
#include "eff31.h"
#include "eff32.h"
#include "eff82.h"
#include "eff83.h"
#include "effc1.h"
#include "effl3.h"
#include "effl6.h"

// Stage objects the stage programs create (effects of the stage), until they are written.
#include "Source/Game/eff05.h"
#include "Source/Game/eff06.h"
#include "Source/Game/eff07.h"
#include "Source/Game/eff11.h"
#include "Source/Game/eff12.h"
#include "Source/Game/eff19.h"
#include "Source/Game/eff21.h"
#include "Source/Game/eff22.h"
#include "Source/Game/eff24.h"
#include "Source/Game/eff25.h"
#include "Source/Game/eff29.h"
#include "Source/Game/eff44.h"
#include "Source/Game/eff53.h"
#include "Source/Game/eff55.h"
#include "Source/Game/eff60.h"
#include "Source/Game/eff68.h"
#include "Source/Game/eff71.h"
#include "Source/Game/eff78.h"
#include "Source/Game/eff85.h"
#include "Source/Game/eff94.h"
#include "Source/Game/effi4.h"
#include "Source/Game/effj8.h"
#include "Source/Game/effl2.h"
#include "Source/Game/effl4.h"
#include "effi3.h"
#include "effk7.h"
#include "effl8.h"
#include "effk7.h"
#include "effc9.h"
#include "eff33.h"
