// Character data sets: the 25 tables a character-data file points to, and the
// box, attack and placement records inside them.
#pragma once
#include "types.h"

// A box-set entry: indexes into the box tables of one animation frame.
typedef struct UNK_0 {
    u16 boix;
    u16 bhix;
    u16 haix;
    union {
        u16 mf;
        struct {
            u8 bx;
            u8 mv;
        };
    };
    u16 caix;
    u16 cuix;
    u16 atix;
    u16 hoix;
} UNK_0;
KS_SIZE(UNK_0, 16);

// Boxes are {x offset, width, y offset, height}, relative to the work.
typedef struct UNK_1 {
    s16 body_dm[4][4];
} UNK_1;
typedef struct UNK_2 {
    s16 hand_dm[4][4];
} UNK_2;
typedef struct UNK_3 {
    s16 cat_box[4];
} UNK_3;
typedef struct UNK_4 {
    s16 cau_box[4];
} UNK_4;
typedef struct UNK_5 {
    s16 att_box[4][4];
} UNK_5;
typedef struct UNK_6 {
    s16 hos_box[4];
} UNK_6;
KS_SIZE(UNK_1, 32);
KS_SIZE(UNK_3, 8);

// One attack. `level`, `guard`, `dir`, `piyo` and `ng_type` pack several
// values each; they are read with masks and shifts, never as bit-fields.
typedef struct UNK_7 {
    u8 reaction;
    u8 level;
    u8 mkh_ix;
    u8 but_ix;
    u8 dipsw;
    u8 guard;
    u8 dir;
    u8 free;
    u8 pow;
    u8 impact;
    u8 piyo;
    u8 ng_type;
    s8 hs_me;
    s8 hs_you;
    u8 hit_mark;
    u8 dmg_mark;
} UNK_7;
KS_SIZE(UNK_7, 16);

// One overlapping sprite part.
typedef struct UNK_8 {
    s16 parts_hos_x;
    s16 parts_hos_y;
    u8 parts_colmd;
    u8 parts_colcd;
    u8 parts_prio;
    u8 parts_flip;
    u8 parts_timer;
    u8 parts_disp;
    s16 parts_mts;
    u16 parts_nix;
    u16 parts_char;
} UNK_8;
KS_SIZE(UNK_8, 16);

typedef struct UNK_9 {
    s16 olc_ix[4];
} UNK_9;
KS_SIZE(UNK_9, 8);

// Where the thrower holds the opponent.
typedef struct CatchTable {
    s16 catch_hos_x;
    s16 catch_hos_y;
    u8 catch_prio;
    u8 catch_flip;
    s16 catch_nix;
} CatchTable;
KS_SIZE(CatchTable, 8);

// Knock-back motion rows, one per weight class.
typedef struct UNK_Data {
    s16 data[4][6];
} UNK_Data;
KS_SIZE(UNK_Data, 48);

// The 25 table pointers of one character-data set, in file order.
typedef struct CharInitData {
    u32 *nmca;
    u32 *dmca;
    u32 *btca;
    u32 *caca;
    u32 *cuca;
    u32 *atca;
    u32 *saca;
    u32 *exca;
    u32 *cbca;
    u32 *yuca;
    s16 *stxy;
    s16 *mvxy;
    u32 *sernd;
    UNK_8 *ovct;
    UNK_9 *ovix;
    CatchTable *rict;
    UNK_0 *hiit;
    UNK_1 *boda;
    UNK_2 *hana;
    UNK_3 *cata;
    UNK_4 *caua;
    UNK_5 *atta;
    UNK_6 *hosa;
    UNK_7 *atit;
    UNK_Data *prot;
} CharInitData;
KS_SIZE(CharInitData, 200);

#define CHARSET_COUNT 23
#define CHARSET_TABLES 25
extern CharInitData char_init_data[CHARSET_COUNT];
// The two built-in sets (projectiles, bonus-stage objects), copied into sets
// 11 and 17 at start-up.
extern const CharInitData char_init_data_ex[2];

// Display constants of a set: colour mode, colour code, priority, family.
typedef struct CharInitData2 {
    s16 my_cm;
    s16 my_cc;
    s16 my_pr;
    s16 my_fm;
} CharInitData2;
KS_SIZE(CharInitData2, 8);
extern const CharInitData2 char_init_data2[CHARSET_COUNT];

// Where each table of a set loaded from a file lies and how many records it
// holds (animations for the ten animation tables), kept by the load check so
// that the interpreter keeps its reads inside the table they start in. A
// table without a recorded extent (the built-in sets) is not bounded.
typedef struct CharSetExtent {
    u8 *begin[CHARSET_TABLES];
    u32 size[CHARSET_TABLES];
    u32 count[CHARSET_TABLES];
    u8 *data;  // the whole character data (random sound lists lie anywhere in it)
    u32 data_size;
    u8 reserved_412[4];
} CharSetExtent;
extern CharSetExtent char_set_extent[CHARSET_COUNT];

// Record size of each table in file order (0: a table of u32 offsets that the
// check counts itself).
extern const u8 char_table_record_size[CHARSET_TABLES];

// What the load check found wrong with a set: the table (file order), the
// animation and 1-based entry inside it (-1 where none), and the fault.
typedef struct CharDataFault {
    s32 table;
    s32 anim;
    s32 entry;
    const char *fault;
} CharDataFault;
// Checks the character data of a file (`chd` and the `size` bytes from it to
// the file's end) and, when sound, records the extents of set `set`. Returns 1
// when the set may be bound, 0 with `*f` filled otherwise.
s32 char_data_check(s16 set, const u8 *chd, u64 size, CharDataFault *f);
// Points set `set` at the character data at `chd` (the 25 offsets turned into
// pointers) and the fighter's knock-back table at its `prot`.
void char_data_bind(s16 set, s16 fighter, u8 *chd);
// Each fighter's parabola data (the prot table of its character data), bound
// when its texture group loads.
extern u32 *parabora_own_table[20];
// Copies the constant character data sets into char_init_data (start-up).
void copy_char_base_data(void);

struct WORK;
// Binds the work to character-data set `charset_id`: animation, motion, part,
// throw, box and attack tables, and the set's colour mode, colour code,
// priority, family and depth. Returns the work.
struct WORK *set_char_base_data(struct WORK *wk);
