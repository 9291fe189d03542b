/*
 * Lets a test drive the real Select_Player frame by frame, with its neighbours replaced by
 * recording fakes. A test starts with sel_reset, feeds switch words through sel_pad and calls
 * sel_frame, which lets the pretend on-screen objects answer before the select runs. The select
 * and those objects talk through shared globals: the select raises a flag, and sel_objects_pass
 * lowers or marks it some passes later. Calls collect in g_calls and sounds in g_sounds, while
 * g_answers and g_default_answer hold what the fakes reply.
 */
#include "select_fakes.h"

#include <string.h>

#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "PulPul.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "Win.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff38.h"
#include "eff39.h"
#include "eff42.h"
#include "eff43.h"
#include "eff50.h"
#include "eff52.h"
#include "eff58.h"
#include "eff66.h"
#include "eff69.h"
#include "eff70.h"
#include "eff75.h"
#include "eff76.h"
#include "eff79.h"
#include "eff93.h"
#include "eff99.h"
#include "effa5.h"
#include "effd8.h"
#include "effk6.h"
#include "host/ks_input.h"
#include "ldreq.h"
#include "menu.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"
#include "seqs.h"
#include "sound.h"

// The neighbours' globals the select reads and writes.
#define NEIGHBOUR_GLOBALS(X)                                                                                           \
    X(Battle_Country) X(Best_Grade) X(Break_Into) X(Break_Into_CPU) X(Champion) X(Complete_Face) X(Continue_Coin)      \
    X(Control_Time) X(Deley_Shot_No) X(Deley_Shot_Timer) X(Demo_Flag) X(Demo_Ptr) X(Demo_Timer) X(EM_Rank) X(E_No)     \
    X(Face_Move) X(Fade_Flag) X(Forbid_Break) X(Game_pause) X(IO_Result) X(Introduce_Boss) X(Last_My_char)            \
    X(Limit_Time) X(Menu_Cursor_X) X(Menu_Suicide) X(Mode_Type) X(Moving_Plate) X(Moving_Plate_Counter) X(My_char)    \
    X(New_Challenger) X(OK_Priority) X(Order) X(Order_Dir) X(Order_Timer) X(Plate_Disposal_No) X(Play_Type)            \
    X(Player_id) X(Present_Mode) X(PrioBase) X(Record_Data_Tr) X(Request_Disp_Rank) X(Request_E_No) X(Result_Timer)   \
    X(SC_No) X(SC_Personal_Time) X(S_No) X(Scene_Cut) X(Select_Arts) X(Stage_Continue) X(Suicide) X(Super_Arts)       \
    X(Time_Over) X(Time_Stop) X(Training_Cursor) X(Unsubstantial_BG) X(VS_Index) X(VS_Stage) X(Vital_Handicap)        \
    X(Win_Record) X(bgPalCodeOffset) X(bg_w) X(judge_flag) X(p1sw_0) X(p1sw_1) X(p2sw_0) X(p2sw_1) X(PLsw)           \
    X(permission_player) X(plw) X(save_w)

// The select's own work.
#define SELECT_GLOBALS(X)                                                                                              \
    X(Face_No) X(SO_No) X(SP_No) X(ID) X(ID2) X(SEL_PL_X) X(Select_Status) X(Aborigine) X(Sel_PL_Complete)              \
    X(Stop_Cursor) X(Sel_Arts_Complete) X(Arts_Y) X(Last_Super_Arts) X(Select_Start) X(Last_My_char2) X(Cursor_X)       \
    X(Cursor_Y) X(Cursor_Move) X(Cursor_Timer) X(Auto_No) X(Auto_Cursor) X(Auto_Timer) X(Auto_Index) X(Color7)        \
    X(Free_Ptr) X(Select_Timer) X(Unit_Of_Timer) X(ID_of_Face) X(Face_MV_Request) X(Face_MV_Time) X(Exit_No)          \
    X(Exit_Timer) X(S_Timer) X(Decide_Stage) X(hc3alpha) X(hc3alphaadd)   \
    X(paring_ctr_vs)

// One name in NEIGHBOUR_GLOBALS yields both a definition here and a clearing in sel_reset, so the
// two cannot drift apart. The names in SELECT_GLOBALS are cleared but not defined here, because
// they belong to the select itself; moving one into the first list would define it twice.
#define DEFINE(name) decltype(name) name{};
NEIGHBOUR_GLOBALS(DEFINE)

#define ZERO(name) memset((void *)&name, 0, sizeof name);

int g_obj_frames = 3;

namespace {
// Counts the passes in a row on which a condition holds, standing in for the time an object's
// animation takes.
struct wait_of {
    int held = 0;
    // True on the pass the condition has held for g_obj_frames passes.
    bool ready(bool condition) {
        // A break in the condition throws the count away, so two separate spells of two passes
        // never add up to a delay of three.
        if (!condition) {
            held = 0;
            return false;
        }
        // Testing for equality makes this true on a single pass: with g_obj_frames at 3 the
        // results are false, false, true, then false for as long as the condition lasts. The
        // condition has to fall before it can fire again. With g_obj_frames at 0 it would not
        // fire, as the count is already 1 at the first test.
        return ++held == g_obj_frames;
    }
};

// The arrays hold one wait for each player, so the two sides can be at different points of the
// same hand-shake; slide and clock are shared. digits becomes true when effect_42_init is called
// and gates the clock.
struct objects {
    wait_of portraits[2], cursor[2], plates[2], rotation[2], confirm[2], slide, clock;
    bool digits;
} s_obj;

// The switch words the fake menu lever reads (per player: now, before).
u16 s_menu_words[2][2];
}  // namespace

// Sound codes in the order they were asked for. They are kept apart from g_calls, so sel_calls
// does not find them.
std::vector<int> g_sounds;

// Clearing comes first and the few starting values that are not zero follow; the other way round
// they would be wiped. A test's own settings and scripted answers belong after this call for the
// same reason.
void sel_reset(void) {
    NEIGHBOUR_GLOBALS(ZERO)
    SELECT_GLOBALS(ZERO)
    hc3alphaadd = 1;
    g_calls.clear();
    g_answers.clear();
    // Defaults a test added are dropped here, before the loop at the end puts the standard ones in
    // again.
    g_default_answer.clear();
    g_sounds.clear();
    g_obj_frames = 3;
    // A fresh value drops half-finished waits and the digits flag, which would otherwise make a
    // hand-shake in the next test come too early.
    s_obj = objects{};
    memset(s_menu_words, 0, sizeof s_menu_words);
    // Sets each byte of ok to 1, for each entry. It has to follow the clearing above, which covers
    // permission_player as well.
    for (Permission &p : permission_player) memset(p.ok, 1, sizeof p.ok);
    Demo_Flag = 1;
    Present_Mode = 1;
    // Loads, fades, wipes and the ladder's first choice are done at once.
    for (const char *done : {"Switch_Screen_Revival", "Check_PL_Load", "Check_LDREQ_Queue_BG", "adx_now_playend",
                             "FadeIn", "Select_CPU_First"})
        g_default_answer[done] = 1;
}

// Returns copies of the recorded calls that begin with prefix, in call order. Longer names match
// too: "Bg_Family_Set" also finds "Bg_Family_Set_Ex 1", so end the prefix with a space or an
// argument where that matters.
std::vector<std::string> sel_calls(const char *prefix) {
    std::vector<std::string> out;
    for (const std::string &c : g_calls)
        if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
}

// Moves the present word to the previous one before storing the new one, since a press counts as
// new by comparing the two. Call it once a frame for each side, even for an unchanged pad: 0x10
// given twice is a new press the first time and a held button the second. Any side but 0 means the
// second player. PLsw is not touched here.
void sel_pad(int side, uint16_t word) {
    if (side) {
        p2sw_1 = p2sw_0;
        p2sw_0 = word;
    } else {
        p1sw_1 = p1sw_0;
        p1sw_0 = word;
    }
}

// ---------------------------------------------------------------------------
// Fake objects: each hand-shake comes g_obj_frames passes after its
// condition first holds.


void sel_objects_pass(void) {
    // Each wait is asked on every pass, even when its flag is down, because that is how its count
    // gets back to zero.
    for (int s = 0; s < 2; s++) {
        if (s_obj.portraits[s].ready(Select_Start[s] > 0)) Select_Start[s] = 0;
        // The answer replaces the 1 with the lowest 16-bit value, so bit 0 is gone. The arts
        // answer below instead adds the top bit and keeps bit 0, giving 0x8001; both are negative
        // as signed 16-bit numbers.
        if (s_obj.cursor[s].ready(Sel_PL_Complete[s] == 1)) Sel_PL_Complete[s] = -32768;
        if (s_obj.plates[s].ready(Select_Arts[s] > 0)) Select_Arts[s] = 0;
        // The plate's flag and its counter are cleared together, so the select does not meet a
        // finished rotation with a count left over.
        if (s_obj.rotation[s].ready(Moving_Plate[s] != 0)) Moving_Plate[s] = Moving_Plate_Counter[s] = 0;
        if (s_obj.confirm[s].ready(Sel_Arts_Complete[s] == 1)) Sel_Arts_Complete[s] |= (s16)0x8000;
    }
    if (s_obj.slide.ready(Face_Move != 0)) Face_Move = 0;
    // The clock is released only if the digits exist: until effect_42_init has been called the
    // condition is false and the count stays at zero. A Time_Stop other than 1 is left as it is.
    if (s_obj.clock.ready(Time_Stop == 1 && s_obj.digits)) Time_Stop = 0;
}

// The objects go first, so a flag the select raises in frame 1 is first counted in frame 2. With
// g_obj_frames at 3 it is answered in frame 4, and the select sees the answer within that same
// frame. The result is Select_Player's own.
int sel_frame(void) {
    sel_objects_pass();
    return Select_Player();
}

// ---------------------------------------------------------------------------
// Recording fakes.

#define REC0(ret, name)                                                                                                \
    ret name(void) {                                                                                                   \
        fake_rec(#name);                                                                                               \
        return (ret)fake_answer(#name);                                                                                \
    }
// The name is turned into the recorded text by the preprocessor, so function and record cannot
// differ. This form is for calls without arguments or a result.
#define VREC0(name)                                                                                                    \
    void name(void) { fake_rec(#name); }

REC0(s32, Check_PL_Load)
REC0(s32, Cut_Cut_Cut)
REC0(s32, Select_CPU_First)
REC0(s32, adx_now_playend)
REC0(s32, check_use_all_SA)
REC0(s32, check_without_SA)
VREC0(All_Clear_Suicide)
VREC0(Bg_Family_Set)
VREC0(Clear_Flash_No)
VREC0(FadeInit)
VREC0(Menu_Common_Init)
VREC0(Setup_ID)
VREC0(Setup_Training_Difficulty)
VREC0(Switch_Screen_Init)
VREC0(Training_Disp_Work_Clear)
VREC0(Zoomf_Init)
VREC0(bg_pos_hosei2)
VREC0(init_omop)
VREC0(pulpul_stop)

void Bg_Family_Set_Ex(s16 bgnm) { fake_rec("Bg_Family_Set_Ex %d", bgnm); }
// Each player has a key of their own, so a script must name "Check_Demo_Data 0" or
// "Check_Demo_Data 1"; the bare name is never asked for.
u16 Check_Demo_Data(s16 PL_id) {
    fake_rec("Check_Demo_Data %d", PL_id);
    return (u16)fake_answer(PL_id ? "Check_Demo_Data 1" : "Check_Demo_Data 0");
}
s32 Check_LDREQ_Queue_BG(s16 ix) {
    fake_rec("Check_LDREQ_Queue_BG %d", ix);
    return fake_answer("Check_LDREQ_Queue_BG");
}
// The menu lever as the select relies on it: it reads the new presses of the
// switch words last copied by Setup_Pad_or_Stick, so a step that reads it
// without copying first sees an old frame's pad. A scripted answer stands in
// for the pads.
void Setup_Pad_or_Stick(void) {
    fake_rec("Setup_Pad_or_Stick");
    // Takes a copy of both the present and the previous word, so later changes to PLsw stay unseen
    // until the next call.
    for (int p = 0; p < 2; p++) {
        s_menu_words[p][0] = PLsw[p][0];
        s_menu_words[p][1] = PLsw[p][1];
    }
}

u16 Check_Menu_Lever(u8 PL_id, s16 type) {
    fake_rec("Check_Menu_Lever %d %d", PL_id, type);
    const char *name = PL_id ? "Check_Menu_Lever 1" : "Check_Menu_Lever 0";
    // find looks without inserting, whereas square brackets would add an empty script for this
    // name. An entry that is missing or used up falls through to the pads. g_default_answer is not
    // consulted for that choice, so a default alone does not override them.
    auto scripted = g_answers.find(name);
    if (scripted != g_answers.end() && !scripted->second.empty()) return (u16)fake_answer(name);
    const u16 *w = s_menu_words[PL_id & 1];
    // Keeps the bits that are down now and were up before: 0x11 after 0x01 gives 0x10. type is
    // recorded but does not filter the result.
    return (u16)(w[0] & ~w[1]);
}
void Check_Same_CPU(s16 PL_id) { fake_rec("Check_Same_CPU %d", PL_id); }
void Clear_Break_Com(s16 side) { fake_rec("Clear_Break_Com %d", side); }
void Default_Training_Data(s32 flag) { fake_rec("Default_Training_Data %d", flag); }
s32 FadeIn(u8 type, u8 step, u8 priority) {
    fake_rec("FadeIn %d %d %d", type, step, priority);
    return fake_answer("FadeIn");
}
void Initialize_EM_Candidate(s16 PL_id) { fake_rec("Initialize_EM_Candidate %d", PL_id); }
void Make_texcash_of_list(s16 list) { fake_rec("Make_texcash_of_list %d", list); }
void Purge_mmtm_area(s16 list) { fake_rec("Purge_mmtm_area %d", list); }
void Push_LDREQ_Queue_BG(s16 ix) { fake_rec("Push_LDREQ_Queue_BG %d", ix); }
void Push_LDREQ_Queue_Player(s16 id, s16 ix) { fake_rec("Push_LDREQ_Queue_Player %d %d", id, ix); }
// Goes into the same list as Sound_SE, which keeps the order of sounds across the three functions.
// A direct Sound_SE with 82 looks the same to a test.
void SE_dir_cursor_move(void) { g_sounds.push_back(82); }
void SE_selected(void) { g_sounds.push_back(97); }
void Setup_BG(s16 layer, s16 x, s16 y) { fake_rec("Setup_BG %d %d %d", layer, x, y); }
// The switch word is recorded in hexadecimal, so an expected text needs the form "Setup_PL_Color 0
// 0x10". The result is fixed at 0 and cannot be scripted.
s32 Setup_PL_Color(s16 PL_id, u16 sw) {
    fake_rec("Setup_PL_Color %d 0x%x", PL_id, sw);
    return 0;
}
void Sound_SE(s16 code) { g_sounds.push_back(code); }
void SsBgmFadeOut(s32 time) { fake_rec("SsBgmFadeOut %d", time); }
void SsBgmHalfVolume(s16 flag) { fake_rec("SsBgmHalfVolume %d", flag); }
// Unlike Switch_Screen_Revival, this has no default set by sel_reset, so a test that wants to
// choose when the wipe ends scripts it.
s32 Switch_Screen(u8 type) {
    fake_rec("Switch_Screen %d", type);
    return fake_answer("Switch_Screen");
}
s32 Switch_Screen_Revival(u8 type) {
    fake_rec("Switch_Screen_Revival %d", type);
    return fake_answer("Switch_Screen_Revival");
}
void bg_etc_write(s16 type) { fake_rec("bg_etc_write %d", type); }
void grade_check_work_1st_init(s16 ix, s16 ix2) { fake_rec("grade_check_work_1st_init %d %d", ix, ix2); }
// Reads eight floats from pos, so the caller's array has to hold at least that many. The priority
// is left out of the record, and a change to it would go unnoticed.
void njdp2d_sort(f32 *pos, f32 pri, uintptr_t col, s32 flag) {
    fake_rec("njdp2d_sort %g %g %g %g %g %g %g %g 0x%lx %d", pos[0], pos[1], pos[2], pos[3], pos[4], pos[5], pos[6],
             pos[7], (unsigned long)col, flag);
    (void)pri;
}
void pp_operator_check_flag(u8 fl) { fake_rec("pp_operator_check_flag %d", fl); }
// The mask keeps the scripted number in the range 0 to 15, so 17 gives 1. Draws are not recorded,
// which keeps them out of the texts a test compares.
int random_16(void) { return fake_answer("random_16") & 15; }
// Works the same way with a range of 0 to 31; 33 gives 1.
int random_32(void) { return fake_answer("random_32") & 31; }

// Object creators.
s32 effect_38_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Play_Status, s16 Target_BG) {
    fake_rec("effect_38_init %d %d %d %d %d", PL_id, dir_old, Your_Char, Play_Status, Target_BG);
    return 0;
}
s32 effect_39_init(s16 PL_id, s16 dir_old, s16 Your_Char, s16 Target_BG, s16 Option) {
    fake_rec("effect_39_init %d %d %d %d %d", PL_id, dir_old, Your_Char, Target_BG, Option);
    return 0;
}
s32 effect_42_init(s16 type) {
    fake_rec("effect_42_init %d", type);
    // Marks the digits as present, which sel_objects_pass needs before it releases Time_Stop. The
    // mark stays until sel_reset.
    s_obj.digits = true;
    return 0;
}
s32 effect_43_init(s16 Time, s16 Target_BG) {
    fake_rec("effect_43_init %d %d", Time, Target_BG);
    return 0;
}
s32 effect_50_init(s16 PL_id, s16 Direction, s16 dm_vital) {
    fake_rec("effect_50_init %d %d %d", PL_id, Direction, dm_vital);
    return 0;
}
s32 effect_52_init(s16 PL_id, s16 dir_old) {
    fake_rec("effect_52_init %d %d", PL_id, dir_old);
    return 0;
}
s32 effect_58_init(s16 id, s16 time0, s16 option) {
    fake_rec("effect_58_init %d %d %d", id, time0, option);
    return 0;
}
s32 effect_66_init(s16 order_index, s16 id, s16 master_player, s16 target_bg, s16 char_ix, s16 char_ix2,
                   s16 option) {
    fake_rec("effect_66_init %d %d %d %d %d %d %d", order_index, id, master_player, target_bg, char_ix, char_ix2,
             option);
    return 0;
}
s32 effect_69_init(s16 dir_old) {
    fake_rec("effect_69_init %d", dir_old);
    return 0;
}
s32 effect_70_init(s16 id) {
    fake_rec("effect_70_init %d", id);
    return 0;
}
s32 effect_75_init(s16 dir_old, s16 id, s16 Target_BG) {
    fake_rec("effect_75_init %d %d %d", dir_old, id, Target_BG);
    return 0;
}
s32 effect_76_init(s16 dir_old) {
    fake_rec("effect_76_init %d", dir_old);
    return 0;
}
s32 effect_79_init(s16 pl_id, s16 plate_id, s16 pos_id, s16 time, s16 Target_BG) {
    fake_rec("effect_79_init %d %d %d %d %d", pl_id, plate_id, pos_id, time, Target_BG);
    return 0;
}
s32 effect_93_init(s16 Move_Type, s16 Time) {
    fake_rec("effect_93_init %d %d", Move_Type, Time);
    return 0;
}
// char_offset is recorded in hexadecimal and the other arguments in decimal, so expected texts
// have to mix the two in the same way.
s32 effect_99_init(s16 id, s16 type, u16 char_offset, s16 letter_index, s16 pos_index, s16 master_player) {
    fake_rec("effect_99_init %d %d 0x%x %d %d %d", id, type, char_offset, letter_index, pos_index, master_player);
    return 0;
}
s32 effect_A5_init(void) {
    fake_rec("effect_A5_init");
    return 0;
}
s32 effect_D8_init(s16 PL_id, s16 Type) {
    fake_rec("effect_D8_init %d %d", PL_id, Type);
    return 0;
}
// Leaves no state behind. Among the creators here, effect_42_init alone changes what the pretend
// objects do later.
s32 effect_K6_init(s16 PL_id, s16 dir_old, s16 dm_vital, s16 Target_BG) {
    fake_rec("effect_K6_init %d %d %d %d", PL_id, dir_old, dm_vital, Target_BG);
    return 0;
}
