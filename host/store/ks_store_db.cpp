// Opening rules and transactions of the SQLite stores. A store file is
// trusted only after SQLite's integrity check, a known user_version and a
// schema of nothing but tables and indexes; a file that fails any of them is
// reported and never written, so nothing the player kept is lost to a write
// over a file we do not understand. The file may come from anywhere (a copied
// save folder), so its schema never runs code: the stores make no views or
// triggers, and a planted one (an endless view in place of a table, a trigger
// doing its own writes) marks the file as foreign.
#include "store/ks_store_db.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "ks_sections.h"
#include "ks_sys.h"

enum { BUSY_TIMEOUT_MS = 2000 };

// The settings file is "config/host.sqlite"; every other store file holds
// saves.
static bool is_saves_file(const char *path) {
    const char *slash = path ? strrchr(path, '/') : nullptr;
    const char *name = slash ? slash + 1 : path ? path : "";
    return strcmp(name, "host.sqlite") != 0;
}

static void log_message(sqlite3 *db) { fprintf(stderr, "save: %s\n", sqlite3_errmsg(db)); }

void ks_store_log(sqlite3 *db) { log_message(db); }

int ks_store_exec(sqlite3 *db, const char *sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return 0;
    log_message(db);
    return -1;
}

sqlite3_stmt *ks_store_prepare(sqlite3 *db, const char *sql) {
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && st) return st;
    log_message(db);
    sqlite3_finalize(st);
    return nullptr;
}

int ks_store_step_done(sqlite3 *db, sqlite3_stmt *st) {
    if (sqlite3_step(st) == SQLITE_DONE) return 0;
    log_message(db);
    return -1;
}

// The first row of the integrity check must be exactly "ok". On a damaged
// file the check often fails with an error instead; that is damage too.
// A file held by another process is busy, not damaged: 0 with *busy set.
static int db_sound(sqlite3 *db, int *busy) {
    *busy = 0;
    sqlite3_stmt *st = nullptr;
    int prep = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (prep != SQLITE_OK) {
        *busy = prep == SQLITE_BUSY || prep == SQLITE_LOCKED;
        sqlite3_finalize(st);
        return 0;
    }
    int sound = 0;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char *text = sqlite3_column_text(st, 0);
        sound = text && strcmp((const char *)text, "ok") == 0;
    } else {
        *busy = rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
    }
    sqlite3_finalize(st);
    return sound;
}

// user_version: 0 never written by the store, 1 written, above 1 written by
// a newer version of the program, below 0 damaged. -1 when it cannot be read.
static int read_version(sqlite3 *db, int64_t *version) {
    sqlite3_stmt *st = ks_store_prepare(db, "PRAGMA user_version");
    if (!st) return -1;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_INTEGER) {
        *version = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return 0;
    }
    if (rc != SQLITE_ROW) log_message(db);
    sqlite3_finalize(st);
    return -1;
}

// 1 when the schema holds only what the stores make: tables and their
// indexes. -1 when the schema cannot be read.
static int schema_plain(sqlite3 *db) {
    sqlite3_stmt *st =
        ks_store_prepare(db, "SELECT COUNT(*) FROM sqlite_schema WHERE type NOT IN ('table', 'index')");
    if (!st) return -1;
    int rc = sqlite3_step(st);
    int plain = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) == 0 : -1;
    if (rc != SQLITE_ROW) log_message(db);
    sqlite3_finalize(st);
    return plain;
}

// A file's own schema must not run SQL of its choosing on our connection:
// defensive mode refuses writes that could corrupt the file through special
// pragmas and shadow tables, and an untrusted schema keeps functions with side
// effects out of whatever views and triggers remain.
static int harden(sqlite3 *db) {
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK) {
        log_message(db);
        return -1;
    }
    return ks_store_exec(db, "PRAGMA trusted_schema=OFF");
}

static int close_fail(sqlite3 *db) {
    sqlite3_close(db);
    return -1;
}

// What a file the store wrote holds: its schema made on a scratch database
// in memory. Null when it cannot be made.
static sqlite3 *expected_schema(const char *schema) {
    sqlite3 *mem = nullptr;
    if (sqlite3_open_v2(":memory:", &mem, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
        sqlite3_exec(mem, schema, nullptr, nullptr, nullptr) == SQLITE_OK)
        return mem;
    sqlite3_close(mem);
    fprintf(stderr, "save: the store's schema cannot be read\n");
    return nullptr;
}

static int same_text(sqlite3_stmt *a, sqlite3_stmt *b, int col) {
    const unsigned char *x = sqlite3_column_text(a, col), *y = sqlite3_column_text(b, col);
    return x && y && strcmp((const char *)x, (const char *)y) == 0;
}

// 1 when the table has the same columns in the file as in the store's schema
// (names, declared types, NOT NULL and key places, in order), 0 when not, -1
// when they cannot be read. A table of ours by name alone may be another
// program's: writing our rows beside it would change a file we do not know.
static int same_columns(sqlite3 *db, sqlite3 *want, const char *table) {
    const char *sql = "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid";
    sqlite3_stmt *have = ks_store_prepare(db, sql), *made = ks_store_prepare(want, sql);
    int same = have && made && sqlite3_bind_text(have, 1, table, -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                       sqlite3_bind_text(made, 1, table, -1, SQLITE_TRANSIENT) == SQLITE_OK
                   ? 1
                   : -1;
    while (same == 1) {
        int rc = sqlite3_step(have), rm = sqlite3_step(made);
        if (rc == SQLITE_DONE && rm == SQLITE_DONE) break;
        if ((rc != SQLITE_ROW && rc != SQLITE_DONE) || (rm != SQLITE_ROW && rm != SQLITE_DONE)) {
            log_message(rc != SQLITE_ROW && rc != SQLITE_DONE ? db : want);
            same = -1;
        } else if (rc != rm || !same_text(have, made, 0) || !same_text(have, made, 1) ||
                   sqlite3_column_int64(have, 2) != sqlite3_column_int64(made, 2) ||
                   sqlite3_column_int64(have, 3) != sqlite3_column_int64(made, 3)) {
            same = 0;
        }
    }
    sqlite3_finalize(have);
    sqlite3_finalize(made);
    return same;
}

// 1 when the schema makes an object of this type and name; -1 on failure.
static int schema_makes(sqlite3 *want, const char *type, const char *name) {
    sqlite3_stmt *st = ks_store_prepare(want, "SELECT COUNT(*) FROM sqlite_schema WHERE type=?1 AND name=?2");
    if (!st) return -1;
    int made = sqlite3_bind_text(st, 1, type, -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                       sqlite3_bind_text(st, 2, name, -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                       sqlite3_step(st) == SQLITE_ROW
                   ? sqlite3_column_int64(st, 0) > 0
                   : -1;
    sqlite3_finalize(st);
    return made;
}

int ks_store_has_table(sqlite3 *db, const char *table) { return schema_makes(db, "table", table); }

// 1 when the file is empty (never written: no schema at all) or ours
// (written: every table and index in it is one the schema makes, every table
// with the schema's columns); 0 for a file of some other program; -1 when its
// schema cannot be read.
static int objects_ours(sqlite3 *db, sqlite3 *want, int64_t version) {
    sqlite3_stmt *st =
        ks_store_prepare(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!st) return -1;
    int ours = 1, rc;
    while (ours == 1 && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const char *type = (const char *)sqlite3_column_text(st, 0), *name = (const char *)sqlite3_column_text(st, 1);
        if (version == 0 || !type || !name) ours = 0;
        else ours = schema_makes(want, type, name);
        if (ours == 1 && strcmp(type, "table") == 0) ours = same_columns(db, want, name);
    }
    if (ours == 1 && rc != SQLITE_DONE) {
        log_message(db);
        ours = -1;
    }
    sqlite3_finalize(st);
    return ours;
}

static int file_is_ours(sqlite3 *db, const char *schema, int64_t version) {
    sqlite3 *want = expected_schema(schema);
    if (!want) return -1;
    int ours = objects_ours(db, want, version);
    sqlite3_close(want);
    return ours;
}

// A damaged file's own message, unless the caller keeps it aside and says so
// itself (*damaged set either way).
static int refuse_damaged(const char *path, int quiet, int *damaged) {
    *damaged = 1;
    if (!quiet) fprintf(stderr, "save: %s is damaged; not loaded\n", path);
    return -1;
}

// The connection's pragmas; on a file that is no database they fail with
// SQLite's "not a database" or "malformed", which is damage.
static int set_pragmas(sqlite3 *db, const char *path, int existed, int quiet, int *damaged) {
    static const char *const k_pragmas[2] = {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"};
    for (const char *sql : k_pragmas) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) continue;
        int code = sqlite3_errcode(db);
        if (existed && (code == SQLITE_NOTADB || code == SQLITE_CORRUPT)) return refuse_damaged(path, quiet, damaged);
        log_message(db);
        return -1;
    }
    return 0;
}

enum { ASIDE_MAX = 1000, ASIDE_PATH_SIZE = 4352 };

// The name SQLite is given: the store's folder resolved (a data or settings
// folder the player keeps elsewhere behind a link stays in use), then the
// file's own name. SQLite opens it refusing a link anywhere in that name, so
// a link exchanged for the file after the checks below leads nowhere; it opens
// the journal and write-ahead log beside it without following a link either.
static const char *sqlite_name(const char *path, char *buf, size_t size) {
    const char *slash = strrchr(path, '/');
    if (!slash || slash == path || (size_t)(slash - path) >= size) return path;
    char folder[ASIDE_PATH_SIZE];
    if ((size_t)(slash - path) >= sizeof folder) return path;
    memcpy(folder, path, (size_t)(slash - path));
    folder[slash - path] = 0;
    char real[ASIDE_PATH_SIZE];
    if (ks_sys_realpath(folder, real, sizeof real) != 0) return path;
    int len = snprintf(buf, size, "%s%s", real, slash);
    return len < 0 || (size_t)len >= size ? path : buf;
}

// Openings refused because a newer version of the program wrote the file:
// the port's message lines tell the player, each time one is refused.
static int s_saves_newer KS_PORT_BSS;
static int s_settings_newer KS_PORT_BSS;

int ks_saves_newer(void) { return s_saves_newer; }
int ks_settings_newer(void) { return s_settings_newer; }

static void count_newer(const char *path) {
    if (is_saves_file(path)) s_saves_newer++;
    else s_settings_newer++;
}

// One opening; *damaged set when the file was refused as damaged (quiet:
// without the damaged line).
static int open_once(const char *path, const char *schema, sqlite3 **out, int64_t *version_out, int create,
                     int quiet, int *damaged) {
    *out = nullptr;
    *damaged = 0;
    int existed = !ks_sys_path_missing(path);
    if (!existed && !create) return 1;  // a read never makes a file
    sqlite3 *db = nullptr;
    char name[ASIDE_PATH_SIZE];
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | (existed ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(sqlite_name(path, name, sizeof name), &db, flags, nullptr) != SQLITE_OK) {
        if (db && sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK)
            fprintf(stderr, "save: %s is a link; left as it is\n", path);
        else fprintf(stderr, "save: %s: %s\n", path, db ? sqlite3_errmsg(db) : "open failed");
        return close_fail(db);
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if (harden(db) != 0) return close_fail(db);
    if (set_pragmas(db, path, existed, quiet, damaged) != 0) return close_fail(db);
    if (existed) {
        int busy = 0;
        if (!db_sound(db, &busy)) {
            if (busy) log_message(db);
            else refuse_damaged(path, quiet, damaged);
            return close_fail(db);
        }
        int plain = schema_plain(db);
        if (plain < 0) return close_fail(db);
        if (!plain) {
            refuse_damaged(path, quiet, damaged);
            return close_fail(db);
        }
    }
    int64_t version = -1;
    if (read_version(db, &version) != 0) return close_fail(db);
    if (version > 1) {
        // A later version of this program may have changed what its tables
        // mean: the file is that version's, neither read nor written here.
        fprintf(stderr, "save: %s was written by a newer version of this program; left as it is\n", path);
        count_newer(path);
        return close_fail(db);
    }
    if (version != 0 && version != 1) {
        refuse_damaged(path, quiet, damaged);
        return close_fail(db);
    }
    int ours = file_is_ours(db, schema, version);
    if (ours < 0) return close_fail(db);
    if (!ours) {
        fprintf(stderr, "save: %s was not written by this program; left as it is\n", path);
        return close_fail(db);
    }
    if (version == 0 && !create) {
        sqlite3_close(db);
        return 1;
    }
    *version_out = version;
    *out = db;
    return 0;
}

// Damaged save files met this session, kept aside or left where they are:
// the port's message lines tell the player.
static int s_saves_aside KS_PORT_BSS;
static int s_saves_left KS_PORT_BSS;

int ks_saves_kept_aside(void) { return s_saves_aside; }
int ks_saves_damaged_left(void) { return s_saves_left; }

// Moves a damaged store file to the first free "<path>.damaged-N" (never
// over an earlier one): 0 with one line naming both, -1 with the damaged
// line and the reason.
static int keep_aside(const char *path) {
    char to[ASIDE_PATH_SIZE];
    for (int n = 1; n <= ASIDE_MAX; n++) {
        int len = snprintf(to, sizeof to, "%s.damaged-%d", path, n);
        if (len < 0 || len >= (int)sizeof to) break;
        if (ks_sys_rename_new(path, to) == 0) {
            fprintf(stderr, "save: %s is damaged: kept as %s; a new one is made\n", path, to);
            return 0;
        }
        int e = ks_sys_errno();
        if (e != EEXIST) {
            fprintf(stderr, "save: %s is damaged; not loaded (it cannot be kept aside: %s)\n", path,
                    ks_sys_error_text(e));
            return -1;
        }
    }
    fprintf(stderr, "save: %s is damaged; not loaded\n", path);
    return -1;
}

// A fresh, written store file in place of one kept aside.
static int make_fresh(const char *path, const char *schema) {
    sqlite3 *db = nullptr;
    if (ks_store_write_open(path, schema, &db) != 0) return -1;
    return ks_store_write_close(db, path, 0);
}

// What stands at the store's name, or at its journal's, must be a regular
// file or nothing. A link would have SQLite open, or make, a database
// wherever it points, outside the program's folder, dangling or not; a fifo
// as the journal would hold the program in SQLite's first read of it for
// ever. Anything else there is said and the store is left as it is: 1.
static int not_plain(const char *path, const char *name) {
    ks_sys_file_info info;
    if (ks_sys_lstat(name, &info) != 0 || info.kind == KS_SYS_KIND_FILE) return 0;
    const char *what = ks_sys_refusal_text(info.kind);
    if (strcmp(path, name) == 0) fprintf(stderr, "save: %s %s; left as it is\n", path, what);
    else fprintf(stderr, "save: %s %s; %s is left as it is\n", name, what, path);
    return 1;
}

static int store_names_plain(const char *path) {
    char journal[ASIDE_PATH_SIZE];
    if (not_plain(path, path)) return 0;
    int len = snprintf(journal, sizeof journal, "%s-journal", path);
    return len >= 0 && len < (int)sizeof journal && !not_plain(path, journal);
}

// A damaged file is kept aside whole, byte for byte, and replaced by a fresh
// one: left in place it would refuse every later write, so nothing would ever
// be kept again. What it held stays in the file set aside for the player.
int open_db(const char *path, const char *schema, sqlite3 **out, int64_t *version_out, int create) {
    *out = nullptr;
    if (!store_names_plain(path)) return -1;
    int saves = is_saves_file(path), damaged = 0;
    int r = open_once(path, schema, out, version_out, create, 1, &damaged);
    if (!damaged) return r;
    if (keep_aside(path) != 0) {
        s_saves_left += saves;
        return r;
    }
    s_saves_aside += saves;
    if (!create) return make_fresh(path, schema) == 0 ? 1 : -1;
    return open_once(path, schema, out, version_out, create, 0, &damaged);
}

int ks_store_read_open(const char *path, const char *schema, sqlite3 **db) {
    return ks_store_read_open_part(path, schema, schema, db);
}

int ks_store_read_open_part(const char *path, const char *schema, const char *made_on_read, sqlite3 **db) {
    int64_t version = 0;
    int rc = open_db(path, schema, db, &version, 0);
    if (rc != 0) return rc;
    if (ks_store_exec(*db, made_on_read) == 0) return 0;
    sqlite3_close(*db);
    *db = nullptr;
    return -1;
}

// The schema and the written mark go into the same transaction as the
// first write: a write that fails leaves the file as it was.
int ks_store_write_open(const char *path, const char *schema, sqlite3 **db) {
    int64_t version = 0;
    if (open_db(path, schema, db, &version, 1) != 0) return -1;
    if (ks_store_exec(*db, "BEGIN IMMEDIATE") == 0 && ks_store_exec(*db, schema) == 0 &&
        (version == 1 || ks_store_exec(*db, "PRAGMA user_version=1") == 0))
        return 0;
    sqlite3_exec(*db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(*db);
    *db = nullptr;
    return -1;
}

// After some failures SQLite has already ended the transaction itself (a
// read-only file rejects the first write statement); the ROLLBACK then finds
// none, which is no second failure.
static void roll_back(sqlite3 *db) {
    if (sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    const char *msg = sqlite3_errmsg(db);
    if (!strstr(msg, "no transaction is active")) log_message(db);
}

int ks_store_write_close(sqlite3 *db, const char *path, int rc) {
    if (rc == 0 && ks_store_exec(db, "COMMIT") == 0) {
        sqlite3_close(db);
        return 0;
    }
    roll_back(db);
    sqlite3_close(db);
    fprintf(stderr, "save: writing %s failed\n", path);
    return -1;
}
