// The fixture of the port's pages: a program folder, the bridge's fakes and
// the drawing and input fakes, all as in a fresh process.
#pragma once
#include "page_fakes.h"
#include "save_test.h"

class PageTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        page_fakes_reset();
    }
};
