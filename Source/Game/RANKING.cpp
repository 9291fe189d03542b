// Ranking tables and the ranking screen. A finished run is offered to the
// four tables of Ranking_Data; the screen lays a table out as ranking objects
// (effect 67), either still (after a game over) or sliding away after a wait
// (attract loop, with the best row of the matching grade table beside it).
#include "RANKING.h"
#include <string.h>
#include "DEMO.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "Next_CPU.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "Win.h"
#include "bg.h"
#include "eff58.h"
#include "eff67.h"
#include "eff76.h"
#include "ldreq.h"
#include "ramcnt.h"
#include "se.h"
#include "sel_pl.h"
#include "sound.h"
#include "texcash.h"

enum {
    RANK_TIME = 180,      // the attract objects' wait before they slide
    RANK_PRIO = 10,
    LABELS = 24,          // picture family of labels and frame pieces
    GLYPHS = 26,          // letters, digits, faces and grade signs
    SCORE_DIGIT = 75,     // patterns of the digits 0-9 (scores)
    WINS_DIGIT = 130,     // patterns of the digits 0-9 (win counts)
    FACE_BASE = 47,       // face pattern = fighter + 47
    GRADE_SIGN = 98,      // grade sign pattern = grade + 98
    ALL_CLEAR_MARK = 74,
    CHAMPION_SHIFT = 384, // the attract variant's champion group lies this far right
    PORTRAIT_SLOT = 85,
};

// The two variants: the attract objects wait and slide, the game-over ones stay.
typedef struct RankLook {
    s16 motion;       // ordinary objects
    s16 label_motion; // the column labels of the attract list
    s16 emblem_motion;
} RankLook;
static const RankLook look_still = {EFF67_STILL, EFF67_STILL, EFF67_EMBLEM_STILL};
static const RankLook look_slide = {EFF67_SLIDE_LEFT, EFF67_SLIDE_RIGHT, EFF67_EMBLEM_SLIDE};

// ---------------------------------------------------------------------------
// The tables.

static u8 other(s16 PL_id) { return (u8)((PL_id & 1) ^ 1); }

// Moves rows `row`..3 of the table down one and puts the candidate at `row`.
static void insert_row(s16 first, s16 row, const RANK_DATA *cand) {
    for (s16 r = RANK_ROWS - 1; r > row; r--) Ranking_Data[first + r] = Ranking_Data[first + r - 1];
    Ranking_Data[first + row] = *cand;
}

static s32 beats_score(const RANK_DATA *c, const RANK_DATA *r) { return c->score > r->score; }
static s32 beats_wins(const RANK_DATA *c, const RANK_DATA *r) { return c->wins > r->wins; }
static s32 beats_cpu_grade(const RANK_DATA *c, const RANK_DATA *r) {
    return c->cpu_grade > r->cpu_grade || (c->cpu_grade == r->cpu_grade && c->score > r->score);
}
static s32 beats_grade(const RANK_DATA *c, const RANK_DATA *r) {
    return c->grade > r->grade || (c->grade == r->grade && c->wins > r->wins);
}

// The first row the candidate beats gets it; a tie never displaces a row.
static s32 sort_into(s16 first, s16 PL_id, s32 (*beats)(const RANK_DATA *, const RANK_DATA *)) {
    const RANK_DATA *cand = &Present_Data[PL_id & 1];
    for (s16 row = 0; row < RANK_ROWS; row++) {
        if (!beats(cand, &Ranking_Data[first + row])) continue;
        insert_row(first, row, cand);
        return row;
    }
    return -1;
}

s32 Check_Sort_Score(s16 PL_id) { return sort_into(RANK_SCORE, PL_id, beats_score); }
s32 Check_Sort_Wins(s16 PL_id) { return sort_into(RANK_WINS, PL_id, beats_wins); }
s32 Check_Sort_CPU_Grade(s16 PL_id) { return sort_into(RANK_CPU_GRADE, PL_id, beats_cpu_grade); }
s32 Check_Sort_Grade(s16 PL_id) { return sort_into(RANK_GRADE, PL_id, beats_grade); }

s32 Check_CPU_Grade_Score(s16 PL_id, s16 row) {
    if (row < 0 || row >= RANK_ROWS) return 0;
    return beats_cpu_grade(&Present_Data[PL_id & 1], &Ranking_Data[RANK_CPU_GRADE + row]);
}

s32 Check_Grade_Score(s16 PL_id, s16 row) {
    if (row < 0 || row >= RANK_ROWS) return 0;
    return beats_grade(&Present_Data[PL_id & 1], &Ranking_Data[RANK_GRADE + row]);
}

s32 Check_Partners_Rank(s16 kind, s16 PL_id) {
    s8 mine = Rank_In[PL_id & 1][kind & 3];
    s8 theirs = Rank_In[other(PL_id)][kind & 3];
    if (mine < 0 || theirs < 0 || theirs < mine) return theirs;
    return theirs + 1 >= RANK_ROWS ? -1 : theirs + 1;
}

static void fill_candidate(int p) {
    RANK_DATA *c = &Present_Data[p];
    memset(c, 0, sizeof *c);
    c->name[0] = 22; // "MOR" until the name is entered
    c->name[1] = 24;
    c->name[2] = 27;
    c->player = Stock_My_char[p];
    c->score = Score[p][0] + Continue_Coin[p];
    c->cpu_grade = (s8)judge_final[p][0].vs_cpu_grade[12];
    c->grade = Best_Grade[p];
    c->wins = Stock_Win_Record[p];
    c->player_color = (u8)Stock_Player_Color[p];
    c->all_clear = Break_Com[p][0] != 0;
}

// Score and wins: the player's row; the partner's row at or below it moves down.
static void mark_listed(int p, int kind, s32 row) {
    Rank_In[p][kind] = (s8)row;
    if (row >= 0) Rank_In[p ^ 1][kind] = (s8)Check_Partners_Rank((s16)kind, (s16)p);
}

// CPU grade and grade: only a first place is marked, and it takes the
// partner's mark.
static void mark_champion(int p, int kind, s32 row) {
    if (row != 0) {
        Rank_In[p][kind] = -1;
        return;
    }
    Rank_In[p][kind] = 0;
    Rank_In[p ^ 1][kind] = -1;
}

s32 Check_Ranking(s16 PL_id) {
    int p = PL_id & 1;
    fill_candidate(p);
    mark_listed(p, 0, Check_Sort_Score((s16)p));
    mark_listed(p, 1, Check_Sort_Wins((s16)p));
    mark_champion(p, 2, Check_Sort_CPU_Grade((s16)p));
    mark_champion(p, 3, Check_Sort_Grade((s16)p));
    for (int kind = 0; kind < 4; kind++)
        if (Rank_In[p][kind] >= 0) return 1;
    return 0;
}

void Clear_Disp_Ranking(s16 PL_id) {
    memset(Request_Disp_Rank[PL_id & 1], -1, sizeof Request_Disp_Rank[0]);
    memset(Rank_In[PL_id & 1], -1, sizeof Rank_In[0]);
}

// ---------------------------------------------------------------------------
// Layout.

static s16 layer_x(void) { return (s16)bg_w.bgw[0].xy[0].disp.pos; }
static s16 layer_y(void) { return (s16)bg_w.bgw[0].xy[1].disp.pos; }

static void put(s16 family, s16 x, s16 y, s16 pattern, s16 prio, s16 motion, s16 col) {
    effect_67_init(family, x, y, RANK_TIME, pattern, prio, motion, col);
    Rank_X++;
}

static void Setup_Name(const RANK_DATA *r, s16 motion) {
    for (int i = 0; i < 3; i++) {
        put(GLYPHS, Rank_Pos_X, Rank_Pos_Y, r->name[i], RANK_PRIO, motion, 0);
        Rank_Pos_X += 24;
    }
}

// Up to eight digits, ten-millions 16 after the pen; the units always drawn.
static void Setup_Score(u32 score, s16 motion) {
    s32 shown = 0;
    u32 place = 10000000;
    for (s16 i = 1; i <= 8; i++, place /= 10) {
        s16 digit = (s16)(score / place % 10);
        if (digit != 0 || shown || place == 1) {
            put(GLYPHS, (s16)(Rank_Pos_X + 16 * i), Rank_Pos_Y, (s16)(SCORE_DIGIT + digit), RANK_PRIO, motion, 0);
            shown = 1;
        }
    }
    Rank_Pos_X += 16 * 8 + 24;
}

// Three digits at the given offsets, leading zeros not drawn.
static void put_count(u16 count, s16 base, const s16 *dx, s16 motion) {
    s32 shown = 0;
    u16 place = 100;
    for (int i = 0; i < 3; i++, place /= 10) {
        s16 digit = (s16)(count / place % 10);
        if (digit == 0 && !shown && place != 1) continue;
        put(GLYPHS, (s16)(Rank_Pos_X + dx[i]), Rank_Pos_Y, (s16)(base + digit), RANK_PRIO, motion, 0);
        shown = 1;
    }
}

// Digit offsets of the win counts: the list's and the champion's.
static const s16 Wins_Digit_X[3] = {0, 19, 38};
static const s16 Wins2_Digit_X[3] = {0, 16, 32};
// The champion's frame pieces.
static const s16 Champion_Frame_Pattern[3] = {10, 13, 7};

static void Setup_Wins(u16 wins, s16 motion) {
    put_count(wins, WINS_DIGIT, Wins_Digit_X, motion);
    put(LABELS, (s16)(Rank_Pos_X + 72), Rank_Pos_Y, 6, RANK_PRIO, motion, 0);
    Rank_Pos_X += 136;
}

static void Setup_Wins2(u16 wins, s16 motion) {
    put_count(wins, SCORE_DIGIT, Wins2_Digit_X, motion);
    put(LABELS, (s16)(Rank_Pos_X + 72), (s16)(Rank_Pos_Y + 8), 11, RANK_PRIO, motion, 0);
    Rank_Pos_X += 72;
}

static void Setup_grade(const RANK_DATA *r, s16 motion) {
    s16 grade = Rank_Type == RANK_SCORE ? r->cpu_grade : r->grade;
    put(GLYPHS, Rank_Pos_X, Rank_Pos_Y, (s16)(GRADE_SIGN + grade), RANK_PRIO, motion, 0);
    if (Rank_Type == RANK_SCORE && r->all_clear)
        put(GLYPHS, (s16)(Rank_Pos_X + 12), (s16)(Rank_Pos_Y + 19), ALL_CLEAR_MARK, RANK_PRIO, motion, 0);
    Rank_Pos_X += 48;
}

static void Setup_Face(const RANK_DATA *r, s16 motion) {
    put(GLYPHS, Rank_Pos_X, (s16)(Rank_Pos_Y + 16), (s16)(r->player + FACE_BASE), RANK_PRIO, motion, 1);
    Rank_Pos_X += 40;
}

static void Setup_Row(s16 row, s16 x, s16 y, s16 motion) {
    const RANK_DATA *r = &Ranking_Data[Rank_Type + row];
    Rank = row;
    Rank_X = 0;
    Rank_Pos_X = x;
    Rank_Pos_Y = y;
    Setup_Name(r, motion);
    if (Rank_Type == RANK_SCORE) {
        Setup_Score(r->score, motion);
    } else {
        Rank_Pos_X += 16;
        Setup_Wins(r->wins, motion);
    }
    Setup_grade(r, motion);
    Setup_Face(r, motion);
}

// The attract list's column labels (they slide right, towards the champion
// group) and the piece beside the heading.
static void Setup_Score_Obj(s16 X, s16 Y, const RankLook *lk) {
    s16 first = Rank_Type == RANK_SCORE ? 0 : 2;
    put(LABELS, X, (s16)(Y + 200), first, RANK_PRIO, lk->label_motion, 0);
    put(LABELS, (s16)(X - CHAMPION_SHIFT), (s16)(Y + 200), (s16)(first + 1), RANK_PRIO, lk->label_motion, 0);
    put(LABELS, (s16)(X + 168), (s16)(Y + 32), 5, 20, lk->motion, 0);
}

static void Setup_List(s16 X, s16 Y, const RankLook *lk, s32 attract) {
    put(LABELS, (s16)(X - 143), (s16)(Y + 32), 4, 30, lk->motion, 0);
    if (attract) Setup_Score_Obj(X, Y, lk);
    for (s16 row = 0; row < RANK_ROWS; row++) Setup_Row(row, (s16)(X - 104), (s16)(Y + 160 - 32 * row), lk->motion);
}

// The best row of table `table` (10 or 15): portrait, frame, emblem, name,
// face and score or wins.
static void Setup_Champion(s16 table, s16 X, s16 Y, const RankLook *lk, s32 attract) {
    const RANK_DATA *r = &Ranking_Data[table];
    s16 ox = (s16)(X + (attract ? CHAMPION_SHIFT : 0));
    Order[PORTRAIT_SLOT] = attract ? EFF76_CMD_SLIDE_IN : EFF76_CMD_SUDDENLY;
    Order_Timer[PORTRAIT_SLOT] = attract ? RANK_TIME : 1;
    Order_Dir[PORTRAIT_SLOT] = (u8)table;
    effect_76_init(PORTRAIT_SLOT);
    for (int i = 0; i < 3; i++)
        put(LABELS, (s16)(ox + Champion_Frame_Pos[i][0]), (s16)(Y + Champion_Frame_Pos[i][1]), Champion_Frame_Pattern[i],
            RANK_PRIO, lk->motion, 0);
    s16 grade = table == RANK_CPU_GRADE ? r->cpu_grade : r->grade;
    effect_67_init(0, (s16)(ox - 136), (s16)(Y + 60), RANK_TIME, grade, RANK_PRIO, lk->emblem_motion, 0);
    Rank = 0;
    Rank_X = 0;
    Rank_Pos_X = (s16)(ox + Champion_Name_Pos[0]);
    Rank_Pos_Y = (s16)(Y + Champion_Name_Pos[1]);
    Setup_Name(r, lk->motion);
    Setup_Face(r, lk->motion);
    if (table == RANK_CPU_GRADE) Setup_Score(r->score, lk->motion);
    else Setup_Wins2(r->wins, lk->motion);
    if (!attract) put(LABELS, X, (s16)(Y + 200), table == RANK_CPU_GRADE ? 1 : 3, RANK_PRIO, lk->motion, 0);
}

static void Setup_Table(const RankLook *lk, s32 attract) {
    s16 X = layer_x(), Y = layer_y();
    if (Rank_Type == RANK_SCORE || Rank_Type == RANK_WINS) Setup_List(X, Y, lk, attract);
    else Setup_Champion(Rank_Type, X, Y, lk, 0);
    if (attract) Setup_Champion((s16)(Rank_Type + 10), X, Y, lk, 1);
}

// ---------------------------------------------------------------------------
// The screens.

static void ranking_background(void) {
    bg_etc_write(Rank_Type == RANK_SCORE ? 1 : 6);
    Setup_BG_General();
}

static s32 timer_out(void) { return --D_Timer <= 0; }

// After a game over: still objects; the end on frame 302, or 332 when a
// player holds a row of the table shown.
static void Ranking_00(void) {
    switch (D_No[1]) {
    case 0:
        make_texcash_work(14);
        Demo_Type = 0;
        System_all_clear_Level_B();
        ranking_background();
        D_No[1] = 1;
        break;
    case 1:
        Setup_Table(&look_still, 0);
        D_Timer = 1;
        D_No[1] = (Present_Rank[0] < RANK_ROWS || Present_Rank[1] < RANK_ROWS) ? 3 : 4;
        break;
    case 3:
        if (!timer_out()) break;
        D_Timer = 30;
        D_No[1] = 4;
        break;
    case 4:
        if (!timer_out()) break;
        D_Timer = 300;
        D_No[1] = 5;
        break;
    default:
        if (D_Timer <= 1) {
            D_Timer = 1;
            Ranking_X = 1;
            break;
        }
        if (D_Timer == 61) SsBgmFadeOut(546);
        D_Timer--;
        break;
    }
}

static void queue_next_demo(void) {
    Setup_Demo_PL();
    Setup_Demo_Arts();
    Setup_Demo_Stage();
    Push_LDREQ_Queue_Player(0, My_char[0]);
    Push_LDREQ_Queue_Player(1, My_char[1]);
    Push_LDREQ_Queue_BG(bg_w.stage);
}

static void attract_leave(void) {
    switch (D_No[2]) {
    case 0:
        if (!timer_out()) break;
        if (Demo_Flag == 0 && Demo_Type == 0) {
            Clear_Personal_Data(0);
            Clear_Personal_Data(1);
        }
        Switch_Screen_Init();
        SsBgmFadeOut(1638);
        D_No[2] = 1;
        break;
    case 1:
        if (Switch_Screen(0) == 0) break;
        Game01_Sub();
        Cover_Timer = 24;
        D_No[2] = 2;
        break;
    default:
        Switch_Screen(1);
        Ranking_X = 1;
        break;
    }
}

// In the attract loop: sliding objects, 420 + 240 frames, then the switch to
// the next demo fight.
static void Ranking_01(void) {
    switch (D_No[1]) {
    case 0:
        Switch_Screen(1);
        Sound_SE(57);
        Purge_mmtm_area(4);
        Make_texcash_of_list(2);
        make_texcash_work(14);
        Suicide[0] = 0;
        Present_Rank[0] = Present_Rank[1] = 99;
        System_all_clear_Level_B();
        ranking_background();
        effect_58_init(1, 1, -1);
        D_No[1] = 1;
        break;
    case 1:
        Setup_Table(&look_slide, 1);
        D_Timer = 420;
        D_No[1] = 4;
        if (G_No[1] < 6) queue_next_demo();
        break;
    case 4:
        if (!timer_out()) break;
        D_Timer = 240;
        D_No[1] = 5;
        D_No[2] = 0;
        break;
    default:
        attract_leave();
        break;
    }
}

s32 Ranking(void) {
    Ranking_X = 0;
    if (D_No[0] == 0) Ranking_01();
    else if (D_No[0] == 1) Ranking_00();
    BG_Draw_System();
    return Ranking_X;
}
