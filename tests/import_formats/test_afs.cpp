// Unpacking the game archive: its checks, names, index, and archives past 2 GiB.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/mount.h>

#include "fixtures/ks_fix_afs.h"
#include "host/import/ks_afs_unpack.h"
#include "support/ks_test_run.h"

namespace {
// Each test describes an archive as a ks_fix_afs, writes it to a temporary folder, unpacks it and
// compares the return value, message, count, progress calls and files left with what the archive
// should give. The unpacker answers 0 for success, 1 for a file that is not an archive and -1 for
// a failure with a message. unpack() rewrites the archive and clears the message before each call,
// but progress, the output folder and the index stay from one call to the next, so a test that
// unpacks repeatedly clears what it checks again.
struct AfsTest : ::testing::Test {
    std::string dir, afs, out, index;
    char err[512];
    std::vector<std::string> progress;
    void SetUp() override {
        dir = ks_test_temp_dir("afs");
        afs = dir + "/KSEMBRXB.AFS";
        out = dir + "/files";
        index = dir + "/index";
        err[0] = 0;
    }
    void TearDown() override { ks_test_remove_tree(dir); }
    // The user pointer is the fixture, passed as this by unpack(). The push takes no lock, so it
    // relies on progress being called by one thread at a time even though members are copied on
    // several.
    static void on_progress(const char *name, void *user) { ((AfsTest *)user)->progress.push_back(name); }
    // A failed write of the fixture is recorded but does not stop the call. The message is cleared
    // so that the text a test reads comes from this unpack.
    int unpack(const ks_fix_afs &a, uint32_t *count = nullptr) {
        EXPECT_EQ(ks_fix_afs_write(afs, a), 0);
        err[0] = 0;
        return ks_afs_unpack(afs.c_str(), out.c_str(), index.c_str(), on_progress, this, count, err, sizeof err);
    }
};

// The first member is good in itself, so a test can spoil the second and still see that the one
// before it was written.
ks_fix_afs two_members(const std::string &second_name) {
    ks_fix_afs a;
    a.members.push_back(ks_fix_afs_file("first.bin", "hello"));
    a.members.push_back(ks_fix_afs_file(second_name, "world"));
    return a;
}
}  // namespace

TEST_F(AfsTest, TheDiscsArchiveUnpacksWithItsIndex) {
    uint32_t count = 0;
    ASSERT_EQ(ks_fix_afs_write(afs, ks_fix_disc_afs()), 0);
    // Other tests reckon from this length, such as 6240 - 95 for a name table and 6240 - 0x1000
    // for a member, so a change in the fixture's layout shows here.
    EXPECT_EQ(ks_fix_read_file(afs).size(), 6240u);
    ASSERT_EQ(unpack(ks_fix_disc_afs(), &count), 0) << err;
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ks_fix_read_file(out + "/first.bin"), "hello");
    // The content expected on the next line is the empty string, so the file's existence is asked
    // for separately.
    EXPECT_TRUE(ks_fix_exists(out + "/second.bin"));
    EXPECT_EQ(ks_fix_read_file(out + "/second.bin"), "");
    EXPECT_EQ(ks_fix_read_file(index), ks_fix_disc_afs_index());
    EXPECT_EQ(progress, (std::vector<std::string>{"first.bin", "second.bin"}));
}

TEST_F(AfsTest, OtherFilesAreNotArchives) {
    ks_fix_afs short_one = ks_fix_disc_afs();
    // One byte less than the 16 that lie before the table of contents.
    short_one.total_size = 15;
    ks_fix_afs wrong = ks_fix_disc_afs();
    wrong.magic = "AFT";
    ks_fix_afs no_zero = ks_fix_disc_afs();
    // Four bytes decide: this shares its first three letters with AFS and must still be turned
    // away because the fourth is not zero.
    no_zero.magic = "AFSX";
    for (const ks_fix_afs &a : {short_one, wrong, no_zero}) {
        // Starting at 7 shows that the zero expected below was stored by the call and not left
        // from before.
        uint32_t count = 7;
        EXPECT_EQ(unpack(a, &count), 1);
        EXPECT_STREQ(err, "");
        EXPECT_EQ(count, 0u);
        EXPECT_FALSE(ks_fix_exists(out));
        EXPECT_FALSE(ks_fix_exists(index));
    }
}

TEST_F(AfsTest, UnusableTablesOfContents) {
    ks_fix_afs zero = ks_fix_disc_afs();
    zero.count = 0;
    ks_fix_afs over = ks_fix_disc_afs();
    // One more than the 8192 members that TheLargestCountIsAccepted unpacks.
    over.count = 8193;
    ks_fix_afs too_short = ks_fix_disc_afs();
    too_short.count = 800;  // 16 + 6400 bytes of table in a 6240-byte file
    ks_fix_afs names_outside = ks_fix_disc_afs();
    // Leaves 95 bytes from the table's start to the end of the file, the same length names_small
    // declares and has refused for two members.
    names_outside.name_table_offset = 6240 - 95;
    ks_fix_afs names_far = ks_fix_disc_afs();
    // Tests the sum of offset and size: in 32 bits, 0xFFFFFFF0 plus a table of 0x60 bytes would
    // wrap to 0x50 and seem to lie inside the file.
    names_far.name_table_offset = 0xFFFFFFF0u;
    ks_fix_afs names_small = ks_fix_disc_afs();
    names_small.name_table_size = 95;
    struct { ks_fix_afs a; const char *msg; } cases[] = {
        {zero, "AFS directory is not usable"},
        {over, "AFS directory is not usable"},
        {too_short, "AFS directory is not usable"},
        {names_outside, "AFS filename table is not usable"},
        {names_far, "AFS filename table is not usable"},
        {names_small, "AFS filename table is not usable"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(unpack(c.a), -1);
        EXPECT_STREQ(err, c.msg);
        EXPECT_FALSE(ks_fix_exists(index));
    }
}

TEST_F(AfsTest, TheLargestCountIsAccepted) {
    ks_fix_afs a;
    for (int i = 0; i < 8192; i++) {
        char name[16];
        snprintf(name, sizeof name, "m%04d", i);
        ks_fix_afs_member m = ks_fix_afs_file(name, "");
        // The table takes 16 + 8192 * 8 = 0x10010 bytes, so this shared offset lies behind it.
        m.offset = 0x10800;  // all empty, all at one place
        a.members.push_back(m);
    }
    uint32_t count = 0;
    ASSERT_EQ(unpack(a, &count), 0) << err;
    EXPECT_EQ(count, 8192u);
    EXPECT_TRUE(ks_fix_exists(out + "/m8191"));
}

TEST_F(AfsTest, MemberNames) {
    std::string full(32, 'n');  // 32 characters: no room for a zero byte
    uint32_t count = 0;
    ASSERT_EQ(unpack(two_members(full), &count), 0) << err;
    EXPECT_EQ(ks_fix_read_file(out + "/" + full), "world");
    // The index has a format line, the number of files, then position, name and size for each
    // member in archive order.
    EXPECT_EQ(ks_fix_read_file(index), "ksembr-afs 1\nfiles 2\n0 first.bin 5\n1 " + full + " 5\n");

    for (const char *bad : {".", "..", "a/b", "a:b", "a\\b", "x\x7f", "\x1f", ""}) {
        // Clears the previous run's files, so the first.bin found below was written by this one.
        ks_test_remove_tree(out);
        EXPECT_EQ(unpack(two_members(bad), &count), -1) << bad;
        EXPECT_STREQ(err, "AFS file 1 has no usable name") << bad;
        EXPECT_EQ(count, 1u);
        // The successful unpack above left an index at this path, so the first bad name also shows
        // that a failure does not leave an older index standing.
        EXPECT_FALSE(ks_fix_exists(index));
        EXPECT_EQ(ks_fix_read_file(out + "/first.bin"), "hello");
    }
    // Bytes above 0x7F are accepted in a name, unlike the control characters 0x1F and 0x7F refused
    // above.
    ASSERT_EQ(unpack(two_members("caf\xc3\xa9"), &count), 0) << err;
    EXPECT_EQ(ks_fix_read_file(out + "/caf\xc3\xa9"), "world");
}

TEST_F(AfsTest, AMemberPastTheEnd) {
    ks_fix_afs a = two_members("second.bin");
    // The size is 2145, and 4096 + 2145 = 6241 in a file of 6240 bytes. Only the size field
    // changes; the data stays as it was.
    a.members[1].size_field = 6240 - 0x1000 + 1;  // its offset plus size passes the end by one
    EXPECT_EQ(unpack(a), -1);
    EXPECT_STREQ(err, "AFS file 1 is outside the archive");
    EXPECT_FALSE(ks_fix_exists(index));
    EXPECT_EQ(ks_fix_read_file(out + "/first.bin"), "hello");
    EXPECT_FALSE(ks_fix_exists(out + "/second.bin"));

    a.members[1].size_field = 6240 - 0x1000;  // up to the end exactly
    EXPECT_EQ(unpack(a), 0) << err;
}

// Members of different sizes and contents, enough to keep every copying
// thread busy.
ks_fix_afs many_members(int n) {
    ks_fix_afs a;
    for (int i = 0; i < n; i++) {
        std::string name = "m" + std::to_string(i);
        // The lengths jump about below 40000: member 1 has 7919 filler bytes, member 5 has 39595
        // and member 6 has 7514. The letter repeats after 26 members, so the name added at the end
        // tells such members apart, and member 0 is not empty.
        std::string bytes((size_t)(i * 7919 % 40000), (char)('a' + i % 26));
        a.members.push_back(ks_fix_afs_file(name, bytes + name));
    }
    return a;
}

TEST_F(AfsTest, MembersCopiedSideBySideComeOutAsInOrder) {
    ks_fix_afs a = many_members(300);
    uint32_t count = 0;
    ASSERT_EQ(unpack(a, &count), 0) << err;
    EXPECT_EQ(count, 300u);
    std::string want_index = "ksembr-afs 1\nfiles 300\n";
    std::vector<std::string> want_progress;
    for (const ks_fix_afs_member &m : a.members) {
        std::string bytes = ks_fix_content_slice(m.data, 0, ks_fix_content_size(m.data));
        EXPECT_EQ(ks_fix_read_file(out + "/" + m.name), bytes) << m.name;
        // The names collected so far number exactly this member's position, which holds because
        // its own name is pushed only afterwards.
        want_index += std::to_string(want_progress.size()) + " " + m.name + " " + std::to_string(bytes.size()) + "\n";
        want_progress.push_back(m.name);
    }
    EXPECT_EQ(ks_fix_read_file(index), want_index);
    EXPECT_EQ(progress, want_progress);
}

// Of two members with one name the later one's file stays, whole: the
// earlier one is not copied beside it (it would race it on another thread).
TEST_F(AfsTest, OfMembersSharingANameTheLastOneStays) {
    // The outcome could depend on thread timing, so one good round would prove little.
    for (int round = 0; round < 5; round++) {
        SCOPED_TRACE(round);
        ks_fix_afs a;
        // At 8 MiB this copy would probably still be running when the short later one is done, and
        // would then spoil its file.
        a.members.push_back(ks_fix_afs_file("same.bin", std::string(8u << 20, 'a')));
        a.members.push_back(ks_fix_afs_file("other.bin", "between"));
        a.members.push_back(ks_fix_afs_file("same.bin", "the later one"));
        uint32_t count = 0;
        ASSERT_EQ(unpack(a, &count), 0) << err;
        // The member that is not copied still counts.
        EXPECT_EQ(count, 3u);
        EXPECT_EQ(ks_fix_read_file(out + "/same.bin"), "the later one");
        EXPECT_EQ(ks_fix_read_file(out + "/other.bin"), "between");
        ks_test_remove_tree(out);
    }
}

// Whichever thread meets a failure first, the one reported is the lowest
// member's, with the members before it reported in order and nothing of the
// failed one left.
TEST_F(AfsTest, TheFirstFailingMemberIsTheOneReported) {
    // Each case spoils one member's size and, unless unnamed is -1, another one's name. The field
    // first is the lower of the two positions, and so also the number of members reported before
    // it.
    struct { int outside, unnamed; const char *msg; uint32_t first; } cases[] = {
        {100, 101, "AFS file 100 is outside the archive", 100},
        {101, 100, "AFS file 100 has no usable name", 100},
        {0, 299, "AFS file 0 is outside the archive", 0},
        {299, 250, "AFS file 250 has no usable name", 250},
        {299, -1, "AFS file 299 is outside the archive", 299},
    };
    for (const auto &c : cases) {
        for (int run = 0; run < 5; run++) {
            ks_fix_afs a = many_members(300);
            // 1 GiB is far more than the whole archive, which stays below 300 * 40000 bytes plus
            // tables and names.
            a.members[(size_t)c.outside].size_field = 1 << 30;
            if (c.unnamed >= 0) a.members[(size_t)c.unnamed].name = "a/b";
            ks_test_remove_tree(out);
            progress.clear();
            uint32_t count = 7;
            EXPECT_EQ(unpack(a, &count), -1);
            EXPECT_STREQ(err, c.msg);
            EXPECT_EQ(count, c.first) << c.msg;
            // This must stop the test on a mismatch, since the loop below indexes progress up to
            // c.first.
            ASSERT_EQ(progress.size(), c.first) << c.msg;
            for (uint32_t i = 0; i < c.first; i++) EXPECT_EQ(progress[i], a.members[i].name);
            EXPECT_FALSE(ks_fix_exists(index));
            EXPECT_FALSE(ks_fix_exists(out + "/" + a.members[c.first].name)) << c.msg;
        }
    }
}

// A disk that fills while several members are being written fails them
// all; the one reported must be the first the index and the progress stop at.
TEST_F(AfsTest, AFullDiskReportsTheFirstMemberItCut) {
    std::string mnt = dir + "/small";
    ks_fix_mkdirs(mnt);
    // The members come to roughly 6 MB, so 512 KiB runs out early. The archive itself stays
    // outside the small disk; only the files and the index go there.
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=512k") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    out = mnt + "/files";
    index = mnt + "/index";
    for (int run = 0; run < 5; run++) {
        // Also gives the space back, so each run starts on an empty disk.
        ks_test_remove_tree(out);
        progress.clear();
        ks_fix_afs a = many_members(300);
        uint32_t count = 0, cut = 0;
        EXPECT_EQ(unpack(a, &count), -1);
        // Two wordings are accepted, and both give the number in the member's name. Names are
        // numbered by position, so a failure at m17 must come with a count of 17 and 17 progress
        // calls.
        bool named = sscanf(err, "cannot write an AFS file: m%u:", &cut) == 1;
        if (!named) named = sscanf(err, "cannot write m%u:", &cut) == 1;
        ASSERT_TRUE(named) << err;
        EXPECT_NE(strstr(err, "No space left on device"), nullptr) << err;
        EXPECT_EQ(count, cut) << err;
        EXPECT_EQ(progress.size(), cut) << err;
        EXPECT_FALSE(ks_fix_exists(out + "/m" + std::to_string(cut))) << err;
        EXPECT_FALSE(ks_fix_exists(index));
    }
    ks_test_remove_tree(out);
    // The mount has to go before TearDown removes the folder it sits in; a detach works even while
    // something still uses it.
    umount2(mnt.c_str(), MNT_DETACH);
}

TEST_F(AfsTest, ASparseArchivePastTwoGiB) {
    ks_fix_afs a = two_members("far.bin");
    // 2 GiB + 2048, which fits an unsigned 32-bit field but turns negative in a signed one.
    a.members[1].offset = 0x80000800;
    a.members[1].data = ks_fix_generated(100000);
    uint32_t count = 0;
    ASSERT_EQ(unpack(a, &count), 0) << err;
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(ks_fix_read_file(out + "/far.bin"), ks_fix_content_slice(ks_fix_generated(100000), 0, 100000));
    EXPECT_EQ(ks_fix_read_file(index), "ksembr-afs 1\nfiles 2\n0 first.bin 5\n1 far.bin 100000\n");
}

TEST_F(AfsTest, MissingPaths) {
    EXPECT_EQ(ks_afs_unpack(nullptr, out.c_str(), index.c_str(), nullptr, nullptr, nullptr, err, sizeof err), -1);
    EXPECT_STREQ(err, "missing AFS path");
    // SetUp only names the archive and does not write it, so the path is well formed but nothing
    // is there.
    EXPECT_EQ(ks_afs_unpack(afs.c_str(), out.c_str(), index.c_str(), nullptr, nullptr, nullptr, err, sizeof err), -1);
    EXPECT_STREQ(err, "cannot open the AFS: No such file or directory");
    ASSERT_EQ(ks_fix_afs_write(afs, ks_fix_disc_afs()), 0);
    // The folders above the index do not exist, and the unpacker is not expected to make them.
    std::string bad_index = dir + "/no/such/index";
    EXPECT_EQ(ks_afs_unpack(afs.c_str(), out.c_str(), bad_index.c_str(), nullptr, nullptr, nullptr, err, sizeof err), -1);
    EXPECT_STREQ(err, "cannot write the AFS index");
}
