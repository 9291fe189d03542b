// Command input: each frame a fighter's switch word becomes the normalised
// words, edges, hold counters and flags that input tests read, and then the
// fighter's 56 command slots run their step programs against it.
#include "CMD_MAIN.h"

WORK_CP wcp[2];
T_PL_LVR t_pl_lvr[2];
WAZA_WORK waza_work[2][CMD_SLOTS];

PLW *cmd_pl;
s16 cmd_id;
T_PL_LVR *chk_pl;
