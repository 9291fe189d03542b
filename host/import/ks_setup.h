// The command line and the first-run setup screen.
#pragma once

// A command-line job: -1 to start the game, otherwise the process exit status.
int ks_setup_cli(int argc, char **argv);
// The first-run screen for dir (the folder that holds or will hold "data"):
// 0 when an import left dir ready, -1 when the user quit or there is no window.
int ks_setup_run(const char *dir);
