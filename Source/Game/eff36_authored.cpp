// The opening's scene pictures: the five rows known from the console edition
// are kept; every other type is a picture centred on its layer, of the kind
// its type number calls for, whose clock window opens on the shot that makes
// it and closes with that scene (a picture made by a sliding line may come a
// shot late, so it keeps its scene's remaining shots).
// Placeholder rows, each: palette (+300), kind, x, y, priority,
// animation, picture, start, end.
#include "eff36.h"

const s16 eff36_data_tbl[29][9] = {
    {0, 1, 512, 128, 73, 5, 1, 41, 42}, {0, 1, 512, 128, 70, 3, 1, 41, 54}, {25, 0, 496, 192, 80, 3, 12, 42, 45},
    {0, 1, 512, 128, 70, 3, 1, 41, 54}, {0, 1, 512, 128, 70, 3, 1, 41, 54}, {0, 1, 512, 128, 70, 3, 1, 41, 54},
    {0, 1, 512, 128, 70, 3, 1, 41, 54}, {0, 0, 512, 128, 70, 3, 1, 41, 54}, {0, 1, 512, 128, 70, 3, 1, 43, 54},
    {0, 1, 512, 128, 70, 3, 1, 43, 54}, {0, 1, 512, 128, 70, 3, 1, 43, 54}, {0, 1, 512, 128, 70, 3, 1, 43, 54},
    {0, 0, 512, 128, 70, 3, 1, 43, 54}, {0, 1, 512, 128, 70, 3, 1, 43, 54}, {0, 1, 512, 128, 70, 3, 1, 43, 54},
    {0, 2, 512, 128, 70, 3, 1, 43, 54}, {0, 3, 600, 128, 65, 10, 1, 89, 91}, {0, 4, 512, 128, 65, 3, 22, 91, 92},
    {0, 2, 512, 128, 70, 3, 1, 25, 29}, {0, 2, 512, 128, 70, 3, 1, 25, 29}, {0, 2, 512, 128, 70, 3, 1, 25, 29},
    {0, 2, 512, 128, 70, 3, 1, 25, 29}, {0, 5, 512, 128, 70, 3, 1, 8, 17}, {0, 5, 512, 128, 70, 3, 1, 14, 17},
    {0, 5, 512, 128, 70, 3, 1, 54, 59}, {0, 5, 512, 128, 70, 3, 1, 57, 59}, {0, 5, 512, 128, 70, 3, 1, 79, 83},
    {0, 5, 512, 128, 70, 3, 1, 81, 83}, {0, 6, 488, 120, 66, 11, 1, 91, 92},
};
