// The opening rules and transaction steps shared by the two stores.
#pragma once
#include <sqlite3.h>
#include <stdint.h>

// Opens a store file: 0 with an open, sound connection and its
// user_version (1 written, 0 never written: empty, only when create is 1);
// 1 (only when reading, create 0) when the file is missing or was never
// written; -1 with no connection after logging why. A write (create 1) makes
// a missing file. A file of another program (schema objects that the
// store's schema does not make, its tables with other columns, or any at all
// in a never-written file), one written by a newer version of the program
// (user_version above 1), and anything but a regular file at the path or at
// its journal's ("-journal": a link, dangling or not, a folder, a fifo) are
// neither read nor written; the last is said in one line (SQLite itself
// refuses a link swapped in at the name after that check). A damaged file is
// kept aside byte for byte as "<path>.damaged-N" (the first N free) and a
// fresh file takes its place, so a read finds nothing stored and a write
// lands in the fresh file; one that cannot be moved stays where it is,
// neither read nor written.
int open_db(const char *path, const char *schema, sqlite3 **db, int64_t *version, int create);
// How many damaged save files (settings files not counted) this session
// kept aside, and how many it had to leave where they were.
int ks_saves_kept_aside(void);
int ks_saves_damaged_left(void);
// How many openings of a save file, and of the settings file, this session
// refused because a newer version of the program wrote it.
int ks_saves_newer(void);
int ks_settings_newer(void);

// Logs SQLite's last message for the connection as "save: PATH: ..." (or
// "settings: ..." for the settings file).
void ks_store_log(sqlite3 *db);

// Runs constant SQL; 0, or -1 after logging SQLite's message.
int ks_store_exec(sqlite3 *db, const char *sql);
// Steps a statement that returns no row; 0, or -1 after logging the message.
int ks_store_step_done(sqlite3 *db, sqlite3_stmt *st);
// Prepares constant SQL; null after logging the message.
sqlite3_stmt *ks_store_prepare(sqlite3 *db, const char *sql);

// Opens for reading and runs the creation script: 0 with the connection, or
// 1 / -1 with none.
int ks_store_read_open(const char *path, const char *schema, sqlite3 **db);
// The same, but the read runs only `made_on_read` (a part of `schema`): the
// tables the schema makes beyond it came later and are made by the first
// write, so a file from before them (read-only or not) still reads; the
// reader finds out whether they are there.
int ks_store_read_open_part(const char *path, const char *schema, const char *made_on_read, sqlite3 **db);
// 1 when the file holds the table, 0 when not, -1 when that cannot be read.
int ks_store_has_table(sqlite3 *db, const char *table);
// Opens for writing, then "BEGIN IMMEDIATE", the creation script and the
// written mark: 0 with the connection inside the transaction, or -1 with none.
int ks_store_write_open(const char *path, const char *schema, sqlite3 **db);
// Ends a write: when rc is 0 commits; otherwise, or when the commit fails,
// rolls back and logs "save: writing %s failed" ("settings:" for the
// settings file). Always closes. 0 or -1.
int ks_store_write_close(sqlite3 *db, const char *path, int rc);
