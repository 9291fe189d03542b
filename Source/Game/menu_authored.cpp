// Values of the menus chosen for this edition.
#include "menu.h"

// The short confirmation vibration of the button page: the shortest request
// of the vibration table.
const s16 Menu_Vib_Request = 1;
