#include "flow/screens.h"

int main() {
  return RunProgram();
}
