// Menu texts and places the console edition's data holds and this edition
// authors: the rule texts of three direction rows, the music-test names, the
// training and pause texts and the slide targets of the value texts.
#include "menu_text.h"

// Direction values: most rows OFF/ON, the rows with four values a gauge;
// three rows name two rule sets (the current one for 0) in neutral words,
// short enough to end inside the screen from the values' column.
const char *const Letter_Data_51[10][6][4] = {
    {
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
        {"OFF", "ON"},
        {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
    },
    {
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
    },
    {
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
    },
    {
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"CURRENT", "CLASSIC"},
        {"OFF", "ON"},
        {"OFF", "ON"},
    },
    {
        {"OFF", "ON"},
        {"CURRENT", "CLASSIC"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
    },
    {
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
        {"OFF", "ON"},
        {"OFF", "ON"},
    },
    {
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"CURRENT", "CLASSIC"},
        {"OFF", "ON"},
    },
    {
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
    },
    {
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
    },
    {
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
        {"OFF", "ON"},
        {"OFF", "ON"},
        {"OFF", "ON"},
    },
};

static const char *const Letter_Data_A8DC[LETTER_A8_ENTRIES] = {
    "-PLAY(  )", " STOP(  ) BUTTON-", "MUSIC 01", "MUSIC 02", "MUSIC 03", "MUSIC 04",
    "MUSIC 05", "MUSIC 06", "MUSIC 07", "MUSIC 08", "MUSIC 09", "MUSIC 10",
    "MUSIC 11", "MUSIC 12", "MUSIC 13", "MUSIC 14", "MUSIC 15", "MUSIC 16",
    "MUSIC 17", "MUSIC 18", "MUSIC 19", "MUSIC 20", "MUSIC 21", "MUSIC 22",
    "MUSIC 23", "MUSIC 24", "MUSIC 25", "MUSIC 26", "MUSIC 27", "MUSIC 28",
    "MUSIC 29", "MUSIC 30", "MUSIC 31", "MUSIC 32", "MUSIC 33", "MUSIC 34",
    "MUSIC 35", "MUSIC 36", "MUSIC 37", "MUSIC 38", "MUSIC 39", "MUSIC 40",
    "MUSIC 41", "MUSIC 42", "MUSIC 43", "MUSIC 44", "MUSIC 45", "MUSIC 46",
    "MUSIC 47", "MUSIC 48", "MUSIC 49", "MUSIC 50", "MUSIC 51", "MUSIC 52",
    "MUSIC 53", "MUSIC 54", "MUSIC 55", "MUSIC 56", "MUSIC 57", "MUSIC 58",
    "MUSIC 59", "MUSIC 60", "MUSIC 61", "MUSIC 62", "MUSIC 63", "MUSIC 64",
    "MUSIC 65", "MUSIC 66", "MUSIC 67",
};
static const char *const Letter_Data_A8AC[LETTER_A8_ENTRIES] = {
    "-PLAY(  )", " STOP(  ) BUTTON-", "MUSIC 01", "MUSIC 02", "MUSIC 03", "MUSIC 04",
    "MUSIC 05", "MUSIC 06", "MUSIC 07", "MUSIC 08", "MUSIC 09", "MUSIC 10",
    "MUSIC 11", "MUSIC 12", "MUSIC 13", "MUSIC 14", "MUSIC 15", "MUSIC 16",
    "MUSIC 17", "MUSIC 18", "MUSIC 19", "MUSIC 20", "MUSIC 21", "MUSIC 22",
    "MUSIC 23", "MUSIC 24", "MUSIC 25", "MUSIC 26", "MUSIC 27", "MUSIC 28",
    "MUSIC 29", "MUSIC 30", "MUSIC 31", "MUSIC 32", "MUSIC 33", "MUSIC 34",
    "MUSIC 35", "MUSIC 36", "MUSIC 37", "MUSIC 38", "MUSIC 39", "MUSIC 40",
    "MUSIC 41", "MUSIC 42", "MUSIC 43", "MUSIC 44", "MUSIC 45", "MUSIC 46",
    "MUSIC 47", "MUSIC 48", "MUSIC 49", "MUSIC 50", "MUSIC 51", "MUSIC 52",
    "MUSIC 53", "MUSIC 54", "MUSIC 55", "MUSIC 56", "MUSIC 57", "MUSIC 58",
    "MUSIC 59", "MUSIC 60", "MUSIC 61", "MUSIC 62", "MUSIC 63", "MUSIC 64",
    "MUSIC 65", "MUSIC 66", "MUSIC 67",
};
static const char *const Letter_Data_A8DC_jp[LETTER_A8_ENTRIES] = {
    "-PLAY(  )", " STOP(  ) BUTTON-", "MUSIC 01", "MUSIC 02", "MUSIC 03", "MUSIC 04",
    "MUSIC 05", "MUSIC 06", "MUSIC 07", "MUSIC 08", "MUSIC 09", "MUSIC 10",
    "MUSIC 11", "MUSIC 12", "MUSIC 13", "MUSIC 14", "MUSIC 15", "MUSIC 16",
    "MUSIC 17", "MUSIC 18", "MUSIC 19", "MUSIC 20", "MUSIC 21", "MUSIC 22",
    "MUSIC 23", "MUSIC 24", "MUSIC 25", "MUSIC 26", "MUSIC 27", "MUSIC 28",
    "MUSIC 29", "MUSIC 30", "MUSIC 31", "MUSIC 32", "MUSIC 33", "MUSIC 34",
    "MUSIC 35", "MUSIC 36", "MUSIC 37", "MUSIC 38", "MUSIC 39", "MUSIC 40",
    "MUSIC 41", "MUSIC 42", "MUSIC 43", "MUSIC 44", "MUSIC 45", "MUSIC 46",
    "MUSIC 47", "MUSIC 48", "MUSIC 49", "MUSIC 50", "MUSIC 51", "MUSIC 52",
    "MUSIC 53", "MUSIC 54", "MUSIC 55", "MUSIC 56", "MUSIC 57", "MUSIC 58",
    "MUSIC 59", "MUSIC 60", "MUSIC 61", "MUSIC 62", "MUSIC 63", "MUSIC 64",
    "MUSIC 65", "MUSIC 66", "MUSIC 67",
};
static const char *const Letter_Data_A8AC_jp[LETTER_A8_ENTRIES] = {
    "-PLAY(  )", " STOP(  ) BUTTON-", "MUSIC 01", "MUSIC 02", "MUSIC 03", "MUSIC 04",
    "MUSIC 05", "MUSIC 06", "MUSIC 07", "MUSIC 08", "MUSIC 09", "MUSIC 10",
    "MUSIC 11", "MUSIC 12", "MUSIC 13", "MUSIC 14", "MUSIC 15", "MUSIC 16",
    "MUSIC 17", "MUSIC 18", "MUSIC 19", "MUSIC 20", "MUSIC 21", "MUSIC 22",
    "MUSIC 23", "MUSIC 24", "MUSIC 25", "MUSIC 26", "MUSIC 27", "MUSIC 28",
    "MUSIC 29", "MUSIC 30", "MUSIC 31", "MUSIC 32", "MUSIC 33", "MUSIC 34",
    "MUSIC 35", "MUSIC 36", "MUSIC 37", "MUSIC 38", "MUSIC 39", "MUSIC 40",
    "MUSIC 41", "MUSIC 42", "MUSIC 43", "MUSIC 44", "MUSIC 45", "MUSIC 46",
    "MUSIC 47", "MUSIC 48", "MUSIC 49", "MUSIC 50", "MUSIC 51", "MUSIC 52",
    "MUSIC 53", "MUSIC 54", "MUSIC 55", "MUSIC 56", "MUSIC 57", "MUSIC 58",
    "MUSIC 59", "MUSIC 60", "MUSIC 61", "MUSIC 62", "MUSIC 63", "MUSIC 64",
    "MUSIC 65", "MUSIC 66", "MUSIC 67",
};
// By language and music set (sys_w.bgm_type): the same neutral names for
// both sets and languages.
const char *const *const Letter_Data_A8[2][2] = {
    {Letter_Data_A8DC, Letter_Data_A8AC},
    {Letter_Data_A8DC_jp, Letter_Data_A8AC_jp},
};

// Training and pause texts; the set plan is in effa3.h.
const char *const Letter_Data_A3[2][23][8] = {
    {
        {"NORMAL MODE", "RECORDING MODE", "REPLAY", "DUMMY SETTING", "TRAINING OPTION", "BUTTON CONFIG.", "CHARACTER CHANGE", "EXIT"},
        {"ACTION", "GUARD", "QUICK STANDING", "STUN", "DEFAULT SETTING", "EXIT"},
        {"STAND", "CROUCH", "JUMP", "CPU", "HUMAN"},
        {"AUTO GUARD", "NO GUARD", "ALL GUARD", "PARRYING", "RANDOM GUARD", "RANDOM PARRYING", "ALL RANDOM"},
        {"OFF", "ON", "RANDOM"},
        {"OFF", "ON"},
        {"S.A.GAUGE", "ATTACK DATA", "DAMAGE", "DIFFICULTY", "DEFAULT SETTING", "EXIT"},
        {"NORMAL", "MAX START", "INFINITY", "MAXIMUM"},
        {"OFF", "ON"},
        {"*", "**", "***", "****"},
        {"*", "**", "***", "****", "*****", "******", "*******", "********"},
        {"DUMMY RECORDING", "PARRYING TRAINING", "TRAINING OPTION", "BUTTON CONFIG.", "CHARACTER CHANGE", "EXIT"},
        {"STAND", "CROUCH", "JUMP"},
        {"NORMAL", "MAX START", "INFINITY", "MAXIMUM"},
        {"OFF", "ON"},
        {"NORMAL", "MAX START", "INFINITY", "MAXIMUM"},
        {"ACTION(PLAYER)", "S.A.GAUGE(DUMMY)", "AUTO PARRYING", "S.A.GAUGE(PLAYER)", "DEFAULT SETTING", "EXIT"},
        {""},
        {""},
        {""},
        {""},
        {"NORMAL TRAINING", "PARRYING TRAINING", "DUMMY SETTING", "TRAINING OPTION", "RECORDING SETTING", "BUTTON CONFIG."},
        {"CONTINUE", "TRAINING MENU", "BUTTON CONFIG.", "CHARACTER CHANGE", "EXIT", "REPLAY DATA", "FINISHED$!"},
    },
    {
        {"NORMAL MODE", "RECORDING MODE", "REPLAY", "DUMMY SETTING", "TRAINING OPTION", "BUTTON CONFIG.", "CHARACTER CHANGE", "EXIT"},
        {"ACTION", "GUARD", "QUICK STANDING", "STUN", "DEFAULT SETTING", "EXIT"},
        {"STAND", "CROUCH", "JUMP", "CPU", "HUMAN"},
        {"AUTO GUARD", "NO GUARD", "ALL GUARD", "BLOCKING", "RANDOM GUARD", "RANDOM BLOCKING", "ALL RANDOM"},
        {"OFF", "ON", "RANDOM"},
        {"OFF", "ON"},
        {"S.A.GAUGE", "ATTACK DATA", "DAMAGE", "DIFFICULTY", "DEFAULT SETTING", "EXIT"},
        {"NORMAL", "MAX START", "INFINITY", "MAXIMUM"},
        {"OFF", "ON"},
        {"*", "**", "***", "****"},
        {"*", "**", "***", "****", "*****", "******", "*******", "********"},
        {"DUMMY RECORDING", "BLOCKING TRAINING", "TRAINING OPTION", "BUTTON CONFIG.", "CHARACTER CHANGE", "EXIT"},
        {"STAND", "CROUCH", "JUMP"},
        {"NORMAL", "MAX START", "INFINITY", "MAXIMUM"},
        {"OFF", "ON"},
        {"NORMAL", "MAX START", "INFINITY", "MAXIMUM"},
        {"ACTION(PLAYER)", "S.A.GAUGE(DUMMY)", "AUTO BLOCKING", "S.A.GAUGE(PLAYER)", "DEFAULT SETTING", "EXIT"},
        {""},
        {""},
        {""},
        {""},
        {"NORMAL TRAINING", "BLOCKING TRAINING", "DUMMY SETTING", "TRAINING OPTION", "RECORDING SETTING", "BUTTON CONFIG."},
        {"CONTINUE", "TRAINING MENU", "BUTTON CONFIG.", "CHARACTER CHANGE", "EXIT", "REPLAY DATA", "FINISHED$!"},
    },
};

// Value texts stand on their label's line, one column right of the longest
// label that carries a value on the page (leaders and the range mark L
// included): the button page's labels at x -184 from y 184 (header) and 168
// down by 14, values 10 columns of 8 pixels right (indexes 0-8 values, 9-20
// labels); the screen page's values 2 pixels past the end of their 13-glyph
// labels (184 right of rows 15-19 and 67-69, clear of a 16-pixel last
// leader; the longest filter name and a resolution of nine characters end
// inside the screen; indexes 8 and 9 unused), the language 18 columns of 8 right of row 70; option values: 0 the
// auto save (11 columns of 14 right of row 24), 1-10 the game options (18
// columns of 8 right of rows 26-35), 11 the direction switch, which has no
// label: its own row 0 above DIRECTION, where the list's cursor stands
// (y 156) and one step of the rows' slant left of it (x -88), so that
// "SYSTEM  ORIGINAL" ends inside the screen; 12-15 the sound rows (11 of 14
// right of rows 60-63).
const s16 Slide_Pos_Data_23[21][2] = {{-104, 168}, {-104, 154}, {-104, 140}, {-104, 126}, {-104, 112}, {-104, 98}, {-104, 84}, {-104, 70}, {-104, 56}, {-184, 168}, {-184, 154}, {-184, 140}, {-184, 126}, {-184, 112}, {-184, 98}, {-184, 84}, {-184, 70}, {-184, 56}, {-184, 42}, {-184, 28}, {-184, 184}};
const s16 Slide_Pos_Data_63[11][2] = {{8, 164}, {14, 149}, {20, 134}, {26, 119}, {32, 104}, {38, 89}, {44, 74}, {50, 59}, {0, 0}, {0, 0}, {96, 49}};
const s16 Slide_Pos_Data_64[16][2] = {{82, -52}, {16, 169}, {24, 157}, {32, 145}, {40, 133}, {48, 121}, {56, 109}, {64, 97}, {72, 85}, {80, 73}, {88, 61}, {-88, 156}, {-6, 291}, {10, 273}, {26, 255}, {42, 145}};
