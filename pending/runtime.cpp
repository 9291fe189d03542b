// Weak stand-ins for the game runtime (subsystem 3) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the game runtime, zero until their owners define them.
#include "TASK.h"
#include "PAUSE.h"
#include "Init.h"
#include "RESET.h"
#include "CALDIR.h"
#include "OBJPOS.h"
#include "sound.h"
#include "seqs.h"
#include "color_ram.h"
// The wave-bank buffers of the colour-file loader: host-only, like their owner's.
#include "host/ks_sections.h"
KS_PENDING KS_PORT_BSS u8 D_00B84200[818384];
KS_PENDING KS_PORT_BSS u8 D_007C5CE0[767744];
KS_PENDING KS_PORT_BSS u8 D_00881400[1347776];
KS_PENDING KS_PORT_BSS u8 D_009CA4C0[2 * COLOR_FILE_SIDE_WAVE_BANK];
KS_PENDING u16 ColorRAM[512][64];

#include "ks_retail.h"

// Calls whose owners are not built yet.
#include "MTRANS.h"
#include "texcash.h"

// The loaders leave a request waiting until their owners are built.
KS_PENDING void q_ldreq_color_data(struct REQ *req) {}
#include "Source/Common/ppg.h"
#include "Source/Game/color_ram.h"
#include "Source/Game/sound.h"
#include "VelSDK/common/flPAD.h"

KS_PENDING void palCreateGhost(void) {}
KS_PENDING void palCopyGhostDC(s32 ofs, s32 cnt, u16 *data) {}
KS_PENDING void palUpdateGhostDC(void) {}
// No ghost palette until colour RAM is built: caches then draw without one.
KS_PENDING struct Palette *palGetChunkGhostDC(void) { return 0; }
KS_PENDING struct Palette *palGetChunkGhostQTX(void) { return 0; }
KS_PENDING void push_color_trans_req(s16 from_col, s16 to_col) {}

#include "Source/Game/bgm.h"
#include "Source/Game/njdp2d.h"
#include "Source/Game/seqs.h"


#include "Source/Game/ldreq.h"
#include "Source/Game/ramcnt.h"

#include "Source/Game/MTRANS.h"
#include "Source/Game/bgm.h"

// The colour files that the sound start-up loads.
KS_PENDING void load_any_color(u16 ix, u8 kokey) {}
