// The game database: each record is a row whose columns are described once,
// in table order, by the field they hold; reading checks every column's
// storage class and its field's range, writing binds every field.
#include "store/ks_store_game.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "store/ks_store_db.h"

namespace {

// The kind picks the branch in take_column when reading and in bind_column when writing, so a new
// kind needs a case in both. Without one, take_column answers -1, while bind_column binds nothing
// and the parameter stays NULL.
enum column_kind : uint8_t {
    COL_UNSIGNED,  // integer field, zero-extended
    COL_SIGNED,    // integer field, sign-extended
    COL_BLOB,      // bytes copied, exactly `width` of them on reading
    COL_SAVED_AT,  // the replay row's time of writing, not in the record
    COL_INPUTS,    // the replay's used entry pairs
};

// Offset and width come from the record type at compile time and are not stored. Moving a field
// inside its record therefore leaves existing files readable, while changing the size of a blob
// field makes their rows fail the exact length check.
struct column {
    column_kind kind;
    uint16_t width;   // bytes of the field
    uint32_t offset;  // of the field in the record
};

// KEY_ENTRIES has to equal the second dimension of io_unit.key_buff, or the pointer handed over in
// ks_store_read_replay does not compile. INPUTS_MAX_BYTES is 7198 * 4 = 28792, four bytes for a
// pair of entries. RANK_ROWS agrees with the CHECK on idx in the rank table.
enum {
    KEY_ENTRIES = 7198,
    INPUTS_MAX_BYTES = KEY_ENTRIES * 4,
    RANK_ROWS = 20,
};

// sizeof does not evaluate its operand, so the null pointer is never followed. The width is cut to
// 16 bits, which limits a described field to 65535 bytes.
#define KS_FIELD(kind, rec, field) {kind, (uint16_t)sizeof(((rec *)0)->field), (uint32_t)offsetof(rec, field)}
// U and S decide the number that lands in the file, not just how it is read back. A one-byte field
// holding 0xFF is stored as 255 under U and as -1 under S, and each is outside the range of the
// other kind. Switching a column between them makes rows with such values refused.
#define U(rec, field) KS_FIELD(COL_UNSIGNED, rec, field)
#define S(rec, field) KS_FIELD(COL_SIGNED, rec, field)
#define B(rec, field) KS_FIELD(COL_BLOB, rec, field)

// The tables every read brings a file to: those of the first files.
#define KS_GAME_FIRST_TABLES \
    "CREATE TABLE IF NOT EXISTS system (id INTEGER PRIMARY KEY CHECK (id = 1), " \
    "difficulty INTEGER NOT NULL, time_limit INTEGER NOT NULL, battle0 INTEGER NOT NULL, " \
    "battle1 INTEGER NOT NULL, damage_level INTEGER NOT NULL, handicap INTEGER NOT NULL, " \
    "partner0 INTEGER NOT NULL, partner1 INTEGER NOT NULL, adjust_x INTEGER NOT NULL, " \
    "adjust_y INTEGER NOT NULL, screen_size INTEGER NOT NULL, screen_mode INTEGER NOT NULL, " \
    "guard_check INTEGER NOT NULL, auto_save INTEGER NOT NULL, analog_stick INTEGER NOT NULL, " \
    "bgm_type INTEGER NOT NULL, sound_mode INTEGER NOT NULL, bgm_level INTEGER NOT NULL, " \
    "se_level INTEGER NOT NULL, extra_option INTEGER NOT NULL, sum INTEGER NOT NULL, " \
    "pad0_vibration INTEGER NOT NULL, pad1_vibration INTEGER NOT NULL, pad0_shot BLOB NOT NULL, " \
    "pad1_shot BLOB NOT NULL, color0 BLOB NOT NULL, color1 BLOB NOT NULL, extra BLOB NOT NULL);" \
    "CREATE TABLE IF NOT EXISTS rank (idx INTEGER PRIMARY KEY CHECK (idx >= 0 AND idx < 20), " \
    "name BLOB NOT NULL, player INTEGER NOT NULL, score INTEGER NOT NULL, cpu_grade INTEGER NOT NULL, " \
    "grade INTEGER NOT NULL, wins INTEGER NOT NULL, player_color INTEGER NOT NULL, " \
    "all_clear INTEGER NOT NULL);" \
    "CREATE TABLE IF NOT EXISTS directions (id INTEGER PRIMARY KEY CHECK (id = 1), " \
    "rows BLOB NOT NULL, sum INTEGER NOT NULL);" \
    "CREATE TABLE IF NOT EXISTS replay (slot INTEGER PRIMARY KEY CHECK (slot >= 0 AND slot < 10), " \
    "saved_at INTEGER NOT NULL, control_time INTEGER NOT NULL, difficulty INTEGER NOT NULL, " \
    "monitor_type INTEGER NOT NULL, champion INTEGER NOT NULL, full_data INTEGER NOT NULL, " \
    "sum INTEGER NOT NULL, p0_char INTEGER NOT NULL, p0_sa INTEGER NOT NULL, p0_color INTEGER NOT NULL, " \
    "p0_type INTEGER NOT NULL, p1_char INTEGER NOT NULL, p1_sa INTEGER NOT NULL, " \
    "p1_color INTEGER NOT NULL, p1_type INTEGER NOT NULL, stage INTEGER NOT NULL, " \
    "direction_working INTEGER NOT NULL, vital0 INTEGER NOT NULL, vital1 INTEGER NOT NULL, " \
    "random_ix16 INTEGER NOT NULL, random_ix32 INTEGER NOT NULL, random_ix16_ex INTEGER NOT NULL, " \
    "random_ix32_ex INTEGER NOT NULL, winner INTEGER NOT NULL, play_type INTEGER NOT NULL, " \
    "players_timer INTEGER NOT NULL, old_mes_no2 INTEGER NOT NULL, old_mes_no3 INTEGER NOT NULL, " \
    "old_mes_no_pl INTEGER NOT NULL, mes_already INTEGER NOT NULL, mini_time INTEGER NOT NULL, " \
    "mini_battle0 INTEGER NOT NULL, mini_battle1 INTEGER NOT NULL, mini_damage INTEGER NOT NULL, " \
    "mini_pad0_vib INTEGER NOT NULL, mini_pad1_vib INTEGER NOT NULL, mini_pad0_shot BLOB NOT NULL, " \
    "mini_pad1_shot BLOB NOT NULL, mini_extra BLOB NOT NULL, directions BLOB NOT NULL, " \
    "directions_sum INTEGER NOT NULL, inputs BLOB NOT NULL, lag BLOB NOT NULL);"
// A replay's options that its own row has no column for, one row per slot;
// a file from before this table, and a slot written before it, hold none,
// and such a replay reads them as 0.
#define KS_GAME_LATER_TABLES \
    "CREATE TABLE IF NOT EXISTS replay_options (slot INTEGER PRIMARY KEY CHECK (slot >= 0 AND slot < 10), " \
    "guard_check INTEGER NOT NULL);"
// Run on the open connection by every read. Each statement says IF NOT EXISTS, so a file that
// already has these tables is left unchanged.
const char k_game_read_sql[] = KS_GAME_FIRST_TABLES;
// Besides creating tables on a write, this script is what open_db compares a file with: a table
// whose columns differ from it marks the file as another program's. Adding a column to an existing
// table here would shut out every file already written, so new data needs a new table, as
// replay_options shows.
const char k_game_sql[] = KS_GAME_FIRST_TABLES KS_GAME_LATER_TABLES;
#undef KS_GAME_FIRST_TABLES
#undef KS_GAME_LATER_TABLES

// The system row, in table order.
const column k_system_cols[] = {
    U(_SAVE_W, Difficulty),     S(_SAVE_W, Time_Limit),     U(_SAVE_W, Battle_Number[0]),
    U(_SAVE_W, Battle_Number[1]), U(_SAVE_W, Damage_Level), U(_SAVE_W, Handicap),
    U(_SAVE_W, Partner_Type[0]), U(_SAVE_W, Partner_Type[1]), S(_SAVE_W, Adjust_X),
    S(_SAVE_W, Adjust_Y),       U(_SAVE_W, Screen_Size),    U(_SAVE_W, Screen_Mode),
    U(_SAVE_W, GuardCheck),     U(_SAVE_W, Auto_Save),      U(_SAVE_W, AnalogStick),
    U(_SAVE_W, BgmType),        U(_SAVE_W, SoundMode),      U(_SAVE_W, BGM_Level),
    U(_SAVE_W, SE_Level),       U(_SAVE_W, Extra_Option),   U(_SAVE_W, sum),
    U(_SAVE_W, Pad_Infor[0].Vibration), U(_SAVE_W, Pad_Infor[1].Vibration),
    B(_SAVE_W, Pad_Infor[0].Shot), B(_SAVE_W, Pad_Infor[1].Shot),
    B(_SAVE_W, PL_Color[0]),    B(_SAVE_W, PL_Color[1]),    B(_SAVE_W, extra_option.contents),
};
// take_columns pairs result column i with entry i of k_system_cols, so the names here must stay in
// the order of that array. Swapping two integers of like range would pass every check and load
// them into each other's fields.
const char k_system_select[] =
    "SELECT difficulty, time_limit, battle0, battle1, damage_level, handicap, partner0, partner1, "
    "adjust_x, adjust_y, screen_size, screen_mode, guard_check, auto_save, analog_stick, bgm_type, "
    "sound_mode, bgm_level, se_level, extra_option, sum, pad0_vibration, pad1_vibration, pad0_shot, "
    "pad1_shot, color0, color1, extra FROM system WHERE id=1";
// The id is the literal 1, so the first parameter is already the first field and write_record is
// called without a key. REPLACE removes the old row whole; a column left out of the list would not
// keep its former value.
const char k_system_insert[] =
    "INSERT OR REPLACE INTO system (id, difficulty, time_limit, battle0, battle1, damage_level, handicap, "
    "partner0, partner1, adjust_x, adjust_y, screen_size, screen_mode, guard_check, auto_save, "
    "analog_stick, bgm_type, sound_mode, bgm_level, se_level, extra_option, sum, pad0_vibration, "
    "pad1_vibration, pad0_shot, pad1_shot, color0, color1, extra) "
    "VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// One rank row after its idx, in table order.
const column k_rank_cols[] = {
    B(RANK_DATA, name),  U(RANK_DATA, player), U(RANK_DATA, score),        S(RANK_DATA, cpu_grade),
    S(RANK_DATA, grade), U(RANK_DATA, wins),   U(RANK_DATA, player_color), U(RANK_DATA, all_clear),
};
// idx is result column 0, so the fields start at column 1. The ORDER BY is required: read_ranking
// expects the row it is on to carry exactly the number of rows read before it.
const char k_rank_select[] =
    "SELECT idx, name, player, score, cpu_grade, grade, wins, player_color, all_clear FROM rank ORDER BY idx";
// Parameter 1 is idx and the fields follow from parameter 2.
const char k_rank_insert[] =
    "INSERT OR REPLACE INTO rank (idx, name, player, score, cpu_grade, grade, wins, player_color, all_clear) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The contents go in as one blob of the record's own bytes, so a stored row is accepted only while
// its length equals the size of that field.
const column k_directions_cols[] = {B(SystemDir, contents), U(SystemDir, sum)};
const char k_directions_select[] = "SELECT rows, sum FROM directions WHERE id=1";
const char k_directions_insert[] = "INSERT OR REPLACE INTO directions (id, rows, sum) VALUES (1, ?, ?)";

// The replay row after its slot, in table order.
const column k_replay_cols[] = {
    {COL_SAVED_AT, 4, 0},
    S(_REPLAY_W, Control_Time_Buff),
    U(_REPLAY_W, Difficulty),
    U(_REPLAY_W, Monitor_Type),
    U(_REPLAY_W, champion),
    U(_REPLAY_W, full_data),
    U(_REPLAY_W, sum),
    U(_REPLAY_W, game_infor.player_infor[0].my_char),
    S(_REPLAY_W, game_infor.player_infor[0].sa),
    S(_REPLAY_W, game_infor.player_infor[0].color),
    S(_REPLAY_W, game_infor.player_infor[0].player_type),
    U(_REPLAY_W, game_infor.player_infor[1].my_char),
    S(_REPLAY_W, game_infor.player_infor[1].sa),
    S(_REPLAY_W, game_infor.player_infor[1].color),
    S(_REPLAY_W, game_infor.player_infor[1].player_type),
    S(_REPLAY_W, game_infor.stage),
    S(_REPLAY_W, game_infor.Direction_Working),
    S(_REPLAY_W, game_infor.Vital_Handicap[0]),
    S(_REPLAY_W, game_infor.Vital_Handicap[1]),
    S(_REPLAY_W, game_infor.Random_ix16),
    S(_REPLAY_W, game_infor.Random_ix32),
    S(_REPLAY_W, game_infor.Random_ix16_ex),
    S(_REPLAY_W, game_infor.Random_ix32_ex),
    U(_REPLAY_W, game_infor.winner),
    U(_REPLAY_W, game_infor.play_type),
    U(_REPLAY_W, game_infor.players_timer),
    S(_REPLAY_W, game_infor.old_mes_no2),
    S(_REPLAY_W, game_infor.old_mes_no3),
    S(_REPLAY_W, game_infor.old_mes_no_pl),
    S(_REPLAY_W, game_infor.mes_already),
    S(_REPLAY_W, mini_save_w.Time_Limit),
    U(_REPLAY_W, mini_save_w.Battle_Number[0]),
    U(_REPLAY_W, mini_save_w.Battle_Number[1]),
    U(_REPLAY_W, mini_save_w.Damage_Level),
    U(_REPLAY_W, mini_save_w.Pad_Infor[0].Vibration),
    U(_REPLAY_W, mini_save_w.Pad_Infor[1].Vibration),
    B(_REPLAY_W, mini_save_w.Pad_Infor[0].Shot),
    B(_REPLAY_W, mini_save_w.Pad_Infor[1].Shot),
    B(_REPLAY_W, mini_save_w.extra_option.contents),
    B(_REPLAY_W, system_dir.contents),
    U(_REPLAY_W, system_dir.sum),
    {COL_INPUTS, 0, 0},
    // The frames playback waits at each round start; without them a stored
    // replay would no longer play the recorded game.
    B(_REPLAY_W, lag),
};
// The slot is the search key and is not selected, so saved_at is result column 0 and matches the
// first entry of k_replay_cols.
const char k_replay_select[] =
    "SELECT saved_at, control_time, difficulty, monitor_type, champion, full_data, sum, p0_char, p0_sa, "
    "p0_color, p0_type, p1_char, p1_sa, p1_color, p1_type, stage, direction_working, vital0, vital1, "
    "random_ix16, random_ix32, random_ix16_ex, random_ix32_ex, winner, play_type, players_timer, "
    "old_mes_no2, old_mes_no3, old_mes_no_pl, mes_already, mini_time, mini_battle0, mini_battle1, "
    "mini_damage, mini_pad0_vib, mini_pad1_vib, mini_pad0_shot, mini_pad1_shot, mini_extra, directions, "
    "directions_sum, inputs, lag FROM replay WHERE slot=?";
// Parameter 1 is the slot and the 43 entries of k_replay_cols follow from parameter 2, 44 in all.
// A column added to the array has to be added at the same place here and in the select.
const char k_replay_insert[] =
    "INSERT OR REPLACE INTO replay (slot, saved_at, control_time, difficulty, monitor_type, champion, "
    "full_data, sum, p0_char, p0_sa, p0_color, p0_type, p1_char, p1_sa, p1_color, p1_type, stage, "
    "direction_working, vital0, vital1, random_ix16, random_ix32, random_ix16_ex, random_ix32_ex, winner, "
    "play_type, players_timer, old_mes_no2, old_mes_no3, old_mes_no_pl, mes_already, mini_time, "
    "mini_battle0, mini_battle1, mini_damage, mini_pad0_vib, mini_pad1_vib, mini_pad0_shot, "
    "mini_pad1_shot, mini_extra, directions, directions_sum, inputs, lag) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// The replay options row after its slot.
const column k_replay_options_cols[] = {U(_REPLAY_W, GuardCheck)};
// Prepared only after the table is known to exist, since a read does not create it and preparing
// against a missing table is an SQL error.
const char k_replay_options_select[] = "SELECT guard_check FROM replay_options WHERE slot=?";
const char k_replay_options_insert[] = "INSERT OR REPLACE INTO replay_options (slot, guard_check) VALUES (?, ?)";

#undef U
#undef S
#undef B
#undef KS_FIELD

// Expands to two arguments, the array and its element count. It must be given the array itself: on
// a pointer parameter the division would yield a wrong count.
#define COLS(a) (a), (int)(sizeof(a) / sizeof((a)[0]))

// The replay row's parts that are not plain fields.
struct row_extra {
    // Seconds as time() gives them. On reading, take_column accepts 0 to 4294967295, the range of
    // 32 unsigned bits.
    uint64_t saved_at;
    const uint8_t *inputs;  // the inputs blob to write (4 bytes a pair)
    // In bytes, not pairs; 0 for a replay with no input, which bind_column stores as an empty
    // blob.
    size_t inputs_size;
    uint16_t (*key_buff)[KEY_ENTRIES];  // where read inputs go
};

// Builds the integer from the field's bytes, lowest address as the least significant, so the
// record is taken to be in little-endian order. The bytes FE FF in a two-byte field give 65534
// when unsigned; when signed, bit 15 is set, the bits above it are filled with ones and the result
// is -2.
int64_t field_value(const uint8_t *rec, const column &c) {
    uint64_t v = 0;
    for (int i = 0; i < c.width; i++) v |= (uint64_t)rec[c.offset + i] << (8 * i);
    if (c.kind == COL_SIGNED) {
        // An eight-byte value fills v already, and shifting by 64 would be undefined, so the
        // extension is skipped for it.
        int bits = 8 * c.width;
        if (bits < 64 && (v >> (bits - 1))) v |= ~0ull << bits;
    }
    return (int64_t)v;
}

// The inverse of field_value: it writes the low `width` bytes, which are the same for both integer
// kinds. Nothing is lost by the cut because take_column has checked the value against field_range
// first; -2 in two bytes becomes FE FF again.
void field_store(uint8_t *rec, const column &c, int64_t value) {
    for (int i = 0; i < c.width; i++) rec[c.offset + i] = (uint8_t)((uint64_t)value >> (8 * i));
}

// The range of a column's field type.
void field_range(const column &c, int64_t *lo, int64_t *hi) {
    // Both bounds are inclusive. One byte gives -128 to 127 when signed and 0 to 255 when
    // unsigned.
    int bits = 8 * c.width;
    if (bits >= 64) {  // what an SQLite integer holds; no shift by the full width
        *lo = c.kind == COL_SIGNED ? INT64_MIN : 0;
        *hi = INT64_MAX;
    } else if (c.kind == COL_SIGNED) {
        *lo = -(int64_t(1) << (bits - 1));
        *hi = (int64_t(1) << (bits - 1)) - 1;
    } else {
        *lo = 0;
        *hi = (int64_t(1) << bits) - 1;
    }
}

int take_integer(sqlite3_stmt *st, int col, int64_t lo, int64_t hi, int64_t *out) {
    // The storage class has to be tested before the value is fetched. sqlite3_column_int64
    // converts whatever it finds, so a text such as 'abc' would arrive as a plausible 0.
    if (sqlite3_column_type(st, col) != SQLITE_INTEGER) return -1;
    int64_t v = sqlite3_column_int64(st, col);
    // On refusal *out keeps its old value. Passing the same number as lo and hi demands that exact
    // value, which read_ranking uses for idx.
    if (v < lo || v > hi) return -1;
    *out = v;
    return 0;
}

// Pair k of the blob goes to key_buff[0][k] and key_buff[1][k]; entries past
// the stored pairs stay zero. An empty value of any storage class is no pairs.
int take_inputs(sqlite3_stmt *st, int col, uint16_t (*key_buff)[KEY_ENTRIES]) {
    // Fetched before sqlite3_column_bytes, which may convert the value and leave its reported type
    // undefined.
    int type = sqlite3_column_type(st, col);
    // NULL and an empty text have no bytes and pass as no input. The number 0 is converted to the
    // text "0", one byte long, and is refused.
    if (type != SQLITE_BLOB) return sqlite3_column_bytes(st, col) == 0 ? 0 : -1;
    const uint8_t *p = (const uint8_t *)sqlite3_column_blob(st, col);
    int64_t size = sqlite3_column_bytes(st, col);
    // A pair is four bytes, so any other remainder means a cut or foreign blob. The upper limit
    // keeps k below KEY_ENTRIES in the loop, inside both rows of key_buff.
    if (size % 4 != 0 || size > INPUTS_MAX_BYTES) return -1;
    // The low byte comes first, as build_inputs writes it: the bytes 01 02 03 04 give 0x0201 for
    // entry k of the first row and 0x0403 for the second. Entries past the blob are zero because
    // read_record cleared the record beforehand.
    for (int64_t k = 0; k < size / 4; k++) {
        key_buff[0][k] = (uint16_t)(p[4 * k] | p[4 * k + 1] << 8);
        key_buff[1][k] = (uint16_t)(p[4 * k + 2] | p[4 * k + 3] << 8);
    }
    return 0;
}

// Checks one result column and stores it in rec, or in x for the two kinds that are not plain
// fields. x may be null for tables whose columns include neither COL_SAVED_AT nor COL_INPUTS.
int take_column(sqlite3_stmt *st, int col, const column &c, uint8_t *rec, row_extra *x) {
    int64_t lo, hi, v;
    switch (c.kind) {
    case COL_UNSIGNED:
    case COL_SIGNED:
        field_range(c, &lo, &hi);
        if (take_integer(st, col, lo, hi, &v) != 0) return -1;
        field_store(rec, c, v);
        return 0;
    case COL_BLOB:
        // The length must match exactly: a shorter blob would make memcpy read past SQLite's
        // buffer, and a longer one would be cut without notice.
        if (sqlite3_column_type(st, col) != SQLITE_BLOB || sqlite3_column_bytes(st, col) != c.width) return -1;
        memcpy(rec + c.offset, sqlite3_column_blob(st, col), c.width);
        return 0;
    case COL_SAVED_AT:
        if (take_integer(st, col, 0, 4294967295ll, &v) != 0) return -1;
        x->saved_at = (uint64_t)v;
        return 0;
    case COL_INPUTS:
        return take_inputs(st, col, x->key_buff);
    }
    return -1;
}

// `first` is the result column of the first field: 0 normally, 1 for rank, where idx comes before.
// It stops at the first bad column with earlier fields already stored, so after -1 the record is
// half filled and must not be used.
int take_columns(sqlite3_stmt *st, int first, const column *cols, int n, uint8_t *rec, row_extra *x) {
    for (int i = 0; i < n; i++)
        if (take_column(st, first + i, cols[i], rec, x) != 0) return -1;
    return 0;
}

// Logs and yields -1 in one expression, so a caller can return or assign the failure directly.
int bind_failed(sqlite3 *db) {
    ks_store_log(db);
    return -1;
}

// idx is a parameter number, which SQLite counts from 1, whereas result columns in take_column
// count from 0.
int bind_column(sqlite3 *db, sqlite3_stmt *st, int idx, const column &c, const uint8_t *rec, const row_extra *x) {
    int rc = SQLITE_OK;
    switch (c.kind) {
    case COL_UNSIGNED:
    case COL_SIGNED:
        rc = sqlite3_bind_int64(st, idx, field_value(rec, c));
        break;
    case COL_BLOB:
        // SQLITE_TRANSIENT has SQLite copy the bytes during the call, so the statement does not
        // depend on the record staying unchanged.
        rc = sqlite3_bind_blob(st, idx, rec + c.offset, c.width, SQLITE_TRANSIENT);
        break;
    case COL_SAVED_AT:
        rc = sqlite3_bind_int64(st, idx, (int64_t)x->saved_at);
        break;
    case COL_INPUTS:
        // A null pointer would bind NULL; an empty blob needs a real one.
        rc = sqlite3_bind_blob(st, idx, x->inputs_size ? (const void *)x->inputs : (const void *)"",
                               (int)x->inputs_size, SQLITE_TRANSIENT);
        break;
    }
    return rc == SQLITE_OK ? 0 : bind_failed(db);
}

int bind_columns(sqlite3 *db, sqlite3_stmt *st, int first, const column *cols, int n, const uint8_t *rec,
                 const row_extra *x) {
    for (int i = 0; i < n; i++)
        if (bind_column(db, st, first + i, cols[i], rec, x) != 0) return -1;
    return 0;
}

// Prepares, binds the key (when key >= 0) and steps a one-row query: the
// statement on a row (0), none on no row (1) or failure (-1).
int query_row(sqlite3 *db, const char *sql, int key, sqlite3_stmt **out) {
    *out = nullptr;
    sqlite3_stmt *st = ks_store_prepare(db, sql);
    if (!st) return -1;
    // A negative key means the query has no parameter; binding one to it would fail with a range
    // error.
    if (key >= 0 && sqlite3_bind_int64(st, 1, key) != SQLITE_OK) {
        sqlite3_finalize(st);
        return bind_failed(db);
    }
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        *out = st;
        // The statement stays on its row and now belongs to the caller, who reads the columns and
        // then finalizes it.
        return 0;
    }
    // SQLITE_DONE on the first step means no such row, an ordinary answer that is not logged.
    if (rc != SQLITE_DONE) ks_store_log(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? 1 : -1;
}

// A stored value of the wrong storage class, size or range: the player is
// told which table, as for values the record check refuses.
int refused(const char *path, const char *table) {
    fprintf(stderr, "save: %s, table %s, holds values this game does not make; not loaded\n", path, table);
    return -1;
}

// Reads one record row into rec (cleared first once the row is found).
int read_record(sqlite3 *db, const char *path, const char *table, const char *sql, int key, const column *cols,
                int n, void *rec, size_t size, row_extra *x) {
    sqlite3_stmt *st = nullptr;
    int rc = query_row(db, sql, key, &st);
    // No row (1) and a failed query (-1) both leave rec as the caller passed it.
    if (rc != 0) return rc;
    // Must come before the columns are taken: x->key_buff points inside this same record, and a
    // later clear would wipe the inputs. It also zeroes fields that no column covers.
    memset(rec, 0, size);
    rc = take_columns(st, 0, cols, n, (uint8_t *)rec, x);
    sqlite3_finalize(st);
    return rc == 0 ? 0 : refused(path, table);
}

// Exactly twenty rows, numbered 0 to 19 in order; anything else is an error
// even though the system row is present.
int read_ranking(sqlite3 *db, const char *path, RANK_DATA *ranking) {
    sqlite3_stmt *st = ks_store_prepare(db, k_rank_select);
    if (!st) return -1;
    // rc marks failure and bad marks failure caused by the stored values. An SQL error has already
    // been logged with SQLite's message, so only bad leads to the line about the table.
    int rows = 0, rc = 0, bad = 0;
    for (;;) {
        int step = sqlite3_step(st);
        if (step == SQLITE_DONE) break;
        // The row's idx must equal the count so far: with rows 0, 1, 3 the third is refused, since
        // 2 is wanted. The count is tested first in the condition below, so a twenty-first row
        // never reaches ranking[20].
        int64_t idx = -1;
        if (step != SQLITE_ROW) {
            ks_store_log(db);
            rc = -1;
        } else if (rows >= RANK_ROWS || take_integer(st, 0, rows, rows, &idx) != 0 ||
                   take_columns(st, 1, COLS(k_rank_cols), (uint8_t *)&ranking[rows], nullptr) != 0) {
            rc = -1;
            bad = 1;
        }
        if (rc != 0) break;
        rows++;
    }
    sqlite3_finalize(st);
    // The table ended early, say after 19 rows or none. That gives -1 and never 1, so a system row
    // without its ranking does not pass for nothing stored.
    if (rc == 0 && rows != RANK_ROWS) bad = 1;
    if (bad) return refused(path, "rank");
    return rc;
}

int write_ranking(sqlite3 *db, const RANK_DATA *ranking) {
    sqlite3_stmt *st = ks_store_prepare(db, k_rank_insert);
    if (!st) return -1;
    int rc = 0;
    for (int i = 0; i < RANK_ROWS && rc == 0; i++) {
        // One statement serves all twenty rows. After a step it must be reset before SQLite
        // accepts new bindings; on the first pass the reset does nothing.
        sqlite3_reset(st);
        if (sqlite3_bind_int64(st, 1, i) != SQLITE_OK) rc = bind_failed(db);
        if (rc == 0) rc = bind_columns(db, st, 2, COLS(k_rank_cols), (const uint8_t *)&ranking[i], nullptr);
        if (rc == 0) rc = ks_store_step_done(db, st);
    }
    sqlite3_finalize(st);
    return rc;
}

// One "INSERT OR REPLACE" of a record row; the key (when key >= 0) is the
// first parameter.
int write_record(sqlite3 *db, const char *sql, int key, const column *cols, int n, const void *rec,
                 const row_extra *x) {
    sqlite3_stmt *st = ks_store_prepare(db, sql);
    if (!st) return -1;
    int first = 1, rc = 0;
    // With a key the fields start at parameter 2. Without one the statement carries its id as a
    // literal and they start at 1.
    if (key >= 0) {
        if (sqlite3_bind_int64(st, 1, key) != SQLITE_OK) rc = bind_failed(db);
        first = 2;
    }
    if (rc == 0) rc = bind_columns(db, st, first, cols, n, (const uint8_t *)rec, x);
    if (rc == 0) rc = ks_store_step_done(db, st);
    sqlite3_finalize(st);
    return rc;
}

// Only the pairs up to the last one with a non-zero entry are stored.
size_t used_pairs(const _REPLAY_W *r) {
    // Scans back from the end, so zero pairs between used ones are kept and positions do not
    // shift. If the last non-zero entry on either side is at index 99, the result is 100 pairs, or
    // 400 bytes; an untouched buffer gives 0.
    size_t n = KEY_ENTRIES;
    while (n > 0 && r->io_unit.key_buff[0][n - 1] == 0 && r->io_unit.key_buff[1][n - 1] == 0) n--;
    return n;
}

// Returns a heap block the caller must free, or null when memory runs out. *size is set in both
// cases.
uint8_t *build_inputs(const _REPLAY_W *r, size_t *size) {
    size_t n = used_pairs(r);
    *size = 4 * n;
    // malloc(0) may return null, which would look like a lack of memory for a replay without
    // input, so at least one byte is asked for.
    uint8_t *blob = (uint8_t *)malloc(n ? 4 * n : 1);
    if (!blob) return nullptr;
    for (size_t k = 0; k < n; k++) {
        uint16_t a = r->io_unit.key_buff[0][k], b = r->io_unit.key_buff[1][k];
        // Written byte by byte, low byte first, so the blob's layout does not depend on the
        // machine's byte order and matches take_inputs.
        blob[4 * k] = (uint8_t)a;
        blob[4 * k + 1] = (uint8_t)(a >> 8);
        blob[4 * k + 2] = (uint8_t)b;
        blob[4 * k + 3] = (uint8_t)(b >> 8);
    }
    return blob;
}

// The slot's options row into a replay already read; none leaves them 0.
int read_replay_options(sqlite3 *db, const char *path, unsigned slot, _REPLAY_W *r) {
    int present = ks_store_has_table(db, "replay_options");
    // A missing table (0) is success here, with the option left at the zero read_record put there;
    // -1 passes on as the failure it is.
    if (present <= 0) return present;
    sqlite3_stmt *st = nullptr;
    int rc = query_row(db, k_replay_options_select, (int)slot, &st);
    // No row for the slot becomes 0. Passing the 1 on would tell the caller that the replay itself
    // is not stored.
    if (rc != 0) return rc == 1 ? 0 : -1;
    // Taken straight into the replay instead of through read_record, whose memset would erase
    // everything already read.
    rc = take_columns(st, 0, COLS(k_replay_options_cols), (uint8_t *)r, nullptr);
    sqlite3_finalize(st);
    return rc == 0 ? 0 : refused(path, "replay_options");
}

}  // namespace

// Answers 1 also when the file exists but has no system row, as after a write of directions or a
// replay alone. After -1 the record may be partly filled.
int ks_store_read_system(const char *path, _SAVE_W *out) {
    if (!path || !out) return -1;
    sqlite3 *db = nullptr;
    int rc = ks_store_read_open_part(path, k_game_sql, k_game_read_sql, &db);
    if (rc != 0) return rc;
    rc = read_record(db, path, "system", k_system_select, -1, COLS(k_system_cols), out, sizeof *out, nullptr);
    // The ranking lies inside *out, which read_record clears whole, so it can only be read after
    // the system row.
    if (rc == 0) rc = read_ranking(db, path, out->Ranking);
    sqlite3_close(db);
    return rc;
}

// The system row and the twenty rank rows share the transaction that ks_store_write_open began, so
// a failure in either leaves both as they were.
int ks_store_write_system(const char *path, const _SAVE_W *in) {
    if (!path || !in) return -1;
    sqlite3 *db = nullptr;
    if (ks_store_write_open(path, k_game_sql, &db) != 0) return -1;
    int rc = write_record(db, k_system_insert, -1, COLS(k_system_cols), in, nullptr);
    if (rc == 0) rc = write_ranking(db, in->Ranking);
    // Must be reached on every path once the opening succeeded: it commits or rolls back according
    // to rc and closes the connection.
    return ks_store_write_close(db, path, rc);
}

// Follows the same path as the system read with a single row: 1 when no directions were stored, -1
// when the row holds a wrong type, size or range.
int ks_store_read_directions(const char *path, SystemDir *out) {
    if (!path || !out) return -1;
    sqlite3 *db = nullptr;
    int rc = ks_store_read_open_part(path, k_game_sql, k_game_read_sql, &db);
    if (rc != 0) return rc;
    rc = read_record(db, path, "directions", k_directions_select, -1, COLS(k_directions_cols), out, sizeof *out,
                     nullptr);
    sqlite3_close(db);
    return rc;
}

int ks_store_write_directions(const char *path, const SystemDir *in) {
    if (!path || !in) return -1;
    sqlite3 *db = nullptr;
    if (ks_store_write_open(path, k_game_sql, &db) != 0) return -1;
    int rc = write_record(db, k_directions_insert, -1, COLS(k_directions_cols), in, nullptr);
    return ks_store_write_close(db, path, rc);
}

int ks_store_read_replay(const char *path, unsigned slot, _REPLAY_W *out, uint64_t *saved_at) {
    // The slot is checked while still unsigned. Cast to int, a huge value could turn negative,
    // which query_row and write_record take as having no key.
    if (!path || !out || slot >= KS_STORE_REPLAY_SLOTS) return -1;
    sqlite3 *db = nullptr;
    int rc = ks_store_read_open_part(path, k_game_sql, k_game_read_sql, &db);
    if (rc != 0) return rc;
    // The inputs are unpacked directly into the caller's record; x adds no buffer of its own.
    row_extra x = {0, nullptr, 0, out->io_unit.key_buff};
    rc = read_record(db, path, "replay", k_replay_select, (int)slot, COLS(k_replay_cols), out, sizeof *out, &x);
    if (rc == 0) rc = read_replay_options(db, path, slot, out);
    sqlite3_close(db);
    // Set only when the replay and its options were both accepted; otherwise the caller's value
    // stays.
    if (rc == 0 && saved_at) *saved_at = x.saved_at;
    return rc;
}

int ks_store_write_replay(const char *path, unsigned slot, const _REPLAY_W *in) {
    if (!path || !in || slot >= KS_STORE_REPLAY_SLOTS) return -1;
    row_extra x = {(uint64_t)time(nullptr), nullptr, 0, nullptr};
    // Built before the database is opened, so running out of memory neither starts a transaction
    // nor creates a file.
    uint8_t *blob = build_inputs(in, &x.inputs_size);
    if (!blob) return -1;
    x.inputs = blob;
    sqlite3 *db = nullptr;
    // Stands as the result when the opening fails, in which case there is no connection to close.
    int rc = -1;
    if (ks_store_write_open(path, k_game_sql, &db) == 0) {
        rc = write_record(db, k_replay_insert, (int)slot, COLS(k_replay_cols), in, &x);
        // The options row is replaced in the same transaction as the replay. Otherwise a slot
        // written over could pair the new replay with the guard_check of the old one.
        if (rc == 0)
            rc = write_record(db, k_replay_options_insert, (int)slot, COLS(k_replay_options_cols), in, nullptr);
        rc = ks_store_write_close(db, path, rc);
    }
    // x.inputs points into this block, so it is released only after the write has ended, whether
    // or not it succeeded.
    free(blob);
    return rc;
}
