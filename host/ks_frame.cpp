// One host frame.
#include "ks_frame.h"

#include "ks_sections.h"

uint32_t ks_port_frame KS_PORT_BSS;
