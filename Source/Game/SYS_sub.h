// Save and replay records. Their byte layouts are the stored and sent form
// (little-endian), so field order, widths and padding are binding.
#pragma once
#include "types.h"

// Button assignment and vibration of one player.
typedef struct _PAD_INFOR {
    u8 Shot[8];
    u8 Vibration;
    u8 free[3];
} _PAD_INFOR;
KS_SIZE(_PAD_INFOR, 12);

// Four pages of eight extra options.
typedef struct _EXTRA_OPTION {
    s8 contents[4][8];
} _EXTRA_OPTION;
KS_SIZE(_EXTRA_OPTION, 32);

typedef struct RANK_DATA {
    u8 name[3];
    u8 reserved_3;
    u16 player;
    u8 reserved_6[2];
    u32 score;
    s8 cpu_grade;
    s8 grade;
    u16 wins;
    u8 player_color;
    u8 all_clear;
    u8 reserved_18[2];
} RANK_DATA;
KS_SIZE(RANK_DATA, 20);
KS_OFFSET(RANK_DATA, player, 4);
KS_OFFSET(RANK_DATA, score, 8);
KS_OFFSET(RANK_DATA, cpu_grade, 12);
KS_OFFSET(RANK_DATA, wins, 14);
KS_OFFSET(RANK_DATA, player_color, 16);

// One option set.
typedef struct _SAVE_W {
    _PAD_INFOR Pad_Infor[2];
    u8 Difficulty;
    s8 Time_Limit;
    u8 Battle_Number[2];
    u8 Damage_Level;
    u8 Handicap;
    u8 Partner_Type[2];
    s8 Adjust_X;
    s8 Adjust_Y;
    u8 Screen_Size;
    u8 Screen_Mode;
    u8 GuardCheck;
    u8 Auto_Save;
    u8 AnalogStick;
    u8 BgmType;
    u8 SoundMode;
    u8 BGM_Level;
    u8 SE_Level;
    u8 Extra_Option;
    u8 PL_Color[2][20];
    _EXTRA_OPTION extra_option;
    RANK_DATA Ranking[20];
    u32 sum;
} _SAVE_W;
KS_SIZE(_SAVE_W, 520);
KS_OFFSET(_SAVE_W, Difficulty, 24);
KS_OFFSET(_SAVE_W, Time_Limit, 25);
KS_OFFSET(_SAVE_W, Battle_Number, 26);
KS_OFFSET(_SAVE_W, Damage_Level, 28);
KS_OFFSET(_SAVE_W, Handicap, 29);
KS_OFFSET(_SAVE_W, Partner_Type, 30);
KS_OFFSET(_SAVE_W, Adjust_X, 32);
KS_OFFSET(_SAVE_W, Adjust_Y, 33);
KS_OFFSET(_SAVE_W, Screen_Size, 34);
KS_OFFSET(_SAVE_W, Screen_Mode, 35);
KS_OFFSET(_SAVE_W, GuardCheck, 36);
KS_OFFSET(_SAVE_W, Auto_Save, 37);
KS_OFFSET(_SAVE_W, AnalogStick, 38);
KS_OFFSET(_SAVE_W, BgmType, 39);
KS_OFFSET(_SAVE_W, SoundMode, 40);
KS_OFFSET(_SAVE_W, BGM_Level, 41);
KS_OFFSET(_SAVE_W, SE_Level, 42);
KS_OFFSET(_SAVE_W, Extra_Option, 43);
KS_OFFSET(_SAVE_W, PL_Color, 44);
KS_OFFSET(_SAVE_W, extra_option, 84);
KS_OFFSET(_SAVE_W, Ranking, 116);
KS_OFFSET(_SAVE_W, sum, 516);

// Ten pages of seven system-direction items and a check word.
typedef struct SystemDir {
    s8 contents[10][7];
    u16 sum;
} SystemDir;
KS_SIZE(SystemDir, 72);
KS_OFFSET(SystemDir, sum, 70);

typedef struct _cursor_infor {
    u8 first_x;
    u8 first_y;
} _cursor_infor;

// Selectable fighters and the select cursors' start cells.
typedef struct Permission {
    u8 ok[20];
    _cursor_infor cursor_infor[2];
} Permission;
KS_SIZE(Permission, 24);

typedef struct TrainingData {
    s8 contents[2][2][4];
} TrainingData;
KS_SIZE(TrainingData, 16);

typedef struct _player_infor {
    u8 my_char;
    s8 sa;
    s8 color;
    s8 player_type;
} _player_infor;

// The game information of one replay. `fname` is a pointer in the console
// record; it is kept 8 bytes wide and 8-aligned so the stored layout holds.
typedef struct _REP_GAME_INFOR {
    _player_infor player_infor[2];
    s8 stage;
    s8 Direction_Working;
    s8 Vital_Handicap[2];
    s16 Random_ix16;
    s16 Random_ix32;
    s16 Random_ix16_ex;
    s16 Random_ix32_ex;
    u8 reserved_20[4];
    const char *fname;
    u8 winner;
    u8 play_type;
    u16 players_timer;
    s16 old_mes_no2;
    s16 old_mes_no3;
    s16 old_mes_no_pl;
    s16 mes_already;
    u8 reserved_44[4];
} _REP_GAME_INFOR;
KS_SIZE(_REP_GAME_INFOR, 48);
KS_OFFSET(_REP_GAME_INFOR, stage, 8);
KS_OFFSET(_REP_GAME_INFOR, Random_ix16, 12);
KS_OFFSET(_REP_GAME_INFOR, Random_ix32_ex, 18);
KS_OFFSET(_REP_GAME_INFOR, fname, 24);
KS_OFFSET(_REP_GAME_INFOR, winner, 32);
KS_OFFSET(_REP_GAME_INFOR, old_mes_no2, 36);
KS_OFFSET(_REP_GAME_INFOR, mes_already, 42);

// The options in force when a replay was recorded.
typedef struct _MINI_SAVE_W {
    _PAD_INFOR Pad_Infor[2];
    s8 Time_Limit;
    u8 Battle_Number[2];
    u8 Damage_Level;
    _EXTRA_OPTION extra_option;
} _MINI_SAVE_W;
KS_SIZE(_MINI_SAVE_W, 60);
KS_OFFSET(_MINI_SAVE_W, extra_option, 28);

typedef struct _NET_INFOR {
    u8 Handle_1P[18];
    u8 Id_1P[8];
    u8 Handle_2P[18];
    u8 Id_2P[8];
    u8 Serial_No[6];
    u8 Battle_Code[14];
} _NET_INFOR;
KS_SIZE(_NET_INFOR, 72);

// The stored replay.
typedef struct _REPLAY_W {
    u8 header[640];
    u8 sys_reserve[64];
    s16 Control_Time_Buff;
    u8 Difficulty;
    u8 Monitor_Type;
    // The guard display option of the recorded match: it changes how a
    // projectile is guarded, so playback must run with it as recorded. A
    // record made before it was kept reads 0.
    u8 GuardCheck;
    u8 free_free[3];
    _REP_GAME_INFOR game_infor;
    _MINI_SAVE_W mini_save_w;
    SystemDir system_dir;
    _NET_INFOR net_infor;
    struct {
        u16 key_buff[2][7198];
    } io_unit;
    u8 lag[14];
    u8 reserved_29770[2];
    u32 sum;
    u8 champion;
    u8 full_data;
    u8 free;
    u8 extra_free;
    u8 reserved_29780[4];
} _REPLAY_W;
KS_SIZE(_REPLAY_W, 29784);
KS_OFFSET(_REPLAY_W, sys_reserve, 640);
KS_OFFSET(_REPLAY_W, Control_Time_Buff, 704);
KS_OFFSET(_REPLAY_W, Difficulty, 706);
KS_OFFSET(_REPLAY_W, Monitor_Type, 707);
KS_OFFSET(_REPLAY_W, GuardCheck, 708);
KS_OFFSET(_REPLAY_W, free_free, 709);
KS_OFFSET(_REPLAY_W, game_infor, 712);
KS_OFFSET(_REPLAY_W, mini_save_w, 760);
KS_OFFSET(_REPLAY_W, system_dir, 820);
KS_OFFSET(_REPLAY_W, net_infor, 892);
KS_OFFSET(_REPLAY_W, io_unit.key_buff, 964);
KS_OFFSET(_REPLAY_W, lag, 29756);
KS_OFFSET(_REPLAY_W, reserved_29770, 29770);
KS_OFFSET(_REPLAY_W, sum, 29772);
KS_OFFSET(_REPLAY_W, champion, 29776);
KS_OFFSET(_REPLAY_W, full_data, 29777);
KS_OFFSET(_REPLAY_W, free, 29778);
KS_OFFSET(_REPLAY_W, extra_free, 29779);
KS_OFFSET(_REPLAY_W, reserved_29780, 29780);

// Option sets by Present_Mode (0 attract, 1 arcade and versus, 2 online,
// 3 replay playback, 4 normal training, 5 blocking training).
extern _SAVE_W save_w[6];
extern SystemDir system_dir[6];
extern Permission permission_player[6];
extern u8 Direction_Working[6];
extern s8 Vital_Handicap[6][2];
extern _SAVE_W Game_Default_Data;
extern SystemDir Dir_Default_Data;
extern RANK_DATA Ranking_Data[20];
extern TrainingData Training[3];
// Option work of the option menus and its snapshots.
extern s8 Convert_Buff[4][2][12];
extern s8 Check_Buff[4][2][12];
extern _EXTRA_OPTION ck_ex_option;

// Replay recording and playback.
extern _REPLAY_W Replay_w;
extern u8 Replay_Status[2];
extern _REP_GAME_INFOR Rep_Game_Infor[11];
// Per side: next entry of the replay or scripted input (an index, so the
// state holds no address).
extern s16 Demo_Ptr[2];
// Per side: frames of the current run (up while recording, down while playing).
extern u16 Demo_Timer[2];
// Per side: word of the current run, 0xFFFF before the first.
extern u16 Condense_Buff[2];
// The next lag byte of the replay (a place in Replay_w.lag, inside the game
// state) and the frames left of the current one.
extern s16 Lag_Ptr;
extern s16 Lag_Timer;

// Starts recording or playback at battle set-up, as Play_Mode says.
void Check_Replay(void);
// Replay recording and playback of a player's switch word; status is the
// side's Replay_Status (or 1 when the CPU hands over its word).
void Check_Replay_Status(s16 PL_id, u8 Status);
void Setup_Replay_Header(void);
void Get_Replay_Header(void);
// Closes the side's current run and starts one with word.
void Setup_Replay_Buff(s16 PL_id, u16 sw);
// One frame of playback of a side.
void Replay(s16 PL_id);
// The attract select's scripted pad word of a side (0 while waiting), read
// from the script Select_Demo_Index chooses.
u16 Check_Demo_Data(s16 PL_id);

// The screen-size option byte: horizontal 100 - high four bits, vertical
// 100 - low four bits.
u8 dspwhPack(u8 xdsp, u8 ydsp);
void dspwhUnpack(u8 src, u8 *h, u8 *v);
// The display correction and the screen zoom (argument ignored).
void Setup_Disp_Size(s16 mode);


// A screen switch is running.
extern s8 Exec_Wipe;
// Frames a switch waits after its wipe.
extern u8 Gap_Timer;
// Break-ins are held back.
extern s8 Forbid_Break;
// Set at the start of a switch.
extern s8 Stop_SG;
extern s8 Escape_SS;
// Combo display stopped.
extern s8 Stop_Combo;
// A table fade runs.
extern s8 Fade_Flag;
// The fade's code (row of fade_data_tbl).
extern u8 Fade_Number;
// Layers only calculated, not drawn.
extern u8 Unsubstantial_BG[4];
// Kill flags read by screen objects.
extern s8 Suicide[8];
extern u8 Menu_Suicide[4];
// Round-management wait timer.
extern s16 C_Timer;
// Limit of Control_Time.
extern s16 Limit_Time;
// The shown score is held.
extern u8 Stop_Update_Score;

// A fade request runs: its steps.
extern u8 Fade_R_No0;
extern u8 Fade_R_No1;
// Score shown while Stop_Update_Score is set.
extern u32 Keep_Score[2];
// The blink level shared by menu screens.
extern u8 Synchro_No;
extern s16 Flash_Synchro;
extern s16 Synchro_Level;
// Borrow of sbcd (bit 0).
extern u8 bcdext;

// Button word of each game button index (Shot values).
extern const u16 Convert_Data[12];
// The default button assignment of a pad.
extern const u8 Default_Shot[8];
// Used items, offset and largest value of the extra-option pages.
extern const u8 Ex_Page_Data[4];
extern const u8 Ex_Account_Data[4];
extern const u8 Ex_Menu_Max_Data[4][8];
extern const s8 Time_Limit_Data[4];
extern const u8 Battle_Number_Data[4];
// The default rankings; their names are Score_Ranking_Names (Ranking_Init
// puts both together).
extern const RANK_DATA Score_Ranking_Table[20];
extern const u8 Score_Ranking_Names[20][3];
// Title notice lines: one line for countries 1-3 and 7-8, two for 4-6.
extern const char *const Title_Notice_One;
extern const char *const Title_Notice_Two[2];

// Fills the six option sets with their defaults and the rankings, then the
// working copies of the options.
void Game_Data_Init(void);
void Setup_Default_Game_Option(void);
void Ranking_Init(void);
// Set 1 into the option work; the live ranking from set 1.
void Copy_Save_w(void);
// The option work back into set 1 (pads and guard display also into 4 and 5).
void Save_Game_Data(void);
// Copies the current options into the check copies.
void Copy_Check_w(void);
s32 Check_Change_Contents(void);
s32 Check_Extra_Setting(void);
s32 Check_SysDir_Page(void);
void Clear_Personal_Data(s16 PL_id);
void Setup_IO_ConvDataDefault(s16 id);
// The side's pad word with each button replaced by its assigned game button.
u16 Convert_User_Setting(s16 PL_id);
void Default_Training_Data(s32 flag);

// Screen switch and fades.
void Switch_Screen_Init(void);
s32 Switch_Screen(u8 type);
s32 Switch_Screen_Revival(u8 type);
s32 Request_Fade(u8 code);
s32 Check_Fade_Complete(void);
s32 Check_Fade_Complete_SP(void);
// Per-frame drivers of the game task.
void Basic_Sub(void);
void Basic_Sub_Ex(void);
void BG_Draw_System(void);
void BG_move(void);
void BG_move_Ex(u8 layer);
void Setup_BG(s16 layer, s16 x, s16 y);
void Setup_Virtual_BG(s16 layer, s16 x, s16 y);
void System_all_clear_Level_B(void);
s32 Check_PL_Load(void);
// Skip tests: a human pressed a punch or kick.
s32 Cut_Cut_Cut(void);
s32 Cut_Cut_Sub(s32 value);
s32 Cut_Cut_Loser(void);
s16 Cut_Cut_C_Timer(void);
s32 Button_Cut_EX(s16 *timer, s16 limit);
// HUD pieces of the game modes.
void Score_Sub(void);
void Disp_Win_Record(void);
void Disp_Win_Record_Sub(u16 count, s16 x);
void Disp_Digit16x24(u32 value, s16 x, s16 y, u8 palette);
void Disp_Copyright(void);
// Resets and set-ups.
void Clear_Flash_No(void);
void Clear_Win_Type(void);
void All_Clear_Timer(void);
void All_Clear_ETC(void);
void All_Clear_Random_ix(void);
void All_Clear_Suicide(void);
void Setup_Play_Type(void);
void Setup_ID(void);
void Setup_Final_Grade(void);
// Limit_Time from the difficulty of the option set in force.
void Setup_Limit_Time(void);
void Setup_Training_Difficulty(void);
s32 Check_Menu_Task(void);
void Switch_Priority_76(void);
void Clear_Flash_Init(s16 level);
s16 Clear_Flash_Sub(void);
void Copy_Key_Disp_Work(void);
u8 sbcd(u8 a, u8 b);
// The soft reset back to the title.
void Soft_Reset_Sub(void);

// The memory-card work: presence per slot, the operation running or asked
// for, and the description of the file being saved.
typedef struct _VM_W {
    s8 Connect[8];
    s8 Access;
    s8 Request;
    s8 Drive;
    u8 File_Type;
    u8 File_Name[16];
    u32 Save_Size;
    u16 Block_Size;
    u8 Icon_Type;
    u8 reserved_35;
} _VM_W;
KS_SIZE(_VM_W, 36);
KS_OFFSET(_VM_W, Access, 8);
KS_OFFSET(_VM_W, Request, 9);
extern _VM_W vm_w;

// Shows the changed scores on the HUD.
// Screen switch and fades used by the endings.
// Counts *Timer down; 1 when it was 1, or at or below Limit_Time when the
// deciding player holds a button.
// Counts C_Timer down and returns it; a human's button press makes it 0.
// Clears the flash steps of the result screens.
// 1 when an extra option differs between the settings sets.
// Clears the end requests of screen objects.
// The network round lags of the replay: the index of the next `lag` byte and
// the current count.
void Setup_File_Property(s16 type, u8 number);
s32 VM_Access_Request(u8 request, u8 drive);
