// The project's own texts where the record leaves them open: the default
// ranking names and the title notice lines.
#include "SYS_sub.h"

// Letter codes of the name-entry alphabet: 10 is A ... 35 is Z.
#define NAME(a, b, c) {(u8)((a) - 'A' + 10), (u8)((b) - 'A' + 10), (u8)((c) - 'A' + 10)}
const u8 Score_Ranking_Names[20][3] = {
    NAME('K', 'A', 'I'), NAME('R', 'I', 'N'), NAME('T', 'O', 'M'), NAME('L', 'E', 'O'), NAME('M', 'A', 'X'),
    NAME('Z', 'E', 'N'), NAME('B', 'E', 'A'), NAME('J', 'I', 'N'), NAME('O', 'W', 'L'), NAME('S', 'K', 'Y'),
    NAME('A', 'C', 'E'), NAME('R', 'E', 'X'), NAME('N', 'I', 'A'), NAME('G', 'U', 'S'), NAME('E', 'L', 'M'),
    NAME('D', 'A', 'N'), NAME('Y', 'U', 'E'), NAME('V', 'A', 'L'), NAME('H', 'A', 'L'), NAME('F', 'A', 'Y'),
};
#undef NAME

const char *const Title_Notice_One = "EMBERFALL PC EDITION";
const char *const Title_Notice_Two[2] = {"EMBERFALL PC EDITION", "PLAY FAIR AND HAVE FUN"};
