// Weak stand-ins for the rollback and network play (subsystem 11) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "net/ks_net.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"

