// Invariants of the step primitives' constant tables as the program carries them.
#include <gtest/gtest.h>

#include "CPU.h"

// Compares three constant tables entry by entry with the values the step code relies on, for all
// twenty fighters where a table has a row per fighter.
TEST(CpuStepTables, AirCorrectionWidensFiveFighters) {
    for (int f = 0; f < 20; f++) {
        bool wide = f == 1 || f == 5 || f == 6 || f == 8 || f == 13;
        EXPECT_EQ(Correct_VS_Air_Data[f], wide ? 32 : 0) << f;
    }
}

// The loops run one past the 4 and 8 lever values so that the closing 0xFFFF is checked as well.
TEST(CpuStepTables, RotationsEndWithTheMark) {
    const u16 short_turn[] = {4, 1, 8, 2, 0xFFFF};
    const u16 long_turn[] = {4, 2, 8, 1, 4, 2, 8, 1, 0xFFFF};
    for (int i = 0; i < 5; i++) EXPECT_EQ(Rolling_Lv_Data[0][i], short_turn[i]) << i;
    for (int i = 0; i < 9; i++) EXPECT_EQ(Rolling_Lv_Data[1][i], long_turn[i]) << i;
}

TEST(CpuStepTables, ChargeAheadGuardByFighter) {
    const s32 command[20] = {0, 0, 29, 0, 31, 0, 32, 33, 0, 0, 31, 29, 0, 0, 31, 0, 30, 0, 0, 0};
    for (int f = 0; f < 20; f++) {
        // Column 0 must be 1 exactly when column 1 holds a command.
        EXPECT_EQ(Vorlo_Check_Data[f][0], command[f] != 0) << f;
        EXPECT_EQ(Vorlo_Check_Data[f][1], command[f]) << f;
    }
}
