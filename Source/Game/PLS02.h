// Table random numbers, vitality, super-art gauge gains, knock-back classes
// and the knock-out voice.
#pragma once
#include "PLCNT.h"
#include "types.h"

// ---------------------------------------------------------------------------
// Table random numbers. A draw advances its index by one (wrapping at the
// table length) and returns the entry there. The indexes are game state: the
// replay header stores them and the sync hash reads them.

extern s16 Random_ix16, Random_ix32, Random_ix16_ex, Random_ix32_ex;
extern s16 Random_ix16_com, Random_ix32_com, Random_ix16_ex_com, Random_ix32_ex_com;
extern s16 Random_ix16_bg;

extern const s16 random_tbl_32[128];
extern const s16 random_tbl_16[64];
extern const s16 random_tbl_32_ex[32];
extern const s16 random_tbl_16_ex[16];
extern const s16 random_tbl_32_com[128];
extern const s16 random_tbl_16_com[64];
extern const s16 random_tbl_32_ex_com[32];
extern const s16 random_tbl_16_ex_com[16];
extern const s16 random_tbl_16_bg[64];

int random_32(void);
int random_16(void);
int random_32_ex(void);
int random_16_ex(void);
// The CPU's draws: the plain draw of the same size in ordinary play, their own
// index and table while a replay is recorded or played back.
int random_32_com(void);
int random_16_com(void);
int random_32_ex_com(void);
int random_16_ex_com(void);
// The stage animation's draw.
int random_16_bg(void);

// ---------------------------------------------------------------------------
// Vitality and damage cuts

// Full vitality on the gauge scale (160).
extern s16 Max_vitality;
// Debug switch: no super-art gauge is gained while set.
extern u8 test_flag;
// Set when a fighter is knocked out; the knock-out voices play once.
extern u8 dead_voice_flag;
// Per side: frames the super-art gauge waits before it fills by itself again.
extern u16 sag_inc_timer[2];

// [fighter][damage level][column]: a fighter's vitality. Column 2 for a human,
// CC_Value[1] + difficulty for the CPU.
extern const s16 Com_Vital_Unit_Data[20][4][12];
// Vitality option offsets by omop_vital_init.
extern const s16 base_vital_omake[7];
// Guts factor in 32nds by fighter and vitality band.
extern const s16 konjyou_tbl[20][6];

// Vitality at round start of fighter number `fighter` in work `wk`.
void setup_vitality(WORK *wk, s16 fighter);
// Cuts the pending damage dm_vital for low vitality and the taunt power-up.
void cal_dm_vital_gauge_hosei(PLW *wk);
// Moves the pending hit stop and quake into hit_stop and hit_quake; 0.
s32 set_hit_stop_hit_quake(WORK *wk);

// ---------------------------------------------------------------------------
// Super-art gauge gains

// [fighter][gain class][column]: 0 attack start, 1 guarded, 2 hit base,
// 3 parry.
extern const u8 _add_arts_gauge[20][16][4];
// CPU gain adjustment by difficulty 0..7.
extern const s16 asagh_zuru[8];
// Taunt gain by fighter.
extern const s16 apagt_table[20];
// Gain factor in 32nds by omop_sa_gauge_ix (0 stops all gains).
extern const s16 sa_gauge_omake[4];

// Each takes the fighter, or an effect's record, whose owning fighter gains.
void add_sp_arts_gauge_init(PLW *wk);
void add_sp_arts_gauge_guard(PLW *wk);
// On the defender; its opponent is the attacker.
void add_sp_arts_gauge_hit_dm(PLW *wk);
// On the parrying fighter.
void add_sp_arts_gauge_paring(PLW *wk);
void add_sp_arts_gauge_tokushu(PLW *wk);
void add_sp_arts_gauge_ukemi(PLW *wk);
void add_sp_arts_gauge_nagenuke(PLW *wk);
// The gauge's own filling, every frame.
void add_sp_arts_gauge_maxbit(PLW *wk);
// The checked gain used by effects: nothing while the owner is transformed
// (`metamor`), in a debug run, with an art in progress, a decided round or a
// bonus game.
void add_super_arts_gauge(SA_WORK *sa, s16 side, s16 amount, u8 metamor);
// The amount cut by the combo the fighter is receiving.
s16 cal_sa_gauge_waribiki(PLW *wk, s16 amount);

// ---------------------------------------------------------------------------
// Knock-back classes and the knock-out voice

// Knock-back class by the 32-step direction of the victim's flight.
extern const u16 dir32_skydm[32];
extern const u16 dir32_grddm[32];
// Knock-out voice codes by fighter: {ordinary, special}.
extern const s16 dead_voice_table[20][2];
// Flags by damage state 0..31; 0x10 asks for the special knock-out voice.
extern const u8 atsagct[32];

// Load the victim's knock-back motion and return its class in the air
// (first form) or on the ground (second form).
u16 check_buttobi_type(PLW *wk);
u16 check_buttobi_type2(PLW *wk);
void dead_voice_request(void);
void dead_voice_request2(PLW *wk);

