// Stepping through a match ply by ply, as the replay and the review do.
#pragma once

#include <cstddef>

// What one press does to the ply on show.
enum { STEP_NONE, STEP_BACK, STEP_ON, STEP_TO_START, STEP_TO_END, STEP_LEAVE, STEP_REVIEW };

// The step of the first key struck that asks for one: Left and Right step back
// and on, Home and End go to the start and the end, Escape leaves, and R asks
// for the review where reviewKey says so. Keys that ask for none are dropped.
int StepOfKeysStruck(bool reviewKey);

// The number of plies on show after the step, from shown of last.
std::size_t Stepped(std::size_t shown, std::size_t last, int step);
