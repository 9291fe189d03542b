// The attract demos' tables: the direct fights' pairs and stages, the super
// arts they draw from, and the select demo's input scripts.
#include "DEMO.h"

s8 Demo_PL_Index;
s8 Demo_Type;
s8 Get_Demo_Index;
s8 Demo_Stage_Index;
s8 Select_Demo_Index;
// The combo demonstration (negative: no hit marks).
s8 Combo_Demo_Flag;

const s8 Demo_PL_Play_Data[4][2] = {{15, 19}, {11, 18}, {2, 16}, {12, 8}};
const s8 Demo_Stage_Play_Data[4][2] = {{15, 19}, {11, 18}, {2, 16}, {12, 8}};
const u8 Arts_Rnd_Demo_Data[8] = {0, 0, 0, 1, 1, 1, 2, 2};
const s8 Demo_PL_Data[4] = {0, 1, 0, 1};

// A wait of n frames; any other entry is a switch word held for one frame.
#define W(n) (0x8000 | (n))

// Each script ends in a guard: a wait of 32,767 frames, so a select screen
// that outlasts its script waits instead of reading past it.
const u16 Sel_PL_Data_00[64 + 1] = {
    W(32), 0x8, W(31), 0x8, W(50), 0x1, W(12), 0x8, W(10), 0x8, W(14), 0x8, W(10), 0x1, W(7), 0x8, W(22), 0x4,
    W(23), 0x4, W(21), 0x2, W(5), 0x4, W(46), 0x80, 0x40, W(12), 0x80, W(68), 0x1, W(90), 0x1, W(19), 0x2,
    W(82), 0x2, W(53), 0x200, W(93), 0x80, W(15), 0x80, W(23), 0x80, W(23), 0x80, W(23), 0x80, W(23), 0x80,
    W(31), 0x80, W(15), 0x80, W(23), 0x80, W(55), 0x80, W(39), 0x80, W(15), 0x80, W(7), 0xFFFF,
};
// Thirty-three presses of 0x80 seven frames apart after the wait of 77: 109
// entries and 1,024 frames, as long as the other scripts.
const u16 Sel_PL_Data_01[109 + 1] = {
    W(28), 0x2, W(39), 0x8, W(25), 0x8, W(12), 0x2, W(12), 0x2, W(11), 0x8, W(17), 0x8, W(19), 0x4, W(60),
    0x200, W(58), 0x2, W(17), 0x2, W(15), 0x2, W(21), 0x1, W(39), 0x180, W(77), 0x80, W(7), 0x80, W(7), 0x80,
    W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80,
    W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80,
    W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80,
    W(7), 0x80, W(7), 0x80, W(7), 0x80, W(7), 0x80, W(15), 0x80, W(23), 0x80, W(39), 0x80, W(39), 0x80, W(71),
    0x80, W(63), 0x80, W(39), 0xFFFF,
};
const u16 Sel_PL_Data_02[33 + 1] = {
    W(29), 0x8, W(19), 0x1, W(50), 0x4, W(26), 0x1, W(19), 0x8, W(15), 0x4, W(20), 0x8, W(103), 0x80, W(79),
    0x2, W(132), 0x200, W(18), 0x80, W(63), 0x80, W(31), 0x80, W(15), 0x80, W(239), 0x80, W(63), 0x80, W(87),
    0xFFFF,
};
const u16 Sel_PL_Data_03[53 + 1] = {
    W(23), 0x4, W(12), 0x4, W(11), 0x4, W(42), 0x2, W(24), 0x4, W(26), 0x2, W(9), 0x2, W(7), 0x1, W(19), 0x200,
    W(33), 0x200, W(24), 0x2, W(13), 0x2, W(21), 0x200, W(3), 0x80, W(15), 0x80, W(31), 0x80, W(31), 0x80,
    W(63), 0x80, W(79), 0x80, W(111), 0x80, W(47), 0x80, W(63), 0x80, W(63), 0x80, W(47), 0x80, W(31), 0x80,
    W(39), 0x80, W(111), 0xFFFF,
};

const u16 *Sel_PL_Data_Address[4] = {Sel_PL_Data_00, Sel_PL_Data_01, Sel_PL_Data_02, Sel_PL_Data_03};
