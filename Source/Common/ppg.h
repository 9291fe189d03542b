// PPG resource containers.
#pragma once

// Marks every game texture and palette object free (start-up).
void ppgWorkInitializeApprication(void);
// Fills the texture conversion table (start-up).
void ppgMakeConvTableTexDC(void);
