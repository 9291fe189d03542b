// The maker-logo screen (a palette build-up to its music, then a second
// picture faded in, held and out, queuing the opening's and title's loads)
// and the warning screen, loaded at boot and released unseen.
#include "MORLOGO.h"

#include "Game.h"
#include "OPENING.h"
#include "PAUSE.h"
#include "TITLE.h"
#include "bgm.h"
#include "ldreq.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "sound.h"
#include "texcash.h"
#include "host/ks_port.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"

// Loads and plays the two start-up screens. Each loader reads its file, sets up palettes and
// textures, then hands the file memory back. MORVAN_Logo must be called once a frame and advances
// D_No[1] through loading, waiting, build-up, fade-in, hold and fade-out, while D_Timer and
// op_timer0 do the counting. Warning uses the same step counter but draws nothing and ends on its
// second call. Both report through Next_Demo and release their textures when they finish.
Texture ppgWarTex;
Palette ppgWarPal;
Palette ppgAdxPal;
Texture ppgMorLogoTex;
Palette ppgMorLogoPal;
PPGDataList ppgMorLogoList = {&ppgMorLogoTex, &ppgMorLogoPal};
PPGDataList ppgWarList = {&ppgWarTex, &ppgWarPal};
// Shares the warning textures and swaps only the palette, so ppgWarTex has to stay loaded for both
// lists.
PPGDataList ppgAdxList = {&ppgWarTex, &ppgAdxPal};
s32 Next_Demo;
s16 op_timer0;

enum {
    LOGO_FILE = 80, LOGO_TEX = 600, LOGO_TEXTURES = 1,
    WARNING_FILE = 17, WARNING_FILE_COUNTRY_3 = 18, WARNING_TEX = 590, WARNING_TEXTURES = 4,
    KEY_KIND = 2, KEY_GROUP = 1,
    BUILD_UP_FRAMES = 61, SECOND_BANK = 31, LOGO_PRIO = 9,
    LOGO_MUSIC = 67, QUEUE_SIDE = 2, WAIT_FRAMES = 10, HOLD_FRAMES = 256, WARNING_TIMER = 120,
    FADE_STEP = 6, FADE_PRIO = 1, FADE_BLACK = 1,
};

// Put_char is given no row count, so the row starting with -1 closes the list.
static const SpriteRow morlogo00[] = {
    {0.25f, 0.25f, 1.0f, 0.5f, 0, 0, 192, 64},
    {0.0f, 0.5f, 1.0f, 0.75f, 192, 0, 256, 64},
    {-1.0f, 0, 0, 0, 0, 0, 0, 0},
};
static const SpriteRow morlogo01[] = {
    {0.0f, 0.0f, 1.0f, 0.25f, 0, 0, 256, 64},
    {0.0f, 0.25f, 0.25f, 0.5f, 256, 0, 64, 64},
    {-1.0f, 0, 0, 0, 0, 0, 0, 0},
};

static const char LOGO_LOAD_FAILED[] = "ロゴのテクスチャが読み込めませんでした。\n";
static const char WARNING_LOAD_FAILED[] = "警告文のテクスチャが読み込めませんでした。\n";

// Reads a start-up screen's file synchronously; the loader stops the program
// on a missing or empty file, so an empty answer is a fault of its own.
static s32 load_screen_file(u16 file, void **adrs, s16 *key, const char *failed) {
    s32 size = load_it_use_any_key2(file, adrs, key, KEY_KIND, KEY_GROUP);
    if (size == 0) {
        flLogOut("%s", failed);
        ks_fatal("%s", failed);
    }
    return size;
}

// Sets up textures from `first` on: as many as the screen has, but never
// more than the container holds (the file comes from the user's disc).
static void setup_textures(Texture *tex, void *adrs, s32 size, s32 first, s32 wanted) {
    ppgSetupTexChunk_1st(tex, adrs, size, first, wanted, 0, 0);
    s32 n = tex->textures < wanted ? tex->textures : wanted;
    for (s32 i = 0; i < n; i++) {
        // Texture numbers run on from first: the warning screen takes up to 590 to 593, the logo
        // only 600.
        ppgSetupTexChunk_2nd(tex, first + i);
        ppgSetupTexChunk_3rd(tex, first + i, 1);
    }
}

void MORLOGO_Init(void) {
    void *adrs = NULL;
    s16 key = 0;
    s32 size = load_screen_file(LOGO_FILE, &adrs, &key, LOGO_LOAD_FAILED);
    ppgSetupPalChunk(&ppgMorLogoPal, adrs, size, 0, 0, 1);
    setup_textures(&ppgMorLogoTex, adrs, size, LOGO_TEX, LOGO_TEXTURES);
    // The key goes back only after both set-ups above have read from adrs.
    Push_ramcnt_key(key);
    ppgSourceDataReleased(&ppgMorLogoList);
}

void Warning_Init(void) {
    void *adrs = NULL;
    s16 key = 0;
    u16 file = Country == 3 ? WARNING_FILE_COUNTRY_3 : WARNING_FILE;
    s32 size = load_screen_file(file, &adrs, &key, WARNING_LOAD_FAILED);
    ppgSetupPalChunk(&ppgWarPal, adrs, size, 0, 0, 1);
    // The second palette of the same file, which also has to be read before the key is pushed.
    ppgSetupPalChunk(&ppgAdxPal, adrs, size, 0, 1, 1);
    setup_textures(&ppgWarTex, adrs, size, WARNING_TEX, WARNING_TEXTURES);
    Push_ramcnt_key(key);
    ppgSourceDataReleased(&ppgWarList);
    // ppgAdxPal is not in ppgWarList, so the call above does not cover it.
    ppgPalSrcDataReleased(&ppgAdxPal);
}

s16 MORLOGO_Move(s16 type) {
    if (type != 0) {
        njSetPaletteBankNumG(LOGO_TEX, SECOND_BANK);
        Put_char(morlogo01, LOGO_TEX, LOGO_PRIO, 48, 88, 1.0f, 1.0f);
        return 0;
    }
    s16 advanced = 0;
    if (Game_pause == 0 && op_timer0 != BUILD_UP_FRAMES) {
        // Each bank lasts two frames: counts 0 and 1 give bank 0, 58 and 59 give bank 29, and the
        // last count, 60, gives bank 30. Bank 31 is left for the second picture.
        njSetPaletteBankNumG(LOGO_TEX, op_timer0 / 2);
        op_timer0++;
        advanced = 1;
    }
    Put_char(morlogo00, LOGO_TEX, LOGO_PRIO, -16, 80, 1.0f, 1.0f);
    return advanced;
}

s32 MORVAN_Logo(void) {
    setTexAdrsMode(0);
    setFilterMode(0);
    ppgSetupCurrentDataList(&ppgMorLogoList);
    Next_Demo = 0;
    switch (D_No[1]) {
    case 0:
        xb_ResetInputState();
        checkAdxFileLoaded();
        checkSelObjFileLoaded();
        D_No[1] = 1;
        break;
    case 1:
        Standby_BGM(LOGO_MUSIC);
        MORLOGO_Init();
        // Queued here so that step 2 can wait for the load to clear before the music and the
        // picture start together.
        Push_LDREQ_Queue_Direct(22, QUEUE_SIDE);
        FadeInit();
        D_No[1] = 2;
        break;
    case 2:
        if (Check_LDREQ_Clear() == 0) break;
        D_Timer = WAIT_FRAMES;
        D_No[1] = 3;
        break;
    case 3:
        if (--D_Timer != 0) break;
        D_No[1] = 4;
        op_timer0 = 0;
        Go_BGM();
        break;
    case 4:
        // The call that returns 0 has still drawn the first picture, so no frame is left blank
        // before the second one takes over.
        if (MORLOGO_Move(0)) break;
        D_No[1] = 5;
        Push_LDREQ_Queue_Direct(23, QUEUE_SIDE);
        FadeInit();
        break;
    case 5:
        // The picture is asked for again in every frame of steps 5 to 7, under the fade as well as
        // during the hold.
        MORLOGO_Move(1);
        if (FadeIn(FADE_BLACK, FADE_STEP, FADE_PRIO) == 0) break;
        D_No[1] = 6;
        D_Timer = HOLD_FRAMES;
        Push_LDREQ_Queue_Direct(24, QUEUE_SIDE);
        break;
    case 6:
        MORLOGO_Move(1);
        if (--D_Timer != 0) break;
        D_No[1] = 7;
        FadeInit();
        break;
    case 7:
        MORLOGO_Move(1);
        if (FadeOut(FADE_BLACK, FADE_STEP, FADE_PRIO) == 0) break;
        D_No[1] = 8;
        break;
    default:
        // Reached one frame after the fade-out ended, when nothing draws the logo texture any
        // more.
        TexRelease(LOGO_TEX);
        Next_Demo = 1;
        return 1;
    }
    return Next_Demo;
}

s16 Warning(void) {
    setTexAdrsMode(0);
    setFilterMode(1);
    Next_Demo = 0;
    if (D_No[1] == 0) {
        D_Timer = WARNING_TIMER;
        FadeInit();
        D_No[1] = 9;
        return 0;
    }
    // Back to 0, the step from which MORVAN_Logo starts its own sequence.
    D_No[1] = 0;
    TexRelease(WARNING_TEX);
    Next_Demo = 1;
    return 1;
}
