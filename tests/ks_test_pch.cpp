// The source the test framework's precompiled header is built beside.
#include <gtest/gtest.h>
