// Message texts: 28 neutral win quotes for every fighter, three talk lines
// (the next-opponent talk shows 1 and 2), four ending texts and one message
// of each other kind, the same in both languages, in the narrow glyph codes.
#include "message.h"

static const char *const jpn_win_00[] = {"A GOOD FIGHT."};
static const char *const jpn_win_01[] = {"YOU FOUGHT WELL.", "COME BACK STRONGER."};
static const char *const jpn_win_02[] = {"THAT WAS CLOSE."};
static const char *const jpn_win_03[] = {"TRAIN HARDER."};
static const char *const jpn_win_04[] = {"NOT BAD AT ALL."};
static const char *const jpn_win_05[] = {"I WIN THIS TIME."};
static const char *const jpn_win_06[] = {"KEEP YOUR GUARD UP."};
static const char *const jpn_win_07[] = {"WE WILL MEET AGAIN."};
static const char *const jpn_win_08[] = {"A FAIR MATCH."};
static const char *const jpn_win_09[] = {"STAND UP AGAIN.", "I WILL WAIT."};
static const char *const jpn_win_10[] = {"YOUR MOVES WERE SHARP."};
static const char *const jpn_win_11[] = {"STRENGTH IS NOT ENOUGH."};
static const char *const jpn_win_12[] = {"PATIENCE WINS FIGHTS."};
static const char *const jpn_win_13[] = {"YOU HAVE SPIRIT."};
static const char *const jpn_win_14[] = {"THE ROAD GOES ON."};
static const char *const jpn_win_15[] = {"LEARN FROM THIS."};
static const char *const jpn_win_16[] = {"TIMING IS EVERYTHING."};
static const char *const jpn_win_17[] = {"WATCH YOUR STEP."};
static const char *const jpn_win_18[] = {"I EXPECTED MORE."};
static const char *const jpn_win_19[] = {"THAT WAS FUN."};
static const char *const jpn_win_20[] = {"REST NOW."};
static const char *const jpn_win_21[] = {"NEXT!"};
static const char *const jpn_win_22[] = {"A WORTHY RIVAL."};
static const char *const jpn_win_23[] = {"DO NOT GIVE UP."};
static const char *const jpn_win_24[] = {"SPEED AND POWER."};
static const char *const jpn_win_25[] = {"FOCUS."};
static const char *const jpn_win_26[] = {"WELL MATCHED.", "UNTIL NEXT TIME."};
static const char *const jpn_win_27[] = {"ON TO THE NEXT ONE."};
static const char *const *const jpn_win_msgs[28] = {jpn_win_00, jpn_win_01, jpn_win_02, jpn_win_03, jpn_win_04, jpn_win_05, jpn_win_06, jpn_win_07, jpn_win_08, jpn_win_09, jpn_win_10, jpn_win_11, jpn_win_12, jpn_win_13, jpn_win_14, jpn_win_15, jpn_win_16, jpn_win_17, jpn_win_18, jpn_win_19, jpn_win_20, jpn_win_21, jpn_win_22, jpn_win_23, jpn_win_24, jpn_win_25, jpn_win_26, jpn_win_27};
static const s8 jpn_win_lines[28] = {1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1};
static const char *const jpn_talk_0[] = {"LET US BEGIN."};
static const char *const jpn_talk_1[] = {"SHOW ME WHAT YOU CAN DO."};
static const char *const jpn_talk_2[] = {"I AM READY."};
static const char *const *const jpn_talk_msgs[3] = {jpn_talk_0, jpn_talk_1, jpn_talk_2};
static const s8 jpn_talk_lines[3] = {1, 1, 1};
static const char *const jpn_end_0[] = {"THE JOURNEY ENDS HERE."};
static const char *const jpn_end_1[] = {"THE ROAD BEHIND IS LONG."};
static const char *const jpn_end_2[] = {"A NEW ONE BEGINS."};
static const char *const jpn_end_3[] = {"THE STORY GOES ON."};
static const char *const *const jpn_end_msgs[4] = {jpn_end_0, jpn_end_1, jpn_end_2, jpn_end_3};
static const s8 jpn_end_lines[4] = {1, 1, 1, 1};
static const char *const jpn_sysdir_0[] = {"CHANGE THE RULES OF A MATCH."};
static const char *const *const jpn_sysdir_msgs[1] = {jpn_sysdir_0};
static const char *const jpn_extra_0[] = {"CHANGE THE EXTRA OPTIONS."};
static const char *const *const jpn_extra_msgs[1] = {jpn_extra_0};
static const char *const jpn_menu_0[] = {"CHOOSE AN ITEM."};
static const char *const *const jpn_menu_msgs[1] = {jpn_menu_0};
static const s8 jpn_one_line[1] = {1};

static const MessageTable jpn_win[20] = {
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
    {jpn_win_msgs, jpn_win_lines, 28},
};
static const MessageTable jpn_talk[20] = {
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
    {jpn_talk_msgs, jpn_talk_lines, 3},
};
static const MessageTable jpn_end[20] = {
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
    {jpn_end_msgs, jpn_end_lines, 4},
};
static const MessageTable jpn_sysdir = {jpn_sysdir_msgs, jpn_one_line, 1};
static const MessageTable jpn_extra = {jpn_extra_msgs, jpn_one_line, 1};
static const MessageTable jpn_menu = {jpn_menu_msgs, jpn_one_line, 1};
static const MessageTable *const jpn_pl_mes_tbl[20] = {&jpn_win[0], &jpn_win[1], &jpn_win[2], &jpn_win[3], &jpn_win[4], &jpn_win[5], &jpn_win[6], &jpn_win[7], &jpn_win[8], &jpn_win[9], &jpn_win[10], &jpn_win[11], &jpn_win[12], &jpn_win[13], &jpn_win[14], &jpn_win[15], &jpn_win[16], &jpn_win[17], &jpn_win[18], &jpn_win[19]};
// Fighter 14 talks as fighter 13, fighter 17 as fighter 16.
static const MessageTable *const jpn_pl_tlk_tbl[20] = {&jpn_talk[0], &jpn_talk[1], &jpn_talk[2], &jpn_talk[3], &jpn_talk[4], &jpn_talk[5], &jpn_talk[6], &jpn_talk[7], &jpn_talk[8], &jpn_talk[9], &jpn_talk[10], &jpn_talk[11], &jpn_talk[12], &jpn_talk[13], &jpn_talk[13], &jpn_talk[15], &jpn_talk[16], &jpn_talk[16], &jpn_talk[18], &jpn_talk[19]};
static const MessageTable *const jpn_pl_end_tbl[20] = {&jpn_end[0], &jpn_end[1], &jpn_end[2], &jpn_end[3], &jpn_end[4], &jpn_end[5], &jpn_end[6], &jpn_end[7], &jpn_end[8], &jpn_end[9], &jpn_end[10], &jpn_end[11], &jpn_end[12], &jpn_end[13], &jpn_end[14], &jpn_end[15], &jpn_end[16], &jpn_end[17], &jpn_end[18], &jpn_end[19]};
static const MessageTable *const jpn_sysdir_tbl[1] = {&jpn_sysdir};
static const MessageTable *const jpn_extra_tbl[1] = {&jpn_extra};
static const MessageTable *const jpn_menu_tbl[1] = {&jpn_menu};

const MessageTable *const *const D_0032C150[6] = {jpn_pl_mes_tbl, jpn_pl_tlk_tbl, jpn_pl_end_tbl,
                                               jpn_sysdir_tbl, jpn_extra_tbl, jpn_menu_tbl};
