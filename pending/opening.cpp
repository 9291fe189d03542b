// Weak stand-ins for the opening, attract and endings (subsystem 8) until their real
// definitions are written. Each answers as its callers rely on (0, -1 or
// nothing). The change that writes a real function deletes its stand-in here.
#include "pending/pending.h"

// Game globals of the opening, attract and endings, zero until their owners define them.
#include "OPENING.h"
#include "DEMO.h"
#include "ENDING.h"

// Opening, title, demo and ending screens: without them each is over at once.
#include "Source/Game/DEMO.h"
#include "Source/Game/OPENING.h"
#include "Source/Game/ENDING.h"
KS_PENDING s8 Demo_Type;
KS_PENDING s8 Get_Demo_Index;
