// The command line: which words start the game, the usage texts, an extract
// and a sound-bank run with their outputs and statuses, and the built program.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include "fixtures/ks_fix_afs.h"
#include "fixtures/ks_fix_disc.h"
#include "fixtures/ks_fix_trap.h"
#include "fixtures/ks_fix_xbe.h"
#include "host/import/ks_import.h"
#include "host/import/ks_setup.h"
#include "host/ks_port.h"
#include "support/ks_test_run.h"

namespace {

const char k_usage[] =
    "usage: ksembrsxb                         play (the first time, import the disc)\n"
    "       ksembrsxb --extract SOURCE --data DIR\n"
    "       ksembrsxb --sound-banks ksembr.xbe --data DIR\n";
const char k_usage_extract[] = "usage: ksembrsxb --extract SOURCE --data DIR\n";
const char k_usage_banks[] = "usage: ksembrsxb --sound-banks ksembr.xbe --data DIR\n";
// A usage text after the line that names what is missing.
const std::string k_no_source =
    "ksembrsxb: --extract SOURCE is missing: SOURCE is the Xbox disc image, the zip or 7z of the disc, or its "
    "folder\n";
const std::string k_ignored = "ksembrsxb: not understood, ignored:";
const std::string k_no_dir = "ksembrsxb: --data DIR is missing: DIR is the folder that holds the game, where its "
                             "data folder goes\n";
// The count line of an import of the synthetic disc: the game archive, the
// 21 banks, the section image and the archive's members.
const std::string k_files =
    "The Xbox data is imported: " + std::to_string(23 + ks_fix_disc_game_afs().members.size()) + " files.\n";

struct CliTest : ::testing::Test {
    std::string tmp, inst, iso, xbe;
    std::string out, err;
    void SetUp() override {
        unsetenv("KS_SETUP_SHOT");
        tmp = ks_test_temp_dir("cli");
        inst = tmp + "/inst";
        iso = tmp + "/disc.iso";
        xbe = tmp + "/ksembr.xbe";
        ASSERT_EQ(ks_fix_disc_image(iso, ks_fix_disc(), 0), 0);
        ASSERT_EQ(ks_fix_xbe_write(xbe, ks_fix_disc_xbe()), 0);
    }
    void TearDown() override { ks_test_remove_tree(tmp); }
    int cli(std::vector<std::string> args) {
        args.insert(args.begin(), "ksembrsxb");
        std::vector<char *> argv;
        for (std::string &a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int r = ks_setup_cli((int)args.size(), argv.data());
        fflush(stdout);
        fflush(stderr);
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return r;
    }
};

TEST_F(CliTest, WordsThatStartTheGameOrEndInUsage) {
    // The usage asked for is the run's result (standard output); a usage
    // that ends a run as an error names the part that was not given.
    struct row {
        std::vector<std::string> args;
        int result;
        std::string err, out;
    } rows[] = {
        {{}, -1, "", ""},
        // Words the command line does not know are said in one line, and
        // the game starts as without them.
        {{"play", "now", "-x"}, -1, k_ignored + " play now -x\n", ""},
        {{"--fullscreen"}, -1, k_ignored + " --fullscreen\n", ""},
        {{"--data", "D", "-f"}, 1, k_ignored + " -f\n" + k_no_source + k_usage_extract, ""},
        // A switch without its value is a usage error of its own.
        {{"--extract"}, 2, "ksembrsxb: --extract needs its value: --extract SOURCE\n", ""},
        {{"--sound-banks"}, 2, "ksembrsxb: --sound-banks needs its value: --sound-banks ksembr.xbe\n", ""},
        {{"--data"}, 2, "ksembrsxb: --data needs its value: --data DIR\n", ""},
        {{"--extract", "S", "--data"}, 2, "ksembrsxb: --data needs its value: --data DIR\n", ""},
        {{"--fullscreen", "--sound-banks", "X", "--data"}, 2, "ksembrsxb: --data needs its value: --data DIR\n", ""},
        {{"--data", "D"}, 1, k_no_source + k_usage_extract, ""},
        {{"--extract", "S"}, 1, k_no_dir + k_usage_extract, ""},
        {{"--sound-banks", "X"}, 1, k_no_dir + k_usage_banks, ""},
        {{"--sound-banks", "X", "--extract", "S"}, 1, k_no_dir + k_usage_banks, ""},
        {{"--extract", "S", "--data", "D", "--help"}, 0, "", k_usage},
        {{"--help", "--extract", "S", "--data", "D"}, 0, "", k_usage},
        // A value is never read as an option.
        {{"--data", "--help"}, 1, k_no_source + k_usage_extract, ""},
    };
    for (const row &w : rows) {
        EXPECT_EQ(cli(w.args), w.result) << w.args.size();
        EXPECT_EQ(err, w.err) << w.args.size();
        EXPECT_EQ(out, w.out) << w.args.size();
    }
    EXPECT_EQ(sizeof k_usage - 1, 178u);
}

TEST_F(CliTest, HelpImportsNothing) {
    EXPECT_EQ(cli({"--extract", iso, "--data", inst, "--help"}), 0);
    EXPECT_FALSE(ks_fix_exists(inst));
}

// The last line of an import into a folder that is not the program's own.
std::string where_elsewhere(const std::string &data, const std::string &program_dir) {
    return "The game data is in " + data + "/data. The game reads the data folder beside itself: copy " +
           program_dir + "/ksembrsxb into " + data + " and start " + data + "/ksembrsxb\n";
}

std::string real(const std::string &path) {
    char buf[4096];
    return realpath(path.c_str(), buf) ? buf : path;
}

std::string own_dir(void) {
    char buf[4096];
    return ks_exe_dir(buf, sizeof buf) == 0 ? real(buf) : "";
}

TEST_F(CliTest, ExtractAnImage) {
    EXPECT_EQ(cli({"--extract", iso, "--data", inst}), 0);
    EXPECT_EQ(out, k_files + where_elsewhere(real(inst), own_dir()));
    EXPECT_EQ(err, "");
    EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
}

// An empty folder name is the current folder: the data goes to ./data and
// the last line names that folder.
TEST_F(CliTest, AnEmptyDataFolderIsTheCurrentOne) {
    ks_fix_mkdirs(inst);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(inst.c_str()), 0);
    int result = cli({"--extract", iso, "--data", ""});
    ASSERT_EQ(chdir(here), 0);
    EXPECT_EQ(result, 0) << err;
    EXPECT_EQ(out, k_files + where_elsewhere(real(inst), own_dir()));
    EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
}

TEST_F(CliTest, ExtractAFolderPrintsItsNote) {
    std::string src = tmp + "/src";
    ks_fix_disc_folder(src, ks_fix_disc(), 0, 0);
    EXPECT_EQ(cli({"--extract", src, "--data", inst}), 0);
    EXPECT_EQ(out, k_files + "Fonts were not in the Xbox data and were skipped.\n" + where_elsewhere(real(inst), own_dir()));
}

TEST_F(CliTest, ExtractFailures) {
    std::string missing = tmp + "/missing.iso";
    EXPECT_EQ(cli({"--extract", missing, "--data", inst}), 1);
    EXPECT_EQ(err, "cannot read " + missing + ": No such file or directory\n");
    EXPECT_EQ(out, "");
    // A folder name too long for any path: a message, never an empty line.
    std::string deep = tmp + "/" + std::string(4200, 'd');
    EXPECT_EQ(cli({"--extract", iso, "--data", deep}), 1);
    EXPECT_EQ(err, "the install path is too long\n");
    // A file in the way of the new data: the import fails with the cause
    // and the folder stays as it was.
    ks_test_remove_tree(inst);
    ASSERT_EQ(ks_fix_write_file(inst + "/data/xbe", "in the way"), 0);
    EXPECT_EQ(cli({"--extract", iso, "--data", inst}), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "cannot create " + inst + "/data/xbe: Not a directory\n");
    EXPECT_EQ(ks_fix_read_file(inst + "/data/xbe"), "in the way");
    EXPECT_FALSE(ks_fix_exists(inst + "/data/afs"));
}

TEST_F(CliTest, SoundBanksWinOverExtractAndTheLastDataHolds) {
    std::string first = tmp + "/first";
    EXPECT_EQ(cli({"--data", first, "--sound-banks", xbe, "--extract", iso, "--data", inst}), 0) << err;
    EXPECT_EQ(out, "sound banks 21\nimage " + inst + "/data/xbe/image.bin\n");
    EXPECT_EQ(err, "");
    EXPECT_EQ(ks_fix_read_file(inst + "/data/audio/sdbk/00.sdbk"), ks_fix_disc_bank(0));
    EXPECT_EQ(ks_fix_read_file(inst + "/data/xbe/image.bin"), ks_fix_disc_image_bin());
    EXPECT_FALSE(ks_fix_exists(inst + "/data/afs"));
    EXPECT_FALSE(ks_fix_exists(first));
}

TEST_F(CliTest, SoundBanksFromABadExecutable) {
    std::string bad = tmp + "/bad.xbe";
    ASSERT_EQ(ks_fix_xbe_write(bad, ks_fix_disc_xbe(20)), 0);
    EXPECT_EQ(cli({"--sound-banks", bad, "--data", inst}), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, bad + " has 20 of the game's 21 sound banks\n");
    // All the banks but no sections: the banks are written and said, the
    // image's failure ends the run.
    ks_fix_xbe none = ks_fix_disc_xbe();
    none.count = 0;
    ASSERT_EQ(ks_fix_xbe_write(bad, none), 0);
    EXPECT_EQ(cli({"--sound-banks", bad, "--data", inst}), 1);
    EXPECT_EQ(out, "sound banks 21\n");
    EXPECT_EQ(err, bad + " has no sections\n");
    EXPECT_EQ(ks_fix_read_file(inst + "/data/audio/sdbk/20.sdbk"), ks_fix_disc_bank(20));
    EXPECT_FALSE(ks_fix_exists(inst + "/data/xbe/image.bin"));
}

// A good executable whose folders cannot be made: the line says which, and
// what was written before stays.
TEST_F(CliTest, SoundBanksIntoFoldersThatCannotBeMade) {
    std::string other = tmp + "/other";
    ASSERT_EQ(ks_fix_write_file(other + "/data", "a file in the data folder's place"), 0);
    EXPECT_EQ(cli({"--sound-banks", xbe, "--data", other}), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "cannot create " + other + "/data: Not a directory\n");
    ASSERT_EQ(ks_fix_write_file(inst + "/data/xbe", "a file in the image folder's place"), 0);
    EXPECT_EQ(cli({"--sound-banks", xbe, "--data", inst}), 1);
    EXPECT_EQ(out, "sound banks 21\n");
    EXPECT_EQ(err, "cannot create " + inst + "/data/xbe: Not a directory\n");
    EXPECT_EQ(ks_fix_read_file(inst + "/data/audio/sdbk/20.sdbk"), ks_fix_disc_bank(20));
}

// The command line in a child bounded in time, for writers that could
// wait on a fifo: its status, standard output and error.
struct cli_call {
    std::vector<std::string> args;
    int status;
};

ks_run_result cli_in_child(std::vector<std::string> args) {
    args.insert(args.begin(), "ksembrsxb");
    cli_call call{args, 0};
    return ks_test_child(
        [](void *arg) {
            cli_call *c = (cli_call *)arg;
            std::vector<char *> argv;
            for (std::string &a : c->args) argv.push_back(&a[0]);
            argv.push_back(nullptr);
            int r = ks_setup_cli((int)c->args.size(), argv.data());
            fflush(stdout);
            fprintf(stderr, "status %d\n", r);
        },
        &call, 20);
}

// A link (to a user's file or dangling), a fifo or a folder at the name of
// a bank, of the section image or of the setup screenshot is left alone,
// and the run ends with 1 saying what stands there.
TEST_F(CliTest, ALinkFifoOrFolderAtAFilesNameIsLeftAlone) {
    const std::string bank = inst + "/data/audio/sdbk/00.sdbk", image = inst + "/data/xbe/image.bin",
                      shot = tmp + "/shot.ppm";
    const char *stands[KS_FIX_TRAPS] = {"a link stands at its name", "a link stands at its name",
                                        "what stands at its name is not a regular file", "a folder stands at its name"};
    const std::vector<std::string> banks = {"--sound-banks", xbe, "--data", inst};
    for (int trap = 0; trap < KS_FIX_TRAPS; trap++) {
        SCOPED_TRACE(ks_fix_trap_name(trap));
        ks_test_remove_tree(inst);
        const struct {
            std::string name;
            std::vector<std::string> args;
            bool shot;        // KS_SETUP_SHOT names it
            const char *out;  // null: not looked at
            std::string err;
        } files[] = {
            {bank, banks, false, "", "cannot write " + bank + ": " + stands[trap] + "\nstatus 1\n"},
            {image, banks, false, "sound banks 21\n", "cannot write " + image + ": " + stands[trap] + "\nstatus 1\n"},
            {shot, {}, true, nullptr, "setup: " + shot + " " + ks_fix_trap_said(trap) + "; not written\nstatus 1\n"},
        };
        for (const auto &f : files) {
            SCOPED_TRACE(f.name);
            ks_fix_trap t;
            ASSERT_EQ(ks_fix_trap_set(&t, trap, f.name, tmp + "/user"), 0);
            if (f.shot) setenv("KS_SETUP_SHOT", shot.c_str(), 1);
            ks_run_result r = cli_in_child(f.args);
            unsetenv("KS_SETUP_SHOT");
            if (f.out) {
                EXPECT_EQ(r.out, f.out);
            }
            EXPECT_EQ(r.err, f.err);
            EXPECT_EQ(ks_fix_trap_changed(t), "");
            ks_fix_trap_clear(t);
        }
    }
}

// ---- the built program ----

TEST_F(CliTest, ProgramExtractsAndDrawsTheScreenshot) {
    std::string bin = tmp + "/bin";
    ks_fix_mkdirs(bin);
    std::string program = ks_test_install_program(bin);
    ks_run_result r = ks_test_run(program, {"--extract", iso, "--data", inst}, ks_test_headless_env());
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, k_files + where_elsewhere(real(inst), real(bin)));
    EXPECT_EQ(ks_data_ready(inst.c_str()), 1);
    // Beside the program: the command that starts the game.
    r = ks_test_run(program, {"--extract", iso, "--data", bin}, ks_test_headless_env());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, k_files + "The game data is in " + real(bin) + "/data. Start the game with: " + real(bin) +
                         "/ksembrsxb\n");
    // A switch without its value ends the program with the usage status
    // before anything starts.
    r = ks_test_run(program, {"--data", bin, "--sound-banks"}, ks_test_headless_env());
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ksembrsxb: --sound-banks needs its value: --sound-banks ksembr.xbe\n");

    std::string shot = tmp + "/shot.ppm";
    std::vector<std::string> env = ks_test_headless_env();
    env.push_back("KS_SETUP_SHOT=" + shot);
    r = ks_test_run(program, {}, env);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ks_fix_read_file(shot).size(), 1555215u);
}

}  // namespace
