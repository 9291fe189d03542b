// The game database, data/save/game.sqlite beside the program: the option and
// ranking record, the system directions and ten replay slots. The store moves
// whole records and checks every stored value against its field's type when
// reading; it neither computes nor checks the records' own `sum` fields, and
// it never decides whether it may write.
//
// Results as in ks_store.h: 0 done, 1 nothing stored, -1 error; writes 0 or
// -1. The caller passes the database's full path; a null path or record, or a
// slot above 9, is an error before anything is opened. A failed read may leave
// the record partly filled: keep it only on 0.
#pragma once
#include <stdint.h>

#include "SYS_sub.h"

enum { KS_STORE_REPLAY_SLOTS = 10 };

int ks_store_read_system(const char *path, _SAVE_W *out);
int ks_store_write_system(const char *path, const _SAVE_W *in);
int ks_store_read_directions(const char *path, SystemDir *out);
int ks_store_write_directions(const char *path, const SystemDir *in);
// saved_at, when not null, receives the slot's time of writing (seconds
// since 1970, UTC).
int ks_store_read_replay(const char *path, unsigned slot, _REPLAY_W *out, uint64_t *saved_at);
int ks_store_write_replay(const char *path, unsigned slot, const _REPLAY_W *in);
