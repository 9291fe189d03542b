// The stage driver and background work.
#pragma once

// Per-frame bookkeeping after presenting, in this order: take over the next
// screen state, keep each background family's position as its previous one,
// and compute the layers' offsets and matrices for the next frame.
void Scrn_Renew(void);
void Irl_Family(void);
void Irl_Scrn(void);
