// The element pieces' placement rows. Only fighter 0's rows are known:
// every fighter takes them, crouching takes the standing rows, and the ice
// in the air sits where the flames in the air burn.
#include "effe2.h"

// Builds the piece placement tables at compile time by repeating one fighter's rows for all 20
// fighter numbers, then exposes them through the array references that setup_accessories indexes.
// The structs are needed because a function can return a struct holding an array but not the array
// itself.
typedef struct AccessoryRows {
    s16 v[20][4][4];
} AccessoryRows;
typedef struct SparkRows {
    s16 v[20][4];
} SparkRows;

static constexpr AccessoryRows every_fighter(const s16 (&rows)[4][4]) {
    AccessoryRows t{};
    for (s32 f = 0; f < 20; f++)
        for (s32 r = 0; r < 4; r++)
            for (s32 i = 0; i < 4; i++) t.v[f][r][i] = rows[r][i];
    return t;
}

static constexpr s16 flames_stand_0[4][4] = {{1, -32, -16, 18}, {1, 16, 16, 57}, {3, 16, 24, 18}, {3, -16, 16, 18}};
static constexpr s16 freeze_stand_0[4][4] = {{1, -32, -16, 14}, {1, 16, -16, 53}, {3, 16, 24, 15}, {3, -16, 16, 16}};
// The last row's animation 0 makes effect_E2_init return -1, so three pieces appear in the air
// instead of four.
static constexpr s16 flames_ariel_0[4][4] = {{1, 0, 0, 17}, {1, -20, -32, 18}, {1, 12, -32, 58}, {0, 0, 0, 0}};
static constexpr s16 freeze_ariel_0[4][4] = {{1, 0, 0, 14}, {1, -20, -32, 15}, {1, 12, -32, 53}, {0, 0, 0, 0}};

// Every fighter gets {2, 5, 1, 23}: box 2, offset 5 and 1, animation 23.
static constexpr SparkRows every_spark(void) {
    SparkRows t{};
    for (s32 f = 0; f < 20; f++) {
        t.v[f][0] = 2;
        t.v[f][1] = 5;
        t.v[f][2] = 1;
        t.v[f][3] = 23;
    }
    return t;
}

static constexpr AccessoryRows flames_stand_rows = every_fighter(flames_stand_0);
static constexpr AccessoryRows freeze_stand_rows = every_fighter(freeze_stand_0);
static constexpr AccessoryRows flames_ariel_rows = every_fighter(flames_ariel_0);
static constexpr AccessoryRows freeze_ariel_rows = every_fighter(freeze_ariel_0);
static constexpr SparkRows spark_rows = every_spark();

const s16 (&flames_stand)[20][4][4] = flames_stand_rows.v;
// Standing and crouching are two names for the same storage: a change to the standing rows moves
// both.
const s16 (&flames_crunch)[20][4][4] = flames_stand_rows.v;
const s16 (&flames_ariel)[20][4][4] = flames_ariel_rows.v;
const s16 (&freeze_stand)[20][4][4] = freeze_stand_rows.v;
const s16 (&freeze_crunch)[20][4][4] = freeze_stand_rows.v;
const s16 (&freeze_set_pos_B)[20][4][4] = freeze_ariel_rows.v;
const s16 (&thunder_set_pos_SKB)[20][4] = spark_rows.v;
