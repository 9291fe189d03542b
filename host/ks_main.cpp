// The program's entry.
#include "ks_port.h"

int main(int argc, char **argv) { return ks_port_main(argc, argv); }
