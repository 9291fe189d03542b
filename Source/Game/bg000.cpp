// Stage 0's program with its opening pan, and the layer routines every stage
// program shares.
#include "bg000.h"

#include "OBJPOS.h"
#include "PLCNT.h"
#include "appear.h"
#include "bg_sub.h"
#include "eff06.h"
#include "eff44.h"
#include "eff60.h"
#include "texcash.h"

// ---- Shared layer routines --------------------------------------------------------

void bg_std_init(BGW *l, s16 x) {
    // Raises the step from 0 to 1, so a caller that wants to skip a step 1 must write r_no_0 after
    // this call.
    l->r_no_0++;
    l->xy[0].disp.pos = x;
    l->pos_x_work = l->old_pos_x = x;
    // Copies whole XY values, fraction included, so xy[0] has to be set first.
    l->wxy[0] = l->hos_xy[0] = l->xy[0];
    l->zuubun = 0;
}

// The shared move routines take no argument and work on bgw_ptr, so the layer must be selected
// before one is called.
static BGW *select_layer(s16 layer) {
    bgw_ptr = &bg_w.bgw[layer];
    return bgw_ptr;
}

// Returns 1 on the frame that initialises the layer, which tells the caller to leave the move
// until the next frame.
static s32 layer_init(s16 layer, s16 x, BG_EFFECTS fx) {
    BGW *l = select_layer(layer);
    if (l->r_no_0 != 0) return 0;
    bg_std_init(l, x);
    if (fx) fx();
    return 1;
}

void bg_base_layer(s16 layer, s16 x, BG_EFFECTS fx) {
    if (!layer_init(layer, x, fx)) bg_base_move_common();
}

void bg_base_layer_no_chase(s16 layer, s16 x, BG_EFFECTS fx) {
    if (layer_init(layer, x, fx)) return;
    bg_base_x_move_check();
    bg_base_y_move_check();
}

void bg_follow_layer(s16 layer, s16 x, BG_EFFECTS fx) {
    if (!layer_init(layer, x, fx)) bg_move_common();
}

// The first frame only sets the layer up and returns; the limit checks and sync_fam_set3 start on
// the second.
void bg_extra_layer(const BG_EXTRA *e) {
    BGW *l = select_layer(e->layer);
    if (l->r_no_0 == 0) {
        bg_std_init(l, e->x);
        l->fam_no = e->layer;
        l->xy[0].disp.low = l->xy[1].disp.low = 0;
        l->xy[1].disp.pos = 0;
        l->pos_y_work = 0;
        l->y_limit = l->y_limit2 = e->y_limit;
        l->speed_x = e->speed_x;
        l->speed_y = e->speed_y;
        return;
    }
    bg_x_move_check();
    bg_y_move_check();
    sync_fam_set3(e->layer);
}

void bg_program_end(void) {
    zoom_ud_check();
    bg_pos_hosei2();
    Bg_Family_Set();
}

// ---- Stage 0 -----------------------------------------------------------------------

static void stage0_objects(void) {
    effect_06_init();
    effect_44_init(7);
    effect_60_init(2);
}

// The view starts to one side of the start, away from where fighter 0
// enters, and pans back once the wait is over.
static void pan_start(BGW *l) {
    // The offset is a multiple of the layer's own step, so layers with different ratios pan for
    // about the same number of frames. With speed_x 65536 the start is 464 - 192 = 272 or 464 +
    // 224 = 688. u_line keeps the direction for bg0000_demo: 1 pans upward in x, 0 downward.
    s32 off = plw[0].player_number != 0 ? -192 * l->speed_x : 224 * l->speed_x;
    l->u_line = plw[0].player_number != 0 ? 1 : 0;
    l->xy[0].cal += off;
    l->wxy[0].cal += off;
    l->hos_xy[0].cal += off;
}

// Steps through r_no_1: set the wait, count 30 frames, pan, then hand over to the normal move by
// setting r_no_0 to 2. speed_x must be positive beforehand, or the pan never reaches its end.
static void bg0000_demo(BGW *l) {
    switch (l->r_no_1) {
    case 0:
        l->r_no_1 = 1;
        l->free = 30;
        break;
    case 1:
        if (--l->free <= 0) l->r_no_1 = 2;
        break;
    case 2:
        // Only wxy moves during the pan; xy keeps the offset start until the snap below.
        if (l->u_line == 1) {
            l->wxy[0].cal += l->speed_x;
            if (l->wxy[0].disp.pos <= 464) break;
        } else {
            l->wxy[0].cal -= l->speed_x;
            if (l->wxy[0].disp.pos > 463) break;
        }
        // Each direction stops one pixel past 464 (at 465 or 463 with whole-pixel steps), so both
        // positions are set to exactly 464.
        l->wxy[0].cal = l->xy[0].cal = 464 << 16;
        l->old_pos_x = 464;
        l->r_no_1 = 3;
        break;
    default:
        bg_app = 0;
        l->r_no_0 = 2;
        break;
    }
}

static void bg0001(void) {
    BGW *l = select_layer(1);
    switch (l->r_no_0) {
    case 0:
        Vosk_Appear_Flag = (s8)vosk_appear_check();
        if (Vosk_Appear_Flag == 0) make_texcash_work(16);
        stage0_objects();
        bg_std_init(l, 464);
        if (bg_w.area != 0 || Vosk_Appear_Flag) {
            l->r_no_0 = 2;
        } else {
            pan_start(l);
        }
        break;
    case 1:
        bg0000_demo(l);
        break;
    default:
        bg_base_move_common();
        break;
    }
}

static void bg0000(void) {
    BGW *l = select_layer(0);
    switch (l->r_no_0) {
    case 0:
        bg_std_init(l, 464);
        if (Vosk_Appear_Flag) {
            l->r_no_0 = 2;
            bg_app = 0;
        } else {
            bg_app = 1;
            pan_start(l);
        }
        break;
    case 1:
        bg0000_demo(l);
        break;
    default:
        bg_move_common();
        break;
    }
}

void BG000(void) {
    // Layer 1 goes first because its init sets Vosk_Appear_Flag, which layer 0's init reads in the
    // same frame.
    bg0001();
    bg0000();
    bg_program_end();
}
