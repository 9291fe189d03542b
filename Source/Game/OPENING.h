// Opening movie driver.
#pragma once
#include "types.h"
#include "ppg.h"

// The opening music's beat mark.
extern u8 gSeqStatus;
// Signals between the opening's scenes and objects.
extern s16 op_obj_disp;
extern s8 op_scrn_end;

// Pictures of the opening, the title, the warning and maker-logo screens, and
// the loading message.
extern Texture ppgOpnBgTex;
extern Texture ppgTitleTex;
extern Texture ppgWarTex;
extern Palette ppgWarPal;
extern Palette ppgAdxPal;
extern Texture ppgMorLogoTex;
extern Palette ppgMorLogoPal;
extern Texture ppgLoadMsgTex;

// The title screen: non-zero when it has ended; once the title is up after start.
s32 Title(void);
s32 Title_At_a_Dash(void);
void TITLE_Move(s16 type);
