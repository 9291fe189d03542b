// The fighters' own works' tables as the converter wrote them: counts and
// spot rows.
#include <gtest/gtest.h>

#include <vector>

#include "effe5.h"

namespace {

TEST(FighterTables, AfterImageKinds) {
    EXPECT_EQ(sizeof after_image_data / sizeof after_image_data[0], 39u);
    const std::vector<std::vector<u16>> spots = {
        {0, 28, 14, 5, 3, 0, 80, 8, 0, 1, 4},     {4, 0, 0, 2, 2, 8, 3, 2, 0, 1, 0},
        {11, 33, 30, 1, 2, 12, 3, 4, 0, 1, 4},    {16, 15, 0, 10, 2, 0, 4, 10, 0, 1, 0},
        {20, 16, 0, 3, 3, 13, 211, 6, 0, 1, 0},   {31, 28, 2, 3, 2, 0, 80, 8, 1, 1, 4},
        {32, 28, 2, 3, 2, 48, 81, 8, 1, 1, 4},    {33, 33, 32, 1, 2, 12, 3, 4, 0, 0, 0},
        {38, 28, 2, 2, 3, 0, 80, 8, 0, 1, 4},
    };
    for (const auto &s : spots)
        for (int c = 0; c < 10; c++) EXPECT_EQ(after_image_data[s[0]][c], s[c + 1]) << s[0] << " " << c;
    // Every kind's colour rows stay inside the colour table.
    for (int k = 0; k < 39; k++) EXPECT_LE(after_image_data[k][1] + after_image_data[k][3], 34) << k;
}

}  // namespace
