// The XDVDFS reader on synthetic images: finding the volume, looking paths up,
// copying files (also beyond 4 GiB) and walking trees, damaged ones included.
#include <gtest/gtest.h>
#include <string.h>

#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_disc.h"
#include "fixtures/ks_fix_xbe.h"
#include "fixtures/ks_fix_xdvdfs.h"
#include "host/import/ks_xdvdfs.h"
#include "support/ks_test_run.h"

namespace {
// Temporary folder, message buffer and helpers that write an image and open it. The helpers return
// an open image, which the test has to close with ks_xdvdfs_close.
struct XdvdfsTest : ::testing::Test {
    std::string dir;
    char err[512];
    void SetUp() override {
        dir = ks_test_temp_dir("xdvdfs");
        err[0] = 0;
    }
    void TearDown() override { ks_test_remove_tree(dir); }

    // base is the number of bytes in front of the volume. A failed open is recorded here but does
    // not stop the test, so callers assert on the pointer before using it.
    xdvdfs_image *open_disc(uint64_t base, const ks_fix_disc &d = ks_fix_disc()) {
        std::string path = dir + "/disc.iso";
        EXPECT_EQ(ks_fix_disc_image(path, d, base), 0);
        xdvdfs_image *img = ks_xdvdfs_open(path.c_str(), err, sizeof err);
        EXPECT_NE(img, nullptr) << err;
        return img;
    }
    // The same for a hand-made directory tree. The file name is fixed, so a later call writes over
    // the earlier image; tests close one before opening the next.
    xdvdfs_image *open_image(const ks_fix_xdvdfs &x) {
        std::string path = dir + "/img.iso";
        EXPECT_EQ(ks_fix_xdvdfs_write(path, x), 0);
        xdvdfs_image *img = ks_xdvdfs_open(path.c_str(), err, sizeof err);
        EXPECT_NE(img, nullptr) << err;
        return img;
    }
    std::string open_error(const ks_fix_xdvdfs &x) {
        std::string path = dir + "/img.iso";
        EXPECT_EQ(ks_fix_xdvdfs_write(path, x), 0);
        xdvdfs_image *img = ks_xdvdfs_open(path.c_str(), err, sizeof err);
        EXPECT_EQ(img, nullptr);
        ks_xdvdfs_close(img);
        return err;
    }
    // Saves path out of img and returns the copy's bytes.
    std::string saved(xdvdfs_image *img, const char *path) {
        xdvdfs_file f;
        EXPECT_EQ(ks_xdvdfs_find(img, path, &f, err, sizeof err), 0) << path << ": " << err;
        // One file is reused for all copies. The bytes are returned as a string, so an earlier
        // result survives the next call.
        std::string out = dir + "/saved.bin";
        EXPECT_EQ(ks_xdvdfs_save(img, &f, out.c_str(), err, sizeof err), 0) << err;
        return ks_fix_read_file(out);
    }
};

std::string disc_afs_bytes(void) {
    ks_fix_content c = ks_fix_afs_content(ks_fix_disc_game_afs());
    return ks_fix_content_slice(c, 0, (size_t)ks_fix_content_size(c));
}

// An image with kids in its root folder. The order of kids matters, as it shapes the tree of
// entries; an empty list is used where a test supplies the raw table itself.
ks_fix_xdvdfs image_of(const std::vector<ks_fix_xnode> &kids) {
    ks_fix_xdvdfs x;
    x.root.folder = 1;
    x.root.kids = kids;
    return x;
}

// Collects the paths a walk reports. A negative stop_after lets the walk run to its end.
struct walk_log {
    std::vector<std::string> paths;
    int stop_after = -1;
};

// Walk callback for a walk_log. Folders get a trailing slash to tell them from files. It returns
// nonzero, which stops the walk, once stop_after paths are in.
int log_entry(const char *path, const xdvdfs_file *f, void *user) {
    walk_log *l = (walk_log *)user;
    l->paths.push_back(std::string(path) + (f->folder ? "/" : ""));
    return l->stop_after >= 0 && (int)l->paths.size() >= l->stop_after;
}
}  // namespace

TEST_F(XdvdfsTest, FindsTheVolumeAtAnyBase) {
    // The volume's magic lies 0x10000 bytes after base. The third row puts it 10 bytes before the
    // 1 MiB mark, so its 20 bytes are split in halves; the fourth leaves a single byte after the
    // mark. The second row's base is no multiple of 2048, so the search cannot go by whole
    // sectors.
    struct { uint64_t base; const char *what; } cases[] = {
        {0, "game partition image"},
        {(3u << 20) + 5, "far base, odd offset"},
        {0x100000 - 10 - 0x10000, "magic straddles a 1 MiB window"},
        {0x100000 - 19 - 0x10000, "magic starts at the window's kept tail"},
    };
    std::string afs = disc_afs_bytes();
    for (const auto &c : cases) {
        xdvdfs_image *img = open_disc(c.base);
        ASSERT_NE(img, nullptr) << c.what;
        EXPECT_EQ(img->base, c.base) << c.what;
        // Sector numbers count from the volume's base, so they are the same wherever the volume
        // starts.
        EXPECT_EQ(img->root_sector, 33u);
        EXPECT_EQ(img->root_size, 2048u);
        // The contents prove that base is also added when file data is read, not just when the
        // directory is.
        EXPECT_EQ(saved(img, "XB_HostPC/KSEMBRXB.AFS"), afs) << c.what;
        EXPECT_EQ(saved(img, "ksembr.xbe"), ks_fix_xbe_bytes(ks_fix_disc_xbe())) << c.what;
        ks_xdvdfs_close(img);
    }
}

TEST_F(XdvdfsTest, PassesOverFalseCandidates) {
    ks_fix_disc d;
    std::string path = dir + "/disc.iso";
    std::string magic = ks_fix_xdvdfs_magic();
    std::string root;  // sector 33, 2048 bytes
    // The first word is the root table's sector, the second its size in bytes. They follow the
    // 20-byte magic, hence the patches at 0x10014.
    ks_fix_put32(root, 0, 33);
    ks_fix_put32(root, 4, 2048);
    std::string bad_root;
    ks_fix_put32(bad_root, 0, 33);
    ks_fix_put32(bad_root, 4, 100);  // not a multiple of 2048
    auto root_of = [](uint32_t sector, uint32_t size) {
        std::string r;
        ks_fix_put32(r, 0, sector);
        ks_fix_put32(r, 4, size);
        return r;
    };
    // Differs from the magic in its last byte, so a comparison that stops short would accept it.
    std::string other = magic;
    other.back() = 'B';
    // The decoys are wrong in one respect each. A magic at 0x5000 would need a volume starting
    // before the file. The second magic belongs at 0x107EC, where its 20 bytes end the 2048-byte
    // sector. 0x100800 is one sector above 1 MiB, and sector 0x100000 starts at 2 GiB, past this
    // image's end.
    struct { ks_fix_patches patches; const char *what; } cases[] = {
        {{{0x5000, magic}}, "a copy below 0x10000"},
        {{{0x10000, magic}, {0x10014, root}, {0x107EC, other}}, "second magic differs"},
        {{{0x10000, magic}, {0x10014, bad_root}, {0x107EC, magic}}, "root size unusable"},
        {{{0x10000, magic}, {0x10014, root_of(33, 0)}, {0x107EC, magic}}, "root size 0"},
        {{{0x10000, magic}, {0x10014, root_of(33, 0x100800)}, {0x107EC, magic}}, "root table above 1 MiB"},
        {{{0x10000, magic}, {0x10014, root_of(0, 2048)}, {0x107EC, magic}}, "root at sector 0"},
        {{{0x10000, magic}, {0x10014, root_of(0x100000, 2048)}, {0x107EC, magic}}, "root past the image's end"},
        {{{0x10000, magic}, {0x10014, root}}, "no second magic"},
    };
    for (const auto &c : cases) {
        // The real volume 2 MiB in; the decoys in front of it.
        ASSERT_EQ(ks_fix_disc_image(path, d, 2u << 20), 0);
        std::string bytes = ks_fix_read_file(path);
        // Replacing equal lengths keeps the real volume where it was.
        for (const auto &p : c.patches) bytes.replace((size_t)p.first, p.second.size(), p.second);
        ASSERT_EQ(ks_fix_write_file(path, bytes), 0);
        xdvdfs_image *img = ks_xdvdfs_open(path.c_str(), err, sizeof err);
        ASSERT_NE(img, nullptr) << c.what << ": " << err;
        // A failed candidate must not end the search: the volume found is the real one behind it.
        EXPECT_EQ(img->base, 2u << 20) << c.what;
        ks_xdvdfs_close(img);
    }
}

TEST_F(XdvdfsTest, RefusesOtherFiles) {
    std::string ps2 = dir + "/ps2.iso", junk = dir + "/junk.bin", empty = dir + "/empty.iso";
    ASSERT_EQ(ks_fix_ps2_image_write(ps2, 3 << 20), 0);
    ASSERT_EQ(ks_fix_write_file(junk, std::string(300000, 'M')), 0);
    ASSERT_EQ(ks_fix_write_file(empty, ""), 0);
    // A CD image of some other system: the same volume mark, another name.
    std::string cd = dir + "/cd.iso", cd_bytes = ks_fix_read_file(ps2);
    // An ISO 9660 volume descriptor lies in sector 16, at 0x8000, with the system's name from byte
    // 8. The new name is padded to the 11 bytes it replaces, so nothing after it moves.
    cd_bytes.replace(0x8008, 11, "CDROM      ");
    ASSERT_EQ(ks_fix_write_file(cd, cd_bytes), 0);
    struct { std::string path, want; } cases[] = {
        {ps2, "This is the PlayStation 2 disc. The port needs the Xbox disc."},
        {cd, cd + " is not an Xbox XDVDFS image"},
        {junk, junk + " is not an Xbox XDVDFS image"},
        {empty, empty + " is not an Xbox XDVDFS image"},
        {dir + "/none.iso", "cannot open " + dir + "/none.iso: No such file or directory"},
    };
    // The PlayStation 2 disc gets a message of its own. Other files, the empty one included, are
    // named as no XDVDFS image, and a missing one gives the system's reason.
    for (const auto &c : cases) {
        err[0] = 0;
        EXPECT_EQ(ks_xdvdfs_open(c.path.c_str(), err, sizeof err), nullptr);
        EXPECT_EQ(std::string(err), c.want);
    }
    char small[8];
    EXPECT_EQ(ks_xdvdfs_open(ps2.c_str(), small, sizeof small), nullptr);
    EXPECT_STREQ(small, "This is");  // cut to fit
}

TEST_F(XdvdfsTest, FindsPathsWithoutRegardToCase) {
    ks_fix_disc d;
    d.with_aix = 1;
    xdvdfs_image *img = open_disc(0, d);
    ASSERT_NE(img, nullptr);
    xdvdfs_file f;
    ASSERT_EQ(ks_xdvdfs_find(img, "xb_hostpc/ksembrxb.afs", &f, err, sizeof err), 0);
    // The entry carries the name as the disc spells it, not as the caller asked for it.
    EXPECT_STREQ(f.name, "KSEMBRXB.AFS");
    // The executable starts at sector 40 and takes 4096 bytes, two sectors, so the next file is at
    // 42.
    EXPECT_EQ(f.sector, 42u);
    EXPECT_EQ(f.size, ks_fix_content_size(ks_fix_afs_content(ks_fix_disc_game_afs())));
    EXPECT_EQ(f.folder, 0u);
    // Repeated slashes at the start and the end do not count as empty names.
    ASSERT_EQ(ks_xdvdfs_find(img, "//XB_HOSTPC//", &f, err, sizeof err), 0);
    EXPECT_EQ(f.folder, 1u);
    EXPECT_EQ(f.sector, 34u);
    ASSERT_EQ(ks_xdvdfs_find(img, "/XB_HostPC/krv_e_op.AIX", &f, err, sizeof err), 0);
    EXPECT_STREQ(f.name, "KRV_E_OP.aix");

    // A result of 1 means the path is well formed but absent and leaves err alone; -1 means it is
    // unusable and comes with a message. Going through a file as if it were a folder counts as
    // absent. A single name may have 255 characters; 256 is refused in any folder.
    struct { std::string path; int want; const char *msg; } cases[] = {
        {"ksembr.xbe/inner", 1, ""},
        {"XB_HostPC/missing.bin", 1, ""},
        {"a", 1, ""},
        {"zzz/ksembr.xbe", 1, ""},
        {std::string(255, 'k'), 1, ""},
        {"", -1, "missing Xbox path"},
        {"///", -1, "missing Xbox path"},
        {std::string(256, 'k'), -1, "bad Xbox path"},
        {"XB_HostPC/" + std::string(256, 'k'), -1, "bad Xbox path"},
    };
    for (const auto &c : cases) {
        err[0] = 0;
        EXPECT_EQ(ks_xdvdfs_find(img, c.path.c_str(), &f, err, sizeof err), c.want) << c.path;
        EXPECT_STREQ(err, c.msg) << c.path;
    }
    ks_xdvdfs_close(img);
}

// Of two names where one begins the other the shorter is the smaller: a
// lookup takes the right branch at each and finds the exact name only.
TEST_F(XdvdfsTest, NamesThatBeginOthersAreFoundExactly) {
    // Inserted in this order: "ab" at the top, "a" left, "abc" right, "abcd"
    // right of it, "Ab_" between "ab" and "abc".
    xdvdfs_image *img = open_image(image_of({ks_fix_xfile("ab", "2"), ks_fix_xfile("a", "1"),
                                             ks_fix_xfile("abc", "3"), ks_fix_xfile("abcd", "4"),
                                             ks_fix_xfile("Ab_", "5")}));
    ASSERT_NE(img, nullptr);
    // "abcde" goes past "abcd" and finds no further branch; "abb" falls between stored names.
    // Neither may settle for a name that merely begins the same way.
    struct { const char *path; int want; const char *name; } cases[] = {
        {"A", 0, "a"},       {"AB", 0, "ab"},     {"abC", 0, "abc"}, {"ABCD", 0, "abcd"},
        {"ab_", 0, "Ab_"},   {"abcde", 1, ""},    {"abb", 1, ""},
    };
    for (const auto &c : cases) {
        xdvdfs_file f{};
        err[0] = 0;
        EXPECT_EQ(ks_xdvdfs_find(img, c.path, &f, err, sizeof err), c.want) << c.path;
        if (c.want == 0) {
            EXPECT_STREQ(f.name, c.name) << c.path;
        }
    }
    ks_xdvdfs_close(img);
}

TEST_F(XdvdfsTest, DamagedTablesEndLookupsAndWalks) {
    // e0 "m" -> right e1 "t" -> left e2 "p" -> right back to e1.
    std::string loop = ks_fix_xdvdfs_entry(0xFFFF, 4, 0, 0, 0, "m");  // e0 is 16 bytes
    // Links count in 4-byte units from the table's start and 0xFFFF means no child, so 8 is byte
    // 32 and 4 is byte 16. Looking for "q" goes right from "m" to "t", left to "p", right to "t"
    // again, and would never end without a check.
    loop += ks_fix_xdvdfs_entry(8, 0xFFFF, 0, 0, 0, "t");                      // e1 at 16
    loop += ks_fix_xdvdfs_entry(0xFFFF, 4, 0, 0, 0, "p");                      // e2 at 32
    // 0x7000 * 4 is byte 114688, far outside a table of one 2048-byte sector.
    std::string far = ks_fix_xdvdfs_entry(0xFFFF, 0x7000, 0, 0, 0, "m");
    // 511 * 4 is byte 2044. The link is inside the table, but the 4 bytes left there cannot hold
    // an entry's 14-byte fixed part.
    std::string cut = ks_fix_xdvdfs_entry(0xFFFF, 511, 0, 0, 0, "m");  // right child in the last slot
    // "m" -> right child "zz" in the table's last 16 bytes, with the name
    // length byte set: 2 ends the name on the table's last byte.
    auto last_entry = [](uint8_t name_len) {
        std::string t = ks_fix_xdvdfs_entry(0xFFFF, 2032 / 4, 0, 0, 0, "m");
        t.resize(2032, '\xff');
        t += ks_fix_xdvdfs_entry(0xFFFF, 0xFFFF, 0, 0, 0, "zz");
        // Byte 13 of an entry is the length of its name. The name starts at 2032 + 14 = 2046, so a
        // length of 2 ends at 2048, the table's size, and 3 would need a byte beyond it.
        t[2032 + 13] = (char)name_len;
        return t;
    };
    // The names looked for in the linked tables sort after "m", so the search has to take the
    // damaged right link. The entry with an empty name is refused as soon as it is read.
    struct { std::string table; const char *find, *msg; } cases[] = {
        {loop, "q", "Xbox directory tree loops"},
        {far, "z", "Xbox directory link is out of range"},
        {cut, "z", "truncated Xbox directory entry"},
        {ks_fix_xdvdfs_entry(0xFFFF, 0xFFFF, 0, 0, 0, ""), "a", "truncated Xbox file name"},
        {last_entry(3), "z", "truncated Xbox file name"},
    };
    for (const auto &c : cases) {
        ks_fix_xdvdfs x = image_of({});
        x.root.raw_table = c.table;
        xdvdfs_image *img = open_image(x);
        ASSERT_NE(img, nullptr);
        xdvdfs_file f;
        err[0] = 0;
        EXPECT_EQ(ks_xdvdfs_find(img, c.find, &f, err, sizeof err), -1);
        EXPECT_STREQ(err, c.msg);
        err[0] = 0;
        walk_log log;
        // The walk must meet the same damage and give the same message as the lookup.
        EXPECT_EQ(ks_xdvdfs_walk(img, "", log_entry, &log, err, sizeof err), -1);
        EXPECT_STREQ(err, c.msg);
        ks_xdvdfs_close(img);
    }

    ks_fix_xdvdfs fits = image_of({});
    // The counterpart to the refused length of 3: a name ending on the table's last byte is whole
    // and must be found.
    fits.root.raw_table = last_entry(2);
    xdvdfs_image *img = open_image(fits);
    ASSERT_NE(img, nullptr);
    xdvdfs_file f;
    ASSERT_EQ(ks_xdvdfs_find(img, "ZZ", &f, err, sizeof err), 0) << err;
    EXPECT_STREQ(f.name, "zz");
    walk_log log;
    ASSERT_EQ(ks_xdvdfs_walk(img, "", log_entry, &log, err, sizeof err), 0) << err;
    EXPECT_EQ(log.paths, (std::vector<std::string>{"m", "zz"}));
    ks_xdvdfs_close(img);

    // A folder whose table size is not a whole number of sectors from one to
    // 512 ends a lookup through it and a walk into it.
    for (int64_t size : {0, 100, 0x100800}) {
        ks_fix_xnode sub = ks_fix_xdir("sub", {});
        sub.sector = 34;
        // The entry in the root claims this size. 0 and 100 are no whole sectors from one up, and
        // 0x100800 is 513 sectors.
        sub.size_field = size;
        sub.link_only = 1;
        img = open_image(image_of({ks_fix_xfile("a.bin", "a"), sub}));
        ASSERT_NE(img, nullptr);
        err[0] = 0;
        // The root table itself is sound, so the failure comes from going into "sub".
        EXPECT_EQ(ks_xdvdfs_find(img, "sub/a.bin", &f, err, sizeof err), -1) << size;
        EXPECT_STREQ(err, "Xbox directory size is not usable") << size;
        walk_log walked;
        err[0] = 0;
        EXPECT_EQ(ks_xdvdfs_walk(img, "", log_entry, &walked, err, sizeof err), -1) << size;
        EXPECT_STREQ(err, "Xbox directory size is not usable") << size;
        // A folder is reported before its table is read, so "sub/" is in the list although the
        // walk then fails.
        EXPECT_EQ(walked.paths, (std::vector<std::string>{"a.bin", "sub/"})) << size;
        ks_xdvdfs_close(img);
    }

    // A folder whose table lies wholly past the image's end is refused as a
    // table cut short is, saying how far it would reach.
    ks_fix_xnode beyond = ks_fix_xdir("sub", {});
    // This sector starts 2 GiB into the volume, while the image is far shorter.
    beyond.sector = 0x100000;
    beyond.size_field = 2048;
    beyond.link_only = 1;
    img = open_image(image_of({ks_fix_xfile("a.bin", "a"), beyond}));
    ASSERT_NE(img, nullptr);
    // The needed size is the end of the table, 2147485696 bytes. The multiplication is done in 64
    // bits because 0x100000 * 2048 is already too large for an int.
    std::string past = "Xbox directory runs past the end of the image: the image is cut short (" +
                       std::to_string(img->size) + " of " + std::to_string((uint64_t)0x100000 * 2048 + 2048) +
                       " bytes)";
    err[0] = 0;
    EXPECT_EQ(ks_xdvdfs_find(img, "sub/a.bin", &f, err, sizeof err), -1);
    EXPECT_EQ(std::string(err), past);
    walk_log walked;
    err[0] = 0;
    EXPECT_EQ(ks_xdvdfs_walk(img, "", log_entry, &walked, err, sizeof err), -1);
    EXPECT_EQ(std::string(err), past);
    EXPECT_EQ(walked.paths, (std::vector<std::string>{"a.bin", "sub/"}));
    ks_xdvdfs_close(img);
}

TEST_F(XdvdfsTest, FolderLoopsAndDepthAreBounded) {
    // A subfolder whose table is its parent's own.
    ks_fix_xnode sub = ks_fix_xdir("sub", {});
    // The same sector as the parent folder below. Following it would give sub/sub/sub without end,
    // so the walk has to know the folders it is inside of.
    sub.sector = 34;
    sub.size_field = 2048;
    sub.link_only = 1;
    ks_fix_xnode host = ks_fix_xdir("XB_HostPC", {ks_fix_xfile("a.bin", "a"), sub});
    host.sector = 34;
    xdvdfs_image *img = open_image(image_of({host}));
    ASSERT_NE(img, nullptr);
    walk_log log;
    EXPECT_EQ(ks_xdvdfs_walk(img, "", log_entry, &log, err, sizeof err), -1);
    EXPECT_STREQ(err, "Xbox directory sector loops");
    ks_xdvdfs_close(img);

    // Fourteen nested folders walk; fifteen are one too many.
    for (int levels : {14, 15}) {
        ks_fix_xnode node = ks_fix_xfile("leaf.bin", "x");
        // Built from the inside out: the last round wraps the rest in "f1", which makes that the
        // outermost folder.
        for (int i = levels; i >= 1; i--) node = ks_fix_xdir("f" + std::to_string(i), {node});
        img = open_image(image_of({node}));
        ASSERT_NE(img, nullptr);
        walk_log deep;
        err[0] = 0;
        int r = ks_xdvdfs_walk(img, "", log_entry, &deep, err, sizeof err);
        if (levels == 14) {
            EXPECT_EQ(r, 0) << err;
            // Fourteen folders and the leaf.
            ASSERT_EQ(deep.paths.size(), 15u);
            EXPECT_EQ(deep.paths.back(), "f1/f2/f3/f4/f5/f6/f7/f8/f9/f10/f11/f12/f13/f14/leaf.bin");
        } else {
            EXPECT_EQ(r, -1);
            EXPECT_STREQ(err, "Xbox directories are nested too deeply");
        }
        ks_xdvdfs_close(img);
    }

    // Four folders of 250-character names: a leaf of 19 characters makes a
    // path of 1023, the longest relative name; one of 20 is refused, never
    // reported cut to 1023.
    for (int leaf : {19, 20}) {
        ks_fix_xnode node = ks_fix_xfile(std::string(leaf, 'l'), "x");
        // The four names and a slash after each make 4 * 251 = 1004 characters, so a leaf of 19
        // gives 1023 and one of 20 gives 1024.
        for (int i = 4; i >= 1; i--) node = ks_fix_xdir(std::string(250, (char)('0' + i)), {node});
        img = open_image(image_of({node}));
        ASSERT_NE(img, nullptr);
        walk_log longest;
        err[0] = 0;
        int r = ks_xdvdfs_walk(img, "", log_entry, &longest, err, sizeof err);
        if (leaf == 19) {
            EXPECT_EQ(r, 0) << err;
            ASSERT_EQ(longest.paths.size(), 5u);
            EXPECT_EQ(longest.paths.back().size(), 1023u);
        } else {
            EXPECT_EQ(r, -1);
            EXPECT_STREQ(err, "Xbox path is too long");
            // The four folders were reported before the leaf's path proved too long; the leaf
            // itself is not.
            EXPECT_EQ(longest.paths.size(), 4u);
        }
        ks_xdvdfs_close(img);
    }
}

TEST_F(XdvdfsTest, SavesFilesAndRefusesBadOnes) {
    // Sector 2097664. The number fits 32 bits easily, but its byte offset does not, so the offset
    // has to be computed in 64 bits.
    uint64_t far_sector = (((uint64_t)4 << 30) + (1 << 20)) / 2048;  // beyond the 4 GiB mark
    ks_fix_xnode big = ks_fix_xfile_gen("far.bin", 300000);
    big.sector = (uint32_t)far_sector;
    // One starts past the end; one is longer than the image.
    ks_fix_xnode past = ks_fix_xfile("past.bin", "");
    past.link_only = 1;
    // The start is already beyond the image, so even a size of 1 cannot be read.
    past.sector = (uint32_t)far_sector + 1000;
    past.size_field = 1;
    // Copied from past, so it keeps link_only. Sector 0x200000 is exactly 4 GiB into the volume,
    // which is inside the image; it is the size that carries the end past it.
    ks_fix_xnode huge = past;
    huge.name = "huge.bin";
    huge.sector = 0x200000;
    huge.size_field = 0xFFFFFFFF;
    ks_fix_xdvdfs x = image_of({ks_fix_xfile("empty.bin", ""), big, past, huge, ks_fix_xdir("dir", {ks_fix_xfile("a", "a")})});
    // A base other than 0 shows up in the expected messages below, whose ends count from the start
    // of the image file.
    x.base = 4096;
    xdvdfs_image *img = open_image(x);
    ASSERT_NE(img, nullptr);
    // Makes sure the image really reaches past 4 GiB; otherwise the far file would not test what
    // it is here for.
    EXPECT_GT(img->size, (uint64_t)4 << 30);

    std::string out = dir + "/out.bin";
    EXPECT_EQ(saved(img, "empty.bin"), "");
    // An empty file has no data to copy but must still be created.
    EXPECT_TRUE(ks_fix_exists(dir + "/saved.bin"));
    std::string far = saved(img, "FAR.BIN");
    EXPECT_EQ(far, ks_fix_content_slice(ks_fix_generated(300000), 0, 300000));

    // A file past the end says how much of the image is there and how much
    // the file needs.
    auto cut = [&](uint64_t end) {
        return "Xbox file runs past the end of the image: the image is cut short (" + std::to_string(img->size) +
               " of " + std::to_string(end) + " bytes)";
    };
    // The end is base + sector * 2048 + size. For "past.bin" that is 4096 + 2098664 * 2048 + 1 =
    // 4298067969 bytes.
    struct { const char *path; std::string msg; } cases[] = {
        {"past.bin", cut(4096 + (far_sector + 1000) * 2048 + 1)},
        {"huge.bin", cut(4096 + (uint64_t)0x200000 * 2048 + 0xFFFFFFFFu)},
        {"dir", "Xbox path is a directory"},
    };
    for (const auto &c : cases) {
        xdvdfs_file f;
        // Finding these succeeds, as their entries are well formed. The end of the data is checked
        // when saving.
        ASSERT_EQ(ks_xdvdfs_find(img, c.path, &f, err, sizeof err), 0);
        err[0] = 0;
        EXPECT_EQ(ks_xdvdfs_save(img, &f, out.c_str(), err, sizeof err), -1) << c.path;
        EXPECT_EQ(std::string(err), c.msg);
        // The refusal comes without an output file left behind.
        EXPECT_FALSE(ks_fix_exists(out));
    }
    xdvdfs_file f;
    ASSERT_EQ(ks_xdvdfs_find(img, "empty.bin", &f, err, sizeof err), 0);
    // The file to save is fine here, so the failure is the output's: its parent folders do not
    // exist and are not created.
    std::string unwritable = dir + "/no/such/folder/x";
    EXPECT_EQ(ks_xdvdfs_save(img, &f, unwritable.c_str(), err, sizeof err), -1);
    EXPECT_EQ(std::string(err), "cannot write " + unwritable + ": No such file or directory");
    EXPECT_EQ(ks_xdvdfs_save(img, nullptr, out.c_str(), err, sizeof err), -1);
    EXPECT_STREQ(err, "missing Xbox file");
    ks_xdvdfs_close(img);
}

TEST_F(XdvdfsTest, WalksInTableOrderWithFolderContentsAfterTheFolder) {
    ks_fix_xdvdfs x = image_of({
        ks_fix_xfile("Mid.txt", "m"),
        ks_fix_xdir("media", {ks_fix_xdir("Fonts", {ks_fix_xfile("b.fnt", "b"), ks_fix_xfile("A.fnt", "a")}),
                              ks_fix_xfile("readme", "r")}),
        ks_fix_xfile("alpha", "a"),
        ks_fix_xfile("Zed", "z"),
        ks_fix_xfile("alp", "a"),
    });
    xdvdfs_image *img = open_image(x);
    ASSERT_NE(img, nullptr);
    // Names come in order without regard to case, a shorter name before one it begins ("alp",
    // "alpha"). A folder's contents follow it at once, before the next name beside it.
    std::vector<std::string> all = {"alp", "alpha", "media/", "media/Fonts/", "media/Fonts/A.fnt",
                                    "media/Fonts/b.fnt", "media/readme", "Mid.txt", "Zed"};
    walk_log log;
    ASSERT_EQ(ks_xdvdfs_walk(img, "", log_entry, &log, err, sizeof err), 0) << err;
    EXPECT_EQ(log.paths, all);

    walk_log sub;
    ASSERT_EQ(ks_xdvdfs_walk(img, "MEDIA", log_entry, &sub, err, sizeof err), 0);
    // Paths start with the folder as the caller spelled it, the rest is in the disc's spelling,
    // and the starting folder itself is not reported.
    EXPECT_EQ(sub.paths, (std::vector<std::string>{"MEDIA/Fonts/", "MEDIA/Fonts/A.fnt", "MEDIA/Fonts/b.fnt",
                                                   "MEDIA/readme"}));
    // A stop asked for by the callback is no error, so the result is 0. Stopping after 5 happens
    // two folders down, in "media/Fonts", and must end the outer folders too.
    for (int stop = 1; stop <= 5; stop++) {
        walk_log part;
        part.stop_after = stop;
        EXPECT_EQ(ks_xdvdfs_walk(img, "", log_entry, &part, err, sizeof err), 0);
        EXPECT_EQ(part.paths, std::vector<std::string>(all.begin(), all.begin() + stop));
    }
    walk_log none;
    // A file, or a path that does not exist, cannot be walked: the result is 1, as for a lookup
    // that finds nothing, and the callback is not called.
    EXPECT_EQ(ks_xdvdfs_walk(img, "Zed", log_entry, &none, err, sizeof err), 1);
    EXPECT_EQ(ks_xdvdfs_walk(img, "media/none", log_entry, &none, err, sizeof err), 1);
    EXPECT_TRUE(none.paths.empty());
    EXPECT_EQ(ks_xdvdfs_walk(nullptr, "", log_entry, &none, err, sizeof err), -1);
    EXPECT_STREQ(err, "missing Xbox image");
    ks_xdvdfs_close(img);
}

TEST_F(XdvdfsTest, WalksALongLeftChain) {
    // 13,000 entries, each the left child of the one before: deeper than any
    // thread's stack would allow for one frame per entry.
    const int n = 13000;
    std::string table;
    for (int i = 0; i < n; i++) {
        char name[8];
        // Names count down, from "n12999" in the first entry to "n00000" in the last, so that the
        // left child is always the smaller one and the walk must reach the chain's end before it
        // reports anything.
        snprintf(name, sizeof name, "n%05d", n - 1 - i);
        // An entry is 14 bytes and a 6-character name, 20 in all. The next one thus starts 20
        // bytes after the current end of the table; the last has no child.
        uint16_t left = i + 1 < n ? (uint16_t)((table.size() + 20) / 4) : 0xFFFF;
        table += ks_fix_xdvdfs_entry(left, 0xFFFF, 0, 0, 0, name);
    }
    // A 16-bit link in 4-byte units cannot reach beyond byte 262140. The table takes 13000 * 20 =
    // 260000 bytes, so the links have not wrapped.
    ASSERT_LE(table.size(), 0xFFFFu * 4);
    ks_fix_xdvdfs x = image_of({});
    x.root.raw_table = table;
    xdvdfs_image *img = open_image(x);
    ASSERT_NE(img, nullptr);
    walk_log log;
    ASSERT_EQ(ks_xdvdfs_walk(img, "", log_entry, &log, err, sizeof err), 0) << err;
    ASSERT_EQ(log.paths.size(), (size_t)n);
    EXPECT_EQ(log.paths.front(), "n00000");
    EXPECT_EQ(log.paths.back(), "n12999");
    ks_xdvdfs_close(img);
}

// A walk reads each folder table once: two names for one table (a tree
// that is really a graph) and tables laid over each other are refused, and a
// walk stops after a million names however the tables are arranged.
TEST_F(XdvdfsTest, AWalkReadsEachTableOnceAndStopsAfterAMillionNames) {
    // A folder entry that points at a given sector and size, whatever lies there, so that two
    // folders can claim the same table.
    auto shared = [](const char *name, uint32_t sector, uint32_t size) {
        ks_fix_xnode n = ks_fix_xdir(name, {});
        n.sector = sector;
        n.size_field = size;
        n.link_only = 1;
        return n;
    };
    ks_fix_xnode real = ks_fix_xdir("a", {ks_fix_xfile("f.bin", "f"), ks_fix_xfile("g.bin", "g")});
    real.sector = 200;
    struct {
        const char *what;
        ks_fix_xnode second;
    } cases[] = {
        {"the same table", shared("b", 200, 2048)},
        {"a table overlapping it", shared("b", 199, 4096)},
    };
    for (auto &c : cases) {
        ks_fix_xdvdfs x = image_of({ks_fix_xdir("media", {real, c.second})});
        // Long enough to hold both tables, so the refusal cannot come from one running past the
        // image's end.
        x.min_size = 210 * 2048;
        xdvdfs_image *img = open_image(x);
        ASSERT_NE(img, nullptr);
        walk_log log;
        err[0] = 0;
        EXPECT_EQ(ks_xdvdfs_walk(img, "media", log_entry, &log, err, sizeof err), -1) << c.what;
        EXPECT_STREQ(err, "Xbox folder table used twice") << c.what;
        ks_xdvdfs_close(img);
    }

    // 64 folders of 16,384 names each, every name the right child of the one before.
    std::string table;
    // Entries are 16 bytes, 4 link units, so entry i + 1 is at unit (i + 1) * 4. The last link
    // used is 65532, just below the 0xFFFF that means no child. All names are the same, which a
    // walk, unlike a lookup, does not mind.
    for (uint32_t i = 0; i < 16384; i++)
        table += ks_fix_xdvdfs_entry(0xFFFF, i + 1 < 16384 ? (uint16_t)((i + 1) * 4) : 0xFFFF, 0, 0, 0, "aa");
    ASSERT_EQ(table.size(), 16384u * 16);
    std::vector<ks_fix_xnode> folders;
    for (int i = 0; i < 64; i++) {
        char name[8];
        snprintf(name, sizeof name, "d%02d", i);
        ks_fix_xnode d = ks_fix_xdir(name, {});
        // Each folder gets its own copy of the table, so the check for tables used twice stays out
        // of play. The 64 copies make 1,048,576 names, a little over a million.
        d.raw_table = table;
        folders.push_back(d);
    }
    xdvdfs_image *img = open_image(image_of(folders));
    ASSERT_NE(img, nullptr);
    err[0] = 0;
    // A walk works without a callback, and the names are counted all the same.
    EXPECT_EQ(ks_xdvdfs_walk(img, "", nullptr, nullptr, err, sizeof err), -1);
    EXPECT_STREQ(err, "Xbox image holds too many names");
    ks_xdvdfs_close(img);
}

TEST_F(XdvdfsTest, RefusesNamesThatCouldLeaveTheirFolder) {
    // The two dot names, both kinds of slash, the colon, a control character and the delete
    // character. A good name stands beside each, and the bad one still fails the whole walk.
    for (const char *name : {"..", ".", "a/b", "c:d", "\x01x", "back\\slash", "del\x7f"}) {
        xdvdfs_image *img = open_image(image_of({ks_fix_xfile("ok", "1"), ks_fix_xfile(name, "2")}));
        ASSERT_NE(img, nullptr);
        walk_log log;
        err[0] = 0;
        EXPECT_EQ(ks_xdvdfs_walk(img, "", log_entry, &log, err, sizeof err), -1) << name;
        EXPECT_STREQ(err, "Xbox file name refused") << name;
        ks_xdvdfs_close(img);
    }
    // Bytes above 0x7F are allowed and reported unchanged, here the two that encode an accented
    // letter in UTF-8.
    xdvdfs_image *img = open_image(image_of({ks_fix_xfile("caf\xc3\xa9", "1")}));
    walk_log log;
    EXPECT_EQ(ks_xdvdfs_walk(img, "", log_entry, &log, err, sizeof err), 0);
    EXPECT_EQ(log.paths, std::vector<std::string>{"caf\xc3\xa9"});
    ks_xdvdfs_close(img);
}
