// The arcade ladder: which fighters may meet the player in which slot, the
// candidate table of a credit, the choice between two candidates, and the
// next opponent's stage, super art and colour.
#include "Next_CPU.h"

#include <string.h>

#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "bg.h"
#include "cmb_win.h"
#include "eff79.h"
#include "host/ks_input.h"
#include "ldreq.h"
#include "se.h"
#include "sel_pl.h"

// ---------------------------------------------------------------------------
// The candidate table

static s16 own_fighter(s16 PL_id) { return My_char[PL_id]; }

static u8 final_boss_of(s16 own) { return own == 0 ? 1 : 0; }

void Clear_Break_Com(s16 PL_id) { memset(Break_Com[PL_id], 0, sizeof Break_Com[PL_id]); }

// The pool walks the fighters upward and keeps at most 16. Fighter 1 is left
// out for fighter 0's player, as it is that player's final boss.
void Setup_Candidate_Buff(s16 PL_id) {
    s16 own = own_fighter(PL_id);
    s16 rival = Middle_Class_Boss_Data[own];
    s16 n = 0;
    for (s16 f = own == 0 ? 2 : 1; f < 20 && n < 16; f++) {
        if (f == own || f == 17 || f == rival || Break_Com[PL_id][f]) continue;
        Candidate_Buff[n++] = (u8)f;
    }
}

// Some fighters are kept for the later slots: 2, 6, 8 and 11 for slots 4-7,
// 14 for slots 6-7, 13 for slots 4-7 unless the credit's draw lets it in
// everywhere.
s32 Check_EM_Sub(s16 ix, s16 ok_zorvek, s16 Rnd) {
    u8 c = Candidate_Buff[Rnd];
    switch (c) {
    case 255:
        return 0;
    case 2:
    case 6:
    case 8:
    case 11:
        return ix > 3;
    case 13:
        return ok_zorvek == 0 || ix > 3;
    case 14:
        return ix > 5;
    default:
        return 1;
    }
}

// A full pool always holds an acceptable entry for every draw of a table, so
// the walk around the pool ends.
s16 Check_EM_Buff(s16 ix, s16 ok_zorvek) {
    s16 Rnd = (s16)random_16();
    if (!Check_EM_Sub(ix, ok_zorvek, Rnd)) {
        s16 dir = (random_16() & 1) ? 1 : -1;
        do {
            Rnd = (s16)((Rnd + dir) & 15);
        } while (!Check_EM_Sub(ix, ok_zorvek, Rnd));
    }
    s16 fighter = Candidate_Buff[Rnd];
    Candidate_Buff[Rnd] = 255;
    return fighter;
}

static void draw_slots(s16 PL_id, s16 first) {
    s16 ok_zorvek = (s16)random_16();
    memset(Candidate_Buff, 255, sizeof Candidate_Buff);
    Setup_Candidate_Buff(PL_id);
    for (s16 ix = first; ix < 8; ix++) {
        EM_Candidate[PL_id][0][ix] = (u8)Check_EM_Buff(ix, ok_zorvek);
        EM_Candidate[PL_id][1][ix] = (u8)Check_EM_Buff(ix, ok_zorvek);
    }
    u8 rival = Middle_Class_Boss_Data[own_fighter(PL_id)];
    EM_Candidate[PL_id][0][8] = rival;
    EM_Candidate[PL_id][1][8] = rival;
}

void Check_Same_CPU(s16 PL_id) {
    draw_slots(PL_id, 0);
    u8 boss = final_boss_of(own_fighter(PL_id));
    EM_Candidate[PL_id][0][9] = boss;
    EM_Candidate[PL_id][1][9] = boss;
}

// A continue with the same fighter keeps the table, the lost slot included.
void Initialize_EM_Candidate(s16 PL_id) {
    if (VS_Index[PL_id] > 8) return;
    if (Last_My_char[PL_id] == (s8)My_char[PL_id]) return;
    draw_slots(PL_id, VS_Index[PL_id]);
}

// ---------------------------------------------------------------------------
// The choice between two candidates

void Setup_EM_List(s16 PL_id) {
    Sel_EM_Complete[PL_id] = 0;
    Temporary_EM[PL_id] = Last_Selected_EM[PL_id];
    u8 boss = final_boss_of(own_fighter(PL_id));
    EM_Candidate[PL_id][0][9] = boss;
    EM_Candidate[PL_id][1][9] = boss;
    for (int r = 0; r < 2; r++) EM_List[PL_id][r] = EM_Candidate[PL_id][r][VS_Index[PL_id]];
    Moving_Plate[PL_id] = 0;
}

static void move_plate(s16 PL_id, s8 plate) {
    Sound_SE((s16)(96 + PL_id));
    Moving_Plate[PL_id] = plate;
    Temporary_EM[PL_id] = plate;
    Moving_Plate_Counter[PL_id] = 2;
}

static void confirm_em(s16 PL_id) {
    Sel_EM_Complete[PL_id] = 1;
    EM_id = (s8)EM_List[Player_id][Temporary_EM[Player_id] - 1];
    My_char[COM_id] = (u8)EM_id;
    Time_Stop = 2;
    if (VS_Index[PL_id] <= 7) {
        Sound_SE((s16)(98 + ID));
        Sound_SE(Voice_EM_Random_Data[random_16()]);
    }
    Last_Selected_EM[PL_id] = Temporary_EM[PL_id];
}

// The rival and the boss fill both plates, so they are confirmed at once.
void Sel_CPU_Sub(s16 PL_id, u16 sw) {
    if (Sel_EM_Complete[PL_id] || Moving_Plate[PL_id]) return;
    if (Time_Over || VS_Index[PL_id] > 7) {
        confirm_em(PL_id);
        return;
    }
    if ((sw & 2) && Temporary_EM[PL_id] != 2) {
        move_plate(PL_id, 2);
        if (sw & 1) move_plate(PL_id, 1);
    } else if ((sw & 1) && Temporary_EM[PL_id] != 1) {
        move_plate(PL_id, 1);
    } else if (sw & 3) {
        return;
    }
    if (sw & 0xFF0) confirm_em(PL_id);
}

// ---------------------------------------------------------------------------
// The next opponent

void Setup_Com_Arts(void) {
    s8 arts;
    if (EM_id == 0) {
        arts = 1;
    } else {
        arts = Stock_Com_Arts[Player_id];
        if ((u8)arts == 255) arts = (s8)Arts_Rnd_Data[random_16() & 7];
    }
    Stock_Com_Arts[Player_id] = arts;
    Super_Arts[COM_id] = arts;
}

// An opponent the side has beaten before (possible after a change of
// fighter) wears the colour of the last button.
static u16 com_color_button(void) { return Break_Com[Player_id][EM_id] ? 1024 : 16; }

void Setup_Com_Color(void) {
    Com_Color_Shot = (s16)com_color_button();
    Setup_PL_Color(COM_id, (u16)Com_Color_Shot);
}

void Setup_Next_Fighter(void) {
    paring_counter[COM_id] = 0;
    paring_bonus_r[COM_id] = 0;
    My_char[COM_id] = (u8)EM_id;
    s16 stage;
    if (EM_id == 17) {
        stage = VREM_Country;
    } else if (My_char[Player_id] == 0 && EM_id == 1) {
        stage = 0;
    } else {
        stage = EM_id;
    }
    Battle_Country = (u8)stage;
    bg_w.stage = (s8)stage;
    Push_LDREQ_Queue_BG(stage);
    bg_w.area = 0;
    Setup_Com_Arts();
    Setup_Com_Color();
}

// ---------------------------------------------------------------------------
// Colours

// The other side clashes only when a human there has already chosen the same
// fighter.
static bool colour_clash(s16 PL_id) {
    s16 o = PL_id ^ 1;
    return plw[o].wu.operator_ && Sel_PL_Complete[o] && My_char[o] == My_char[PL_id];
}

static bool extra_colour(s16 PL_id) {
    u16 held = PL_id == 0 ? p1sw_0 : p2sw_0;
    return save_w[Present_Mode].PL_Color[PL_id][My_char[PL_id]] && (held & 0x8000);
}

s32 Setup_PL_Color(s16 PL_id, u16 sw) {
    bool clash = colour_clash(PL_id);
    s8 opp = Player_Color[PL_id ^ 1];
    s8 colour;
    if (My_char[PL_id] == 0) {
        if (sw == 16 || sw == 32 || sw == 64) {
            colour = clash && opp == 0 ? 1 : 0;
        } else {
            colour = clash && opp == 1 ? 0 : 1;
        }
    } else {
        const PL_COLOR_ROW *row = &PL_Color_Button_Data[6];
        for (int i = 0; i < 6; i++) {
            if (PL_Color_Button_Data[i].button == sw) row = &PL_Color_Button_Data[i];
        }
        int first = extra_colour(PL_id) ? 2 : 0;
        colour = row->colour[first];
        if (clash && opp == colour) colour = row->colour[first + 1];
    }
    Player_Color[PL_id] = colour;
    return colour;
}

// ---------------------------------------------------------------------------
// Bonus stages and the boss speech

// The first bonus stage is offered after the third win until it is
// completed, the second after the sixth; the switch of the extra options
// turns both off.
s32 Check_Bonus_Type(void) {
    if (save_w[Present_Mode].extra_option.contents[0][5] == 0) return 0;
    s16 v = VS_Index[Player_id];
    if (v >= 6) return Completion_Bonus[Player_id][1] < 0 ? 0 : 21;
    if (v >= 3) return Completion_Bonus[Player_id][0] < 0 ? 0 : 20;
    return 0;
}

s32 Check_Bonus_Stage(void) {
    Setup_ID();
    s32 type = Check_Bonus_Type();
    if (type == 0) {
        Bonus_Type = 0;
        return 0;
    }
    bg_w.stage = (s8)type;
    bg_w.area = 0;
    Bonus_Type = (u8)type;
    My_char[COM_id] = type == 20 ? My_char[Player_id] : 12;
    Setup_Com_Color();
    Push_LDREQ_Queue_Player(COM_id, My_char[COM_id]);
    Push_LDREQ_Queue_BG(Bonus_Type);
    Completion_Bonus[Player_id][Bonus_Type - 20] = 1;
    return 1;
}

s32 Check_EM_Speech(void) {
    s16 k = VS_Index[Player_id] - 8;
    if (Introduce_Boss[Player_id][k] & 1) return 0;
    return Boss_Speech_Data[My_char[Player_id]][k];
}
