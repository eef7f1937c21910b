// From the command line to the game: the options, the settings file, and the
// player's choices handed to the platform before it starts.
#pragma once

// Runs the game as the command line asks: 0 after --help or --version, 2 for
// a command line it cannot use, else what RunProgram returns.
int LaunchGame(int argc, const char* const* argv);
