// Message texts: 28 neutral win quotes for every fighter, three talk lines
// (the next-opponent talk shows 1 and 2), four ending texts, the labels and
// help lines of the direction and extra-option pages and one menu help line,
// in the narrow glyph codes.
#include "message.h"

// Stores message texts as constant data behind one chain of tables. A group number picks an entry
// of mess_tables, the index inside that group picks a MessageTable, and that table pairs a list of
// messages with a list of line counts and the number of messages. A message is itself an array of
// strings, one string for each line. The lists agree by position only, so a text, its line count
// and its number have to be changed together. Numbers without a text hold a null pointer and a
// count of 0, which keeps the later numbers where the page formulas expect them.
static const char *const usa_win_00[] = {"A GOOD FIGHT."};
// Two strings make a two-line message, and usa_win_lines[1] is 2 to match. The comma between them
// matters: without it the compiler joins both literals into one string, and the count of 2 would
// then reach past the end of the array.
static const char *const usa_win_01[] = {"YOU FOUGHT WELL.", "COME BACK STRONGER."};
static const char *const usa_win_02[] = {"THAT WAS CLOSE."};
static const char *const usa_win_03[] = {"TRAIN HARDER."};
static const char *const usa_win_04[] = {"NOT BAD AT ALL."};
static const char *const usa_win_05[] = {"I WIN THIS TIME."};
static const char *const usa_win_06[] = {"KEEP YOUR GUARD UP."};
static const char *const usa_win_07[] = {"WE WILL MEET AGAIN."};
static const char *const usa_win_08[] = {"A FAIR MATCH."};
// The second line of this message counts only because usa_win_lines[9] is 2; with 1 there, the
// table would describe the first line alone.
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
// The last of the two-line win messages; its count is entry 26 of usa_win_lines.
static const char *const usa_win_26[] = {"WELL MATCHED.", "UNTIL NEXT TIME."};
static const char *const usa_win_27[] = {"ON TO THE NEXT ONE."};
// The position in this list is the message number, so usa_win_msgs[26][1] is "UNTIL NEXT TIME.". A
// new quote needs the array size, the list of counts and the 28 in each row of usa_win raised as
// well; a larger size alone would leave null pointers at the end.
static const char *const *const usa_win_msgs[28] = {usa_win_00, usa_win_01, usa_win_02, usa_win_03, usa_win_04, usa_win_05, usa_win_06, usa_win_07, usa_win_08, usa_win_09, usa_win_10, usa_win_11, usa_win_12, usa_win_13, usa_win_14, usa_win_15, usa_win_16, usa_win_17, usa_win_18, usa_win_19, usa_win_20, usa_win_21, usa_win_22, usa_win_23, usa_win_24, usa_win_25, usa_win_26, usa_win_27};
// Line counts by message number. Entries 1, 9 and 26 are 2 and the others 1, the same as the
// number of strings in each array above. The arrays lose their length when they become pointers in
// usa_win_msgs, so this list is the record of it.
static const s8 usa_win_lines[28] = {1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1};
static const char *const usa_talk_0[] = {"LET US BEGIN."};
static const char *const usa_talk_1[] = {"SHOW ME WHAT YOU CAN DO."};
static const char *const usa_talk_2[] = {"I AM READY."};
// Messages keep their order here because talk is picked by number: 0 is "LET US BEGIN.", 1 and 2
// are the lines after it. Swapping entries would change which text a given number shows.
static const char *const *const usa_talk_msgs[3] = {usa_talk_0, usa_talk_1, usa_talk_2};
// One count for each talk message. A talk text split over two strings needs its entry here set to
// 2, or the table leaves its second line out.
static const s8 usa_talk_lines[3] = {1, 1, 1};
static const char *const usa_end_0[] = {"THE JOURNEY ENDS HERE."};
static const char *const usa_end_1[] = {"THE ROAD BEHIND IS LONG."};
static const char *const usa_end_2[] = {"A NEW ONE BEGINS."};
static const char *const usa_end_3[] = {"THE STORY GOES ON."};
// Four ending messages, each a separate one-line message and not four lines of one. The number 4
// in each row of usa_end is the length of this list.
static const char *const *const usa_end_msgs[4] = {usa_end_0, usa_end_1, usa_end_2, usa_end_3};
// Each ending array above holds one string, so each count is 1.
static const s8 usa_end_lines[4] = {1, 1, 1, 1};
// The direction pages: row r of page p is labelled by message p x 12 + 2r and
// explained by the next one; 116 to 118 explain the navigation row's values.
static const char *const usa_sysdir_000[] = {"GROUND PARRY"};
static const char *const usa_sysdir_001[] = {"PARRY HIGH AND LOW ATTACKS ON THE GROUND."};
static const char *const usa_sysdir_002[] = {"PARRY OF JUMP ATTACKS"};
static const char *const usa_sysdir_003[] = {"PARRY JUMP ATTACKS WHILE ON THE GROUND."};
static const char *const usa_sysdir_004[] = {"AIR PARRY"};
static const char *const usa_sysdir_005[] = {"PARRY ATTACKS WHILE IN THE AIR."};
static const char *const usa_sysdir_006[] = {"PARRY INPUT TIME"};
static const char *const usa_sysdir_007[] = {"HOW LONG A PARRY INPUT STAYS READY."};
static const char *const usa_sysdir_008[] = {"RED PARRY"};
static const char *const usa_sysdir_009[] = {"PARRY WHILE STILL RECOILING FROM A GUARD."};
static const char *const usa_sysdir_010[] = {"RED PARRY TIME"};
static const char *const usa_sysdir_011[] = {"HOW LONG A RED PARRY CAN BE ENTERED."};
// Page 1 starts here, as 1 x 12 + 0 is 12. Its rows 0 to 4 take numbers 12 to 21, with the label
// on the even number and the help on the odd one after it.
static const char *const usa_sysdir_012[] = {"GUARD"};
static const char *const usa_sysdir_013[] = {"GUARD ATTACKS ON THE GROUND."};
static const char *const usa_sysdir_014[] = {"AUTO GUARD IN GUARD STUN"};
static const char *const usa_sysdir_015[] = {"KEEP GUARDING IN GUARD STUN WITHOUT THE LEVER."};
static const char *const usa_sysdir_016[] = {"GUARD DISTANCE"};
static const char *const usa_sysdir_017[] = {"HOW CLOSE AN ATTACK MUST BE TO BE GUARDED."};
static const char *const usa_sysdir_018[] = {"CHIP DAMAGE"};
static const char *const usa_sysdir_019[] = {"GUARDED SPECIAL MOVES STILL TAKE SOME LIFE."};
static const char *const usa_sysdir_020[] = {"CHIP DAMAGE KO"};
static const char *const usa_sysdir_021[] = {"CHIP DAMAGE CAN KNOCK A FIGHTER OUT."};
// Page 2 starts at 2 x 12 = 24. Numbers 22 and 23 would be row 5 of page 1, which has five rows,
// so no arrays exist for them and the list below has null there.
static const char *const usa_sysdir_024[] = {"FORWARD DASH"};
static const char *const usa_sysdir_025[] = {"FIGHTERS CAN DASH FORWARD."};
static const char *const usa_sysdir_026[] = {"BACK DASH"};
static const char *const usa_sysdir_027[] = {"FIGHTERS CAN DASH BACKWARD."};
static const char *const usa_sysdir_028[] = {"JUMP"};
static const char *const usa_sysdir_029[] = {"FIGHTERS CAN JUMP."};
static const char *const usa_sysdir_030[] = {"HIGH JUMP"};
static const char *const usa_sysdir_031[] = {"FIGHTERS CAN MAKE A HIGH JUMP."};
static const char *const usa_sysdir_032[] = {"QUICK STANDING"};
static const char *const usa_sysdir_033[] = {"A KNOCKED DOWN FIGHTER CAN STAND UP QUICKLY."};
// Page 3 starts at 36 and has three rows, up to 41. Example: row 2 has its label at 3 x 12 + 2 x 2
// = 40 and its help at 41.
static const char *const usa_sysdir_036[] = {"THROW"};
static const char *const usa_sysdir_037[] = {"FIGHTERS CAN THROW."};
static const char *const usa_sysdir_038[] = {"THROW ESCAPE"};
static const char *const usa_sysdir_039[] = {"A THROWN FIGHTER CAN ESCAPE THE THROW."};
static const char *const usa_sysdir_040[] = {"NO ESCAPE ON UP OR DOWN"};
static const char *const usa_sysdir_041[] = {"NO THROW ESCAPE WHILE UP OR DOWN IS HELD."};
// Page 4 starts at 48. Numbers 42 to 47 are the three rows that page 3 does not have; closing that
// gap would shift each later page away from its formula.
static const char *const usa_sysdir_048[] = {"LEAP ATTACK"};
static const char *const usa_sysdir_049[] = {"FIGHTERS CAN MAKE A LEAP ATTACK."};
// A row whose help describes a choice of input rather than an on or off rule; it is numbered like
// the others, with label 50 and help 51 for page 4, row 1.
static const char *const usa_sysdir_050[] = {"LEAP ATTACK INPUT"};
static const char *const usa_sysdir_051[] = {"WHICH INPUT MAKES THE LEAP ATTACK."};
static const char *const usa_sysdir_052[] = {"TAUNT"};
static const char *const usa_sysdir_053[] = {"FIGHTERS CAN TAUNT."};
static const char *const usa_sysdir_054[] = {"TAUNT AFTER A KO"};
static const char *const usa_sysdir_055[] = {"FIGHTERS CAN TAUNT ONCE THE ROUND IS DECIDED."};
// Page 5 starts at 60, after four numbers left free by page 4, and uses 60 to 67.
static const char *const usa_sysdir_060[] = {"SUPER ARTS"};
static const char *const usa_sysdir_061[] = {"FIGHTERS CAN USE THEIR SUPER ARTS."};
static const char *const usa_sysdir_062[] = {"SPECIAL MOVES"};
static const char *const usa_sysdir_063[] = {"FIGHTERS CAN USE SPECIAL MOVES."};
static const char *const usa_sysdir_064[] = {"EX SPECIAL MOVES"};
static const char *const usa_sysdir_065[] = {"SPECIAL MOVES CAN BE POWERED UP BY GAUGE."};
static const char *const usa_sysdir_066[] = {"EX GAUGE COST"};
static const char *const usa_sysdir_067[] = {"HOW MUCH GAUGE ONE EX SPECIAL MOVE USES."};
// Page 6 starts at 72. Its five rows end at 81, so 82 and 83 are free.
static const char *const usa_sysdir_072[] = {"MEDIUM AND HEAVY CHAINS"};
static const char *const usa_sysdir_073[] = {"MEDIUM AND HEAVY ATTACKS CAN CHAIN ON HIT."};
static const char *const usa_sysdir_074[] = {"SPECIAL CANCEL"};
static const char *const usa_sysdir_075[] = {"CANCEL NORMAL ATTACKS INTO SPECIAL MOVES."};
static const char *const usa_sysdir_076[] = {"SUPER ART CANCEL"};
static const char *const usa_sysdir_077[] = {"CANCEL SPECIAL MOVES INTO SUPER ARTS."};
static const char *const usa_sysdir_078[] = {"HIGH JUMP CANCEL"};
static const char *const usa_sysdir_079[] = {"CANCEL A HIT INTO A HIGH JUMP."};
static const char *const usa_sysdir_080[] = {"SPECIALS IN A HIGH JUMP"};
static const char *const usa_sysdir_081[] = {"SPECIAL MOVES AT THE START OF A HIGH JUMP."};
// Page 7 starts at 84 and fills all six rows, up to 95, so it has no free number for a further
// row.
static const char *const usa_sysdir_084[] = {"AIR GUARD"};
static const char *const usa_sysdir_085[] = {"FIGHTERS CAN GUARD IN THE AIR."};
static const char *const usa_sysdir_086[] = {"AIR RECOVERY"};
static const char *const usa_sysdir_087[] = {"RECOVER IN THE AIR FROM A LIGHT AIR HIT."};
static const char *const usa_sysdir_088[] = {"GROUND KNOCK-BACK"};
static const char *const usa_sysdir_089[] = {"HITS KNOCK THE OPPONENT BACK ALONG THE GROUND."};
static const char *const usa_sysdir_090[] = {"CHIP DAMAGE OF ALL ATTACKS"};
static const char *const usa_sysdir_091[] = {"EVERY GUARDED ATTACK TAKES SOME LIFE."};
static const char *const usa_sysdir_092[] = {"S.A. GAUGE FULL AT START"};
static const char *const usa_sysdir_093[] = {"THE SUPER ART GAUGE STARTS THE MATCH FULL."};
static const char *const usa_sysdir_094[] = {"S.A. GAUGE RESET EACH ROUND"};
static const char *const usa_sysdir_095[] = {"THE SUPER ART GAUGE STARTS EVERY ROUND AGAIN."};
// Page 8 starts at 96 and is full too, ending at 107.
static const char *const usa_sysdir_096[] = {"GROUND CHAIN COMBOS"};
static const char *const usa_sysdir_097[] = {"GROUND NORMAL ATTACKS CHAIN INTO EACH OTHER."};
static const char *const usa_sysdir_098[] = {"AIR CHAIN COMBOS"};
static const char *const usa_sysdir_099[] = {"AIR NORMAL ATTACKS CHAIN INTO EACH OTHER."};
static const char *const usa_sysdir_100[] = {"SPECIAL CANCEL OF ALL NORMALS"};
static const char *const usa_sysdir_101[] = {"EVERY NORMAL ATTACK CANCELS INTO SPECIALS."};
static const char *const usa_sysdir_102[] = {"HIGH JUMP CANCEL OF NORMALS"};
static const char *const usa_sysdir_103[] = {"EVERY GROUND NORMAL CANCELS INTO A HIGH JUMP."};
static const char *const usa_sysdir_104[] = {"DASH CANCEL OF NORMALS"};
static const char *const usa_sysdir_105[] = {"EVERY GROUND NORMAL CANCELS INTO A DASH."};
static const char *const usa_sysdir_106[] = {"SPECIAL CANCEL OF SPECIALS"};
static const char *const usa_sysdir_107[] = {"SPECIAL MOVES CANCEL INTO OTHER SPECIALS."};
// Page 9 starts at 108 and has four rows, up to 115. Its rows 4 and 5 would fall on 116 to 119,
// where the navigation texts begin, so a fifth row here needs those texts moved first.
static const char *const usa_sysdir_108[] = {"ALL SUPER ARTS"};
static const char *const usa_sysdir_109[] = {"EVERY SUPER ART CAN BE USED, NONE IS CHOSEN."};
static const char *const usa_sysdir_110[] = {"S.A. CANCEL OF ALL SPECIALS"};
static const char *const usa_sysdir_111[] = {"EVERY SPECIAL MOVE CANCELS INTO A SUPER ART."};
static const char *const usa_sysdir_112[] = {"JUGGLE TIME"};
static const char *const usa_sysdir_113[] = {"HOW LONG A FIGHTER IN THE AIR CAN BE HIT."};
static const char *const usa_sysdir_114[] = {"S.A. GAUGE GAIN ON ATTACK"};
static const char *const usa_sysdir_115[] = {"STARTING AN ATTACK FILLS THE SUPER ART GAUGE."};
// The three navigation texts stand outside the label and help pairs: each is a help text alone, in
// the order back, menu, forward. They follow the last row of page 9 directly.
static const char *const usa_sysdir_116[] = {"GO BACK TO THE PREVIOUS PAGE."};
static const char *const usa_sysdir_117[] = {"RETURN TO THE SYSTEM DIRECTION MENU."};
static const char *const usa_sysdir_118[] = {"GO ON TO THE NEXT PAGE."};
// The position in this list is what the page formula computes, so the null entries are part of the
// numbering and must stay. Each line of the list holds six numbers, so a page is two lines: page 3
// is the line from usa_sysdir_036 and the line of six nulls after it.
static const char *const *const usa_sysdir_msgs[119] = {
    usa_sysdir_000, usa_sysdir_001, usa_sysdir_002, usa_sysdir_003, usa_sysdir_004, usa_sysdir_005,
    usa_sysdir_006, usa_sysdir_007, usa_sysdir_008, usa_sysdir_009, usa_sysdir_010, usa_sysdir_011,
    usa_sysdir_012, usa_sysdir_013, usa_sysdir_014, usa_sysdir_015, usa_sysdir_016, usa_sysdir_017,
    usa_sysdir_018, usa_sysdir_019, usa_sysdir_020, usa_sysdir_021, nullptr, nullptr,
    usa_sysdir_024, usa_sysdir_025, usa_sysdir_026, usa_sysdir_027, usa_sysdir_028, usa_sysdir_029,
    usa_sysdir_030, usa_sysdir_031, usa_sysdir_032, usa_sysdir_033, nullptr, nullptr,
    usa_sysdir_036, usa_sysdir_037, usa_sysdir_038, usa_sysdir_039, usa_sysdir_040, usa_sysdir_041,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    usa_sysdir_048, usa_sysdir_049, usa_sysdir_050, usa_sysdir_051, usa_sysdir_052, usa_sysdir_053,
    usa_sysdir_054, usa_sysdir_055, nullptr, nullptr, nullptr, nullptr,
    usa_sysdir_060, usa_sysdir_061, usa_sysdir_062, usa_sysdir_063, usa_sysdir_064, usa_sysdir_065,
    usa_sysdir_066, usa_sysdir_067, nullptr, nullptr, nullptr, nullptr,
    usa_sysdir_072, usa_sysdir_073, usa_sysdir_074, usa_sysdir_075, usa_sysdir_076, usa_sysdir_077,
    usa_sysdir_078, usa_sysdir_079, usa_sysdir_080, usa_sysdir_081, nullptr, nullptr,
    usa_sysdir_084, usa_sysdir_085, usa_sysdir_086, usa_sysdir_087, usa_sysdir_088, usa_sysdir_089,
    usa_sysdir_090, usa_sysdir_091, usa_sysdir_092, usa_sysdir_093, usa_sysdir_094, usa_sysdir_095,
    usa_sysdir_096, usa_sysdir_097, usa_sysdir_098, usa_sysdir_099, usa_sysdir_100, usa_sysdir_101,
    usa_sysdir_102, usa_sysdir_103, usa_sysdir_104, usa_sysdir_105, usa_sysdir_106, usa_sysdir_107,
    usa_sysdir_108, usa_sysdir_109, usa_sysdir_110, usa_sysdir_111, usa_sysdir_112, usa_sysdir_113,
    usa_sysdir_114, usa_sysdir_115, usa_sysdir_116, usa_sysdir_117, usa_sysdir_118,
};
// Counts by message number, 24 to a line, so that each line but the last covers two pages. The
// zeros stand exactly where usa_sysdir_msgs has null: 22-23, 34-35, 42-47, 56-59, 68-71 and 82-83.
// When a free number gets a text, its zero must become the number of lines.
static const s8 usa_sysdir_lines[119] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};
// The extra-option pages: the help of row r of page p is message
// 0, 8, 16 or 24 (by page) + r; 32 to 34 explain the navigation row's values.
static const char *const usa_extra_000[] = {"HOW THE LIFE GAUGE RESPONDS TO DAMAGE."};
static const char *const usa_extra_001[] = {"THE LIFE GAUGE LENGTH OF PLAYER 1."};
static const char *const usa_extra_002[] = {"THE LIFE GAUGE LENGTH OF PLAYER 2."};
static const char *const usa_extra_003[] = {"NORMAL GUARD, AUTO GUARD OR AUTO PARRYING."};
static const char *const usa_extra_004[] = {"HOLDING A BUTTON REPEATS IT."};
static const char *const usa_extra_005[] = {"PLAY THE BONUS STAGES IN ARCADE MODE."};
static const char *const usa_extra_006[] = {"SET EVERY EXTRA OPTION TO ITS DEFAULT."};
// Page 1 starts at 8. Page 0 has seven rows, 0 to 6, so number 7 has no text. Unlike the direction
// pages, a row here takes one number, for its help alone.
static const char *const usa_extra_008[] = {"HOW THE SUPER ART GAUGE OF PLAYER 1 FILLS."};
static const char *const usa_extra_009[] = {"HOW THE SUPER ART GAUGE OF PLAYER 2 FILLS."};
static const char *const usa_extra_010[] = {"HOW MANY GAUGES PLAYER 1 CAN STOCK."};
static const char *const usa_extra_011[] = {"HOW MANY GAUGES PLAYER 2 CAN STOCK."};
static const char *const usa_extra_012[] = {"THE SUPER ART GAUGE LENGTH OF PLAYER 1."};
static const char *const usa_extra_013[] = {"THE SUPER ART GAUGE LENGTH OF PLAYER 2."};
static const char *const usa_extra_014[] = {"HOW FAST THE SUPER ART GAUGES FILL."};
// Page 2 starts at 16 and has four rows, so 20 to 23 are free. Example: the help of row 3 is 16 +
// 3 = 19.
static const char *const usa_extra_016[] = {"THE STUN GAUGE LENGTH OF PLAYER 1."};
static const char *const usa_extra_017[] = {"THE STUN GAUGE LENGTH OF PLAYER 2."};
static const char *const usa_extra_018[] = {"HOW FAST HITS FILL THE STUN GAUGES."};
static const char *const usa_extra_019[] = {"HOW FAST THE STUN GAUGES EMPTY AGAIN."};
// Page 3 starts at 24 and has six rows, which leaves 30 and 31 free before the navigation texts.
static const char *const usa_extra_024[] = {"SHOW THE SCORES AND THE BATTLE TEXTS."};
static const char *const usa_extra_025[] = {"SHOW THE LIFE GAUGES."};
static const char *const usa_extra_026[] = {"SHOW THE ROUND TIMER."};
static const char *const usa_extra_027[] = {"SHOW THE STUN GAUGES."};
static const char *const usa_extra_028[] = {"SHOW THE SUPER ART GAUGES."};
static const char *const usa_extra_029[] = {"SHOW THE PRESS START PROMPTS."};
// The navigation texts start at 32, right after the eight numbers of page 3. They keep the order
// of messages 116 to 118 of the direction pages, but the middle one names the option menu.
static const char *const usa_extra_032[] = {"GO BACK TO THE PREVIOUS PAGE."};
static const char *const usa_extra_033[] = {"RETURN TO THE OPTION MENU."};
static const char *const usa_extra_034[] = {"GO ON TO THE NEXT PAGE."};
// Eight numbers belong to each of the four pages, whatever number of rows it has, and the nulls
// fill the rest. The lines of this list hold six numbers, so the page borders at 8, 16 and 24 do
// not fall on line starts, except for 24.
static const char *const *const usa_extra_msgs[35] = {
    usa_extra_000, usa_extra_001, usa_extra_002, usa_extra_003, usa_extra_004, usa_extra_005,
    usa_extra_006, nullptr, usa_extra_008, usa_extra_009, usa_extra_010, usa_extra_011,
    usa_extra_012, usa_extra_013, usa_extra_014, nullptr, usa_extra_016, usa_extra_017,
    usa_extra_018, usa_extra_019, nullptr, nullptr, nullptr, nullptr,
    usa_extra_024, usa_extra_025, usa_extra_026, usa_extra_027, usa_extra_028, usa_extra_029,
    nullptr, nullptr, usa_extra_032, usa_extra_033, usa_extra_034,
};
// The zeros match the nulls of usa_extra_msgs: 7, 15, 20 to 23, 30 and 31. The first line covers
// pages 0 to 2, the second page 3 and the navigation texts.
static const s8 usa_extra_lines[35] = {
    1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1,
};
// This text is message 0 of a group with one table and one message.
static const char *const usa_menu_0[] = {"CHOOSE AN ITEM."};
static const char *const *const usa_menu_msgs[1] = {usa_menu_0};
static const s8 usa_one_line[1] = {1};

// One row for each fighter number, initialised by position as messages, line counts and number of
// messages. The twenty rows point to the same lists, so an edit to a quote changes it for every
// fighter. To give one fighter quotes of its own, point that row at new lists and set its third
// value to their length.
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
// Rows by fighter number, sharing one list of three messages. The pointer table below sends two
// fighters to a neighbour's row, so a row 13 with its own texts would also speak for fighter 14,
// and row 16 for fighter 17.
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
// Rows by fighter number, sharing the four endings. A row that gets its own list needs a matching
// list of counts too.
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
// One table serves all direction pages, because the page is already part of the message number.
// The 119 is the highest number, 118, plus one, and counts the null entries as well.
static const MessageTable usa_sysdir = {usa_sysdir_msgs, usa_sysdir_lines, 119};
// As with the direction pages, 35 is the size of the number range, gaps included, not the number
// of texts.
static const MessageTable usa_extra = {usa_extra_msgs, usa_extra_lines, 35};
static const MessageTable usa_menu = {usa_menu_msgs, usa_one_line, 1};
// The extra step through pointers lets several fighters share a row, as the talk table does. Here
// each fighter has the row of its own number.
static const MessageTable *const usa_pl_mes_tbl[20] = {&usa_win[0], &usa_win[1], &usa_win[2], &usa_win[3], &usa_win[4], &usa_win[5], &usa_win[6], &usa_win[7], &usa_win[8], &usa_win[9], &usa_win[10], &usa_win[11], &usa_win[12], &usa_win[13], &usa_win[14], &usa_win[15], &usa_win[16], &usa_win[17], &usa_win[18], &usa_win[19]};
// Fighter 14 talks as fighter 13, fighter 17 as fighter 16.
static const MessageTable *const usa_pl_tlk_tbl[20] = {&usa_talk[0], &usa_talk[1], &usa_talk[2], &usa_talk[3], &usa_talk[4], &usa_talk[5], &usa_talk[6], &usa_talk[7], &usa_talk[8], &usa_talk[9], &usa_talk[10], &usa_talk[11], &usa_talk[12], &usa_talk[13], &usa_talk[13], &usa_talk[15], &usa_talk[16], &usa_talk[16], &usa_talk[18], &usa_talk[19]};
// Endings are looked up without any sharing of rows: fighters 14 and 17 use their own rows here,
// unlike in the talk table.
static const MessageTable *const usa_pl_end_tbl[20] = {&usa_end[0], &usa_end[1], &usa_end[2], &usa_end[3], &usa_end[4], &usa_end[5], &usa_end[6], &usa_end[7], &usa_end[8], &usa_end[9], &usa_end[10], &usa_end[11], &usa_end[12], &usa_end[13], &usa_end[14], &usa_end[15], &usa_end[16], &usa_end[17], &usa_end[18], &usa_end[19]};
// The groups without fighters still need an array, of one pointer, so that mess_tables can treat
// all groups alike; their only valid index is 0.
static const MessageTable *const usa_sysdir_tbl[1] = {&usa_sysdir};
static const MessageTable *const usa_extra_tbl[1] = {&usa_extra};
static const MessageTable *const usa_menu_tbl[1] = {&usa_menu};

// The order is the group number: 0 win quotes, 1 talk, 2 endings, 3 direction pages, 4 extra
// options, 5 menu help. Example: mess_tables[1][14] is the talk row of fighter 13. A new group
// goes at the end, or the numbers of the others shift.
const MessageTable *const *const mess_tables[6] = {usa_pl_mes_tbl, usa_pl_tlk_tbl, usa_pl_end_tbl,
                                               usa_sysdir_tbl, usa_extra_tbl, usa_menu_tbl};

// The number of pointers in each group, in the order of mess_tables: twenty for the fighter groups
// and one for the others. An index has to stay below this value, as the pointer arrays carry no
// length of their own.
const s16 mess_table_sizes[6] = {20, 20, 20, 1, 1, 1};
