#include "hud_fakes.h"

#include <string.h>

#include "Game.h"
#include "Manage.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "bg.h"
#include "sound.h"
#include "sc_sub.h"
#include "se.h"
#include "bg_sub.h"
#include "Entry.h"
#include <stdio.h>
#include "MTRANS.h"
#include "OBJPOS.h"
#include "HITCHECK.h"
#include "CHARSET.h"
#include "host/ks_retail.h"
#include "Flash_LP.h"
#include "Grade.h"
#include "PLCNT.h"
#include "effect_sets.h"
#include "message.h"
#include "OPENING.h"
#include "texcash.h"
#include "host/ks_input.h"
#include "host/ks_system.h"
#include "seqs.h"
#include "njdp2d.h"
#include "color_ram.h"
#include "ENDING.h"

u8 hf_battle_number;
s8 Break_Into;
s16 Bonus_Game_Flag;
s16 base_y_pos;

static void log_call(const std::string &s) { ef_calls.push_back(s); }

u8 Battle_Number_Option(void) { return hf_battle_number; }
void Sound_SE(s16 code) { log_call("sound " + std::to_string(code)); }
void dead_voice_request(void) { log_call("dead_voice"); }
BGW *Bg_Family_Set_appoint(s16 bgnm) {
    log_call("appoint " + std::to_string(bgnm));
    return &bg_w.bgw[bgnm];
}
void scfont_sqput(u16 x, u16 y, u8 atr, u8 page, u8 cx1, u8 cy1, u8 cx2, u8 cy2, u16 priority) {
    log_call("sqput " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(atr) + " " +
             std::to_string(page) + " " + std::to_string(cx1) + " " + std::to_string(cy1) + " " +
             std::to_string(cx2) + " " + std::to_string(cy2) + " " + std::to_string(priority));
}
void ci_set(u8 type, u8 atr) { log_call("ci " + std::to_string(type) + " " + std::to_string(atr)); }
void nw_set(u8 pl, u8 atr) { log_call("nw " + std::to_string(pl) + " " + std::to_string(atr)); }
void sc_ram_to_vram_opc(s8 sc_num, s8 x, s8 y, u8 atr) {
    log_call("opc " + std::to_string(sc_num) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(atr));
}
void Disp_Digit16x24(u32 value, s16 x, s16 y, u8 palette) {
    log_call("digits " + std::to_string(value) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
             std::to_string(palette));
}

void hf_pass(s16 list) { move_effect_work(list); }

int hf_count(s16 id) {
    int n = 0;
    for (int i = 0; i < 128; i++) {
        WORK *w = EFFECT_SLOT(i);
        if (w->be_flag && w->id == id) n++;
    }
    return n;
}

void hf_reset(void) {
    ef_reset();
    hf_online_flag = 0;
    hf_battle_number = 1;
    Round_num = 0;
    Break_Into = 0;
    Bonus_Game_Flag = 0;
    base_y_pos = 0;
    Winner_id = 0;
    Perfect_Flag = 0;
    request_message = 0;
    message_index = 0;
    memset(Message_Suicide, 0, sizeof Message_Suicide);
    memset(win_type, 0, sizeof win_type);
    PB_Status = 0;
    memset(Disp_Score_Buff, 0, sizeof Disp_Score_Buff);
    Appear_VREM = 0;
    hf_no_disp = 0;
    hf_eff_hit = 0;
}

const u8 vmark_tbl[8] = {19, 17, 15, 13, 27, 29, 31, 33};
u32 _etc_char_table[1];
u32 _sel_pl_char_table[1];
u32 _etc3_char_table[1];
// The judges' sets (the tests script their animations).
u32 _ag0_char_table[1], _ag1_char_table[1], _ag2_char_table[1], _ag3_char_table[1];
u32 _ag4_char_table[1], _ag5_char_table[1], _ag6_char_table[1], _ag7_char_table[1];
u32 _ag_face_panel_table[1];
u32 _hkg_char_table[1];
u32 _eff09_char_table[1];
// The scene props' neighbours: the stage's forced removal, the damaged
// fighter's touch (answered by hf_eff_hit), the gauge, and the range-checked
// draw requests.
int hf_eff_hit;
s32 compel_dead_check(WORK *ewk) { return bg_w.compel_flag && ewk->dead_f; }
s16 eff_hit_check(WORK *ewk, s16 type) {
    (void)ewk;
    log_call("eff_hit " + std::to_string(type));
    return (s16)hf_eff_hit;
}
void add_super_arts_gauge(SA_WORK *sa, s16 side, s16 amount, u8 metamor) {
    (void)sa, (void)metamor;
    log_call("gauge " + std::to_string(side) + " " + std::to_string(amount));
}
void suzi_offset_set(WORK *) {}
void disp_pos_trans_entry_s(WORK *ewk) {
    ewk->position_x = (s16)(ewk->xyz[0].disp.pos + 1);
    ewk->position_y = ewk->xyz[1].disp.pos;
    sort_push_request4(ewk);
}
void disp_pos_trans_entry_rs(WORK *ewk) {
    if (!range_x_check3(ewk, 1)) return;
    disp_pos_trans_entry_s(ewk);
}
s8 Exec_Wipe;
int hf_no_disp;
s32 obr_no_disp_check(void) { return hf_no_disp; }
void disp_pos_trans_entry_r(WORK *ewk) {
    ewk->position_x = ewk->xyz[0].disp.pos;
    ewk->position_y = ewk->xyz[1].disp.pos;
    sort_push_request(ewk);
}
// Jumps to the ending part of the animation: the scripted stepper has none,
// so it ends the current frame.
s32 char_move_wca(WORK *wk) {
    log_call("char_move_wca");
    wk->cg_ctr = 1;
    return char_move(wk);
}
// The motion step of the pebbles: speed += acceleration on both axes.
void cal_mvxy_speed(WORK *wk) {
    wk->mvxy.a[0].sp += wk->mvxy.d[0].sp;
    wk->mvxy.a[1].sp += wk->mvxy.d[1].sp;
}
JudgeGals judge_gals[2];
u16 Game_timer;
// The round's player-control step words (the verdict prop and the result
// screen read them).
s16 pcon_rno[4];
// The pose objects' draw requests: line-scroll placement and the player
// draw request, both at the work's own position.
void suzi_sync_pos_set(WORK *ewk) {
    ewk->position_x = ewk->xyz[0].disp.pos;
    ewk->position_y = ewk->xyz[1].disp.pos;
}
void pl_eff_trans_entry(WORK *ewk) {
    ewk->position_x = ewk->xyz[0].disp.pos;
    ewk->position_y = ewk->xyz[1].disp.pos;
    sort_push_request(ewk);
}
// The camera centre is layer 1's working x, as on the stage.
s16 get_center_position(void) { return bg_w.bgw[1].wxy[0].disp.pos; }
void Se_Let(WORK *wk, u16 code) {
    (void)wk;
    log_call("se_let " + std::to_string(code));
}
// Animation 12 of the scene props' set has four entries, animation 61 ten.
const u8 _etc_char_table_entries[110] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The overlap the test sets answers every box test.
s16 hf_overlap;
s16 hit_check_subroutine(struct WORK *wk1, struct WORK *wk2, s16 *hd1, s16 *hd2) {
    (void)wk1, (void)wk2, (void)hd1, (void)hd2;
    return hf_overlap;
}
const void *xb_retail_or(const void *p, uint32_t address, int32_t off) {
    (void)address;
    return (const char *)p + off;
}
// Starts the scripted animation at the 1-based entry `ip`.
s32 set_char_move_init2(WORK *wk, s16 koc, s16 index, s16 ip, s16 scf) {
    (void)scf;
    set_char_move_init(wk, koc, index);
    for (int i = 1; i < ip; i++) {
        wk->cg_ctr = 1;
        char_move(wk);
    }
    ef_calls.push_back("entry " + std::to_string(ip));
    return 0;
}
s32 Ck_Range_Out_S(struct WORK *ewk, s16 BG_No, s16 R) {
    s32 d = ewk->xyz[0].disp.pos - bg_w.bgw[BG_No].wxy[0].disp.pos;
    return (d < 0 ? -d : d) - R > 192;
}
// ---- The ending's neighbours: textures, palettes, frame bars, the ending work.
u16 ColorRAM[COLOR_RAM_ROWS][COLOR_ROW_COLOURS];
float Frame_Zoom_X = 1.0f, Frame_Zoom_Y = 1.0f;
u8 No_Trans;
f32 PrioBase[128];
f32 scr_sc = 1.0f;
u32 _end_char_table[1];
END_W end_w;
s8 end_etc_flag;
u8 End_PL;
const s16 end_0_1_time[1] = {360};
uint16_t p1sw_0, p2sw_0, p2sw_1;
std::vector<std::string> hf_quads;
s32 char_move_z(WORK *wk) {
    log_call("char_move_z");
    wk->cg_ctr = 1;
    return char_move(wk);
}
void disp_pos_trans_entry_r4(WORK *ewk) {
    ewk->position_x = ewk->xyz[0].disp.pos;
    ewk->position_y = ewk->xyz[1].disp.pos;
    sort_push_request4(ewk);
}
s32 range_x_check(WORK *ewk) { return range_x_check3(ewk, 1); }
void make_texcash_work(s16 ix) { log_call("texcash " + std::to_string(ix)); }
s32 load_any_texture_patnum(u16 patnum, u8 kokey, u8 ignored) {
    (void)ignored;
    log_call("texture " + std::to_string(patnum) + " " + std::to_string(kokey));
    return 1;
}
void load_any_color(u16 ix, u8 kokey) { log_call("colour " + std::to_string(ix) + " " + std::to_string(kokey)); }
void palUpdateGhostQTX(s32 pal, s32 nums) { log_call("ghost " + std::to_string(pal) + " " + std::to_string(nums)); }
void njDrawPolygon2D(PAL_CURSOR *p, s32 ignored, f32 pri, u32 attr, s32 flag) {
    (void)ignored, (void)flag;
    char b[128];
    snprintf(b, sizeof b, "quad %g %g %g %g %08x %g %u", p->p[0].x, p->p[0].y, p->p[3].x, p->p[3].y,
             (unsigned)p->col[0].color, pri, (unsigned)attr);
    hf_quads.push_back(b);
}

// ---- The opening's neighbours: its work, the music's sequence, the letter flags.
OP_W op_w;
u8 gSeqStatus;
s16 op_obj_disp;
s8 op_scrn_end;
u32 _op_char_table[1];
void COLOR_COPYn(s16 dst, s16 colcd, s16 n) {
    log_call("colour_copy " + std::to_string(dst) + " " + std::to_string(colcd) + " " + std::to_string(n));
}

// Tests that do not build the message layout lay no text out.
__attribute__((weak)) s32 get_message_conn_data(WORK_Other_CONN *wk, s16 kind, s16 index, s16 msg) {
    (void)wk, (void)kind, (void)index, (void)msg;
    return 0;
}
// The layer range test of the scene objects, and the pan request.
s32 range_x_check3(WORK *ewk, s16 r) {
    s32 d = ewk->xyz[0].disp.pos - bg_w.bgw[ewk->my_family - 1].wxy[0].disp.pos;
    return d >= -(r + 192) && d <= r + 192;
}

void SsRequestPan(s32 code, s32 start, s32 end, s32 time) {
    ef_calls.push_back("pan " + std::to_string(code) + " " + std::to_string(start) + " " + std::to_string(end) +
                       " " + std::to_string(time));
}

// Stage flags the screen-wide displays set.
s8 aku_flag;
s8 akebono_flag;
s8 sa_pa_flag;

// Object helpers of the stage layer, as plain steps.
void disp_pos_trans_entry(WORK *ewk) {
    ewk->position_x = ewk->xyz[0].disp.pos;
    ewk->position_y = ewk->xyz[1].disp.pos;
    sort_push_request4(ewk);
}
void add_x_sub(WORK *ewk) {
    ewk->xyz[0].cal += ewk->mvxy.a[0].sp;
    ewk->mvxy.a[0].sp += ewk->mvxy.d[0].sp;
}
void add_y_sub(WORK *ewk) {
    ewk->xyz[1].cal += ewk->mvxy.a[1].sp;
    ewk->mvxy.a[1].sp += ewk->mvxy.d[1].sp;
}

u8 Extra_Break;
void overwrite_panel(u32 color, u8 priority) {
    char b[48];
    snprintf(b, sizeof b, "panel %08x %u", (unsigned)color, (unsigned)priority);
    log_call(b);
}
void Bg_On_W(u16 s_prm) { log_call("bg_on " + std::to_string(s_prm)); }
void Bg_Off_W(u16 s_prm) { log_call("bg_off " + std::to_string(s_prm)); }
void scr_calc(u8 bgnm) { (void)bgnm; }
void Bg_Disp_Switch(u8 on_off) { log_call("bg_disp " + std::to_string(on_off)); }
void Bg_Y_Sitei(u8 on_off, s16 pos) { log_call("bg_y " + std::to_string(on_off) + " " + std::to_string(pos)); }
u32 _etc2_char_table[1];
void request_center_message(s16 kind) { log_call("center " + std::to_string(kind)); }
void Scrn_Move_Set(s16 bgnm, s16 x, s16 y) {
    log_call("scrn " + std::to_string(bgnm) + " " + std::to_string(x) + " " + std::to_string(y));
}
void ake_Family_Set2(void) {}

// The console's online flag: 0 as in the program unless a test sets it.
int hf_online_flag;
int xb_GetOnlineFlag(void) { return hf_online_flag; }
