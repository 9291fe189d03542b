// Weak stand-ins for the saves, settings and port menus (subsystem 12) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

#include "store/ks_language.h"
#include "store/ks_menu_ext.h"
#include "store/ks_save.h"
#include "store/ks_replay_page.h"
#include "store/ks_sysmsg.h"

// Until the replay page is built the player leaves it at once.
KS_PENDING int ks_replay_page(int opening, int save) { return -1; }

KS_PENDING void ks_menu_ext_init(void) {}
KS_PENDING void ks_menu_ext_frame(void) {}
KS_PENDING void ks_button_images_draw(void) {}

// Game globals of the saves, settings and port menus, zero until their owners define them.
#include "host/store/ks_buttons.h"
#include "host/store/ks_replay_page.h"
KS_PENDING uint32_t D_007A9AA8;
KS_PENDING uint8_t D_007AA5EF;

KS_PENDING void xb_PrintSetAttr(int32_t attr) {}
KS_PENDING void xb_PrintSetScale(float scale) {}
KS_PENDING void xb_PrintSetColor(int32_t colour1, int32_t colour2) {}
KS_PENDING void xb_PrintSetPos(int32_t x, int32_t y) {}
KS_PENDING int32_t xb_PrintString(const char *format, ...) { return 0; }

#include "host/store/ks_buttons.h"
KS_PENDING void xb_QueueButtonImage(struct Sprite *sprite, uint32_t colour) {}

KS_PENDING void xb_DrawSystemMessage(int32_t n, int32_t x, int32_t y, int32_t priority) {}
KS_PENDING void xb_ResetDeviceOneBackBuffer(void) {}
KS_PENDING void xb_LoadExitScreen(void) {}
KS_PENDING void xb_ApplyDisplaySize(void) {}
KS_PENDING void xb_DrawExitScreen(void) {}
KS_PENDING void xb_DrawButtonImages(void) {}
KS_PENDING void xb_EndFrame(int32_t n) {}
