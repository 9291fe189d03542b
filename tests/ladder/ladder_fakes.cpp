/*
 * Stands in for the game functions and globals around the ladder code, so that code can run
 * without graphics, sound or loading. Calls with an effect are mostly written as text to g_calls,
 * while questions about loading, cuts or modes are answered from g_fake. Things that take time are
 * counted: wipes and fades by calls to them, the selection timer and the objects' hand-shakes by
 * fake_frame, which has to be called once for each simulated frame. fakes_reset puts all of this
 * back to a known start, so settings in g_fake have to be made after it.
 */
#include "ladder_fakes.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "cmb_win.h"
#include "eff79.h"
#include "host/ks_input.h"
#include "ldreq.h"
#include "se.h"
#include "sel_pl.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Grade.h"
#include "PAUSE.h"
#include "PulPul.h"
#include "SysDir.h"
#include "Win.h"
#include "bg_sub.h"
#include "eff38.h"
#include "eff39.h"
#include "eff42.h"
#include "eff43.h"
#include "eff49.h"
#include "eff58.h"
#include "eff75.h"
#include "eff76.h"
#include "eff95.h"
#include "eff98.h"
#include "effa5.h"
#include "effa9.h"
#include "effb8.h"
#include "effe0.h"
#include "effk6.h"
#include "effl1.h"
#include "host/ks_shim.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "sound.h"
#include "texcash.h"

std::vector<std::string> g_calls;
std::map<std::string, int> g_answer;

// Formats one call as a line of the log. Text beyond 255 characters is cut off by the buffer.
void fake_rec(const char *fmt, ...) {
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    g_calls.push_back(buf);
}

// Picks the sound codes out of the log in call order. The prefix with its space is 9 characters
// long, so the number starts at offset 9: "Sound_SE 12" gives 12.
std::vector<int> fake_sounds(void) {
    std::vector<int> out;
    for (const std::string &c : g_calls)
        if (c.rfind("Sound_SE ", 0) == 0) out.push_back(atoi(c.c_str() + 9));
    return out;
}

// Matches by the start of the line only, so a short prefix gathers several functions:
// "Push_LDREQ_Queue_" returns the BG, Player and Direct requests together.
std::vector<std::string> fake_calls_of(const char *prefix) {
    std::vector<std::string> out;
    for (const std::string &c : g_calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// A name with no entry answers 0. It is looked up with find because indexing the map would add the
// missing name.
int fake_answer(const char *name) {
    auto it = g_answer.find(name);
    return it == g_answer.end() ? 0 : it->second;
}

// Neighbour globals.
decltype(Break_Into) Break_Into;
// decltype takes the type, array size included, from the header's declaration, so these
// definitions cannot drift from it. The sizeof in fakes_reset relies on those array sizes.
decltype(Cont_No) Cont_No;
decltype(Continue_Coin) Continue_Coin;
decltype(Continue_Count) Continue_Count;
decltype(Cover_Timer) Cover_Timer;
decltype(Demo_Flag) Demo_Flag;
decltype(E_Number) E_Number;
decltype(Forbid_Break) Forbid_Break;
decltype(GO_No) GO_No;
decltype(G_No) G_No;
decltype(G_Timer) G_Timer;
decltype(Game_pause) Game_pause;
decltype(Ignore_Entry) Ignore_Entry;
decltype(LOSER) LOSER;
decltype(M_No) M_No;
decltype(Mode_Type) Mode_Type;
decltype(Next_Step) Next_Step;
decltype(Order) Order;
decltype(Order_Dir) Order_Dir;
decltype(Order_Timer) Order_Timer;
decltype(Play_Mode) Play_Mode;
decltype(Play_Type) Play_Type;
decltype(Replay_Status) Replay_Status;
decltype(SC_No) SC_No;
decltype(Scene_Cut) Scene_Cut;
decltype(Score) Score;
decltype(Suicide) Suicide;
decltype(Unsubstantial_BG) Unsubstantial_BG;
decltype(VS_Win_Record) VS_Win_Record;
decltype(WINNER) WINNER;
decltype(Win_Record) Win_Record;
decltype(Winner_id) Winner_id;
decltype(base_y_pos) base_y_pos;
decltype(bgPalCodeOffset) bgPalCodeOffset;
decltype(bg_mvxy) bg_mvxy;
decltype(judge_final) judge_final;
FAKE_WORLD g_fake;
PLW plw[2];
u8 paring_counter[2];
s8 paring_bonus_r[2];
s8 Time_Stop, Time_Over;
s8 Moving_Plate[2], Moving_Plate_Counter[2];
s16 Sel_PL_Complete[2];
s16 ID;
// The select's timers, which the screens share.
s16 S_Timer, Exit_Timer, Unit_Of_Timer;
s8 Select_Timer;
u8 Aborigine;
_SAVE_W save_w[6];
u8 Present_Mode;
BG bg_w;
uint16_t p1sw_0, p2sw_0, p1sw_1, p2sw_1;
s8 Operator_Status[2];
u8 Bonus_Type;
s8 Stock_Com_Arts[2];
s16 Random_ix16;

// The table random numbers by the game's own rule, over its table.
int random_16(void) {
    // The index moves before the table is read and wraps from 63 to 0. After a reset the first
    // draw is therefore entry 1, not entry 0.
    Random_ix16 = (s16)((Random_ix16 + 1) & 63);
    return random_tbl_16[Random_ix16];
}

// fake_sounds parses this text, so the name, the single space and the number must stay as they
// are.
void Sound_SE(s16 code) { fake_rec("Sound_SE %d", code); }
void Push_LDREQ_Queue_BG(s16 ix) { fake_rec("Push_LDREQ_Queue_BG %d", ix); }
void Push_LDREQ_Queue_Player(s16 id, s16 ix) { fake_rec("Push_LDREQ_Queue_Player %d %d", id, ix); }
// Wipes and fades finish after a set number of calls since their start.
static int s_wipe_calls, s_fade_calls;
// With wipe_frames at 3, the third call since the start reports the end, and so does any later
// call until Switch_Screen_Init. Switch_Screen and Switch_Screen_Revival share the one count.
static int wipe_step(void) { return ++s_wipe_calls >= g_fake.wipe_frames; }
void Switch_Screen_Init(void) {
    fake_rec("Switch_Screen_Init");
    s_wipe_calls = 0;
}
s32 Switch_Screen(u8 type) {
    (void)type;
    return wipe_step();
}
s32 Switch_Screen_Revival(u8 type) {
    (void)type;
    return wipe_step();
}
// Fading in and fading out share this count. Without a call here between them, the second fade
// would report its end on its first call.
void FadeInit(void) { s_fade_calls = 0; }
s32 FadeIn(u8 type, u8 step, u8 priority) {
    (void)type, (void)step, (void)priority;
    return ++s_fade_calls >= g_fake.fade_frames;
}
s32 FadeOut(u8 type, u8 step, u8 priority) {
    (void)type, (void)step, (void)priority;
    return ++s_fade_calls >= g_fake.fade_frames;
}

// Objects that make their hand-shakes after some frames.
struct HANDSHAKE {
    // Calls of fake_frame left until it fires. Both 1 and 0 fire on the next frame, since the
    // count is lowered before it is tested.
    int frames;
    int kind;  // 0 the view arrived (Next_Step bit 0), 1 the speech ended (negative)
};
static std::vector<HANDSHAKE> s_handshakes;
// The selection timer: counts while Time_Stop is 0 and from 30 frames after
// the count shows 0 sets Time_Over every frame.
static bool s_timer_live;
// Frames spent at zero. effect_A5_init clears it whenever it starts the timer, so fakes_reset need
// not.
static int s_timer_after_zero;

// One frame of the timer. A nonzero Time_Stop freezes the countdown and also the wait after zero.
static void timer_frame(void) {
    if (!s_timer_live || Time_Stop != 0) return;
    if (Select_Timer > 0) {
        // One count lasts 50 frames. If Unit_Of_Timer is still 0 from the reset, the first frame
        // already takes a count off.
        if (--Unit_Of_Timer > 0) return;
        Unit_Of_Timer = 50;
        // The timer holds two decimal digits, one in each half of the byte. When the low digit is
        // 0, taking off 7 borrows from the high one: 0x20 becomes 0x19, and 0x10 becomes 0x09.
        Select_Timer = (s8)((Select_Timer & 15) ? Select_Timer - 1 : Select_Timer - 7);
        return;
    }
    // The frame that brings the count to 0 has returned above, so Time_Over is first set on the
    // 30th frame after it.
    if (++s_timer_after_zero >= 30) Time_Over = 1;
}

// Moves the timer, then the hand-shakes, on by one frame. Those that are due act on Next_Step and
// are dropped, and the others are kept with their lowered count.
void fake_frame(void) {
    timer_frame();
    std::vector<HANDSHAKE> left;
    for (HANDSHAKE h : s_handshakes) {
        if (--h.frames > 0) {
            left.push_back(h);
        } else if (h.kind == 0) {
            // Sets one bit and leaves the others, while the end of the speech replaces the whole
            // value. If both fall on the same frame the result is -1 in either order, because -1
            // already has bit 0 set.
            Next_Step |= 1;
        } else {
            Next_Step = -1;
        }
    }
    s_handshakes = left;
}

s32 effect_58_init(s16 id, s16 time0, s16 option) {
    fake_rec("effect_58_init %d %d %d", id, time0, option);
    // Only these three ids report the view's arrival. With time0 at 5 and scroll_frames at 10, bit
    // 0 of Next_Step is set by the 15th fake_frame after this call.
    if (id == 12 || id == 13 || id == 14) s_handshakes.push_back({time0 + g_fake.scroll_frames, 0});
    return 0;
}
s32 effect_76_init(s16 slot) {
    fake_rec("effect_76_init %d", slot);
    // A plate takes its direction when it is created.
    fake_rec("plate %d dir %d", slot, Order_Dir[slot]);
    // Slot 68 stands for the speech: Next_Step turns negative after speech_frames frames.
    if (slot == 68) s_handshakes.push_back({g_fake.speech_frames, 1});
    return 0;
}
s32 effect_A9_init(s16 kind, s16 option, s16 pos, s16 option2) {
    // The offset is logged as it is at the moment of the call, so a test can see whether it was
    // set before the object was created.
    fake_rec("effect_A9_init %d %d %d %d (offset %d)", kind, option, pos, option2, Offset_BG_X[3]);
    return 0;
}
// This creator and those after it, down to effect_L1_init, only log their arguments in order and
// return 0. They schedule nothing.
s32 effect_38_init(s16 a, s16 b, s16 c, s16 d, s16 e) {
    fake_rec("effect_38_init %d %d %d %d %d", a, b, c, d, e);
    return 0;
}
s32 effect_39_init(s16 a, s16 b, s16 c, s16 d, s16 e) {
    fake_rec("effect_39_init %d %d %d %d %d", a, b, c, d, e);
    return 0;
}
s32 effect_K6_init(s16 a, s16 b, s16 c, s16 d) {
    fake_rec("effect_K6_init %d %d %d %d", a, b, c, d);
    return 0;
}
s32 effect_98_init(s16 a, s16 b, s16 c, s16 d) {
    fake_rec("effect_98_init %d %d %d %d", a, b, c, d);
    return 0;
}
s32 effect_75_init(s16 a, s16 b, s16 c) {
    fake_rec("effect_75_init %d %d %d", a, b, c);
    return 0;
}
s32 effect_E0_init(s16 a, s16 b, s16 c) {
    fake_rec("effect_E0_init %d %d %d", a, b, c);
    return 0;
}
s32 effect_43_init(s16 a, s16 b) {
    fake_rec("effect_43_init %d %d", a, b);
    return 0;
}
s32 effect_B8_init(s16 a, s16 b) {
    fake_rec("effect_B8_init %d %d", a, b);
    return 0;
}
s32 effect_42_init(s16 a) {
    fake_rec("effect_42_init %d", a);
    return 0;
}
s32 effect_49_init(s16 a) {
    fake_rec("effect_49_init %d", a);
    return 0;
}
s32 effect_95_init(s16 a) {
    fake_rec("effect_95_init %d", a);
    return 0;
}
s32 effect_L1_init(s16 a) {
    fake_rec("effect_L1_init %d", a);
    return 0;
}
// Starts the selection timer but leaves Select_Timer and Unit_Of_Timer to the caller. Once live,
// the timer stays so until fakes_reset, though Time_Stop can hold it.
s32 effect_A5_init(void) {
    fake_rec("effect_A5_init");
    s_timer_live = true;
    s_timer_after_zero = 0;
    return 0;
}
void effect_work_quick_init(void) { fake_rec("effect_work_quick_init"); }
// Answers 1 only for the fighter named in g_fake and a round number that is not negative.
s16 chkNameIskarn(s16 plnum, s16 rnum) { return (s16)(plnum == g_fake.iskarn_fighter && rnum >= 0 ? 1 : 0); }

// This and the checks below read g_fake at each call and log nothing, so a test can change an
// answer between two frames to let a waiting step go on.
s32 Check_PL_Load(void) { return g_fake.players_loaded; }
// One flag answers for every index, so the log of pushed requests is where a wrong index would
// show.
s32 Check_LDREQ_Queue_BG(s16 ix) {
    (void)ix;
    return g_fake.stage_loaded;
}
s32 Check_LDREQ_Queue_Direct(s16 ix) {
    (void)ix;
    return g_fake.speech_loaded;
}
s32 adx_now_playend(void) { return g_fake.stream_ended; }
void Push_LDREQ_Queue_Direct(s16 ix, s16 id) { fake_rec("Push_LDREQ_Queue_Direct %d %d", ix, id); }
// Both cut checks share one flag, so a test cannot skip for one and not for the other.
s32 Cut_Cut_Cut(void) { return g_fake.cut; }
s32 Cut_Cut_Loser(void) { return g_fake.cut; }
u16 Check_Demo_Data(s16 PL_id) {
    (void)PL_id;
    return g_fake.demo_word;
}
s32 check_use_all_SA(void) { return g_fake.all_sa; }
s32 check_without_SA(void) { return g_fake.no_sa; }
int xb_GetOnlineFlag(void) { return g_fake.online; }
void init_omop(void) { fake_rec("init_omop"); }
void SsBgmFadeOut(s32 time) { fake_rec("SsBgmFadeOut %d", time); }
void All_Clear_Suicide(void) { fake_rec("All_Clear_Suicide"); }
void Clear_Flash_No(void) {}
void System_all_clear_Level_B(void) { fake_rec("System_all_clear_Level_B"); }
// Besides the log line, the position is stored in bg_w, where code that reads the layer's place
// afterwards will find it.
void Setup_BG(s16 layer, s16 x, s16 y) {
    fake_rec("Setup_BG %d %d %d", layer, x, y);
    bg_w.bgw[layer].wxy[0].disp.pos = x;
    bg_w.bgw[layer].wxy[1].disp.pos = y;
}
// Logged under the name Setup_BG, so the log does not tell the two calls apart.
void Setup_Virtual_BG(s16 layer, s16 x, s16 y) { Setup_BG(layer, x, y); }
void bg_etc_write(s16 type) { fake_rec("bg_etc_write %d", type); }
void Purge_mmtm_area(s16 list) { fake_rec("Purge_mmtm_area %d", list); }
void Make_texcash_of_list(s16 list) { fake_rec("Make_texcash_of_list %d", list); }
void Purge_com_player_from_mm(void) {}
s32 load_any_texture_patnum(u16 patnum, u8 kokey, u8 ignored) {
    (void)patnum, (void)kokey, (void)ignored;
    return 0;
}
void pulpul_stop(void) {}

// Side 0 is the player whenever it has an operator; otherwise side 1 is, even if neither has one.
// The computer gets the other side, as 0 ^ 1 is 1 and 1 ^ 1 is 0.
void Setup_ID(void) {
    Player_id = Operator_Status[0] ? 0 : 1;
    COM_id = (s8)(Player_id ^ 1);
}

// Gives the state in which a case starts. Most values are zero; the few set to 1 describe a
// running game with a human on side 0 who has beaten side 1. A global added above needs a line
// here too, or its value leaks from one case into the next.
void fakes_reset(void) {
    // Drops whatever the last case set and returns to the defaults of FAKE_WORLD.
    g_fake = FAKE_WORLD{};
    // A hand-shake still pending from an earlier case would otherwise change Next_Step in the
    // middle of this one.
    s_handshakes.clear();
    s_timer_live = false;
    s_wipe_calls = s_fade_calls = 0;
    Break_Into = 0;
    memset(Cont_No, 0, sizeof Cont_No);
    memset(Continue_Coin, 0, sizeof Continue_Coin);
    memset(Continue_Count, 0, sizeof Continue_Count);
    Cover_Timer = 0;
    Demo_Flag = 1;
    memset(E_Number, 0, sizeof E_Number);
    Forbid_Break = 0;
    memset(GO_No, 0, sizeof GO_No);
    memset(G_No, 0, sizeof G_No);
    G_Timer = 0;
    Game_pause = 0;
    memset(Ignore_Entry, 0, sizeof Ignore_Entry);
    LOSER = 1;
    WINNER = Winner_id = 0;
    memset(M_No, 0, sizeof M_No);
    Mode_Type = 0;
    Next_Step = 0;
    memset(Order, 0, sizeof Order);
    memset(Order_Dir, 0, sizeof Order_Dir);
    memset(Order_Timer, 0, sizeof Order_Timer);
    Play_Mode = Play_Type = 0;
    memset(Replay_Status, 0, sizeof Replay_Status);
    memset(SC_No, 0, sizeof SC_No);
    Scene_Cut = 0;
    memset(Score, 0, sizeof Score);
    memset(Suicide, 0, sizeof Suicide);
    memset(Unsubstantial_BG, 0, sizeof Unsubstantial_BG);
    memset(VS_Win_Record, 0, sizeof VS_Win_Record);
    memset(Win_Record, 0, sizeof Win_Record);
    base_y_pos = 0;
    memset(bgPalCodeOffset, 0, sizeof bgPalCodeOffset);
    memset(&bg_mvxy, 0, sizeof bg_mvxy);
    memset(judge_final, 0, sizeof judge_final);
    M_Timer = Cont_Timer = 0;
    WIN_X = GAME_OVER_X = CONTINUE_X = 0;
    WGJ_Score = 0;
    WGJ_Win = 0;
    memset(Result_Timer, 0, sizeof Result_Timer);
    SEL_CPU_X = 0;
    S_Timer = Exit_Timer = 0;
    Cut_Scroll = 0;
    Select_Timer = 0;
    Unit_Of_Timer = 0;
    memset(Target_BG_X, 0, sizeof Target_BG_X);
    memset(Offset_BG_X, 0, sizeof Offset_BG_X);
    Start_X = 0;
    g_calls.clear();
    g_answer.clear();
    memset(plw, 0, sizeof plw);
    paring_counter[0] = paring_counter[1] = 0;
    paring_bonus_r[0] = paring_bonus_r[1] = 0;
    Time_Stop = Time_Over = 0;
    // The size 2 covers the whole array here, as it has two elements of one byte.
    memset(Moving_Plate, 0, 2);
    memset(Moving_Plate_Counter, 0, 2);
    memset(Sel_PL_Complete, 0, sizeof Sel_PL_Complete);
    ID = 0;
    Aborigine = 0;
    memset(save_w, 0, sizeof save_w);
    Present_Mode = 1;
    memset(&bg_w, 0, sizeof bg_w);
    p1sw_0 = p2sw_0 = p1sw_1 = p2sw_1 = 0;
    // Agrees with Player_id 0 and COM_id 1 set below, which is also what Setup_ID would work out
    // from these two values.
    Operator_Status[0] = 1;
    Operator_Status[1] = 0;
    Bonus_Type = 0;
    memset(Stock_Com_Arts, 0, 2);
    // Starts the random numbers at the same place, so a case draws the same sequence on each run.
    Random_ix16 = 0;
    // The ladder's own records.
    Player_id = 0;
    COM_id = 1;
    memset(My_char, 0, sizeof My_char);
    memset(Super_Arts, 0, sizeof Super_Arts);
    memset(Player_Color, 0, sizeof Player_Color);
    memset(Candidate_Buff, 0, sizeof Candidate_Buff);
    memset(EM_Candidate, 0, sizeof EM_Candidate);
    memset(Break_Com, 0, sizeof Break_Com);
    memset(EM_History, 0, sizeof EM_History);
    memset(VS_Index, 0, sizeof VS_Index);
    memset(EM_List, 0, sizeof EM_List);
    memset(Temporary_EM, 0, sizeof Temporary_EM);
    memset(Last_Selected_EM, 0, sizeof Last_Selected_EM);
    memset(Sel_EM_Complete, 0, sizeof Sel_EM_Complete);
    EM_id = 0;
    memset(Last_My_char, 0, sizeof Last_My_char);
    Com_Color_Shot = 0;
    memset(Completion_Bonus, 0, sizeof Completion_Bonus);
    memset(Introduce_Boss, 0, sizeof Introduce_Boss);
    Battle_Country = VREM_Country = 0;
}
