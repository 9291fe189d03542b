// Weak stand-ins for the stage and battle screen (subsystem 5) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Round flow, HUD, stage and transition calls of the game modes.
#include "Source/Game/Manage.h"
#include "Source/Game/SLOWF.h"
#include "Source/Game/Grade.h"
#include "Source/Game/count.h"
#include "Source/Game/VITAL.h"
#include "Source/Game/stun.h"
#include "Source/Game/spgauge.h"
#include "Source/Game/cmb_win.h"
#include "Source/Game/Flash_LP.h"
#include "Source/Game/sc_sub.h"
#include "Source/Game/PulPul.h"
#include "Source/Game/bg.h"
#include "Source/Game/TATE00.h"
KS_PENDING u8 Personal_Continue_Flag[2];
KS_PENDING u8 stage_bgw_number[22][3];
KS_PENDING void scr_trans(u8 bgnm) {}
KS_PENDING void Family_Move(void) {}
KS_PENDING void Ending_Family_Move(void) {}
KS_PENDING void bg_pos_hosei_sub2(s16 bgnm) {}
KS_PENDING BGW *Bg_Family_Set_appoint(s16 bgnm) { return &bg_w.bgw[bgnm]; }
KS_PENDING void Bg_Family_Set_Ex(s16 bgnm) {}
KS_PENDING void Bg_Kakikae_Set(void) {}
KS_PENDING void bg_work_clear(void) {}
KS_PENDING void TATE00(void) {}
KS_PENDING u8 Game_difficulty;
KS_PENDING s16 letter_counter;
KS_PENDING s16 letter_ptr;

#include "Source/Game/sc_sub.h"


#include "Source/Game/bg.h"

KS_PENDING void Scrn_Renew(void) {}
KS_PENDING void Irl_Family(void) {}
KS_PENDING void Irl_Scrn(void) {}
KS_PENDING s16 get_center_position(void) { return 0; }
KS_PENDING void Scrn_Move_Set(s16 bgnm, s16 x, s16 y) {}
KS_PENDING void Family_Set_W(s16 fmnm, s16 x, s16 y) {}
KS_PENDING void suzi_sync_pos_set(struct WORK *ewk) {}
KS_PENDING BG bg_w;

// Game globals of the stage and battle screen, zero until their owners define them.
#include "Manage.h"
#include "SLOWF.h"
#include "spgauge.h"
#include "sc_sub.h"
#include "bg.h"
#include "bg_sub.h"
KS_PENDING s16 base_y_pos;
KS_PENDING MTX BgMATRIX[9];
KS_PENDING u16 Screen_Switch;
KS_PENDING u16 Screen_Switch_Buffer;
KS_PENDING u8 bg_disp_off;
KS_PENDING s16 bg_stop;
KS_PENDING s8 bg_app;
KS_PENDING s8 bg_app_stop;
KS_PENDING s8 aku_flag;
KS_PENDING s8 akebono_flag;
KS_PENDING s8 sa_pa_flag;
KS_PENDING s8 quake_x_tbl[130];
KS_PENDING s8 quake_y_tbl[130];
KS_PENDING u8 nosekae;
KS_PENDING u8 g_kakikae[2];
KS_PENDING u8 g_number[2];
KS_PENDING u8 c_kakikae;
KS_PENDING u8 c_number;
KS_PENDING XY gxy[2];
KS_PENDING MVXY bg_mvxy;
KS_PENDING s16 chase_x;
KS_PENDING s16 chase_y;
KS_PENDING f32 scr_sc;
KS_PENDING u16 zoom_add;


#include "Source/Game/Manage.h"
#include "Source/Game/PulPul.h"
KS_PENDING void Pause_Family_On(void) {}
KS_PENDING void Bg_TexInit(void) {}

// Background and score-screen texture objects.
#include "Source/Game/bg.h"
KS_PENDING Texture ppgBgTex[4];
KS_PENDING Texture ppgRwBgTex;
KS_PENDING Texture ppgAkeTex;
KS_PENDING Palette ppgAkePal;
KS_PENDING Texture ppgAkaneTex;
KS_PENDING Palette ppgAkanePal;

// Ending background and screen services used by the endings.
KS_PENDING BGW *bgw_ptr;
KS_PENDING u16 *scr_bcm[4];
KS_PENDING PPGDataList ppgAkeList;
KS_PENDING void Bg_On_W(u16 s_prm) {}
KS_PENDING void Bg_Off_W(u16 s_prm) {}
KS_PENDING void Bg_Close(void) {}
KS_PENDING void Bg_Texture_Load_Ending(s16 type) {}
KS_PENDING void Family_Init(void) {}
KS_PENDING void Scrn_Pos_Init(void) {}
KS_PENDING void Zoomf_Init(void) {}
KS_PENDING void Frame_Up(s16 x, s16 y, s16 add) {}
KS_PENDING void Frame_Down(s16 x, s16 y, s16 add) {}
KS_PENDING void scr_calc(u8 bgnm) {}
#include "Source/Game/ENDING.h"
KS_PENDING s32 razmu_end_nosekae[2][16];
KS_PENDING void compel_bg_init_position(void) {}
// Round timer and bonus counter calls until they are written.
#include "Source/Game/count.h"
