// Effect 79: a super-art plate. The three plates of a side arrive, rotate
// on the select's request, move to the two-human places when a challenger
// joins, and on the decision merge into the front plate, which confirms the
// art and moves away.
#include "eff79.h"

#include "Game.h"
#include "MTRANS.h"
#include "Next_CPU.h"
#include "SYS_sub.h"
#include "eff57.h"
#include "eff80.h"
#include "sel_pl.h"

s8 Select_Arts[2];
s8 Moving_Plate[2];
s8 Moving_Plate_Counter[2];
s8 OK_Moving_SA_Plate[2];
s8 OK_Priority[2];
u8 OK_Appear79[2];
u8 Extra_Counter[2];
u8 Plate_Disposal_No[2][3];
u8 Disp_Command_Name[2][3];
s16 Plate_X[2][3];
s16 Plate_Y[2][3];
WORK *Synchro_Address[2][2];

// Offsets from layer 2 by layout, side and slot (slot 0 the front).
const s16 Plate_Pos_Data_79[2][2][3][2] = {
    {{{88, 136}, {100, 125}, {112, 114}}, {{-104, 152}, {-92, 141}, {-80, 130}}},
    {{{-130, 80}, {-127, 78}, {-124, 76}}, {{124, 152}, {127, 150}, {130, 148}}},
};
static const s32 Pos_Z_Data_79[3] = {0, 5, 10};
// Where the decided plate goes (layer coordinates): by side, off screen
// above ladder position 8.
static const s16 Plate_Finish_Data_79[4][2] = {{384, 76}, {646, 152}, {-128, 76}, {1158, 152}};

// Fields: master_id the side, master_player the art, master_priority the
// starting slot, hit_quake the slot, dmcal_m the target slot, dm_vital the
// depth delay, dir_old the layout made in; routine_no[0] the state,
// routine_no[1] the move kind (1 rotation, 2 re-layout), routine_no[2] 1
// while the depth delay runs, routine_no[3] 1 for the looping plate,
// routine_no[5] and [6] 1 once x and y have arrived; vital_new the target
// y, vital_old the turn height, old_rno[0] the target x.

static const s32 F_1_5 = 0x18000, F_0_375 = 0x6000, F_0_125 = 0x2000, F_0_5 = 0x8000;

static s16 eff79_layout(void) { return Play_Type == 1 ? 1 : 0; }

static s16 eff79_place_x(const WORK *w, s16 layout, s16 slot) {
    return (s16)(sel_layer_x(w) + Plate_Pos_Data_79[layout][((const WORK_Other *)w)->master_id][slot][0]);
}
static s16 eff79_place_y(const WORK *w, s16 layout, s16 slot) {
    return (s16)(sel_layer_y(w) + Plate_Pos_Data_79[layout][((const WORK_Other *)w)->master_id][slot][1]);
}

static void eff79_depth(WORK *w, s16 slot) { w->my_priority = (s16)(Pos_Z_Data_79[slot] + 35); }

// A move of both axes toward (tx, ty): speeds and accelerations in 16.16,
// their signs turned toward the target along x.
static void eff79_aim(WORK *w, s16 tx, s16 ty, s32 ax, s32 dx, s32 ay, s32 dy) {
    w->old_rno[0] = tx;
    w->vital_new = ty;
    bool left = tx < w->xyz[0].disp.pos;
    w->mvxy.a[0].sp = left ? -ax : ax;
    w->mvxy.d[0].sp = left ? -dx : dx;
    w->mvxy.a[1].sp = ay;
    w->mvxy.d[1].sp = dy;
    w->routine_no[5] = 0;
    w->routine_no[6] = 0;
}

// One frame of both axes; an axis arrives when it reaches or passes its
// target in the direction it moves. 1 when both have arrived.
static s32 eff79_move(WORK *w) {
    for (s32 a = 0; a < 2; a++) {
        if (w->routine_no[5 + a]) continue;
        w->xyz[a].cal += w->mvxy.a[a].sp;
        w->mvxy.a[a].sp += w->mvxy.d[a].sp;
        s16 pos = w->xyz[a].disp.pos;
        s16 target = a == 0 ? w->old_rno[0] : w->vital_new;
        s32 v = w->mvxy.a[a].sp;
        bool arrived = v > 0 ? pos >= target : v < 0 ? pos <= target : pos == target;
        // The looping plate's x waits for the turn when it comes to the front.
        if (a == 0 && w->routine_no[3] && w->dmcal_m == 0 && w->mvxy.a[1].sp < 0) arrived = false;
        if (a == 1 && w->routine_no[3] && w->vital_old != -32768) arrived = false;
        if (!arrived) continue;
        w->xyz[a].cal = (s32)target << 16;
        w->mvxy.a[a].sp = w->mvxy.d[a].sp = 0;
        w->routine_no[5 + a] = 1;
    }
    return w->routine_no[5] && w->routine_no[6];
}

// Speeds of the select's own moves, a third of them in the two-human layout.
static s32 eff79_speed(s32 v) { return eff79_layout() ? v / 3 : v; }

s32 effect_79_init(s16 pl_id, s16 plate_id, s16 pos_id, s16 time, s16 Target_BG) {
    s16 side = (s16)(pl_id & 1);
    s16 art = (plate_id >= 0 && plate_id < 3) ? plate_id : 0;
    s16 slot = (pos_id >= 0 && pos_id < 3) ? pos_id : 0;
    WORK_Other *ew = sel_obj_new(79, side, 0, (s16)(Target_BG + 1), 8336, 14, 35);
    if (ew == nullptr) return -1;
    WORK *w = &ew->wu;
    ew->master_player = art;
    ew->master_priority = slot;
    w->dir_old = eff79_layout();
    w->dir_timer = time;
    w->dir_step = (s16)(slot == 0 ? 0 : 30);
    w->hit_quake = slot;
    w->dmcal_m = slot;
    Disp_Command_Name[side][art] = slot == 0;
    Plate_X[side][0] = eff79_place_x(w, w->dir_old, 0);
    Plate_Y[side][0] = eff79_place_y(w, w->dir_old, 0);
    // Every plate starts on the front place; the others spread to their slots.
    w->xyz[0].cal = (s32)Plate_X[side][0] << 16;
    w->xyz[1].cal = (s32)Plate_Y[side][0] << 16;
    eff79_depth(w, slot);
    if (slot == 0) {
        OK_Appear79[side] = 0;
        w->routine_no[0] = 0;
    } else {
        w->routine_no[0] = 3;
        bool two = w->dir_old == 1;
        eff79_aim(w, eff79_place_x(w, w->dir_old, slot), eff79_place_y(w, w->dir_old, slot), two ? F_0_5 : F_1_5,
                  two ? F_0_125 : F_0_375, two ? -0xAAAB : -(2 << 16), two ? -0xAAB : -F_0_125);
    }
    return 0;
}

// Starts the rotation the select asked for.
static void eff79_rotation(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id;
    s16 slot = w->hit_quake;
    s16 layout = eff79_layout();
    bool up = Moving_Plate[side] == 1;
    s16 to = up ? (s16)((slot + 1) % 3) : (s16)((slot + 2) % 3);
    bool loops = up ? slot == 2 : slot == 0;
    w->dmcal_m = to;
    w->routine_no[1] = 1;
    w->routine_no[3] = loops;
    w->routine_no[2] = 0;
    w->vital_old = -32768;
    static const s16 up_delay[3] = {3, 1, 2}, down_delay[3] = {3, 1, 2};
    w->dm_vital = up ? up_delay[slot] : down_delay[slot];
    s16 tx = eff79_place_x(w, layout, to), ty = eff79_place_y(w, layout, to);
    w->old_rno[0] = tx;
    w->vital_new = ty;
    w->routine_no[5] = w->routine_no[6] = 0;
    w->mvxy.d[0].sp = w->mvxy.d[1].sp = 0;
    if (loops) {
        w->mvxy.a[0].sp = eff79_speed(up ? 2 << 16 : 6 << 16);
        w->mvxy.a[1].sp = eff79_speed(-(8 << 16));
        w->vital_old = (s16)(w->xyz[1].disp.pos - (up ? 40 : 48));
    } else {
        w->mvxy.a[0].sp = eff79_speed(up ? 6 << 16 : -(6 << 16));
        w->mvxy.a[1].sp = eff79_speed(up ? -(2 << 16) : 2 << 16);
    }
    Plate_Disposal_No[side][ewk->master_player] = 1;
}

// The looping plate's turn: it comes back up, and the labels switch.
static void eff79_turn(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id;
    w->vital_old = -32768;
    w->mvxy.a[1].sp = -w->mvxy.a[1].sp;
    w->mvxy.d[1].sp = -w->mvxy.d[1].sp;
    OK_Priority[side] = 1;
    if (w->dmcal_m == 0) {
        w->mvxy.a[0].sp = eff79_speed(-(6 << 16));
        w->mvxy.d[0].sp = -w->mvxy.d[0].sp;
        w->routine_no[5] = 0;
    }
    eff79_depth(w, w->dmcal_m);
    s16 art = ewk->master_player;
    if (Moving_Plate[side] == 1) {
        for (s32 i = 0; i < 3; i++) Disp_Command_Name[side][i] = 0;
        Disp_Command_Name[side][art] = 1;
    } else {
        Disp_Command_Name[side][art] = 0;
        Disp_Command_Name[side][(art + 1) % 3] = 1;
    }
}

// One frame of a rotation; the plate goes idle once every plate has arrived.
static void eff79_rotating(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id;
    if (w->routine_no[3] && w->vital_old != -32768 && w->xyz[1].disp.pos <= w->vital_old) eff79_turn(ewk);
    if (!w->routine_no[3] && OK_Priority[side] && w->routine_no[2] == 0) w->routine_no[2] = 1;
    if (w->routine_no[2] == 1 && --w->dm_vital <= 0) {
        eff79_depth(w, w->dmcal_m);
        w->routine_no[2] = 2;
    }
    if (w->routine_no[1] == 1 && w->routine_no[4] == 0 && eff79_move(w)) {
        w->hit_quake = w->dmcal_m;
        w->routine_no[4] = 1;
        if (--Moving_Plate_Counter[side] <= 0) Moving_Plate_Counter[side] = 0;
    }
    if (w->routine_no[4] && Moving_Plate_Counter[side] == 0) {
        Moving_Plate[side] = 0;
        eff79_depth(w, w->hit_quake);
        w->routine_no[1] = 0;
        w->routine_no[4] = 0;
        w->routine_no[3] = 0;
        Plate_Disposal_No[side][ewk->master_player] = 0;
    }
}

// One frame of the move to the two-human places. The front plate keeps the
// front place on itself all the way, so the arrows beside it travel with it.
static void eff79_relayout(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id;
    if (w->routine_no[4] == 0) {
        bool arrived = eff79_move(w);
        if (w->hit_quake == 0) {
            Plate_X[side][0] = w->xyz[0].disp.pos;
            Plate_Y[side][0] = w->xyz[1].disp.pos;
        }
        if (arrived) {
            w->routine_no[4] = 1;
            if (OK_Moving_SA_Plate[side] > 0) OK_Moving_SA_Plate[side]--;
        }
    }
    if (w->routine_no[4] && OK_Moving_SA_Plate[side] == 0) {
        Moving_Plate[side] = 0;
        w->routine_no[1] = 0;
        w->routine_no[4] = 0;
        Plate_Disposal_No[side][ewk->master_player] = 0;
    }
}

// Idle: follows the select's requests.
static void eff79_idle(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id;
    if (w->routine_no[1] == 1) {
        eff79_rotating(ewk);
        return;
    }
    if (w->routine_no[1] == 2) {
        eff79_relayout(ewk);
        return;
    }
    Plate_Disposal_No[side][ewk->master_player] = 0;
    if (w->dir_old == 0 && Play_Type == 1) {
        // A challenger joined: to the two-human places, once.
        w->dir_old = 1;
        s16 tx = eff79_place_x(w, 1, w->hit_quake), ty = eff79_place_y(w, 1, w->hit_quake);
        eff79_aim(w, tx, ty, 1 << 16, 3 << 16, -F_0_5, -0xE000);
        OK_Moving_SA_Plate[side] = 3;
        Moving_Plate[side] = (s8)(tx > w->xyz[0].disp.pos ? 8 : 4);
        Plate_Disposal_No[side][ewk->master_player] = 1;
        w->routine_no[1] = 2;
        w->routine_no[4] = 0;
        w->routine_no[3] = 0;
        w->vital_old = -32768;
        return;
    }
    if (Moving_Plate[side] == 1 || Moving_Plate[side] == 2) {
        eff79_rotation(ewk);
        return;
    }
    if (Sel_Arts_Complete[side] == 0) return;
    // The decision: the front plate confirms, the others merge into it.
    if (w->hit_quake == 0) {
        w->routine_no[0] = 7;
        w->dir_timer = 5;
        Extra_Counter[side] = 2;
        Plate_X[side][0] = w->xyz[0].disp.pos;
        Plate_Y[side][0] = w->xyz[1].disp.pos;
    } else if (Extra_Counter[side] != 0) {
        w->routine_no[0] = 6;
        w->dir_timer = 1;
    }
}

void effect_79_move(WORK_Other *ewk) {
    WORK *w = &ewk->wu;
    s16 side = ewk->master_id;
    if (Suicide[0] && w->routine_no[0] < 9) w->routine_no[0] = 9;
    switch (w->routine_no[0]) {
    case 0:
        if (--w->dir_timer > 0) break;
        w->disp_flag = 1;
        w->routine_no[0] = 1;
        sel_pl_picture(w, 14, 1);
        break;
    case 1:
        sel_pl_move(w);
        if (w->cg_type != 1 && !sel_pl_refused(w)) break;
        OK_Appear79[side] = 1;
        w->dir_timer = 1;
        w->routine_no[0] = 2;
        break;
    case 2:
    case 4:
        if (--w->dir_timer > 0) break;
        w->routine_no[0] = 5;
        if (Select_Arts[side] > 0) Select_Arts[side]--;
        effect_80_init(w, side, ewk->master_player, (s16)(w->my_family - 1));
        break;
    case 3:
        if (!OK_Appear79[side]) break;
        if (!w->disp_flag) {
            w->disp_flag = 1;
            sel_pl_picture(w, 14, 31);
        }
        if (eff79_move(w)) {
            w->routine_no[0] = 4;
            w->dir_timer = 1;
        }
        break;
    case 5: eff79_idle(ewk); break;
    case 6: {
        if (w->dir_timer > 0 && --w->dir_timer > 0) break;
        if (w->routine_no[1] != 3) {
            bool two = eff79_layout() == 1;
            eff79_aim(w, Plate_X[side][0], Plate_Y[side][0], two ? F_0_5 : F_1_5, two ? F_0_125 : F_0_375,
                      two ? 0xAAAB : 2 << 16, two ? 0xAAB : F_0_125);
            w->routine_no[1] = 3;
            w->routine_no[3] = 0;
            w->vital_old = -32768;
        }
        if (eff79_move(w)) {
            w->disp_flag = 0;
            w->routine_no[0] = 10;
            if (Extra_Counter[side] > 0) Extra_Counter[side]--;
        }
        break;
    }
    case 7:
        if (w->routine_no[1] == 0) {
            if (--w->dir_timer > 0) break;
            sel_pl_picture(w, 14, 32);
            w->routine_no[1] = 4;
            break;
        }
        if (w->routine_no[1] == 4) {
            sel_pl_move(w);
            if (w->cg_type != 2 && !sel_pl_refused(w)) break;
            Sel_Arts_Complete[side] = (s16)(Sel_Arts_Complete[side] | 0x8000);
            bool at_versus_place = w->xyz[0].disp.pos == eff79_place_x(w, 1, 0) &&
                                   w->xyz[1].disp.pos == eff79_place_y(w, 1, 0);
            w->routine_no[1] = at_versus_place ? 6 : 5;
            break;
        }
        if (w->routine_no[1] == 5) {
            if (Extra_Counter[side] != 0) break;
            s16 k = (s16)((VS_Index[side] > 8 ? 2 : 0) + side);
            eff79_aim(w, Plate_Finish_Data_79[k][0], Plate_Finish_Data_79[k][1], 1 << 16, 3 << 16, -F_0_5, -0xE000);
            w->routine_no[3] = 0;
            w->vital_old = -32768;
            w->routine_no[1] = 7;
            break;
        }
        if (w->routine_no[1] == 7 && eff79_move(w)) w->routine_no[1] = 6;
        if (w->routine_no[1] == 6) w->routine_no[0] = 8;
        break;
    case 8: break;
    case 9:
    case 10:
        w->disp_flag = 0;
        w->routine_no[0] = 11;
        break;
    default: push_effect_work(w); return;
    }
    sel_queue(w);
}
