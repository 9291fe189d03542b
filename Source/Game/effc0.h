// Effect C0: the stun mark over a stunned fighter.
#pragma once
#include "EFFECT.h"

s32 effect_C0_init(PLW *wk);
