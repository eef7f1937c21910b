// The image handles, each stored as the kit returned it (-1 draws nothing).
#include "view/image_catalogue.h"

#include <cstddef>

#include "platform/platform.h"

int GridImage = -1;
int BlackStoneImage = -1;
int WhiteStoneImage = -1;
int TurningStoneImages[3] = {-1, -1, -1};
int BlackOrbImage = -1;
int WhiteOrbImage = -1;
int BarHighlightImage = -1;
int DigitImages[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int PlayAgainPlateImage = -1;
int TitlePlateImage = -1;
int ExitPlateImage = -1;
int HoverMarkImage = -1;
int SelectionMarkImage = -1;
int TotalBlackImage = -1;
int TotalWhiteImage = -1;
int BlackWinsImage = -1;
int WhiteWinsImage = -1;
int DrawnMatchImage = -1;
int TitleImage = -1;
int TitleBarComputerImage = -1;
int TitleBarHumansImage = -1;
int TitleBarExitImage = -1;
int ChoiceImage = -1;
int LevelNameImages[6] = {-1, -1, -1, -1, -1, -1};
int BackgroundImage = -1;
int BoardOverlayImage = -1;

namespace {

struct CatalogueEntry {
  int* slot;
  const char* path;
};

// The images before and after the digit strip, in the order they are loaded.
const CatalogueEntry BEFORE_DIGITS[] = {
    {&GridImage, "image/grid.img"},
    {&BlackStoneImage, "image/black.img"},
    {&WhiteStoneImage, "image/white.img"},
    {&TurningStoneImages[0], "image/wb0.img"},
    {&TurningStoneImages[1], "image/wb1.img"},
    {&TurningStoneImages[2], "image/wb2.img"},
    {&BlackOrbImage, "image/blackorb.img"},
    {&WhiteOrbImage, "image/whiteorb.img"},
    {&BarHighlightImage, "image/bargreen.img"},
};
const CatalogueEntry AFTER_DIGITS[] = {
    {&PlayAgainPlateImage, "image/plateplay.img"},
    {&TitlePlateImage, "image/platetitle.img"},
    {&ExitPlateImage, "image/plateexit.img"},
    {&HoverMarkImage, "image/emeraldorb2.img"},
    {&SelectionMarkImage, "image/emeraldorb3.img"},
    {&TotalBlackImage, "image/totalblack.img"},
    {&TotalWhiteImage, "image/totalwhite.img"},
    {&BlackWinsImage, "image/winblack.img"},
    {&WhiteWinsImage, "image/winwhite.img"},
    {&DrawnMatchImage, "image/windraw.img"},
    {&TitleImage, "image/title256.img"},
    {&TitleBarComputerImage, "image/titlebarcom.img"},
    {&TitleBarHumansImage, "image/titlebarhuman.img"},
    {&TitleBarExitImage, "image/titlebarexit.img"},
    {&ChoiceImage, "image/choice.img"},
    {&LevelNameImages[0], "image/levelclassic.img"},
    {&LevelNameImages[1], "image/levelcasual.img"},
    {&LevelNameImages[2], "image/levelsteady.img"},
    {&LevelNameImages[3], "image/levelsharp.img"},
    {&LevelNameImages[4], "image/levelstrong.img"},
    {&LevelNameImages[5], "image/levelmaster.img"},
};

// One call for the whole group, so that the kit can decode them side by side.
template <size_t N>
void LoadGroup(const CatalogueEntry (&group)[N]) {
  const char* paths[N];
  int handles[N];
  for (size_t k = 0; k < N; ++k) paths[k] = group[k].path;
  LoadImages(static_cast<int>(N), paths, handles);
  for (size_t k = 0; k < N; ++k) *group[k].slot = handles[k];
}

}  // namespace

void LoadImageCatalogue() {
  LoadGroup(BEFORE_DIGITS);
  LoadImageStrip("image/numbers.img", 10, 10, 1, 19, 26, DigitImages);
  LoadGroup(AFTER_DIGITS);
}

// The slot's old image is released, so refilling it every match leaks nothing.
void RefillImageSlot(int* slot, const char* path) {
  ReleaseImage(*slot);
  *slot = LoadImage(path);
}

void ForgetImageCatalogue() {
  for (const CatalogueEntry& entry : BEFORE_DIGITS) *entry.slot = -1;
  for (const CatalogueEntry& entry : AFTER_DIGITS) *entry.slot = -1;
  for (int& handle : DigitImages) handle = -1;
  BackgroundImage = -1;
  BoardOverlayImage = -1;
}
