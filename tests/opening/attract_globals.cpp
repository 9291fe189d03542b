// Game globals of the demos' neighbours and the stand-in battle frames'
// counters, built into the determinism test's game-state archive.
#include "CPU.h"
#include "DEMO.h"
#include "EFFECT.h"
#include "Game.h"
#include "Grade.h"
#include "MORLOGO.h"
#include "PLS02.h"
#include "SysDir.h"
#include "bg.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "appear.h"
#include "attract_globals.h"
#include "sel_pl.h"

decltype(G_No) G_No;
decltype(Conclusion_Flag) Conclusion_Flag;
decltype(appear_type) appear_type;
decltype(Control_Time) Control_Time;
decltype(Round_Level) Round_Level;
decltype(Weak_PL) Weak_PL;
decltype(Stop_SG) Stop_SG;
decltype(Stop_Combo) Stop_Combo;
decltype(Disappear_LOGO) Disappear_LOGO;
decltype(Demo_Flag) Demo_Flag;
decltype(Present_Mode) Present_Mode;
decltype(Play_Game) Play_Game;
decltype(Demo_Time_Stop) Demo_Time_Stop;
decltype(My_char) My_char;
decltype(Super_Arts) Super_Arts;
decltype(Player_Color) Player_Color;
decltype(Operator_Status) Operator_Status;
PLW plw[2];
attract_battle_state ab_state;
