// The language setting.
#pragma once

// 1 once a language change has been stored; the main loop then restarts.
int ks_language_restart_ready(void);
