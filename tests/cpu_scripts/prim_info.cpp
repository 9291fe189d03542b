/*
 * Describes the step primitives of the CPU scripts as text, so that tests can name a step and find
 * its parameters by name instead of by bare position. One table holds a row for each primitive,
 * with its parameter types and parameter names as two space-separated lists that run in parallel.
 * The lookups take a primitive number, use it directly as the row index and scan the strings on
 * each call. Nothing is cached or changed, so calls may come in any order, but the number must be
 * a valid row.
 */
#include "prim_info.h"
#include <string>

// Row order matters: the lookups index by primitive number and do not search the first field, so
// row k has to be the one whose constant equals k. A row left out at the end would still compile
// and leave null strings there, which the lookups would then read. Within a row both lists need
// the same number of words, with exactly one space between them and none at the ends. Walk, for
// example, has "u16 s16 s16" against "Lever Time unused", so Time is parameter 1 and an s16.
const PrimInfo prim_info[CS_PRIMITIVES] = {
    {CS_Next_Be_Passive, "Next_Be_Passive", "s32", "unused"},
    {CS_Turn_Over_On, "Turn_Over_On", "", ""},
    {CS_Pierce_On, "Pierce_On", "", ""},
    {CS_Next_Another_Menu, "Next_Another_Menu", "s16 u16", "Next_Action Next_Menu"},
    {CS_Branch_Unit_Area, "Branch_Unit_Area", "s16 s16 s16 s16 s16", "Next_Action Menu_00 Menu_01 Menu_02 Menu_03"},
    {CS_Check_SA, "Check_SA", "s16 s16", "Next_Action Next_Menu"},
    {CS_Check_EX, "Check_EX", "s16 s16", "Next_Action Next_Menu"},
    {CS_Check_SA_Full, "Check_SA_Full", "s16 s16", "Next_Action Next_Menu"},
    {CS_Check_BOSS, "Check_BOSS", "u32 u16", "Next_Action Next_Menu"},
    {CS_Check_BOSS_EX, "Check_BOSS_EX", "u32 u16", "Next_Action Next_Menu"},
    {CS_Com_Random_Select, "Com_Random_Select", "s16 s16 s16 s16 s16 s16", "Next_Action Menu_00 Menu_01 Menu_02 Menu_03 Rnd_Type"},
    {CS_Lever_On, "Lever_On", "u16 u16", "LR_Lever UD_Lever"},
    {CS_Lever_Off, "Lever_Off", "", ""},
    {CS_Only_Shot, "Only_Shot", "s16", "Lever_Data"},
    {CS_Wait, "Wait", "s16", "Time"},
    {CS_Look, "Look", "s16", "Time"},
    {CS_Branch_Wait_Area, "Branch_Wait_Area", "s16 s16 s16 s16", "Time_00 Time_01 Time_02 Time_03"},
    {CS_Keep_Status, "Keep_Status", "u16 s16", "Lever_Data Option_Data"},
    {CS_Wait_Lie, "Wait_Lie", "u16", "Lever_Data"},
    {CS_Wait_Get_Up, "Wait_Get_Up", "u16 s16", "Lever_Data Option"},
    {CS_Wait_Attack_Complete, "Wait_Attack_Complete", "u16 s16", "Lever_Data Option"},
    {CS_Normal_Attack, "Normal_Attack", "s16 u16", "Reaction Lever_Data"},
    {CS_Normal_Attack_SP, "Normal_Attack_SP", "s16 u16 s16", "Reaction Lever_Data Time"},
    {CS_Lever_Attack, "Lever_Attack", "s16 u16 u16", "Reaction Lever Lever_Data"},
    {CS_Lever_Attack_SP, "Lever_Attack_SP", "s16 u16 u16 s16", "Reaction Lever Lever_Data Time"},
    {CS_Adjust_Attack, "Adjust_Attack", "s16 u16", "Reaction Lever_Data"},
    {CS_Short_Range_Attack, "Short_Range_Attack", "s16 u16 s16 s16", "Reaction Lever_Data Next_Action Next_Menu"},
    {CS_Provoke, "Provoke", "s16", "Lever"},
    {CS_Command_Attack, "Command_Attack", "s16 u16 s16 s16", "Reaction Tech_Number Power_Level Ex_Shot"},
    {CS_J_Command_Attack, "J_Command_Attack", "s16 u16 s16 s16", "Reaction Tech_Number Power_Level Ex_Shot"},
    {CS_Rapid_Command_Attack, "Rapid_Command_Attack", "s16 u16 s16 u16", "Reaction Tech_Number Shot Time"},
    {CS_Check_Store_Lever, "Check_Store_Lever", "u16 s16 s16", "Tech_Number Next_Action Next_Menu"},
    {CS_Setup_KARROW_LEVEL, "Setup_KARROW_LEVEL", "", ""},
    {CS_Push_Shot, "Push_Shot", "s16", "Power_Level"},
    {CS_Walk, "Walk", "u16 s16 s16", "Lever Time unused"},
    {CS_Approach_Walk, "Approach_Walk", "s16 s16", "Target_Pos Option"},
    {CS_Keep_Away, "Keep_Away", "s16 s16", "Target_Pos Option"},
    {CS_Jump, "Jump", "s16", "Jump_Dir"},
    {CS_Hi_Jump, "Hi_Jump", "s16 s16", "Pl_Number Jump_Dir"},
    {CS_Jump_Attack, "Jump_Attack", "s16 s16 u16 s16", "Reaction Time_Data Lever_Data Jump_Dir"},
    {CS_Hi_Jump_Attack, "Hi_Jump_Attack", "s16 s16 u16 s16", "Reaction Time_Data Lever_Data Jump_Dir"},
    {CS_Jump_Attack_Term, "Jump_Attack_Term", "s16 s16 s16 u16 s16 s16 s16 s16", "Range_X Range_Y Reaction Lever_Data Jump_Dir Range_JX Range_JY J_Lever_Data"},
    {CS_Hi_Jump_Attack_Term, "Hi_Jump_Attack_Term", "s16 s16 s16 u16 s16 s16 s16 u16", "Range_X Range_Y Reaction Lever_Data Jump_Dir Range_JX Range_JY J_Lever_Data"},
    {CS_Jump_Command_Attack_Term, "Jump_Command_Attack_Term", "s16 u16 s16 s16 s16 s16 s16 s16 s16 u16", "Reaction Tech_Number Power_Level Ex_Shot RX RY Jump_Dir JRX JRY JLD"},
    {CS_Hi_Jump_Command_Attack_Term, "Hi_Jump_Command_Attack_Term", "s16 u16 s16 s16 s16 s16 s16 s16 s16 u16", "Reaction Tech_Number Power_Level Ex_Shot RX RY Jump_Dir JRX JRY JLD"},
    {CS_KAMBU_JA_Term, "KAMBU_JA_Term", "s16 s16 s16 s16 s16 s16 u16 s16 s16 u16", "Reaction Jump_Dir JY Jump_Dir2 RX RY Lever_Data RJX RJY JLD"},
    {CS_KAMBU_HJA_Term, "KAMBU_HJA_Term", "s16 s16 s16 s16 s16 s16 u16 s16 s16 u16", "Reaction Jump_Dir JY Jump_Dir2 RX RY Lever_Data RJX RJY JLD"},
    {CS_KAMBU_JCA_Term, "KAMBU_JCA_Term", "s16 s16 s16 s16 s16 s16 u16 s16 s16 s16 s16 u16", "Reaction Jump_Dir JY Jump_Dir2 RX RY Tech_Number Power_Level Ex_Shot RJX RJY JLD"},
    {CS_KAMBU_HJCA_Term, "KAMBU_HJCA_Term", "s16 s16 s16 s16 s16 s16 u16 s16 s16 s16 s16 u16", "Reaction Jump_Dir JY Jump_Dir2 RX RY Tech_Number Power_Level Ex_Shot RJX RJY JLD"},
    {CS_SA_Term, "SA_Term", "u16 u16 u16 u16", "SA0 SA1 SA2 Term_No"},
    {CS_EM_Term, "EM_Term", "s16 s16 s16 s16 s16", "Range_X Range_Y Exit_Number Next_Action Next_Menu"},
    {CS_SHELL_Term, "SHELL_Term", "s16 s16 s16 s16 s16", "Next_Command Exit_Number Next_Action Next_Menu unused"},
    {CS_ETC_Term, "ETC_Term", "s16 u32 u16", "Exit_No Next_Action Next_Menu"},
    {CS_Search_Back_Term, "Search_Back_Term", "s16 s16 s16", "Move_Value Next_Action Next_Menu"},
    {CS_Forced_Guard, "Forced_Guard", "s16", "Guard_Type"},
    {CS_VS_Jump_Guard, "VS_Jump_Guard", "", ""},
    {CS_Next_Be_Flip, "Next_Be_Flip", "s16", "xx"},
};

// Returns the zero-based position of the first word equal to name. An empty list never enters the
// loop and gives -1.
static int word_index(const char *list, const char *name) {
    std::string s(list), n(name);
    int i = 0;
    size_t at = 0;
    while (at < s.size()) {
        // The last word has no space after it, so it is taken to end at the end of the string.
        size_t end = s.find(' ', at);
        if (end == std::string::npos) end = s.size();
        // Compares the whole word, not a prefix. In "Reaction Lever Lever_Data" the name Lever
        // gives 1 and Lever_Data gives 2.
        if (s.compare(at, end - at, n) == 0) return i;
        // Steps over the space. After the last word this lands one past the size, which ends the
        // loop.
        at = end + 1;
        i++;
    }
    return -1;
}

// The result counts from 0 in the order of the primitive's own parameters, without the leading PLW
// pointer. Check for -1 before using it as an index.
int prim_param(int primitive, const char *name) { return word_index(prim_info[primitive].params, name); }

// Counts the types rather than the names; Walk has two spaces in its types and so three
// parameters.
int prim_arity(int primitive) {
    const char *t = prim_info[primitive].types;
    // A primitive without parameters has an empty string, which the count below would otherwise
    // report as 1.
    if (!*t) return 0;
    int n = 1;
    // Adds one for each space, so a doubled or trailing space would raise the result.
    for (; *t; t++) n += *t == ' ';
    return n;
}
