/* Preloaded into the game by waiting.sh: writes, to the file named by
 * BENCH_FIRST_PRESENT_FILE, the milliseconds from BENCH_T0_NS (CLOCK_REALTIME,
 * taken just before the program was started) to the end of its first present,
 * whichever way SDL presents. */
#define _GNU_SOURCE
#include <SDL.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static int noted;

static void NoteFirstPresent(void) {
  if (noted) return;
  noted = 1;
  const char* t0 = getenv("BENCH_T0_NS");
  const char* file = getenv("BENCH_FIRST_PRESENT_FILE");
  if (!t0 || !file) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  double ms = ((double)now.tv_sec * 1e9 + now.tv_nsec - atof(t0)) / 1e6;
  struct timespec cpu;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
  FILE* out = fopen(file, "w");
  if (!out) return;
  fprintf(out, "%.1f %.1f\n", ms, cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
  fclose(out);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*real)(SDL_Renderer*);
  if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  NoteFirstPresent();
}

int SDL_UpdateWindowSurface(SDL_Window* window) {
  static int (*real)(SDL_Window*);
  if (!real) real = (int (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  int result = real(window);
  NoteFirstPresent();
  return result;
}
