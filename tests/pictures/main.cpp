// The golden pictures' program: Google Test's flags, and --update-golden,
// which rewrites the pictures in tests/golden/ from what the game draws now.
#include <gtest/gtest.h>

#include <cstring>

#include "golden.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--update-golden") == 0) {
      golden::updating = true;
    } else {
      std::fprintf(stderr, "unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  return RUN_ALL_TESTS();
}
