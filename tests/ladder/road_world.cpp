// The road's own fakes: the screen objects with their hand-shakes, the loads,
// a scripted player select and a scripted round management that names each
// match's winner and does the match-end bookkeeping.
#include "road_world.h"

#include <string.h>

#include <vector>

#include "EFFECT.h"
#include "ENDING.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "bg_sub.h"
#include "eff38.h"
#include "eff39.h"
#include "eff42.h"
#include "eff43.h"
#include "eff49.h"
#include "eff58.h"
#include "eff75.h"
#include "eff76.h"
#include "eff79.h"
#include "eff95.h"
#include "eff98.h"
#include "effa5.h"
#include "effa9.h"
#include "effb8.h"
#include "effe0.h"
#include "effk6.h"
#include "effl1.h"
#include "ldreq.h"
#include "modes_fakes.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"
#include "texcash.h"
#include "PulPul.h"

ROAD g_road;

s8 Moving_Plate[2], Moving_Plate_Counter[2];
s8 Next_Step;
u8 Order_Dir[148];
s8 Time_Over;
s16 ID;
// The select's timers, which the screens share.
s16 S_Timer, Exit_Timer, Unit_Of_Timer;
s8 Select_Timer;
u8 Aborigine;
s16 base_y_pos;
s32 bgPalCodeOffset[8];
MVXY bg_mvxy;
GradeFinalData judge_final[2][2];
s16 Random_ix16;

int random_16(void) {
    Random_ix16 = (s16)((Random_ix16 + 1) & 63);
    return random_tbl_16[Random_ix16];
}

// Screen objects: a scroll event's view arrives 3 frames after its delay, the
// speech plates end the speech after 5 frames.
struct HANDSHAKE {
    int frames;
    int kind;
};
static std::vector<HANDSHAKE> s_handshakes;

static void objects_frame(void) {
    std::vector<HANDSHAKE> left;
    for (HANDSHAKE h : s_handshakes) {
        if (--h.frames > 0) left.push_back(h);
        else if (h.kind == 0) Next_Step |= 1;
        else Next_Step = -1;
    }
    s_handshakes = left;
    Moving_Plate[0] = Moving_Plate[1] = 0;
}

s32 effect_58_init(s16 id, s16 time0, s16 option) {
    fake_rec("effect_58_init %d %d %d", id, time0, option);
    if (id == 12 || id == 13 || id == 14) s_handshakes.push_back({time0 + 3, 0});
    return 0;
}
s32 effect_76_init(s16 slot) {
    fake_rec("effect_76_init %d", slot);
    if (slot == 68) s_handshakes.push_back({5, 1});
    return 0;
}
s32 effect_A9_init(s16, s16, s16, s16) { return 0; }
s32 effect_38_init(s16, s16, s16, s16, s16) { return 0; }
s32 effect_39_init(s16, s16, s16, s16, s16) { return 0; }
s32 effect_K6_init(s16, s16, s16, s16) { return 0; }
s32 effect_98_init(s16, s16, s16, s16) { return 0; }
s32 effect_75_init(s16, s16, s16) { return 0; }
s32 effect_E0_init(s16, s16, s16) { return 0; }
s32 effect_43_init(s16, s16) { return 0; }
s32 effect_B8_init(s16, s16) { return 0; }
s32 effect_42_init(s16) { return 0; }
s32 effect_49_init(s16) { return 0; }
s32 effect_95_init(s16) { return 0; }
s32 effect_L1_init(s16) { return 0; }
s32 effect_A5_init(void) { return 0; }
void effect_work_quick_init(void) {}
s16 chkNameIskarn(s16, s16) { return 0; }

static int s_fade_calls;
void FadeInit(void) { s_fade_calls = 0; }
s32 FadeIn(u8, u8, u8) { return ++s_fade_calls >= 4; }
s32 FadeOut(u8, u8, u8) { return ++s_fade_calls >= 4; }

s32 Check_LDREQ_Queue_Player(s16) { return 1; }
s32 Check_LDREQ_Queue_BG(s16) { return 1; }
s32 Check_LDREQ_Queue_Direct(s16) { return 1; }
s32 adx_now_playend(void) { return 1; }
void Push_LDREQ_Queue_Player(s16, s16) {}
void Push_LDREQ_Queue_BG(s16) {}
void Push_LDREQ_Queue_Direct(s16, s16) {}
void Sound_SE(s16 code) { fake_rec("Sound_SE %d", code); }
void SsBgmFadeOut(s32) {}
void bg_etc_write(s16) {}
void Purge_mmtm_area(s16) {}
void Make_texcash_of_list(s16) {}
void Purge_com_player_from_mm(void) {}
s32 load_any_texture_patnum(u16, u8, u8) { return 0; }
void pulpul_stop(void) {}
void Setup_Face_ID(void) {}

s8 Ending_main(s16 fighter) {
    g_road.ending_fighter = fighter;
    return 1;
}

static void set4(u8 *steps, u8 a, u8 b, u8 c, u8 d) {
    steps[0] = a;
    steps[1] = b;
    steps[2] = c;
    steps[3] = d;
}

// --- Player select: the fighter, the ladder's table and the first choice ---
// The human takes choose_frames before deciding; a side that joins meanwhile
// (the entry task makes it human) decides too, and the two fight each other
// without a first CPU choice, on the stage of the side that joined.

static int s_select_step, s_select_frames;

// A side's decision sets up its ladder as the select does.
static void decide(int p, u8 fighter) {
    if (g_road.continues == 0) {
        Clear_Break_Com((s16)p);
        My_char[p] = fighter;
        Check_Same_CPU((s16)p);
    } else {
        Last_My_char[p] = (s8)My_char[p];
        My_char[p] = fighter;
        Initialize_EM_Candidate((s16)p);
    }
}

s32 Select_Player(void) {
    int p = g_road.side;
    switch (s_select_step) {
    case 0:
        if (s_select_frames++ < g_road.choose_frames) return 0;
        decide(p, g_road.fighter);
        memset(SC_No, 0, sizeof SC_No);
        s_select_step = 1;
        if (plw[p ^ 1].wu.operator_ == 0) return 0;
        decide(p ^ 1, g_road.challenger_fighter);
        bg_w.stage = (s8)My_char[New_Challenger & 1];
        g_road.versus_stages.push_back(bg_w.stage);
        s_select_step = 2;
        g_road.selects++;
        return 1;
    case 1:
        if (Select_CPU_First() == 0) return 0;
        s_select_step = 2;
        g_road.selects++;
        return 1;
    default:
        return 1;
    }
}

// --- Round management: each match ends after a few battle frames -----------

static int s_battle_frames;

static void human_won(int p) {
    Winner_id = WINNER = (s8)p;
    LOSER = (s8)(p ^ 1);
    EM_History[p][VS_Index[p]] = (u8)EM_id;
    Break_Com[p][EM_id] = 1;
    VS_Index[p]++;
    Stock_Com_Arts[p] = -1;
    Win_Record[p]++;
    if (VS_Index[p] > 9) {
        End_PL = My_char[p];
        set4(G_No, 2, 8, 0, 0);
        E_No[0] = 10;
        return;
    }
    set4(G_No, 2, 3, 0, 0);
    E_No[0] = 5;
}

static void human_lost(int p) {
    Winner_id = WINNER = (s8)(p ^ 1);
    LOSER = (s8)p;
    Continue_Count[p] = 9;
    set4(E_Number[p], 5, 0, 0, 0);
    set4(G_No, 2, 4, 0, 0);
    E_No[0] = 6;
}

// A match of two humans: the loser leaves the game to its continue count, the
// winner goes on along its own ladder, which the win does not advance.
static void versus_won(int w) {
    Winner_id = WINNER = (s8)w;
    LOSER = (s8)(w ^ 1);
    Win_Record[w]++;
    plw[w ^ 1].wu.operator_ = 0;
    Operator_Status[w ^ 1] = 0;
    Continue_Count[w ^ 1] = 9;
    g_road.side = w;
    set4(G_No, 2, 3, 0, 0);
    E_No[0] = 5;
}

s32 Game_Management(void) {
    int p = g_road.side;
    for (int s = 0; s < 2; s++) Round_Operator[s] = plw[s].wu.operator_ != 0;
    if (Bonus_Game_Flag) {
        if (++s_battle_frames < 5) return 0;
        // Over from then on, as the bonus stage's round management reports.
        s_battle_frames = 0;
        if (Completion_Bonus[p][Bonus_Type - 20] >= 0) g_road.bonus_stages.push_back(Bonus_Type);
        Completion_Bonus[p][Bonus_Type - 20] = -128;
        return 1;
    }
    if (++s_battle_frames < 5) return 0;
    s_battle_frames = 0;
    if (G_No[1] != 2) return 0;
    if (Play_Type == 1) {
        versus_won(g_road.versus_winner);
        return 0;
    }
    g_road.opponents.push_back(My_char[p ^ 1]);
    g_road.stages.push_back(bg_w.stage);
    bool lose = g_road.lose_at == (int)g_road.opponents.size();
    if (lose) {
        g_road.lose_at = -1;
        human_lost(p);
    } else {
        human_won(p);
    }
    return 0;
}

void road_reset(void) {
    g_road = ROAD{};
    s_handshakes.clear();
    s_fade_calls = 0;
    s_select_step = 0;
    s_select_frames = 0;
    s_battle_frames = 0;
    memset(Moving_Plate, 0, 2);
    Next_Step = 0;
    memset(Order_Dir, 0, sizeof Order_Dir);
    Time_Over = 0;
    ID = 0;
    Aborigine = 0;
    memset(judge_final, 0, sizeof judge_final);
}

void road_new_select(void) {
    s_select_step = 0;
    s_select_frames = 0;
}

// The objects of the scenes and screens move before the screens' frame.
void road_objects_frame(void) { objects_frame(); }
