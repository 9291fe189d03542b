// The music server.
#pragma once

// The per-frame step of the music server.
void BGM_Server(void);

// Reloads the music directory when the music type changed since it was read.
void checkAdxFileLoaded(void);
