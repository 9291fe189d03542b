// Round management: the state machine of a battle from stage set-up to the
// match end, the difficulty clock, win records, battle music and the bonus
// games.
#include "Manage.h"
