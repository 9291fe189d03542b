// Weak stand-ins for the saves, settings and port menus (subsystem 12) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
// (Every function of the subsystem is built; nothing stands in for it now.)
#include "pending/pending.h"
