// The attract demo fights: a select-screen demo with one cursor driven by an
// input script, and a direct fight between a fixed pair, both played by the
// CPU through the game's own select and battle steps.
#include "DEMO.h"

#include "CPU.h"
#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "MORLOGO.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "appear.h"
#include "bg.h"
#include "ramcnt.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"

// The frame counts are loaded into D_Timer and Cover_Timer and counted down once per call, so they
// hold only while the demo runs once a frame.
enum {
    DEMO_CACHE_LIST = 3, DEMO_CLOCK = 2048, DEMO_LEVEL = 7, DIRECT_FRAMES = 1800, DECIDED_FRAMES = 90,
    SELECT_FRAMES = 1200, PAUSE_FRAMES = 16, COVER_FRAMES = 23, MUSIC_FADE = 2048,
};

s32 Play_Demo(void) {
    // Cleared on each call, so the result is non-zero only when the running demo is in its last
    // phase. A D_No[0] other than 0 or 1 runs nothing and returns 0.
    Next_Demo = 0;
    if (D_No[0] == 0) Demo00();
    else if (D_No[0] == 1) Demo01();
    return Next_Demo;
}

void Setup_Demo_PL(void) {
    const s8 *pair = Demo_PL_Play_Data[Demo_PL_Index & 3];
    My_char[0] = (u8)pair[0];
    My_char[1] = (u8)pair[1];
    init_omop();
}

void Setup_Demo_Arts(void) {
    // The mask keeps the random number inside the table's eight entries. Both sides draw
    // separately and may get the same super art.
    Super_Arts[0] = (s8)Arts_Rnd_Demo_Data[random_16() & 7];
    Super_Arts[1] = (s8)Arts_Rnd_Demo_Data[random_16() & 7];
    Player_Color[0] = Player_Color[1] = 0;
}

void Setup_Demo_Stage(void) {
    bg_w.area = 0;
    bg_w.stage = Demo_Stage_Play_Data[Demo_Stage_Index & 3][random_16() & 1];
    Demo_Stage_Index++;
    // The fighter index advances here too, so Setup_Demo_PL must run first or it would read the
    // next row's pair. Both indices restart together: after row 3 the index becomes 4 and both
    // return to 0.
    if (++Demo_PL_Index > 3) Demo_PL_Index = Demo_Stage_Index = 0;
}

void Setup_Select_Demo_PL(void) {
    // Both sides are cleared before one is set, which leaves exactly one side marked as operated
    // whatever the previous demo left behind.
    Operator_Status[0] = Operator_Status[1] = 0;
    plw[0].wu.operator_ = plw[1].wu.operator_ = 0;
    s32 side = Demo_PL_Data[Select_Demo_Index & 3];
    Operator_Status[side] = 1;
    plw[side].wu.operator_ = 1;
}

// The end shared by both demos: the wipe started and the music fading.
static void start_closing_wipe(void) {
    Switch_Screen_Init();
    SsBgmFadeOut(MUSIC_FADE);
}

void Demo00(void) {
    Play_Game = 1;
    switch (D_No[1]) {
    case 0:
        Switch_Screen(1);
        Purge_texcash_of_list(DEMO_CACHE_LIST);
        Make_texcash_of_list(DEMO_CACHE_LIST);
        // The battle step counter is cleared before the first Game02 call in the next phase;
        // Demo01 does the same when it leaves the select screen.
        G_No[2] = 0;
        Game_pause = 0;
        Conclusion_Flag = 0;
        appear_type = 1;
        Control_Time = DEMO_CLOCK;
        Round_Level = DEMO_LEVEL;
        Weak_PL = (u8)(random_16() & 1);
        D_No[1] = 1;
        break;
    case 1:
        Switch_Screen(1);
        Game02();
        // Case 0 does not load Cover_Timer, so the covered time comes from the value it holds on
        // entry. At 1 or less this phase lasts a single call.
        if (--Cover_Timer <= 0) {
            D_No[1] = 2;
            Switch_Screen_Init();
        }
        break;
    case 2:
        Game02();
        if (Switch_Screen_Revival(0)) {
            D_No[1] = 3;
            // The fight's time starts once the screen has been revealed, so the covered frames
            // before it do not count.
            D_Timer = DIRECT_FRAMES;
            Stop_SG = 0;
        }
        break;
    case 3:
        Game02();
        // Time up after 1,799 frames; a decided round ends 90 frames later.
        if (--D_Timer == 1) {
            D_No[1] = 4;
            Stop_Combo = 1;
        } else if (Conclusion_Flag) {
            D_No[1] = 4;
            D_Timer = DECIDED_FRAMES;
            Stop_Combo = 1;
        }
        break;
    case 4:
        Game02();
        if (--D_Timer == 0) {
            D_No[1] = 5;
            Game_pause = 1;
            Disappear_LOGO = 1;
            D_Timer = PAUSE_FRAMES;
        }
        break;
    case 5:
        Game02();
        if (--D_Timer == 0) {
            D_No[1] = 6;
            start_closing_wipe();
        }
        break;
    case 6:
        Game02();
        if (Switch_Screen(0)) {
            D_No[1] = 7;
            Demo_Flag = 0;
            Present_Mode = 0;
            Cover_Timer = COVER_FRAMES;
            BGM_Stop();
            // The direct fight advances the index that Demo01 reads, so the following select demo
            // uses the next entry, wrapping from 3 to 0.
            if (++Select_Demo_Index > 3) Select_Demo_Index = 0;
        }
        break;
    default:
        Switch_Screen(1);
        Next_Demo = 1;
        break;
    }
}

// The select screen made ready for the demo: the driven side, both super
// arts, the weak side, and each side's break-in and grade records.
static void prepare_select_demo(void) {
    Game_pause = 0;
    // Demo01 leaves the select screen when this flag is set and sets it itself at the end of its
    // fight. Without the reset, the next select demo would leave its select screen at once.
    Demo_Time_Stop = 0;
    Before_Select_Sub();
    Setup_Select_Demo_PL();
    Setup_Demo_Arts();
    Weak_PL = (u8)(random_16() & 1);
    for (s16 side = 0; side < 2; side++) {
        Clear_Break_Com(side);
        grade_check_work_1st_init(side, 0);
        grade_check_work_1st_init(side, 1);
    }
}

void Demo01(void) {
    // The select phases 0 and 1 leave Play_Game alone; it is set from the first battle call
    // onwards.
    if (D_No[1] >= 2) Play_Game = 1;
    switch (D_No[1]) {
    case 0:
        Switch_Screen(1);
        D_No[1] = 1;
        // The preparation has to precede the first Game01 call, which then already finds the
        // driven side and the super arts chosen.
        prepare_select_demo();
        Game01();
        break;
    case 1:
        Game01();
        if (Demo_Time_Stop) {
            D_No[1] = 2;
            G_No[2] = 0;
        }
        break;
    case 2:
        Switch_Screen(1);
        Game02();
        if (--Cover_Timer <= 0) {
            D_No[1] = 3;
            Switch_Screen_Init();
        }
        break;
    case 3:
        Game02();
        if (Switch_Screen_Revival(0)) {
            D_No[1] = 4;
            D_Timer = SELECT_FRAMES;
            Stop_SG = 0;
        }
        break;
    case 4:
        // The fight lasts its full time whatever the round's outcome.
        Game02();
        // The end takes two calls: call 1,199 reaches 1 and stops the combo display, and call
        // 1,200 reaches 0 and pauses the game for the last 16 frames.
        if (--D_Timer == 1) {
            Stop_Combo = 1;
            Disappear_LOGO = 1;
        } else if (D_Timer == 0) {
            D_No[1] = 5;
            D_Timer = PAUSE_FRAMES;
            Demo_Time_Stop = 1;
            Game_pause = 1;
        }
        break;
    case 5:
        Game02();
        if (--D_Timer == 0) {
            D_No[1] = 6;
            start_closing_wipe();
        }
        break;
    case 6:
        Game02();
        if (Switch_Screen(0)) {
            D_No[1] = 7;
            Cover_Timer = COVER_FRAMES;
            BGM_Stop();
        }
        break;
    default:
        // Repeats on each call until the caller changes D_No, so the end of the demo cannot be
        // missed.
        Next_Demo = 1;
        break;
    }
}
