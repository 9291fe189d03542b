// The handicap screen's letter rows: the two bars from their rule (entry v
// fills v + 1 of 8 cells) and the stage lines, authored: stage n is named on
// three lines "STAGE nn", "PLACE nn" and "REGION nn", the random stage only
// "RANDOM" on the first, and stage 17 has no text, the same in both languages.
#include "eff99.h"

const char *const Letter_Data_99[2][5][21] = {
    {
        {";;;;;;;#", ";;;;;;##", ";;;;;###", ";;;;####", ";;;#####", ";;######", ";#######", "########"},
        {"#;;;;;;;", "##;;;;;;", "###;;;;;", "####;;;;", "#####;;;", "######;;", "#######;", "########"},
        {"STAGE 00", "STAGE 01", "STAGE 02", "STAGE 03", "STAGE 04", "STAGE 05", "STAGE 06", "STAGE 07", "STAGE 08", "STAGE 09", "STAGE 10", "STAGE 11", "STAGE 12", "STAGE 13", "STAGE 14", "STAGE 15", "STAGE 16", "", "STAGE 18", "STAGE 19", "RANDOM"},
        {"PLACE 00", "PLACE 01", "PLACE 02", "PLACE 03", "PLACE 04", "PLACE 05", "PLACE 06", "PLACE 07", "PLACE 08", "PLACE 09", "PLACE 10", "PLACE 11", "PLACE 12", "PLACE 13", "PLACE 14", "PLACE 15", "PLACE 16", "", "PLACE 18", "PLACE 19", ""},
        {"REGION 00", "REGION 01", "REGION 02", "REGION 03", "REGION 04", "REGION 05", "REGION 06", "REGION 07", "REGION 08", "REGION 09", "REGION 10", "REGION 11", "REGION 12", "REGION 13", "REGION 14", "REGION 15", "REGION 16", "", "REGION 18", "REGION 19", ""},
    },
    {
        {";;;;;;;#", ";;;;;;##", ";;;;;###", ";;;;####", ";;;#####", ";;######", ";#######", "########"},
        {"#;;;;;;;", "##;;;;;;", "###;;;;;", "####;;;;", "#####;;;", "######;;", "#######;", "########"},
        {"STAGE 00", "STAGE 01", "STAGE 02", "STAGE 03", "STAGE 04", "STAGE 05", "STAGE 06", "STAGE 07", "STAGE 08", "STAGE 09", "STAGE 10", "STAGE 11", "STAGE 12", "STAGE 13", "STAGE 14", "STAGE 15", "STAGE 16", "", "STAGE 18", "STAGE 19", "RANDOM"},
        {"PLACE 00", "PLACE 01", "PLACE 02", "PLACE 03", "PLACE 04", "PLACE 05", "PLACE 06", "PLACE 07", "PLACE 08", "PLACE 09", "PLACE 10", "PLACE 11", "PLACE 12", "PLACE 13", "PLACE 14", "PLACE 15", "PLACE 16", "", "PLACE 18", "PLACE 19", ""},
        {"REGION 00", "REGION 01", "REGION 02", "REGION 03", "REGION 04", "REGION 05", "REGION 06", "REGION 07", "REGION 08", "REGION 09", "REGION 10", "REGION 11", "REGION 12", "REGION 13", "REGION 14", "REGION 15", "REGION 16", "", "REGION 18", "REGION 19", ""},
    },
};
