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
KS_PENDING f32 PrioBase[128];
// The wave-bank buffers of the colour-file loader: host-only, like their owner's.
#include "host/ks_sections.h"
KS_PENDING KS_PORT_BSS u8 D_00B84200[818384];
KS_PENDING KS_PORT_BSS u8 D_007C5CE0[767744];
KS_PENDING KS_PORT_BSS u8 D_00881400[1347776];
KS_PENDING KS_PORT_BSS u8 D_009CA4C0[2 * COLOR_FILE_SIDE_WAVE_BANK];
KS_PENDING u16 ColorRAM[512][64];

#include "ks_retail.h"

// Texture caches: no select-screen group is in memory at start.
KS_PENDING uint8_t omSelObjNowOnMemoryType = 255;

// Calls whose owners are not built yet.
#include "MTRANS.h"
#include "texcash.h"

KS_PENDING void make_texcash_work(s16 ix) {}
// The loaders leave a request waiting until their owners are built.
KS_PENDING void q_ldreq_texture_group(struct REQ *req) {}
KS_PENDING void q_ldreq_color_data(struct REQ *req) {}
// Done bits and texture kinds by side, as the load queue relies on them.
KS_PENDING u8 lpr_wrdata[3] = {0x03, 0xC0, 0x3C};
KS_PENDING u8 lpt_seldat[4] = {3, 4, 5, 0};
KS_PENDING void init_texcash_1st(void) {}
KS_PENDING void Init_texgrplds_work(void) {}
KS_PENDING void purge_texcash_work(s16 ix) {}
KS_PENDING void purge_texture_group(u8 grp) {}
KS_PENDING void purge_player_texture(s16 id) {}
KS_PENDING void checkSelObjFileLoaded(void) {}
KS_PENDING s32 setup_VOSK_exsa_obj(void) { return -1; }
KS_PENDING s32 sort_push_request(struct WORK *wk) { return 0; }
KS_PENDING s32 sort_push_request4(struct WORK *wk) { return 0; }
KS_PENDING void shadow_drawing(struct WORK *wk, s16 base_y) {}
#include "Source/Common/ppg.h"
#include "Source/Game/color_ram.h"
#include "Source/Game/sound.h"
#include "VelSDK/common/flPAD.h"

KS_PENDING void palCreateGhost(void) {}
KS_PENDING void palCopyGhostDC(s32 ofs, s32 cnt, u16 *data) {}
KS_PENDING void palUpdateGhostDC(void) {}

#include "Source/Game/bgm.h"
#include "Source/Game/njdp2d.h"
#include "Source/Game/seqs.h"

KS_PENDING void appSetupTempPriority(void) {}
KS_PENDING void seqsBeforeProcess(void) {}
KS_PENDING void seqsAfterProcess(void) {}

#include "Source/Game/ldreq.h"
#include "Source/Game/ramcnt.h"

// The chip buffer's size is fixed: 1024 chip records.
KS_PENDING u32 seqsGetUseMemorySize(void) { return 0xD000; }
KS_PENDING void seqsInitialize(void *adrs) {}
KS_PENDING void appSetupBasePriority(void) {}


#include "Source/Game/MTRANS.h"
#include "Source/Game/bgm.h"
KS_PENDING void Init_load_on_memory_data(void) {}

// The colour files that the sound start-up loads.
KS_PENDING void load_any_color(u16 ix, u8 kokey) {}
