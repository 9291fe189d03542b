// The opening movie and the title after it: seventeen scenes cut to the opening music, timed by the
// opening's own frame clock against the beat table, on three picture layers
// positioned through the stage's screens and families.
#include "OPENING.h"

#include "Game.h"
#include "MTRANS.h"
#include "bg.h"
#include "bg_sub.h"
#include "color_ram.h"
#include "mlt_obj.h"
#include "ramcnt.h"
#include "SYS_sub.h"
#include "MORLOGO.h"
#include "sc_sub.h"
#include "texcash.h"
#include "host/ks_port.h"
#include "host/render/ks_render_state.h"

// Runs the opening movie and then hands over to the title screen. opening_demo steps the sequence
// through D_No[3] and calls OPBG_Move once a frame while the movie plays; that runs either the
// start-up steps or the current scene, then places the screens and families from the layer
// positions and draws. op_w.r_no_0 picks start-up or play, and op_w.r_no_1 serves twice: as the
// start-up step first, as the scene number after. opening_move changes scene on the beat marks
// that sound_trg_move puts in gSeqStatus, so clock, beat index and marks must all be reset before
// play begins.
OP_W op_w;
s16 op_plmove_timer;
s16 music_scene;
u8 gSeqStatus;
s16 op_sound_status;
s16 op_end_flag;
s16 op_obj_disp;
s8 op_scrn_end;
Texture ppgOpnBgTex;
PPGDataList ppgOpnBgList = {&ppgOpnBgTex, NULL};

enum {
    OPENING_KEY_KIND = 29, OPENING_TEX = 602, OPENING_TEXTURES = 91,
    OPENING_CACHE = 9, OPENING_SPRITES = 35904,
    OPENING_POS_OFFSET = 192, OPENING_LAYERS = 3, LAYER_X = 512,
    START_FRAMES = 8, START_SCREEN_Y = 512, START_BASE_Y = 40, START_CLOCK = 2,
    ZOOM_ONE = 64, LAST_SCENE_CHANGE = 17,
    TITLE_FADE_STEP = 4, TITLE_FADE_PRIO = 1, TITLE_HOLD = 300,
};

static const s32 layer_prio[OPENING_LAYERS] = {75, 80, 85};
static const char PICTURES_MISSING[] = "オープニングデモテクスチャが読み込まれていません。\n";

// Indexed by op_w.r_no_0 != 0, so any non-zero phase runs opening_move.
static void (*const opening_phase[2])(void) = {opening_init2, opening_move};

s16 opening_demo(void) {
    switch (D_No[3]) {
    case 0:
        D_No[3] = 1;
        OPBG_Init();
        break;
    case 1:
        OPBG_Move();
        // A flag left set by an earlier run cannot end this one at once: the first OPBG_Move
        // reaches reset_stage_for_opening, which clears it before this test.
        if (op_end_flag) {
            D_No[3] = 2;
            reset_dma_group(OPENING_SPRITES);
            purge_texcash_work(OPENING_CACHE);
            TexRelease_OP();
            TITLE_Init();
            FadeInit();
        }
        break;
    case 2:
        TITLE_Move(0);
        if (FadeIn(0, TITLE_FADE_STEP, TITLE_FADE_PRIO)) {
            D_No[3] = 3;
            op_timer0 = TITLE_HOLD;
        }
        break;
    case 3:
        // The hold lasts 300 calls. 99 matches no case, so from the next call on the default
        // branch returns 1 while still drawing the title.
        if (--op_timer0 == 0) D_No[3] = 99;
        TITLE_Move(1);
        Disp_Copyright();
        break;
    default:
        TITLE_Move(1);
        Disp_Copyright();
        return 1;
    }
    return 0;
}

s16 OPBG_Move(void) {
    Game_timer++;
    opening_phase[op_w.r_no_0 != 0]();
    // Comes after the phase routine so that screens and families take this frame's positions. With
    // No_Trans set the movie still advances and is just not drawn.
    Bg_Family_Set_op();
    if (No_Trans == 0) OPBG_Trans();
    return op_end_flag;
}

// Sets the picture file up as textures from 602 on: the opening's count, but
// never more than the container holds (the file comes from the user's disc).
static void setup_pictures(void *adrs, s32 size) {
    ppgSetupTexChunk_1st(&ppgOpnBgTex, adrs, size, OPENING_TEX, OPENING_TEXTURES, 0, 0);
    s32 n = ppgOpnBgTex.textures;
    if (n > OPENING_TEXTURES) n = OPENING_TEXTURES;
    for (s32 i = 0; i < n; i++) {
        // Handles 602 to 692 at most; the block writers name them as 601 + block, so block 1 is
        // the first picture.
        ppgSetupTexChunk_2nd(&ppgOpnBgTex, OPENING_TEX + i);
        ppgSetupTexChunk_3rd(&ppgOpnBgTex, OPENING_TEX + i, 1);
    }
}

void OPBG_Init(void) {
    ppgOpnBgList.pal = palGetChunkGhostQTX();
    ppgSetupCurrentDataList(&ppgOpnBgList);
    s16 key = Search_ramcnt_type(OPENING_KEY_KIND);
    if (key == 0) {
        flLogOut("%s", PICTURES_MISSING);
        ks_fatal("%s", PICTURES_MISSING);
    }
    setup_pictures(Get_ramcnt_address(key), (s32)Get_size_data_ramcnt_key(key));
    make_texcash_work(OPENING_CACHE);
    mlt_obj_melt2(&mts[OPENING_CACHE], OPENING_SPRITES);
    music_scene = 0;
    opening_init();
    Zoom_Value_Set(ZOOM_ONE);
}

void opening_init(void) {
    op_w.r_no_0 = op_w.r_no_1 = op_w.r_no_2 = 0;
    op_w.index = 0;
    op_w.mv_ctr = 0;
    for (s32 i = 0; i < OPENING_LAYERS; i++) {
        OPBW *l = &op_w.bgw[i];
        l->r_no_0 = l->r_no_1 = 0;
        l->blk_no = 0;
        // The cells keep their tints; everything else starts empty.
        for (s32 c = 0; c < 4; c++) {
            for (s32 r = 0; r < 4; r++) {
                OPTW_Small *cell = &l->map[c][r];
                cell->g_no = 0;
                cell->trans = 0;
                cell->hv = 0;
                cell->ok = 0;
            }
        }
        l->prio = layer_prio[i];
    }
}

static void place_start_screen(void) {
    Scrn_Move_Set(0, LAYER_X - OPENING_POS_OFFSET, START_SCREEN_Y);
}

static void reset_stage_for_opening(void) {
    Family_Init();
    Scrn_Pos_Init();
    Zoomf_Init();
    Zoom_Value_Set(ZOOM_ONE);
    bg_w.pos_offset = OPENING_POS_OFFSET;
    bg_w.scno = OPENING_LAYERS;
    for (s32 i = 0; i < OPENING_LAYERS; i++) {
        BGW *b = &bg_w.bgw[i];
        b->wxy[0].cal = b->xy[0].cal = 0;
        // cal was cleared first so that the fraction is 0 too; disp.pos sets whole pixels only.
        b->wxy[0].disp.pos = b->xy[0].disp.pos = LAYER_X;
        b->wxy[1].cal = b->xy[1].cal = 0;
        b->speed_x = b->speed_y = 0;
        // An ending's scenes count the limits down; the opening's pans stop
        // on them, so each opening starts from the start-up's 0.
        b->l_limit = b->r_limit = 0;
        b->rewrite_flag = 0;
        // layer_on turns fam_no into a screen bit and pan picks a speed entry by it, while bg_no
        // lets op_bg1_0003 tell layer 0 from layer 1.
        b->fam_no = (s16)i;
        op_w.bgw[i].bg_no = (s16)i;
        Scrn_Move_Set((s16)i, LAYER_X - OPENING_POS_OFFSET, 0);
    }
    bg_stop = 0;
    akebono_flag = 0;
    aku_flag = 0;
    sa_pa_flag = 0;
    bg_app = 0;
    bg_app_stop = 0;
    bg_w.chase_flag = 0;
    op_end_flag = 0;
    op_work_clear();
}

// Start-up takes eleven calls: one to reset, one to switch the screens off and nine in the last
// step. Game_timer is held at 0 throughout, undoing the count in OPBG_Move.
void opening_init2(void) {
    Game_timer = 0;
    switch (op_w.r_no_1) {
    case 0:
        reset_stage_for_opening();
        op_w.r_no_1 = 1;
        break;
    case 1:
        Bg_Off_W(15);
        op_w.free_work = START_FRAMES;
        place_start_screen();
        base_y_pos = START_BASE_Y;
        op_w.r_no_1 = 2;
        break;
    case 2:
        // free_work falls from 8 to 0 over eight calls that place the screen again; the ninth
        // takes it to -1 and starts play at scene 0.
        if (--op_w.free_work >= 0) {
            place_start_screen();
        } else {
            op_w.r_no_0 = 1;
            op_w.r_no_1 = 0;
            op_w.r_no_2 = 0;
        }
        op_w.index = 0;
        gSeqStatus = 0;
        op_sound_status = 0;
        op_plmove_timer = START_CLOCK;
        break;
    }
}

void sound_trg_init(void) { music_scene = 0; }

// At most one beat-table entry is taken a frame; the -1 mark after the last
// beat is never taken, so the index stops there.
void sound_trg_move(void) {
    op_plmove_timer++;
    if (op_plmove_timer >= sound_time_tbl[music_scene] && sound_trg_tbl[music_scene] >= 0) {
        gSeqStatus = (u8)sound_trg_tbl[music_scene];
        music_scene++;
    }
}

void opening_move(void) {
    sound_trg_move();
    // The table has 18 entries against 19 scene routines, so the bound keeps scene 18 from reading
    // past it. The mark must also differ from last frame's: it stays in gSeqStatus until another
    // beat, and without that test one mark could end two scenes running.
    if (op_w.r_no_1 <= LAST_SCENE_CHANGE && gSeqStatus != op_sound_status &&
        gSeqStatus == op_change_sound_tbl[op_w.r_no_1]) {
        op_w.r_no_1++;
        op_w.r_no_2 = 0;
        op_work_clear();
    }
    opening_move_jp[op_w.r_no_1]();
    op_sound_status = gSeqStatus;
}

// Sends each layer's routine back to its set-up step, since first_call in the layer code tests
// r_no_0 for 0.
void op_work_clear(void) {
    for (s32 i = 0; i < OPENING_LAYERS; i++) {
        op_w.bgw[i].r_no_0 = 0;
        op_w.bgw[i].r_no_1 = 0;
    }
}

// Family n + 1 follows stage layer n, mirrored about the camera offset.
static void family_of_layer(s32 n) {
    BGW *b = &bg_w.bgw[n];
    s16 x = b->wxy[0].disp.pos;
    s16 y = b->xy[1].disp.pos;
    Scrn_Move_Set((s16)n, x - bg_w.pos_offset, y);
    // The mask wraps y within the 1024-pixel plane: y 96 gives 672, while y -16 becomes 1008 and
    // gives -240.
    Family_Set_W((s16)(n + 1), bg_w.pos_offset - x, 768 - (y & 1023));
}

void Bg_Family_Set_op(void) {
    for (s32 n = 0; n < 4; n++) {
        // The layer routines move x in wxy alone, so xy gets its copy here.
        bg_w.bgw[n].xy[0].cal = bg_w.bgw[n].wxy[0].cal;
        family_of_layer(n);
    }
    family_of_layer(5);
}
