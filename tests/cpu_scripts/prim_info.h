// Names, parameter types and parameter names of the CPU scripts' step
// primitives, as tests read the step records.
#pragma once
#include "com_step.h"

// Name, parameter types and parameter names of each step primitive.
struct PrimInfo {
    int primitive;
    const char *name;
    const char *types;
    const char *params;
};
extern const PrimInfo prim_info[CS_PRIMITIVES];
// Index of the parameter with this name in the primitive, or -1.
int prim_param(int primitive, const char *name);
int prim_arity(int primitive);
