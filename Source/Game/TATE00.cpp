// The stage driver: battle, menu and dawn-layer set-up, the per-round reset,
// the layer switches, and the hand-over of every layer's scroll position to
// the drawing side (scroll and family tables, their buffered copies and the
// draw offsets the layer matrices are built from).
#include <string.h>

#include "bg.h"
#include "bg_data.h"
#include "bg_sub.h"
#include "ENDING.h"
#include "Game.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "TATE00.h"
#include "host/ks_system.h"
#include "host/render/ks_render_state.h"

// Stage 11 runs stage 1's program; entry 17 (background 4's stage) is never
// selected from a battle.
void (*const ta_move_tbl[22])(void) = {
    BG000, BG010, BG020, BG030, BG040, BG050, BG060, BG070, BG080, BG090, BG100,
    BG010, BG120, BG130, BG140, BG150, BG160, BG180, BG180, BG190, Bonus_bg, Bonus_bg2,
};

// bg_index is written by bg_initialize, so a new stage has to pass through that set-up before its
// program runs; nothing here checks the index.
static void run_stage_program(void) { ta_move_tbl[bg_w.bg_index](); }

// The counters drop after the stage program has run, so it still sees the count for this frame;
// both stop at 0.
static void ta0_move(void) {
    run_stage_program();
    if (bg_w.quake_x_index > 0) bg_w.quake_x_index--;
    if (bg_w.quake_y_index > 0) bg_w.quake_y_index--;
}

// Set-up is spread over calls: the first runs bg_initialize, the second sets up layer 3 and runs
// the stage program, the third runs the program alone, and later calls also count the quakes down.
// Pause bit 0x80 returns before everything, so routine, counters and scroll values all hold still.
void TATE00(void) {
    if (Game_pause & 0x80) return;
    switch (bg_w.bg_routine) {
    case 0:
        bg_w.bg_routine = 1;
        bg_initialize();
        break;
    case 1:
        bg_w.bg_routine = 2;
        akebono_initialize();
        run_stage_program();
        break;
    case 2:
        bg_w.bg_routine = 3;
        run_stage_program();
        break;
    default:
        ta0_move();
        break;
    }
    // Irl_Scrn reads the buffered positions that Irl_Family has just copied; swapped, the draw
    // offsets would trail the scroll tables by a frame.
    Scrn_Renew();
    Irl_Family();
    Irl_Scrn();
}

// Routine 0 makes the next unpaused TATE00 call start over with bg_initialize. Layer positions are
// left alone here, because that set-up clears them.
void bg_work_clear(void) {
    bg_w.bg_routine = 0;
    bg_w.bg_r_2 = 0;
    bg_w.compel_flag = 0;
    for (int i = 0; i < 7; i++) bg_w.bgw[i].r_no_0 = bg_w.bgw[i].r_no_2 = 0;
    win_sp_flag = 0;
    bg_stop = 0;
    akebono_flag = aku_flag = sa_pa_flag = 0;
    bg_app = 0;
    bg_app_stop = 0;
}

// Puts every layer back on its start position, pos_x_work and pos_y_work, without reloading
// anything. old_pos_x takes the same x, so no leftover movement remains between the two.
void compel_bg_init_position(void) {
    bg_w.compel_flag = 0;
    Zoomf_Init();
    bg_w.bg2_sp_x = 0;
    bg_w.scr_stop = 0;
    bg_w.bg2_sp_x2 = 0;
    bg_w.frame_flag = 0;
    bg_w.bg_f_x = bg_w.bg_f_y = 64;
    for (int i = 0; i < 7; i++) {
        BGW *l = &bg_w.bgw[i];
        l->xy[0].disp.pos = l->wxy[0].disp.pos = l->pos_x_work;
        l->xy[0].disp.low = l->wxy[0].disp.low = 0;
        l->old_pos_x = l->pos_x_work;
        l->xy[1].disp.pos = l->wxy[1].disp.pos = l->pos_y_work;
    }
}

// ---- Set-up ----------------------------------------------------------------------

// Routine numbers, positions, speeds, start positions and copies of every
// layer cleared; each layer knows its own number.
static void clear_layers(void) {
    // Both set-ups call this before they fill in speeds, limits and start positions; called later,
    // it would wipe them.
    for (s16 i = 0; i < 7; i++) {
        BGW *l = &bg_w.bgw[i];
        l->r_no_0 = l->r_no_1 = l->r_no_2 = 0;
        l->position_x = l->position_y = 0;
        l->speed_x = l->speed_y = 0;
        memset(l->xy, 0, sizeof l->xy);
        memset(l->wxy, 0, sizeof l->wxy);
        memset(l->chase_xy, 0, sizeof l->chase_xy);
        l->pos_x_work = l->pos_y_work = 0;
        l->old_pos_x = 0;
        l->abs_x = l->abs_y = 0;
        l->zuubun = 0;
        l->rewrite_flag = l->suzi_base_flag = 0;
        memset(l->hos_xy, 0, sizeof l->hos_xy);
        l->fam_no = i;
    }
}

// A replayed record may carry any byte as the stage; every stage table is
// indexed by it.
static void stage_in_range(void) {
    // Only the bad value is replaced: stage 30 with area 1 becomes stage 0 with area 1.
    if (bg_w.stage >= 0 && bg_w.stage <= 21 && bg_w.area >= 0 && bg_w.area <= 2) return;
    flLogOut("stage: stage %d area %d out of range\n", bg_w.stage, bg_w.area);
    if (bg_w.stage < 0 || bg_w.stage > 21) bg_w.stage = 0;
    if (bg_w.area < 0 || bg_w.area > 2) bg_w.area = 0;
}

// Layer i fills scroll entry i and family entry i + 1, the family taking the negated position. A
// layer at (100, 40) gives scroll (100, 56) and family (-100, 728).
static void place_positioned_layers(void) {
    for (s16 i = 0; i < bg_w.scno && i < 7; i++) {
        BGW *l = &bg_w.bgw[i];
        Scrn_Move_Set(i, l->position_x, l->position_y);
        Family_Set_W((s16)(i + 1), (s16)-l->position_x, (s16)(768 - l->position_y));
    }
}

// The range check comes first because stage and area index the tables below. Routine numbers in
// bg_w are not changed here; TATE00 advances them itself.
void bg_initialize(void) {
    stage_in_range();
    Bg_Off_W(7);
    Family_Init();
    Scrn_Pos_Init();
    Zoomf_Init();
    s8 s = bg_w.stage;
    bg_w.bg_opaque = stage_opaque[s];
    Screen_Switch = Screen_Switch_Buffer = 0;
    bg_disp_off = 0;
    bg_w.bg_index = bg_index_tbl[s][bg_w.area];
    bg_w.scno = use_scr[bg_w.bg_index];
    bg_w.scrno = use_real_scr[bg_w.bg_index];
    y_sitei_flag = 0;
    y_sitei_pos = 0;
    if (!(G_No[0] == 2 && G_No[1] == 2 && G_No[2] == 2)) Bg_Texture_Load_EX();
    Bg_Kakikae_Set();
    clear_layers();
    bg_w.bg2_sp_x = 0;
    bg_w.max_x = 8;
    bg_w.bg_f_x = bg_w.bg_f_y = 64;
    bg_w.bg2_sp_x2 = 0;
    bg_w.scr_stop = 0;
    bg_w.frame_flag = bg_w.chase_flag = 0;
    bg_w.old_chase_flag = 0;
    bg_w.pos_offset = 192;
    bg_w.quake_x_index = bg_w.quake_y_index = 0;
    bg_w.frame_deff = 64;
    // The tables are read for three layers at most, even when scno is larger; further layers keep
    // the zeros from clear_layers.
    for (int i = 0; i < bg_w.scno && i < 3; i++) {
        BGW *l = &bg_w.bgw[i];
        const s16 *lim = limit_tbl3[bg_w.bg_index][i];
        l->frame_deff = 0;
        l->speed_x = msp[bg_w.bg_index][i][0];
        l->speed_y = msp[bg_w.bg_index][i][1];
        l->max_x_limit = l->speed_x * 8;
        l->l_limit2 = lim[0];
        l->r_limit2 = lim[1];
        l->y_limit = lim[2];
        l->y_limit2 = lim[3];
    }
    base_y_pos = s == 4 ? 48 : 40;
    // After the range check this means stages 20 and 21. Layer 2 is placed directly, since
    // place_positioned_layers reaches it only when scno is at least 3.
    if (s > 19) {
        BGW *l2 = &bg_w.bgw[2];
        l2->position_x = l2->abs_x = -192;
        l2->position_y = l2->abs_y = 0;
        Scrn_Move_Set(2, -192, 0);
        Family_Set_W(3, 192, 768);
    }
    bg_pos_hosei2();
    // Copies the positions as they stand now, so it has to follow every step that changes them.
    place_positioned_layers();
}

// Needs the pos_offset set by bg_initialize, whose clear_layers would also wipe layer 3 if it ran
// afterwards. With pos_offset 192 both the layer and its family start at x 0.
void akebono_initialize(void) {
    BGW *l = &bg_w.bgw[3];
    l->position_x = (s16)(192 - bg_w.pos_offset);
    l->position_y = 0;
    l->xy[0].cal = l->wxy[0].cal = 16 << 16;
    l->xy[1].cal = l->wxy[1].cal = 0;
    Scrn_Move_Set(3, (s16)(192 - bg_w.pos_offset), 0);
    Family_Set_W(4, (s16)(bg_w.pos_offset - 192), 768);
    l->r_no_1 = l->r_no_2 = 0;
    l->fam_no = 3;
    Bg_Off_W(8);
}

// The screens outside battle use this in place of bg_initialize. It leaves bg_routine alone and
// fills only the layer records: the scroll and family tables stay cleared until a family-set call.
// type indexes several tables unchecked, so the caller must pass a valid one.
void bg_etc_write(s16 type) {
    Family_Init();
    Scrn_Pos_Init();
    Zoomf_Init();
    Screen_Switch = Screen_Switch_Buffer = 0;
    bg_w.pos_offset = 192;
    bg_w.bg_opaque = 224;
    bg_disp_off = 0;
    bg_w.scno = bg_w.scrno = use_scr2[type];
    Bg_Texture_Load2((u8)type);
    clear_layers();
    bg_w.bg2_sp_x = bg_w.bg2_sp_x2 = 0;
    bg_w.scr_stop = 0;
    // A battle left by a pause exit keeps its camera chase frozen; carried
    // over, the layer would be placed from the chase position cleared above.
    bg_w.chase_flag = bg_w.old_chase_flag = 0;
    bg_w.max_x = 8;
    bg_w.quake_x_index = bg_w.quake_y_index = 0;
    bg_w.bg_f_x = bg_w.bg_f_y = 64;
    for (int i = 0; i < bg_w.scno && i < 3; i++) {
        BGW *l = &bg_w.bgw[i];
        l->frame_deff = 64;
        for (int a = 0; a < 2; a++) {
            l->xy[a].disp.pos = l->wxy[a].disp.pos = l->hos_xy[a].disp.pos = (s16)bg_pos_tbl2[type][i][a];
            l->xy[a].disp.low = l->wxy[a].disp.low = l->hos_xy[a].disp.low = 0;
        }
        l->pos_x_work = l->old_pos_x = 256;
        l->pos_y_work = 0;
        l->speed_x = msp2[type][i][0];
        l->speed_y = msp2[type][i][1];
        l->max_x_limit = l->speed_x * 8;
    }
    base_y_pos = 40;
}

// ---- Scroll and family tables ---------------------------------------------------

void Family_Init(void) { memset(fm_pos, 0, sizeof fm_pos); }

// end_prm is cleared here too, although Irl_Scrn fills it from the family table and not from
// bg_pos.
void Scrn_Pos_Init(void) {
    memset(bg_pos, 0, sizeof bg_pos);
    memset(bg_prm, 0, sizeof bg_prm);
    memset(end_prm, 0, sizeof end_prm);
}

// Only the live position is written; it reaches the draw offsets once Irl_Family has copied it.
// The y is stored 16 higher than given.
void Scrn_Move_Set(s16 bgnm, s16 x, s16 y) {
    bg_pos[bgnm].scr_x.disp.pos = x;
    bg_pos[bgnm].scr_y.disp.pos = (s16)(y + 16);
}

// Unlike Scrn_Move_Set, this writes the buffered copy as well, so the next Irl_Scrn uses the value
// even without Irl_Family. The fractions are kept.
void Family_Set_W(s16 fmnm, s16 x, s16 y) {
    BG_POS *f = &fm_pos[fmnm];
    f->scr_x.disp.pos = f->scr_x_buff.disp.pos = x;
    f->scr_y.disp.pos = f->scr_y_buff.disp.pos = y;
}

void Family_Set_R(s16 fmnm, s16 x, s16 y) { Family_Set_W(fmnm, x, y); }

// The buffer follows at once, so a switch made this way does not wait for Scrn_Renew.
void Bg_On_W(u16 s_prm) {
    Screen_Switch |= s_prm;
    Screen_Switch_Buffer = Screen_Switch;
}
// Clears just the given bits: mask 7 on switches 0x0F leaves 0x08.
void Bg_Off_W(u16 s_prm) {
    Screen_Switch &= (u16)~s_prm;
    Screen_Switch_Buffer = Screen_Switch;
}
void Bg_On_R(u16 s_prm) { Bg_On_W(s_prm); }
void Bg_Off_R(u16 s_prm) { Bg_Off_W(s_prm); }
void Bg_Disp_Switch(u8 on_off) { bg_disp_off = on_off; }

// Picks up values stored straight into Screen_Switch, which the on and off calls do not need.
void Scrn_Renew(void) { Screen_Switch_Buffer = Screen_Switch; }

void Irl_Family(void) {
    for (int n = 0; n < 8; n++) {
        fm_pos[n].scr_x_buff = fm_pos[n].scr_x;
        fm_pos[n].scr_y_buff = fm_pos[n].scr_y;
        bg_pos[n].scr_x_buff = bg_pos[n].scr_x;
        bg_pos[n].scr_y_buff = bg_pos[n].scr_y;
    }
}

// The sums wrap to unsigned 16 bits: x -192 with no adjustment becomes 65344. The x adjustment is
// added, the y one subtracted.
void Irl_Scrn(void) {
    for (int n = 0; n < 8; n++) {
        bg_prm[n].bg_h_shift = (u16)(bg_pos[n].scr_x_buff.disp.pos + scrn_adgjust_x);
        bg_prm[n].bg_v_shift = (u16)(bg_pos[n].scr_y_buff.disp.pos - scrn_adgjust_y);
        end_prm[n].bg_h_shift = (u16)(fm_pos[n].scr_x_buff.disp.pos + scrn_adgjust_x);
        end_prm[n].bg_v_shift = (u16)(fm_pos[n].scr_y_buff.disp.pos - scrn_adgjust_y);
    }
}

// dy_scroll and fam_base change together, by 8 in opposite directions. For y 40, (0, 768) gives
// scroll 56 and family 728, while (8, 760) gives 64 and 720.
static void family_set_one(s16 i, s16 dy_scroll, s16 fam_base) {
    BGW *l = &bg_w.bgw[i];
    Scrn_Move_Set(i, l->position_x, (s16)(l->position_y + dy_scroll));
    Family_Set_W((s16)(i + 1), (s16)-l->position_x, (s16)(fam_base - l->position_y));
}

void Bg_Family_Set(void) {
    for (s16 i = 0; i < bg_w.scno && i < 7; i++) family_set_one(i, 0, 768);
}
// n is not checked; it must be 0 to 6, as family n + 1 has to stay within the eight entries.
BGW *Bg_Family_Set_appoint(s16 n) {
    family_set_one(n, 0, 768);
    return &bg_w.bgw[n];
}
void Bg_Family_Set_2(void) {
    for (s16 i = 0; i < bg_w.scno && i < 7; i++) family_set_one(i, 8, 760);
}
void Bg_Family_Set_2_appoint(s16 n) { family_set_one(n, 8, 760); }

// The family x ignores the layer's own x: with pos_offset 192 it is fixed at -320.
void ake_Family_Set2(void) {
    Scrn_Move_Set(3, bg_w.bgw[3].position_x, bg_w.bgw[3].position_y);
    Family_Set_W(4, (s16)(bg_w.pos_offset - 512), 768);
}

// The highest bit stands for number 0, so 0xC0 calls scr_calc with 0 and then 1.
void Family_Move(void) {
    u8 bits = use_family[bg_w.stage];
    for (int b = 7; b >= 0; b--)
        if (bits & (1 << b)) scr_calc((u8)(7 - b));
}

// Reads its bits like Family_Move, but number 3 is calculated every time, whatever the bits say.
void Ending_Family_Move(void) {
    u8 bits = ending_use_family[end_w.type];
    for (int b = 7; b >= 0; b--)
        if (bits & (1 << b)) scr_calc2((u8)(7 - b));
    scr_calc(3);
}

// The later steps act on a point first: y is negated, moved by 224, then zoomed. At zoom 1, y 0
// lands on 224 and y 224 on 0.
void Pause_Family_On(void) {
    MTX *m = &BgMATRIX[8];
    njUnitMatrix(m);
    njScale(m, Frame_Zoom_X, Frame_Zoom_Y, 1.0f);
    njTranslate(m, 0.0f, 224.0f, 0.0f);
    njScale(m, 1.0f, -1.0f, 1.0f);
}

// ---- Camera read-outs and object helpers -------------------------------------------

s16 get_center_position(void) {
    // Bonus game 21 has a fixed centre, whatever layer 1 does.
    if (Bonus_Game_Flag == 21) return 512;
    return bg_w.bgw[1].wxy[0].disp.pos;
}

s16 get_height_position(void) { return bg_w.bgw[1].xy[1].disp.pos; }

// The limit itself still counts as in range: with R 32, a distance of 224 returns 0 and 225
// returns 1.
s32 Ck_Range_Out_S(WORK *ewk, s16 BG_No, s16 R) {
    s32 d = ewk->xyz[0].disp.pos - bg_w.bgw[BG_No].wxy[0].disp.pos;
    if (d < 0) d = -d;
    return d - R > 192 ? 1 : 0;
}

// An offset of 512 means no shift: x 600 with offset 520 gives 592. suzi_offset is read only when
// sync_suzi is set, and must then be valid.
void suzi_sync_pos_set(WORK *ewk) {
    s16 shift = ewk->sync_suzi ? (s16)(*ewk->suzi_offset - 512) : 0;
    ewk->position_x = (s16)(ewk->xyz[0].disp.pos - shift);
    ewk->position_y = ewk->xyz[1].disp.pos;
}

void suzi_offset_set(WORK *) {}

void Bg_mv_tw(s32 value_x, s32 value_y) {
    bgw_ptr->xy[0].cal += value_x;
    bgw_ptr->wxy[0].cal += value_x;
    bgw_ptr->xy[1].cal += value_y;
    bgw_ptr->wxy[1].cal += value_y;
}
