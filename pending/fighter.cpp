// Weak stand-ins for the fighter engine (subsystem 4) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// The fighter engine's answers to the CPU's step primitives: target-combo
// inputs and the reach of a normal button.
#include "Com_Sub.h"

// Fighter calls of the game modes.
#include "Source/Game/PLCNT.h"
#include "Source/Game/HITCHECK.h"

// Game globals of the fighter engine, zero until their owners define them.
#include "CHARID.h"
#include "PLS02.h"
#include "PLCNT.h"
#include "PLMAIN.h"
#include "CMD_MAIN.h"
#include "HITCHECK.h"
#include "PLPDM.h"
#include "PLS03.h"
#include "appear.h"
#include "PLPAT09.h"

// Calls whose owners are not built yet.
#include "CHARID.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"

#include "HITCHECK.h"

#include "Source/Game/CHARID.h"
#include "PLCNT2.h"

#include "Source/Game/PLMAIN.h"
KS_PENDING u8 paring_ctr_ori[2];
KS_PENDING u8 win_pause_go;
#include "PLS03.h"



// Attack routines whose owners are not built yet.
#include "PLS00.h"
#include "PLPNM.h"
#include "PLPAT00.h"
#include "PLPAT01.h"
#include "PLPAT02.h"
#include "PLPAT03.h"
#include "PLPAT04.h"
#include "PLPAT05.h"
#include "PLPAT06.h"
#include "PLPAT07.h"
#include "PLPAT08.h"
#include "PLPAT09.h"
#include "PLPAT10.h"
#include "PLPAT11.h"
#include "PLPAT12.h"
#include "PLPAT13.h"
#include "plpat14.h"
#include "plpat16.h"
#include "plpat17.h"
#include "plpat18.h"
#include "plpat19.h"
#include "plpat20.h"

// The state routines and the input stage not built yet.
#include "PLPCA.h"
