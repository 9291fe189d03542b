// Fighter 2's follow-up menus: the menu by random column as for the others;
// the follow-up script is the distance area.
#include "CPU.h"

#define KS_MENU_ROW                                                                                          \
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3}
#define KS_MENU_CODE {KS_MENU_ROW, KS_MENU_ROW}
const s8 COM02_Flollow_1st_Unit_Data[8][2][32] = {KS_MENU_CODE, KS_MENU_CODE, KS_MENU_CODE, KS_MENU_CODE,
                                                  KS_MENU_CODE, KS_MENU_CODE, KS_MENU_CODE, KS_MENU_CODE};
#undef KS_MENU_CODE
#undef KS_MENU_ROW

const s8 Com02_Follow_Menu[4][4] = {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}};
