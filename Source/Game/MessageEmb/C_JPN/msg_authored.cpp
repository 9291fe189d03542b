// Message texts: 28 neutral win quotes for every fighter, three talk lines
// (the next-opponent talk shows 1 and 2), four ending texts, the labels and
// help lines of the direction and extra-option pages and one menu help line,
// in the narrow glyph codes; the same as the English texts but that parries
// are called blocking, as in this half's menu texts.
#include "message.h"

// A message is an array of line strings with no end mark inside it, so its length is known only
// from the matching entry of jpn_win_lines. Whoever adds or removes a line here must change that
// entry too, or the count will describe pointers beyond the end of the array.
static const char *const jpn_win_00[] = {"A GOOD FIGHT."};
// Two strings make two lines, and entry 1 of jpn_win_lines is 2 for that reason. The comma between
// them matters: without it the compiler would join both literals into the single line "YOU FOUGHT
// WELL.COME BACK STRONGER." while the count still promised two.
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
// The last of the three two-line quotes; the others are 01 and 09. Positions 1, 9 and 26 of
// jpn_win_lines hold 2 to match, and the remaining positions hold 1.
static const char *const jpn_win_26[] = {"WELL MATCHED.", "UNTIL NEXT TIME."};
static const char *const jpn_win_27[] = {"ON TO THE NEXT ONE."};
// A quote's number is its position in this list, not the digits in its name, so inserting one in
// the middle renumbers the quotes after it and must be mirrored in jpn_win_lines. The fixed size
// refuses a 29th entry at compile time, but a list that is too short still compiles and ends in
// null pointers.
static const char *const *const jpn_win_msgs[28] = {jpn_win_00, jpn_win_01, jpn_win_02, jpn_win_03, jpn_win_04, jpn_win_05, jpn_win_06, jpn_win_07, jpn_win_08, jpn_win_09, jpn_win_10, jpn_win_11, jpn_win_12, jpn_win_13, jpn_win_14, jpn_win_15, jpn_win_16, jpn_win_17, jpn_win_18, jpn_win_19, jpn_win_20, jpn_win_21, jpn_win_22, jpn_win_23, jpn_win_24, jpn_win_25, jpn_win_26, jpn_win_27};
// Line counts, parallel to jpn_win_msgs: entry n tells how many strings message n has. For
// example, entry 9 is 2 because jpn_win_09 holds "STAND UP AGAIN." and "I WILL WAIT.".
static const s8 jpn_win_lines[28] = {1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1};
static const char *const jpn_talk_0[] = {"LET US BEGIN."};
static const char *const jpn_talk_1[] = {"SHOW ME WHAT YOU CAN DO."};
static const char *const jpn_talk_2[] = {"I AM READY."};
// Message 0 has to keep its place even where only 1 and 2 are shown, because taking it out would
// move those two down to 0 and 1 and leave 2 empty.
static const char *const *const jpn_talk_msgs[3] = {jpn_talk_0, jpn_talk_1, jpn_talk_2};
static const s8 jpn_talk_lines[3] = {1, 1, 1};
static const char *const jpn_end_0[] = {"THE JOURNEY ENDS HERE."};
static const char *const jpn_end_1[] = {"THE ROAD BEHIND IS LONG."};
static const char *const jpn_end_2[] = {"A NEW ONE BEGINS."};
static const char *const jpn_end_3[] = {"THE STORY GOES ON."};
// Numbered 0 to 3 by position like the quotes. Each ending text is a message of its own with one
// line, not one message of four lines, so jpn_end_lines has four entries of 1.
static const char *const *const jpn_end_msgs[4] = {jpn_end_0, jpn_end_1, jpn_end_2, jpn_end_3};
static const s8 jpn_end_lines[4] = {1, 1, 1, 1};
// The direction pages: row r of page p is labelled by message p x 12 + 2r and
// explained by the next one; 116 to 118 explain the navigation row's values.
static const char *const jpn_sysdir_000[] = {"GROUND BLOCKING"};
// Odd numbers are the help of the even number just before them. By the rule above, 000 and 001
// belong to page 0, row 0 (0 x 12 + 0, and the next), so a row's two texts must be added or moved
// as a pair.
static const char *const jpn_sysdir_001[] = {"BLOCK HIGH AND LOW ATTACKS ON THE GROUND."};
static const char *const jpn_sysdir_002[] = {"BLOCKING OF JUMP ATTACKS"};
static const char *const jpn_sysdir_003[] = {"BLOCK JUMP ATTACKS WHILE ON THE GROUND."};
static const char *const jpn_sysdir_004[] = {"AIR BLOCKING"};
static const char *const jpn_sysdir_005[] = {"BLOCK ATTACKS WHILE IN THE AIR."};
// Page 0, row 3: 0 x 12 + 2 x 3 = 6 for the label and 7 for its help. This help is worded as a
// length of time, where the rows before it describe something that is either allowed or not.
static const char *const jpn_sysdir_006[] = {"BLOCKING INPUT TIME"};
static const char *const jpn_sysdir_007[] = {"HOW LONG A BLOCKING INPUT STAYS READY."};
static const char *const jpn_sysdir_008[] = {"RED BLOCKING"};
static const char *const jpn_sysdir_009[] = {"BLOCK WHILE STILL RECOILING FROM A GUARD."};
static const char *const jpn_sysdir_010[] = {"RED BLOCKING TIME"};
static const char *const jpn_sysdir_011[] = {"HOW LONG A RED BLOCKING CAN BE ENTERED."};
// Page 1 starts here, at 1 x 12. Page 0 used all six of its rows (000 to 011), so no number is
// skipped between the two pages.
static const char *const jpn_sysdir_012[] = {"GUARD"};
static const char *const jpn_sysdir_013[] = {"GUARD ATTACKS ON THE GROUND."};
static const char *const jpn_sysdir_014[] = {"AUTO GUARD IN GUARD STUN"};
static const char *const jpn_sysdir_015[] = {"KEEP GUARDING IN GUARD STUN WITHOUT THE LEVER."};
static const char *const jpn_sysdir_016[] = {"GUARD DISTANCE"};
static const char *const jpn_sysdir_017[] = {"HOW CLOSE AN ATTACK MUST BE TO BE GUARDED."};
static const char *const jpn_sysdir_018[] = {"CHIP DAMAGE"};
static const char *const jpn_sysdir_019[] = {"GUARDED SPECIAL MOVES STILL TAKE SOME LIFE."};
static const char *const jpn_sysdir_020[] = {"CHIP DAMAGE KO"};
static const char *const jpn_sysdir_021[] = {"CHIP DAMAGE CAN KNOCK A FIGHTER OUT."};
// Page 2 starts at 2 x 12 = 24. Page 1 has only five rows and ends at 021, so 022 and 023 are left
// out; closing up the numbers would attach these texts to the wrong page.
static const char *const jpn_sysdir_024[] = {"FORWARD DASH"};
static const char *const jpn_sysdir_025[] = {"FIGHTERS CAN DASH FORWARD."};
static const char *const jpn_sysdir_026[] = {"BACK DASH"};
static const char *const jpn_sysdir_027[] = {"FIGHTERS CAN DASH BACKWARD."};
static const char *const jpn_sysdir_028[] = {"JUMP"};
static const char *const jpn_sysdir_029[] = {"FIGHTERS CAN JUMP."};
static const char *const jpn_sysdir_030[] = {"HIGH JUMP"};
static const char *const jpn_sysdir_031[] = {"FIGHTERS CAN MAKE A HIGH JUMP."};
static const char *const jpn_sysdir_032[] = {"QUICK STANDING"};
static const char *const jpn_sysdir_033[] = {"A KNOCKED DOWN FIGHTER CAN STAND UP QUICKLY."};
// Page 3 starts at 3 x 12 = 36 and has three rows, up to 041. The numbers 042 to 047 stay empty,
// which leaves room for three more rows before page 4.
static const char *const jpn_sysdir_036[] = {"THROW"};
static const char *const jpn_sysdir_037[] = {"FIGHTERS CAN THROW."};
static const char *const jpn_sysdir_038[] = {"THROW ESCAPE"};
static const char *const jpn_sysdir_039[] = {"A THROWN FIGHTER CAN ESCAPE THE THROW."};
static const char *const jpn_sysdir_040[] = {"NO ESCAPE ON UP OR DOWN"};
static const char *const jpn_sysdir_041[] = {"NO THROW ESCAPE WHILE UP OR DOWN IS HELD."};
// Page 4, from 4 x 12 = 48, with four rows up to 055.
static const char *const jpn_sysdir_048[] = {"LEAP ATTACK"};
static const char *const jpn_sysdir_049[] = {"FIGHTERS CAN MAKE A LEAP ATTACK."};
static const char *const jpn_sysdir_050[] = {"LEAP ATTACK INPUT"};
static const char *const jpn_sysdir_051[] = {"WHICH INPUT MAKES THE LEAP ATTACK."};
static const char *const jpn_sysdir_052[] = {"TAUNT"};
static const char *const jpn_sysdir_053[] = {"FIGHTERS CAN TAUNT."};
static const char *const jpn_sysdir_054[] = {"TAUNT AFTER A KO"};
static const char *const jpn_sysdir_055[] = {"FIGHTERS CAN TAUNT ONCE THE ROUND IS DECIDED."};
// Page 5, from 5 x 12 = 60, again with four rows, so its last help line is 067 and 068 to 071 stay
// empty.
static const char *const jpn_sysdir_060[] = {"SUPER ARTS"};
static const char *const jpn_sysdir_061[] = {"FIGHTERS CAN USE THEIR SUPER ARTS."};
static const char *const jpn_sysdir_062[] = {"SPECIAL MOVES"};
static const char *const jpn_sysdir_063[] = {"FIGHTERS CAN USE SPECIAL MOVES."};
static const char *const jpn_sysdir_064[] = {"EX SPECIAL MOVES"};
static const char *const jpn_sysdir_065[] = {"SPECIAL MOVES CAN BE POWERED UP BY GAUGE."};
static const char *const jpn_sysdir_066[] = {"EX GAUGE COST"};
static const char *const jpn_sysdir_067[] = {"HOW MUCH GAUGE ONE EX SPECIAL MOVE USES."};
// Page 6, from 6 x 12 = 72. Its five rows run to 081, which leaves one free row, 082 and 083.
static const char *const jpn_sysdir_072[] = {"MEDIUM AND HEAVY CHAINS"};
static const char *const jpn_sysdir_073[] = {"MEDIUM AND HEAVY ATTACKS CAN CHAIN ON HIT."};
static const char *const jpn_sysdir_074[] = {"SPECIAL CANCEL"};
static const char *const jpn_sysdir_075[] = {"CANCEL NORMAL ATTACKS INTO SPECIAL MOVES."};
static const char *const jpn_sysdir_076[] = {"SUPER ART CANCEL"};
static const char *const jpn_sysdir_077[] = {"CANCEL SPECIAL MOVES INTO SUPER ARTS."};
static const char *const jpn_sysdir_078[] = {"HIGH JUMP CANCEL"};
static const char *const jpn_sysdir_079[] = {"CANCEL A HIT INTO A HIGH JUMP."};
static const char *const jpn_sysdir_080[] = {"SPECIALS IN A HIGH JUMP"};
static const char *const jpn_sysdir_081[] = {"SPECIAL MOVES AT THE START OF A HIGH JUMP."};
// Page 7, from 7 x 12 = 84. It fills all six rows up to 095, and another row would run into the
// numbers of page 8.
static const char *const jpn_sysdir_084[] = {"AIR GUARD"};
static const char *const jpn_sysdir_085[] = {"FIGHTERS CAN GUARD IN THE AIR."};
static const char *const jpn_sysdir_086[] = {"AIR RECOVERY"};
static const char *const jpn_sysdir_087[] = {"RECOVER IN THE AIR FROM A LIGHT AIR HIT."};
static const char *const jpn_sysdir_088[] = {"GROUND KNOCK-BACK"};
static const char *const jpn_sysdir_089[] = {"HITS KNOCK THE OPPONENT BACK ALONG THE GROUND."};
static const char *const jpn_sysdir_090[] = {"CHIP DAMAGE OF ALL ATTACKS"};
static const char *const jpn_sysdir_091[] = {"EVERY GUARDED ATTACK TAKES SOME LIFE."};
static const char *const jpn_sysdir_092[] = {"S.A. GAUGE FULL AT START"};
static const char *const jpn_sysdir_093[] = {"THE SUPER ART GAUGE STARTS THE MATCH FULL."};
static const char *const jpn_sysdir_094[] = {"S.A. GAUGE RESET EACH ROUND"};
static const char *const jpn_sysdir_095[] = {"THE SUPER ART GAUGE STARTS EVERY ROUND AGAIN."};
// Page 8, from 8 x 12 = 96, also full: row 5 takes 96 + 10 = 106 and 107, and page 9 follows at
// once.
static const char *const jpn_sysdir_096[] = {"GROUND CHAIN COMBOS"};
static const char *const jpn_sysdir_097[] = {"GROUND NORMAL ATTACKS CHAIN INTO EACH OTHER."};
static const char *const jpn_sysdir_098[] = {"AIR CHAIN COMBOS"};
static const char *const jpn_sysdir_099[] = {"AIR NORMAL ATTACKS CHAIN INTO EACH OTHER."};
static const char *const jpn_sysdir_100[] = {"SPECIAL CANCEL OF ALL NORMALS"};
static const char *const jpn_sysdir_101[] = {"EVERY NORMAL ATTACK CANCELS INTO SPECIALS."};
static const char *const jpn_sysdir_102[] = {"HIGH JUMP CANCEL OF NORMALS"};
static const char *const jpn_sysdir_103[] = {"EVERY GROUND NORMAL CANCELS INTO A HIGH JUMP."};
static const char *const jpn_sysdir_104[] = {"DASH CANCEL OF NORMALS"};
static const char *const jpn_sysdir_105[] = {"EVERY GROUND NORMAL CANCELS INTO A DASH."};
static const char *const jpn_sysdir_106[] = {"SPECIAL CANCEL OF SPECIALS"};
static const char *const jpn_sysdir_107[] = {"SPECIAL MOVES CANCEL INTO OTHER SPECIALS."};
// Page 9, from 9 x 12 = 108, the last page. It can hold only four rows, 108 to 115: a fifth would
// be labelled by 108 + 8 = 116, which is already the first navigation text.
static const char *const jpn_sysdir_108[] = {"ALL SUPER ARTS"};
static const char *const jpn_sysdir_109[] = {"EVERY SUPER ART CAN BE USED, NONE IS CHOSEN."};
static const char *const jpn_sysdir_110[] = {"S.A. CANCEL OF ALL SPECIALS"};
static const char *const jpn_sysdir_111[] = {"EVERY SPECIAL MOVE CANCELS INTO A SUPER ART."};
static const char *const jpn_sysdir_112[] = {"JUGGLE TIME"};
static const char *const jpn_sysdir_113[] = {"HOW LONG A FIGHTER IN THE AIR CAN BE HIT."};
static const char *const jpn_sysdir_114[] = {"S.A. GAUGE GAIN ON ATTACK"};
static const char *const jpn_sysdir_115[] = {"STARTING AN ATTACK FILLS THE SUPER ART GAUGE."};
// From here the label and help pairing ends. These three are help lines only, in the order
// previous page, menu, next page, the same order the extra-option texts use at 032 to 034.
static const char *const jpn_sysdir_116[] = {"GO BACK TO THE PREVIOUS PAGE."};
static const char *const jpn_sysdir_117[] = {"RETURN TO THE SYSTEM DIRECTION MENU."};
static const char *const jpn_sysdir_118[] = {"GO ON TO THE NEXT PAGE."};
// The null entries keep the places of rows that a page does not have, so that p x 12 + 2r can be
// used without a special case for each page. Page 3, row 0 is found at 36 only because 22, 23, 34
// and 35 are filled. A new row replaces a pair of nulls instead of being inserted, and its zeros
// in jpn_sysdir_lines become 1.
static const char *const *const jpn_sysdir_msgs[119] = {
    jpn_sysdir_000, jpn_sysdir_001, jpn_sysdir_002, jpn_sysdir_003, jpn_sysdir_004, jpn_sysdir_005,
    jpn_sysdir_006, jpn_sysdir_007, jpn_sysdir_008, jpn_sysdir_009, jpn_sysdir_010, jpn_sysdir_011,
    jpn_sysdir_012, jpn_sysdir_013, jpn_sysdir_014, jpn_sysdir_015, jpn_sysdir_016, jpn_sysdir_017,
    jpn_sysdir_018, jpn_sysdir_019, jpn_sysdir_020, jpn_sysdir_021, nullptr, nullptr,
    jpn_sysdir_024, jpn_sysdir_025, jpn_sysdir_026, jpn_sysdir_027, jpn_sysdir_028, jpn_sysdir_029,
    jpn_sysdir_030, jpn_sysdir_031, jpn_sysdir_032, jpn_sysdir_033, nullptr, nullptr,
    jpn_sysdir_036, jpn_sysdir_037, jpn_sysdir_038, jpn_sysdir_039, jpn_sysdir_040, jpn_sysdir_041,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    jpn_sysdir_048, jpn_sysdir_049, jpn_sysdir_050, jpn_sysdir_051, jpn_sysdir_052, jpn_sysdir_053,
    jpn_sysdir_054, jpn_sysdir_055, nullptr, nullptr, nullptr, nullptr,
    jpn_sysdir_060, jpn_sysdir_061, jpn_sysdir_062, jpn_sysdir_063, jpn_sysdir_064, jpn_sysdir_065,
    jpn_sysdir_066, jpn_sysdir_067, nullptr, nullptr, nullptr, nullptr,
    jpn_sysdir_072, jpn_sysdir_073, jpn_sysdir_074, jpn_sysdir_075, jpn_sysdir_076, jpn_sysdir_077,
    jpn_sysdir_078, jpn_sysdir_079, jpn_sysdir_080, jpn_sysdir_081, nullptr, nullptr,
    jpn_sysdir_084, jpn_sysdir_085, jpn_sysdir_086, jpn_sysdir_087, jpn_sysdir_088, jpn_sysdir_089,
    jpn_sysdir_090, jpn_sysdir_091, jpn_sysdir_092, jpn_sysdir_093, jpn_sysdir_094, jpn_sysdir_095,
    jpn_sysdir_096, jpn_sysdir_097, jpn_sysdir_098, jpn_sysdir_099, jpn_sysdir_100, jpn_sysdir_101,
    jpn_sysdir_102, jpn_sysdir_103, jpn_sysdir_104, jpn_sysdir_105, jpn_sysdir_106, jpn_sysdir_107,
    jpn_sysdir_108, jpn_sysdir_109, jpn_sysdir_110, jpn_sysdir_111, jpn_sysdir_112, jpn_sysdir_113,
    jpn_sysdir_114, jpn_sysdir_115, jpn_sysdir_116, jpn_sysdir_117, jpn_sysdir_118,
};
// Line counts, parallel to jpn_sysdir_msgs, with 24 numbers (two pages) to a row of the source. A
// 0 stands exactly where the message pointer is null, so a loop over the count never touches that
// pointer. If a text is added and its 0 is left, the message has no lines.
static const s8 jpn_sysdir_lines[119] = {
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
};
// The extra-option pages: the help of row r of page p is message
// 0, 8, 16 or 24 (by page) + r; 32 to 34 explain the navigation row's values.
static const char *const jpn_extra_000[] = {"HOW THE LIFE GAUGE RESPONDS TO DAMAGE."};
// These pages keep only help texts in this list, with no labels between them, so the number grows
// by 1 a row and not by 2: page 0, row 1 is message 1.
static const char *const jpn_extra_001[] = {"THE LIFE GAUGE LENGTH OF PLAYER 1."};
static const char *const jpn_extra_002[] = {"THE LIFE GAUGE LENGTH OF PLAYER 2."};
static const char *const jpn_extra_003[] = {"NORMAL GUARD, AUTO GUARD OR AUTO BLOCKING."};
static const char *const jpn_extra_004[] = {"HOLDING A BUTTON REPEATS IT."};
static const char *const jpn_extra_005[] = {"PLAY THE BONUS STAGES IN ARCADE MODE."};
static const char *const jpn_extra_006[] = {"SET EVERY EXTRA OPTION TO ITS DEFAULT."};
// Page 1 starts at 8. Page 0 has seven rows, 000 to 006, so 007 is left empty to keep this start
// in place.
static const char *const jpn_extra_008[] = {"HOW THE SUPER ART GAUGE OF PLAYER 1 FILLS."};
static const char *const jpn_extra_009[] = {"HOW THE SUPER ART GAUGE OF PLAYER 2 FILLS."};
static const char *const jpn_extra_010[] = {"HOW MANY GAUGES PLAYER 1 CAN STOCK."};
static const char *const jpn_extra_011[] = {"HOW MANY GAUGES PLAYER 2 CAN STOCK."};
static const char *const jpn_extra_012[] = {"THE SUPER ART GAUGE LENGTH OF PLAYER 1."};
static const char *const jpn_extra_013[] = {"THE SUPER ART GAUGE LENGTH OF PLAYER 2."};
static const char *const jpn_extra_014[] = {"HOW FAST THE SUPER ART GAUGES FILL."};
// Page 2 starts at 16 after the empty 015. It has four rows, and 020 to 023 stay empty behind
// them.
static const char *const jpn_extra_016[] = {"THE STUN GAUGE LENGTH OF PLAYER 1."};
static const char *const jpn_extra_017[] = {"THE STUN GAUGE LENGTH OF PLAYER 2."};
static const char *const jpn_extra_018[] = {"HOW FAST HITS FILL THE STUN GAUGES."};
static const char *const jpn_extra_019[] = {"HOW FAST THE STUN GAUGES EMPTY AGAIN."};
// Page 3 starts at 24 with six rows, up to 029. Only 030 and 031 are free before the navigation
// texts at 032.
static const char *const jpn_extra_024[] = {"SHOW THE SCORES AND THE BATTLE TEXTS."};
static const char *const jpn_extra_025[] = {"SHOW THE LIFE GAUGES."};
static const char *const jpn_extra_026[] = {"SHOW THE ROUND TIMER."};
static const char *const jpn_extra_027[] = {"SHOW THE STUN GAUGES."};
static const char *const jpn_extra_028[] = {"SHOW THE SUPER ART GAUGES."};
static const char *const jpn_extra_029[] = {"SHOW THE PRESS START PROMPTS."};
// The navigation texts come after the space of the four pages (4 x 8 = 32), so they do not move
// when a page gains a row within its eight numbers.
static const char *const jpn_extra_032[] = {"GO BACK TO THE PREVIOUS PAGE."};
static const char *const jpn_extra_033[] = {"RETURN TO THE OPTION MENU."};
static const char *const jpn_extra_034[] = {"GO ON TO THE NEXT PAGE."};
// As in the direction list, nulls hold the places of absent rows: 7, 15, 20 to 23, 30 and 31. Page
// 2, row 3 is 16 + 3 = 19, the last text before such a gap.
static const char *const *const jpn_extra_msgs[35] = {
    jpn_extra_000, jpn_extra_001, jpn_extra_002, jpn_extra_003, jpn_extra_004, jpn_extra_005,
    jpn_extra_006, nullptr, jpn_extra_008, jpn_extra_009, jpn_extra_010, jpn_extra_011,
    jpn_extra_012, jpn_extra_013, jpn_extra_014, nullptr, jpn_extra_016, jpn_extra_017,
    jpn_extra_018, jpn_extra_019, nullptr, nullptr, nullptr, nullptr,
    jpn_extra_024, jpn_extra_025, jpn_extra_026, jpn_extra_027, jpn_extra_028, jpn_extra_029,
    nullptr, nullptr, jpn_extra_032, jpn_extra_033, jpn_extra_034,
};
// Line counts, parallel to jpn_extra_msgs, with 0 at each null entry. The first row of the source
// covers messages 0 to 23 (pages 0 to 2), the second covers page 3 and the navigation texts.
static const s8 jpn_extra_lines[35] = {
    1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1,
};
static const char *const jpn_menu_0[] = {"CHOOSE AN ITEM."};
// A single message still goes through a list and a count array, because MessageTable is filled in
// the same form for every kind of text.
static const char *const *const jpn_menu_msgs[1] = {jpn_menu_0};
static const s8 jpn_one_line[1] = {1};

// One table for each of the 20 fighters, made of the message list, its line counts and the number
// of messages. All entries share one list, so editing a quote changes it for every fighter. To
// give one fighter different quotes, define another list with its own counts and put both in that
// fighter's entry; the third number must match the size of the new list.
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
// The same arrangement for the talk lines. The last number is 3, the size of jpn_talk_msgs and of
// jpn_talk_lines, and has to be changed together with them.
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
// Every fighter shares the four ending texts here; the entries are separate so that one can be
// pointed at another list without touching the rest.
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
// The message count is written by hand and includes the empty places: 119 is the highest number,
// 118, plus one, not the number of texts.
static const MessageTable jpn_sysdir = {jpn_sysdir_msgs, jpn_sysdir_lines, 119};
static const MessageTable jpn_extra = {jpn_extra_msgs, jpn_extra_lines, 35};
static const MessageTable jpn_menu = {jpn_menu_msgs, jpn_one_line, 1};
// Indexed by fighter number, 0 to 19, and pointing straight at the table of the same number. The
// pointers add a step in which one fighter can be given another's table, as the talk list below
// does.
static const MessageTable *const jpn_pl_mes_tbl[20] = {&jpn_win[0], &jpn_win[1], &jpn_win[2], &jpn_win[3], &jpn_win[4], &jpn_win[5], &jpn_win[6], &jpn_win[7], &jpn_win[8], &jpn_win[9], &jpn_win[10], &jpn_win[11], &jpn_win[12], &jpn_win[13], &jpn_win[14], &jpn_win[15], &jpn_win[16], &jpn_win[17], &jpn_win[18], &jpn_win[19]};
// Fighter 14 talks as fighter 13, fighter 17 as fighter 16.
static const MessageTable *const jpn_pl_tlk_tbl[20] = {&jpn_talk[0], &jpn_talk[1], &jpn_talk[2], &jpn_talk[3], &jpn_talk[4], &jpn_talk[5], &jpn_talk[6], &jpn_talk[7], &jpn_talk[8], &jpn_talk[9], &jpn_talk[10], &jpn_talk[11], &jpn_talk[12], &jpn_talk[13], &jpn_talk[13], &jpn_talk[15], &jpn_talk[16], &jpn_talk[16], &jpn_talk[18], &jpn_talk[19]};
// Unlike the talk list, this one has no shared entries: fighters 14 and 17 use their own tables,
// jpn_end[14] and jpn_end[17].
static const MessageTable *const jpn_pl_end_tbl[20] = {&jpn_end[0], &jpn_end[1], &jpn_end[2], &jpn_end[3], &jpn_end[4], &jpn_end[5], &jpn_end[6], &jpn_end[7], &jpn_end[8], &jpn_end[9], &jpn_end[10], &jpn_end[11], &jpn_end[12], &jpn_end[13], &jpn_end[14], &jpn_end[15], &jpn_end[16], &jpn_end[17], &jpn_end[18], &jpn_end[19]};
// The direction, extra-option and menu texts do not depend on a fighter, so their lists have a
// single entry and only index 0 is valid. They exist to give these kinds the same shape as the
// fighter lists.
static const MessageTable *const jpn_sysdir_tbl[1] = {&jpn_sysdir};
static const MessageTable *const jpn_extra_tbl[1] = {&jpn_extra};
static const MessageTable *const jpn_menu_tbl[1] = {&jpn_menu};

// The entry point to all the texts: the first index picks the kind (0 win quotes, 1 talk, 2
// endings, 3 direction pages, 4 extra options, 5 menu), the second the fighter, or 0 for kinds 3
// to 5. So [0][7] leads to jpn_win[7], where message 9 has two lines, and [1][14] leads to
// jpn_talk[13]. The order of the six is therefore fixed for its users. As a const array it is
// visible to other sources only if an extern declaration comes before it.
const MessageTable *const *const D_0032C150[6] = {jpn_pl_mes_tbl, jpn_pl_tlk_tbl, jpn_pl_end_tbl,
                                               jpn_sysdir_tbl, jpn_extra_tbl, jpn_menu_tbl};
