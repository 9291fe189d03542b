// Game globals of the opening driver's neighbours, apart from the recording
// fakes (see screen_globals.cpp).
#include "Game.h"
#include "MTRANS.h"
#include "OPENING.h"
#include "bg.h"
#include "bg_sub.h"
#include "mlt_obj.h"
#include "texcash.h"

u16 Game_timer;
BG bg_w;
s16 base_y_pos;
s16 bg_stop;
s8 bg_app;
s8 bg_app_stop;
s8 aku_flag;
s8 akebono_flag;
s8 sa_pa_flag;
MultiTexture mts[MTS_CACHES];
f32 scr_sc = 1.0f;
