// Game globals of the screens' neighbours, apart from the recording fakes:
// a determinism test builds them into its game-state archive, where a
// restore puts them back with the screens' own.
#include "Game.h"
#include "PAUSE.h"
#include "SYS_sub.h"
#include "njdp2d.h"
#include "sc_sub.h"
#include "seqs.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"

u8 No_Trans;
u8 D_No[4];
s16 D_Timer;
s8 Cover_Timer;
u8 Game_pause;
uint8_t Country;
float Frame_Zoom_X = 1, Frame_Zoom_Y = 1;
f32 PrioBase[128];
