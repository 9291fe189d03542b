// Message texts: 28 neutral win quotes for every fighter, three talk lines
// (the next-opponent talk shows 1 and 2), four ending texts and one message
// of each other kind, the same in both languages, in the narrow glyph codes.
#include "message.h"

static const char *const usa_win_00[] = {"A GOOD FIGHT."};
static const char *const usa_win_01[] = {"YOU FOUGHT WELL.", "COME BACK STRONGER."};
static const char *const usa_win_02[] = {"THAT WAS CLOSE."};
static const char *const usa_win_03[] = {"TRAIN HARDER."};
static const char *const usa_win_04[] = {"NOT BAD AT ALL."};
static const char *const usa_win_05[] = {"I WIN THIS TIME."};
static const char *const usa_win_06[] = {"KEEP YOUR GUARD UP."};
static const char *const usa_win_07[] = {"WE WILL MEET AGAIN."};
static const char *const usa_win_08[] = {"A FAIR MATCH."};
static const char *const usa_win_09[] = {"STAND UP AGAIN.", "I WILL WAIT."};
static const char *const usa_win_10[] = {"YOUR MOVES WERE SHARP."};
static const char *const usa_win_11[] = {"STRENGTH IS NOT ENOUGH."};
static const char *const usa_win_12[] = {"PATIENCE WINS FIGHTS."};
static const char *const usa_win_13[] = {"YOU HAVE SPIRIT."};
static const char *const usa_win_14[] = {"THE ROAD GOES ON."};
static const char *const usa_win_15[] = {"LEARN FROM THIS."};
static const char *const usa_win_16[] = {"TIMING IS EVERYTHING."};
static const char *const usa_win_17[] = {"WATCH YOUR STEP."};
static const char *const usa_win_18[] = {"I EXPECTED MORE."};
static const char *const usa_win_19[] = {"THAT WAS FUN."};
static const char *const usa_win_20[] = {"REST NOW."};
static const char *const usa_win_21[] = {"NEXT!"};
static const char *const usa_win_22[] = {"A WORTHY RIVAL."};
static const char *const usa_win_23[] = {"DO NOT GIVE UP."};
static const char *const usa_win_24[] = {"SPEED AND POWER."};
static const char *const usa_win_25[] = {"FOCUS."};
static const char *const usa_win_26[] = {"WELL MATCHED.", "UNTIL NEXT TIME."};
static const char *const usa_win_27[] = {"ON TO THE NEXT ONE."};
static const char *const *const usa_win_msgs[28] = {usa_win_00, usa_win_01, usa_win_02, usa_win_03, usa_win_04, usa_win_05, usa_win_06, usa_win_07, usa_win_08, usa_win_09, usa_win_10, usa_win_11, usa_win_12, usa_win_13, usa_win_14, usa_win_15, usa_win_16, usa_win_17, usa_win_18, usa_win_19, usa_win_20, usa_win_21, usa_win_22, usa_win_23, usa_win_24, usa_win_25, usa_win_26, usa_win_27};
static const s8 usa_win_lines[28] = {1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1};
static const char *const usa_talk_0[] = {"LET US BEGIN."};
static const char *const usa_talk_1[] = {"SHOW ME WHAT YOU CAN DO."};
static const char *const usa_talk_2[] = {"I AM READY."};
static const char *const *const usa_talk_msgs[3] = {usa_talk_0, usa_talk_1, usa_talk_2};
static const s8 usa_talk_lines[3] = {1, 1, 1};
static const char *const usa_end_0[] = {"THE JOURNEY ENDS HERE."};
static const char *const usa_end_1[] = {"THE ROAD BEHIND IS LONG."};
static const char *const usa_end_2[] = {"A NEW ONE BEGINS."};
static const char *const usa_end_3[] = {"THE STORY GOES ON."};
static const char *const *const usa_end_msgs[4] = {usa_end_0, usa_end_1, usa_end_2, usa_end_3};
static const s8 usa_end_lines[4] = {1, 1, 1, 1};
static const char *const usa_sysdir_0[] = {"CHANGE THE RULES OF A MATCH."};
static const char *const *const usa_sysdir_msgs[1] = {usa_sysdir_0};
static const char *const usa_extra_0[] = {"CHANGE THE EXTRA OPTIONS."};
static const char *const *const usa_extra_msgs[1] = {usa_extra_0};
static const char *const usa_menu_0[] = {"CHOOSE AN ITEM."};
static const char *const *const usa_menu_msgs[1] = {usa_menu_0};
static const s8 usa_one_line[1] = {1};

static const MessageTable usa_win[20] = {
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
    {usa_win_msgs, usa_win_lines, 28},
};
static const MessageTable usa_talk[20] = {
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
    {usa_talk_msgs, usa_talk_lines, 3},
};
static const MessageTable usa_end[20] = {
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
    {usa_end_msgs, usa_end_lines, 4},
};
static const MessageTable usa_sysdir = {usa_sysdir_msgs, usa_one_line, 1};
static const MessageTable usa_extra = {usa_extra_msgs, usa_one_line, 1};
static const MessageTable usa_menu = {usa_menu_msgs, usa_one_line, 1};
static const MessageTable *const usa_pl_mes_tbl[20] = {&usa_win[0], &usa_win[1], &usa_win[2], &usa_win[3], &usa_win[4], &usa_win[5], &usa_win[6], &usa_win[7], &usa_win[8], &usa_win[9], &usa_win[10], &usa_win[11], &usa_win[12], &usa_win[13], &usa_win[14], &usa_win[15], &usa_win[16], &usa_win[17], &usa_win[18], &usa_win[19]};
// Fighter 14 talks as fighter 13, fighter 17 as fighter 16.
static const MessageTable *const usa_pl_tlk_tbl[20] = {&usa_talk[0], &usa_talk[1], &usa_talk[2], &usa_talk[3], &usa_talk[4], &usa_talk[5], &usa_talk[6], &usa_talk[7], &usa_talk[8], &usa_talk[9], &usa_talk[10], &usa_talk[11], &usa_talk[12], &usa_talk[13], &usa_talk[13], &usa_talk[15], &usa_talk[16], &usa_talk[16], &usa_talk[18], &usa_talk[19]};
static const MessageTable *const usa_pl_end_tbl[20] = {&usa_end[0], &usa_end[1], &usa_end[2], &usa_end[3], &usa_end[4], &usa_end[5], &usa_end[6], &usa_end[7], &usa_end[8], &usa_end[9], &usa_end[10], &usa_end[11], &usa_end[12], &usa_end[13], &usa_end[14], &usa_end[15], &usa_end[16], &usa_end[17], &usa_end[18], &usa_end[19]};
static const MessageTable *const usa_sysdir_tbl[1] = {&usa_sysdir};
static const MessageTable *const usa_extra_tbl[1] = {&usa_extra};
static const MessageTable *const usa_menu_tbl[1] = {&usa_menu};

const MessageTable *const *const mess_tables[6] = {usa_pl_mes_tbl, usa_pl_tlk_tbl, usa_pl_end_tbl,
                                               usa_sysdir_tbl, usa_extra_tbl, usa_menu_tbl};

const s16 mess_table_sizes[6] = {20, 20, 20, 1, 1, 1};
