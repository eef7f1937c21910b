// Puts the composed picture on the screen, scaled with its aspect kept and
// the rest of the window black, one of two ways: through SDL's renderer (a
// streaming texture the GPU scales), or straight through the window's own
// surface with a software blit where the renderer would only be OpenGL
// emulated on the CPU, which costs far more memory and time than the blit.
#pragma once

#include <SDL.h>

namespace sdlkit {

// What decides between the two ways.
struct DisplayTraits {
  bool x11 = false;               // SDL's video driver is X11
  bool directRendering = false;   // the X server offers a GPU (DRI2, DRI3 or NVIDIA's GLX)
  bool softwareGlForced = false;  // LIBGL_ALWAYS_SOFTWARE asks Mesa for its CPU rasteriser
  // SDL_RENDER_DRIVER or SDL_FRAMEBUFFER_ACCELERATION names a renderer: the user's choice stands.
  bool renderDriverNamed = false;
  bool accelerationRefused = false;  // SDL_FRAMEBUFFER_ACCELERATION=0 asks for the window surface
};
bool PrefersWindowSurface(const DisplayTraits& traits);

// Chooses the way for this window and opens it; false when neither works.
bool OpenPresenter(SDL_Window* window);
void ClosePresenter();
// Shows the picture. `changed` false means the picture is the one shown last
// (the window was uncovered or resized), so the renderer need not upload it.
void ShowPicture(SDL_Surface* picture, bool changed);
bool PresentsThroughWindowSurface();

}  // namespace sdlkit
