// The CPU's reaction selection tables, generated at compile time from each
// fighter's reaction slots that the selection reaches directly and a short
// shape per fighter: how many cells of its rows name no reaction, how many
// distinct slots each distance area names, and the slots it names most often
// with their number of cells. The cells that name no reaction are the lowest
// columns of each half of a row, more of them at the low levels, so a CPU
// answers more often as its level rises; the other cells take the fighter's
// most frequent slots in their shares, spread over the area, and its other
// slots in ascending order, round and round. A few cells hold the values the
// fighters' tables are known to name.
#include "CPU.h"

namespace {

struct span {
    s16 first;
    s16 last;
};
constexpr int kMaxSpans = 48;
// Slots 0 to count - 1 of the fighter's reaction table but the spans.
struct reach {
    s16 count;
    span excluded[kMaxSpans];
};

constexpr reach kReach[20] = {
    {158, {{0, 0},     {4, 4},     {7, 8},     {11, 12},   {28, 28},   {38, 38},   {41, 42},   {58, 58},
           {63, 63},   {65, 65},   {71, 71},   {85, 85},   {88, 88},   {91, 92},   {94, 95},   {101, 101},
           {104, 104}, {107, 107}, {126, 127}, {131, 132}, {138, 138}, {150, 151}, {153, 155}, {157, 157},
           {-1, -1}}},
    {176, {{0, 0},     {4, 4},     {7, 8},     {11, 11},   {13, 13},   {38, 38},   {58, 59},   {89, 91},
           {102, 102}, {104, 106}, {112, 112}, {119, 119}, {130, 131}, {141, 141}, {146, 147}, {157, 159},
           {166, 170}, {-1, -1}}},
    {133, {{0, 0}, {4, 4}, {24, 24}, {26, 26}, {57, 58}, {88, 89}, {94, 99}, {109, 109}, {111, 112}, {114, 114},
           {118, 120}, {126, 126}, {-1, -1}}},
    {136, {{0, 0},   {4, 4},     {7, 8},     {11, 11},   {38, 38},   {42, 42},   {53, 54}, {58, 58},
           {71, 71}, {85, 85},   {89, 92},   {95, 95},   {104, 104}, {109, 109}, {120, 126}, {128, 128},
           {-1, -1}}},
    {142, {{0, 0}, {4, 4}, {15, 15}, {54, 55}, {61, 61}, {78, 78}, {85, 86}, {92, 92}, {98, 98}, {109, 109},
           {-1, -1}}},
    {102, {{0, 0}, {13, 13}, {26, 26}, {77, 80}, {90, 90}, {101, 101}, {-1, -1}}},
    {147, {{0, 0},   {5, 5},   {16, 17}, {20, 21}, {29, 29},   {31, 31},   {51, 52},   {65, 66},  {71, 72},
           {76, 77}, {79, 81}, {90, 90}, {107, 107}, {119, 119}, {134, 135}, {137, 138}, {143, 143}, {-1, -1}}},
    {214, {{59, 59},   {70, 71},   {79, 79},   {86, 86},   {89, 89},   {91, 92},   {104, 104}, {106, 109},
           {112, 112}, {117, 119}, {123, 123}, {127, 130}, {135, 136}, {146, 151}, {153, 153}, {157, 158},
           {161, 162}, {164, 167}, {172, 173}, {185, 185}, {187, 187}, {191, 191}, {193, 193}, {198, 198},
           {203, 204}, {211, 211}, {-1, -1}}},
    {214, {{0, 0},     {2, 2},     {72, 72},   {84, 84},   {92, 92},   {104, 104}, {119, 120}, {123, 123},
           {127, 127}, {129, 129}, {135, 136}, {138, 139}, {148, 148}, {153, 153}, {157, 157}, {164, 165},
           {172, 172}, {176, 176}, {185, 185}, {188, 189}, {192, 194}, {198, 199}, {201, 202}, {-1, -1}}},
    {132, {{0, 1},     {3, 3},     {69, 69},   {71, 71},   {88, 91},   {93, 97},   {100, 100}, {102, 105},
           {108, 110}, {116, 119}, {121, 122}, {130, 131}, {-1, -1}}},
    {138, {{0, 0},   {4, 4},   {7, 8},   {11, 11},   {38, 38},   {42, 42},   {53, 54},   {58, 58},
           {71, 71}, {85, 85}, {90, 92}, {95, 95},   {104, 104}, {109, 109}, {120, 123}, {125, 129},
           {136, 136}, {-1, -1}}},
    {255, {{0, 0},     {91, 91},   {119, 119}, {127, 127}, {129, 129}, {135, 135}, {138, 138}, {148, 148},
           {162, 162}, {165, 165}, {168, 168}, {180, 180}, {191, 191}, {194, 194}, {199, 200}, {215, 216},
           {219, 219}, {230, 230}, {232, 234}, {240, 240}, {243, 246}, {248, 249}, {-1, -1}}},
    {231, {{0, 0},     {3, 3},     {14, 14},   {51, 51},   {55, 57},   {63, 63},   {72, 72},   {78, 78},
           {91, 92},   {104, 104}, {119, 120}, {123, 123}, {126, 127}, {129, 129}, {135, 136}, {138, 139},
           {147, 150}, {153, 153}, {157, 158}, {165, 165}, {168, 168}, {173, 173}, {176, 176}, {188, 188},
           {194, 194}, {199, 200}, {224, 224}, {-1, -1}}},
    {164, {{0, 0},   {4, 4},   {7, 7},   {11, 12},   {27, 28},   {38, 38},   {41, 42},   {54, 58},
           {61, 61}, {63, 63}, {65, 65}, {71, 71},   {85, 85},   {88, 88},   {92, 92},   {95, 95},
           {101, 101}, {107, 107}, {124, 124}, {126, 127}, {137, 143}, {145, 145}, {157, 157}, {160, 163},
           {-1, -1}}},
    {253, {{0, 0},     {5, 6},     {18, 19},   {23, 23},   {54, 54},   {60, 60},   {64, 65},   {68, 69},
           {72, 72},   {74, 74},   {77, 77},   {88, 88},   {91, 92},   {102, 102}, {111, 112}, {116, 121}, {124, 124},
           {129, 130}, {132, 134}, {136, 137}, {139, 142}, {144, 144}, {146, 149}, {155, 157}, {159, 160}, {167, 167},
           {178, 183}, {185, 185}, {187, 189}, {191, 192}, {197, 197}, {217, 220}, {222, 228}, {244, 244},
           {252, 252}, {-1, -1}}},
    {164, {{0, 0},     {4, 4},     {11, 11},   {13, 13},   {38, 38},   {44, 44},   {54, 54},   {58, 59},
           {87, 87},   {89, 91},   {104, 106}, {111, 112}, {119, 119}, {126, 126}, {128, 128}, {130, 130},
           {141, 141}, {146, 147}, {156, 159}, {-1, -1}}},
    {167, {{0, 0},     {4, 4},     {7, 8},     {11, 11},   {38, 38},   {54, 54},   {58, 59},   {89, 91},
           {102, 102}, {104, 105}, {112, 112}, {119, 119}, {128, 128}, {130, 131}, {141, 141}, {146, 147},
           {157, 159}, {-1, -1}}},
    {182, {{0, 0},     {4, 4},     {7, 8},     {11, 11},   {13, 13},   {34, 34},   {38, 38},   {44, 44},
           {54, 54},   {58, 59},   {89, 90},   {102, 102}, {128, 128}, {130, 131}, {146, 147}, {157, 159},
           {163, 163}, {167, 167}, {170, 170}, {173, 173}, {175, 175}, {179, 181}, {-1, -1}}},
    {204, {{0, 0},     {4, 4},     {7, 8},     {10, 11},   {13, 13},   {18, 18},   {21, 21},   {24, 25},
           {44, 45},   {56, 59},   {85, 85},   {87, 89},   {91, 92},   {97, 97},   {102, 102}, {105, 107},
           {109, 110}, {119, 119}, {128, 128}, {130, 131}, {136, 137}, {139, 139}, {141, 141}, {143, 147},
           {157, 159}, {163, 163}, {178, 180}, {185, 189}, {192, 193}, {197, 198}, {-1, -1}}},
    {176, {{0, 0},     {4, 4},     {11, 11},   {13, 13},   {38, 38},   {53, 53},   {58, 59},   {71, 72},
           {87, 87},   {89, 90},   {102, 102}, {105, 106}, {114, 114}, {119, 119}, {128, 128}, {130, 131},
           {139, 139}, {146, 147}, {157, 159}, {167, 169}, {172, 175}, {-1, -1}}},
};

constexpr bool excluded(const reach &r, int n) {
    for (const span &s : r.excluded) {
        if (s.first < 0) break;
        if (n >= s.first && n <= s.last) return true;
    }
    return false;
}

struct slots {
    u8 v[256];
    int n;
};
constexpr slots reach_slots(const reach &r) {
    slots out{};
    for (int i = 0; i < r.count; i++) {
        if (!excluded(r, i)) out.v[out.n++] = (u8)i;
    }
    return out;
}

// Cells of all twenty fighters that name no reaction, by area.
constexpr int kNoneOfArea[4] = {19632, 17087, 21707, 10760};

struct frequent {
    s16 slot;          // -1 ends the list
    s16 cells;         // over the areas of the mask
    u8 areas;          // bit a: area a names it
    bool low = false;  // in the lowest answering columns, more at the low levels
    bool even = false; // the same number of cells at every level and random value
};
struct shape {
    s16 area_slots[4];  // distinct slots each area names; 0: every reached slot
    s16 none;           // cells naming no reaction; -1: an even share of the rest
    frequent often[6];
};
constexpr frequent kEnd = {-1, 0, 0};
constexpr shape kPlain = {{0, 0, 0, 0}, -1, {kEnd}};
constexpr shape kShape[20] = {
    kPlain, kPlain, kPlain,
    // Fighter 3 stands and watches at the low random values of several
    // triggers; the number of such cells is our own.
    {{0, 0, 0, 0}, -1, {{1, 48, 15, true}, kEnd}},
    kPlain, kPlain, kPlain,
    {{110, 121, 71, 39}, -1, {kEnd}},
    {{101, 121, 105, 53}, 3415, {{1, 675, 15}, {42, 222, 15}, {5, 123, 15}, {8, 111, 15}, {100, 110, 15}, kEnd}},
    {{62, 75, 47, 39}, 4011, {{36, 342, 15}, {60, 187, 15}, {14, 118, 15}, {42, 107, 15}, kEnd}},
    {{65, 63, 53, 35}, 3934, {{1, 259, 15}, {5, 245, 15}, {6, 172, 15}, {3, 139, 15}, kEnd}},
    {{147, 151, 132, 61}, 3904, {{42, 369, 15}, {1, 162, 15}, {11, 93, 15}, kEnd}},
    {{132, 126, 116, 67}, -1, {{1, 165, 7, true}, kEnd}},
    {{66, 73, 70, 42}, -1, {{1, 375, 15, true}, kEnd}},
    {{89, 108, 91, 54}, 964, {{1, 1252, 15, false, true}, kEnd}},
    kPlain, kPlain, kPlain, kPlain, kPlain,
};

// No-reaction cells of fighter f in area a: a fighter with a stated total
// splits it over the areas in the areas' proportions; the others share what
// is left of each area's total evenly.
struct none_split {
    int v[20][4];
};
constexpr none_split make_none_split(void) {
    none_split n{};
    int all = 0, left[4] = {}, plain = 0;
    for (int a = 0; a < 4; a++) all += kNoneOfArea[a], left[a] = kNoneOfArea[a];
    for (int f = 0; f < 20; f++) {
        int total = kShape[f].none;
        if (total < 0) {
            plain++;
            continue;
        }
        int given = 0;
        for (int a = 0; a < 4; a++) given += n.v[f][a] = (int)((long long)total * kNoneOfArea[a] / all);
        n.v[f][0] += total - given;
        for (int a = 0; a < 4; a++) left[a] -= n.v[f][a];
    }
    for (int a = 0; a < 4; a++) {
        int k = 0;
        for (int f = 0; f < 20; f++) {
            if (kShape[f].none >= 0) continue;
            n.v[f][a] = left[a] / plain + (k < left[a] % plain ? 1 : 0);
            k++;
        }
    }
    return n;
}
constexpr none_split kNone = make_none_split();

// One fighter's rows of the four areas.
struct rows {
    u8 abc[3][32][4][16];
    u8 d[16][4][16];
};

// A cell of area a (3 is D).
constexpr u8 &cell(rows &t, int a, int trig, int lv, int col) {
    return a < 3 ? t.abc[a][trig][lv][col] : t.d[trig][lv][col];
}

// Cells placed whole before the rule fills a fighter's rows.
struct fixed_cells {
    bool on[4][32][4][16];
};

constexpr void place(rows &t, fixed_cells &x, int a, int trig, int lv, int col, u8 v) {
    cell(t, a, trig, lv, col) = v;
    x.on[a][trig][lv][col] = true;
}

// The values each fighter's rows are known to name.
constexpr void place_known(rows &t, fixed_cells &x, int f) {
    if (f == 0) {
        // The telling row: area A, trigger 0, level 0.
        constexpr u8 telling[16] = {15, 15, 15, 15, 15, 15, 15, 15, 54, 54, 19, 19, 20, 20, 20, 20};
        for (int col = 0; col < 16; col++) place(t, x, 0, 0, 0, col, telling[col]);
    }
    if (f == 2) {
        // Three slots past the table (they run its fallback slot), in the
        // row of an opponent crouching for a while, which the CPU does meet.
        place(t, x, 0, 29, 3, 15, 169);
        place(t, x, 1, 29, 3, 15, 235);
        place(t, x, 2, 29, 3, 15, 238);
    }
    if (f == 5) {
        // The taunt by way of 228: trigger 22 of area C and 15 of area D.
        for (int a = 2; a < 4; a++) {
            int trig = a == 2 ? 22 : 15;
            for (int col = 4; col <= 6; col++) place(t, x, a, trig, 2, col, 228);
            for (int col = 2; col <= 5; col++) place(t, x, a, trig, 3, col, 228);
        }
    }
    if (f == 6) {
        place(t, x, 1, 0, 3, 7, 150);
        place(t, x, 2, 0, 3, 6, 150);
    }
    if (f == 7) {
        // Slot 0 (the pressed strength) in 78 cells: all levels of four
        // triggers, in the ordinary half; slot 28 (no step) at level 3 of
        // three triggers.
        constexpr int zero_rows[4][2] = {{0, 1}, {2, 13}, {2, 22}, {3, 2}};
        for (const auto &r : zero_rows) {
            for (int lv = 0; lv < 4; lv++) {
                for (int col = lv == 0 ? 4 : 3; col < 8; col++) place(t, x, r[0], r[1], lv, col, 0);
            }
        }
        place(t, x, 0, 1, 2, 2, 0);
        place(t, x, 0, 1, 3, 2, 0);
        constexpr int empty_rows[3] = {9, 10, 13};
        for (int trig : empty_rows) {
            place(t, x, 1, trig, 3, 2, 28);
            place(t, x, 1, trig, 3, 10, 28);
        }
    }
}

// Cells of area a that the rule may still fill.
constexpr int free_cells_of(const rows &t, const fixed_cells &x, int a) {
    int n = 0;
    for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
        for (int lv = 0; lv < 4; lv++)
            for (int col = 0; col < 16; col++) {
                u8 v = a < 3 ? t.abc[a][trig][lv][col] : t.d[trig][lv][col];
                if (!x.on[a][trig][lv][col] && v != 255) n++;
            }
    return n;
}

// A frequent slot's cells split over the areas it is named in by their free
// cells; the first such area takes what the rounding leaves.
constexpr void share_by_free_cells(const rows &t, const fixed_cells &x, const frequent &o, int area_share[4]) {
    int free_cells[4] = {}, across = 0;
    for (int a = 0; a < 4; a++)
        if (o.areas & (1 << a)) across += free_cells[a] = free_cells_of(t, x, a);
    int given = 0, first = -1;
    for (int a = 0; a < 4; a++) {
        if (!(o.areas & (1 << a))) continue;
        if (first < 0) first = a;
        given += area_share[a] = (int)((long long)o.cells * free_cells[a] / across);
    }
    area_share[first] += o.cells - given;
}

// The frequent slots that sit low: each area's share (split by the areas'
// free cells) goes four, three, two and one tenths to levels 0 to 3, and
// within a level round the triggers, each time into the lowest free column
// of the row, so they answer the low random values, mostly at low levels.
constexpr void place_low(rows &t, fixed_cells &x, int f) {
    constexpr int kLevelTenths[4] = {4, 3, 2, 1};
    for (const frequent &o : kShape[f].often) {
        if (o.slot < 0) break;
        if (!o.low) continue;
        int area_share[4] = {};
        share_by_free_cells(t, x, o, area_share);
        for (int a = 0; a < 4; a++) {
            int level_share[4] = {}, in_levels = 0;
            for (int lv = 0; lv < 4; lv++) in_levels += level_share[lv] = area_share[a] * kLevelTenths[lv] / 10;
            level_share[0] += area_share[a] - in_levels;
            int triggers = a < 3 ? 32 : 16;
            for (int lv = 0; lv < 4; lv++)
                for (int pass = 0; pass < 16 && level_share[lv] > 0; pass++)
                    for (int trig = 0; trig < triggers && level_share[lv] > 0; trig++)
                        for (int col = 0; col < 16; col++) {
                            if (x.on[a][trig][lv][col] || cell(t, a, trig, lv, col) == 255) continue;
                            place(t, x, a, trig, lv, col, (u8)o.slot);
                            level_share[lv]--;
                            break;
                        }
        }
    }
}

// The frequent slots spread evenly: each area's share (split by the areas'
// free cells) goes cell by cell to the level and random value that hold the
// fewest of the slot so far, over all areas (a level's count weighed against
// its even share, 1/4, a random value's against 1/16), and within them round
// the triggers. So every level and every random value holds the same number
// of them, though the no-reaction cells fill the lowest columns of the low
// levels.
constexpr void place_even(rows &t, fixed_cells &x, int f) {
    for (const frequent &o : kShape[f].often) {
        if (o.slot < 0) break;
        if (!o.even) continue;
        int area_share[4] = {};
        share_by_free_cells(t, x, o, area_share);
        int by_level[4] = {}, by_column[16] = {};
        for (int a = 0; a < 4; a++) {
            const int triggers = a < 3 ? 32 : 16;
            int next_trig[4][16] = {};
            for (int i = 0; i < area_share[a]; i++) {
                int best_lv = -1, best_col = -1, best_trig = -1, best_load = 0;
                for (int lv = 0; lv < 4; lv++)
                    for (int col = 0; col < 16; col++) {
                        const int load = by_level[lv] * 4 + by_column[col] * 16;
                        if (best_lv >= 0 && load >= best_load) continue;
                        for (int k = 0; k < triggers; k++) {
                            const int trig = (next_trig[lv][col] + k) % triggers;
                            if (x.on[a][trig][lv][col] || cell(t, a, trig, lv, col) == 255) continue;
                            best_lv = lv, best_col = col, best_trig = trig, best_load = load;
                            break;
                        }
                    }
                if (best_lv < 0) break;  // the area is full
                place(t, x, a, best_trig, best_lv, best_col, (u8)o.slot);
                next_trig[best_lv][best_col] = (best_trig + 1) % triggers;
                by_level[best_lv]++;
                by_column[best_col]++;
            }
        }
    }
}

// Whether slot v is one of the fighter's frequent slots or named only by its
// fixed cells (fighter 7's 0 and 28).
constexpr bool set_apart(int f, int v) {
    for (const frequent &o : kShape[f].often) {
        if (o.slot < 0) break;
        if (o.slot == v) return true;
    }
    return f == 7 && (v == 0 || v == 28);
}

struct slot_set {
    bool in[256];
};

// The slots each area names: every reached slot, or for a fighter with
// stated counts the fixed cells' slots, the frequent slots of the area, each
// other reached slot in the area with the most room left, then the lowest
// slots not yet in an area until it is full.
struct area_sets {
    slot_set a[4];
};
constexpr area_sets make_area_sets(const rows &t, const fixed_cells &x, int f, const slots &reached) {
    area_sets s{};
    const shape &sh = kShape[f];
    int room[4] = {};
    for (int a = 0; a < 4; a++) {
        if (sh.area_slots[a] == 0) {
            for (int i = 0; i < reached.n; i++) s.a[a].in[reached.v[i]] = true;
            continue;
        }
        for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
            for (int lv = 0; lv < 4; lv++)
                for (int col = 0; col < 16; col++) {
                    u8 v = a < 3 ? t.abc[a][trig][lv][col] : t.d[trig][lv][col];
                    if (x.on[a][trig][lv][col] && !excluded(kReach[f], v) && v < kReach[f].count) s.a[a].in[v] = true;
                }
        for (const frequent &o : sh.often) {
            if (o.slot < 0) break;
            if (o.areas & (1 << a)) s.a[a].in[o.slot] = true;
        }
        int n = 0;
        for (int v = 0; v < 256; v++) n += s.a[a].in[v];
        room[a] = sh.area_slots[a] - n;
    }
    for (int i = 0; i < reached.n; i++) {
        int v = reached.v[i];
        bool named = false;
        for (int a = 0; a < 4; a++) named = named || s.a[a].in[v];
        if (named) continue;
        int best = 0;
        for (int a = 1; a < 4; a++)
            if (room[a] > room[best]) best = a;
        s.a[best].in[v] = true;
        room[best]--;
    }
    for (int a = 0; a < 4; a++)
        for (int i = 0; i < reached.n && room[a] > 0; i++) {
            if (s.a[a].in[reached.v[i]] || set_apart(f, reached.v[i])) continue;
            s.a[a].in[reached.v[i]] = true;
            room[a]--;
        }
    return s;
}

// The no-reaction cells of one area: the free cells in the order of their
// column within the half plus their level, lowest first, until the area's
// share is reached.
constexpr void fill_none(rows &t, const fixed_cells &x, int a, int f) {
    int left = kNone.v[f][a], triggers = a < 3 ? 32 : 16;
    for (int key = 0; key < 11 && left > 0; key++)
        for (int trig = 0; trig < triggers && left > 0; trig++)
            for (int lv = 0; lv < 4 && left > 0; lv++)
                for (int half = 0; half < 2 && left > 0; half++) {
                    int col = half * 8 + key - lv;
                    if (key - lv < 0 || key - lv > 7 || x.on[a][trig][lv][col]) continue;
                    if (cell(t, a, trig, lv, col) == 255) continue;
                    cell(t, a, trig, lv, col) = 255;
                    left--;
                }
}

// The other free cells of the fighter: each frequent slot takes its share of
// every area it is named in (split by the areas' free cells), the rest of the
// area's slots fill the remaining cells in turn; the shares are spread over
// the area by always serving the one furthest behind.
constexpr void fill_slots(rows &t, const fixed_cells &x, int f, const area_sets &s) {
    const shape &sh = kShape[f];
    int free_cells[4] = {};
    for (int a = 0; a < 4; a++)
        for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
            for (int lv = 0; lv < 4; lv++)
                for (int col = 0; col < 16; col++)
                    if (!x.on[a][trig][lv][col] && cell(t, a, trig, lv, col) != 255) free_cells[a]++;
    int share[6][4] = {};
    for (int i = 0; i < 6 && sh.often[i].slot >= 0; i++) {
        const frequent &o = sh.often[i];
        if (o.low || o.even) continue;  // placed whole before
        int across = 0;
        for (int a = 0; a < 4; a++)
            if (o.areas & (1 << a)) across += free_cells[a];
        int given = 0, first = -1;
        for (int a = 0; a < 4; a++) {
            if (!(o.areas & (1 << a))) continue;
            if (first < 0) first = a;
            given += share[i][a] = (int)((long long)o.cells * free_cells[a] / across);
        }
        share[i][first] += o.cells - given;
    }
    for (int a = 0; a < 4; a++) {
        u8 light[256] = {};
        int n_light = 0;
        for (int v = 0; v < 256; v++)
            if (s.a[a].in[v] && !set_apart(f, v)) light[n_light++] = (u8)v;
        // Categories 0 to 5 the frequent slots, 6 the others in turn; only
        // those with cells in this area take part.
        int want[7] = {}, got[7] = {}, in_use[7] = {}, n_use = 0;
        int rest = free_cells[a];
        for (int i = 0; i < 6; i++) rest -= want[i] = share[i][a];
        want[6] = rest;
        for (int c = 0; c < 7; c++)
            if (want[c] > 0) in_use[n_use++] = c;
        long long n = free_cells[a];
        int done = 0, next_light = (f * 7 + a * 13) % (n_light > 0 ? n_light : 1);
        for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
            for (int lv = 0; lv < 4; lv++)
                for (int col = 0; col < 16; col++) {
                    if (x.on[a][trig][lv][col] || cell(t, a, trig, lv, col) == 255) continue;
                    int best = in_use[0];
                    long long lag_best = -n * n;
                    for (int u = 0; u < n_use; u++) {
                        int c = in_use[u];
                        if (got[c] >= want[c]) continue;
                        long long lag = (done + 1) * (long long)want[c] - got[c] * n;
                        if (lag > lag_best) best = c, lag_best = lag;
                    }
                    u8 v;
                    if (best == 6) {
                        v = light[next_light];
                        next_light = (next_light + 1) % n_light;
                    } else {
                        v = (u8)sh.often[best].slot;
                    }
                    cell(t, a, trig, lv, col) = v;
                    got[best]++;
                    done++;
                }
    }
}

constexpr rows make_rows(int f) {
    rows t{};
    fixed_cells x{};
    place_known(t, x, f);
    for (int a = 0; a < 4; a++) {
        for (int trig = 0; trig < (a < 3 ? 32 : 16); trig++)
            for (int lv = 0; lv < 4; lv++)
                for (int col = 0; col < 16; col++)
                    if (!x.on[a][trig][lv][col]) cell(t, a, trig, lv, col) = 0;
        fill_none(t, x, a, f);
    }
    place_even(t, x, f);
    place_low(t, x, f);
    area_sets s = make_area_sets(t, x, f, reach_slots(kReach[f]));
    fill_slots(t, x, f, s);
    return t;
}

// Each fighter's rows are worked out on their own, then laid side by side.
template <int F> constexpr rows kRowsOf = make_rows(F);

struct passive_tables {
    u8 abc[3][20][32][4][16];
    u8 d[20][16][4][16];
};
constexpr passive_tables make_passive(void) {
    constexpr const rows *all[20] = {&kRowsOf<0>,  &kRowsOf<1>,  &kRowsOf<2>,  &kRowsOf<3>,  &kRowsOf<4>,
                                     &kRowsOf<5>,  &kRowsOf<6>,  &kRowsOf<7>,  &kRowsOf<8>,  &kRowsOf<9>,
                                     &kRowsOf<10>, &kRowsOf<11>, &kRowsOf<12>, &kRowsOf<13>, &kRowsOf<14>,
                                     &kRowsOf<15>, &kRowsOf<16>, &kRowsOf<17>, &kRowsOf<18>, &kRowsOf<19>};
    passive_tables t{};
    for (int f = 0; f < 20; f++) {
        for (int a = 0; a < 3; a++)
            for (int trig = 0; trig < 32; trig++)
                for (int lv = 0; lv < 4; lv++)
                    for (int col = 0; col < 16; col++) t.abc[a][f][trig][lv][col] = all[f]->abc[a][trig][lv][col];
        for (int trig = 0; trig < 16; trig++)
            for (int lv = 0; lv < 4; lv++)
                for (int col = 0; col < 16; col++) t.d[f][trig][lv][col] = all[f]->d[trig][lv][col];
    }
    return t;
}
constexpr passive_tables kPassive = make_passive();

} // namespace

const u8 (&Passive_A_Unit_Data_04)[20][32][4][16] = kPassive.abc[0];
const u8 (&Passive_B_Unit_Data_04)[20][32][4][16] = kPassive.abc[1];
const u8 (&Passive_C_Unit_Data_04)[20][32][4][16] = kPassive.abc[2];
const u8 (&Passive_D_Unit_Data_04)[20][16][4][16] = kPassive.d;
