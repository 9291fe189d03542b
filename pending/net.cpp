// Weak stand-ins for the rollback and network play (subsystem 11) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "net/ks_net.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"

KS_PENDING void ks_net_page_text(const char *text) {}
// Without network play the page is closed.
KS_PENDING int ks_net_page(int flag) { return 0; }
