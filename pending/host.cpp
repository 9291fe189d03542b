// Weak stand-ins for the host platform (subsystem 1) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the host, zero until their owners define them.
#include "host/ks_system.h"
#include "host/ks_input.h"

#include "ks_jobs.h"
#include "ks_se.h"
#include "ks_sound.h"
#include "ks_system.h"
#include "ks_video.h"
#include "render/ks_render_state.h"


#include "ks_files.h"
#include "ks_input.h"
#include "render/ks_gfx.h"

#include "render/ks_render_state.h"

