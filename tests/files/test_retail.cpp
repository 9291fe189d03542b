// The console image window: sections, gaps, the one live game byte, broken
// images and the fallback to the program's own tables.
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "fixtures/ks_fix_image.h"
#include "ks_retail.h"
#include "support/ks_test_run.h"

static std::string fill(size_t n, uint8_t first) {
    std::string s(n, 0);
    for (size_t i = 0; i < n; i++) s[i] = (char)(first + i);
    return s;
}

struct RetailImage : testing::Test {
    std::string dir, path;
    void SetUp() override {
        dir = ks_test_temp_dir("retail");
        path = dir + "/image.bin";
    }
    void TearDown() override { ks_test_remove_tree(dir); }
    void load(const ks_fix_image &img) {
        ASSERT_EQ(ks_fix_image_write(path, img), 0);
        ks_retail_load_path(path.c_str());
    }
    std::string window(uint32_t address, int32_t off = 0) {
        static const uint8_t own[64] = {0};
        const void *w = xb_retail_or(own, address, off);
        EXPECT_NE(w, (const void *)(own + off));
        return std::string((const char *)w, 32);
    }
};

TEST_F(RetailImage, SectionsGapsAndTheLiveByte) {
    ks_fix_image img;
    img.sections = {
        {0x10000, fill(16, 0xA0)},
        {0x10010, fill(40, 0x10)},  // right after the first
        {0x20000, fill(16, 0xC0)},  // nothing after it
        {0x333080, std::string(64, (char)0xEE)},
    };
    load(img);
    EXPECT_EQ(ks_retail_image_ok(), 1);
    std::string zeros(32, 0);
    EXPECT_EQ(window(0x50000), zeros);
    EXPECT_EQ(window(0x1000C), fill(4, 0xAC) + fill(28, 0x10));
    EXPECT_EQ(window(0x10000, 12), fill(4, 0xAC) + fill(28, 0x10));
    EXPECT_EQ(window(0x2000C), fill(4, 0xCC) + std::string(28, 0));
    EXPECT_EQ(window(0x20010, -4), fill(4, 0xCC) + std::string(28, 0));

    // 0x3330A4 is a game variable, read at the time of the call.
    for (uint8_t v : {255, 7, 0}) {
        omSelObjNowOnMemoryType = v;
        std::string want(32, (char)0xEE);
        want[4] = (char)v;
        EXPECT_EQ(window(0x3330A0), want) << (int)v;
    }
    omSelObjNowOnMemoryType = 255;
}

TEST_F(RetailImage, EntryTableLimits) {
    // Only the count's low byte counts: 0x102 takes two of three sections.
    ks_fix_image img;
    img.count = 0x102;
    img.sections = {{0x1000, fill(8, 1)}, {0x2000, fill(8, 1)}, {0x3000, fill(8, 1)}};
    load(img);
    EXPECT_EQ(window(0x2000)[0], 1);
    EXPECT_EQ(window(0x3000)[0], 0);

    // At most 64 entries.
    ks_fix_image many;
    for (uint32_t k = 0; k < 70; k++) many.sections.push_back({0x1000 * (k + 1), std::string(1, 9)});
    load(many);
    EXPECT_EQ(window(0x1000 * 64)[0], 9);
    EXPECT_EQ(window(0x1000 * 65)[0], 0);

    // Entries whose bytes pass the file's end never match, also when the
    // 32-bit sum of offset and length would wrap into the file.
    ks_fix_image broken;
    broken.sections = {
        {0x5000, fill(8, 1), 0x100},                      // length past the end
        {0x6000, fill(8, 1), 0x20, 0xFFFFFFF0},           // offset + length wraps to 0x10
        {0x7000, fill(8, 0x41)},
    };
    load(broken);
    EXPECT_EQ(window(0x5000), std::string(32, 0));
    EXPECT_EQ(window(0x6000), std::string(32, 0));
    EXPECT_EQ(window(0x7000).substr(0, 8), fill(8, 0x41));

    // The table itself must lie in the file: a count beyond it stops there.
    ks_fix_image cut;
    cut.count = 5;
    cut.sections = {{0x8000, fill(4, 0x61)}};
    load(cut);
    EXPECT_EQ(window(0x8000).substr(0, 4), fill(4, 0x61));
}

TEST_F(RetailImage, NoImageMeansOwnMemory) {
    struct { const char *what; std::string bytes; int write; std::string log; } cases[] = {
        {"missing", "", 0,
         "retail: no " + path + " (import the disc again): tables read past their ends read our own memory\n"},
        {"bad magic", std::string("KSEIMG2\0\1\0\0\0", 12) + std::string(40, 1), 1,
         "retail: " + path + " is not an image\n"},
        {"eleven bytes", std::string("KSEIMG1\0\0\0\0", 11), 1, ""},
    };
    for (auto &c : cases) {
        remove(path.c_str());
        if (c.write) {
            FILE *f = fopen(path.c_str(), "wb");
            fwrite(c.bytes.data(), 1, c.bytes.size(), f);
            fclose(f);
        }
        testing::internal::CaptureStderr();
        ks_retail_load_path(path.c_str());
        static const uint8_t own[40] = {1, 2, 3};
        EXPECT_EQ(xb_retail_or(own, 0x10000, 2), (const void *)(own + 2)) << c.what;
        EXPECT_EQ(xb_retail_or(own, 0x3330A4, 0), (const void *)own) << c.what;
        EXPECT_EQ(ks_retail_image_ok(), 0) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.log) << c.what;
    }
}
