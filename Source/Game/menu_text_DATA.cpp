// The menu texts given in full: item labels, value texts, extra-option
// texts, the button-page and score-font texts, and the label slide targets.
#include "menu_text.h"

// Fixed text and position tables for the menu pages, with no code of their own. They are read by
// index: the first subscripts choose a text set, page or row, and the last one the label or
// current value. Label k of Menu_Letter_Data takes slide target k of Slide_Pos_Data_61, so an
// entry added or removed in one must be matched in the other. The two label sets differ only in
// entry 55, PARRYING TRAINING against BLOCKING TRAINING. Rows shorter than their declared width
// end in null pointers, so a value index has to stay within the texts its row really holds.
const char *Menu_Letter_Data[2][71] = {
    {"ARCADE", "VERSUS", "TRAINING", "SYSTEM DIRECTION", "REPLAY", "OPTION", "NETWORK", "EXIT GAME", "GAME OPTION", "BUTTON CONFIG.", "SCREEN ADJUST", "SOUND", "SAVE#/#LOAD", "EXTRA OPTION", "EXIT", "X POSITION^^^", "Y POSITION^^^", "X RANGE^^^^^^", "Y RANGE^^^^^^", "FILTER^^^^^^^", "DEFAULT SETTING", "EXIT", "SAVE  DATA", "LOAD  DATA", "AUTO  SAVE", "EXIT", "DIFFICULTY^^^^^^ L         #H", "TIME LIMIT^^^^^^", "ROUNDS(1P)^^^^^^", "ROUNDS(VS)^^^^^^", "DAMAGE LEVEL^^^^ L     #H", "GUARD JUDGMENT^^", "Thumbsticks^^^^^", "HANDICAP(VS)^^^^", "PLAYER1(VS)^^^^^", "PLAYER2(VS)^^^^^", "DEFAULT SETTING", "EXIT", "CONTINUE", "REPLAY SAVE", "EXIT", "CONTINUE", "REPLAY SAVE", "EXIT", "DIRECTION", "SAVE", "LOAD", "EXIT", "GAME OPTION", "BUTTON CONFIG.", "SCREEN ADJUST", "SOUND", "SAVE#/#LOAD", "EXIT", "NORMAL TRAINING", "PARRYING TRAINING", "EXIT", "RESTART", "SAVE", "EXIT", "AUDIO", "BGM LEVEL", "SE LEVEL", "BGM SELECT", "DEFAULT SETTING", "BGM TEST", "EXIT", "WINDOW MODE^^", "RESOLUTION^^^", "ASPECT RATIO^", "LANGUAGE^^^^^^^^"},
    {"ARCADE", "VERSUS", "TRAINING", "SYSTEM DIRECTION", "REPLAY", "OPTION", "NETWORK", "EXIT GAME", "GAME OPTION", "BUTTON CONFIG.", "SCREEN ADJUST", "SOUND", "SAVE#/#LOAD", "EXTRA OPTION", "EXIT", "X POSITION^^^", "Y POSITION^^^", "X RANGE^^^^^^", "Y RANGE^^^^^^", "FILTER^^^^^^^", "DEFAULT SETTING", "EXIT", "SAVE  DATA", "LOAD  DATA", "AUTO  SAVE", "EXIT", "DIFFICULTY^^^^^^ L         #H", "TIME LIMIT^^^^^^", "ROUNDS(1P)^^^^^^", "ROUNDS(VS)^^^^^^", "DAMAGE LEVEL^^^^ L     #H", "GUARD JUDGMENT^^", "Thumbsticks^^^^^", "HANDICAP(VS)^^^^", "PLAYER1(VS)^^^^^", "PLAYER2(VS)^^^^^", "DEFAULT SETTING", "EXIT", "CONTINUE", "REPLAY SAVE", "EXIT", "CONTINUE", "REPLAY SAVE", "EXIT", "DIRECTION", "SAVE", "LOAD", "EXIT", "GAME OPTION", "BUTTON CONFIG.", "SCREEN ADJUST", "SOUND", "SAVE#/#LOAD", "EXIT", "NORMAL TRAINING", "BLOCKING TRAINING", "EXIT", "RESTART", "SAVE", "EXIT", "AUDIO", "BGM LEVEL", "SE LEVEL", "BGM SELECT", "DEFAULT SETTING", "BGM TEST", "EXIT", "WINDOW MODE^^", "RESOLUTION^^^", "ASPECT RATIO^", "LANGUAGE^^^^^^^^"},
};

// Value texts, one row per kind of setting, with the setting as second index. Row 2 holds four
// texts, for example, so [2][4] is null; only row 12 fills all sixteen, where entries 1 to 14 read
// as index minus 15 (entry 5 is "-10"). Gauge rows keep a constant width: entry k has k+1 '#' and
// the rest ';'. A row number here is not a position number: the SYSTEM texts are row 10, but the
// direction switch is place 11 of Slide_Pos_Data_64.
const char *const Letter_Data_64[16][16] = {
    {"\"OFF\"", "\"/ON/\""},
    {"#;;;;;;;", "##;;;;;;", "###;;;;;", "####;;;;", "#####;;;", "######;;", "#######;", "########"},
    {"30", "60", "99", "{"},
    {"1", "3", "5", "7"},
    {"#;;;", "##;;", "###;", "####"},
    {"OLD", "NEW"},
    {"DISABLE", "ENABLE"},
    {"OFF", "ON"},
    {"HUMAN", "CPU"},
    {"ENGLISH", "JAPANESE"},
    {"SYSTEM  NORMAL", "SYSTEM  ORIGINAL"},
    {"Stereo", "Monaural"},
    {"Silence", "-14", "-13", "-12", "-11", "-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "Standard"},
    {"Arrange", "Original"},
    {"-PLAY(A)"},
    {" STOP(B) BUTTON-"},
};

// Row 0 is offset by ten, since the index cannot be negative: a setting of -3 is entry 7, and 0 is
// entry 10. Row 1 rises in steps of two from 86, so entry i reads 86 + 2i percent and entry 7 is
// 100%. Row 2 has only four texts.
const char *const Letter_Data_63[3][21] = {
    {"-10", "-9", "-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"},
    {"86%", "88%", "90%", "92%", "94%", "96%", "98%", "100%"},
    {"OFF", "SMOOTH", "CRT CURVED", "CRT FLAT"},
};

// Row 0 names the button commands and row 1 the two vibration states. Rows 2 and 3 are the label
// columns of the two players and differ only in entry 11. Label j stands at place 9 + j of
// Slide_Pos_Data_23, so the player header, though last here, lands on place 20 at y 184, above the
// first label at y 168.
const char *const Letter_Data_23[4][12] = {
    {"L.PUNCH", "M.PUNCH", "H.PUNCH", "L.KICK", "M.KICK", "H.KICK", "L.P+L.K", "M.P+M.K", "H.P+H.K", "PUNCH*3", "KICK*3", "NONE"},
    {"  OFF", "  ON"},
    {"  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "VIBRATION", "DEFAULT SETTING", "EXIT", "PLAYER 1"},
    {"  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "  ^^^ ", "VIBRATION", "DEFAULT SETTING", "EXIT", "PLAYER 2"},
};

// Titles by page and row; the pages hold 7, 7, 4 and 6 of them. Apart from DEFAULT SETTING, dots
// pad each title to 29 characters: 15 letters, a slash and 13 dots for LIFE GAUGE TYPE, 25, a
// slash and 3 for the longest. A reworded title needs its dots recounted, or its leader ends out
// of line with the others.
const char *const Ex_Title_Data[4][7] = {
    {"LIFE GAUGE TYPE/.............", "1P VITALITY/.................", "2P VITALITY/.................", "GUARD TYPE/..................", "RAPID FIRE/..................", "BONUS STAGE/.................", "DEFAULT SETTING"},
    {"1P S.A. GAUGE TYPE/..........", "2P S.A. GAUGE TYPE/..........", "1P S.A. GAUGE STOCKS/........", "2P S.A. GAUGE STOCKS/........", "1P S.A. GAUGE LENGTH/........", "2P S.A. GAUGE LENGTH/........", "S.A. GAUGE INCREASE SPEED/..."},
    {"1P STUN GAUGE LENGTH/........", "2P STUN GAUGE LENGTH/........", "STUN GAUGE INCREASE SPEED/...", "STUN GAUGE RECOVERY SPEED/..."},
    {"SCREEN TEXT DISPLAY/.........", "LIFE GAUGE DISPLAY/..........", "TIMER DISPLAY/...............", "STUN GAUGE DISPLAY/..........", "S.A.GAUGE DISPLAY/...........", "PRESS START DISPLAY/........."},
};

// Indexed by text set, page, row and value, with page and row matching Ex_Title_Data. The sets
// differ only in the GUARD TYPE row, so other changes belong in both. NORMAL is not a fixed index:
// it is entry 2 in the stock rows (-2 to +8) and entry 8 in the gauge length rows (-8 to +8),
// whose 17 values set the last dimension. DEFAULT SETTING has no value and holds an empty text
// instead of a null pointer.
const char *const Ex_Letter_Data[2][4][7][17] = {
    {
        {
            {"DECREASE", "NORMAL", "INCREASE", "RECOVER", "QUICK RECOVER", "NO DAMAGE"},
            {"S/#;;;;;;/L", "S/##;;;;;/L", "S/###;;;;/L", "S/####;;;/L", "S/#####;;/L", "S/######;/L", "S/#######/L"},
            {"S/#;;;;;;/L", "S/##;;;;;/L", "S/###;;;;/L", "S/####;;;/L", "S/#####;;/L", "S/######;/L", "S/#######/L"},
            {"NORMAL", "AUTO GUARD", "SEMI-PARRYING", "AUTO PARRYING"},
            {"OFF", "ON"},
            {"OFF", "ON"},
            {""},
        },
        {
            {"NORMAL", "INFINITY", "MAXIMUM"},
            {"NORMAL", "INFINITY", "MAXIMUM"},
            {"-2", "-1", "NORMAL", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"},
            {"-2", "-1", "NORMAL", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"},
            {"-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "NORMAL", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"},
            {"-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "NORMAL", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"},
            {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
        },
        {
            {"S/#;;;;/L", "S/##;;;/L", "S/###;;/L", "S/####;/L", "S/#####/L"},
            {"S/#;;;;/L", "S/##;;;/L", "S/###;;/L", "S/####;/L", "S/#####/L"},
            {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
            {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
        },
        {
            {"OFF", "ON"},
            {"OFF", "ON"},
            {"OFF", "ON"},
            {"OFF", "ON"},
            {"OFF", "ON"},
            {"OFF", "ON"},
        },
    },
    {
        {
            {"DECREASE", "NORMAL", "INCREASE", "RECOVER", "QUICK RECOVER", "NO DAMAGE"},
            {"S/#;;;;;;/L", "S/##;;;;;/L", "S/###;;;;/L", "S/####;;;/L", "S/#####;;/L", "S/######;/L", "S/#######/L"},
            {"S/#;;;;;;/L", "S/##;;;;;/L", "S/###;;;;/L", "S/####;;;/L", "S/#####;;/L", "S/######;/L", "S/#######/L"},
            {"NORMAL", "AUTO GUARD", "SEMI-BLOCKING", "AUTO BLOCKING"},
            {"OFF", "ON"},
            {"OFF", "ON"},
            {""},
        },
        {
            {"NORMAL", "INFINITY", "MAXIMUM"},
            {"NORMAL", "INFINITY", "MAXIMUM"},
            {"-2", "-1", "NORMAL", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"},
            {"-2", "-1", "NORMAL", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"},
            {"-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "NORMAL", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"},
            {"-8", "-7", "-6", "-5", "-4", "-3", "-2", "-1", "NORMAL", "+1", "+2", "+3", "+4", "+5", "+6", "+7", "+8"},
            {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
        },
        {
            {"S/#;;;;/L", "S/##;;;/L", "S/###;;/L", "S/####;/L", "S/#####/L"},
            {"S/#;;;;/L", "S/##;;;/L", "S/###;;/L", "S/####;/L", "S/#####/L"},
            {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
            {"S/#;;;/L", "S/##;;/L", "S/###;/L", "S/####/L"},
        },
        {
            {"OFF", "ON"},
            {"OFF", "ON"},
            {"OFF", "ON"},
            {"OFF", "ON"},
            {"OFF", "ON"},
            {"OFF", "ON"},
        },
    },
};

// Row 2 repeats the twelve command names of Letter_Data_23[0] in the same order; keep both alike
// so that a command number reads the same from either table. Row 3 writes label and state as one
// text, unlike Letter_Data_23, which splits them.
const char *const button_string_data[8][12] = {
    {"CONTINUE", "BUTTON CONFIG.", "EXIT", "QUIT GAME ?", "RESTART", "CHARACTER CHANGE", "QUIT TRAINING?"},
    {"YES", "NO"},
    {"L.PUNCH", "M.PUNCH", "H.PUNCH", "L.KICK", "M.KICK", "H.KICK", "L.P+L.K", "M.P+M.K", "H.P+H.K", "PUNCH*3", "KICK*3", "NONE"},
    {"VIBRATION OFF", "VIBRATION ON"},
    {"DEFAULT SETTING"},
    {"0", "1", "2", "3", "4", "5", "6", "7"},
    {"CONTINUE", "TRAINING MENU", "EXIT", "QUIT GAME ?"},
    {"PLAYER 1", "PLAYER 2"},
};

// Eight flags, as many as button_string_data has rows; the two ones fall on the command names (row
// 2) and the vibration states (row 3).
const u8 Contents_Check_Data[8] = {0, 0, 1, 1, 0, 0, 0, 0};
// One flag for each of the 23 text sets of Letter_Data_A3. The ones cover sets 2-5, 7-10, 12-15
// and 17-20, which hold values or a lone empty text; the zeros fall on the sets of item labels.
// Moving a set there means moving its flag here.
const u8 Contents_Check_Data_A3[23] = {0, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0};

// Tests check the rows the pages rely on: mode select, option list, save
// page and the rows outside the screen.
const s16 Slide_Pos_Data_61[71][2] = {
    {-128, 164}, {-112, 144}, {-96, 124}, {-80, 104}, {-64, 84}, {-48, 64}, {-32, 44}, {-16, 24},
    {-120, 164}, {-104, 142}, {-88, 120}, {-72, 98}, {-56, 76}, {-40, 54}, {-24, 32}, {-176, 164},
    {-170, 149}, {-164, 134}, {-158, 119}, {-152, 104}, {-128, 44}, {-122, 29}, {-88, 132}, {-64, 100},
    {-72, -52}, {-24, 68}, {-128, 169}, {-120, 157}, {-112, 145}, {-104, 133}, {-96, 121}, {-88, 109},
    {-80, 97}, {-72, 85}, {-64, 73}, {-56, 61}, {-40, 37}, {-32, 25}, {-144, 88}, {-168, 64},
    {-120, 40}, {48, 88}, {24, 64}, {72, 40}, {-72, 124}, {-56, 92}, {-40, 60}, {-24, 28},
    {-104, 156}, {-88, 132}, {-72, 108}, {-56, 84}, {-40, 60}, {-24, 36}, {-112, 132}, {-88, 92},
    {-24, 52}, {-40, 92}, {-19, 204}, {-19, 60}, {-160, 291}, {-144, 273}, {-128, 255}, {-112, 145},
    {-96, 109}, {-76, 68}, {0, 0}, {-146, 89}, {-140, 74}, {-134, 59}, {-48, 49} 
};

const s16 Pos_Data_A0[4][2] = {{-52, 148}, {140, 148}, {-52, 131}, {140, 131}};
