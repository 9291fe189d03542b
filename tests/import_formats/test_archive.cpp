// Archive reading: safe member names, caps on what an extraction writes,
// refused formats, and the folder operations of the import.
#include <dirent.h>
#include <sched.h>
#include <gtest/gtest.h>
#include <map>
#include <algorithm>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_archive.h"
#include "fixtures/ks_fix_disc.h"
#include "host/import/ks_archive.h"
#include "support/ks_test_run.h"

namespace {
// Tests write archives through fixture helpers, or byte by byte where the usual writer would not
// produce the case, and read them back. ks_archive_visit passes each member's name, folder flag
// and declared size to a callback such as list_member, while ks_archive_export asks a mapper such
// as map_all where each member goes and then writes it. Both answer 0 or -1 with a message in err,
// which tests clear where an older text could mislead. The last tests cover making folders and
// removing trees, the latter in a child process with its own root folder.
struct ArchiveTest : ::testing::Test {
    std::string dir;
    char err[512];
    void SetUp() override {
        dir = ks_test_temp_dir("archive");
        err[0] = 0;
    }
    void TearDown() override { ks_test_remove_tree(dir); }
};

struct listing {
    std::vector<std::string> names;
    std::vector<int> folders;
    std::vector<uint64_t> sizes;
    // Negative means the listing is never stopped.
    int stop_after = -1;
};

// The three vectors grow together, so one index describes one member. A nonzero answer ends the
// visit: with stop_after at 2, the second name returns 1 and no third is recorded.
int list_member(const char *name, int folder, uint64_t size, void *user) {
    listing *l = (listing *)user;
    l->names.push_back(name);
    l->folders.push_back(folder);
    l->sizes.push_back(size);
    return l->stop_after >= 0 && (int)l->names.size() >= l->stop_after;
}

// Extracts every file under out/<name>, records names seen; an "abort" name
// answers -1 (with a message when asked).
struct mapping {
    std::string out;
    std::vector<std::string> seen;
    std::vector<std::string> progress;
    const char *abort_on = nullptr;
    const char *own_message = nullptr;
};

// Answers 1 to have the member written to target. The name is recorded before the abort check, so
// a member that aborts the run still appears in seen.
int map_all(const char *name, int folder, char *target, size_t size, void *user) {
    mapping *m = (mapping *)user;
    m->seen.push_back(name);
    if (m->abort_on && strcmp(name, m->abort_on) == 0) {
        if (m->own_message) snprintf(target, size, "%s", "");
        return -1;
    }
    snprintf(target, size, "%s/%s", m->out.c_str(), name);
    return 1;
}

void on_progress(const char *name, void *user) { ((mapping *)user)->progress.push_back(name); }

// A fixed start value makes the text the same on every call, so a test can call this again to get
// the expected content instead of keeping it. Random letters also compress poorly, which keeps a
// deflated member large.
std::string big_text(size_t n) {
    std::string s;
    uint32_t x = 12345;
    while (s.size() < n) {
        x = x * 1103515245u + 12345u;
        s.push_back((char)('a' + (x >> 16) % 26));
    }
    return s;
}
}  // namespace

TEST_F(ArchiveTest, ListsAndExtractsZipAnd7z) {
    // Four members but three files. The folder top/sub is not listed as a member, so extraction
    // has to create it for b.bin.
    std::vector<ks_fix_arc_member> members = {ks_fix_arc_dir("top"), ks_fix_arc_file("top/a.bin", "alpha"),
                                              ks_fix_arc_file("top/sub/b.bin", big_text(200000)),
                                              ks_fix_arc_file("empty", "")};
    for (int format : {KS_FIX_ZIP_STORED, KS_FIX_ZIP_DEFLATE, KS_FIX_7Z}) {
        std::string path = dir + "/a" + std::to_string(format);
        ASSERT_EQ(ks_fix_archive_write(path, format, members), 0);
        listing l;
        ASSERT_EQ(ks_archive_visit(path.c_str(), list_member, &l, err, sizeof err), 0) << err;
        ASSERT_EQ(l.names.size(), 4u) << format;
        // 7z stores empty members and folders behind the others.
        std::map<std::string, std::pair<int, uint64_t>> got;
        for (size_t i = 0; i < l.names.size(); i++) got[l.names[i]] = {l.folders[i], l.sizes[i]};
        EXPECT_EQ(got, (std::map<std::string, std::pair<int, uint64_t>>{
                           {"top", {1, 0}}, {"top/a.bin", {0, 5}}, {"top/sub/b.bin", {0, 200000}}, {"empty", {0, 0}}}));
        // Without a callback the visit still walks the archive and checks its names, which later
        // tests use as a plain check.
        EXPECT_EQ(ks_archive_visit(path.c_str(), nullptr, nullptr, err, sizeof err), 0);
        listing first;
        first.stop_after = 2;
        // A stop asked for by the callback is a success, not an error.
        EXPECT_EQ(ks_archive_visit(path.c_str(), list_member, &first, err, sizeof err), 0);
        EXPECT_EQ(first.names.size(), 2u);

        mapping m;
        m.out = dir + "/out" + std::to_string(format);
        // A start value other than the expected 3 shows that the count is stored by the call.
        uint32_t count = 99;
        ASSERT_EQ(ks_archive_export(path.c_str(), map_all, &m, on_progress, &m, &count, err, sizeof err), 0) << err;
        EXPECT_EQ(count, 3u);
        // Members come in a different order from a 7z than from a zip, so only the set of names is
        // compared.
        std::sort(m.progress.begin(), m.progress.end());
        EXPECT_EQ(m.progress, (std::vector<std::string>{"empty", "top/a.bin", "top/sub/b.bin"}));
        EXPECT_EQ(ks_fix_read_file(m.out + "/top/a.bin"), "alpha");
        EXPECT_EQ(ks_fix_read_file(m.out + "/top/sub/b.bin"), big_text(200000));
        EXPECT_TRUE(ks_fix_exists(m.out + "/empty"));
    }
}

TEST_F(ArchiveTest, RefusesNamesThatCouldEscape) {
    // One character more than the longest name that ReducesNamesToOneForm accepts.
    std::string long_name(1024, 'n');
    // Covers parent steps with either slash, absolute paths, a drive letter, control characters,
    // and names that reduce to nothing. They are refused as a whole rather than repaired.
    const char *refused[] = {"a/../b", "..", "C:x", "/abs", "\\abs", "a\\..\\b", "..\\x",
                             "ctl\x01name", "del\x7fname", "a/\x1f", ".", "./", long_name.c_str()};
    // A zip's reader may turn a backslash into "/" itself; a 7z's names
    // arrive as written.
    for (int format : {KS_FIX_ZIP_STORED, KS_FIX_7Z}) {
        SCOPED_TRACE(format);
        for (const char *name : refused) {
            std::string path = dir + "/bad.zip";
            // The bad name comes second, so a good member in front does not let the archive pass.
            ASSERT_EQ(ks_fix_archive_write(path, format, {ks_fix_arc_file("fine", "1"), ks_fix_arc_file(name, "2")}),
                      0)
                << name;
            err[0] = 0;
            EXPECT_EQ(ks_archive_visit(path.c_str(), nullptr, nullptr, err, sizeof err), -1) << name;
            EXPECT_STREQ(err, "archive path refused") << name;
            mapping m;
            m.out = dir + "/out";
            err[0] = 0;
            EXPECT_EQ(ks_archive_export(path.c_str(), map_all, &m, nullptr, nullptr, nullptr, err, sizeof err), -1);
            EXPECT_STREQ(err, "archive path refused") << name;
        }
    }
    // An empty name, which libarchive will not write: by hand.
    std::string path = dir + "/empty.zip";
    // The fields are name, data and declared size.
    ASSERT_EQ(ks_fix_write_file(path, ks_fix_zip_handmade({{"", "x", 1}})), 0);
    EXPECT_EQ(ks_archive_visit(path.c_str(), nullptr, nullptr, err, sizeof err), -1);
    EXPECT_STREQ(err, "archive path refused");
}

TEST_F(ArchiveTest, ReducesNamesToOneForm) {
    // Slashes fall at positions 99, 199 and so on up to 999, so components have 99 characters and
    // the last has 23. A single name of 1023 characters would exceed the usual limit of 255 bytes
    // for one component.
    std::string longest;  // 1023 characters in components a file system takes
    while (longest.size() < 1023) longest += longest.size() % 100 == 99 ? '/' : 'n';
    // Doubled slashes, backslashes, "." components and a slash at the end all vanish from the
    // name, while bytes that are not UTF-8 pass through unchanged.
    struct { const char *written, *seen; } cases[] = {
        {"a//b", "a/b"}, {"a\\b", "a/b"}, {"./a/./b", "a/b"}, {"a/b/", "a/b"},
        {"caf\xc3\xa9/\xff", "caf\xc3\xa9/\xff"}, {longest.c_str(), longest.c_str()},
        {".a/..b/.../x", ".a/..b/.../x"},  // dots that are not "." or ".." are a name's own
    };
    for (const auto &c : cases) {
        std::string path = dir + "/names.zip";
        ASSERT_EQ(ks_fix_write_file(path, ks_fix_zip_handmade({{c.written, "x", 1}})), 0);
        listing l;
        ASSERT_EQ(ks_archive_visit(path.c_str(), list_member, &l, err, sizeof err), 0) << c.written << ": " << err;
        ASSERT_EQ(l.names.size(), 1u);
        EXPECT_EQ(l.names[0], c.seen);
        mapping m;
        m.out = dir + "/out";
        ASSERT_EQ(ks_archive_export(path.c_str(), map_all, &m, nullptr, nullptr, nullptr, err, sizeof err), 0);
        // The mapper must get the same reduced name as the listing, or a choice made from a
        // listing would not match at extraction.
        EXPECT_EQ(m.seen, std::vector<std::string>{c.seen});
    }
}

// Names outside ASCII come as UTF-8 whatever locale the program runs in: a
// zip's names marked as UTF-8 and a 7z's UTF-16 names. A marked name that is
// not UTF-8 cannot be read at all and refuses the archive (unmarked bytes pass
// as they are, above).
TEST_F(ArchiveTest, NamesOutsideAsciiComeAsUtf8) {
    const std::string folder = "エンバーフォール", readme = folder + "/お読みください.txt",
                      font = folder + "/media/Fonts/ゴシック体.fnt";
    for (int format : {KS_FIX_ZIP_DEFLATE, KS_FIX_7Z}) {
        SCOPED_TRACE(format);
        std::string path = dir + "/names";
        ASSERT_EQ(ks_fix_archive_write(path, format,
                                       {ks_fix_arc_dir(folder), ks_fix_arc_file(readme, "r"), ks_fix_arc_file(font, "f")}),
                  0);
        listing l;
        ASSERT_EQ(ks_archive_visit(path.c_str(), list_member, &l, err, sizeof err), 0) << err;
        // Sorted because the two formats may order members differently. By bytes, font comes
        // before readme: after the shared folder, the ASCII "m" is lower than the first byte of a
        // Japanese character.
        std::sort(l.names.begin(), l.names.end());
        EXPECT_EQ(l.names, (std::vector<std::string>{folder, font, readme}));
        mapping m;
        m.out = dir + "/out" + std::to_string(format);
        ASSERT_EQ(ks_archive_export(path.c_str(), map_all, &m, nullptr, nullptr, nullptr, err, sizeof err), 0) << err;
        EXPECT_EQ(ks_fix_read_file(m.out + "/" + readme), "r");
        EXPECT_EQ(ks_fix_read_file(m.out + "/" + font), "f");
    }
    // The second name also climbs out of its folder, so it must not get through merely because it
    // cannot be read.
    for (const char *marked : {"caf\xff/x", "a/\xff/../../x"}) {
        std::string path = dir + "/marked.zip";
        ks_fix_zip_raw raw{marked, "x", 1};
        // Marks the name as UTF-8 in the zip, which the byte 0xFF can never be part of.
        raw.utf8 = 1;
        ASSERT_EQ(ks_fix_write_file(path, ks_fix_zip_handmade({raw})), 0);
        err[0] = 0;
        EXPECT_EQ(ks_archive_visit(path.c_str(), nullptr, nullptr, err, sizeof err), -1) << marked;
        EXPECT_STREQ(err, "archive path refused") << marked;
    }
    EXPECT_EQ(MB_CUR_MAX, 1u);  // the thread's own locale is put back
}

TEST_F(ArchiveTest, LinksAreSkippedByExtractionButCheckedByListing) {
    std::string path = dir + "/link.zip";
    ASSERT_EQ(ks_fix_archive_write(path, KS_FIX_ZIP_STORED,
                                   {ks_fix_arc_link("../x", "/etc/passwd"), ks_fix_arc_link("inside", "/etc"),
                                    ks_fix_arc_file("a.bin", "a")}),
              0);
    // The listing checks a link's own name like any other, and "../x" fails.
    EXPECT_EQ(ks_archive_visit(path.c_str(), nullptr, nullptr, err, sizeof err), -1);
    EXPECT_STREQ(err, "archive path refused");
    mapping m;
    m.out = dir + "/out";
    uint32_t count = 0;
    ASSERT_EQ(ks_archive_export(path.c_str(), map_all, &m, nullptr, nullptr, &count, err, sizeof err), 0) << err;
    // The mapper is not even asked about links, so the bad link name that stops the listing does
    // not stop the extraction.
    EXPECT_EQ(m.seen, std::vector<std::string>{"a.bin"});
    EXPECT_EQ(count, 1u);
    EXPECT_FALSE(ks_fix_exists(m.out + "/inside"));
}

TEST_F(ArchiveTest, DeclaredSizeOverTheMemberCapWritesNothing) {
    std::string path = dir + "/huge.zip";
    // Declares 16 GiB + 1 byte while holding four, so only the declared size can trigger the
    // refusal.
    ASSERT_EQ(ks_fix_write_file(path, ks_fix_zip_handmade({{"huge.bin", "tiny", 0x400000001ull}})), 0);
    listing l;
    // Listing applies no cap and passes the declared size on as it stands.
    ASSERT_EQ(ks_archive_visit(path.c_str(), list_member, &l, err, sizeof err), 0) << err;
    EXPECT_EQ(l.sizes, std::vector<uint64_t>{0x400000001ull});
    mapping m;
    m.out = dir + "/out";
    EXPECT_EQ(ks_archive_export(path.c_str(), map_all, &m, nullptr, nullptr, nullptr, err, sizeof err), -1);
    EXPECT_STREQ(err, "archive member is too large");
    EXPECT_FALSE(ks_fix_exists(m.out + "/huge.bin"));
}

TEST_F(ArchiveTest, CapsCountDeclaredBytesAndFiles) {
    const char *too_much = "refusing to extract more than the Xbox Emberfall files";
    std::string path = dir + "/three.zip";
    ASSERT_EQ(ks_fix_archive_write(path, KS_FIX_ZIP_STORED,
                                   {ks_fix_arc_file("a", std::string(400, 'a')), ks_fix_arc_file("b", std::string(400, 'b')),
                                    ks_fix_arc_file("c", std::string(400, 'c'))}),
              0);
    // The caps are bytes per member, bytes in total and number of files. With three members of 400
    // bytes, a total of 1199 admits a and b (800) but not c (1200), and 799 admits only a. A cap
    // that is met exactly still passes, as the first case shows.
    struct { ks_archive_caps caps; int ok; uint32_t count; const char *msg; } cases[] = {
        {{400, 1200, 3}, 1, 3, ""},
        {{400, 1199, 3}, 0, 2, too_much},
        {{400, 799, 3}, 0, 1, too_much},
        {{399, 5000, 3}, 0, 0, "archive member is too large"},
        {{400, 1200, 2}, 0, 2, too_much},
    };
    for (const auto &c : cases) {
        mapping m;
        // Each case gets a folder of its own, so files from an earlier case cannot pass for this
        // one's.
        m.out = dir + "/out" + std::to_string(c.caps.total_bytes) + "_" + std::to_string(c.caps.member_bytes) + "_" +
                std::to_string(c.caps.files);
        uint32_t count = 0;
        err[0] = 0;
        int r = ks_archive_export_capped(path.c_str(), map_all, &m, nullptr, nullptr, &count, &c.caps, err, sizeof err);
        EXPECT_EQ(r, c.ok ? 0 : -1);
        EXPECT_STREQ(err, c.msg);
        EXPECT_EQ(count, c.count);
        const char *names[] = {"a", "b", "c"};
        // Exactly the first count members exist: those written before the cap stay, and the
        // refused one leaves nothing.
        for (uint32_t i = 0; i < 3; i++) EXPECT_EQ(ks_fix_exists(m.out + "/" + names[i]), i < c.count) << i;
    }
}

// A stored member holding more than it declares is refused on its first
// block past that size, whatever room the caps leave (the reader itself
// would notice only at the member's end, after writing all of it).
TEST_F(ArchiveTest, AMemberThatLiesAboutItsSizeIsRefusedAtOnce) {
    // With 0 declared, the very first block is already too much; with 70000 declared, some of the
    // 300000 bytes could rightly be written before the excess shows.
    struct {
        const char *what;
        std::string data;
        uint64_t declared;
        const char *msg;
    } liars[] = {
        {"more than it declares", std::string(300000, 'x'), 0, "archive member liar does not hold the 0 bytes it declares"},
        {"more than a stated size", std::string(300000, 'x'), 70000,
         "archive member liar does not hold the 70000 bytes it declares"},
    };
    for (const auto &c : liars) {
        SCOPED_TRACE(c.what);
        std::string liar = dir + "/liar.zip";
        // An honest member goes first, to show that what was finished before the refusal is
        // counted and kept.
        ASSERT_EQ(ks_fix_write_file(liar, ks_fix_zip_handmade({{"first", "12345", 5}, {"liar", c.data, c.declared}})), 0);
        mapping m;
        m.out = dir + "/liar";
        uint32_t count = 0;
        err[0] = 0;
        EXPECT_EQ(ks_archive_export(liar.c_str(), map_all, &m, nullptr, nullptr, &count, err, sizeof err), -1);
        EXPECT_STREQ(err, c.msg);
        EXPECT_EQ(count, 1u);
        EXPECT_EQ(ks_fix_read_file(m.out + "/first"), "12345");
        // Bytes written before the excess was noticed must not stay behind as a file.
        EXPECT_FALSE(ks_fix_exists(m.out + "/liar"));
        ks_test_remove_tree(m.out);
    }
}

// An archive of countless empty members stops at the cap of files written:
// no byte cap would ever stop it.
TEST_F(ArchiveTest, TheNumberOfFilesWrittenIsBounded) {
    std::vector<ks_fix_zip_raw> members;
    // The comparison is <=, which makes one member more than the cap, numbered 0 to
    // KS_ARCHIVE_FILES_CAP.
    for (uint32_t i = 0; i <= KS_ARCHIVE_FILES_CAP; i++) members.push_back({"e/" + std::to_string(i), "", 0});
    std::string path = dir + "/many.zip";
    ASSERT_EQ(ks_fix_write_file(path, ks_fix_zip_handmade(members)), 0);
    mapping m;
    m.out = dir + "/many";
    uint32_t count = 0;
    EXPECT_EQ(ks_archive_export(path.c_str(), map_all, &m, nullptr, nullptr, &count, err, sizeof err), -1);
    EXPECT_STREQ(err, "refusing to extract more than the Xbox Emberfall files");
    EXPECT_EQ(count, KS_ARCHIVE_FILES_CAP);
    // Numbering starts at 0, so the last file allowed is cap - 1 and the one numbered cap is the
    // first refused.
    EXPECT_TRUE(ks_fix_exists(m.out + "/e/" + std::to_string(KS_ARCHIVE_FILES_CAP - 1)));
    EXPECT_FALSE(ks_fix_exists(m.out + "/e/" + std::to_string(KS_ARCHIVE_FILES_CAP)));
}

TEST_F(ArchiveTest, ADamagedMemberLeavesNoPartialFile) {
    std::string path = dir + "/damaged.zip";
    std::string text = big_text(1 << 20);
    ASSERT_EQ(ks_fix_archive_write(path, KS_FIX_ZIP_DEFLATE, {ks_fix_arc_file("whole", "kept"), ks_fix_arc_file("big", text)}), 0);
    std::string zip = ks_fix_read_file(path);
    // The first "big" in the file is the name in that member's own header, so the position just
    // after it is at or near the start of the compressed data.
    size_t data_at = zip.find("big") + 3;
    // The damage must fall inside the compressed data. 26 random letters take about 4.7 bits each,
    // so 1 MiB deflates to around 600 KB and an offset of 200000 is well within it, after much of
    // the file could already have been written.
    for (size_t i = data_at + 200000; i < data_at + 200400; i++) zip[i] = (char)0xFF;
    ASSERT_EQ(ks_fix_write_file(path, zip), 0);
    mapping m;
    m.out = dir + "/out";
    uint32_t count = 0;
    EXPECT_EQ(ks_archive_export(path.c_str(), map_all, &m, nullptr, nullptr, &count, err, sizeof err), -1);
    // The archive refused the member's bytes: reading it failed.
    EXPECT_EQ(std::string(err), "failed while reading big: ZIP uncompressed data is wrong size (read 1048860, expected 1048576)");
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(ks_fix_read_file(m.out + "/whole"), "kept");
    EXPECT_FALSE(ks_fix_exists(m.out + "/big"));
}

// The count includes "." and ".." and the descriptor opendir itself holds. These are the same on
// each call, so two results can be compared, though neither is the exact number of open files.
static int open_fds(void) {
    int n = 0;
    DIR *d = opendir("/proc/self/fd");
    while (readdir(d)) n++;
    closedir(d);
    return n;
}

TEST_F(ArchiveTest, OnlyZipAnd7zAreRead) {
    std::vector<ks_fix_arc_member> members = {ks_fix_arc_file("a", "a")};
    // Taken before the first archive is opened, to compare with the count after four refused
    // calls.
    int fds = open_fds();
    for (int format : {KS_FIX_TAR, KS_FIX_TAR_GZ}) {
        std::string path = dir + "/t" + std::to_string(format);
        ASSERT_EQ(ks_fix_archive_write(path, format, members), 0);
        err[0] = 0;
        EXPECT_EQ(ks_archive_visit(path.c_str(), nullptr, nullptr, err, sizeof err), -1);
        // rfind with position 0 tests for a prefix; the text in the brackets is left open.
        EXPECT_EQ(std::string(err).rfind("cannot read archive (", 0), 0u) << err;
        // map_all would read through the null user pointer, so this also requires the refusal to
        // come before any member is mapped.
        EXPECT_EQ(ks_archive_export(path.c_str(), map_all, nullptr, nullptr, nullptr, nullptr, err, sizeof err), -1);
        EXPECT_EQ(std::string(err).rfind("cannot read archive (", 0), 0u) << err;
    }
    EXPECT_EQ(open_fds(), fds);  // a refused archive's descriptor is closed
    std::string none = dir + "/none.zip";
    EXPECT_EQ(ks_archive_visit(none.c_str(), nullptr, nullptr, err, sizeof err), -1);
    EXPECT_EQ(std::string(err), "cannot open " + none + ": No such file or directory");
}

// A copy of an archive that ends before its data says it is cut short,
// wherever it ends: in a header, in a member, before a 7z's closing header.
TEST_F(ArchiveTest, ArchivesCutShortSaySo) {
    std::vector<ks_fix_arc_member> members = {ks_fix_arc_file("a.bin", std::string(100000, 'a')),
                                              ks_fix_arc_file("b.bin", std::string(100000, 'b'))};
    for (int format : {KS_FIX_ZIP_STORED, KS_FIX_7Z}) {
        std::string whole_path = dir + "/whole" + std::to_string(format), path = dir + "/cut";
        ASSERT_EQ(ks_fix_archive_write(whole_path, format, members), 0);
        std::string whole = ks_fix_read_file(whole_path);
        // 31 bytes is just past the 30 fixed bytes of a zip member's header and one short of the
        // 32 bytes that open a 7z. 100 bytes ends inside a zip's first member and just behind a
        // 7z's opening, and the last size takes away the final 10 bytes.
        for (size_t size : {(size_t)31, (size_t)100, whole.size() / 2, whole.size() - 10}) {
            // Those 10 bytes belong to the zip's closing record, so reading the members from the
            // front would not miss them.
            if (format == KS_FIX_ZIP_STORED && size == whole.size() - 10) continue;  // a zip's members lie in front
            SCOPED_TRACE(testing::Message() << "format " << format << ", " << size << " bytes");
            ASSERT_EQ(ks_fix_write_file(path, whole.substr(0, size)), 0);
            err[0] = 0;
            EXPECT_EQ(ks_archive_visit(path.c_str(), nullptr, nullptr, err, sizeof err), -1);
            std::string e = err;
            EXPECT_NE(e.find("the archive is cut short ("), std::string::npos) << e;
            // The message must not contain the words for a reader that gives no reason.
            EXPECT_EQ(e.find("gave no reason"), std::string::npos) << e;
            // A 7z's opening header says where its closing header lies and how long it is, so the
            // full length is known from the first 100 bytes and the message can state it.
            if (format == KS_FIX_7Z && size == 100) {
                EXPECT_EQ(e, "cannot list archive (the archive is cut short (100 of " + std::to_string(whole.size()) +
                                 " bytes))");
            }
        }
    }
    // A whole archive read to its end says nothing of the kind.
    std::string path = dir + "/whole" + std::to_string(KS_FIX_ZIP_STORED);
    EXPECT_EQ(ks_archive_visit(path.c_str(), nullptr, nullptr, err, sizeof err), 0) << err;
}

TEST_F(ArchiveTest, ANegativeMapAnswerAborts) {
    std::string path = dir + "/two.zip";
    ASSERT_EQ(ks_fix_archive_write(path, KS_FIX_ZIP_STORED, {ks_fix_arc_file("a", "a"), ks_fix_arc_file("b", "b")}), 0);
    mapping m;
    m.out = dir + "/out";
    m.abort_on = "b";
    EXPECT_EQ(ks_archive_export(path.c_str(), map_all, &m, nullptr, nullptr, nullptr, err, sizeof err), -1);
    // This mapper leaves no message, so the general one is used. The file extracted before the
    // abort stays.
    EXPECT_STREQ(err, "archive extract aborted");
    EXPECT_EQ(ks_fix_read_file(m.out + "/a"), "a");

    struct own {
        // The user pointer is the test's own err buffer, the same one the export reports into, so
        // 512 is its size. The export must keep what the mapper wrote there instead of putting its
        // general text over it.
        static int map(const char *, int, char *, size_t, void *user) {
            snprintf((char *)user, 512, "the target does not fit");
            return -1;
        }
    };
    EXPECT_EQ(ks_archive_export(path.c_str(), own::map, err, nullptr, nullptr, nullptr, err, sizeof err), -1);
    EXPECT_STREQ(err, "the target does not fit");
}

TEST_F(ArchiveTest, DiscArchivesListTheDisc) {
    ks_fix_disc d;
    // Adds the third file, KRV_E_OP.aix, to the lists expected below.
    d.with_aix = 1;
    for (int format : {KS_FIX_ZIP_DEFLATE, KS_FIX_7Z}) {
        // The disc's files may lie at the top of the archive or in one folder, here with a space
        // and brackets in its name.
        for (std::string prefix : {"", "Emberfall (Xbox)"}) {
            std::string path = dir + "/disc";
            ASSERT_EQ(ks_fix_disc_archive(path, d, format, prefix), 0);
            listing l;
            ASSERT_EQ(ks_archive_visit(path.c_str(), list_member, &l, err, sizeof err), 0) << err;
            std::string p = prefix.empty() ? "" : prefix + "/";
            // Compared unsorted, so order counts too, and no folder entries may appear.
            EXPECT_EQ(l.names, (std::vector<std::string>{p + "ksembr.xbe", p + "XB_HostPC/KSEMBRXB.AFS",
                                                         p + "XB_HostPC/KRV_E_OP.aix"}));
            // Index 1 is the AFS in the order just checked.
            EXPECT_EQ(l.sizes[1], ks_fix_content_size(ks_fix_afs_content(ks_fix_disc_game_afs())));
        }
    }
}

TEST_F(ArchiveTest, MakesFolders) {
    std::string base = dir + "/m";
    ASSERT_EQ(mkdir(base.c_str(), 0777), 0);
    ASSERT_EQ(ks_mkdir_p((base + "/one").c_str(), err, sizeof err), 0);
    EXPECT_TRUE(ks_fix_exists(base + "/one"));
    // Several missing levels are made in one call, and a slash at the end is allowed.
    ASSERT_EQ(ks_mkdir_p((base + "/x/y/z/").c_str(), err, sizeof err), 0);
    EXPECT_TRUE(ks_fix_exists(base + "/x/y/z"));
    // A folder that already exists is a success, and the message buffer may be null when its size
    // is 0.
    EXPECT_EQ(ks_mkdir_p((base + "/x/y").c_str(), nullptr, 0), 0);

    ASSERT_EQ(ks_fix_write_file(base + "/file", "f"), 0);
    // 4096 characters plus the final zero go past Linux's PATH_MAX of 4096, which counts that
    // zero.
    std::string over(4096, 'p');
    over[0] = '/';
    // For file/sub the message names the component that blocked the way, base/file, not the whole
    // path asked for.
    struct { std::string path; std::string msg; } cases[] = {
        {base + "/file", "cannot create " + base + "/file: Not a directory"},
        {base + "/file/sub", "cannot create " + base + "/file: Not a directory"},
        {"", "missing directory"},
        {over, "directory path is too long"},
    };
    for (const auto &c : cases) {
        err[0] = 0;
        EXPECT_EQ(ks_mkdir_p(c.path.c_str(), err, sizeof err), -1);
        EXPECT_EQ(std::string(err), c.msg);
    }
    EXPECT_EQ(ks_mkdir_p(nullptr, err, sizeof err), -1);
    EXPECT_STREQ(err, "missing directory");
}

// The refusals are tried on "/", "/tmp" and a folder outside any work
// folder: on a faulty removal they would be removed. So they run in a child
// whose root is a scratch folder of this test, holding its own "/tmp" and
// "/var/tmp"; nothing outside it can be named.
struct removal_root {
    std::string root;
    bool skipped = false;
};

// The checks run in a child process, where a gtest failure would not reach the parent. Each failed
// one prints its place and text instead, and the parent takes any output as a failure. The loop
// wrapper makes the macro act as a single statement.
#define REMOVAL_CHECK(cond)                                          \
    do {                                                             \
        if (!(cond)) printf("%s:%d: %s\n", __FILE__, __LINE__, #cond); \
    } while (0)

// Root may change its root folder; anyone else may in a namespace of its own.
bool enter_root(const char *root) {
    // chroot leaves the working directory where it was, outside the new root, so relative paths
    // would still reach the real file system without the chdir.
    if (chroot(root) == 0) return chdir("/") == 0;
    // A new user namespace gives an ordinary user the right to call chroot inside it. Where the
    // system forbids this, the answer is false and the test is skipped.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    return chroot(root) == 0 && chdir("/") == 0;
}

// Runs in the child. Paths from here on are inside the scratch root, so "/tmp" means the scratch
// folder's own. The word printed on failure to enter must match what the parent compares with.
void removals_in_own_root(void *arg) {
    removal_root *r = (removal_root *)arg;
    if (!enter_root(r->root.c_str())) {
        printf("skip\n");
        return;
    }
    // An "outside" folder: not under /tmp/ and without "/.import-tmp".
    const std::string outside = "/var/tmp/outside", dir = "/tmp/archive", tmp = dir + "/.import-tmp";
    REMOVAL_CHECK(ks_fix_write_file(outside + "/keep.txt", "keep") == 0);
    REMOVAL_CHECK(ks_fix_write_file(tmp + "/a/b.txt", "b") == 0);
    // A link inside the tree that points out of it: the removal must delete the link itself and
    // not follow it, which the last check of keep.txt shows.
    REMOVAL_CHECK(symlink(outside.c_str(), (tmp + "/link").c_str()) == 0);
    // Gives /tmp/archive/../../var/tmp/outside, which begins with /tmp/ as text but resolves to
    // the outside folder, so a comparison of the text alone would be fooled.
    const std::string up = dir + "/../.." + outside;
    // A path that is not there is judged as written.
    const std::string missing_outside = outside + "_none/sub";
    // Written inside a work folder, it names the folder above it.
    REMOVAL_CHECK(ks_fix_mkdirs(outside + "/.import-tmp") == 0);
    // Contains the work folder's name as text, yet resolves to the outside folder itself.
    const std::string above_work = outside + "/.import-tmp/..";
    // "/tmp" is refused with and without its slash because only what lies below it may go, and the
    // relative path is refused although it names a work folder.
    for (const std::string &bad : {std::string("/tmp"), std::string("/tmp/"), std::string("relative/.import-tmp"),
                                   outside, up, std::string("/"), missing_outside, above_work}) {
        if (ks_rm_rf(bad.c_str()) != -1) printf("removed: %s\n", bad.c_str());
    }
    // A missing path is a success only where removal would be allowed; missing_outside above is
    // just as absent and gets -1.
    REMOVAL_CHECK(ks_rm_rf((tmp + "/none/sub").c_str()) == 0);
    REMOVAL_CHECK(ks_fix_read_file(outside + "/keep.txt") == "keep");
    REMOVAL_CHECK(ks_fix_exists(dir));

    // Now the allowed case: the whole work folder goes, with its nested file and its link.
    REMOVAL_CHECK(ks_rm_rf(tmp.c_str()) == 0);
    REMOVAL_CHECK(!ks_fix_exists(tmp));
    REMOVAL_CHECK(ks_fix_read_file(outside + "/keep.txt") == "keep");
    REMOVAL_CHECK(ks_rm_rf(tmp.c_str()) == 0);  // nothing there: nothing to do
}

TEST_F(ArchiveTest, RemovesOnlyTheImportsOwnTrees) {
    removal_root r;
    r.root = dir + "/root";
    // The new root starts empty, so the two folders the child works in have to be made beforehand.
    ASSERT_EQ(ks_fix_mkdirs(r.root + "/tmp"), 0);
    ASSERT_EQ(ks_fix_mkdirs(r.root + "/var/tmp"), 0);
    // The usual mode of /tmp: writable by everyone, with the sticky bit.
    ASSERT_EQ(chmod((r.root + "/tmp").c_str(), 01777), 0);
    ks_run_result run = ks_test_child(removals_in_own_root, &r);
    // Must hold before the status is looked at, since a child that did not exit by itself has no
    // exit status to judge.
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    if (run.out == "skip\n") GTEST_SKIP() << "no way to give a child a root folder of its own here";
    // A failed check only prints and the child still ends normally, so the empty output, not the
    // exit status, shows that the checks passed.
    EXPECT_EQ(run.out, "");
}
