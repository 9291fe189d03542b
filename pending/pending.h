// Shared by the weak stand-ins of pending/.
#pragma once
#define KS_PENDING __attribute__((weak))
