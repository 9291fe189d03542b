// Ending driver and its background tables.
#pragma once
#include "types.h"

// Hand-shake of ending objects and programs.
extern s8 end_etc_flag;
// The fighter whose ending runs.
extern u8 End_PL;
// Ending background tables by fighter.
extern u16 bgtex_ending_file[20];
extern u8 ending_use_family[20];
extern u8 ending_rewrite_scr[20];
extern s8 edrw_num[20][2];
extern u32 ending_priority;
extern u32 bgtex_ending_gbix[20][6];
extern uintptr_t edrw_data_tbl[40][3];
extern uintptr_t gedrw_data_tbl[20][2];
extern uintptr_t cedrw_data_tbl[16][2];
extern s32 razmu_end_nosekae[2][16];
