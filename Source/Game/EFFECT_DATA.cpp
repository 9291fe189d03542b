// The effect pool and the effect layer's shared flags: game state that the
// pool, the effects and the screens read.
#include "EFFECT.h"

uintptr_t frw[128][448];
s16 frwque[128];
s16 frwctr;
s16 frwctr_min;
s16 head_ix[8];
s16 tail_ix[8];
s16 exec_tm[8];
u8 Disappear_LOGO;
s8 Next_Step;
// The command slots of the screen objects (command, delay, direction).
u8 Order[148];
u8 Order_Timer[148];
u8 Order_Dir[148];
u16 Last_Called_SE;
// Two bytes by side; a reader of one 16-bit word sees both.
s8 another_bg[2];
// Set by the entrance vehicles while their fighter may jump out.
u8 demo_car_flag[2];
// Set while a timed super-art shade is up (the HUD hides its gauges).
u8 SA_shadow_on;

// Balls still to be thrown in the ball stage.
s16 Bonus_Game_Work;
