// The handicap screen's letter rows: the two bars from their rule (entry v
// fills v + 1 of 8 cells) and the stage lines, authored: row 2 names stage n
// "STAGE nn" (the random stage "RANDOM"), rows 3 and 4 are empty, and stage
// 17 has no text, the same in both languages.
#include "eff99.h"

const char *const Letter_Data_99[2][5][21] = {
    {
        {";;;;;;;#", ";;;;;;##", ";;;;;###", ";;;;####", ";;;#####", ";;######", ";#######", "########"},
        {"#;;;;;;;", "##;;;;;;", "###;;;;;", "####;;;;", "#####;;;", "######;;", "#######;", "########"},
        {"STAGE 00", "STAGE 01", "STAGE 02", "STAGE 03", "STAGE 04", "STAGE 05", "STAGE 06", "STAGE 07", "STAGE 08", "STAGE 09", "STAGE 10", "STAGE 11", "STAGE 12", "STAGE 13", "STAGE 14", "STAGE 15", "STAGE 16", "", "STAGE 18", "STAGE 19", "RANDOM"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    },
    {
        {";;;;;;;#", ";;;;;;##", ";;;;;###", ";;;;####", ";;;#####", ";;######", ";#######", "########"},
        {"#;;;;;;;", "##;;;;;;", "###;;;;;", "####;;;;", "#####;;;", "######;;", "#######;", "########"},
        {"STAGE 00", "STAGE 01", "STAGE 02", "STAGE 03", "STAGE 04", "STAGE 05", "STAGE 06", "STAGE 07", "STAGE 08", "STAGE 09", "STAGE 10", "STAGE 11", "STAGE 12", "STAGE 13", "STAGE 14", "STAGE 15", "STAGE 16", "", "STAGE 18", "STAGE 19", "RANDOM"},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
        {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
    },
};
