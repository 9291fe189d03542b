// Recording fakes of the CPU control's step primitives and the per-side CPU
// globals the reaction scripts touch, for tests that build the interpreter
// and the tables from source.
#pragma once
#include <functional>
#include <vector>
#include "PLCNT.h"
#include "com_step.h"
#include "prim_info.h"

// One argument as the primitive received it: value, signedness, width.
struct FakeArg {
    long long value;
    bool is_signed;
    int bytes;
};
// One call: primitive number (-1 for End_Pattern), side and arguments.
struct FakeCall {
    int primitive;
    int side;
    std::vector<FakeArg> args;
};

extern std::vector<FakeCall> fake_log;
// Run after each call is logged; it plays the primitive's effect on the CPU
// globals (finish, branch, abort, second pass). Empty: the call does nothing.
extern std::function<void(PLW *wk, const FakeCall &call)> fake_effect;
void fake_reset(void);

