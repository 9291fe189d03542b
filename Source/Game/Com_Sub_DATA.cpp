// Constant tables of the CPU's step primitives. Their tests check sampled
// rows, the end marks of the rotations, and the table shapes.
#include "CPU.h"

// Widening of an at-most air distance, by the human side's fighter.
const s16 Correct_VS_Air_Data[20] = {0, 32, 0, 0, 0, 32, 32, 0, 32, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0, 0};

// Rotation levers (absolute, never mirrored), 0xFFFF the end.
const u16 Rolling_Lv_Data[2][9] = {
    {4, 1, 8, 2, 0xFFFF, 0, 0, 0, 0},
    {4, 2, 8, 1, 4, 2, 8, 1, 0xFFFF},
};

// Per fighter: the charge-ahead guard is on, and the command it guards.
const s32 Vorlo_Check_Data[20][2] = {
    {0, 0}, {0, 0}, {1, 29}, {0, 0}, {1, 31}, {0, 0}, {1, 32}, {1, 33}, {0, 0}, {0, 0},
    {1, 31}, {1, 29}, {0, 0}, {0, 0}, {1, 31}, {0, 0}, {1, 30}, {0, 0}, {0, 0}, {0, 0},
};
