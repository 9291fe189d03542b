/*
 * Lets Menu_Task run by itself, frame by frame, against fakes of the functions and globals around
 * it. Fakes that log append a line with their name and arguments to g_menu_calls, which calls_of
 * and index_of search, while the g_ variables choose what the fakes answer. frame() shifts the pad
 * words, runs Menu_Task, then calls menu_objects_tick, which moves on the slides and screen events
 * the menu started and logs changed Order slots. The globals and counters are shared by the whole
 * program, so a test has to begin with start_menu_task or menu_fakes_reset.
 */
#include "menu_fakes.h"
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <algorithm>
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PulPul.h"
#include "RESET.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "bg.h"
#include "bg_data.h"
#include "bg_sub.h"
#include "bgm.h"
#include "eff04.h"
#include "eff57.h"
#include "eff61.h"
#include "eff10.h"
#include "eff18.h"
#include "eff40.h"
#include "eff45.h"
#include "eff51.h"
#include "effc4.h"
#include "message.h"
#include "host/store/ks_language.h"
#include "effa8.h"
#include "host/ks_display.h"
#include "host/ks_system.h"
#include <set>
#include "eff38.h"
#include "eff39.h"
#include "eff43.h"
#include "eff58.h"
#include "eff75.h"
#include "effk6.h"
#include "CALDIR.h"
#include "SysDir.h"
#include "Win.h"
#include "appear.h"
#include "color_ram.h"
#include "ldreq.h"
#include "count.h"
#include "PLS02.h"
#include "CPU.h"
#include "ramcnt.h"
#include "host/store/ks_replay_page.h"
#include "host/store/ks_save.h"
#include <deque>
#include "eff23.h"
#include "eff63.h"
#include "eff64.h"
#include "eff66.h"
#include "host/store/ks_language.h"
#include "host/ks_input.h"
#include "host/net/ks_net.h"
#include "host/store/ks_menu_ext.h"
#include "host/store/ks_sysmsg.h"
#include "menu.h"
#include "njdp2d.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"
#include "eff91.h"
#include "effa0.h"
#include "effa3.h"
#include "Manage.h"
#include "ldreq.h"
#include "texcash.h"

// One line per logged call, oldest first: the name, then the arguments separated by spaces.
// calls_of depends on that space after the name.
std::vector<std::string> g_menu_calls;
// Lines of "slot order dir timer", added by menu_objects_tick at the end of a frame. Two writes to
// one slot within a frame therefore show only as the last value.
std::vector<std::string> g_order_writes;
// The number of the fade call that reports the end: with 3, the first two calls give 0 and the
// third gives 1.
int g_fade_frames = 3;
// Read when an item is created, so a change affects later items only. It must be at least 1: an
// entry that starts at 0 is never counted down and never reports its arrival.
int g_slide_frames = 2;
int g_net_page_open;
int g_net_active;
int g_soft_reset;
// xb_GetStartBackPress answers with this for either player; only the logged argument tells which
// player was asked about.
int g_start_back_press = -1;

// One countdown per sliding item. Finished entries stay in the list at 0 until the next reset.
static std::vector<int> s_sliding;
// Shared by FadeOut and FadeIn, and set back only by FadeInit and the reset.
static int s_fade_count;

// Formats one log line; vsnprintf cuts it at 255 characters, so a longer text argument would lose
// its end. Small integer arguments are promoted to int on the way through the ellipsis, which is
// why %d fits s16 and u8.
static void rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_menu_calls.push_back(buf);
}

// Counts calls by name, whatever their arguments. The character after the name must be a space or
// the end of the line, so "FadeIn" counts "FadeIn 1 2 3" but not "FadeInit", where an i follows.
int calls_of(const char *name) {
    size_t n = strlen(name);
    return (int)std::count_if(g_menu_calls.begin(), g_menu_calls.end(), [&](const std::string &c) {
        return c.compare(0, n, name) == 0 && (c.size() == n || c[n] == ' ');
    });
}

// Looks for the full line, arguments included, and gives the place of its first occurrence or -1.
// Comparing two results shows which call came first, but only after checking that neither is -1.
int index_of(const std::string &call) {
    auto it = std::find(g_menu_calls.begin(), g_menu_calls.end(), call);
    return it == g_menu_calls.end() ? -1 : (int)(it - g_menu_calls.begin());
}

// Globals of the neighbours.
uint16_t PLsw[2][2];
uint8_t Interface_Type[2];
u8 Order[148], Order_Timer[148], Order_Dir[148];
s8 Suicide[8];
u8 Menu_Suicide[4];
u8 Unsubstantial_BG[4];
u8 G_No[4], E_No[4];
u8 Mode_Type, Present_Mode;
s8 Operator_Status[2];
s8 Champion;
PLW plw[2];
u8 Continue_Coin[2];
s8 Vital_Handicap[6][2];
_TASK task[11];
u8 Pause_ID, Pause_Type;
u8 Forbid_Reset;
f32 scr_sc;
BG bg_w;
s16 base_y_pos;
// Menu background 2 with a start position and speed of its own.
const s32 msp2[7][3][2] = {{}, {}, {{65536, 0}}};
// Only the first number of entry [2][0] is set; the rest of the table is zero by aggregate
// initialization.
const s32 bg_pos_tbl2[7][3][2] = {{}, {}, {{256, 0}}};
s8 VS_Stage;
_SAVE_W save_w[6];
_SAVE_W Game_Default_Data;
s8 Convert_Buff[4][2][12];
PPWORK ppwork[2];
// The contents are never read here: pp_vib_on uses only the position of an entry in the array. The
// empty braces are there because a const object needs an initializer.
const PULREQ pulreq[51] = {};
int g_changed;
// Answers for SaveMove, one taken from the front per call. With 1, 1 queued the calls give 1, 1
// and from then on 0.
std::deque<int> g_save_moves;
// At 0 this holds back the player, stage and stream checks together; the next two flags hold back
// only the stage or only the stream.
int g_loads_done = 1;
int g_stage_load_done = 1;
int g_stream_done = 1;
// The number of Switch_Screen calls, counted from Switch_Screen_Init, until the switch reports its
// end.
s32 g_switch_frames = 2;
_VM_W vm_w;
s16 Target_BG_X[6], Offset_BG_X[6];
MVXY bg_mvxy;
s8 Next_Step;
_REPLAY_W Replay_w;
_REP_GAME_INFOR Rep_Game_Infor[11];
u8 Direction_Working[6];
SystemDir system_dir[6];
u8 Play_Mode, Play_Type;
s16 Bonus_Game_Flag;
u8 My_char[2];
s8 Super_Arts[2], Player_Color[2];
s16 Sel_Arts_Complete[2];
uint8_t D_007AA5EF;
s32 bgPalCodeOffset[8];
s8 Cover_Timer;
s16 appear_type;
_SYSTEM_W sys_w;
int16_t se_level, bgm_level;
int g_display_changed = 1;
// Codes for which bgmSkipCheck answers 1; it is empty after a reset, so no music is skipped by
// default.
std::set<int> g_skipped_codes;
const u8 Ex_Page_Data[4] = {7, 7, 4, 6};
const u8 Ex_Account_Data[4] = {0, 8, 16, 24};
// The rows list 7, 7, 4 and 6 numbers, the same counts as in Ex_Page_Data, and the remaining
// places up to 8 are zero. Change the two tables together.
const u8 Ex_Menu_Max_Data[4][8] = {
    {5, 6, 6, 3, 1, 1, 0}, {2, 2, 10, 10, 16, 16, 3}, {4, 4, 3, 3}, {1, 1, 1, 1, 1, 1}};
// Help messages, so that each table tells where its messages stand: the
// directions' one line for even numbers and two for odd ones (the Japanese
// ones the other way round), the extras' one line each.
struct HelpLines {
    s8 n[200];
    // The n() initializer is required: before C++20 a constexpr constructor may not leave a member
    // uninitialized. For s_help_lines(1, 2) the loop gives n[4] = 1 and n[5] = 2.
    constexpr HelpLines(int even, int odd) : n() {
        for (int i = 0; i < 200; i++) n[i] = (s8)(i % 2 ? odd : even);
    }
};
static constexpr HelpLines s_help_lines(1, 2), s_help_lines_jpn(2, 1), s_extra_lines(1, 1);
// The 200 is the length of HelpLines::n and has to follow it if that array changes.
static const MessageTable s_help_table = {nullptr, s_help_lines.n, 200};
static const MessageTable s_help_table_jpn = {nullptr, s_help_lines_jpn.n, 200};
static const MessageTable s_extra_table = {nullptr, s_extra_lines.n, 200};
// An array of a single pointer, because mess_tables holds pointers to arrays of table pointers and
// not the tables themselves.
static const MessageTable *const s_help_tables[1] = {&s_help_table};
static const MessageTable *const s_help_tables_jpn[1] = {&s_help_table_jpn};
static const MessageTable *const s_extra_tables[1] = {&s_extra_table};
// Only entries 3 and 4 lead to a table. The others are null, so a message lookup through one of
// them would follow a null pointer.
const MessageTable *const *const mess_tables[6] = {nullptr, nullptr, nullptr, s_help_tables, s_extra_tables,
                                                   nullptr};
// Differs from mess_tables only in entry 3, where the line counts are swapped; a test can tell
// from the number of lines which of the two arrays was used.
const MessageTable *const *const D_0032C150[6] = {nullptr, nullptr, nullptr, s_help_tables_jpn, s_extra_tables,
                                                  nullptr};
uint8_t D_007AA5F1;
int g_sysdir_pages = 6;
// Frames left of the running screen event. Only a positive value counts down, so -1 after a reset
// and 0 after an event both mean that nothing is running.
static int s_event_frames = -1;
// Bit d stands for layer d, from 0 to 5, and is set while a scroll of that layer is under way.
static unsigned s_scrolled_layers;
static int s_switch_count;

// The values at the last tick, with Order in row 0, Order_Dir in row 1 and Order_Timer in row 2.
static u8 s_order_seen[3][148];

// Brings the globals and knobs back to a known start, since they outlive a single test. A new
// global or knob needs its line here too, or its value leaks from one test into the next.
void menu_fakes_reset(void) {
    g_menu_calls.clear();
    g_order_writes.clear();
    g_fade_frames = 3;
    g_slide_frames = 2;
    g_net_page_open = g_soft_reset = g_net_active = 0;
    g_start_back_press = -1;
    s_sliding.clear();
    s_fade_count = 0;
    memset(PLsw, 0, sizeof PLsw);
    // Starts at 2 for both players, unlike the arrays around it, which start at zero.
    Interface_Type[0] = Interface_Type[1] = 2;
    memset(Order, 0, sizeof Order);
    memset(Order_Timer, 0, sizeof Order_Timer);
    memset(Order_Dir, 0, sizeof Order_Dir);
    // Cleared together with the three Order arrays; otherwise the first tick of a test would log
    // slots that only the reset had changed.
    memset(s_order_seen, 0, sizeof s_order_seen);
    memset(Suicide, 0, sizeof Suicide);
    memset(Menu_Suicide, 0, sizeof Menu_Suicide);
    memset(Unsubstantial_BG, 0, sizeof Unsubstantial_BG);
    memset(G_No, 0, sizeof G_No);
    memset(E_No, 0, sizeof E_No);
    Mode_Type = Present_Mode = 0;
    memset(Operator_Status, 0, sizeof Operator_Status);
    Champion = 0;
    // The cast to void * marks the raw clear as intended; GCC, for one, warns about memset over a
    // class object that is not trivial.
    memset((void *)plw, 0, sizeof plw);
    memset(Continue_Coin, 0, sizeof Continue_Coin);
    memset(Vital_Handicap, 0, sizeof Vital_Handicap);
    // This also wipes the menu's own slot, so start_menu_task fills in its function and condition
    // after the reset.
    memset((void *)task, 0, sizeof task);
    Pause_ID = Pause_Type = Forbid_Reset = 0;
    scr_sc = 0;
    memset((void *)&bg_w, 0, sizeof bg_w);
    base_y_pos = 0;
    VS_Stage = 0;
    memset((void *)save_w, 0, sizeof save_w);
    memset((void *)&Game_Default_Data, 0, sizeof Game_Default_Data);
    memset(Convert_Buff, 0, sizeof Convert_Buff);
    memset((void *)ppwork, 0, sizeof ppwork);
    // Both pads begin with ok_dev at 1, set after the memset that would otherwise clear it.
    ppwork[0].ok_dev = ppwork[1].ok_dev = 1;
    g_changed = 0;
    g_save_moves.clear();
    g_sysdir_pages = 6;
    Menu_Page = Menu_Page_Buff = Page_Max = Menu_Max = 0;
    memset((void *)&sys_w, 0, sizeof sys_w);
    se_level = bgm_level = 0;
    g_display_changed = 1;
    g_skipped_codes.clear();
    g_loads_done = 1;
    g_stage_load_done = 1;
    g_stream_done = 1;
    g_switch_frames = 2;
    s_event_frames = -1;
    s_scrolled_layers = 0;
    s_switch_count = 0;
    memset((void *)&vm_w, 0, sizeof vm_w);
    memset(Target_BG_X, 0, sizeof Target_BG_X);
    memset(Offset_BG_X, 0, sizeof Offset_BG_X);
    memset((void *)&bg_mvxy, 0, sizeof bg_mvxy);
    Next_Step = 0;
    memset((void *)&Replay_w, 0, sizeof Replay_w);
    memset((void *)Rep_Game_Infor, 0, sizeof Rep_Game_Infor);
    memset(Direction_Working, 0, sizeof Direction_Working);
    memset((void *)system_dir, 0, sizeof system_dir);
    Play_Mode = Play_Type = 0;
    Bonus_Game_Flag = 0;
    memset(My_char, 0, sizeof My_char);
    memset(Super_Arts, 0, sizeof Super_Arts);
    memset(Player_Color, 0, sizeof Player_Color);
    memset(Sel_Arts_Complete, 0, sizeof Sel_Arts_Complete);
    D_007AA5EF = 0;
    memset(bgPalCodeOffset, 0, sizeof bgPalCodeOffset);
    Cover_Timer = 0;
    appear_type = 0;
    Decide_ID = 0;
    X_Adjust = Y_Adjust = 0;
    memset(X_Adjust_Buff, 0, sizeof X_Adjust_Buff);
    memset(Y_Adjust_Buff, 0, sizeof Y_Adjust_Buff);
    memset(Correct_X, 0, sizeof Correct_X);
    memset(Correct_Y, 0, sizeof Correct_Y);
    memset(plsw_00, 0, sizeof plsw_00);
    memset(plsw_01, 0, sizeof plsw_01);
    memset(Menu_Cursor_Y, 0, sizeof Menu_Cursor_Y);
    memset(Menu_Cursor_X, 0, sizeof Menu_Cursor_X);
    memset(Cursor_Y_Pos, 0, sizeof Cursor_Y_Pos);
    memset(Deley_Shot_No, 0, sizeof Deley_Shot_No);
    memset(Deley_Shot_Timer, 0, sizeof Deley_Shot_Timer);
    memset(Message_Data, 0, sizeof Message_Data);
    Menu_Cursor_Move = 0;
    D_00796884 = 0;
    IO_Result = 0;
    Connect_Status = 0;
    r_no_plus = 0;
    Game_pause = Pause_Down = Exit_Menu = Allow_a_battle_f = 0;
    G_Timer = 0;
    memset(Sel_PL_Complete, 0, sizeof Sel_PL_Complete);
    memset(VS_Win_Record, 0, sizeof VS_Win_Record);
    WINNER = aurvin_flag = judge_flag = 0;
    g_ldreq_busy = 0;
    memset(Training, 0, sizeof Training);
    End_Training = Disp_Cockpit = Round_num = Extra_Break = Pause = 0;
    memset(PL_Wins, 0, sizeof PL_Wins);
    Demo_Time_Stop = 0;
    New_Challenger = 0;
    memset(CP_No, 0, sizeof CP_No);
    Appear_end = 0;
    Exec_Wipe = 0;
    memset(Replay_Status, 0, sizeof Replay_Status);
    memset(C_No, 0, sizeof C_No);
    memset(BGM_No, 0, sizeof BGM_No);
    memset(BGM_Timer, 0, sizeof BGM_Timer);
    memset(Lever_LR, 0, sizeof Lever_LR);
    p1sw_0 = p2sw_0 = 0;
    Country = 0;
    Training_Index = Training_Cursor = control_player = control_pl_rno = 0;
    Record_Data_Tr = Disp_Attack_Data = Training_ID = 0;
}

// Plays the part of the objects the menu has created, once per frame and after Menu_Task. What it
// changes, such as Next_Step or Menu_Cursor_Move, is therefore seen by the menu in the following
// frame.
void menu_objects_tick(void) {
    for (int slot = 0; slot < 148; slot++) {
        // A change in any of the three values gives one line with all three. Writing the value a
        // slot already holds leaves no trace.
        if (Order[slot] != s_order_seen[0][slot] || Order_Dir[slot] != s_order_seen[1][slot] ||
            Order_Timer[slot] != s_order_seen[2][slot]) {
            char buf[64];
            snprintf(buf, sizeof buf, "%d %d %d %d", slot, Order[slot], Order_Dir[slot], Order_Timer[slot]);
            g_order_writes.push_back(buf);
            s_order_seen[0][slot] = Order[slot];
            s_order_seen[1][slot] = Order_Dir[slot];
            s_order_seen[2][slot] = Order_Timer[slot];
        }
    }
    // The frame that starts an event already counts as its first. A start at 10 reaches 0 in the
    // tenth tick, so Menu_Task first sees Next_Step raised in the eleventh frame.
    if (s_event_frames > 0 && --s_event_frames == 0) {
        Next_Step = 1;
        for (int d = 0; d < 6; d++) {
            // Target and offset are read when the event ends, so values the menu sets after
            // starting the scroll still count.
            if (s_scrolled_layers & (1u << d)) bg_w.bgw[d].wxy[0].disp.pos = (s16)(Target_BG_X[d] + Offset_BG_X[d]);
        }
        s_scrolled_layers = 0;
    }
    for (int &left : s_sliding) {
        // The test for a positive value keeps an item that has arrived from lowering
        // Menu_Cursor_Move again in every later frame. With g_slide_frames at 2, an item arrives
        // in the tick of the frame after its creation.
        if (left > 0 && --left == 0) {
            Menu_Cursor_Move--;
        }
    }
}

// Fades finish after g_fade_frames calls; the one-step fades at once.
void FadeInit(void) {
    rec("FadeInit");
    s_fade_count = 0;
}
s32 FadeOut(u8 type, u8 step, u8 priority) {
    rec("FadeOut %d %d %d", type, step, priority);
    // Step 255 ends the fade without touching the count, because the right side of the || is then
    // not evaluated. Once the count has reached the limit, further calls keep reporting the end
    // until FadeInit.
    return step == 255 || ++s_fade_count >= g_fade_frames;
}
s32 FadeIn(u8 type, u8 step, u8 priority) {
    rec("FadeIn %d %d %d", type, step, priority);
    // There is no exception for step 255 here. Since the count is shared, a fade in that follows a
    // finished fade out without FadeInit between them ends on its first call.
    return ++s_fade_count >= g_fade_frames;
}

// Menu objects: the items and titles that slide in report their arrival.
s32 effect_04_init(s16 Death_Type, s16 cg_type, s16 sync_bg, s16 priority) {
    rec("effect_04_init %d %d %d %d", Death_Type, cg_type, sync_bg, priority);
    return 0;
}
s32 effect_57_init(s16 dir_old, s16 ID, s16 Target_BG, s16 char_ix, s16 option) {
    rec("effect_57_init %d %d %d %d %d", dir_old, ID, Target_BG, char_ix, option);
    return 0;
}
s32 effect_61_init(s16 master, s16 dir_old, s16 sync_bg, s16 master_player, s16 char_ix, s16 cursor_index,
                   u16 letter_type) {
    rec("effect_61_init %d %d %d %d %d %d 0x%x", master, dir_old, sync_bg, master_player, char_ix, cursor_index,
        letter_type);
    // Each call adds one arrival, which later lowers Menu_Cursor_Move by one. The menu has to have
    // counted this item there for the sum to come back to zero.
    s_sliding.push_back(g_slide_frames);
    return 0;
}
s32 effect_66_init(s16 order_index, s16 id, s16 master_player, s16 target_bg, s16 char_ix, s16 char_ix2,
                   s16 option) {
    // The option goes through u16 so that a negative value prints as four hex digits: -1 becomes
    // 0xffff and not 0xffffffff.
    rec("effect_66_init %d %d %d %d %d %d 0x%x", order_index, id, master_player, target_bg, char_ix, char_ix2,
        (u16)option);
    return 0;
}

s32 effect_10_init(s16 id, s16 Type, s16 Type_in_Type, s16 dir_step, s16 Death_Type, s16 pos_x, s16 pos_y) {
    rec("effect_10_init %d %d %d %d %d %d %d", id, Type, Type_in_Type, dir_step, Death_Type, pos_x, pos_y);
    return 0;
}
s32 effect_23_init(s16 id, s16 dir_old, s16 sync_bg, s16 master_player, s16 letter_type, s16 cursor_index,
                   u16 char_offset, s16 pos_index, s16 type) {
    rec("effect_23_init %d %d %d %d %d %d 0x%x %d %d", id, dir_old, sync_bg, master_player, letter_type,
        cursor_index, char_offset, pos_index, type);
    s_sliding.push_back(g_slide_frames);
    return 0;
}
s32 effect_63_init(s16 dir_old, s16 sync_bg, s16 master_player, s16 letter_type, s16 cursor_index) {
    // Unlike effects 61, 23 and 64, this one adds no slide, so it never lowers Menu_Cursor_Move.
    rec("effect_63_init %d %d %d %d %d", dir_old, sync_bg, master_player, letter_type, cursor_index);
    return 0;
}
s32 effect_64_init(s16 dir_old, s16 sync_bg, s16 master_player, s16 letter_type, s16 cursor_index,
                   u16 char_offset, s16 pos_index, s16 convert_id, s16 convert_id2) {
    rec("effect_64_init %d %d %d %d %d 0x%x %d %d %d", dir_old, sync_bg, master_player, letter_type, cursor_index,
        char_offset, pos_index, convert_id, convert_id2);
    s_sliding.push_back(g_slide_frames);
    return 0;
}
// Screen events raise Next_Step 10 frames after they start; a scroll then
// leaves its layer's scrolled position on the target, as the real one does.
s32 effect_58_init(s16 id, s16 time0, s16 option) {
    rec("effect_58_init %d %d %d", id, time0, option);
    // There is a single countdown, so a second event started while one runs begins the ten frames
    // anew for both.
    s_event_frames = 10;
    // Ids 0 and 12 to 14 are the scrolls, and their option is the layer number: id 13 with option
    // 2 sets bit value 4. The range check keeps the shift, and later the index into bg_w.bgw,
    // within the six layers.
    if ((id == 0 || (id >= 12 && id <= 14)) && option >= 0 && option < 6) s_scrolled_layers |= 1u << option;
    return 0;
}
s32 effect_38_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Play_Status, s16 option) {
    rec("effect_38_init %d %d %d %d %d", PL_id, dir_old, Your_Char, Play_Status, option);
    return 0;
}
s32 effect_39_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Play_Status, s16 option) {
    rec("effect_39_init %d %d %d %d %d", PL_id, dir_old, Your_Char, Play_Status, option);
    return 0;
}
s32 effect_43_init(s16 Time, s16 option) {
    rec("effect_43_init %d %d", Time, option);
    return 0;
}
s32 effect_75_init(s16 dir_old, s16 ID, s16 option) {
    rec("effect_75_init %d %d %d", dir_old, ID, option);
    return 0;
}
s32 effect_K6_init(s16 PL_id, s16 dir_old, s16 cg_type, s16 option) {
    rec("effect_K6_init %d %d %d %d", PL_id, dir_old, cg_type, option);
    return 0;
}
s32 effect_A8_init(s16 id, s16 dir_old, s16 sync_bg, s16 master_player, s16 cursor_index, u16 char_ix,
                   s16 pos_index) {
    rec("effect_A8_init %d %d %d %d %d 0x%x %d", id, dir_old, sync_bg, master_player, cursor_index, char_ix,
        pos_index);
    return 0;
}
int ks_display_step(int32_t row, int32_t direction) {
    rec("ks_display_step %d %d", row, direction);
    return g_display_changed;
}
void ks_display_default(void) { rec("ks_display_default"); }
void Setup_Disp_Size(s16 mode) { rec("Setup_Disp_Size %d", mode); }
// Packs two sizes into one byte as steps of 2 above 88, x in the high half and y in the low half.
// 100 and 94 give 6 and 3, so 0x63. Each half holds 0 to 15, which covers sizes from 88 to 118; an
// odd size in that range rounds down.
u8 dspwhPack(u8 xdsp, u8 ydsp) { return (u8)(((xdsp - 88) / 2) << 4 | ((ydsp - 88) / 2)); }
void ks_system_commit_screen(void) { rec("ks_system_commit_screen"); }
void SsBgmHalfVolume(s16 flag) { rec("SsBgmHalfVolume %d", flag); }
void setSeVolume(void) { rec("setSeVolume"); }
void setupSoundMode(void) { rec("setupSoundMode"); }
void setupAlwaysSeamlessFlag(s32 flag) { rec("setupAlwaysSeamlessFlag %d", flag); }
void SsRequest(s32 code) { rec("SsRequest %d", code); }
void BGM_Stop(void) { rec("BGM_Stop"); }
s32 bgmSkipCheck(s32 code) { return g_skipped_codes.count(code) ? 1 : 0; }

s32 Check_SysDir_Page(void) { return g_sysdir_pages; }
void effect_work_init(void) { rec("effect_work_init"); }
s32 effect_18_init(s16 disp_index, s16 cursor_id, s16 sync_bg, s16 master_player) {
    rec("effect_18_init %d %d %d %d", disp_index, cursor_id, sync_bg, master_player);
    return 0;
}
s32 effect_40_init(s16 id, s16 type, s16 char_ix, s16 sync_bg, s16 master_player, s16 master_priority) {
    rec("effect_40_init %d %d %d %d %d %d", id, type, char_ix, sync_bg, master_player, master_priority);
    return 0;
}
s32 effect_45_init(s16 id, s16 sync_bg, s16 master_player) {
    rec("effect_45_init %d %d %d", id, sync_bg, master_player);
    return 0;
}
s32 effect_51_init(s16 letter_type, s16 cursor_index, s16 master_player) {
    rec("effect_51_init %d %d %d", letter_type, cursor_index, master_player);
    return 0;
}
s32 effect_C4_init(s16 id, s16 letter_type, s16 cursor_index, s16 master_player) {
    rec("effect_C4_init %d %d %d %d", id, letter_type, cursor_index, master_player);
    return 0;
}

void SaveInit(int kind, int mode) { rec("SaveInit %d %d", kind, mode); }
// The bridge follows its script, then reports done.
int SaveMove(void) {
    int answer = 0;
    // The check comes first because front() on an empty deque is undefined. The answer is logged
    // as well, so the log shows how far the script had got at each call.
    if (!g_save_moves.empty()) {
        answer = g_save_moves.front();
        g_save_moves.pop_front();
    }
    rec("SaveMove %d", answer);
    return answer;
}
void Setup_File_Property(s16 type, u8 number) { rec("Setup_File_Property %d %d", type, number); }
void Clear_Flash_Init(s16 level) { rec("Clear_Flash_Init %d", level); }
s16 Clear_Flash_Sub(void) { return 0; }
void init_pulpul_work(void) { rec("init_pulpul_work"); }
void bg_etc_write(s16 type) { rec("bg_etc_write %d", type); }
void Sound_SE(s16 code) { rec("Sound_SE %d", code); }
void Purge_memory_of_kind_of_key(u8 kokey) { rec("Purge_memory_of_kind_of_key %d", kokey); }
void Push_LDREQ_Queue_Player(s16 id, s16 ix) { rec("Push_LDREQ_Queue_Player %d %d", id, ix); }
void Push_LDREQ_Queue_BG(s16 ix) { rec("Push_LDREQ_Queue_BG %d", ix); }
s32 Check_PL_Load(void) { return g_loads_done; }
s32 Check_LDREQ_Queue_BG(s16) { return g_loads_done && g_stage_load_done; }
s32 adx_now_playend(void) { return g_loads_done && g_stream_done; }
void Switch_Screen_Init(void) {
    rec("Switch_Screen_Init");
    s_switch_count = 0;
}
// Not logged, and the argument is ignored: switching out and switching in share one count, which
// has to be restarted by Switch_Screen_Init.
s32 Switch_Screen(u8) { return ++s_switch_count >= g_switch_frames; }
void init_omop(void) { rec("init_omop"); }
void Game01_Sub(void) { rec("Game01_Sub"); }
void set_hitmark_color(void) { rec("set_hitmark_color"); }
void Purge_texcash_of_list(s16 list) { rec("Purge_texcash_of_list %d", list); }
void Make_texcash_of_list(s16 list) { rec("Make_texcash_of_list %d", list); }

s32 Check_Change_Contents(void) {
    rec("Check_Change_Contents");
    return g_changed;
}
void Copy_Check_w(void) { rec("Copy_Check_w"); }
void Copy_Save_w(void) { rec("Copy_Save_w"); }
void Save_Game_Data(void) { rec("Save_Game_Data"); }
void Setup_IO_ConvDataDefault(s16 id) { rec("Setup_IO_ConvDataDefault %d", id); }
void Copy_Key_Disp_Work(void) { rec("Copy_Key_Disp_Work"); }
int ks_language_step(int direction) {
    rec("ks_language_step %d", direction);
    return 1;
}
// Logs the index of the request, as an address would differ between builds. The subtraction is
// defined only for a pointer into pulreq.
void pp_vib_on(s16 id, const PULREQ *adr) { rec("pp_vib_on %d %d", id, (int)(adr - pulreq)); }
void pulpul_stop2(s16 ix) { rec("pulpul_stop2 %d", ix); }
void pp_operator_check_flag(u8 fl) { rec("pp_operator_check_flag %d", fl); }
void SE_dir_cursor_move(void) { rec("SE_dir_cursor_move"); }

s32 nowSoftReset(void) { return g_soft_reset; }
// Records the request without running the function. Only the function and condition are set, so
// the slot keeps its r_no values, and num has to stay below the 11 slots of task.
void cpReadyTask(u16 num, void (*func)(_TASK *)) {
    rec("cpReadyTask %d", num);
    task[num].func_adrs = func;
    task[num].condition = 2;
}
// Leaves func_adrs in place; the condition of 0 is what marks the slot as ended.
void cpExitTask(u16 num) {
    rec("cpExitTask %d", num);
    task[num].condition = 0;
}
// frame() runs Menu_Task alone, so the body can stay empty; the definition gives the task an
// address for func_adrs to hold.
void Entry_Task(_TASK *) {}
void Saver_Task(_TASK *) {}
void Soft_Reset_Sub(void) { rec("Soft_Reset_Sub"); }
void Clear_Personal_Data(s16 PL_id) { rec("Clear_Personal_Data %d", PL_id); }
void grade_check_work_1st_init(s16 ix, s16 ix2) { rec("grade_check_work_1st_init %d %d", ix, ix2); }
void Setup_Training_Difficulty(void) { rec("Setup_Training_Difficulty"); }
void pulpul_stop(void) { rec("pulpul_stop"); }
void All_Clear_Suicide(void) { rec("All_Clear_Suicide"); }
void System_all_clear_Level_B(void) { rec("System_all_clear_Level_B"); }
void BGM_Request_Code_Check(s16 code) { rec("BGM_Request_Code_Check %d", code); }
int32_t xb_GetStartBackPress(int32_t player) {
    rec("xb_GetStartBackPress %d", player);
    return g_start_back_press;
}
void SE_selected(void) { rec("SE_selected"); }
void SE_cursor_move(void) { rec("SE_cursor_move"); }
void SsBgmFadeOut(s32 time) { rec("SsBgmFadeOut %d", time); }
void Exit_sound_system(void) { rec("Exit_sound_system"); }
void checkAdxFileLoaded(void) { rec("checkAdxFileLoaded"); }
void checkSelObjFileLoaded(void) { rec("checkSelObjFileLoaded"); }
s32 load_any_texture_patnum(u16 patnum, u8 kokey, u8) {
    rec("load_any_texture_patnum %d %d", patnum, kokey);
    return 1;
}
void Family_Init(void) { rec("Family_Init"); }
void Scrn_Pos_Init(void) { rec("Scrn_Pos_Init"); }
void Zoomf_Init(void) { rec("Zoomf_Init"); }
void Setup_BG(s16 layer, s16 x, s16 y) { rec("Setup_BG %d %d %d", layer, x, y); }
void Setup_Virtual_BG(s16 layer, s16 x, s16 y) { rec("Setup_Virtual_BG %d %d %d", layer, x, y); }
void Setup_BG_General(void) { rec("Setup_BG_General"); }
int ks_net_active(void) {
    rec("ks_net_active");
    return g_net_active;
}
int ks_net_page(int flag) {
    rec("ks_net_page %d", flag);
    // Only flag 0 reports g_net_page_open. Calls with another flag are logged and get 0 even while
    // the page is set as open.
    return flag == 0 ? g_net_page_open : 0;
}
// Returns to the caller, so the test goes on and can look at what the menu did around the reboot.
int32_t Reboot_Program(const char *) {
    rec("Reboot_Program");
    return 0;
}
void xb_DrawSystemMessage(int32_t n, int32_t x, int32_t y, int32_t priority) {
    rec("xb_DrawSystemMessage %d %d %d %d", n, x, y, priority);
}
void xb_ResetDeviceOneBackBuffer(void) { rec("xb_ResetDeviceOneBackBuffer"); }
void xb_LoadExitScreen(void) { rec("xb_LoadExitScreen"); }
void xb_ApplyDisplaySize(void) { rec("xb_ApplyDisplaySize"); }
void xb_DrawExitScreen(void) { rec("xb_DrawExitScreen"); }
void xb_DrawButtonImages(void) { rec("xb_DrawButtonImages"); }
void xb_EndFrame(int32_t n) { rec("xb_EndFrame %d", n); }
void njdp2d_init(void) { rec("njdp2d_init"); }
void njdp2d_draw(u32 mask) { rec("njdp2d_draw %u", mask); }
void render_start(void) { rec("render_start"); }
void render_end(void) { rec("render_end"); }

// The battle and screen neighbours of the pause, result and replay menus.
u8 Game_pause, Pause_Down, Exit_Menu;
u8 Allow_a_battle_f;
s16 G_Timer;
s16 Sel_PL_Complete[2];
u16 VS_Win_Record[2];
s8 WINNER;
s8 aurvin_flag;
s8 judge_flag;
int g_ldreq_busy;
// Not logged; a nonzero g_ldreq_busy keeps answering that loading is under way until the test
// clears it.
s32 Check_LDREQ_Break(void) { return g_ldreq_busy; }
// The text comes last because it may contain spaces. calls_of still finds the line by name, while
// index_of needs the exact text.
void SSPutStr2(u16 x, u16 y, u8 atr, const char *str) { rec("SSPutStr2 %d %d %d %s", x, y, atr, str); }
void ToneDown(u8 tone, u8 priority) { rec("ToneDown %d %d", tone, priority); }
void dispButtonImage2(f32 px, f32 py, f32 pz, f32 sx, f32 sy, s32 cl, s32 ix) {
    // %g drops trailing zeros, so an expected line has to say 1 for 1.0 and 0.5 for 0.50.
    rec("dispButtonImage2 %g %g %g %g %g %d %d", px, py, pz, sx, sy, cl, ix);
}
s32 effect_91_init(s16 master_id, s16 type, s16 target_bg, s16 char_ix, s16 char_ix2, s16 master_player) {
    rec("effect_91_init %d %d %d %d %d %d", master_id, type, target_bg, char_ix, char_ix2, master_player);
    return 0;
}
s32 effect_A0_init(s16 type, s16 disp_target, s16 pos_index, s16 old_rno, s16 zero, s16 target_bg,
                   s16 master_player) {
    rec("effect_A0_init %d %d %d %d %d %d %d", type, disp_target, pos_index, old_rno, zero, target_bg, master_player);
    return 0;
}
s32 effect_A3_init(s16 id, s16 Type, s16 Type_in_Type, s16 dir_step, s16 Death_Type, s16 pos_x, s16 pos_y,
                   s16 Buff) {
    rec("effect_A3_init %d %d %d %d %d %d %d %d", id, Type, Type_in_Type, dir_step, Death_Type, pos_x, pos_y, Buff);
    return 0;
}
void effect_work_kill_mod_plcol(void) { rec("effect_work_kill_mod_plcol"); }

// The neighbours of training.
TrainingData Training[3];
// decltype takes the type, array length included, from the header's declaration, so the definition
// cannot drift from it. The header therefore has to be included above.
decltype(End_Training) End_Training;
decltype(Disp_Cockpit) Disp_Cockpit;
decltype(Round_num) Round_num;
decltype(PL_Wins) PL_Wins;
decltype(Extra_Break) Extra_Break;
decltype(Demo_Time_Stop) Demo_Time_Stop;
decltype(New_Challenger) New_Challenger;
decltype(CP_No) CP_No;
decltype(Appear_end) Appear_end;
decltype(Exec_Wipe) Exec_Wipe;
decltype(Replay_Status) Replay_Status;
decltype(C_No) C_No;
decltype(BGM_No) BGM_No;
decltype(BGM_Timer) BGM_Timer;
decltype(Lever_LR) Lever_LR;
decltype(Pause) Pause;
uint16_t p1sw_0, p2sw_0;
uint8_t Country;
void xb_ToneDownCopy(uint32_t alpha, int32_t p) { rec("xb_ToneDownCopy %u %d", alpha, p); }
void Akaobi(void) { rec("Akaobi"); }
void SSPutStr_Bigger(u16 x, u16 y, u8 atr, const char *str, f32, u16, u16) {
    rec("SSPutStr_Bigger %d %d %d %s", x, y, atr, str);
}
void Training_Data_Disp(void) {}
void Training_Disp_Work_Clear(void) { rec("Training_Disp_Work_Clear"); }
void count_cont_init(u8 type) { rec("count_cont_init %d", type); }
// Only the fighter number is logged; the work area is neither read nor filled, so vitality keeps
// the value the test gave it.
void setup_vitality(WORK *, s16 fighter) { rec("setup_vitality %d", fighter); }
void set_init_A4_flag(void) { rec("set_init_A4_flag"); }
void All_Clear_Timer(void) { rec("All_Clear_Timer"); }
// Starting a playback sets both sides replaying, as the replay's own start does.
void Check_Replay(void) {
    rec("Check_Replay");
    // In any other Play_Mode the status stays as it was, so a test of those modes sets it itself.
    if (Play_Mode == 3) Replay_Status[0] = Replay_Status[1] = 3;
}
void spu_all_off(void) { rec("spu_all_off"); }
void pulpul_request_again(void) { rec("pulpul_request_again"); }
void dispControllerWasRemovedMessage(s16 x, s16 y, s16 step, s16 player) {
    rec("dispControllerWasRemovedMessage %d %d %d %d", x, y, step, player);
}
void effect_work_list_init(s16 list, s16 kind) { rec("effect_work_list_init %d %d", list, kind); }
void Default_Training_Data(s32 flag) { rec("Default_Training_Data %d", flag); }

// ---------------------------------------------------------------------------
// Running the menu task frame by frame.

#include <gtest/gtest.h>

// Slot 3 is the menu's own, so a logged "cpExitTask 3" ends the menu. frame() calls Menu_Task
// whatever the condition says, and a test has to read menu->condition to see that it has ended.
_TASK *const menu = &task[3];

// The reset has to come first, as it clears both the task slots and G_No. The r_no steps stay at
// zero, so the menu begins at its first step.
void start_menu_task() {
    menu_fakes_reset();
    menu->func_adrs = Menu_Task;
    menu->condition = 1;
    G_No[0] = 2;
    G_No[1] = 12;
}

// One frame with these switch words held by the two players.
void frame(u16 p0, u16 p1) {
    // The old word moves to index 1 before the new one is stored, so the menu can tell a new press
    // from a held one. Pressing 0x10 after nothing gives 0x10 and 0; holding it for another frame
    // gives 0x10 and 0x10.
    PLsw[0][1] = PLsw[0][0];
    PLsw[1][1] = PLsw[1][0];
    PLsw[0][0] = p0;
    PLsw[1][0] = p1;
    Menu_Task(menu);
    menu_objects_tick();
}

// A press and its release.
void press(u16 p0, u16 p1) {
    // This takes two frames, so slides, events and fades also move on by two. Without the second
    // frame, the same word pressed again would look held.
    frame(p0, p1);
    frame();
}

// Runs frames until the page runs and its items have arrived.
void run_until_page_ready() {
    // Both conditions are needed: the page can reach step 3 while items are still sliding. The
    // limit of 100 turns a stuck page into a failed assertion instead of an endless loop, and a
    // page that is ready already runs no frame.
    for (int i = 0; i < 100 && !(menu->r_no[2] == 3 && Menu_Cursor_Move <= 0); i++) {
        frame();
    }
    // A failed ASSERT leaves only this function. The caller continues, so later failures in the
    // same test may just follow from this one.
    ASSERT_EQ(menu->r_no[2], 3);
    ASSERT_LE(Menu_Cursor_Move, 0);
}

void open_mode_select() {
    start_menu_task();
    run_until_page_ready();
    ASSERT_EQ(menu->r_no[1], 1);
}

// Opens the mode select with the cursor on `row` (remembered from a return).
void open_mode_select_on(int row) {
    start_menu_task();
    frame(); // page 0 clears the remembered rows
    // The row has to be set between the first frame, which would clear it, and the frames that
    // open the page.
    Cursor_Y_Pos[0][0] = (s8)row;
    run_until_page_ready();
}

// Counts the frames until r_no[2] equals step: 0 if it is there already, and 100 if it is not
// reached in time. As nothing is asserted here, the caller has to compare the result with the
// number it expects.
int frames_until(int step) {
    int n = 0;
    while (menu->r_no[2] != step && n < 100) {
        frame();
        n++;
    }
    return n;
}

