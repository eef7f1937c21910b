// Evaluation weights, one row per stage (stage 0: 1 to 6 empty cells, stage 9:
// 55 to 60), in hundredths of a stone per unit of each feature. Written by
// tools/engine/tune; do not edit by hand.
#include "engine/evaluation.h"

namespace engine {

const int EVALUATION_WEIGHTS[STAGE_COUNT][FEATURE_COUNT] = {
    {600, -100, -150, 100, 0, 0, 0, 40, 10, -10, 100, 100, 50},
    {700, -120, -200, 100, 0, 0, 0, 50, 20, -20, 120, 80, 50},
    {800, -150, -250, 100, 0, 0, -10, 60, 20, -30, 140, 50, 40},
    {800, -150, -300, 100, 0, 0, -20, 70, 30, -40, 150, 20, 30},
    {800, -150, -300, 100, 0, 0, -20, 80, 30, -40, 150, 0, 20},
    {800, -150, -300, 100, 0, 0, -20, 80, 30, -40, 150, 0, 10},
    {800, -150, -300, 100, 0, 0, -20, 80, 30, -40, 150, 0, 0},
    {800, -150, -300, 100, 0, 0, -20, 80, 30, -40, 150, 0, 0},
    {800, -150, -300, 100, 0, 0, -20, 80, 30, -40, 150, 0, 0},
    {800, -150, -300, 100, 0, 0, -20, 80, 30, -40, 150, 0, 0},
};

}  // namespace engine
