// Score-screen font, cell map, transitions, faces and the training panel.
#include "sc_sub.h"

TrainingData2 tr_data[2];
