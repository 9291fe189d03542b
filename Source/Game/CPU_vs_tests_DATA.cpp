// Generated from the opponents' move lists by the converter; regenerate, do
// not edit. Each test is a run of check records; entry 10 of every table is
// entry 3.
#include "CPU_vs_tests.h"

// Three layers of constants turn an opponent fighter into state test calls. A fighter table gives
// a test number, VS_Test_Data turns that number into a first index and a count, and the count
// limits how many records are read here, as no end marker exists. For example Passive_A_tbl[1] is
// 8, test 8 has first 18 and count 6, so records 18 to 23 run in that order until one reports.
// Adding or removing a record shifts all that follow, so the later first values, the array sizes
// in the header and this table have to change together.
const VS_CHECK VS_Check_Data[321] = {
    // VS_VOSK_A
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 64, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 63, -1, 1, -1, 15},
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 24},
    // VS_VOSK_B
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 64, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 63, -1, 1, -1, 15},
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 24},
    // VS_VOSK_C
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 64, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 63, -1, 1, -1, 15},
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 24},
    // VS_VOSK_AS
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 64, -1, 0, -1, 24},
    // VS_VOSK_BS
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 64, -1, 0, -1, 24},
    // VS_VOSK_CS
    {VS_SPECIAL, 0x08, 65, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 64, -1, 0, -1, 24},
    // VS_TAVEN_A
    {VS_SPECIAL, 0x18, 22, -1, 1, -1, 25},
    {VS_SPECIAL, 0x18, 115, -1, 1, 0, 24},
    {VS_JUMP_ATTACK, 0, 0, -1, 1, -1, 15},
    {VS_SPECIAL, 0x08, 73, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 30, -1, 1, -1, 15},
    {VS_SPECIAL, 0x28, 72, -1, 1, -1, 15},
    // VS_TAVEN_B
    {VS_SPECIAL, 0x18, 22, -1, 1, -1, 25},
    {VS_SPECIAL, 0x18, 115, -1, 1, 0, 24},
    {VS_JUMP_ATTACK, 0, 0, -1, 1, -1, 15},
    {VS_SPECIAL, 0x08, 73, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 30, -1, 1, -1, 15},
    {VS_SPECIAL, 0x28, 72, -1, 1, -1, 15},
    // VS_TAVEN_AS
    {VS_SPECIAL, 0x18, 23, -1, 0, -1, 23},
    {VS_SPECIAL, 0x18, 22, -1, 0, -1, 14},
    {VS_SPECIAL, 0x38, 37, -1, 0, -1, 14},
    {VS_ROLLING, 0, 0, -1, 0, -1, 5},
    // VS_TAVEN_BS
    {VS_SPECIAL, 0x18, 23, -1, 0, -1, 23},
    {VS_SPECIAL, 0x18, 22, -1, 0, -1, 14},
    {VS_SPECIAL, 0x38, 37, -1, 0, -1, 14},
    {VS_ROLLING, 0, 0, -1, 0, -1, 5},
    // VS_TAVEN_C
    {VS_SPECIAL, 0x18, 115, -1, 1, 0, 24},
    {VS_SPECIAL, 0x08, 30, -1, 1, -1, 15},
    {VS_SPECIAL, 0x08, 73, -1, 1, -1, 24},
    {VS_SPECIAL, 0x28, 72, -1, 1, -1, 15},
    {VS_JUMP_ATTACK, 0, 0, -1, 1, -1, 15},
    // VS_TAVEN_CS
    {VS_SPECIAL, 0x18, 23, -1, 0, -1, 23},
    {VS_SPECIAL, 0x18, 22, -1, 0, -1, 14},
    {VS_SPECIAL, 0x38, 37, -1, 0, -1, 14},
    // VS_DAIRN_A
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x30, 3, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 4, -1, 0, -1, 16},
    {VS_SPECIAL, 0x20, 5, -1, 1, -1, 11},
    // VS_DAIRN_AS
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x20, 4, -1, 0, -1, 11},
    {VS_SPECIAL, 0x20, 5, -1, 1, -1, 11},
    // VS_DAIRN_B
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 2, -1, 1, -1, 24},
    {VS_SPECIAL, 0x20, 4, -1, 1, -1, 16},
    {VS_SPECIAL, 0x20, 5, -1, 1, -1, 11},
    // VS_DAIRN_C
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 2, -1, 1, -1, 24},
    {VS_SPECIAL, 0x20, 4, -1, 1, -1, 16},
    {VS_SPECIAL, 0x20, 5, -1, 1, -1, 11},
    // VS_DAIRN_BS
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 2, -1, 0, -1, 24},
    {VS_SPECIAL, 0x30, 3, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 4, -1, 0, -1, 16},
    {VS_SPECIAL, 0x20, 5, -1, 1, -1, 11},
    // VS_DAIRN_CS
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x30, 3, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 4, -1, 0, -1, 16},
    {VS_SPECIAL, 0x20, 5, -1, 1, -1, 11},
    // VS_DAIRN_D
    {VS_SPECIAL, 0x20, 5, -1, 1, -1, 11},
    // VS_DAIRN_DS
    {VS_SPECIAL, 0x20, 5, -1, 1, -1, 11},
    // VS_PELLO_A
    {VS_SPECIAL, 0x08, 52, -1, 1, -1, 20},
    {VS_SPECIAL, 0x18, 74, -1, 1, -1, 25},
    // VS_PELLO_AS
    {VS_SPECIAL, 0x08, 29, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 36, -1, 0, -1, 23},
    {VS_SPECIAL, 0x18, 74, -1, 0, -1, 14},
    // VS_PELLO_BS
    {VS_SPECIAL, 0x08, 29, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 36, -1, 0, -1, 23},
    {VS_SPECIAL, 0x18, 74, -1, 0, -1, 14},
    // VS_PELLO_CS
    {VS_SPECIAL, 0x08, 29, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 36, -1, 0, -1, 23},
    {VS_SPECIAL, 0x18, 74, -1, 0, -1, 14},
    // VS_PELLO_B
    {VS_SPECIAL, 0x08, 31, -1, 0, -1, 8},
    {VS_SPECIAL, 0x08, 52, -1, 1, -1, 20},
    {VS_SPECIAL, 0x18, 74, -1, 1, -1, 25},
    // VS_PELLO_C
    {VS_SPECIAL, 0x08, 31, -1, 0, -1, 8},
    {VS_SPECIAL, 0x08, 52, -1, 1, -1, 20},
    // VS_HARSK_A
    {VS_SPECIAL, 0x08, 2, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 75, -1, 1, 0, 18},
    {VS_SPECIAL, 0x20, 12, -1, 0, -1, 14},
    // VS_HARSK_AS
    {VS_SPECIAL, 0x08, 1, -1, 0, -1, 23},
    {VS_SPECIAL, 0x08, 2, -1, 0, -1, 24},
    {VS_SPECIAL, 0x20, 13, -1, 0, -1, 14},
    {VS_SPECIAL, 0x20, 11, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 12, -1, 0, 0, 14},
    // VS_HARSK_B
    {VS_SPECIAL, 0x08, 2, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 75, -1, 1, 0, 18},
    {VS_SPECIAL, 0x20, 12, -1, 0, -1, 14},
    // VS_HARSK_BS
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x20, 13, -1, 0, -1, 14},
    {VS_SPECIAL, 0x20, 11, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 12, -1, 0, -1, 14},
    // VS_HARSK_C
    {VS_SPECIAL, 0x08, 2, -1, 1, 0, 24},
    {VS_SPECIAL, 0x08, 75, -1, 1, 0, 18},
    {VS_SPECIAL, 0x20, 12, -1, 0, -1, 14},
    // VS_HARSK_CS
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 2, -1, 0, 0, 24},
    {VS_SPECIAL, 0x20, 13, -1, 0, -1, 14},
    {VS_SPECIAL, 0x20, 11, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 12, -1, 0, -1, 14},
    // VS_SLINV_A
    {VS_SPECIAL, 0x08, 38, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 40, -1, 0, -1, 15},
    {VS_SPECIAL, 0x18, 24, -1, 1, -1, 17},
    {VS_SPECIAL, 0x20, 41, -1, 0, -1, 11},
    // VS_SLINV_B
    {VS_SPECIAL, 0x08, 38, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 40, -1, 0, -1, 15},
    {VS_SPECIAL, 0x18, 24, -1, 1, -1, 17},
    {VS_SPECIAL, 0x20, 41, -1, 0, -1, 11},
    // VS_SLINV_C
    {VS_SPECIAL, 0x08, 38, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 40, -1, 1, -1, 15},
    {VS_SPECIAL, 0x18, 24, -1, 0, -1, 17},
    {VS_SPECIAL, 0x20, 41, -1, 0, -1, 11},
    // VS_GORRM_A
    {VS_SPECIAL, 0x18, 58, -1, 1, -1, 19},
    {VS_EARLY, 32, 5, 4, 1, -1, 24},
    {VS_SPECIAL, 0x18, 62, -1, 1, -1, 19},
    {VS_SPECIAL, 0x38, 55, -1, 1, -1, 19},
    {VS_SPECIAL, 0x18, 61, -1, 1, -1, 24},
    // VS_GORRM_AS
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 14},
    {VS_EARLY, 32, 5, 4, 1, -1, 24},
    {VS_SPECIAL, 0x18, 58, -1, 0, -1, 19},
    {VS_SPECIAL, 0x18, 61, -1, 1, -1, 24},
    // VS_GORRM_B
    {VS_SPECIAL, 0x08, 2, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 24},
    {VS_SPECIAL, 0x18, 58, -1, 1, -1, 19},
    {VS_EARLY, 32, 5, 4, 1, -1, 24},
    {VS_SPECIAL, 0x18, 62, -1, 1, -1, 19},
    {VS_SPECIAL, 0x38, 55, -1, 1, -1, 19},
    {VS_SPECIAL, 0x18, 61, -1, 1, -1, 24},
    // VS_GORRM_C
    {VS_SPECIAL, 0x08, 2, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 24},
    {VS_SPECIAL, 0x18, 58, -1, 1, -1, 19},
    {VS_EARLY, 32, 5, 4, 1, -1, 24},
    {VS_SPECIAL, 0x18, 62, -1, 1, -1, 19},
    {VS_SPECIAL, 0x38, 55, -1, 1, -1, 19},
    {VS_SPECIAL, 0x18, 61, -1, 1, -1, 24},
    // VS_GORRM_BS
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 24},
    {VS_EARLY, 32, 5, 4, 1, -1, 24},
    {VS_SPECIAL, 0x18, 58, -1, 0, -1, 19},
    {VS_SPECIAL, 0x18, 61, -1, 1, -1, 24},
    // VS_GORRM_CS
    {VS_SPECIAL, 0x08, 61, -1, 0, -1, 24},
    {VS_EARLY, 32, 5, 4, 1, -1, 24},
    {VS_SPECIAL, 0x18, 58, -1, 0, -1, 19},
    {VS_SPECIAL, 0x18, 61, -1, 1, -1, 24},
    // VS_NAVRA_A
    {VS_SPECIAL, 0x18, 26, -1, 1, -1, 24},
    // VS_NAVRA_B
    {VS_SPECIAL, 0x18, 26, -1, 1, -1, 24},
    // VS_NAVRA_AS
    {VS_SPECIAL, 0x08, 28, -1, 0, 0, 23},
    {VS_SPECIAL, 0x20, 25, -1, 0, -1, 23},
    // VS_NAVRA_BS
    {VS_SPECIAL, 0x08, 28, -1, 0, 0, 23},
    {VS_SPECIAL, 0x20, 25, -1, 0, -1, 23},
    // VS_NAVRA_C
    {VS_SPECIAL, 0x18, 26, -1, 1, -1, 8},
    // VS_NAVRA_CS
    {VS_SPECIAL, 0x20, 25, -1, 0, -1, 23},
    // VS_ODRIS_A
    {VS_SPECIAL, 0x08, 18, -1, 0, -1, 8},
    {VS_SPECIAL, 0x30, 16, -1, 0, -1, 2},
    {VS_SPECIAL, 0x08, 19, -1, 0, -1, 15},
    // VS_ODRIS_AS
    {VS_SPECIAL, 0x08, 17, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 14, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 15, -1, 0, -1, 14},
    {VS_SPECIAL, 0x30, 16, -1, 0, -1, 2},
    // VS_ODRIS_BS
    {VS_SPECIAL, 0x08, 17, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 14, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 15, -1, 0, -1, 14},
    {VS_SPECIAL, 0x30, 16, -1, 0, -1, 2},
    // VS_ODRIS_B
    {VS_SPECIAL, 0x08, 18, -1, 0, -1, 8},
    {VS_SPECIAL, 0x08, 19, -1, 1, -1, 15},
    {VS_SPECIAL, 0x30, 16, -1, 0, -1, 2},
    // VS_ODRIS_C
    {VS_SPECIAL, 0x08, 18, -1, 1, -1, 8},
    {VS_SPECIAL, 0x08, 19, -1, 1, -1, 15},
    {VS_SPECIAL, 0x30, 16, -1, 0, -1, 2},
    // VS_ODRIS_CS
    {VS_SPECIAL, 0x08, 17, -1, 0, 0, 23},
    {VS_SPECIAL, 0x20, 14, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 15, -1, 0, -1, 14},
    {VS_SPECIAL, 0x30, 16, -1, 0, -1, 2},
    // VS_ODRIS_D
    {VS_SPECIAL, 0x30, 16, -1, 0, -1, 2},
    // VS_ODRIS_DS
    {VS_SPECIAL, 0x30, 16, -1, 0, -1, 2},
    // VS_KAMBU_A
    {VS_SPECIAL, 0x08, 44, -1, 1, -1, 15},
    // VS_KAMBU_B
    {VS_SPECIAL, 0x08, 44, -1, 1, -1, 15},
    // VS_KAMBU_C
    {VS_SPECIAL, 0x08, 44, -1, 1, -1, 15},
    // VS_KAMBU_AS
    {VS_SPECIAL, 0x08, 39, -1, 0, 0, 23},
    // VS_KAMBU_BS
    {VS_SPECIAL, 0x08, 39, -1, 0, 0, 23},
    // VS_KAMBU_CS
    {VS_SPECIAL, 0x08, 39, -1, 0, 0, 23},
    // VS_DARVO_A
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    // VS_DARVO_AS
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x20, 8, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 6, -1, 0, -1, 23},
    // VS_DARVO_CS
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x20, 8, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 6, -1, 0, -1, 23},
    // VS_DARVO_B
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 2, -1, 1, -1, 24},
    // VS_DARVO_C
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 2, -1, 1, -1, 24},
    // VS_DARVO_BS
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 2, -1, 0, -1, 24},
    {VS_SPECIAL, 0x20, 8, -1, 0, -1, 23},
    {VS_SPECIAL, 0x20, 6, -1, 0, -1, 23},
    // VS_FENWY_A
    {VS_SPECIAL, 0x08, 21, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 32, -1, 1, -1, 15},
    {VS_EARLY, 0, 5, -1, 1, -1, 24},
    {VS_ROLLING, 0, 0, -1, 0, -1, 5},
    // VS_FENWY_AS
    {VS_SPECIAL, 0x20, 8, -1, 0, -1, 23},
    // VS_FENWY_BS
    {VS_SPECIAL, 0x20, 8, -1, 0, -1, 23},
    // VS_FENWY_CS
    {VS_SPECIAL, 0x20, 8, -1, 0, -1, 23},
    // VS_FENWY_B
    {VS_SPECIAL, 0x08, 32, -1, 1, -1, 15},
    {VS_SPECIAL, 0x08, 21, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 20, -1, 1, -1, 24},
    {VS_EARLY, 0, 5, -1, 1, -1, 24},
    {VS_ROLLING, 0, 0, -1, 0, -1, 5},
    // VS_FENWY_C
    {VS_SPECIAL, 0x08, 32, -1, 1, -1, 15},
    {VS_SPECIAL, 0x08, 21, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 20, -1, 1, -1, 24},
    {VS_EARLY, 0, 5, -1, 1, -1, 24},
    // VS_ZORVEK_A
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 65, -1, 1, -1, 8},
    {VS_SPECIAL, 0x08, 64, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 63, -1, 1, -1, 15},
    // VS_ZORVEK_B
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 65, -1, 1, -1, 8},
    {VS_SPECIAL, 0x08, 64, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 63, -1, 1, -1, 15},
    // VS_ZORVEK_C
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 65, -1, 1, -1, 8},
    {VS_SPECIAL, 0x08, 64, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 63, -1, 1, -1, 15},
    // VS_ZORVEK_AS
    {VS_SPECIAL, 0x08, 65, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 64, -1, 0, -1, 24},
    // VS_ZORVEK_BS
    {VS_SPECIAL, 0x08, 65, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 64, -1, 0, -1, 24},
    // VS_ZORVEK_CS
    {VS_SPECIAL, 0x08, 65, -1, 0, -1, 24},
    {VS_SPECIAL, 0x08, 64, -1, 0, -1, 24},
    // VS_ZORVEK_D
    {VS_SPECIAL, 0x08, 63, -1, 1, 12, 12},
    // VS_RAZMU_A
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x20, 4, -1, 1, -1, 16},
    {VS_SPECIAL, 0x40, 47, -1, 1, -1, 13},
    // VS_RAZMU_AS
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x20, 69, -1, 0, -1, 23},
    // VS_RAZMU_B
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 2, -1, 1, -1, 24},
    {VS_SPECIAL, 0x20, 4, -1, 1, -1, 16},
    {VS_SPECIAL, 0x20, 5, -1, 1, -1, 16},
    {VS_SPECIAL, 0x40, 47, -1, 1, -1, 13},
    // VS_RAZMU_BS
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 2, -1, 0, -1, 24},
    {VS_SPECIAL, 0x20, 4, -1, 0, -1, 16},
    {VS_SPECIAL, 0x20, 69, -1, 0, -1, 23},
    // VS_RAZMU_C
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 2, -1, 1, -1, 24},
    {VS_SPECIAL, 0x20, 4, -1, 1, -1, 16},
    // VS_RAZMU_CS
    {VS_SPECIAL, 0x08, 1, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    {VS_SPECIAL, 0x20, 4, -1, 0, -1, 16},
    {VS_SPECIAL, 0x20, 69, -1, 0, -1, 23},
    // VS_MEIVAR_A
    {VS_SPECIAL, 0x08, 78, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 114, -1, 1, 0, 15},
    {VS_SPECIAL, 0x08, 77, -1, 1, -1, 21},
    // VS_MEIVAR_B
    {VS_SPECIAL, 0x08, 78, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 76, -1, 1, 0, 24},
    {VS_SPECIAL, 0x08, 114, -1, 1, 0, 15},
    {VS_SPECIAL, 0x08, 77, -1, 1, -1, 21},
    // VS_MEIVAR_BS
    {VS_SPECIAL, 0x08, 78, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 76, -1, 0, 0, 24},
    // VS_MEIVAR_C
    {VS_SPECIAL, 0x08, 76, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 114, -1, 1, 0, 15},
    {VS_SPECIAL, 0x08, 77, -1, 1, -1, 21},
    {VS_SPECIAL, 0x08, 78, -1, 1, -1, 11},
    // VS_MEIVAR_CS
    {VS_SPECIAL, 0x08, 78, -1, 1, -1, 11},
    {VS_SPECIAL, 0x08, 76, -1, 0, -1, 24},
    // VS_SURIKA_A
    {VS_SPECIAL, 0x18, 95, -1, 1, -1, 25},
    // VS_SURIKA_AS
    {VS_SPECIAL, 0x18, 95, -1, 0, -1, 14},
    // VS_SURIKA_B
    {VS_SPECIAL, 0x08, 92, -1, 1, -1, 8},
    {VS_SPECIAL, 0x18, 95, -1, 1, -1, 25},
    // VS_SURIKA_C
    {VS_SPECIAL, 0x08, 92, -1, 1, -1, 8},
    {VS_SPECIAL, 0x18, 95, -1, 1, -1, 25},
    // VS_SURIKA_BS
    {VS_SPECIAL, 0x08, 92, -1, 0, -1, 8},
    {VS_SPECIAL, 0x18, 95, -1, 0, -1, 14},
    // VS_SURIKA_CS
    {VS_SPECIAL, 0x08, 92, -1, 0, -1, 8},
    {VS_SPECIAL, 0x18, 95, -1, 0, -1, 14},
    // VS_VREM_A
    {VS_SPECIAL, 0x18, 88, -1, 1, -1, 25},
    // VS_VREM_AS
    {VS_SPECIAL, 0x18, 88, -1, 1, -1, 25},
    // VS_VREM_BS
    {VS_SPECIAL, 0x18, 88, -1, 1, -1, 25},
    // VS_VREM_B
    {VS_SPECIAL, 0x08, 84, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 87, -1, 1, -1, 21},
    {VS_SPECIAL, 0x18, 88, -1, 1, -1, 25},
    // VS_VREM_C
    {VS_SPECIAL, 0x08, 84, -1, 1, -1, 24},
    {VS_SPECIAL, 0x08, 87, -1, 1, -1, 21},
    // VS_MIRREL_A
    {VS_SPECIAL, 0x08, 105, -1, 1, -1, 17},
    {VS_SPECIAL, 0x08, 107, -1, 1, -1, 22},
    // VS_MIRREL_B
    {VS_SPECIAL, 0x08, 107, -1, 1, -1, 22},
    {VS_SPECIAL, 0x08, 105, -1, 1, -1, 17},
    // VS_MIRREL_C
    {VS_SPECIAL, 0x08, 107, -1, 1, -1, 22},
    {VS_SPECIAL, 0x08, 105, -1, 1, -1, 17},
    // VS_MIRREL_D
    {VS_SPECIAL, 0x08, 105, -1, 1, -1, 8},
    {VS_SPECIAL, 0x08, 107, -1, 1, -1, 15},
    // VS_MIRREL_DS
    {VS_JUMP_32, 0, 32, -1, 0, -1, 15},
    // VS_CAVET_A
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    // VS_CAVET_B
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    // VS_CAVET_C
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    // VS_CAVET_AS
    {VS_SPECIAL, 0x08, 101, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    // VS_CAVET_BS
    {VS_SPECIAL, 0x08, 101, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
    // VS_CAVET_CS
    {VS_SPECIAL, 0x08, 101, -1, 0, 0, 23},
    {VS_SPECIAL, 0x08, 0, -1, 1, -1, 11},
};

// The runs lie end to end: first plus count gives the next entry's first, as in VS_GORRM_B, where
// 135 + 7 is 142, the start of VS_GORRM_C. A test with count 0 holds its number so the fighter
// tables can point at it, and its first is not used to read a record. That matters for the last
// two entries, whose 321 is one past the final record. Each fighter owns eight consecutive tests,
// but their order inside the block varies, so a number cannot be computed from area and state.
// Run_VS_Test repeats the size 152 as its bound.
const VS_TEST VS_Test_Data[152] = {
    {"VS_VOSK_A", 0, 4},
    {"VS_VOSK_B", 4, 4},
    {"VS_VOSK_C", 8, 4},
    {"VS_VOSK_AS", 12, 2},
    {"VS_VOSK_BS", 14, 2},
    {"VS_VOSK_CS", 16, 2},
    {"VS_VOSK_D", 18, 0},
    {"VS_VOSK_DS", 18, 0},
    {"VS_TAVEN_A", 18, 6},
    {"VS_TAVEN_B", 24, 6},
    {"VS_TAVEN_AS", 30, 4},
    {"VS_TAVEN_BS", 34, 4},
    {"VS_TAVEN_C", 38, 5},
    {"VS_TAVEN_CS", 43, 3},
    {"VS_TAVEN_D", 46, 0},
    {"VS_TAVEN_DS", 46, 0},
    {"VS_DAIRN_A", 46, 4},
    {"VS_DAIRN_AS", 50, 4},
    {"VS_DAIRN_B", 54, 4},
    {"VS_DAIRN_C", 58, 4},
    {"VS_DAIRN_BS", 62, 6},
    {"VS_DAIRN_CS", 68, 5},
    {"VS_DAIRN_D", 73, 1},
    {"VS_DAIRN_DS", 74, 1},
    {"VS_PELLO_A", 75, 2},
    {"VS_PELLO_AS", 77, 3},
    {"VS_PELLO_BS", 80, 3},
    {"VS_PELLO_CS", 83, 3},
    {"VS_PELLO_B", 86, 3},
    {"VS_PELLO_C", 89, 2},
    {"VS_PELLO_D", 91, 0},
    {"VS_PELLO_DS", 91, 0},
    {"VS_HARSK_A", 91, 3},
    {"VS_HARSK_AS", 94, 5},
    {"VS_HARSK_B", 99, 3},
    {"VS_HARSK_BS", 102, 4},
    {"VS_HARSK_C", 106, 3},
    {"VS_HARSK_CS", 109, 5},
    {"VS_HARSK_D", 114, 0},
    {"VS_HARSK_DS", 114, 0},
    {"VS_SLINV_A", 114, 4},
    {"VS_SLINV_B", 118, 4},
    {"VS_SLINV_AS", 122, 0},
    {"VS_SLINV_BS", 122, 0},
    {"VS_SLINV_CS", 122, 0},
    {"VS_SLINV_D", 122, 0},
    {"VS_SLINV_DS", 122, 0},
    {"VS_SLINV_C", 122, 4},
    {"VS_GORRM_A", 126, 5},
    {"VS_GORRM_AS", 131, 4},
    {"VS_GORRM_B", 135, 7},
    {"VS_GORRM_C", 142, 7},
    {"VS_GORRM_BS", 149, 4},
    {"VS_GORRM_CS", 153, 4},
    {"VS_GORRM_D", 157, 0},
    {"VS_GORRM_DS", 157, 0},
    {"VS_NAVRA_A", 157, 1},
    {"VS_NAVRA_B", 158, 1},
    {"VS_NAVRA_AS", 159, 2},
    {"VS_NAVRA_BS", 161, 2},
    {"VS_NAVRA_C", 163, 1},
    {"VS_NAVRA_CS", 164, 1},
    {"VS_NAVRA_D", 165, 0},
    {"VS_NAVRA_DS", 165, 0},
    {"VS_ODRIS_A", 165, 3},
    {"VS_ODRIS_AS", 168, 4},
    {"VS_ODRIS_BS", 172, 4},
    {"VS_ODRIS_B", 176, 3},
    {"VS_ODRIS_C", 179, 3},
    {"VS_ODRIS_CS", 182, 4},
    {"VS_ODRIS_D", 186, 1},
    {"VS_ODRIS_DS", 187, 1},
    {"VS_KAMBU_A", 188, 1},
    {"VS_KAMBU_B", 189, 1},
    {"VS_KAMBU_C", 190, 1},
    {"VS_KAMBU_AS", 191, 1},
    {"VS_KAMBU_BS", 192, 1},
    {"VS_KAMBU_CS", 193, 1},
    {"VS_KAMBU_D", 194, 0},
    {"VS_KAMBU_DS", 194, 0},
    {"VS_DARVO_A", 194, 1},
    {"VS_DARVO_AS", 195, 4},
    {"VS_DARVO_CS", 199, 4},
    {"VS_DARVO_B", 203, 2},
    {"VS_DARVO_C", 205, 2},
    {"VS_DARVO_BS", 207, 5},
    {"VS_DARVO_D", 212, 0},
    {"VS_DARVO_DS", 212, 0},
    {"VS_FENWY_A", 212, 4},
    {"VS_FENWY_AS", 216, 1},
    {"VS_FENWY_BS", 217, 1},
    {"VS_FENWY_CS", 218, 1},
    {"VS_FENWY_B", 219, 5},
    {"VS_FENWY_C", 224, 4},
    {"VS_FENWY_D", 228, 0},
    {"VS_FENWY_DS", 228, 0},
    {"VS_ZORVEK_A", 228, 4},
    {"VS_ZORVEK_B", 232, 4},
    {"VS_ZORVEK_C", 236, 4},
    {"VS_ZORVEK_AS", 240, 2},
    {"VS_ZORVEK_BS", 242, 2},
    {"VS_ZORVEK_CS", 244, 2},
    {"VS_ZORVEK_D", 246, 1},
    {"VS_ZORVEK_DS", 247, 0},
    {"VS_RAZMU_A", 247, 3},
    {"VS_RAZMU_AS", 250, 3},
    {"VS_RAZMU_B", 253, 5},
    {"VS_RAZMU_BS", 258, 5},
    {"VS_RAZMU_C", 263, 3},
    {"VS_RAZMU_CS", 266, 4},
    {"VS_RAZMU_D", 270, 0},
    {"VS_RAZMU_DS", 270, 0},
    {"VS_MEIVAR_A", 270, 3},
    {"VS_MEIVAR_AS", 273, 0},
    {"VS_MEIVAR_D", 273, 0},
    {"VS_MEIVAR_DS", 273, 0},
    {"VS_MEIVAR_B", 273, 4},
    {"VS_MEIVAR_BS", 277, 2},
    {"VS_MEIVAR_C", 279, 4},
    {"VS_MEIVAR_CS", 283, 2},
    {"VS_SURIKA_A", 285, 1},
    {"VS_SURIKA_AS", 286, 1},
    {"VS_SURIKA_B", 287, 2},
    {"VS_SURIKA_C", 289, 2},
    {"VS_SURIKA_BS", 291, 2},
    {"VS_SURIKA_CS", 293, 2},
    {"VS_SURIKA_D", 295, 0},
    {"VS_SURIKA_DS", 295, 0},
    {"VS_VREM_A", 295, 1},
    {"VS_VREM_AS", 296, 1},
    {"VS_VREM_BS", 297, 1},
    {"VS_VREM_B", 298, 3},
    {"VS_VREM_C", 301, 2},
    {"VS_VREM_CS", 303, 0},
    {"VS_VREM_D", 303, 0},
    {"VS_VREM_DS", 303, 0},
    {"VS_MIRREL_A", 303, 2},
    {"VS_MIRREL_AS", 305, 0},
    {"VS_MIRREL_BS", 305, 0},
    {"VS_MIRREL_CS", 305, 0},
    {"VS_MIRREL_B", 305, 2},
    {"VS_MIRREL_C", 307, 2},
    {"VS_MIRREL_D", 309, 2},
    {"VS_MIRREL_DS", 311, 1},
    {"VS_CAVET_A", 312, 1},
    {"VS_CAVET_B", 313, 1},
    {"VS_CAVET_C", 314, 1},
    {"VS_CAVET_AS", 315, 2},
    {"VS_CAVET_BS", 317, 2},
    {"VS_CAVET_CS", 319, 2},
    {"VS_CAVET_D", 321, 0},
    {"VS_CAVET_DS", 321, 0},
};

// The A tests open each block of eight, so entries 0 to 9 are the index times 8. Entry 10 repeats
// 24, which moves the later ones down by a block: entry 11 is 80 and entry 19 is 144. None of
// these tests is empty. Entry 1 shows the strength filter of 0. For technique 115 the move 0x1A
// has strength 2, so record 19 reports 24 as a counter. The move 0x18 has strength 0, so the
// attack is marked old and the records after it, which all want a new attack, refuse it as well.
const u8 Passive_A_tbl[20] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 24, 80, 88, 96, 104, 112, 120, 128, 136, 144};
// Entries 5, 15 and 18 lead to empty tests, so those fighters get 0 at once here. The same
// technique can mean something else than in the A table: technique 22 of entry 1 is situation 25
// with a counter there, but 14 without one here. That entry also shows two exemptions. Its first
// record reports 23, so it answers a move even while the opponent goes away, which its next two
// records do not. Its last record is a rolling check, which needs no new attack and takes 5 or 6
// from the direction, not from the record's value.
const u8 Passive_AS_tbl[20] = {3, 10, 17, 25, 33, 42, 49, 58, 65, 75, 25, 81, 89, 99, 105, 113, 121, 129, 137, 147};
// No test here is empty. Entry 6 leads to test 50, where technique 61 appears twice, so the class
// has to be compared along with the technique. The move 0x0C masks to class 0x08 and reports 24
// without setting a counter; 0x1A masks to class 0x18 and reports 24 with one. The same run holds
// an early check for posture 32, which tries move 5 and then move 4. A failed first try leaves the
// attack new, so the second still has its chance. In entry 12 the alternative is -1, so a single
// call is made.
const u8 Passive_B_tbl[20] = {1, 9, 18, 28, 34, 41, 50, 57, 67, 73, 28, 83, 92, 97, 106, 116, 122, 131, 140, 145};
// Entries 5 and 18 are the empty ones. Entry 15 has two records although the same fighter's AS
// test has none, so a gap in one table says nothing about another. Entry 2 leads to test 20, with
// six records the longest run of the S tables. Its first record filters technique 1 by strength:
// 0x08 has strength 0, marks the attack old and ends with 0, while 0x0C has strength 4 and reports
// 23. Technique 4 later in that run reports 16 without a counter, and technique 5 reports 11 with
// one.
const u8 Passive_BS_tbl[20] = {4, 11, 20, 26, 35, 43, 52, 59, 66, 76, 26, 85, 90, 100, 107, 117, 124, 130, 138, 148};
// No test here is empty. Entry 8 shows how the areas differ by the counter option alone:
// techniques 18, 19 and 16 keep their situations 8, 15 and 2 in A, B and C, but A sets no counter,
// B sets one for 19, and C sets one for both 18 and 19. Entry 7 changes the situation instead, as
// technique 26 gives 24 in A and B but 8 here. Entry 15 drops a filter: technique 76 at strength 0
// is marked old in B and reports 24 here. Edits to one area's run therefore do not carry over to
// the others.
const u8 Passive_C_tbl[20] = {2, 12, 19, 29, 36, 47, 51, 60, 68, 74, 29, 84, 93, 98, 108, 118, 123, 132, 141, 146};
// Entries 5, 17 and 18 are empty. For entry 3 the AS, BS and CS tests hold equal records but own
// separate runs, starting at 77, 80 and 83, so changing one leaves the other two as they were.
// Entry 4 does differ by area: techniques 1 and 2 carry the filter of 0 here, so at strength 0
// they are marked old and unanswered, while its AS test puts that filter on technique 12 instead.
// In entry 11 this test, 82, comes before the BS test, 85, one of the places where order inside a
// block is not regular.
const u8 Passive_CS_tbl[20] = {5, 13, 21, 27, 37, 44, 53, 61, 69, 77, 27, 82, 91, 101, 109, 119, 125, 133, 139, 149};
// Four entries have checks here, 2, 8, 13 and 18; the rest lead to count 0. Entry 13 holds the one
// record with filter 12, which is 8 plus 4: the 8 selects the bit test and the 4 is the strength
// bit wanted. The move 0x0A has strength 2, shares no bit with 4 and gets 0, yet stays new because
// this branch does not mark it. The moves 0x0C and 0x0E, with strengths 4 and 6, report 12 as a
// counter. Entry 18 gives techniques 105 and 107 situations 8 and 15, where its A test gives 17
// and 22.
const u8 Passive_D_tbl[20] = {6, 14, 22, 30, 38, 45, 54, 62, 70, 78, 30, 86, 94, 102, 110, 114, 126, 134, 142, 150};
// Three entries have checks here, 2, 8 and 18. The first two repeat their D tests. Entry 18 is the
// sole user of the jump check, with height 32. Once the area's pass timer has run out, an opponent
// falling at 33 in posture 16 passes the height test, Check_VS_Jump stores 18 and the record
// replaces it with 15. At 32 and falling it is refused. The check does not look for a new attack,
// so it can report again on a later call. The highest number, 151, is the last index Run_VS_Test
// accepts.
const u8 Passive_DS_tbl[20] = {7, 15, 23, 31, 39, 46, 55, 63, 71, 79, 31, 87, 95, 103, 111, 115, 127, 135, 143, 151};
