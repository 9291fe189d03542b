// The start-up load request: whether the stored options and directions are
// to be loaded on the next eligible frame.
#include "store/ks_save.h"

#include "ks_sections.h"

// Host-only: no state restore or rollback may change whether the load ran.
static KS_PORT_BSS uint8_t s_startup_done;

void ks_save_restart(void) { s_startup_done = 0; }

// Taken before any of the load's work, so that one request loads once even
// when the work gives up early.
int ks_save_startup_gate(void) {
    if (s_startup_done) return 0;
    s_startup_done = 1;
    return 1;
}
