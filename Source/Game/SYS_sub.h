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
    u8 free_free[4];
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
KS_OFFSET(_REPLAY_W, free_free, 708);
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
// Replay recording and playback of a player's switch word.
void Check_Replay_Status(s16 PL_id, u8 Status);
// The screen-size option byte: horizontal 100 - high four bits, vertical
// 100 - low four bits.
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

// Fills the six option sets with their defaults and the rankings, then the
// working copies of the options.
void Game_Data_Init(void);
// Copies the current options into the check copies.
void Copy_Check_w(void);
// Limit_Time from the difficulty of the option set in force.
void Setup_Limit_Time(void);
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
void Score_Sub(void);
// Screen switch and fades used by the endings.
void Switch_Screen_Init(void);
s32 Switch_Screen(u8 type);
s32 Switch_Screen_Revival(u8 type);
s32 Request_Fade(u8 code);
s32 Check_Fade_Complete(void);
void System_all_clear_Level_B(void);
// Counts *Timer down; 1 when it was 1, or at or below Limit_Time when the
// deciding player holds a button.
s32 Button_Cut_EX(s16 *Timer, s16 Limit_Time);
// Counts C_Timer down and returns it; a human's button press makes it 0.
s16 Cut_Cut_C_Timer(void);
// Clears the flash steps of the result screens.
void Clear_Flash_No(void);
// 1 when an extra option differs between the settings sets.
s32 Check_Extra_Setting(void);
// Clears the end requests of screen objects.
void All_Clear_Suicide(void);
// The network round lags of the replay: the index of the next `lag` byte and
// the current count.
extern s16 Lag_Ptr;
extern s16 Lag_Timer;
