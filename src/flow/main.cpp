/*
 * Passes the arguments on and returns LaunchGame's result as exit status.
 */
#include "flow/launch.h"

int main(int argc, char** argv) {
  return LaunchGame(argc, argv);
}
