// Opening rules and transactions of the SQLite stores. A store file is
// trusted only after SQLite's integrity check, a known user_version and a
// schema of nothing but tables and indexes; a file that fails any of them is
// reported and never written, so nothing the player kept is lost to a write
// over a file we do not understand. The file may come from anywhere (a copied
// save folder), so its schema never runs code: the stores make no views or
// triggers, and a planted one (an endless view in place of a table, a trigger
// doing its own writes) marks the file as foreign.
#include "store/ks_store_db.h"

#include <stdio.h>
#include <string.h>

#include "ks_sys.h"

enum { BUSY_TIMEOUT_MS = 2000 };

static void log_message(sqlite3 *db) { fprintf(stderr, "save: %s\n", sqlite3_errmsg(db)); }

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

// user_version: 0 never written by the store, 1 written, anything else
// damaged. -1 when it cannot be read.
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

int open_db(const char *path, sqlite3 **out, int create) {
    *out = nullptr;
    int existed = !ks_sys_path_missing(path);
    if (!existed && !create) return 1;  // a read never makes a file
    sqlite3 *db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (existed ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(path, &db, flags, nullptr) != SQLITE_OK) {
        fprintf(stderr, "save: %s: %s\n", path, db ? sqlite3_errmsg(db) : "open failed");
        return close_fail(db);
    }
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    if (harden(db) != 0) return close_fail(db);
    if (ks_store_exec(db, "PRAGMA journal_mode=DELETE") != 0) return close_fail(db);
    if (ks_store_exec(db, "PRAGMA synchronous=FULL") != 0) return close_fail(db);
    if (existed) {
        int busy = 0;
        if (!db_sound(db, &busy)) {
            if (busy) log_message(db);
            else fprintf(stderr, "save: %s is damaged; not loaded\n", path);
            return close_fail(db);
        }
        int plain = schema_plain(db);
        if (plain < 0) return close_fail(db);
        if (!plain) {
            fprintf(stderr, "save: %s is damaged; not loaded\n", path);
            return close_fail(db);
        }
    }
    int64_t version = -1;
    if (read_version(db, &version) != 0) return close_fail(db);
    if (version != 0 && version != 1) {
        fprintf(stderr, "save: %s is damaged; not loaded\n", path);
        return close_fail(db);
    }
    if (version == 0 && !create) {
        sqlite3_close(db);
        return 1;
    }
    if (version == 0 && ks_store_exec(db, "PRAGMA user_version=1") != 0) return close_fail(db);
    *out = db;
    return 0;
}

int ks_store_read_open(const char *path, const char *schema, sqlite3 **db) {
    int rc = open_db(path, db, 0);
    if (rc != 0) return rc;
    if (ks_store_exec(*db, schema) == 0) return 0;
    sqlite3_close(*db);
    *db = nullptr;
    return -1;
}

int ks_store_write_open(const char *path, const char *schema, sqlite3 **db) {
    if (open_db(path, db, 1) != 0) return -1;
    if (ks_store_exec(*db, schema) == 0 && ks_store_exec(*db, "BEGIN IMMEDIATE") == 0) return 0;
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
