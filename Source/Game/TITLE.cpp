// The title screen's texture objects, Put_char and TexRelease.
#include "TITLE.h"

#include "Game.h"
#include "MORLOGO.h"
#include "SYS_sub.h"
#include "OPENING.h"
#include "bg.h"
#include "bg_sub.h"
#include "ldreq.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "se.h"
#include "seqs.h"
#include "sound.h"
#include "texcash.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"

Texture ppgTitleTex;
PPGDataList ppgTitleList = {&ppgTitleTex, NULL};
s16 title_tex_flag;
s32 D_0032F858 = 1;

enum {
    WHITE = 0xFFFFFFFFu, GROUP_WARNING = 590, GROUP_LOGO = 600, GROUP_TITLE = 601,
    TITLE_FILE = 83, TITLE_FILE_COUNTRY_1_2 = 84, TITLE_TEXTURES = 1, KEY_KIND = 2, KEY_GROUP = 1,
    TITLE_PRIO = 2, TITLE_X = 192, TITLE_Y = 96, ZOOM_X = 192, ZOOM_Y = 112, ZOOM_STEPS = 19,
    ZOOM_HOLD = 10, ZOOM_ONE = 64,
};

static const SpriteRow title00[] = {
    {1.0f / 1024, 2.0f / 1024, 769.0f / 1024, 770.0f / 1024, -192, -96, 384, 192},
    {-1.0f, 0, 0, 0, 0, 0, 0, 0},
};

static const char TITLE_LOAD_FAILED[] = "メインタイトルのテクスチャが読み込めませんでした。\n";

void TITLE_Init(void) {
    void *adrs = NULL;
    s16 key = 0;
    u16 file = (Country == 1 || Country == 2) ? TITLE_FILE_COUNTRY_1_2 : TITLE_FILE;
    s32 size = load_it_use_any_key2(file, &adrs, &key, KEY_KIND, KEY_GROUP);
    if (size == 0) {
        flLogOut("%s", TITLE_LOAD_FAILED);
        ks_fatal("%s", TITLE_LOAD_FAILED);
    }
    // As many textures as the title has, never more than the container holds
    // (the file comes from the user's disc).
    ppgSetupTexChunk_1st(&ppgTitleTex, adrs, size, GROUP_TITLE, TITLE_TEXTURES, 0, 0);
    s32 n = ppgTitleTex.textures;
    if (n > (s32)TITLE_TEXTURES) n = TITLE_TEXTURES;
    for (s32 i = 0; i < n; i++) {
        ppgSetupTexChunk_2nd(&ppgTitleTex, GROUP_TITLE + i);
        ppgSetupTexChunk_3rd(&ppgTitleTex, GROUP_TITLE + i, 1);
    }
    Push_ramcnt_key(key);
    ppgSourceDataReleased(&ppgTitleList);
    title_tex_flag = 1;
    D_0032F858 = 1;
    op_w.r_no_0 = 0;
}

// The title zooms in at once, holds, then zooms out step by step to its
// natural size; the state lives in the opening work the opening left.
static void title_animation(void) {
    switch (op_w.r_no_0) {
    case 0:
        op_w.r_no_0 = 1;
        Zoom_Value_Set(ZOOM_ONE);
        Frame_Up(ZOOM_X, ZOOM_Y, ZOOM_STEPS);
        op_timer0 = ZOOM_HOLD;
        break;
    case 1:
        if (--op_timer0 <= 0) {
            op_w.r_no_0 = 2;
            op_timer0 = ZOOM_STEPS;
        }
        break;
    case 2:
        if (--op_timer0 >= 0) {
            Frame_Down(ZOOM_X, ZOOM_Y, 1);
        } else {
            op_w.r_no_0 = 3;
        }
        break;
    default:
        Zoom_Value_Set(ZOOM_ONE);
        break;
    }
    Put_char(title00, GROUP_TITLE, TITLE_PRIO, TITLE_X, TITLE_Y, scr_sc, scr_sc);
}

void TITLE_Move(s16 type) {
    ppgSetupCurrentDataList(&ppgTitleList);
    setTexAdrsMode(0);
    setFilterMode(0);
    if (type == 0) {
        title_animation();
    } else if (type == 1) {
        Put_char(title00, GROUP_TITLE, TITLE_PRIO, TITLE_X, TITLE_Y, 1.0f, 1.0f);
    }
}

enum {
    OPENING_MUSIC = 52, OPENING_DELAY = 20, TITLE_AFTER_HOLD = 40, TITLE_COVER = 20, TITLE_LAST_FRAMES = 2,
    DASH_FRAMES = 30,
};

// The attract title: the opening music readied once the queued loads are in,
// the opening movie and the title after it, 40 frames more, the wipe, and
// the title's texture released on the third frame after the wipe is done.
s32 Title(void) {
    njSetBackColor(0, 0, 0);
    switch (D_No[1]) {
    case 0:
        if (!Check_LDREQ_Clear()) break;
        Standby_BGM(OPENING_MUSIC);
        D_Timer = OPENING_DELAY;
        D_No[1] = 1;
        break;
    case 1:
        if (D_Timer != 0) {
            D_Timer--;
            break;
        }
        if (opening_demo()) {
            D_Timer = TITLE_AFTER_HOLD;
            D_No[1] = 2;
        }
        break;
    case 2:
        opening_demo();
        if (--D_Timer == 0) {
            D_No[1] = 3;
            Switch_Screen_Init();
        }
        break;
    case 3:
        opening_demo();
        if (Switch_Screen(1)) {
            D_No[1] = 4;
            Cover_Timer = TITLE_COVER;
        }
        break;
    case 4:
        Switch_Screen(1);
        D_Timer = TITLE_LAST_FRAMES;
        D_No[1] = 5;
        break;
    default:
        Switch_Screen(1);
        if (--D_Timer == 0) {
            TexRelease(GROUP_TITLE);
            return 1;
        }
        break;
    }
    return 0;
}

// The still title when a game starts: loaded on the first frame unless it
// is still in memory, drawn from the second, done from the 32nd call.
s32 Title_At_a_Dash(void) {
    BGM_Stop();
    Disp_Copyright();
    switch (D_No[1]) {
    case 0:
        D_No[1] = 1;
        D_Timer = DASH_FRAMES;
        if (title_tex_flag == 0) TITLE_Init();
        return 0;
    case 1:
        if (--D_Timer == 0) D_No[1] = 2;
        TITLE_Move(1);
        return 0;
    default:
        TITLE_Move(1);
        return 1;
    }
}

void Put_char(const SpriteRow *ptr, u32 indexG, u16 prio, s16 x, s16 y, f32 zx, f32 zy) {
    if (No_Trans) return;
    f32 z = PrioBase[prio & 127];
    for (const SpriteRow *r = ptr; (*r)[0] != -1.0f; r++) {
        f32 x0 = (f32)x + (f32)(s16)(*r)[4] * zx, y0 = (f32)y + (f32)(s16)(*r)[5] * zy;
        f32 x1 = x0 + (f32)(s16)(*r)[6] * zx, y1 = y0 + (f32)(s16)(*r)[7] * zy;
        x0 *= Frame_Zoom_X, x1 *= Frame_Zoom_X, y0 *= Frame_Zoom_Y, y1 *= Frame_Zoom_Y;
        f32 l = (*r)[0], t = (*r)[1], rt = (*r)[2], b = (*r)[3];
        Polygon q[4] = {{x0, y0, z, l, t, WHITE}, {x1, y0, z, rt, t, WHITE}, {x0, y1, z, l, b, WHITE},
                        {x1, y1, z, rt, b, WHITE}};
        njDrawTexture(q, 4, (s32)indexG, 0);
    }
}

void TexRelease(u32 G_Num) {
    switch (G_Num) {
    case GROUP_WARNING:
        ppgReleaseTextureHandle(&ppgWarTex, -1);
        ppgReleasePaletteHandle(&ppgWarPal, -1);
        ppgReleasePaletteHandle(&ppgAdxPal, -1);
        break;
    case GROUP_LOGO:
        ppgReleaseTextureHandle(&ppgMorLogoTex, -1);
        ppgReleasePaletteHandle(&ppgMorLogoPal, -1);
        break;
    case GROUP_TITLE:
        title_tex_flag = 0;
        ppgReleaseTextureHandle(&ppgTitleTex, -1);
        break;
    default:
        break;
    }
}
