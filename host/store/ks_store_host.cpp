// The host settings database: the window row, the key bindings and the named
// settings, in config/host.sqlite beside the program.
#include "store/ks_store.h"

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "ks_port.h"
#include "ks_sections.h"
#include "ks_sys.h"
#include "store/ks_store_db.h"

// Keeps three SQLite tables behind calls that open the database, run one job and close it again,
// so no connection or statement outlives a call. Reads pass on the opening result when it is not
// 0, then check the row before reporting 0. Writes check their arguments, open, bind and step,
// then hand the result so far to ks_store_write_close, whose answer goes through counted(). The
// failure count is the one piece of state kept between calls.
enum {
    WINDOW_MIN_WIDTH = 320,
    WINDOW_MIN_HEIGHT = 240,
    WINDOW_MAX_SIDE = 100000,
    KEY_ROWS_MAX = 100000,
};

// Writes refused this session (a read-only folder, a full disk, a file that
// cannot be replaced): the port's message line tells the player once.
static int s_unsaved KS_PORT_BSS;

// Nothing here resets the count, so it covers the whole run. Calls refused for bad arguments are
// not in it.
int ks_settings_unsaved(void) { return s_unsaved; }

// Passes a write's result on, counting a failure.
static int counted(int rc) {
    if (rc != 0) s_unsaved++;
    return rc;
}

// The same schema text goes to the read and the write opening. CHECK (id = 1) holds the window
// table to a single row, and the primary keys give each key or setting name one row. IF NOT EXISTS
// leaves an existing table as it is, so a column added here would not reach older files.
static const char k_host_sql[] =
    "CREATE TABLE IF NOT EXISTS window (id INTEGER PRIMARY KEY CHECK (id = 1), mode TEXT NOT NULL, "
    "width INTEGER NOT NULL, height INTEGER NOT NULL, aspect TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS key (name TEXT PRIMARY KEY, scancode TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS setting (name TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Both buffers must hold KS_STORE_PATH_SIZE bytes. A path that does not fit gives -1 with *err
// still 0; a nonzero *err comes from ks_sys_need_dir alone.
int ks_store_config_path(const char *dir, char *folder, char *file, int *err) {
    if (err) *err = 0;
    if (!dir || !folder || !file) return -1;
    int n = snprintf(folder, KS_STORE_PATH_SIZE, "%s/config", dir);
    // snprintf returns the length it wanted without the terminator, so a result equal to the
    // buffer size already means a cut path.
    if (n < 0 || n >= KS_STORE_PATH_SIZE) return -1;
    n = snprintf(file, KS_STORE_PATH_SIZE, "%s/config/host.sqlite", dir);
    if (n < 0 || n >= KS_STORE_PATH_SIZE) return -1;
    int made = ks_sys_need_dir(folder);
    if (made != 0) {
        if (err) *err = made;
        s_unsaved++;  // nothing can be written without the folder
        return -1;
    }
    return 0;
}

int ks_store_host_path(char *folder, char *file, int *err) {
    char dir[KS_STORE_PATH_SIZE];
    // Cleared here as well because a ks_exe_dir failure returns before ks_store_config_path can do
    // it.
    if (err) *err = 0;
    if (ks_exe_dir(dir, sizeof dir) != 0) return -1;
    return ks_store_config_path(dir, folder, file, err);
}

// Copies column col as text when it is non-empty and shorter than size.
static int take_text(sqlite3_stmt *st, int col, char *buf, size_t size) {
    // The text is fetched before its length: sqlite3_column_text may convert the value, and the
    // byte count must describe the converted form.
    const unsigned char *text = sqlite3_column_text(st, col);
    size_t len = (size_t)sqlite3_column_bytes(st, col);
    if (!text || len == 0 || len >= size) return -1;
    memcpy(buf, text, len);
    buf[len] = 0;
    return 0;
}

// The type test comes first because SQLite would turn text such as "wide" into 0 and 640.5 into
// 640. The range is tested in 64 bits, before the cast to int could drop high bits.
static int take_side(sqlite3_stmt *st, int col, int lo, int *out) {
    if (sqlite3_column_type(st, col) != SQLITE_INTEGER) return -1;
    int64_t v = sqlite3_column_int64(st, col);
    if (v < lo || v > WINDOW_MAX_SIDE) return -1;
    *out = (int)v;
    return 0;
}

// Runs a one-row query whose parameters are already bound: 0 on a row, 1
// on none, -1 on failure (logged).
static int step_row(sqlite3 *db, sqlite3_stmt *st) {
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) return 0;
    if (rc == SQLITE_DONE) return 1;
    ks_store_log(db);
    return -1;
}

// On -1 some outputs may already be overwritten, since the columns are taken in turn and the first
// bad one ends the chain.
int ks_store_read_window(const char *path, char *mode, size_t mode_size, int *width, int *height,
                         char *aspect, size_t aspect_size) {
    // Two bytes are the least that can hold one character and its terminator, and take_text
    // refuses empty text.
    if (!path || !mode || !width || !height || !aspect || mode_size < 2 || aspect_size < 2) return -1;
    sqlite3 *db = nullptr;
    int rc = ks_store_read_open(path, k_host_sql, &db);
    if (rc != 0) return rc;
    sqlite3_stmt *st = ks_store_prepare(db, "SELECT mode, width, height, aspect FROM window WHERE id=1");
    rc = st ? step_row(db, st) : -1;
    if (rc == 0 && (take_text(st, 0, mode, mode_size) != 0 || take_side(st, 1, WINDOW_MIN_WIDTH, width) != 0 ||
                    take_side(st, 2, WINDOW_MIN_HEIGHT, height) != 0 ||
                    take_text(st, 3, aspect, aspect_size) != 0))
        rc = -1;
    // The statement goes before the connection, as sqlite3_close refuses to close while one is
    // outstanding. Finalizing null does nothing, so a failed prepare can share this path.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rc;
}

// SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's string need not outlive the
// call; -1 reads up to the terminator.
static int bind_text(sqlite3 *db, sqlite3_stmt *st, int idx, const char *text) {
    if (sqlite3_bind_text(st, idx, text, -1, SQLITE_TRANSIENT) == SQLITE_OK) return 0;
    ks_store_log(db);
    return -1;
}

static int bind_int(sqlite3 *db, sqlite3_stmt *st, int idx, int64_t v) {
    if (sqlite3_bind_int64(st, idx, v) == SQLITE_OK) return 0;
    ks_store_log(db);
    return -1;
}

// The size limits match those of ks_store_read_window, so a stored width or height passes its
// check later. Row id 1 is replaced each time.
int ks_store_write_window(const char *path, const char *mode, int width, int height, const char *aspect) {
    if (!path || !mode || !*mode || !aspect || !*aspect) return -1;
    if (width < WINDOW_MIN_WIDTH || width > WINDOW_MAX_SIDE) return -1;
    if (height < WINDOW_MIN_HEIGHT || height > WINDOW_MAX_SIDE) return -1;
    sqlite3 *db = nullptr;
    if (ks_store_write_open(path, k_host_sql, &db) != 0) return counted(-1);
    sqlite3_stmt *st =
        ks_store_prepare(db, "INSERT OR REPLACE INTO window (id, mode, width, height, aspect) VALUES (1, ?, ?, ?, ?)");
    int rc = st ? 0 : -1;
    if (rc == 0 && (bind_text(db, st, 1, mode) != 0 || bind_int(db, st, 2, width) != 0 ||
                    bind_int(db, st, 3, height) != 0 || bind_text(db, st, 4, aspect) != 0))
        rc = -1;
    if (rc == 0) rc = ks_store_step_done(db, st);
    sqlite3_finalize(st);
    // Reached after a failed prepare, bind or step too, so the opened database is handed over with
    // the error instead of being left open.
    return counted(ks_store_write_close(db, path, rc));
}

// Rows of the key table: more than the store ever writes is a foreign file.
static int count_keys(sqlite3 *db, int64_t *count) {
    sqlite3_stmt *st = ks_store_prepare(db, "SELECT COUNT(*) FROM key");
    int rc = st ? step_row(db, st) : -1;
    if (rc == 0) *count = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return rc == 0 ? 0 : -1;
}

static int look_up_key(sqlite3 *db, sqlite3_stmt *st, const char *name, char *slot) {
    if (!name) return -1;
    // A statement that has returned a row must be reset before SQLite accepts a new binding, and
    // this one serves every name in turn.
    sqlite3_reset(st);
    if (bind_text(db, st, 1, name) != 0) return -1;
    int rc = step_row(db, st);
    if (rc != 0) return rc == 1 ? 0 : -1;  // no row: the slot stays empty
    const unsigned char *text = sqlite3_column_text(st, 0);
    size_t len = (size_t)sqlite3_column_bytes(st, 0);
    // Empty text is accepted here, unlike in take_text, and looks the same to the caller as a
    // missing row.
    if (!text || len >= KS_STORE_KEY_SIZE) return -1;
    memcpy(slot, text, len);
    slot[len] = 0;
    return 0;
}

// Each slot answers the name at the same index. An empty table returns 1 with the slots untouched;
// a table with rows but none of these names returns 0 with every slot empty.
int ks_store_read_keys(const char *path, const char *const *names, char (*slots)[KS_STORE_KEY_SIZE], int count) {
    if (!path || !names || !slots || count < 0) return -1;
    sqlite3 *db = nullptr;
    int rc = ks_store_read_open(path, k_host_sql, &db);
    if (rc != 0) return rc;
    int64_t rows = 0;
    rc = count_keys(db, &rows);
    if (rc == 0 && rows > KEY_ROWS_MAX) rc = -1;
    if (rc == 0 && rows == 0) rc = 1;
    sqlite3_stmt *st = rc == 0 ? ks_store_prepare(db, "SELECT scancode FROM key WHERE name=?") : nullptr;
    if (rc == 0 && !st) rc = -1;
    if (rc == 0) {
        // All slots are cleared before the first lookup, so a failure midway leaves no stale text
        // in the later ones.
        for (int i = 0; i < count; i++) slots[i][0] = 0;
        for (int i = 0; i < count && rc == 0; i++) rc = look_up_key(db, st, names[i], slots[i]);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rc;
}

// Replaces the whole table, so a binding left out of names is deleted. Names must be unique: a
// plain INSERT fails on a repeated primary key. A count of 0 empties the table, which
// ks_store_read_keys then reports as 1.
int ks_store_write_keys(const char *path, const char *const *names, const char *const *scancodes, int count) {
    if (!path || !names || !scancodes || count < 0) return -1;
    for (int i = 0; i < count; i++)
        if (!names[i] || !scancodes[i]) return -1;
    sqlite3 *db = nullptr;
    if (ks_store_write_open(path, k_host_sql, &db) != 0) return counted(-1);
    int rc = ks_store_exec(db, "DELETE FROM key");
    sqlite3_stmt *st = rc == 0 ? ks_store_prepare(db, "INSERT INTO key (name, scancode) VALUES (?, ?)") : nullptr;
    if (rc == 0 && !st) rc = -1;
    for (int i = 0; i < count && rc == 0; i++) {
        sqlite3_reset(st);
        if (bind_text(db, st, 1, names[i]) != 0 || bind_text(db, st, 2, scancodes[i]) != 0) rc = -1;
        else rc = ks_store_step_done(db, st);
    }
    sqlite3_finalize(st);
    return counted(ks_store_write_close(db, path, rc));
}

// A value too long for buf is cut, not refused: with size 4, "window" comes back as "win" and the
// result is still 0. An empty value also gives 0, which tells it from a missing name, 1.
int ks_store_read_setting(const char *path, const char *name, char *buf, size_t size) {
    if (!path || !name || !buf || size == 0) return -1;
    sqlite3 *db = nullptr;
    int rc = ks_store_read_open(path, k_host_sql, &db);
    if (rc != 0) return rc;
    sqlite3_stmt *st = ks_store_prepare(db, "SELECT value FROM setting WHERE name=?");
    rc = st ? bind_text(db, st, 1, name) : -1;
    if (rc == 0) rc = step_row(db, st);
    if (rc == 0) {
        const unsigned char *text = sqlite3_column_text(st, 0);
        size_t len = text ? (size_t)sqlite3_column_bytes(st, 0) : 0;
        if (len > size - 1) len = size - 1;
        if (len) memcpy(buf, text, len);
        buf[len] = 0;
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rc;
}

int ks_store_write_setting(const char *path, const char *name, const char *value) {
    if (!path || !name || !value) return -1;
    sqlite3 *db = nullptr;
    if (ks_store_write_open(path, k_host_sql, &db) != 0) return counted(-1);
    sqlite3_stmt *st = ks_store_prepare(db, "INSERT OR REPLACE INTO setting (name, value) VALUES (?, ?)");
    int rc = st ? 0 : -1;
    if (rc == 0 && (bind_text(db, st, 1, name) != 0 || bind_text(db, st, 2, value) != 0)) rc = -1;
    if (rc == 0) rc = ks_store_step_done(db, st);
    sqlite3_finalize(st);
    return counted(ks_store_write_close(db, path, rc));
}

int ks_setting_read(const char *name, char *buf, size_t size) {
    char folder[KS_STORE_PATH_SIZE], file[KS_STORE_PATH_SIZE];
    if (!name || !buf || size == 0) return -1;
    if (ks_store_host_path(folder, file, nullptr) != 0) return -1;
    return ks_store_read_setting(file, name, buf, size);
}

// A folder failure is already counted in ks_store_config_path, so counting it here again would
// double it.
int ks_setting_write(const char *name, const char *value) {
    char folder[KS_STORE_PATH_SIZE], file[KS_STORE_PATH_SIZE];
    if (!name || !value) return -1;
    if (ks_store_host_path(folder, file, nullptr) != 0) return -1;
    return ks_store_write_setting(file, name, value);
}
