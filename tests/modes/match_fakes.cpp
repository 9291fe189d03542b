#include "match_fakes.h"

#include <string.h>

#include "CPU.h"
#include "Game.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "TASK.h"
#include "host/ks_input.h"
#include "menu.h"
#include "modes_fakes.h"

int g_match_end_frame;
int g_menu_close_after;
int g_pauses_seen;
static int s_menu_frames;

void match_reset(void) {
    g_match_end_frame = 0;
    g_menu_close_after = 0;
    g_pauses_seen = 0;
    match_reset_game();
}

void match_reset_game(void) {
    s_menu_frames = 0;
    fakes_reset();
    g_default_answer["Check_LDREQ_Clear"] = 1;
    g_default_answer["WipeOut"] = 1;
    g_default_answer["WipeIn"] = 1;
    Game_Data_Init();
    Process_Counter = 1;
    Interface_Type[0] = Interface_Type[1] = 2;
}

// Each fighter moves by its word (a human's through the button assignment,
// without the start and back bits), and draws from the table random numbers;
// a CPU fighter's word comes from its own random sequence, the clock and the
// difficulty. Fighters stand still while the game is paused.
void Player_control(void) {
    if (Game_pause == 0x81) return;
    for (s16 s = 0; s < 2; s++) {
        WORK *w = &plw[s].wu;
        u16 word;
        if (w->operator_) {
            word = Convert_User_Setting(s) & 0x0FFF;
        } else {
            word = (u16)((random_16_com() * 0x111 + Control_Time + save_w[Present_Mode].Difficulty) & 0x0FFF);
            CPU_Rec[s] = 1;
        }
        w->xyz[0].cal += (s32)(word & 0xF) * 0x1234 + random_16() * 77;
        w->xyz[1].cal ^= (s32)(word << 8) | random_32();
        if (word & 0x0770) w->vital_new = (s16)(w->vital_new - (random_16_ex() & 3));
        w->cg_number = (u16)(word ^ (u16)random_32_ex());
        w->routine_no[1] = (s8)(word & 7);
    }
}

s32 Game_Management(void) {
    Allow_a_battle_f = 1;
    if (Game_timer >= g_match_end_frame) {
        G_No[0] = 2;
        G_No[1] = 3;
        G_No[2] = 0;
        G_No[3] = 0;
    }
    return 0;
}

s16 Wait_Seek_Time(void) { return 1; }

// The pause menu: closed after its frames (the pause task then resumes play).
void Menu_Task(_TASK *task_ptr) {
    if (task_ptr->r_no[0] == 13) return;  // the end-of-replay menu stays up
    if (s_menu_frames++ == 0 && Game_pause == 0x81) g_pauses_seen++;
    if (s_menu_frames >= g_menu_close_after) {
        Exit_Menu = 1;
        s_menu_frames = 0;
    }
}
