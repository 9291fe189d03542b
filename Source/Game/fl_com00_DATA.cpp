// The follow-up menus: by follow code, hit flag and random column the menu
// 0 to 3, then by menu and distance area the follow-up script. Every fighter
// but 2 uses the common tables, whose follow-up is always script 0.
#include "CPU.h"

#define KS_MENU_ROW                                                                                          \
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3}
#define KS_MENU_CODE {KS_MENU_ROW, KS_MENU_ROW}
const s8 COM00_Flollow_1st_Unit_Data[8][2][32] = {KS_MENU_CODE, KS_MENU_CODE, KS_MENU_CODE, KS_MENU_CODE,
                                                  KS_MENU_CODE, KS_MENU_CODE, KS_MENU_CODE, KS_MENU_CODE};
#undef KS_MENU_CODE
#undef KS_MENU_ROW

const s8 Com00_Follow_Menu[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};

// Fighters 13 to 19 use no follow code; they take the common tables too, so
// no fighter reads past the menus.
const s8 (*const Follow_Menu_1st_Unit_Data[20])[2][32] = {
    COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data, COM02_Flollow_1st_Unit_Data,
    COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data,
    COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data,
    COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data,
    COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data,
    COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data,
    COM00_Flollow_1st_Unit_Data, COM00_Flollow_1st_Unit_Data,
};

const s8 (*const Follow_Menu_2nd_Unit_Data[20])[4] = {
    Com00_Follow_Menu, Com00_Follow_Menu, Com02_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu,
    Com00_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu,
    Com00_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu,
    Com00_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu, Com00_Follow_Menu,
};
