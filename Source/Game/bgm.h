// The music server.
#pragma once

// The per-frame step of the music server.
void BGM_Server(void);
