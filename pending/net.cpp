// Weak stand-ins for the rollback and network play (subsystem 11) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "net/ks_net.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"

KS_PENDING int ks_net_active(void) { return 0; }
KS_PENDING int ks_net_waiting(void) { return 0; }
KS_PENDING void ks_net_tick(void) {}
KS_PENDING void ks_net_env(void) {}
KS_PENDING void ks_net_page_text(const char *text) {}
KS_PENDING void ks_net_quit(void) {}
KS_PENDING int ks_net_resim(void) { return 0; }
KS_PENDING int ks_net_pads(struct pad_record *pads, int n) { return 0; }
// Without network play the page is closed.
KS_PENDING int ks_net_page(int flag) { return 0; }
KS_PENDING int ks_net_settings(struct _SAVE_W *save, struct SystemDir *dir) { return 0; }
KS_PENDING const char *ks_net_banner(void) { return nullptr; }
