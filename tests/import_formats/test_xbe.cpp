// The console executable: the sound banks cut out of it and its section image.
#include <gtest/gtest.h>

#include "fixtures/ks_fix_xbe.h"
#include "host/import/ks_xbe.h"
#include "support/ks_test_run.h"

namespace {
// Holds the paths the tests share. The sdbk folder and the image file do not exist at the start,
// so finding them later shows that the import made them.
struct XbeTest : ::testing::Test {
    std::string dir, xbe, banks, image;
    char err[256];
    void SetUp() override {
        dir = ks_test_temp_dir("xbe");
        xbe = dir + "/ksembr.xbe";
        banks = dir + "/sdbk";
        image = dir + "/image.bin";
        err[0] = 0;
    }
    void TearDown() override { ks_test_remove_tree(dir); }
    // Banks are numbered from 0 with two digits: bank 5 is "/05.sdbk" under the banks folder.
    std::string bank_file(int k) {
        char name[16];
        snprintf(name, sizeof name, "/%02d.sdbk", k);
        return banks + name;
    }
    // Writes x as the executable, replacing the one before, and cuts its banks. The write is
    // checked with EXPECT because gtest's ASSERT can stand only in functions returning void.
    int cut(const ks_fix_xbe &x) {
        EXPECT_EQ(ks_fix_xbe_write(xbe, x), 0);
        // Cleared so that a message from an earlier call cannot pass for this one's.
        err[0] = 0;
        return ks_xbe_sound_banks(xbe.c_str(), banks.c_str(), err, sizeof err);
    }
    // Like cut, but builds the section image. It leaves the banks folder alone.
    int image_of(const ks_fix_xbe &x) {
        EXPECT_EQ(ks_fix_xbe_write(xbe, x), 0);
        err[0] = 0;
        return ks_xbe_image(xbe.c_str(), image.c_str(), err, sizeof err);
    }
};

// The image of one section: the 24-byte head, then its bytes.
std::string section_bytes(const std::string &img) { return img.size() > 24 ? img.substr(24) : ""; }
}  // namespace

TEST_F(XbeTest, TheDiscsExecutableGivesAllBanksAndTheImage) {
    ASSERT_EQ(cut(ks_fix_disc_xbe()), 0) << err;
    // The 21 banks have the numbers 0 to 20, so a file for number 21 would be one too many.
    for (int k = 0; k < 21; k++) EXPECT_EQ(ks_fix_read_file(bank_file(k)), ks_fix_disc_bank(k)) << k;
    EXPECT_FALSE(ks_fix_exists(bank_file(21)));
    ASSERT_EQ(cut(ks_fix_disc_xbe()), 0) << err;  // an existing folder is fine
    ASSERT_EQ(ks_xbe_image(xbe.c_str(), image.c_str(), err, sizeof err), 0) << err;
    std::string img = ks_fix_read_file(image);
    // The 24-byte head and 256 bytes of the one section.
    EXPECT_EQ(img.size(), 280u);
    EXPECT_EQ(img, ks_fix_disc_image_bin());
}

TEST_F(XbeTest, TwentyBanksAreWrittenAndReported) {
    EXPECT_EQ(cut(ks_fix_disc_xbe(20)), -1);
    EXPECT_EQ(std::string(err), xbe + " has 20 of the game's 21 sound banks");
    // The count is judged after the cutting: the call fails, yet the twenty banks found stay on
    // disk.
    for (int k = 0; k < 20; k++) EXPECT_TRUE(ks_fix_exists(bank_file(k))) << k;
    EXPECT_FALSE(ks_fix_exists(bank_file(20)));
}

TEST_F(XbeTest, BlocksThatAreNotBanks) {
    // Bank 5 ("pl04") damaged one way each time: the other 20 are still cut.
    struct { const char *what; void (*spoil)(ks_fix_sdbk &); } cases[] = {
        {"one digit", [](ks_fix_sdbk &b) { b.name = "pl5"; }},
        {"above 19", [](ks_fix_sdbk &b) { b.name = "pl20"; }},
        {"capitals", [](ks_fix_sdbk &b) { b.name = "PL04"; }},
        {"three digits", [](ks_fix_sdbk &b) { b.name = "pl040"; }},
        {"second letter", [](ks_fix_sdbk &b) { b.name = "pk04"; }},
        {"first digit below 0", [](ks_fix_sdbk &b) { b.name = "pl/9"; }},
        {"second digit below 0", [](ks_fix_sdbk &b) { b.name = "pl0/"; }},
        {"second digit past 9", [](ks_fix_sdbk &b) { b.name = "pl0:"; }},
        {"system name and more", [](ks_fix_sdbk &b) { b.name = "SEX"; }},
        {"system name's second letter", [](ks_fix_sdbk &b) { b.name = "SF"; }},
        {"version 12", [](ks_fix_sdbk &b) { b.version = 12; }},
        {"word at 32", [](ks_fix_sdbk &b) { b.word32 = 1; }},
        {"length 55", [](ks_fix_sdbk &b) { b.length = 55; }},
        {"length 262145", [](ks_fix_sdbk &b) { b.length = 262145; }},
    };
    // Bank 0 is "SE" and banks 1 to 20 are "pl00" to "pl19", which makes "pl20" the first number
    // too high. The odd characters are the neighbours of the digits in ASCII: without a digit
    // check "pl0:" would work out as 10 and pass as another bank.
    for (const auto &c : cases) {
        // Files left by the previous row would otherwise satisfy or spoil the checks on banks 5
        // and 6.
        ks_test_remove_tree(banks);
        ks_fix_xbe x = ks_fix_disc_xbe();
        c.spoil(x.banks[5]);
        EXPECT_EQ(cut(x), -1) << c.what;
        EXPECT_EQ(std::string(err), xbe + " has 20 of the game's 21 sound banks") << c.what;
        EXPECT_FALSE(ks_fix_exists(bank_file(5))) << c.what;
        // Bank 6 shows that the search goes on after the block it passed over.
        EXPECT_TRUE(ks_fix_exists(bank_file(6))) << c.what;
    }
}

TEST_F(XbeTest, ABlockPastTheEndIsPassedOverForALaterOne) {
    ks_fix_xbe x = ks_fix_disc_xbe();
    x.size = 8192;
    // Longer than the whole 8192-byte file, so the block cannot fit wherever it starts.
    x.banks[5].length = 10000;  // runs past the end
    // A copy with the same name. At 0x1800 (6144) with 100 bytes it ends at 6244, inside the file,
    // and so it is the one that gets cut.
    ks_fix_sdbk later = x.banks[5];
    later.offset = 0x1800;
    later.length = 100;
    x.banks.push_back(later);
    // The block passed over does not count as a first bank 5, or this would fail as a bank held
    // twice.
    ASSERT_EQ(cut(x), 0) << err;
    EXPECT_EQ(ks_fix_read_file(bank_file(5)), ks_fix_xbe_bytes(x).substr(0x1800, 100));
}

TEST_F(XbeTest, ABankTwiceFailsAfterTheFirstWasWritten) {
    // One row for each form of name, numbered and "SE", as the message has to spell both.
    struct { int bank; const char *name; } cases[] = {{4, "pl03"}, {0, "SE"}};
    for (const auto &c : cases) {
        ks_test_remove_tree(banks);
        ks_fix_xbe x = ks_fix_disc_xbe();
        ks_fix_sdbk again = x.banks[(size_t)c.bank];
        again.offset = 0xC00;
        x.banks.push_back(again);
        EXPECT_EQ(cut(x), -1) << c.name;
        EXPECT_EQ(std::string(err), xbe + " holds sound bank " + c.name + " twice");
        // The file still has the first copy's bytes; the second is refused before it can overwrite
        // them.
        EXPECT_EQ(ks_fix_read_file(bank_file(c.bank)), ks_fix_disc_bank(c.bank)) << c.name;
    }
}

TEST_F(XbeTest, NotAnXbe) {
    // Sizes from 4096 to 0x4000000 bytes (64 MiB) pass, both ends included. The first two rows are
    // one byte outside, the third has the right size and a wrong magic.
    struct { uint64_t size; const char *magic; int ok; } cases[] = {
        {4095, "XBEH", 0}, {0x4000001, "XBEH", 0}, {4096, "XBEX", 0}, {4096, "XBEH", 1}, {0x4000000, "XBEH", 1},
    };
    for (const auto &c : cases) {
        ks_fix_xbe x = ks_fix_disc_xbe();
        x.size = c.size;
        x.magic = c.magic;
        int r = image_of(x);
        if (c.ok) {
            EXPECT_EQ(r, 0) << c.size << ": " << err;
        } else {
            EXPECT_EQ(r, -1) << c.size;
            EXPECT_EQ(std::string(err), xbe + " is not an XBE");
            // Removed so that the check below can show that a refused executable does not even get
            // an output folder.
            ks_test_remove_tree(banks);
            EXPECT_EQ(ks_xbe_sound_banks(xbe.c_str(), banks.c_str(), err, sizeof err), -1);
            EXPECT_EQ(std::string(err), xbe + " is not an XBE");
            EXPECT_FALSE(ks_fix_exists(banks));
        }
    }
    std::string none = dir + "/none.xbe";
    // A file that cannot be read is told apart from one that is not an XBE, and the message gives
    // the system's reason.
    EXPECT_EQ(ks_xbe_image(none.c_str(), image.c_str(), err, sizeof err), -1);
    EXPECT_EQ(std::string(err), "cannot read " + none + ": No such file or directory");
}

TEST_F(XbeTest, SectionHeadersMustBeThere) {
    // Headers are 56 bytes each and the file is loaded at 0x10000. The rows are no section, too
    // many, one header a byte short of room, a second header past the end, and an address below
    // the load address.
    struct { int64_t count; uint32_t header_addr; } cases[] = {
        {0, 0x10200}, {65, 0x10200}, {1, 0x10000 + 4096 - 55}, {2, 0x10000 + 4096 - 56}, {1, 0x0F000},
    };
    for (const auto &c : cases) {
        ks_fix_xbe x = ks_fix_disc_xbe();
        x.count = c.count;
        x.header_addr = c.header_addr;
        EXPECT_EQ(image_of(x), -1) << c.count << " " << c.header_addr;
        EXPECT_EQ(std::string(err), xbe + " has no sections");
        EXPECT_FALSE(ks_fix_exists(image));
    }
    // This passing case comes after the loop because it writes the image file that the loop
    // expects to be absent.
    ks_fix_xbe x = ks_fix_disc_xbe();
    x.header_addr = 0x10000 + 4096 - 56;  // the last header fits exactly
    EXPECT_EQ(image_of(x), 0) << err;
}

TEST_F(XbeTest, SectionBytesAndZeros) {
    // The unchanged executable serves as the expected data, since the rows alter just the fields
    // of the section's header and not the bytes from 0x400 on.
    std::string file = ks_fix_xbe_bytes(ks_fix_disc_xbe());
    // The image holds vsize bytes: longer file data is cut, shorter data is filled up with zeros.
    // 0xF00 + 0x100 ends exactly at the 4096-byte file's end. One byte further and the whole
    // section is zeros, not just its tail. In 32 bits 0xFFFFFF00 + 0x200 comes to 0x100, which
    // would look like an end inside the file.
    struct { uint32_t raw_addr, raw_size, vsize; std::string want; } cases[] = {
        {0x400, 0, 0x100, std::string(0x100, '\0')},
        {0x400, 0x200, 0x100, file.substr(0x400, 0x100)},
        {0x400, 0x80, 0x100, file.substr(0x400, 0x80) + std::string(0x80, '\0')},
        {0xF00, 0x100, 0x100, file.substr(0xF00, 0x100)},
        {0xF01, 0x100, 0x100, std::string(0x100, '\0')},        // runs past the end
        {0xFFFFFF00u, 0x200, 0x100, std::string(0x100, '\0')},  // wraps 32 bits
    };
    for (const auto &c : cases) {
        ks_fix_xbe x = ks_fix_disc_xbe();
        x.sections[0].raw_addr = c.raw_addr;
        x.sections[0].raw_size = c.raw_size;
        x.sections[0].vsize = c.vsize;
        ASSERT_EQ(image_of(x), 0) << err;
        EXPECT_EQ(section_bytes(ks_fix_read_file(image)), c.want) << std::hex << c.raw_addr << " " << c.raw_size;
    }
}

TEST_F(XbeTest, SectionsTooLargeForAnImageAreRefused) {
    ks_fix_xbe x = ks_fix_disc_xbe();
    // 48 MiB here and 16 MiB and a byte in the second section: each is below 64 MiB, so the limit
    // has to be applied to the sum.
    x.sections[0].vsize = 0x3000000;
    ks_fix_xbe_section second;
    second.vaddr = 0x4000000;
    second.vsize = 0x1000001;  // 64 MiB and one byte in all
    x.sections.push_back(second);
    EXPECT_EQ(image_of(x), -1);
    EXPECT_EQ(std::string(err), xbe + " has sections too large for an image");
    EXPECT_FALSE(ks_fix_exists(image));

    // Two sections: entries, then each one's bytes right after the previous.
    x.sections[0].vsize = 0x10;
    x.sections[1].vsize = 0x20;
    ASSERT_EQ(image_of(x), 0) << err;
    std::string img = ks_fix_read_file(image);
    // 8 bytes of magic and a 4-byte count, two entries of 12 bytes, then 0x10 + 0x20 bytes of
    // sections: 84 in all.
    ASSERT_EQ(img.size(), 12u + 24 + 0x30);
    std::string head = img.substr(0, 36);
    // The length is given because the magic ends in a zero byte, which a plain C string would
    // drop.
    std::string want = std::string("KSEIMG1\0", 8);
    ks_fix_put32(want, 8, 2);
    // The count, then address, size and file offset for each section. The first one's bytes start
    // at 36, right after the entries, and the second's at 36 + 16 = 52.
    ks_fix_put32(want, 12, 0x11000);
    ks_fix_put32(want, 16, 0x10);
    ks_fix_put32(want, 20, 36);
    ks_fix_put32(want, 24, 0x4000000);
    ks_fix_put32(want, 28, 0x20);
    ks_fix_put32(want, 32, 36 + 0x10);
    EXPECT_EQ(head, want);
}

TEST_F(XbeTest, OutputThatCannotBeWritten) {
    // A plain file stands where the banks folder should go.
    ASSERT_EQ(ks_fix_write_file(banks, "a file in the way"), 0);
    EXPECT_EQ(cut(ks_fix_disc_xbe()), -1);
    EXPECT_EQ(std::string(err), "cannot create " + banks + ": Not a directory");
    // Missing parent folders are not created for the image. The executable it reads is the one cut
    // wrote above.
    std::string bad_image = dir + "/no/such/image.bin";
    EXPECT_EQ(ks_xbe_image(xbe.c_str(), bad_image.c_str(), err, sizeof err), -1);
    EXPECT_EQ(std::string(err), "cannot write " + bad_image + ": No such file or directory");
}
