// Weak stand-ins for the host platform (subsystem 1) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the host, zero until their owners define them.
#include "host/ks_system.h"
#include "host/ks_input.h"
KS_PENDING uint8_t Country;
KS_PENDING uint32_t Interrupt_Timer;
KS_PENDING float Screen_Zoom_X, Screen_Zoom_Y;
KS_PENDING float SA_Zoom_X, SA_Zoom_Y;
KS_PENDING float Frame_Zoom_X, Frame_Zoom_Y;
KS_PENDING uint8_t Screen_PAL;
KS_PENDING uint16_t p1sw_buff, p2sw_buff, p3sw_buff, p4sw_buff;
KS_PENDING uint16_t p1sw_0, p2sw_0, p3sw_0, p4sw_0;
KS_PENDING uint16_t p1sw_1, p2sw_1, p3sw_1, p4sw_1;
KS_PENDING uint16_t PLsw[2][2];
KS_PENDING uint8_t Interface_Type[2];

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

