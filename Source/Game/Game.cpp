// The game task (slot 5): the mode state machine and the fixed order of one
// battle frame. Each frame it runs its logic Process_Counter times and draws
// only on the last pass.
#include "Game.h"
#include "appear.h"
#include <string.h>
#include "CPU.h"
#include "DEMO.h"
#include "EFFECT.h"
#include "ENDING.h"
#include "Entry.h"
#include "Flash_LP.h"
#include "Grade.h"
#include "HITCHECK.h"
#include "MORLOGO.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "OPENING.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "PulPul.h"
#include "RANKING.h"
#include "RESET.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "TATE00.h"
#include "TITLE.h"
#include "VITAL.h"
#include "Win.h"
#include "bg.h"
#include "cmb_win.h"
#include "color_ram.h"
#include "count.h"
#include "eff35.h"
#include "eff58.h"
#include "effj2.h"
#include "host/ks_input.h"
#include "host/ks_shim.h"
#include "host/ks_system.h"
#include "host/store/ks_save.h"
#include "OBJPOS.h"
#include "ldreq.h"
#include "menu.h"
#include "njdp2d.h"
#include "ramcnt.h"
#include "sc_sub.h"
#include "se.h"
#include "sel_pl.h"
#include "seqs.h"
#include "sound.h"
#include "spgauge.h"
#include "stun.h"
#include "texcash.h"

// Runs the game as nested steps: G_No[0] picks the level, G_No[1] the phase, G_No[2] the step
// within it and G_No[3] a finer one. A typical phase plays its scene, starts a screen wipe, keeps
// the scene going until the wipe has covered it, and then writes the next phase. G_No and E_No are
// mostly written as a pair, because the entry task follows its own phase number and must match the
// scene. Timers such as G_Timer and Cover_Timer are shared between phases, so a step sets them
// before it hands over.
enum {
    SLOT_INIT = 0,
    SLOT_ENTRY = 1,
    SLOT_MENU = 3,
    SLOT_PAUSE = 4,
    SLOT_SAVER = 6,
    PAUSED = 0x81,
    IDLE_LIMIT = 1799,
    CREDIT_CLOCK = 481,
    ATTRACT_CLOCK = 2048,
};

// Step arrays are written as one 32-bit word.
static void set4(u8 *steps, u8 a, u8 b, u8 c, u8 d) {
    steps[0] = a;
    steps[1] = b;
    steps[2] = c;
    steps[3] = d;
}

// Both records of who controls a side are written together; other code reads either one.
static void make_side(int side, s8 human) {
    plw[side].wu.operator_ = (u8)human;
    Operator_Status[side] = human;
}

// Clears the finer step as well, so that the next step starts from its beginning.
static void next_step(void) {
    G_No[2] += 1;
    G_No[3] = 0;
}

// ---------------------------------------------------------------------------
// Level 0: the automatic load wait and the attract loop.

static void Wait_Auto_Load(_TASK *task_ptr) {
    (void)task_ptr;
    Basic_Sub();
    BG_Draw_System();
    bg_pos_hosei_sub2(0);
    Bg_Family_Set_appoint(0);
    BG_move_Ex(0);
}

// Enters the attract loop at its step 1, the logo, and so repeats the resets of step 0 here.
// G_No[3] is not written: Ck_Coin takes a non-zero value as a join already under way, so the
// caller must arrive with 0.
static void Next_Demo_Loop(void) {
    G_No[0] = 1;
    G_No[1] = 1;
    G_No[2] = 0;
    memset(D_No, 0, sizeof D_No);
    // Phase 0 with blink step 99, which keeps the start prompt hidden.
    set4(E_No, 0, 99, 0, 0);
    Demo_PL_Index = Demo_Stage_Index = Select_Demo_Index = 0;
    Demo_Flag = 0;
    Present_Mode = 0;
    Game_pause = 0;
    Play_Mode = 0;
    Replay_Status[0] = Replay_Status[1] = 0;
    System_all_clear_Level_B();
    Purge_mmtm_area(6);
}

static void Loop_Demo_Sub(void) {
    G_No[1] += 1;
    G_No[2] = 0;
    memset(D_No, 0, sizeof D_No);
    // Starts the blinking start prompt for the next part of the loop.
    E_No[1] = 1;
    Play_Game = 0;
    pulpul_stop();
    pp_operator_check_flag(1);
}

// G_No[3] is 0 until someone joins. The join then waits, with the picture toned down, for the
// loader to break off, and the title is set up after that. A negative side means nobody has
// pressed.
static void Ck_Coin(void) {
    if (G_No[3] == 0) {
        s32 side = xb_GetJoiningPlayer();
        if (side < 0) return;
        ToneDown(255, 0);
        Request_LDREQ_Break();
        G_No[3] = 1;
        make_side(side & 1, 1);
        make_side((side & 1) ^ 1, 0);
        Champion = (s8)(side & 1);
        return;
    }
    ToneDown(255, 0);
    if (Check_LDREQ_Break() == 1) return;
    Next_Title_Sub();
}

// The loop runs logo, title, demo, ranking, demo, ranking, and returns to the logo. Each part is
// called until it gives non-zero, and the prompt row and ranking type for the following part are
// set on the way out.
static void attract_step(void) {
    switch (G_No[1]) {
    case 0:
        G_No[3] = 0;
        memset(D_No, 0, sizeof D_No);
        G_No[1] = 1;
        G_No[2] = 0;
        E_No[1] = 99;
        Demo_PL_Index = Demo_Stage_Index = Select_Demo_Index = 0;
        Insert_Y = 23;
        Demo_Flag = 0;
        Play_Mode = 0;
        Replay_Status[0] = Replay_Status[1] = 0;
        Present_Mode = 0;
        title_tex_flag = 0;
        Reset_Bootrom = 0;
        break;
    case 1:
        Basic_Sub();
        if (MORVAN_Logo() == 0) break;
        Loop_Demo_Sub();
        E_No[1] = 2;
        Insert_Y = 23;
        // With the step at 2 and one frame left, the prompt shows once and is then hidden for 29
        // frames before its regular blink.
        E_Timer = 1;
        break;
    case 2:
        Basic_Sub();
        if (Title() == 0) break;
        Loop_Demo_Sub();
        D_No[0] = 1;
        Insert_Y = 17;
        break;
    case 3:
        if (Play_Demo() == 0) break;
        Switch_Screen(1);
        Loop_Demo_Sub();
        Rank_Type = 0;
        Demo_Type = 0;
        SsAllNoteOff();
        break;
    case 4:
        Basic_Sub();
        if (Ranking() == 0) break;
        Switch_Screen(1);
        Loop_Demo_Sub();
        break;
    case 5:
        if (Play_Demo() == 0) break;
        Loop_Demo_Sub();
        Demo_Type = 1;
        // Rank_Type is five times the table number, so this ranking shows table 1 where the
        // earlier one showed table 0.
        Rank_Type = 5;
        SsAllNoteOff();
        break;
    case 6:
        Basic_Sub();
        if (Ranking() == 0) break;
        Switch_Screen(1);
        Loop_Demo_Sub();
        System_all_clear_Level_B();
        Purge_mmtm_area(6);
        G_No[1] = 1;
        Game_pause = 0;
        E_No[1] = 99;
        break;
    // Reached with step 99 after a game over. The screen stays covered until Cover_Timer has run
    // down, and then the loop starts afresh.
    default:
        Switch_Screen(1);
        Cover_Timer -= 1;
        if (Cover_Timer <= 0) Next_Demo_Loop();
        break;
    }
}

static void Loop_Demo(_TASK *task_ptr) {
    (void)task_ptr;
    Ck_Coin();
    // Ck_Coin may just have moved to the title, and an attract step would then act on the title's
    // step numbers.
    if (G_No[0] != 1) return;
    attract_step();
}

// Brings the game back to the state before anyone has chosen a fighter: requests, stocks, ranks
// and both sides' personal data and grades. Next_Title_Sub sets Demo_Flag first, so a real game
// gets CREDIT_CLOCK.
void Before_Select_Sub(void) {
    Request_G_No = 0;
    Request_E_No = 0;
    Allow_a_battle_f = 0;
    Bonus_Type = 0;
    Control_Time = Demo_Flag ? CREDIT_CLOCK : ATTRACT_CLOCK;
    Super_Arts[0] = Super_Arts[1] = 0;
    Exec_Wipe = 0;
    Fade_Flag = 0;
    Stock_Com_Color[0] = Stock_Com_Color[1] = -1;
    Stock_Com_Arts[0] = Stock_Com_Arts[1] = -1;
    Bonus_Game_Flag = 0;
    Combo_Demo_Flag = 0;
    memset(paring_counter, 0, sizeof paring_counter);
    memset(paring_bonus_r, 0, sizeof paring_bonus_r);
    Clear_Disp_Ranking(0);
    Clear_Disp_Ranking(1);
    for (s16 side = 0; side < 2; side++) {
        Clear_Personal_Data(side);
        grade_check_work_1st_init(side, 0);
        grade_check_work_1st_init(side, 1);
    }
    Round_Level = 3;
    Player_Number = -1;
    Last_Player_id = -1;
    Time_in_Time = 60;
    if (Mode_Type != 2) {
        // Takes the starting places from the running timer: a timer of 200 gives 200 & 63 = 8 and
        // 200 & 127 = 72. Mode 2 keeps the values it has.
        Random_ix16 = (s16)(system_timer & 63);
        Random_ix32 = (s16)(system_timer & 127);
    }
}

void Next_Title_Sub(void) {
    if (G_No[1] != 99) SsAllNoteOff();
    // Has to be tested before Demo_Flag is set to 1 below, so the request is made when coming from
    // the attract loop.
    if (Demo_Flag == 0) SsRequest(106);
    TexRelease(600);
    TexRelease_OP();
    System_all_clear_Level_B();
    Purge_mmtm_area(6);
    set4(G_No, 2, 0, 0, 0);
    G_Timer = 0;
    vm_w.Connect[0] = 0;
    memset(D_No, 0, sizeof D_No);
    set4(E_No, 1, 0, 0, 0);
    set4(task[SLOT_INIT].r_no, 1, 0, 0, 0);
    Demo_Flag = 1;
    Game_pause = 0;
    judge_flag = 0;
    Pause_Down = 0;
    Disp_Attack_Data = 0;
    aurvin_flag = 0;
    End_Training = 0;
    Forbid_Reset = 0;
    Exec_Wipe = 0;
    Present_Mode = 1;
    Insert_Y = 23;
    Before_Select_Sub();
    // Comes last, when E_No and the flags the entry task reads have their starting values.
    cpReadyTask(SLOT_ENTRY, Entry_Task);
}

// ---------------------------------------------------------------------------
// Title (phase 0).

static void title_back_to_attract(void) {
    TexRelease(601);
    Next_Demo_Loop();
    effect_work_init();
}

static void Game0_0(void) {
    if (Title_At_a_Dash() == 0) return;
    G_No[2] = 1;
    SaveInit(0, 2);
}

// While SaveMove reports work, Pause keeps the entry task from reading a start press and the idle
// count is held at 0. Once the work is done, Request_G_No from the entry task leads on.
static void Game0_1(void) {
    Disp_Copyright();
    TITLE_Move(1);
    if (SaveMove() >= 1) {
        G_Timer = 0;
        Pause = 1;
        return;
    }
    Pause = 0;
    if (Request_G_No) G_No[2] = 2;
}

// The title is wiped, then a full fade keeps the screen dark while the textures are released and
// the caches rebuilt, one job per frame. The menu task starts when that is finished.
static void Game0_2(void) {
    switch (G_No[3]) {
    case 0:
        Disp_Copyright();
        TITLE_Move(1);
        Switch_Screen_Init();
        G_No[3] = 1;
        break;
    case 1:
        Disp_Copyright();
        TITLE_Move(1);
        if (Switch_Screen(1) == 0) break;
        Cover_Timer = 23;
        G_No[3] = 2;
        break;
    case 2:
        FadeOut(1, 255, 1);
        G_No[3] = 3;
        break;
    case 3:
        FadeOut(1, 255, 1);
        TexRelease(601);
        G_No[3] = 4;
        break;
    case 4:
        FadeOut(1, 255, 1);
        Purge_mmtm_area(2);
        Make_texcash_of_list(2);
        G_No[3] = 5;
        break;
    default:
        FadeOut(1, 255, 1);
        Sound_SE(65);
        // Phase 12 at step 0 does nothing but keep the background moving while the menus run.
        set4(G_No, G_No[0], 12, 0, 0);
        cpReadyTask(SLOT_MENU, Menu_Task);
        break;
    }
}

static void (*const title_steps[3])(void) = {Game0_0, Game0_1, Game0_2};

static void Game00(void) {
    if (G_No[2] < 3) title_steps[G_No[2]]();
    njSetBackColor(0, 0, 0);
    BG_Draw_System();
    Basic_Sub();
    G_Timer += 1;
    // The title gives up on frame 1800, about 30 seconds at 60 frames a second. The phase is
    // tested because title step 2 may have moved to the menus in this very call, and its new phase
    // must not be overwritten.
    if (G_Timer <= IDLE_LIMIT || G_No[1] == 12) return;
    // Once start has begun the exit to the menus, the press is kept: the
    // title going back to the attract loop in the middle of the exit's wipe
    // would leave the exit's step behind, which reads there as a join and
    // brings the title back without the menus.
    if (G_No[2] == 2) return;
    title_back_to_attract();
}

// ---------------------------------------------------------------------------
// Player select (phase 1).

void Game01_Sub(void) {
    Disp_Cockpit = 0;
    Stop_Update_Score = 0;
    vital_cont_init();
    count_cont_init(0);
    // Score[side][0] is left alone: it carries over from fight to fight, and a break-in may put it
    // back to the stage's stored value.
    for (int side = 0; side < 2; side++) Score[side][1] = Score[side][2] = 0;
    PL_Wins[0] = PL_Wins[1] = 0;
    combo_cont_init();
    Clear_Win_Type();
    // Makes the lamp blink start again from its first colour.
    Lamp_No = 0;
    set_kizetsu_status(0);
    set_kizetsu_status(1);
    set_super_arts_status(0);
    set_super_arts_status(1);
    if (Demo_Flag && sag_ikinari_max()) spgauge_cont_init();
    else spgauge_cont_demo_init();
    stngauge_cont_init();
}

// Steps 0 and 1 hold the screen covered while the old scene is cleared, step 2 runs the selection,
// and the last one wipes it away and sets up the fight.
void Game01(void) {
    if (xb_NetSync_IsDone() == 0 && xb_GetOnlineFlag()) {
        xb_NetSync_Step();
        if (xb_NetSync_CheckPlayers() == 0) return;
    }
    BG_Draw_System();
    Basic_Sub();
    Setup_Play_Type();
    switch (G_No[2]) {
    case 0:
        Switch_Screen(1);
        next_step();
        memset(S_No, 0, sizeof S_No);
        xb_ReleaseScreenTextures();
        SsBgmHalfVolume(0);
        Sound_SE(Mode_Type == 0 ? 53 : 66);
        Break_Into = 0;
        Stop_Combo = 0;
        if (Mode_Type == 2 && xb_GetOnlineFlag()) {
            All_Clear_Random_ix();
            All_Clear_Timer();
        } else {
            Random_ix32 = (s16)(Interrupt_Timer & 0xFFFF);
            Random_ix32_ex = (s16)(Interrupt_Timer & 0xFFFF);
        }
        init_slow_flag();
        System_all_clear_Level_B();
        pulpul_stop();
        init_pulpul_work();
        break;
    case 1:
        Switch_Screen(1);
        next_step();
        break;
    case 2:
        if (Select_Player() == 0) break;
        next_step();
        Bonus_Game_Flag = 0;
        Switch_Screen_Init();
        break;
    default:
        // The selection keeps running under the wipe so that the picture does not freeze before it
        // is covered.
        Select_Player();
        if (Switch_Screen(0) == 0) break;
        Game01_Sub();
        Cover_Timer = 5;
        appear_type = 1;
        set_hitmark_color();
        Purge_texcash_of_list(3);
        Make_texcash_of_list(3);
        // Set for a real game and 0 in the attract loop. The attract side gives both fighters to
        // the computer, stops the operating clock and leaves the phase numbers alone.
        if (Demo_Flag) {
            set4(G_No, 2, 2, 0, 0);
            set4(E_No, 4, 0, 0, 0);
            for (int side = 0; side < 2; side++)
                if (plw[side].wu.operator_) Sel_Arts_Complete[side] = -1;
            // 1 when both sides are human, otherwise 0; Break_Into_05 tests it for 0.
            Play_Type = Operator_Status[0] && Operator_Status[1];
        } else {
            Demo_Time_Stop = 1;
            make_side(0, 0);
            make_side(1, 0);
            Play_Type = 0;
        }
        break;
    }
    BG_move();
}

// ---------------------------------------------------------------------------
// Battle (phase 2).

static void keep_grades(void) {
    for (s16 side = 0; side < 2; side++)
        Keep_Grade[side] = Win_Record[side] ? (u16)(grade_get_my_grade(side) + 1) : 0;
}

static void battle_reset_common(void) {
    Game_difficulty = 15;
    Game_pause = 0;
    Demo_Time_Stop = 0;
    memset(C_No, 0, sizeof C_No);
    // Counted down by Game2_3, so a fight runs its first 10 frames in that step before it reaches
    // the regular one.
    G_Timer = 10;
    Round_num = 0;
    keep_grades();
    Allow_a_battle_f = 0;
    Time_in_Time = 60;
    init_slow_flag();
}

static void battle_reset_fighters(void) {
    clear_hit_queue();
    memset(pcon_rno, 0, sizeof pcon_rno);
    ca_check_flag = 1;
    bg_work_clear();
    win_lose_work_clear();
}

// Sets Play_Mode and the starting state by mode. Mode 1 may give a side to the computer and stops
// the entry task, so nobody can break in, and then shares the clearing of random places and timers
// with mode 2. Mode 5 clears the timers but not the random places.
static void battle_modes_setup(void) {
    switch (Mode_Type) {
    case 0:
        Play_Mode = 0;
        Replay_Status[0] = Replay_Status[1] = 0;
        break;
    case 1:
        for (int side = 0; side < 2; side++)
            if (save_w[1].Partner_Type[side]) make_side(side, 0);
        cpExitTask(SLOT_ENTRY);
        [[fallthrough]];
    case 2:
        Play_Mode = 1;
        All_Clear_Random_ix();
        All_Clear_Timer();
        if (xb_GetOnlineFlag() == 0) All_Clear_ETC();
        break;
    case 5:
        Play_Mode = 3;
        All_Clear_Timer();
        break;
    default:
        break;
    }
}

// First step of a battle. It waits under a covered screen until the loader is clear, resets the
// fight and goes on through steps 6 and 3 to step 1.
static void Game2_0(void) {
    BG_Draw_System();
    Switch_Screen(0);
    if (Check_LDREQ_Clear() == 0) return;
    // The player select lowered the music; the fight plays at full volume.
    SsBgmHalfVolume(0);
    System_all_clear_Level_B();
    battle_modes_setup();
    Check_Replay();
    // Comes after the mode setup and the replay check, so that an attract fight overrides the play
    // mode they may have set.
    if (Demo_Flag == 0) {
        Play_Mode = 0;
        Replay_Status[0] = Replay_Status[1] = 0;
    }
    battle_reset_common();
    battle_reset_fighters();
    G_No[2] = 6;
}

// The operating clock: one step a second of fighting, held at the limit.
static void Time_Control(void) {
    // The clock stands still outside the fight proper, in attract fights, in bonus games and while
    // paused.
    if (Allow_a_battle_f == 0 || Demo_Time_Stop || Bonus_Game_Flag || Game_pause == PAUSED) return;
    if (Control_Time >= Limit_Time) {
        Control_Time = Limit_Time;
        return;
    }
    // Counts 60 passes to one step of the clock, so a credit starting at 481 reaches 482 after 60
    // counted passes.
    Time_in_Time -= 1;
    if (Time_in_Time > 0) return;
    Time_in_Time = 60;
    Control_Time += 1;
}

static void battle_hud(void) {
    count_cont_main();
    // The clock is moved along with the display, so it stops whenever Disp_Cockpit is off.
    Time_Control();
    vital_cont_main();
    player_face();
    player_name();
    combo_cont_main();
    stngauge_cont_main();
    spgauge_cont_main();
    Sa_frame_Write();
    Score_Sub();
    Flash_Lamp();
    if (omop_cockpit) Disp_Win_Record();
}

// One battle pass. The order matters: the fighters move, the match is judged, the picture is
// requested, and hits are checked last, on the final positions of the pass. What the check finds
// is therefore met by Player_control in the next pass.
static void Game2_1(void) {
    mpp_w.inGame = 1;
    // The rest of the pass still runs in a pause, but time does not move.
    if (Game_pause != PAUSED) Game_timer += 1;
    set_EXE_flag();
    Player_control();
    TATE00();
    Game_Management();
    BG_Draw_System();
    reqPlayerDraw();
    Basic_Sub_Ex();
    if (Disp_Cockpit) battle_hud();
    hit_check_main_process();
}

// Like Game2_0 but without choosing the play mode; it sets up gauges and win marks itself and also
// turns on the stage's background layers. It goes on through step 7.
static void Game2_2(void) {
    BG_Draw_System();
    Switch_Screen(0);
    if (Check_LDREQ_Clear() == 0) return;
    SsBgmHalfVolume(0);
    All_Clear_Timer();
    Check_Replay();
    battle_reset_common();
    Game_timer = 0;
    effect_work_quick_init();
    battle_reset_fighters();
    Game01_Sub();
    appear_type = 1;
    TATE00();
    s16 stage = bg_w.stage;
    // The table has rows for stages 0 to 21, so another number must not index it. Layers 0, 1 and
    // 2 become the bits 1, 2 and 4.
    if (stage >= 0 && stage < 22)
        for (int i = 0; i < 3; i++)
            if (stage_bgw_number[stage][i]) Bg_On_W((u16)(1 << i));
    // Stage 7 gets layer 2 whatever the table says.
    if (stage == 7) Bg_On_W(4);
    G_No[2] = 7;
}

// Runs complete battle passes until G_Timer is used up and then clears the prompt blinks.
static void Game2_3(void) {
    Game2_1();
    G_Timer -= 1;
    if (G_Timer > 0) return;
    G_No[2] = 1;
    Clear_Flash_No();
}

static void Game2_4(void) { BG_Draw_System(); }

// The first call resets for another round, and later calls run on as Game2_3. Wins, win marks and
// the super gauge are not reset here, unlike in Game01_Sub, so they carry over.
static void Game2_5(void) {
    if (G_No[3] != 0) {
        Game2_3();
        return;
    }
    Switch_Screen(0);
    G_No[3] = 1;
    Stop_Update_Score = 0;
    vital_cont_init();
    count_cont_init(0);
    stngauge_cont_init();
    stngauge_work_clear();
    combo_cont_init();
    count_cont_init(1);
    Score[0][2] = Score[1][2] = 0;
    Suicide[0] = 1;
    Game_pause = 0;
    memset(pcon_rno, 0, sizeof pcon_rno);
    appear_type = 0;
    erase_extra_plef_work();
    compel_bg_init_position();
    win_lose_work_clear();
    TATE00();
}

static void Game2_6(void) {
    BG_Draw_System();
    Switch_Screen(0);
    if (Wait_Seek_Time() == 0) return;
    G_No[2] = 3;
    // Places the scene before the first pass. Step 7 has no such call because Game2_2 has already
    // made it.
    TATE00();
}

static void Game2_7(void) {
    BG_Draw_System();
    Switch_Screen(0);
    if (Wait_Seek_Time() == 0) return;
    G_No[2] = 3;
}

static void (*const battle_steps[8])(void) = {Game2_0, Game2_1, Game2_2, Game2_3,
                                              Game2_4, Game2_5, Game2_6, Game2_7};

void Game02(void) {
    // Worked out before the step runs, so that the whole pass sees one value.
    Scene_Cut = (u8)Cut_Cut_Cut();
    if (G_No[2] < 8) battle_steps[G_No[2]]();
    BG_move_Ex(3);
}

// ---------------------------------------------------------------------------
// Winner (3) and loser (4).

static void after_replay_menu(void) {
    G_No[2] = 5;
    cpReadyTask(SLOT_MENU, Menu_Task);
    task[SLOT_MENU].r_no[0] = 8;
}

static void winner_scene_over(void) {
    switch (Mode_Type) {
    case 2:
        // Offline, mode 2 falls through and ends like mode 1: it notes the result and wipes
        // towards the menus.
        if (xb_GetOnlineFlag()) {
            G_No[1] = 13;
            G_No[2] = 0;
            return;
        }
        [[fallthrough]];
    case 1:
        next_step();
        Rep_Game_Infor[10].winner = (u8)Winner_id;
        Rep_Game_Infor[10].play_type = Country == 3 ? (Turbo ? 3 : 4) : 1;
        Switch_Screen_Init();
        return;
    case 5:
        after_replay_menu();
        return;
    default:
        break;
    }
    G_No[3] = 0;
    G_No[1] = 5;
    G_No[2] = 0;
    E_No[0] = 9;
    // A waiting special fight replaces the next opponent. It enters phase 11 at step 3, which
    // wipes the winner scene away before the new one starts.
    if (Battle_VREM[WINNER & 1]) set4(G_No, 2, 11, 3, 0);
    Cover_Timer = 24;
    // A beaten human side goes to the entry task's continue state while the winner plays on.
    if (Round_Operator[LOSER & 1]) set4(E_Number[LOSER & 1], 1, 0, 0, 0);
}

static void Game03(void) {
    BG_Draw_System();
    move_effect_work(4);
    move_effect_work(5);
    Play_Mode = 0;
    Replay_Status[0] = Replay_Status[1] = 0;
    switch (G_No[2]) {
    case 0:
        if (Winner_Scene()) winner_scene_over();
        break;
    case 1:
        if (Switch_Screen(1) == 0) break;
        next_step();
        // Puts the entry task at the title step that waits for the menus. Request_E_No must be
        // cleared with it, or an old request would be taken at once.
        set4(E_No, 1, 2, 2, 0);
        Request_E_No = 0;
        cpReadyTask(SLOT_MENU, Menu_Task);
        task[SLOT_MENU].r_no[0] = 0;
        task[SLOT_MENU].r_no[1] = 16;
        Cursor_Y_Pos[0][0] = Cursor_Y_Pos[1][0] = 0;
        G_Timer = 4;
        break;
    case 2:
        Switch_Screen(1);
        // Keeps the screen covered for four calls after the menu task has been started, and then
        // goes to the menu phase.
        G_Timer -= 1;
        if (G_Timer > 0) break;
        G_No[3] = 0;
        G_No[1] = 12;
        G_No[2] = 0;
        Cover_Timer = 10;
        break;
    default:
        break;
    }
    BG_move();
}

static void Game04(void) {
    BG_Draw_System();
    move_effect_work(4);
    move_effect_work(5);
    // When the loser scene ends, the continue scene, the entry phase and the loser's countdown
    // state are set in the same call, so that the countdown and its picture begin together.
    if (G_No[2] == 0 && Loser_Scene()) {
        if (Mode_Type == 5) {
            after_replay_menu();
        } else {
            G_No[3] = 0;
            G_No[1] = 7;
            G_No[2] = 0;
            set4(E_No, 7, 0, 0, 0);
            memset(Cont_No, 0, sizeof Cont_No);
            set4(E_Number[LOSER & 1], 1, 0, 0, 0);
        }
    }
    BG_move();
}

// ---------------------------------------------------------------------------
// Next opponent (5).

static void list3_caches(void) {
    Purge_texcash_of_list(3);
    Make_texcash_of_list(3);
}

static void Game05(void) {
    BG_Draw_System();
    Basic_Sub();
    Setup_Play_Type();
    switch (G_No[2]) {
    case 0:
        next_step();
        memset(SC_No, 0, sizeof SC_No);
        // A bonus stage starts the scene at its step 6.
        if (Check_Bonus_Stage()) SC_No[0] = 6;
        Stop_Combo = 0;
        init_slow_flag();
        pulpul_stop();
        break;
    case 1:
        if (Next_CPU() == 0) break;
        next_step();
        Switch_Screen_Init();
        break;
    default:
        Next_CPU();
        if (Switch_Screen(0) == 0) break;
        Cover_Timer = 24;
        list3_caches();
        // A bonus game skips the match setup, and phase 10 makes that call when it is over.
        if (Bonus_Type == 0) Game01_Sub();
        BGM_Stop();
        if (Bonus_Type) {
            set4(G_No, 2, 9, 0, 0);
            // Entry phase 4 serves the bonus game as well as a battle, so a second player can join
            // in either.
            set4(E_No, 4, 0, 0, 0);
        } else {
            G_No[0] = 2;
            G_No[1] = 2;
            G_No[2] = 0;
            set4(E_No, 4, 0, 0, 0);
            Bonus_Game_Flag = 0;
        }
        break;
    }
    BG_move();
}

// ---------------------------------------------------------------------------
// Game over (6) and the rankings after it.

s32 Check_Disp_Ranking(void) {
    for (int side = 0; side < 2; side++) {
        for (int kind = 3; kind >= 0; kind--) {
            if (Request_Disp_Rank[side][kind] < 0) continue;
            Rank_Type = (s8)(5 * kind);
            if (side == 0) Present_Rank[0] = Rank_In[0][kind];
            Present_Rank[1] = Rank_In[1][kind];
            return 1;
        }
    }
    return 0;
}

// Returns 1 once the ranking has been wiped in, shown and finished, and 0 until then. G_No[3]
// holds its step, so the caller must clear that before the first call.
s32 Disp_Ranking(void) {
    switch (G_No[3]) {
    case 0:
        G_No[3] = 1;
        Switch_Screen_Init();
        Sound_SE(57);
        return 0;
    case 1:
        if (Switch_Screen(1) == 0) return 0;
        Cover_Timer = 24;
        G_No[3] = 2;
        // The game-over variant from its first step: the title screen, and an
        // earlier game over of the same session that a challenger cut short,
        // leave the shared steps at their last one, which lays nothing out.
        set4(D_No, 1, 0, 0, 0);
        for (s16 side = 0; side < 2; side++) {
            // A start press waiting since the name entry is honoured when
            // the ranking has gone, so the reset keeps it.
            s8 kept = Request_Break[side];
            Clear_Personal_Data(side);
            Request_Break[side] = kept;
            grade_check_work_1st_init(side, 0);
            grade_check_work_1st_init(side, 1);
        }
        return 0;
    case 2:
        Switch_Screen(1);
        // The ranking already runs behind the covered screen for 24 frames, so it is laid out when
        // the screen opens.
        Ranking();
        Cover_Timer -= 1;
        if (Cover_Timer > 0) return 0;
        G_No[3] = 3;
        Switch_Screen_Init();
        return 0;
    case 3:
        Ranking();
        if (Switch_Screen_Revival(1) == 0) return 0;
        G_No[3] = 4;
        // Start presses stored until now can be taken from here on.
        Forbid_Break = 0;
        return 0;
    default:
        if (Ranking() == 0) return 0;
        BGM_Stop();
        return 1;
    }
}

static void Request_Break_Sub(int side) {
    make_side(side, 1);
    if (Continue_Coin[side] == 0) grade_check_work_1st_init((s16)side, 0);
}

// Picks one of three ways out: waiting players go to player select, otherwise the rankings are
// copied to the save work and either auto-saved or followed by the attract loop.
static void game_over_leave(void) {
    Cover_Timer = 24;
    // Must be cleared before the Ck_Break_Into calls below, which refuse a request while it is
    // set.
    Forbid_Break = 0;
    Clear_Flash_No();
    // A waiting start press is never lost: the loser's clean-up keeps it.
    s8 kept = Request_Break[LOSER & 1];
    Clear_Personal_Data(LOSER);
    Request_Break[LOSER & 1] = kept;
    grade_check_work_1st_init(LOSER, 0);
    grade_check_work_1st_init(LOSER, 1);
    s32 requested = 0;
    for (s16 side = 0; side < 2; side++) {
        if (Request_Break[side] == 0) continue;
        requested = 1;
        // Both switch words are 0, so no new press can count here, just a stored one.
        if (Ck_Break_Into(0, 0, side)) Request_Break_Sub(side);
    }
    if (requested) {
        set4(G_No, 2, 1, 0, 0);
        set4(E_No, 2, 0, 0, 0);
        return;
    }
    memcpy(save_w[Present_Mode].Ranking, Ranking_Data, sizeof Ranking_Data);
    if (save_w[Present_Mode].Auto_Save == 0) {
        G_No[2] = 6;
        return;
    }
    G_No[2] = 5;
    G_No[3] = 0;
    G_Timer = 4;
    Pause_ID = (u8)Player_id;
    cpReadyTask(SLOT_MENU, Menu_Task);
    System_all_clear_Level_B();
    Menu_Init(&task[SLOT_MENU]);
    // Written after Menu_Init, so that these steps are the ones that stand.
    task[SLOT_MENU].r_no[0] = 9;
    task[SLOT_MENU].r_no[1] = 0;
    Forbid_Reset = 1;
    make_texcash_work(12);
    Unsubstantial_BG[0] = 1;
    Copy_Check_w();
    // The auto-save runs in the menu task, which has just been started for it, with resets
    // forbidden meanwhile.
    cpExitTask(SLOT_SAVER);
}

static void Game06(void) {
    BG_Draw_System();
    Basic_Sub_Ex();
    // Once a break-in is accepted, the game over stands still and the entry task's hand-over takes
    // the game to player select.
    if (Break_Into) return;
    switch (G_No[2]) {
    case 0:
        next_step();
        Game_pause = 0;
        Stock_Com_Color[Player_id & 1] = -1;
        Stock_Com_Arts[Player_id & 1] = -1;
        Last_Player_id = -1;
        Control_Time = CREDIT_CLOCK;
        // Releases a side that waited in the continue scene with a name to enter.
        set4(E_No, 8, 0, 0, 0);
        memset(GO_No, 0, sizeof GO_No);
        make_texcash_work(13);
        break;
    case 1:
        if (Game_Over() == 0) break;
        G_Timer = 60;
        G_No[2] = Check_Disp_Ranking() ? 2 : 3;
        G_No[3] = 0;
        break;
    case 2:
        if (Disp_Ranking() == 0) break;
        G_No[2] = 3;
        G_No[3] = 0;
        G_Timer = 1;
        break;
    case 3:
        G_Timer -= 1;
        if (G_Timer > 0) break;
        G_No[2] = 4;
        Clear_Disp_Ranking(0);
        Clear_Disp_Ranking(1);
        Switch_Screen_Init();
        break;
    case 4:
        if (Switch_Screen(1)) game_over_leave();
        break;
    case 5:
        // The menu task does the work in this step. This phase fades for four frames and then
        // idles.
        if (G_No[3] != 0) break;
        FadeOut(1, 255, 1);
        G_Timer -= 1;
        if (G_Timer <= 0) G_No[3] = 1;
        break;
    default:
        Switch_Screen(1);
        set4(E_No, 0, 99, 0, 0);
        // Goes to the covered end step of the attract loop, which waits out the Cover_Timer of 24
        // set by game_over_leave.
        set4(G_No, 1, 99, 0, 0);
        memset(D_No, 0, sizeof D_No);
        Get_Demo_Index = 0;
        Combo_Demo_Flag = 0;
        cpReadyTask(SLOT_ENTRY, Entry_Task);
        Purge_mmtm_area(5);
        Make_texcash_of_list(5);
        System_all_clear_Level_B();
        break;
    }
    BG_move();
}

// ---------------------------------------------------------------------------
// Continue (7), ending (8), bonus (9), after bonus (10), challenger (11).

static void Game07(void) {
    BG_Draw_System();
    Basic_Sub();
    // Leaves when the scene reports its end. The entry phase is changed by the first step of the
    // game over.
    if (G_No[2] == 0 && Continue_Scene()) {
        G_No[1] = 6;
        G_No[2] = 0;
    }
    BG_move();
}

static void Game08(void) {
    BG_Draw_System();
    switch (G_No[2]) {
    case 0: {
        int winner = WINNER & 1;
        Switch_Screen(0);
        next_step();
        Game_pause = 0;
        Final_Result_id = WGJ_Target = WINNER;
        WGJ_Win = Win_Record[winner];
        grade_final_grade_bonus();
        // Adds the continue count to the final score: 100000 points with 2 continues gives 100002.
        WGJ_Score = Score[winner][0] + Continue_Coin[winner];
        Purge_mmtm_area(6);
        cpExitTask(SLOT_MENU);
        cpExitTask(SLOT_PAUSE);
        break;
    }
    case 1:
        // The fade is asked for only after the ending has finished, and again on each call until
        // it is accepted.
        if (Ending_main(End_PL) && Request_Fade(9)) next_step();
        break;
    case 2:
        if (Check_Fade_Complete_SP() == 0) break;
        next_step();
        G_Timer = 10;
        Suicide[4] = 1;
        break;
    default:
        G_Timer -= 1;
        if (G_Timer > 0) break;
        G_No[1] = 6;
        // The ending shares the game over phase. Both sides are cleared and handed to the computer
        // first, so that nobody counts as playing there.
        G_No[2] = 0;
        set4(E_No, 8, 0, 0, 0);
        Clear_Personal_Data(0);
        Clear_Personal_Data(1);
        make_side(0, 0);
        make_side(1, 0);
        Player_Number = Last_Player_id = -1;
        Purge_mmtm_area(6);
        System_all_clear_Level_B();
        break;
    }
    move_effect_work(4);
}

// One pass of a bonus game, in the order of a battle pass but without gauges. Returns what
// Game_Management reports, which is non-zero when the game is over.
s32 Bonus_Sub(void) {
    mpp_w.inGame = 1;
    Scene_Cut = (u8)Cut_Cut_Cut();
    Bonus_Game_Complete = 0;
    if (Game_pause != PAUSED) Game_timer += 1;
    set_EXE_flag();
    count_cont_main();
    Time_Control();
    Bonus_Game_Complete = Bonus_Type == 21 ? Player_control_bonus() : Player_control_bonus2();
    TATE00();
    s32 over = Game_Management();
    BG_Draw_System();
    reqPlayerDraw();
    Basic_Sub_Ex();
    hit_check_main_process();
    return over;
}

static void bonus_setup(void) {
    BG_Draw_System();
    Switch_Screen(0);
    System_all_clear_Level_B();
    next_step();
    // Also stops the operating clock for as long as the bonus game lasts.
    Bonus_Game_Flag = Bonus_Type;
    Game_difficulty = 15;
    Game_timer = 0;
    Game_pause = 0;
    Demo_Time_Stop = 0;
    memset(C_No, 0, sizeof C_No);
    G_Timer = 19;
    Round_num = 0;
    Allow_a_battle_f = 0;
    Time_in_Time = 60;
    init_slow_flag();
    clear_hit_queue();
    memset(pcon_rno, 0, sizeof pcon_rno);
    bbbs_com_initialize();
    ca_check_flag = 1;
    Bonus_Game_Work = 20;
    Bonus_Game_result = Bonus_Game_ex_result = 0;
    bg_work_clear();
    win_lose_work_clear();
    // In type 21 the computer side becomes character 12, otherwise it takes the same character as
    // the player.
    My_char[COM_id & 1] = Bonus_Type == 21 ? 12 : My_char[Player_id & 1];
}

static void bonus_start(void) {
    BG_Draw_System();
    Switch_Screen(1);
    G_Timer -= 1;
    if (G_Timer > 0) return;
    if (Check_LDREQ_Queue_BG((u16)bg_w.stage) == 0) {
        G_Timer = 1;
        // The background is not loaded yet. Setting the timer to 1 makes the next call reach this
        // test again at once instead of waiting another 19 frames.
        return;
    }
    next_step();
    Clear_Flash_No();
    s16 wait;
    if (Bonus_Type == 21) {
        makeup_bonus_game_level(COM_id);
        effect_35_init(60, 5);
        effect_J2_init(120);
        wait = 180;
    } else {
        effect_35_init(60, 6);
        wait = 120;
    }
    effect_35_init(wait, 7);
    effect_58_init(6, wait, 161);
    TATE00();
    Switch_Screen_Init();
    // Runs a first pass so that there is a picture when the wipe in the next step opens.
    Bonus_Sub();
}

// The game is already running while the screen opens in step 2, but its end is acted on from step
// 3. Steps 4 and 5 keep it moving until it is covered and three more calls have passed, and then
// the after-bonus scene follows.
static void Game09(void) {
    switch (G_No[2]) {
    case 0:
        bonus_setup();
        break;
    case 1:
        bonus_start();
        break;
    case 2:
        Bonus_Sub();
        if (Switch_Screen_Revival(1) == 0) break;
        next_step();
        // Break-ins are allowed once the screen is fully open.
        Forbid_Break = 0;
        break;
    case 3:
        if (Bonus_Sub() == 0) break;
        next_step();
        Cover_Timer = 24;
        Stop_Combo = 1;
        Switch_Screen_Init();
        break;
    case 4:
        Bonus_Sub();
        if (Switch_Screen(0) == 0) break;
        next_step();
        G_Timer = 3;
        SE_All_Off();
        Clear_Flash_No();
        effect_work_kill_mod_plcol();
        break;
    default:
        Switch_Screen(0);
        Bonus_Sub();
        G_Timer -= 1;
        if (G_Timer > 0) break;
        Cover_Timer = 24;
        Suicide[0] = 1;
        System_all_clear_Level_B();
        set4(G_No, 2, 10, 0, 0);
        set4(E_No, 9, 0, 0, 0);
        break;
    }
    BG_move();
}

static void to_battle(void) {
    G_No[0] = 2;
    G_No[1] = 2;
    G_No[2] = 0;
    set4(E_No, 4, 0, 0, 0);
    Bonus_Game_Flag = 0;
}

static void Game10(void) {
    BG_Draw_System();
    Basic_Sub();
    Setup_Play_Type();
    switch (G_No[2]) {
    case 0:
        Switch_Screen(0);
        next_step();
        memset(SC_No, 0, sizeof SC_No);
        Stop_Combo = 0;
        init_slow_flag();
        break;
    case 1:
        if (After_Bonus() == 0) break;
        next_step();
        Switch_Screen_Init();
        break;
    default:
        // The scene goes on until the wipe has covered it, and the match setup that phase 5 left
        // out is done behind it.
        After_Bonus();
        if (Switch_Screen(0) == 0) break;
        Cover_Timer = 24;
        Game01_Sub();
        BGM_Stop();
        to_battle();
        list3_caches();
        break;
    }
    BG_move();
}

static void challenger_reset(void) {
    memset(SC_No, 0, sizeof SC_No);
    Stop_Combo = 0;
    Bonus_Type = 0;
    init_slow_flag();
}

// Steps 0 to 2 show the scene and lead on to a fight or a bonus game. Coming from the winner scene
// the phase starts at step 3, which does the same reset as step 0 but wipes the old picture first,
// so step 4 goes on to step 1.
static void Game11(void) {
    BG_Draw_System();
    Basic_Sub();
    Setup_Play_Type();
    switch (G_No[2]) {
    case 0:
        Switch_Screen(0);
        next_step();
        challenger_reset();
        break;
    case 1:
        if (Next_VREM() == 0) break;
        next_step();
        Switch_Screen_Init();
        break;
    case 2:
        Next_VREM();
        if (Switch_Screen(0) == 0) break;
        Cover_Timer = 24;
        Game01_Sub();
        BGM_Stop();
        list3_caches();
        if (Bonus_Type) {
            set4(G_No, 2, 9, 0, 0);
            set4(E_No, 4, 0, 0, 0);
        } else {
            to_battle();
        }
        break;
    case 3:
        G_No[2] = 4;
        challenger_reset();
        Switch_Screen_Init();
        break;
    default:
        if (Switch_Screen(0) == 0) break;
        G_No[2] = 1;
        Cover_Timer = 24;
        break;
    }
    BG_move();
}

// ---------------------------------------------------------------------------
// Menus (12) and the online rematch (13).

static void Game12(void) {
    // Step 0 falls to the default and just draws while the menus are open; step 1 has to be set
    // from outside this phase. The wipe then covers the menus and player select begins, with the
    // menu task ended.
    switch (G_No[2]) {
    case 1:
        next_step();
        Switch_Screen_Init();
        SsBgmFadeOut(4096);
        break;
    case 2:
        if (Switch_Screen(1) == 0) break;
        set4(G_No, G_No[0], 1, 0, 0);
        Control_Time = CREDIT_CLOCK;
        Cover_Timer = 23;
        effect_work_init();
        cpExitTask(SLOT_MENU);
        break;
    default:
        break;
    }
    BG_Draw_System();
    Basic_Sub();
    for (s16 layer = 0; layer < 3; layer++) {
        bg_pos_hosei_sub2(layer);
        Bg_Family_Set_appoint(layer);
    }
    BG_move_Ex(0);
}

void xb_InitSelectWork(void) {
    memset(S_No, 0, sizeof S_No);
    memset(Arts_Y, 0, sizeof Arts_Y);
    memset(Super_Arts, 0, sizeof Super_Arts);
    memset(Last_Super_Arts, 0, sizeof Last_Super_Arts);
    memset(Sel_Arts_Complete, 0, sizeof Sel_Arts_Complete);
    memset(Sel_PL_Complete, 0, sizeof Sel_PL_Complete);
    memset(My_char, 0, sizeof My_char);
    New_Challenger = 0;
    Setup_Face_ID();
    for (int side = 0; side < 2; side++) {
        // The cursors start where the permission table of the present mode puts them.
        Cursor_X[side] = (s8)permission_player[Present_Mode].cursor_infor[side].first_x;
        Cursor_Y[side] = (s8)permission_player[Present_Mode].cursor_infor[side].first_y;
    }
    Time_Stop = 1;
}

// The console's online service never runs here (its flag is always 0).
static void xb_Game13(void) {
    if (G_No[2] == 0) {
        cpExitTask(SLOT_MENU);
        System_all_clear_Level_B();
        xb_InitSelectWork();
        G_No[2] = 1;
    }
    move_effect_work(4);
}

static void Game_dummy(void) {}

static void (*const phases[14])(void) = {Game00, Game01, Game02, Game03, Game04, Game05, Game06,
                                         Game07, Game08, Game09, Game10, Game11, Game12, xb_Game13};

void Game(void) {
    // The flag is 1 for battles and bonus games and 2 for the ending. Game_Task clears it before
    // each pass, so other phases leave it at 0.
    if (G_No[1] == 2 || G_No[1] == 9) Play_Game = 1;
    if (G_No[1] == 8) Play_Game = 2;
    (G_No[1] < 14 ? phases[G_No[1]] : Game_dummy)();
}

static void Game_level0(_TASK *task_ptr) {
    (void)task_ptr;
    Game();
}

static void (*const level0[3])(_TASK *) = {Wait_Auto_Load, Loop_Demo, Game_level0};

// ---------------------------------------------------------------------------
// The task.

void Game_Task(_TASK *task_ptr) {
    // The loop makes several logic passes per call when Process_Counter is above 1. With 2, pass 0
    // runs with No_Trans at 1 and pass 1 draws; with 0 nothing runs.
    init_color_trans_req();
    for (u8 pass = 0; pass < Process_Counter; pass++) {
        s32 last = pass + 1 == Process_Counter;
        No_Trans = last ? 0 : 1;
        // A catch-up frame's drawn pass runs only in step with the timer.
        if (last && Turbo && Process_Counter > 1 && Turbo_Timer != 5) {
            Play_Game = 0;
            return;
        }
        Play_Game = 0;
        // Counts logic passes, not drawn frames, and stops in a pause.
        if (Game_pause != PAUSED) system_timer += 1;
        init_texcash_before_process();
        seqsBeforeProcess();
        // During a soft reset the game logic is skipped, but the sequence, texture, vibration and
        // loader work around it still runs. The three levels are the load wait, the attract loop
        // and the game itself.
        if (nowSoftReset() == 0 && G_No[0] < 3) level0[G_No[0]](task_ptr);
        seqsAfterProcess();
        texture_cash_update();
        move_pulpul_work();
        Check_LDREQ_Queue();
    }
}
