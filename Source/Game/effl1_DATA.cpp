// The grade emblem table and its layout, apart from the result items so the
// ranking objects use them without linking the items.
#include "effl1.h"

#define GJ_END(n) {0, 0, 0, n}
#define GJ2(frame, letter) {{0, 0, 0, frame}, {0, 0, 0, letter}, GJ_END(2), GJ_END(0)}
#define GJ3(frame, letter, mod) {{0, 0, 0, frame}, {0, 0, 0, letter}, {0, 0, 0, mod}, GJ_END(3)}
// Three grades of one letter: plain, then its two modifiers.
#define GJ_TRIPLE(frame, letter, m1, m2) GJ2(frame, letter), GJ3(frame, letter, m1), GJ3(frame, letter, m2)

const CONN gj_grade[GJ_GRADES][4] = {
    GJ_TRIPLE(28472, 28483, 28484, 28485), GJ_TRIPLE(28472, 28482, 28484, 28485),
    GJ_TRIPLE(28472, 28481, 28484, 28485), GJ_TRIPLE(28471, 28480, 28484, 28485),
    GJ_TRIPLE(28471, 28479, 28484, 28485), GJ_TRIPLE(28470, 28478, 28484, 28485),
    GJ_TRIPLE(28469, 28477, 28484, 28485), GJ_TRIPLE(28469, 28476, 28484, 28485),
    GJ_TRIPLE(28468, 28475, 28386, 28385), GJ_TRIPLE(28467, 28474, 28387, 28388),
    GJ3(28467, 28474, 28389),              GJ2(28466, 28473),
};

s16 gj_grade_glyphs(WORK_Other_CONN *cw, s16 first, s16 grade, s16 nx, s16 ny) {
    if (grade < 0 || grade >= GJ_GRADES || first < 0) return 0;
    s16 n = 0;
    for (s16 i = 0; i < 4 && gj_grade[grade][i].chr >= GJ_GRADE_FIRST_SPRITE && first + n < 108; i++, n++) {
        CONN g = gj_grade[grade][i];
        g.nx = (s16)(g.nx + nx);
        g.ny = (s16)(g.ny + ny);
        cw->conn[first + n] = g;
    }
    return n;
}
