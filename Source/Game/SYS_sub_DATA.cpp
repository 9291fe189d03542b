// Defaults and short tables of the option records, and the work of the
// option, screen-switch and replay routines (kept apart from their code so
// that a module reading it does not link the routines).
#include "CPU.h"
#include "SYS_sub.h"

const u8 Default_Shot[8] = {0, 1, 2, 11, 3, 4, 5, 11};

// Sets 4 and 5 keep this record's zero ranking; sets 0-3 get the default one.
_SAVE_W Game_Default_Data = {
    {{{0, 1, 2, 11, 3, 4, 5, 11}, 0, {0, 0, 0}}, {{0, 1, 2, 11, 3, 4, 5, 11}, 0, {0, 0, 0}}},
    2,      // Difficulty
    99,     // Time_Limit
    {1, 1}, // Battle_Number
    1,      // Damage_Level
    1,      // Handicap
    {0, 0}, // Partner_Type
    0,      // Adjust_X
    0,      // Adjust_Y
    0,      // Screen_Size
    1,      // Screen_Mode
    0,      // GuardCheck
    0,      // Auto_Save
    1,      // AnalogStick
    0,      // BgmType
    0,      // SoundMode
    11,     // BGM_Level
    11,     // SE_Level
    0,      // Extra_Option
    {},     // PL_Color
    {{{1, 3, 3, 0, 0, 1, 0, 0}, {0, 0, 2, 2, 8, 8, 2, 0}, {2, 2, 2, 2, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 0, 0}}},
    {},     // Ranking
    0,      // sum
};

SystemDir Dir_Default_Data = {
    {{1, 1, 1, 1, 1, 1, 1},
     {1, 0, 1, 1, 1, 1, 1},
     {1, 1, 1, 1, 1, 1, 1},
     {1, 1, 0, 0, 1, 1, 1},
     {1, 0, 1, 1, 1, 1, 1},
     {1, 1, 1, 2, 0, 0, 1},
     {1, 1, 1, 1, 0, 1, 1},
     {0, 0, 0, 0, 0, 0, 0},
     {0, 0, 0, 0, 0, 0, 0},
     {0, 0, 1, 1, 0, 0, 0}},
    0,
};

const u16 Convert_Data[12] = {0x0010, 0x0020, 0x0040, 0x0100, 0x0200, 0x0400,
                              0x0110, 0x0220, 0x0440, 0x0070, 0x0700, 0x0000};

const u8 Ex_Page_Data[4] = {7, 7, 4, 6};
const u8 Ex_Account_Data[4] = {0, 8, 16, 24};
const u8 Ex_Menu_Max_Data[4][8] = {
    {5, 6, 6, 3, 1, 1, 0, 0}, {2, 2, 10, 10, 16, 16, 3, 0}, {4, 4, 3, 3, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 0, 0}};

const s8 Time_Limit_Data[4] = {30, 60, 99, -1};
const u8 Battle_Number_Data[4] = {0, 1, 2, 3};

// Rows of one kind share scores, wins, colours and clears; the kinds differ
// in fighters and grades. Names are zero here.
#define RANK_ROW(fighter, score, cpu_grade, grade, wins, colour, clear) \
    {{0, 0, 0}, 0, fighter, {0, 0}, score, cpu_grade, grade, wins, colour, clear, {0, 0}}
const RANK_DATA Score_Ranking_Table[20] = {
    RANK_ROW(15, 100000, 10, 0, 10, 0, 1),   RANK_ROW(16, 90000, 9, 0, 9, 1, 0),
    RANK_ROW(17, 80000, 8, 0, 8, 2, 1),      RANK_ROW(18, 70000, 7, 0, 7, 3, 0),
    RANK_ROW(19, 60000, 6, 0, 6, 4, 0),      RANK_ROW(15, 100000, 10, 10, 10, 0, 1),
    RANK_ROW(16, 90000, 9, 9, 9, 1, 0),      RANK_ROW(17, 80000, 8, 8, 8, 2, 1),
    RANK_ROW(18, 70000, 7, 7, 7, 3, 0),      RANK_ROW(19, 60000, 6, 6, 6, 4, 0),
    RANK_ROW(15, 100000, 11, 0, 10, 0, 1),   RANK_ROW(5, 90000, 9, 0, 9, 1, 0),
    RANK_ROW(4, 80000, 8, 0, 8, 2, 1),       RANK_ROW(10, 70000, 7, 0, 7, 3, 0),
    RANK_ROW(8, 60000, 6, 0, 6, 4, 0),       RANK_ROW(19, 100000, 11, 11, 10, 0, 1),
    RANK_ROW(1, 90000, 9, 9, 9, 1, 0),       RANK_ROW(4, 80000, 8, 8, 8, 2, 1),
    RANK_ROW(10, 70000, 7, 7, 7, 3, 0),      RANK_ROW(8, 60000, 6, 6, 6, 4, 0),
};
#undef RANK_ROW

// Option sets and option work.
_SAVE_W save_w[6];
SystemDir system_dir[6];
Permission permission_player[6];
u8 Direction_Working[6];
s8 Vital_Handicap[6][2];
RANK_DATA Ranking_Data[20];
TrainingData Training[3];
s8 Convert_Buff[4][2][12];
s8 Check_Buff[4][2][12];
_EXTRA_OPTION ck_ex_option;

// Screen switch, fades and the shared display state.
s8 Exec_Wipe;
u8 Gap_Timer;
s8 Forbid_Break;
s8 Stop_SG;
s8 Escape_SS;
s8 Stop_Combo;
s8 Fade_Flag;
u8 Fade_R_No0;
u8 Fade_R_No1;
u8 Fade_Number;
u8 Unsubstantial_BG[4];
s8 Suicide[8];
u8 Menu_Suicide[4];
s16 C_Timer;
s16 Limit_Time;
u8 Stop_Update_Score;
u32 Keep_Score[2];
u8 Synchro_No;
s16 Flash_Synchro;
s16 Synchro_Level;
u8 bcdext;
_VM_W vm_w;

// Replays.
_REPLAY_W Replay_w;
u8 Replay_Status[2];
_REP_GAME_INFOR Rep_Game_Infor[11];
s16 Demo_Ptr[2];
u16 Demo_Timer[2];
u16 Condense_Buff[2];
s16 Lag_Ptr;
s16 Lag_Timer;

