// The arcade ladder: which fighters may meet the player in which slot, the
// candidate table of a credit, the choice between two candidates, and the
// next opponent's stage, super art and colour; then the screens between
// fights that present these choices, announce the bonus stages and the
// special challenger, and show the VS picture while the next fight loads.
#include <initializer_list>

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
#include "Entry.h"
#include "Grade.h"
#include "SysDir.h"
#include "bg_sub.h"
#include "eff38.h"
#include "eff39.h"
#include "eff42.h"
#include "eff43.h"
#include "eff58.h"
#include "eff75.h"
#include "eff76.h"
#include "eff79.h"
#include "eff98.h"
#include "effa5.h"
#include "effa9.h"
#include "effe0.h"
#include "effk6.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "sound.h"
#include "Win.h"
#include "host/ks_input.h"
#include "ldreq.h"
#include "se.h"
#include "sel_pl.h"

// ---------------------------------------------------------------------------
// The candidate table

static s16 own_fighter(s16 PL_id) { return My_char[PL_id]; }

// Fighter 0 cannot be its own final opponent, so its player meets fighter 1 instead.
static u8 final_boss_of(s16 own) { return own == 0 ? 1 : 0; }

// Clears one side's row of beaten opponents. After this the pool leaves nobody out as beaten, the
// colour choice treats each opponent as new, and the history shows no special challenger.
void Clear_Break_Com(s16 PL_id) { memset(Break_Com[PL_id], 0, sizeof Break_Com[PL_id]); }

// The pool walks the fighters upward and keeps at most 16. Fighter 1 is left
// out for fighter 0's player, as it is that player's final boss.
void Setup_Candidate_Buff(s16 PL_id) {
    // The entries this does not write keep their old value, so the caller has to fill the buffer
    // with 255 first.
    s16 own = own_fighter(PL_id);
    s16 rival = Middle_Class_Boss_Data[own];
    s16 n = 0;
    // Fighter 0 is never in the pool, being either the player or the final boss. For fighter 5
    // with nobody beaten, 1 to 19 are 19 numbers; less 5, 17 and a rival elsewhere in that range,
    // 16 remain, just what the buffer holds.
    for (s16 f = own == 0 ? 2 : 1; f < 20 && n < 16; f++) {
        // Fighter 17 is left out because it comes only as the special challenger, and the rival
        // because it has slot 8 to itself.
        if (f == own || f == 17 || f == rival || Break_Com[PL_id][f]) continue;
        Candidate_Buff[n++] = (u8)f;
    }
}

// Some fighters are kept for the later slots: 2, 6, 8 and 11 for slots 4-7,
// 14 for slots 6-7, 13 for slots 4-7 unless the credit's draw lets it in
// everywhere.
s32 Check_EM_Sub(s16 ix, s16 ok_zorvek, s16 Rnd) {
    u8 c = Candidate_Buff[Rnd];
    // 255 marks an entry that was never filled or is already drawn, so it is refused in each slot.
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
    // The draw is used as an index without a mask, so it must lie in 0 to 15.
    s16 Rnd = (s16)random_16();
    if (!Check_EM_Sub(ix, ok_zorvek, Rnd)) {
        // The direction is drawn at random so that a refused entry does not always hand its chance
        // to the same neighbour.
        s16 dir = (random_16() & 1) ? 1 : -1;
        do {
            // The mask wraps at both ends: 15 + 1 gives 0, and 0 - 1 gives 15. The walk has no
            // other exit than an acceptable entry.
            Rnd = (s16)((Rnd + dir) & 15);
        } while (!Check_EM_Sub(ix, ok_zorvek, Rnd));
    }
    s16 fighter = Candidate_Buff[Rnd];
    // Taking the entry out of the pool keeps a fighter from being drawn twice in one table.
    Candidate_Buff[Rnd] = 255;
    return fighter;
}

// Draws both candidates for the slots from first to 7 and gives slot 8 to the rival. Slots before
// first keep their contents. With first at 8 the loop does not run and only the rival is written.
static void draw_slots(s16 PL_id, s16 first) {
    // Drawn once for the whole table, so fighter 13 is either open to all slots or held back in
    // all the early ones.
    s16 ok_zorvek = (s16)random_16();
    memset(Candidate_Buff, 255, sizeof Candidate_Buff);
    Setup_Candidate_Buff(PL_id);
    // Slots are filled upward while the pool shrinks. With a full pool of 16, at most six fighters
    // are held back, so at least ten suit slots 0 to 3, which take eight; the held ones become
    // acceptable later, when fewer entries are left.
    for (s16 ix = first; ix < 8; ix++) {
        EM_Candidate[PL_id][0][ix] = (u8)Check_EM_Buff(ix, ok_zorvek);
        EM_Candidate[PL_id][1][ix] = (u8)Check_EM_Buff(ix, ok_zorvek);
    }
    u8 rival = Middle_Class_Boss_Data[own_fighter(PL_id)];
    EM_Candidate[PL_id][0][8] = rival;
    EM_Candidate[PL_id][1][8] = rival;
}

// Builds a complete table from slot 0, both bosses included, whatever the side's progress.
void Check_Same_CPU(s16 PL_id) {
    draw_slots(PL_id, 0);
    u8 boss = final_boss_of(own_fighter(PL_id));
    EM_Candidate[PL_id][0][9] = boss;
    EM_Candidate[PL_id][1][9] = boss;
}

// A continue with the same fighter keeps the table, the lost slot included.
void Initialize_EM_Candidate(s16 PL_id) {
    // From slot 9 on there is nothing to draw, as the final boss follows from the player's
    // fighter.
    if (VS_Index[PL_id] > 8) return;
    // The cast gives both sides of the comparison the same signed form; a stored 255 would
    // otherwise be compared as 255 with -1.
    if (Last_My_char[PL_id] == (s8)My_char[PL_id]) return;
    // Only the slots still ahead are redrawn, so the table keeps the record of the earlier ones.
    draw_slots(PL_id, VS_Index[PL_id]);
}

// ---------------------------------------------------------------------------
// The choice between two candidates

void Setup_EM_List(s16 PL_id) {
    // Reopens the choice; without this Sel_CPU_Sub would return at once because of the previous
    // confirmation.
    Sel_EM_Complete[PL_id] = 0;
    Temporary_EM[PL_id] = Last_Selected_EM[PL_id];
    // The boss is written again here because a change of fighter can change it, and
    // Initialize_EM_Candidate leaves slot 9 alone.
    u8 boss = final_boss_of(own_fighter(PL_id));
    EM_Candidate[PL_id][0][9] = boss;
    EM_Candidate[PL_id][1][9] = boss;
    for (int r = 0; r < 2; r++) EM_List[PL_id][r] = EM_Candidate[PL_id][r][VS_Index[PL_id]];
    Moving_Plate[PL_id] = 0;
}

// Sel_CPU_Sub ignores input while Moving_Plate is not zero, so a move blocks the next one until
// the plate has arrived and the value is cleared.
static void move_plate(s16 PL_id, s8 plate) {
    Sound_SE((s16)(96 + PL_id));
    Moving_Plate[PL_id] = plate;
    Temporary_EM[PL_id] = plate;
    Moving_Plate_Counter[PL_id] = 2;
}

// The list row of the plate under the cursor. The cursor is 1 or 2 once a
// credit has started; one never set (0) takes the upper plate rather than
// reading before the list.
static s32 em_row_under_cursor(s16 side) { return Temporary_EM[side] == 2 ? 1 : 0; }

static void confirm_em(s16 PL_id) {
    Sel_EM_Complete[PL_id] = 1;
    EM_id = (s8)EM_List[Player_id][em_row_under_cursor(Player_id)];
    // Set before choice_made runs, which queues the opponent's data from this entry.
    My_char[COM_id] = (u8)EM_id;
    Time_Stop = 2;
    // Slots 8 and 9 are confirmed without a press, so they get no confirmation sound or voice.
    if (VS_Index[PL_id] <= 7) {
        Sound_SE((s16)(98 + ID));
        Sound_SE(Voice_EM_Random_Data[random_16()]);
    }
    // Setup_EM_List puts the cursor back on this plate for the next choice.
    Last_Selected_EM[PL_id] = Temporary_EM[PL_id];
}

// The rival and the boss fill both plates, so they are confirmed at once.
void Sel_CPU_Sub(s16 PL_id, u16 sw) {
    if (Sel_EM_Complete[PL_id] || Moving_Plate[PL_id]) return;
    // A run-out timer takes the plate under the cursor as it stands.
    if (Time_Over || VS_Index[PL_id] > 7) {
        confirm_em(PL_id);
        return;
    }
    if ((sw & 2) && Temporary_EM[PL_id] != 2) {
        move_plate(PL_id, 2);
        // With both directions pressed, the upper plate wins: the cursor goes to 2 and straight
        // back to 1.
        if (sw & 1) move_plate(PL_id, 1);
    } else if ((sw & 1) && Temporary_EM[PL_id] != 1) {
        move_plate(PL_id, 1);
    } else if (sw & 3) {
        // A direction towards the plate already selected ends the call, so a button pressed in the
        // same frame does not confirm.
        return;
    }
    // Reached after a move as well. With the cursor on 1, a value of 0x12 first moves it to plate
    // 2 and then confirms that plate.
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
        // The value 255 means that no art is stored yet. It reads as -1 in the signed variable,
        // hence the cast. Once drawn, the art is stored and used for later opponents too.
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

// Turns EM_id into a complete opponent. The fighter number is written first because the colour
// choice reads it.
void Setup_Next_Fighter(void) {
    paring_counter[COM_id] = 0;
    paring_bonus_r[COM_id] = 0;
    My_char[COM_id] = (u8)EM_id;
    s16 stage;
    if (EM_id == 17) {
        stage = VREM_Country;
    } else if (My_char[Player_id] == 0 && EM_id == 1) {
        // Fighter 0's player meets the boss on stage 0, the same stage on which the others meet
        // fighter 0.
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

// Needs both the saved switch for this side and fighter and the bit 0x8000 held at the moment of
// the choice.
static bool extra_colour(s16 PL_id) {
    u16 held = PL_id == 0 ? p1sw_0 : p2sw_0;
    return save_w[Present_Mode].PL_Color[PL_id][My_char[PL_id]] && (held & 0x8000);
}

// Stores and returns a colour that differs from the other side's when both have the same fighter.
// The clash test reads My_char, so the fighter must be set before the call.
s32 Setup_PL_Color(s16 PL_id, u16 sw) {
    bool clash = colour_clash(PL_id);
    s8 opp = Player_Color[PL_id ^ 1];
    s8 colour;
    if (My_char[PL_id] == 0) {
        // Fighter 0 has two colours, so a clash simply takes the other one: button 16 gives 0, or
        // 1 if the opponent already wears 0.
        if (sw == 16 || sw == 32 || sw == 64) {
            colour = clash && opp == 0 ? 1 : 0;
        } else {
            colour = clash && opp == 1 ? 0 : 1;
        }
    } else {
        // Row 6 serves any button that none of the first six rows names.
        const PL_COLOR_ROW *row = &PL_Color_Button_Data[6];
        for (int i = 0; i < 6; i++) {
            if (PL_Color_Button_Data[i].button == sw) row = &PL_Color_Button_Data[i];
        }
        // A row holds two pairs: entries 0 and 1 are the normal colour and its substitute, 2 and 3
        // the extra colour and its substitute.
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
    // From the sixth win on only the second stage is considered, even if the first was never
    // completed. A negative entry marks completion.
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
    // The first bonus stage puts the player's own fighter on the other side, where the clash rule
    // of Setup_PL_Color can keep the colours apart. The second uses fighter 12.
    My_char[COM_id] = type == 20 ? My_char[Player_id] : 12;
    Setup_Com_Color();
    Push_LDREQ_Queue_Player(COM_id, My_char[COM_id]);
    Push_LDREQ_Queue_BG(Bonus_Type);
    // Type 20 maps to entry 0 and 21 to entry 1. The 1 is not negative, so the stage is still
    // offered until something marks it completed.
    Completion_Bonus[Player_id][Bonus_Type - 20] = 1;
    return 1;
}

s32 Check_EM_Speech(void) {
    // Gives 0 for the rival and 1 for the boss, so this may only be called with VS_Index at 8 or
    // 9. Bit 0 of Introduce_Boss marks a speech already held.
    s16 k = VS_Index[Player_id] - 8;
    if (Introduce_Boss[Player_id][k] & 1) return 0;
    return Boss_Speech_Data[My_char[Player_id]][k];
}

// ---------------------------------------------------------------------------
// The screens between fights: four drivers over one step counter

// A human side's new button press this frame.
s32 Check_Auto_Cut(void) {
    // A press is new when the bit is set now and was not in the frame before: 0x30 after 0x10
    // gives 0x20.
    u16 p1 = (u16)(p1sw_0 & ~p1sw_1), p2 = (u16)(p2sw_0 & ~p2sw_1);
    return (plw[0].wu.operator_ && (p1 & 0xFF0)) || (plw[1].wu.operator_ && (p2 & 0xFF0));
}

s32 Auto_Cut_Sub(void) { return Check_Auto_Cut(); }

// Keeps the direction bits, which Sel_CPU_Sub needs to move the cursor.
static u16 new_presses(s16 side) {
    return side ? (u16)(p2sw_0 & ~p2sw_1) : (u16)(p1sw_0 & ~p1sw_1);
}

static s16 layer_x(s16 layer) { return bg_w.bgw[layer].wxy[0].disp.pos; }
static s16 layer_y(s16 layer) { return bg_w.bgw[layer].wxy[1].disp.pos; }

static void set_order(s16 slot, u8 command, u8 timer) {
    Order[slot] = command;
    Order_Timer[slot] = timer;
}

static void set_scroll_speed(s32 speed, s32 acceleration) {
    bg_mvxy.a[0].sp = speed;
    bg_mvxy.d[0].sp = acceleration;
}

// Layer 3 scrolls 458 pixels to the right to bring the candidates in.
static void setup_layer3_scroll(void) {
    Target_BG_X[3] = (s16)(layer_x(3) + 458);
    Offset_BG_X[3] = 0;
    Start_X = layer_x(3);
    set_scroll_speed(0x40000, 0);
}

static void announcer_event(void) { effect_58_init(6, 10, EM_Select_Voice_Data[random_16() & 3]); }

static void Setup_Next_Stage(s16 kind) {
    for (s16 piece = 0; piece < 4; piece++) effect_A9_init(kind, piece, (s16)(piece + 23), 0);
}

// A negative grade is shown as grade 0.
static s16 shown_grade(s16 g) { return g < 0 ? 0 : g; }

// One history entry: the ladder number, the frame, name, face and grade.
static void history_entry(s16 number, s16 fighter, s16 grade, s16 name) {
    effect_A9_init(79, 13, 12, 0);
    // A negative number leaves out the ladder number, as for the special challenger, which has no
    // slot of its own.
    if (number >= 0) {
        effect_A9_init(79, number, 13, 0);
        effect_A9_init(79, 10, 14, 0);
    }
    effect_A9_init(81, name, 15, 0);
    effect_A9_init(12, fighter, 16, 0);
    effect_A9_init(80, shown_grade(grade), 17, 0);
    Offset_BG_X[3] += 88;
}

// The beaten opponents left of the candidates; the special challenger, once
// beaten, follows the opponent beaten just before it.
void Setup_History_OBJ(void) {
    s16 p = Player_id & 1;
    const GradeFinalData *fd = &judge_final[p][0];
    effect_A9_init(79, 12, 11, 0);
    Offset_BG_X[3] = 88;
    effect_A9_init(79, 13, 12, 0);
    Offset_BG_X[3] += 80;
    // Holds the place of the challenger counted from 1, with 0 for not beaten. A value of 3 puts
    // it after the entry with k at 2.
    s16 challenger_at = Break_Com[p][17];
    for (s16 k = 0; k < VS_Index[p] && k < 10; k++) {
        s16 h = EM_History[p][k];
        history_entry(k, h, fd->vs_cpu_grade[k], (s16)(h + chkNameIskarn(h, 6)));
        if (challenger_at != 0 && k == challenger_at - 1) history_entry(-1, 17, fd->vs_cpu_grade[15], 17);
    }
    // Three beaten opponents give 88 + 80 + 3 x 88 - 40 = 392; a beaten challenger adds another
    // 88.
    Offset_BG_X[3] -= 40;
}

// Plate 1 uses the slots 4, 6 and 8 and plate 2 the slots 5, 7 and 9. The list must be set up
// before, as the fighter comes from it.
static void Regular_OBJ_Sub(s16 PL_id, s16 plate) {
    s16 f = EM_List[PL_id][plate - 1];
    effect_A9_init(33, f, (s16)(plate + 3), 0);
    effect_A9_init(34, (s16)(f + chkNameIskarn(f, 9)), (s16)(plate + 5), 0);
    effect_A9_init(12, f, (s16)(plate + 7), 0);
    effect_E0_init(plate, 0, 0);
    effect_E0_init(plate, 1, 0);
}

void Setup_Regular_OBJ(s16 PL_id) {
    if (VS_Index[PL_id] <= 7) {
        Regular_OBJ_Sub(PL_id, 2);
        Regular_OBJ_Sub(PL_id, 1);
        effect_A9_init(16, 5, 10, 0);
        effect_42_init(9);
        effect_42_init(10);
        set_order(9, 0, 1);
        set_order(10, 0, 1);
        return;
    }
    // Either row would do, since the rival and the boss stand in both.
    s16 f = EM_List[PL_id][1];
    effect_A9_init(33, f, 5, 0);
    effect_A9_init(12, f, 21, 0);
    effect_A9_init(57, 0, 22, 0);
    effect_A9_init(34, chkNameIskarn(f, 1) ? 23 : f, 20, 0);
}

void Setup_VS_OBJ(s16 Option) {
    effect_38_init(0, 11, My_char[0], 1, 0);
    effect_38_init(1, 12, My_char[1], 1, 0);
    effect_K6_init(0, 35, 35, 0);
    effect_K6_init(1, 36, 35, 0);
    effect_39_init(0, 17, My_char[0], 0, 0);
    effect_39_init(1, 18, My_char[1], 0, 0);
    effect_K6_init(0, 29, 29, 0);
    effect_K6_init(1, 30, 29, 0);
    for (s16 slot : {11, 12, 35, 36, 17, 18, 29, 30}) set_order(slot, 3, 1);
    // The number 20 gets into My_char when a bonus stage takes the opponent's place in the VS
    // picture.
    if (My_char[0] != 20) {
        effect_75_init(42, 3, 0);
        set_order(42, 3, 1);
        Order_Dir[42] = 5;
    }
    // Callers that pass 1 start this effect themselves later, together with the fade from white.
    if (Option == 0) effect_43_init(1, 0);
}

// Both VS views lie 512 pixels away from the choice's.
static void vs_background(void) {
    Setup_BG(0, (s16)(layer_x(0) + 512), layer_y(0));
    Setup_BG(1, (s16)(layer_x(1) + 512), 512);
    Setup_BG(3, layer_x(3), (s16)(layer_y(3) + 512));
}

static void speech_plates(void) {
    Order_Dir[67] = 8;
    set_order(67, 1, 10);
    effect_76_init(67);
    set_order(68, 1, 10);
    Order_Dir[68] = 4;
    effect_76_init(68);
}

// Button presses lower the scroll credit; the view's arrival starts the count.
static void NC_Cut_Sub(void) {
    if (Check_Auto_Cut() && Cut_Scroll > 0) Cut_Scroll--;
    // Next_Step is cleared when the scroll is set up and becomes nonzero from outside these steps
    // when the view has arrived.
    if (!Next_Step) return;
    SC_No[0]++;
    SC_No[1] = 0;
    Time_Stop = 0;
}

// Counts down to the last 9 frames, which fade the music out; a held button
// goes there at once where allowed.
static void fade_out_wait(bool cut) {
    // SC_No[2] tells the two parts apart. From 50 without a cut, 41 calls bring the count to 9 and
    // start the fade, and 9 more end the step.
    if (SC_No[2] == 0) {
        if (cut && Scene_Cut) S_Timer = 9;
        else S_Timer--;
        if (S_Timer > 9) return;
        SsBgmFadeOut(4096);
        SC_No[2] = 1;
        // Set again because the count may already have been lower; the fade then still gets its
        // full 9 frames.
        S_Timer = 9;
        return;
    }
    if (--S_Timer > 0) return;
    SC_No[0]++;
    SC_No[1] = SC_No[2] = 0;
}

// The chosen opponent is prepared at once; the rival and the boss wait
// longer for a speech.
static void choice_made(void) {
    SC_No[2] = 0;
    SC_No[1] = 1;
    // Queued before Setup_Next_Fighter, which works because confirm_em has already stored the
    // fighter.
    Push_LDREQ_Queue_Player(COM_id, My_char[COM_id & 1]);
    Setup_Next_Fighter();
    if (VS_Index[Player_id & 1] > 7) {
        S_Timer = 100;
        SC_No[1] = 2;
    } else {
        S_Timer = 50;
    }
}

// --- Mode 5 -----------------------------------------------------------------

static void Next_CPU_1st(void) {
    s16 p = Player_id & 1;
    SC_No[0]++;
    setup_layer3_scroll();
    // Must come before Setup_Regular_OBJ, which draws the plates from the list made here.
    Setup_EM_List(p);
    Select_Timer = 0x20;
    if (VS_Index[p]) {
        Setup_History_OBJ();
        Setup_Next_Stage(VS_Index[p] == 9 ? 59 : 58);
    } else {
        effect_A9_init(32, 0, 0, 0);
    }
    Setup_Regular_OBJ(p);
    Moving_Plate[p] = 0;
    // The winner's bust plate is still up only when coming from the winner.
    if (G_No[1] == 5) {
        Sound_SE(57);
        set_order(56, 3, 1);
    }
    Time_Stop = 1;
    Unit_Of_Timer = 50;
    effect_A5_init();
    announcer_event();
    Next_Step = 0;
    Suicide[2] = 1;
    Cut_Scroll = 2;
    effect_58_init(13, 1, 3);
    effect_58_init(16, 5, 2);
}

static void Next_CPU_2nd(void) { NC_Cut_Sub(); }

static void Next_CPU_3rd(void) {
    s16 p = Player_id & 1;
    switch (SC_No[1]) {
    case 0:
        Sel_CPU_Sub(p, new_presses(p));
        if (Sel_EM_Complete[p]) choice_made();
        break;
    case 1: fade_out_wait(false); break;
    case 2:
        // From 100 this waits 30 frames before it decides. Without a speech the remaining 70 run
        // through the fade wait.
        if (--S_Timer != 70) break;
        if (Check_EM_Speech() == 0) {
            SC_No[1] = 3;
        } else {
            // In the table of Next_CPU, step 4 is Next_CPU_5th, the variant with the speech.
            SC_No[0] = 4;
            SC_No[1] = 0;
        }
        SC_No[2] = 0;
        break;
    default: fade_out_wait(true); break;
    }
}

static void Next_CPU_4th_0_Sub(void) {
    FadeIn(0, 4, 1);
    SC_No[1] = 1;
    Forbid_Break = 0;
    bgPalCodeOffset[0] = 144;
    Sound_SE(51);
    S_Timer = 178;
    Exit_Timer = 2;
    vs_background();
    Setup_VS_OBJ(0);
    Suicide[0] = 1;
    FadeInit();
}

// The VS picture fades in from white and stays; a held button ends it.
static bool vs_picture(void) {
    switch (SC_No[1]) {
    case 1:
        // The fade is started again for two calls before its result counts; S_Timer does not run
        // during these.
        FadeIn(0, 4, 1);
        if (--Exit_Timer <= 0) SC_No[1] = 2;
        return false;
    case 2:
        S_Timer--;
        if (!FadeIn(0, 4, 1)) return false;
        SC_No[1] = 3;
        if (S_Timer < 1) S_Timer = 1;
        return false;
    default:
        if (!Scene_Cut && --S_Timer > 0) return false;
        // Keeps the picture finished: further calls return true again, which Next_Bonus_3rd relies
        // on while it waits for the load.
        S_Timer = 0;
        return true;
    }
}

static void Next_CPU_4th(void) {
    if (SC_No[1] == 0) {
        FadeInit();
        Next_CPU_4th_0_Sub();
        return;
    }
    if (!vs_picture()) return;
    // Step 10 waits for the loads in both tables that use this function, with result 1 in Next_CPU
    // and 2 in After_Bonus.
    SC_No[0] = 10;
    SC_No[1] = 0;
}

// Covers the screen, swaps the view behind the cover, uncovers it for the speech, then flashes to
// the VS picture. SC_No[1] counts these stages.
static void Next_CPU_5th(void) {
    s16 p = Player_id & 1;
    switch (SC_No[1]) {
    case 0:
        SC_No[1] = 1;
        Switch_Screen_Init();
        break;
    case 1:
        if (!Switch_Screen(1)) break;
        SC_No[1] = 2;
        Cover_Timer = 9;
        break;
    case 2:
        Switch_Screen(1);
        SC_No[1] = 3;
        bgPalCodeOffset[0] = 144;
        vs_background();
        Setup_VS_OBJ(1);
        Suicide[0] = 1;
        Next_Step = 0;
        speech_plates();
        break;
    case 3:
        Switch_Screen(1);
        if (--Cover_Timer > 0) break;
        SC_No[1] = 4;
        Switch_Screen_Init();
        break;
    case 4:
        if (!Switch_Screen_Revival(1)) break;
        SC_No[1] = 5;
        Forbid_Break = 0;
        break;
    case 5:
        // The speech reports its end with a negative Next_Step, which is why the value was cleared
        // when the plates were made.
        if (Next_Step >= 0) break;
        SC_No[1] = 6;
        S_Timer = 8;
        SsBgmFadeOut(4096);
        break;
    case 6:
        if (--S_Timer > 0) break;
        FadeInit();
        FadeIn(0, 4, 1);
        SC_No[1] = 7;
        Forbid_Break = 0;
        Suicide[3] = 1;
        effect_43_init(1, 0);
        Sound_SE(51);
        S_Timer = 178;
        break;
    case 7:
        S_Timer--;
        if (!FadeIn(0, 4, 1)) break;
        SC_No[1] = 8;
        if (S_Timer < 1) S_Timer = 1;
        // Marked only after the fade, so a speech that was broken off earlier can be shown again.
        Introduce_Boss[p][(VS_Index[p] - 8) & 1] |= 1;
        break;
    default:
        if (!Scene_Cut && --S_Timer > 0) break;
        SC_No[0] = 10;
        SC_No[1] = 0;
        break;
    }
}

// run_screen clears the result before each step, so this 1 is set anew in each call.
static void Next_CPU_6th(void) { SEL_CPU_X = 1; }

// No step of the table leads here; the counter has to be set to 6 to enter the bonus screens.
static void Next_Bonus_1st(void) {
    SC_No[0]++;
    setup_layer3_scroll();
    Setup_History_OBJ();
    Setup_Next_Stage(60);
    Sound_SE(57);
    set_order(56, 3, 1);
    announcer_event();
    Suicide[2] = 1;
    Next_Step = 0;
    Cut_Scroll = 2;
    effect_58_init(13, 1, 3);
    effect_58_init(16, 5, 2);
}

static void Next_Bonus_2nd(void) {
    if (SC_No[1] != 0) {
        fade_out_wait(true);
        return;
    }
    if (Check_Auto_Cut() && Cut_Scroll > 0) Cut_Scroll--;
    if (!Next_Step) return;
    SC_No[1] = 1;
    SC_No[2] = 0;
    S_Timer = 90;
    effect_58_init(6, 5, 160);
}

// The VS picture shows the bonus stage in place of the opponent.
static void Next_Bonus_3rd(void) {
    if (SC_No[1] == 0) {
        // The stage number replaces the fighter number only after Check_Bonus_Stage has queued the
        // real fighter.
        My_char[COM_id & 1] = Bonus_Type;
        Next_CPU_4th_0_Sub();
        return;
    }
    if (!vs_picture()) return;
    if (!Check_PL_Load()) return;
    SC_No[0] = 11;
    SC_No[1] = 0;
}

static void Next_Bonus_End(void) { SEL_CPU_X = 2; }

static bool loads_done(void) { return Check_PL_Load() && Check_LDREQ_Queue_BG(bg_w.stage) && adx_now_playend(); }

// Reports the result in the frame in which the fighter, the stage and the sound are all ready, and
// sets the step for a further call.
static void load_wait(u8 result, u8 next) {
    if (!loads_done()) return;
    SEL_CPU_X = result;
    init_omop();
    SC_No[0] = next;
}

static void Wait_Load_Complete(void) { load_wait(1, 5); }
static void Wait_Load_Complete2(void) { load_wait(2, 10); }
static void Wait_Load_Complete3(void) { load_wait(2, 7); }

// --- The first choice on the player-select screen ----------------------------

static void Select_CPU_1st(void) {
    s16 p = Player_id & 1;
    SC_No[0]++;
    setup_layer3_scroll();
    Setup_EM_List(p);
    Select_Timer = 0x20;
    Time_Stop = 1;
    Unit_Of_Timer = 50;
    if (VS_Index[p] == 0) {
        effect_A9_init(32, 0, 0, 1);
        // Replaces the normal scroll speed for the very first choice, so it must come after
        // setup_layer3_scroll.
        set_scroll_speed(0xA0000, 0x18000);
    } else {
        Setup_History_OBJ();
        Setup_Next_Stage(VS_Index[p] == 9 ? 59 : 58);
        effect_76_init(66);
        set_order(66, 3, 1);
    }
    Setup_Regular_OBJ(p);
    Moving_Plate[p] = 0;
    // Asks early for the speech file that Select_CPU_3rd waits for.
    if (VS_Index[p] > 7) Push_LDREQ_Queue_Direct(9, 2);
}

// The select screen's plates of the human's side step aside.
static void Select_CPU_2nd(void) {
    if (SC_No[1] != 0) {
        NC_Cut_Sub();
        return;
    }
    SC_No[1] = 1;
    // Picks the side, which gives the slots 13, 25 and 31 or 14, 26 and 32.
    s16 a = Aborigine & 1;
    for (s16 slot : {13, 25, 31}) set_order((s16)(slot + a), 5, 1);
    set_order(37, 4, 1);
    announcer_event();
    Next_Step = 0;
    Cut_Scroll = 2;
    effect_58_init(12, 1, 3);
}

static void Select_CPU_3rd(void) {
    s16 p = Player_id & 1;
    s16 c = COM_id & 1;
    switch (SC_No[1]) {
    case 0: {
        // With Demo_Flag at 0 the input comes from the demo data instead of the pad.
        u16 sw = Demo_Flag ? new_presses(p) : Check_Demo_Data(p);
        Sel_CPU_Sub(p, sw);
        if (Sel_EM_Complete[p]) choice_made();
        break;
    }
    case 1:
        if (--S_Timer <= 0) SC_No[1] = 4;
        break;
    case 2:
        // A late speech file lets the count run on, so the next wait is over
        // at once.
        S_Timer--;
        if (S_Timer <= 50 && Check_LDREQ_Queue_Direct(9)) SC_No[1] = 3;
        break;
    case 3:
        if (Scene_Cut || --S_Timer <= 0) SC_No[1] = 4;
        break;
    case 4:
        // The normal way on is step 6; a pending speech changes it to 5 below.
        SC_No[1] = 6;
        set_order((s16)(11 + p), 4, 5);
        effect_38_init(c, (s16)(c + 11), My_char[c], 1, 2);
        set_order((s16)(11 + c), 1, 1);
        // The opponent's super art is shown only when it stands for a single choice, and not for
        // fighter 0.
        if (!check_use_all_SA() && !check_without_SA() && EM_id != 0) {
            effect_98_init(c, (s16)(c + 40), Super_Arts[c], 2);
            set_order((s16)(40 + c), 1, 1);
        }
        effect_75_init(42, 3, 2);
        Order[42] = 3;
        Order_Dir[42] = 3;
        Order_Timer[42] = 1;
        Target_BG_X[3] = (s16)(layer_x(3) + 480);
        Offset_BG_X[3] = 0;
        if (VS_Index[p] > 7 && Check_EM_Speech()) {
            speech_plates();
            SC_No[1] = 5;
        }
        Next_Step = 0;
        Cut_Scroll = 2;
        set_scroll_speed(0x200000, 0x18000);
        effect_58_init(12, 1, 3);
        break;
    case 5:
        if (Next_Step >= 0) break;
        SC_No[1] = 7;
        S_Timer = 20;
        Introduce_Boss[p][(VS_Index[p] - 8) & 1] = 1;
        break;
    case 6:
        if (!(Next_Step & 1)) break;
        SC_No[1] = 7;
        S_Timer = 20;
        break;
    default: fade_out_wait(true); break;
    }
}

static void Select_CPU_4th(void) {
    SEL_CPU_X = 1;
    Next_Step = 1;
    init_omop();
}

// --- After a bonus stage (mode 10) and the special challenger (mode 11) ------

static void After_Bonus_1st(void) {
    Switch_Screen(0);
    SC_No[0]++;
    // Counts the frames under cover; After_Bonus_2nd and Next_VREM_2nd both use it up.
    Cover_Timer = 23;
    All_Clear_Suicide();
    System_all_clear_Level_B();
    base_y_pos = 40;
    bg_etc_write(2);
    Setup_Virtual_BG(0, 256, 0);
    Setup_BG(2, 768, 0);
    Setup_BG(1, 512, 0);
    Setup_BG(3, 704, 0);
    for (int i = 0; i < 4; i++) Unsubstantial_BG[i] = 1;
}

static void After_Bonus_2nd(void) {
    switch (SC_No[1]) {
    case 0:
        Switch_Screen(0);
        Purge_mmtm_area(7);
        Purge_com_player_from_mm();
        Make_texcash_of_list(7);
        SC_No[1] = 1;
        for (s16 slot : {55, 56}) {
            effect_76_init(slot);
            set_order(slot, 3, 1);
        }
        // Falling through lets the first frame count as well, so the cover lasts 23 frames in all.
        [[fallthrough]];
    case 1:
        Switch_Screen(1);
        if (--Cover_Timer > 0) break;
        SC_No[1] = 2;
        Clear_Flash_No();
        Switch_Screen_Init();
        break;
    default:
        if (!Switch_Screen_Revival(1)) break;
        SC_No[0]++;
        SC_No[1] = 0;
        S_Timer = 30;
        Sound_SE(57);
        Forbid_Break = 0;
        Ignore_Entry[LOSER & 1] = 0;
        break;
    }
}

static void Next_VREM_1st(void) {
    After_Bonus_1st();
    Setup_ID();
    // Set after the shared clean-up and before Setup_Next_Fighter, which takes the special
    // challenger's stage from VREM_Country for this number.
    EM_id = 17;
    Setup_Next_Fighter();
    Purge_mmtm_area(8);
    Purge_com_player_from_mm();
    Make_texcash_of_list(7);
    Push_LDREQ_Queue_Player(COM_id, 17);
}

static void Next_VREM_2nd(void) {
    if (SC_No[1] == 0) SC_No[1] = 1;
    switch (SC_No[1]) {
    case 1:
        Switch_Screen(0);
        // The new picture is built 18 frames into the cover, leaving 5 frames before it is lifted.
        if (--Cover_Timer != 5) break;
        SC_No[1] = 2;
        effect_work_quick_init();
        Setup_BG(0, (s16)(layer_x(0) + 512), layer_y(0));
        Setup_VS_OBJ(1);
        break;
    case 2:
        Switch_Screen(0);
        if (--Cover_Timer > 0) break;
        SC_No[1] = 3;
        Clear_Flash_No();
        Switch_Screen_Init();
        break;
    default:
        if (!Switch_Screen_Revival(1)) break;
        SC_No[0]++;
        SC_No[1] = 0;
        S_Timer = 10;
        Forbid_Break = 0;
        Ignore_Entry[LOSER & 1] = 0;
        break;
    }
}

static void Next_VREM_3rd(void) {
    switch (SC_No[1]) {
    case 0:
        if (--S_Timer <= 0) SC_No[1] = 1;
        break;
    case 1:
        FadeInit();
        FadeIn(0, 4, 1);
        SC_No[1] = 2;
        Forbid_Break = 0;
        effect_43_init(1, 0);
        bgPalCodeOffset[0] = 144;
        Sound_SE(51);
        S_Timer = 180;
        effect_58_init(15, 5, 0);
        break;
    case 2:
        S_Timer--;
        if (!FadeIn(0, 4, 1)) break;
        SC_No[1] = 3;
        // A fade that outlasts the count still leaves one frame of the picture.
        if (S_Timer < 1) S_Timer = 1;
        break;
    default:
        if (!Scene_Cut && --S_Timer > 0) break;
        SC_No[0]++;
        SC_No[1] = 0;
        break;
    }
}

// --- The drivers -------------------------------------------------------------

typedef void (*SC_STEP)(void);

static const SC_STEP Next_CPU_Jmp_Tbl[12] = {
    Next_CPU_1st,   Next_CPU_2nd,   Next_CPU_3rd,   Next_CPU_4th,       Next_CPU_5th,        Next_CPU_6th,
    Next_Bonus_1st, Next_Bonus_2nd, Next_Bonus_3rd, Next_Bonus_End, Wait_Load_Complete, Wait_Load_Complete2,
};
static const SC_STEP Select_CPU_Jmp_Tbl[4] = {Select_CPU_1st, Select_CPU_2nd, Select_CPU_3rd, Select_CPU_4th};
static const SC_STEP Next_VREM_Jmp_Tbl[6] = {Next_VREM_1st,      Next_VREM_2nd,      Next_VREM_3rd,
                                             Wait_Load_Complete, Wait_Load_Complete, Next_CPU_6th};
// Steps 2 to 5 are the normal choice moved down by two, so the steps it shares go on by adding 1
// and fit both tables.
static const SC_STEP After_Bonus_Jmp_Tbl[11] = {
    After_Bonus_1st,     After_Bonus_2nd, Next_CPU_1st,   Next_CPU_2nd,   Next_CPU_3rd,       Next_CPU_4th,
    Wait_Load_Complete2, Next_Bonus_End,  Next_Bonus_End, Next_Bonus_End, Wait_Load_Complete3,
};

// A step past the table's end does nothing; the result stays 0.
static s32 run_screen(const SC_STEP *table, u8 steps, bool cut) {
    // While a new player breaks in, the screens stand still and report 0.
    if (Break_Into) return 0;
    SEL_CPU_X = 0;
    if (cut) Scene_Cut = (u8)Cut_Cut_Cut();
    if (SC_No[0] < steps) table[SC_No[0]]();
    // Cleared after the step, so a run-out timer is seen by one step only.
    Time_Over = 0;
    return SEL_CPU_X;
}

s32 Next_CPU(void) { return run_screen(Next_CPU_Jmp_Tbl, 12, true); }
// Passing false leaves Scene_Cut as other code set it.
s32 Select_CPU_First(void) { return run_screen(Select_CPU_Jmp_Tbl, 4, false); }
s32 Next_VREM(void) { return run_screen(Next_VREM_Jmp_Tbl, 6, true); }
s32 After_Bonus(void) { return run_screen(After_Bonus_Jmp_Tbl, 11, true); }
