// Command lists shared between the list sets of the fighters.
#pragma once
#include "types.h"

// Common commands of slots 0-15.
extern const s16 cmd_com_00[], cmd_com_01[], cmd_com_02[], cmd_com_03[];
extern const s16 cmd_com_04[], cmd_com_05[], cmd_com_06[], cmd_com_07[];
extern const s16 cmd_com_08[], cmd_com_09[], cmd_com_10[], cmd_com_11[];
extern const s16 cmd_com_12[], cmd_com_13[], cmd_com_14[], cmd_com_15[];
// Fighter 1's commands; `cmd_pl01_22` is the alternative set's slot 22.
extern const s16 cmd_pl01_20[], cmd_pl01_21[], cmd_pl01_22[];
extern const s16 cmd_pl01_28[], cmd_pl01_29[], cmd_pl01_30[], cmd_pl01_31[];
extern const s16 cmd_pl01_32[], cmd_pl01_33[];
// A present slot without a command: one step that never completes.
extern const s16 cmd_no_command[];
// Quarter-circle back.
extern const s16 cmd_qcb[];
