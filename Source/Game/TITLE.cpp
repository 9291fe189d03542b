// The title screen's texture objects, Put_char and TexRelease.
#include "TITLE.h"

#include "Game.h"
#include "MORLOGO.h"
#include "OPENING.h"
#include "njdp2d.h"
#include "seqs.h"
#include "texcash.h"
#include "host/ks_system.h"

Texture ppgTitleTex;
PPGDataList ppgTitleList = {&ppgTitleTex, NULL};
s16 title_tex_flag;
s32 D_0032F858 = 1;

enum { WHITE = 0xFFFFFFFFu, GROUP_WARNING = 590, GROUP_LOGO = 600, GROUP_TITLE = 601 };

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
