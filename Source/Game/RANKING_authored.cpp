// Positions of the champion group of the ranking screen, chosen for this
// edition: the frame pieces around the portrait and the pen of the name.
#include "RANKING.h"

const s16 Champion_Frame_Pos[3][2] = {{-160, 112}, {-160, 24}, {96, 112}};
const s16 Champion_Name_Pos[2] = {-56, 136};
