// Effect 76: a slot object of the screens between fights. The slot number
// picks picture, colour, layer, kill group and place; the screens then move
// it by the order arrays: slide in, appear, shift, come to the front, leave.
#include "eff76.h"

#include "Game.h"
#include "Grade.h"
#include "MTRANS.h"
#include "Manage.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "eff57.h"
#include "effa6.h"
#include "effect_sets.h"
#include "effk6.h"
#include "host/ks_system.h"
#include "sel_pl.h"
#include "texcash.h"

// Builds a work from its slot number and then runs it as a small command machine. effect_76_init
// fills in picture and colour first, place and slide second; effect_76_move calls the handler for
// routine_no[0] and queues the drawing. Handlers take new commands from Order[slot], wait on
// order_delay_over, and set Order[slot] to 0 when done. Order_Dir, and for slot 85 Order too, is
// read during creation, so the caller sets them before effect_76_init.
enum { EFF76_ID = 76, EFF76_PALETTE = 0x2090, EFF76_HALF = 128, EFF76_BOX_COLOUR = 0 };

// Fields: dir_old the slot, direction its kill group, char_index and
// dir_step its animation and start entry - 1, dm_vital the view width,
// hit_quake the slide's target x; routine_no[0] the command, routine_no[1]
// its step.

static s16 fighter_or_0(s32 f) { return (f >= 0 && f < 20) ? (s16)f : 0; }
// The mask keeps the side at 0 or 1, and a fighter outside 0 to 19 becomes 0, so the result can
// index the tables kept by fighter.
static s16 winner_fighter(void) { return fighter_or_0(My_char[Winner_id & 1]); }

void Setup_Color_76(WORK *w) { w->my_col_code = (s16)(EFF76_PALETTE + Victory_Color_Data[winner_fighter()]); }

// A layer number outside 0 to 6 reads layer 0.
static const BGW *layer(s16 n) { return &bg_w.bgw[(n >= 0 && n < 7) ? n : 0]; }
static s16 layer_x(s16 n) { return layer(n)->wxy[0].disp.pos; }
static s16 layer_y(s16 n) { return layer(n)->wxy[1].disp.pos; }

static void set_xy(WORK *w, s16 x, s16 y) {
    w->xyz[0].cal = (s32)x << 16;
    w->xyz[1].cal = (s32)y << 16;
}
static void set_prio(WORK *w, s16 z) { w->position_z = w->my_priority = z; }

// Position from the slot's row of Pos_Data_76 on layer my_family - 1.
static void table_pos(WORK *w) {
    const s16 *p = Pos_Data_76[w->dir_old - EFF76_FIRST_SLOT];
    s16 l = (s16)(w->my_family - 1);
    set_xy(w, (s16)(layer_x(l) + p[0]), (s16)(layer_y(l) + p[1]));
    set_prio(w, p[2]);
}

// Entries count from 1 but are stored less 1; eff76_start_picture adds the 1 back. Entry 4 is kept
// as dir_step 3, which leaves negative values free to mark a work without a picture.
static void picture(WORK *w, s16 anim, s16 entry) {
    w->char_index = anim;
    w->dir_step = (s16)(entry - 1);
}

static void half_clear(WORK *w, s16 palette, s16 mode) {
    w->my_clear_level = EFF76_HALF;
    w->my_col_code = palette;
    // Mode 0 keeps the colour mode 0x4200 set by effect_76_init.
    if (mode) w->my_col_mode = mode;
}

// The translucent outlined box of slots 56 and 66.
static void box(WORK *w) {
    w->my_family = 1;
    w->direction = 0;
    w->my_clear_level = EFF76_HALF;
    w->my_col_code = EFF76_BOX_COLOUR;
    const s16 *b = Box_Data_76[w->dir_old == 56 ? 0 : 1];
    for (s32 i = 0; i < 4; i++) w->shell_ix[i] = b[i];
}

// The challenger's name cover row of the versus screen (slots 72 and 73).
static void name_cover_pos(WORK *w, s16 dx, s16 dy, s16 prio) {
    s16 c = (s16)(Champion & 1);
    s16 f = fighter_or_0(My_char[c]);
    f = (s16)(f + chkNameIskarn(f, 9));
    const s16 *p = Name_Cover_Pos_Data[c][1][f];
    // The shift is 24 pixels right for side 0 and 24 left for side 1.
    s16 side_dx = c ? -24 : 24;
    set_xy(w, (s16)(layer_x(2) + p[0] + side_dx + dx), (s16)(layer_y(2) + p[1] + dy));
    set_prio(w, prio);
}

// Slot 85: the bust of the ranking row in Order_Dir[85]; a row whose
// fighter is not one of 0-19 leaves the object without a picture.
static void ranking_bust(WORK *w) {
    w->my_family = 1;
    w->my_col_code = 144;
    w->direction = 7;
    s16 row = Order_Dir[85];
    u16 r = row < 20 ? Ranking_Data[row].player : 0xFFFF;
    if (r >= 20) {
        // The mark -2 means no picture. Place and priority stay unset, which does no harm because
        // xb_effect_76_draw skips such a work.
        w->dir_step = -2;
        return;
    }
    picture(w, 2, (s16)(r + 1));
    s16 target = (s16)(layer_x(0) + Bust_Pos_Data_76[r][0]);
    w->hit_quake = target;
    s16 y = (s16)(layer_y(0) + Bust_Pos_Data_76[r][1] - 32);
    // With order 1 the bust starts 384 pixels right of its target; at an unchanged 10 pixels a
    // frame it arrives on the 39th move. With any other order it is put 48 pixels left of the
    // target and given no slide speed.
    if (Order[85] == 1) {
        set_xy(w, (s16)(target + 384), y);
        w->mvxy.a[0].sp = -10 << 16;
    } else {
        set_xy(w, (s16)(target - 48), y);
    }
    set_prio(w, 79);
}

static void Setup_Char_76(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    s16 W = winner_fighter();
    switch (slot) {
    case 43:
    // Slots 43 to 49 take entries 1 to 7 of animation 4 in turn: slot 44 gives 44 - 42 = 2.
    case 44: picture(w, 4, (s16)(slot - 42)); Setup_Color_76(w); break;
    case 45: picture(w, 4, 3); w->my_family = 1; half_clear(w, 511, 0x4400); break;
    case 46:
    case 47: picture(w, 4, (s16)(slot - 42)); w->my_family = 1; Setup_Color_76(w); break;
    case 48:
    case 49: picture(w, 4, (s16)(slot - 42)); w->my_family = 1; half_clear(w, 507, 0x4400); break;
    case 50:
    case 51: picture(w, 86, (s16)(slot - 49)); w->my_family = 1; w->direction = 7; break;
    case 52:
    case 54:
        // This entry lies 21 after the one slots 53 and 64 use for the same fighter: winner 5
        // gives 27 here and 6 there, before the same chkNameIskarn shift is added to both.
        picture(w, 9, (s16)(W + 22 + chkNameIskarn(W, 6)));
        half_clear(w, 511, 0);
        if (slot == 54) w->my_family = 1;
        break;
    case 53:
    case 64:
        picture(w, 9, (s16)(W + 1 + chkNameIskarn(W, 6)));
        Setup_Color_76(w);
        if (slot == 64) w->my_family = 1;
        break;
    case 55: picture(w, 2, (s16)(W + 1)); w->my_family = 1; w->my_col_code = 144; w->direction = 3; break;
    case 56:
    case 66: box(w); break;
    case 57: picture(w, 4, 8); Setup_Color_76(w); break;
    case 58: picture(w, 4, 9); half_clear(w, 511, 0); break;
    case 59: case 60: case 61: case 62: case 63:
        picture(w, 83, (s16)(slot - 58));
        w->my_family = 2;
        w->direction = 3;
        if (slot == 61) {
            w->my_mr_flag = 1;
            w->my_mr.size.x = 95;
            w->my_mr.size.y = 63;
        }
        break;
    case 65: {
        // This slot goes by the side in Final_Result_id, not by the winner; Setup_Pos_76 must pick
        // the fighter in the same way so that picture and place match.
        s16 F = fighter_or_0(My_char[Final_Result_id & 1]);
        picture(w, 2, (s16)(F + 1));
        w->my_family = 1;
        w->my_col_code = 144;
        w->direction = 0;
        break;
    }
    case 67:
    case 68: picture(w, 4, 3); w->my_family = 1; half_clear(w, 511, 0); w->direction = 3; break;
    case 72: picture(w, 80, (s16)(grade_get_my_grade(Champion) + 1)); break;
    case 73: picture(w, 16, 9); break;
    case 74: case 75: case 76: case 77: case 78: case 79:
        picture(w, 61, (s16)(slot - 73));
        w->my_family = 2;
        w->my_col_code = 8274;
        w->my_mts = 14;
        break;
    case 85: ranking_bust(w); break;
    // A slot without a case keeps the family, colours and group that effect_76_init gave it.
    default: break;
    }
}

// Sets the place and, for slots that slide, the target in hit_quake and the speed. The sign of the
// speed must point from the start to the target, since slide_arrived chooses its comparison by it.
static void Setup_Pos_76(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    switch (slot) {
    case 45:
        set_xy(w, (s16)(layer_x(0) + 360), (s16)(layer_y(0) + 20));
        set_prio(w, 70);
        // Direction 4 runs from 360 to 32 at 16 pixels a frame: 328 pixels, so the 21st move
        // passes the target and is pulled back to it.
        if (Order_Dir[45] == 4) {
            w->hit_quake = (s16)(layer_x(0) + 32);
            w->mvxy.a[0].sp = -16 << 16;
        } else {
            // Here the work already stands on its target, so a slide in has no distance to cover.
            w->xyz[0].cal = (s32)(layer_x(0) - 32) << 16;
            w->hit_quake = (s16)(layer_x(0) - 32);
        }
        break;
    case 55: {
        s16 W = winner_fighter();
        w->hit_quake = (s16)(layer_x(0) + Bust_Pos_Data_76[W][0]);
        set_xy(w, (s16)(w->hit_quake - 48), (s16)(layer_y(0) + Bust_Pos_Data_76[W][1]));
        // From 48 pixels left at 1 pixel a frame, the bust needs 48 moves.
        w->mvxy.a[0].sp = 1 << 16;
        set_prio(w, 72);
        break;
    }
    case 59: case 60: case 61: case 62: case 63: {
        const s16 *p = Pos_Cont_Data_76[slot - 59];
        set_xy(w, (s16)(layer_x(1) + p[0] + 458), (s16)(layer_y(1) + p[1]));
        set_prio(w, p[2]);
        break;
    }
    case 65: {
        s16 F = fighter_or_0(My_char[Final_Result_id & 1]);
        set_xy(w, (s16)(layer_x(0) + Bust_Pos_Data_76[F][0]), (s16)(layer_y(0) + Bust_Pos_Data_76[F][1]));
        set_prio(w, 72);
        break;
    }
    case 67:
    case 68:
        table_pos(w);
        if (Order_Dir[slot] == 4) {
            w->hit_quake = (s16)(layer_x(0) + 64);
            w->mvxy.a[0].sp = -16 << 16;
        } else {
            w->hit_quake = (s16)(layer_x(0) - 64);
            w->mvxy.a[0].sp = 16 << 16;
        }
        effect_A6_init(w);
        break;
    case 72: name_cover_pos(w, 0, 0, 70); break;
    case 73: name_cover_pos(w, -1, -2, 69); break;
    case 74: case 75: case 76: case 77: case 78: case 79: {
        s16 r = Perfect_Flag ? 1 : 0;
        // Order_Dir picks the row for the place, with 6 and above read as row 0; the priority
        // below goes by the slot instead.
        s16 row = Order_Dir[slot] < 6 ? Order_Dir[slot] : 0;
        w->hit_quake = (s16)(layer_x(1) + Compute_Pos_Data_76[r][row][0]);
        set_xy(w, (s16)(w->hit_quake + 416), (s16)(base_y_pos + layer_y(1) + Compute_Pos_Data_76[r][row][1]));
        // The speed starts at 1.5 pixels a frame to the left and grows by 2.5 each frame, so the
        // 416 pixels are covered on the 19th move.
        w->mvxy.a[0].sp = -0x18000;
        w->mvxy.d[0].sp = -0x28000;
        set_prio(w, Compute_Pos_Data_76[r][slot - 74][2]);
        break;
    }
    // ranking_bust has already placed this slot.
    case 85: break;
    default:
        if (slot <= 68) table_pos(w);
        break;
    }
}

s32 effect_76_init(s16 dir_old) {
    // Tested before a work is pulled, so a bad slot uses nothing from the pool and cannot index
    // the tables; its answer is the same -1 as a full pool.
    if (dir_old < EFF76_FIRST_SLOT || dir_old > EFF76_LAST_SLOT) return -1;
    s16 ix = pull_effect_work(4);
    if (ix == -1) return -1;
    WORK_Other *ewk = (WORK_Other *)EFFECT_SLOT(ix);
    WORK *w = &ewk->wu;
    w->be_flag = 1;
    w->work_id = 16;
    w->id = EFF76_ID;
    w->cgromtype = 1;
    w->dir_old = dir_old;
    w->direction = 2;
    w->my_family = 3;
    w->my_col_code = EFF76_PALETTE;
    w->my_col_mode = 0x4200;
    w->my_mts = 13;
    w->char_table[0] = _sel_pl_char_table;
    // The view widths are split over two tables, the second starting at slot 69.
    w->dm_vital = dir_old <= 68 ? Width_Data_76[dir_old - EFF76_FIRST_SLOT] : Width_Data_76_ext[dir_old - 69];
    // The picture set-up has to come first: it settles my_family, from which table_pos takes the
    // layer.
    Setup_Char_76(ewk);
    Setup_Pos_76(ewk);
    // Read last because slots 74 to 79 change my_mts from 13 to 14.
    w->my_trans_mode = get_my_trans_mode(w->my_mts);
    return 0;
}

static s32 Check_Range_Out(WORK *w) { return Ck_Range_Out_S(w, (s16)(w->my_family - 1), w->dm_vital); }

// Starts the slot's picture; one the animation set does not hold shows
// nothing.
static void eff76_start_picture(WORK *w) {
    // A failed start also becomes -2, so the work lives on and takes orders but is not drawn as a
    // picture.
    if (w->dir_step < 0 || !sel_pl_picture(w, w->char_index, (s16)(w->dir_step + 1))) w->dir_step = -2;
}
static s32 no_picture(const WORK *w) { return w->dir_step == -2; }

static void go(WORK *w, s16 command, s16 step) {
    w->routine_no[0] = command;
    w->routine_no[1] = step;
}

static void leave(WORK *w, s32 hide) {
    s16 slot = w->dir_old;
    // The order is overwritten along with the state, so a command still waiting in this slot is
    // dropped.
    Order[slot] = EFF76_CMD_KILL;
    Order_Timer[slot] = 1;
    if (hide) w->disp_flag = 0;
    go(w, EFF76_CMD_KILL, 1);
}

// A direction outside 0 to 7 belongs to no kill group.
static s32 group_killed(const WORK *w) { return w->direction >= 0 && w->direction < 8 && Suicide[w->direction]; }

static void follow_order(WORK *w) {
    u8 c = Order[w->dir_old];
    // Values past the last command are ignored and left in Order.
    if (c <= EFF76_CMD_BEFORE && c != EFF76_CMD_WAIT) go(w, c, 0);
}

static void EFF76_WAIT(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (group_killed(w)) {
        leave(w, 1);
        return;
    }
    // Only a shown work is removed for being out of range; a hidden one may wait outside the view
    // for its order.
    if (w->disp_flag && Check_Range_Out(w)) {
        leave(w, 0);
        return;
    }
    follow_order(w);
}

// Waits as EFF76_WAIT does but without the range test, so a shown work may rest outside the view.
static void EFF76_WAIT_BREAK_INTO(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (group_killed(w)) {
        leave(w, 1);
        return;
    }
    follow_order(w);
}

static s32 slide_arrived(const WORK *w) {
    s16 x = w->xyz[0].disp.pos;
    // A speed of 0 is treated as a move to the right.
    return w->mvxy.a[0].sp < 0 ? x <= w->hit_quake : x >= w->hit_quake;
}

static void EFF76_SLIDE_IN(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    // A changed order breaks off the slide where it stands, and the new command starts at step 0
    // on the next pass; a value past the last command becomes a wait.
    if (Order[slot] != EFF76_CMD_SLIDE_IN) {
        go(w, Order[slot] <= EFF76_CMD_BEFORE ? (s16)Order[slot] : (s16)EFF76_CMD_WAIT, 0);
        return;
    }
    if (w->routine_no[1] == 0) {
        if (!order_delay_over(slot)) return;
        w->routine_no[1] = 1;
        w->disp_flag = 1;
        eff76_start_picture(w);
        return;
    }
    w->xyz[0].cal += w->mvxy.a[0].sp;
    w->mvxy.a[0].sp += w->mvxy.d[0].sp;
    if (!slide_arrived(w)) return;
    if (Order[slot] == EFF76_CMD_SLIDE_IN) Order[slot] = 0;
    // Puts the work exactly on the target, removing any overshoot and fraction of a pixel.
    w->xyz[0].cal = (s32)w->hit_quake << 16;
    go(w, EFF76_CMD_WAIT, 0);
}

static void EFF76_SLIDE_OUT(WORK_Other *ewk) { (void)ewk; }

// Hides the work until its delay is over, then shows it on the first pass that finds it in range.
// Most slots finish there; 61 and 66 keep their order and wait in step 2 or 3 for Next_Step, then
// move to another layer.
static void EFF76_SUDDENLY(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    switch (w->routine_no[1]) {
    case 0:
        w->disp_flag = 0;
        if (!order_delay_over(slot)) return;
        w->routine_no[1] = 1;
        [[fallthrough]];
    case 1:
        // The step is kept, so the range is tested again on each pass.
        if (Check_Range_Out(w)) return;
        w->disp_flag = 1;
        eff76_start_picture(w);
        if (slot == 61) {
            w->routine_no[1] = 2;
        } else if (slot == 66) {
            w->routine_no[1] = 3;
        } else {
            go(w, EFF76_CMD_WAIT, 0);
            Order[slot] = 0;
        }
        return;
    default:
        if (Next_Step == 0) return;
        if (slot == 61) {
            // Family and place change together, because the family names the layer plus 1: family
            // 1 goes with layer 0, and family 4 below with layer 3.
            w->my_family = 1;
            set_xy(w, layer_x(0), (s16)(layer_y(0) + Pos_Cont_Data_76[2][1]));
        } else {
            w->my_family = 4;
            set_xy(w, (s16)(layer_x(3) - 8), (s16)(layer_y(3) + Pos_Data_76[23][1]));
        }
        go(w, EFF76_CMD_WAIT, 0);
        Order[slot] = 0;
        return;
    }
}

static void EFF76_SHIFT(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 slot = w->dir_old;
    if (w->routine_no[1] == 0) {
        if (!order_delay_over(slot)) return;
        w->mvxy.a[0].sp = -0x60000;
        w->mvxy.d[0].sp = -0x4000;
        // The target is 160 pixels left of the present place, so each new shift order moves the
        // work on from where the last one left it.
        w->hit_quake = (s16)(w->xyz[0].disp.pos - 160);
        w->routine_no[1] = 1;
        return;
    }
    // The speed starts at 6 pixels a frame and grows by a quarter. If Cut_Cut_Sub gives 1, the
    // 20th move reaches the target.
    w->xyz[0].cal += w->mvxy.a[0].sp * Cut_Cut_Sub(3);
    w->mvxy.a[0].sp += w->mvxy.d[0].sp;
    if (w->xyz[0].disp.pos > w->hit_quake) return;
    go(w, EFF76_CMD_WAIT, 0);
    Order[slot] = 0;
    w->xyz[0].cal = (s32)w->hit_quake << 16;
}

static void EFF76_BEFORE(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    if (!order_delay_over(w->dir_old)) return;
    w->disp_flag = 1;
    set_prio(w, 8);
    go(w, EFF76_CMD_WAIT, 0);
    Order[w->dir_old] = 0;
    eff76_start_picture(w);
}

static void EFF76_KILL(WORK_Other *ewk) { EFF57_KILL(ewk); }

typedef void (*Eff76Fn)(WORK_Other *);
// Indexed by the command number, so the order of the handlers must match the EFF76_CMD values.
static const Eff76Fn EFF76_Jmp_Tbl[8] = {EFF76_WAIT,   EFF76_SLIDE_IN, EFF76_SLIDE_OUT, EFF76_SUDDENLY,
                                          EFF76_KILL,   EFF76_SHIFT,    EFF76_WAIT_BREAK_INTO, EFF76_BEFORE};

void xb_effect_76_draw(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    // Slots 56 and 66 are boxes and need no picture, so the -2 mark does not stop their drawing.
    if (no_picture(w) && w->dir_old != 56 && w->dir_old != 66) return;
    w->position_x = w->xyz[0].disp.pos;
    w->position_y = w->xyz[1].disp.pos;
    if (w->dir_old == 56 || w->dir_old == 66) sort_push_requestA(w);
    else sort_push_request4(w);
}

void effect_76_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 c = w->routine_no[0];
    // A state outside the table runs as a wait for this pass; routine_no[0] itself is not changed.
    if (c < 0 || c > EFF76_CMD_BEFORE) c = EFF76_CMD_WAIT;
    EFF76_Jmp_Tbl[c](ewk);
    // A work whose be_flag is 0 after its handler is no longer in use and must not be queued.
    if (!w->be_flag) return;
    xb_effect_76_draw(ewk);
}
