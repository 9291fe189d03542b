// Weak stand-ins for the host platform (subsystem 1) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "ks_frame.h"
#include "ks_port.h"

KS_PENDING void ks_frame(void) {}
KS_PENDING void ks_game_frame(void) {}
KS_PENDING void ks_port_restart(void) {}
