// Values of the menus chosen for this edition.
#include "menu.h"

// The short confirmation vibration of the button page: the shortest request
// of the vibration table that moves the motors (full strength for about
// twenty frames); request 1 is shorter but holds the idle setting only.
const s16 Menu_Vib_Request = 3;
