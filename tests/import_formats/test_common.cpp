// The import's shared path join and message rule, and the synthetic disc's
// folder and image shapes that the import tests build on.
#include <gtest/gtest.h>
#include <string.h>

#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_disc.h"
#include "fixtures/ks_fix_xbe.h"
#include "host/import/ks_import_common.h"
#include "host/import/ks_xdvdfs.h"
#include "support/ks_test_run.h"

TEST(ImportCommon, JoinsWithOneSeparator) {
    // With its separator this folder makes 4095 characters, which with the terminator fill the
    // 4096-byte buffer exactly. One more character is one too many, so the last row fails.
    std::string folder_4094(4094, 'f');
    // A separator goes in unless the folder is empty or already ends in a slash or backslash. An
    // empty rel still gets the separator.
    struct { std::string folder, rel; int ok; std::string want; } cases[] = {
        {"data", "afs/x", 1, "data/afs/x"},
        {"data/", "x", 1, "data/x"},
        {"C:\\game\\", "x", 1, "C:\\game\\x"},
        {"/", "x", 1, "/x"},
        {"", "x", 1, "x"},
        {folder_4094, "", 1, folder_4094 + "/"},
        {folder_4094, "x", 0, ""},
    };
    for (const auto &c : cases) {
        // The buffer starts as junk so that the failing row proves a refused join empties it.
        char out[4096] = "junk";
        EXPECT_EQ(ks_import_join(out, sizeof out, c.folder.c_str(), c.rel.c_str()), c.ok ? 0 : -1) << c.folder;
        EXPECT_EQ(std::string(out), c.want);
    }
    // "abc/defg" is 8 characters and needs 9 bytes with its terminator, one more than there is.
    char small[8];
    EXPECT_EQ(ks_import_join(small, sizeof small, "abc", "defg"), -1);  // does not fit the buffer
    EXPECT_STREQ(small, "");
}

TEST(ImportCommon, MessagesAreCutToFit) {
    // Six bytes hold five characters and the terminator, so "cannot open a" comes back as "canno",
    // with no gap mark.
    char buf[6] = "xxxxx";
    EXPECT_EQ(ks_import_fail(buf, sizeof buf, "cannot open %s", "a"), -1);
    EXPECT_STREQ(buf, "canno");
    // Without a buffer, or with one of size 0, there is nowhere to write, and the result is still
    // -1.
    EXPECT_EQ(ks_import_fail(nullptr, 10, "x"), -1);
    EXPECT_EQ(ks_import_fail(buf, 0, "x"), -1);
}

// A message too long for its buffer keeps its end, where the reason is, and
// its beginning; the cut splits no UTF-8 character, also where the path is
// Japanese. Messages longer than the stack's room are whole before the cut.
TEST(ImportCommon, LongMessagesKeepTheirReason) {
    const std::string jp = "\xe3\x83\x95\xe3\x82\xa9\xe3\x83\xb3\xe3\x83\x88";  // four 3-byte characters
    // The second part is 60 bytes of 3-byte characters, so a cut at an arbitrary byte can fall
    // inside a character; the first part is plain ASCII.
    for (const std::string &part : {std::string(250, 'd'), jp + jp + jp + jp + jp}) {
        // The shortest path here is 5 + 10 * 61 = 615 bytes, already more than err holds; the
        // longest is 5 + 200 * 251 = 50205.
        for (int parts : {10, 200}) {
            std::string path = "/home";
            for (int i = 0; i < parts; i++) path += "/" + part;
            char err[512];
            EXPECT_EQ(ks_import_fail(err, sizeof err, "cannot write %s: %s", path.c_str(), "No space left on device"), -1);
            std::string got = err;
            SCOPED_TRACE(got);
            // The length must be 508 to 511: the buffer is used up except for a few bytes that
            // dropping a split character may cost.
            EXPECT_EQ(got.size() + 1 <= sizeof err && got.size() + 4 >= sizeof err, true);
            EXPECT_EQ(got.rfind("cannot write /home/", 0), 0u);
            // The reason with its leading colon and space is 25 characters.
            EXPECT_EQ(got.substr(got.size() - 25), ": No space left on device");
            EXPECT_NE(got.find("..."), std::string::npos);
            // Every character whole: no lone continuation byte next to the gap.
            size_t gap = got.find("...");
            // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for
            // them and for no first byte of a character.
            EXPECT_NE((unsigned char)got[gap + 3] & 0xC0, 0x80u);
            if (gap > 0 && ((unsigned char)got[gap - 1] & 0x80)) {
                // Step back to the character's first byte. The non-ASCII characters in this path
                // are 3 bytes long, so a whole one starts exactly 3 bytes before the gap.
                size_t start = gap - 1;
                while (((unsigned char)got[start] & 0xC0) == 0x80) start--;
                EXPECT_EQ(gap - start, 3u);
            }
        }
    }
}

namespace {
struct found {
    std::vector<std::string> files;
};
// Walk callback that keeps files and skips folders. Returning 0 lets the walk go on; user must
// point to a found.
int collect(const char *path, const xdvdfs_file *f, void *user) {
    if (!f->folder) ((found *)user)->files.push_back(path);
    return 0;
}
}  // namespace

TEST(DiscShapes, FolderAndImageHoldTheSameFiles) {
    std::string dir = ks_test_temp_dir("disc");
    ks_fix_disc d;
    d.with_aix = 1;
    d.extra.push_back({"media/Fonts/a.fnt", ks_fix_bytes("font")});
    std::string game = ks_fix_disc_folder(dir + "/src", d, 3, 1);
    ASSERT_EQ(game, dir + "/src/d1/d2/d3");
    for (const auto &f : ks_fix_disc_files(d)) {
        std::string lower = f.first;
        // The cast keeps bytes above 0x7F from reaching tolower as negative values, which is
        // undefined behaviour.
        for (char &c : lower) c = (char)tolower((unsigned char)c);
        uint64_t n = ks_fix_content_size(f.second);
        EXPECT_EQ(ks_fix_read_file(game + "/" + lower), ks_fix_content_slice(f.second, 0, (size_t)n)) << lower;
    }
    std::string iso = dir + "/disc.iso";
    ASSERT_EQ(ks_fix_disc_image(iso, d, 0), 0);
    char err[512];
    xdvdfs_image *img = ks_xdvdfs_open(iso.c_str(), err, sizeof err);
    ASSERT_NE(img, nullptr) << err;
    found all;
    ASSERT_EQ(ks_xdvdfs_walk(img, "", collect, &all, err, sizeof err), 0) << err;
    // The walk gives names in the directory's order without regard to case, in the disc's own
    // spelling, not in the order the fixture added them.
    EXPECT_EQ(all.files, (std::vector<std::string>{"ksembr.xbe", "media/Fonts/a.fnt", "XB_HostPC/KRV_E_OP.aix",
                                                   "XB_HostPC/KSEMBRXB.AFS"}));
    xdvdfs_file f;
    ASSERT_EQ(ks_xdvdfs_find(img, "ksembr.xbe", &f, err, sizeof err), 0);
    EXPECT_EQ(f.sector, 40u);
    EXPECT_EQ(f.size, 4096u);
    ks_xdvdfs_close(img);

    // The refusal variants.
    ks_fix_disc ps2 = ks_fix_ps2_disc();
    std::string other = ks_fix_disc_folder(dir + "/ps2", ps2, 0, 0);
    EXPECT_TRUE(ks_fix_exists(other + "/SYSTEM.CNF"));
    EXPECT_FALSE(ks_fix_exists(other + "/XB_HostPC"));
    ks_test_remove_tree(dir);
}
