// The boot task and the country-dependent difficulty value.
#pragma once

// CC_Value from Difficult_V_Data: its first entry when Country is 1, else its
// second. Called at boot and again when a network game changes the country.
void Setup_Difficult_V(void);
