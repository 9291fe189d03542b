// The import driver and the data folder's readiness.
#pragma once

// 1 when the data folder under dir is ready for play, else 0 (also for null).
int ks_data_ready(const char *dir);
