// Handles of every image the game draws, loaded once at start-up, except the
// background and board overlay slots, which each title visit and match refill.
// A handle of -1 (a file that failed to load) draws nothing.
#pragma once

#include <cstddef>

// The start-up images in the order they are loaded, the digit strip between
// the two groups: IMAGE(handle, file). Each handle is declared, defined and
// loaded from this one list.
#define HEXFLIP_IMAGES_BEFORE_DIGITS(IMAGE)  \
  IMAGE(GridImage, "image/grid.img")         \
  IMAGE(BlackStoneImage, "image/black.img")  \
  IMAGE(WhiteStoneImage, "image/white.img")  \
  IMAGE(TurningStoneImage0, "image/wb0.img") \
  IMAGE(TurningStoneImage1, "image/wb1.img") \
  IMAGE(TurningStoneImage2, "image/wb2.img") \
  IMAGE(BlackOrbImage, "image/blackorb.img") \
  IMAGE(WhiteOrbImage, "image/whiteorb.img") \
  IMAGE(BarHighlightImage, "image/bargreen.img")

#define HEXFLIP_IMAGES_AFTER_DIGITS(IMAGE)              \
  IMAGE(PlayAgainPlateImage, "image/plateplay.img")     \
  IMAGE(TitlePlateImage, "image/platetitle.img")        \
  IMAGE(ExitPlateImage, "image/plateexit.img")          \
  IMAGE(HoverMarkImage, "image/emeraldorb2.img")        \
  IMAGE(SelectionMarkImage, "image/emeraldorb3.img")    \
  IMAGE(TotalBlackImage, "image/totalblack.img")        \
  IMAGE(TotalWhiteImage, "image/totalwhite.img")        \
  IMAGE(BlackWinsImage, "image/winblack.img")           \
  IMAGE(WhiteWinsImage, "image/winwhite.img")           \
  IMAGE(DrawnMatchImage, "image/windraw.img")           \
  IMAGE(TitleImage, "image/title256.img")               \
  IMAGE(TitleBarComputerImage, "image/titlebarcom.img") \
  IMAGE(TitleBarHumansImage, "image/titlebarhuman.img") \
  IMAGE(TitleBarExitImage, "image/titlebarexit.img")    \
  IMAGE(ChoiceImage, "image/choice.img")                \
  IMAGE(LevelClassicImage, "image/levelclassic.img")    \
  IMAGE(LevelCasualImage, "image/levelcasual.img")      \
  IMAGE(LevelSteadyImage, "image/levelsteady.img")      \
  IMAGE(LevelSharpImage, "image/levelsharp.img")        \
  IMAGE(LevelStrongImage, "image/levelstrong.img")      \
  IMAGE(LevelMasterImage, "image/levelmaster.img")

#define HEXFLIP_DECLARE_IMAGE(handle, file) extern int handle;
HEXFLIP_IMAGES_BEFORE_DIGITS(HEXFLIP_DECLARE_IMAGE)
HEXFLIP_IMAGES_AFTER_DIGITS(HEXFLIP_DECLARE_IMAGE)
#undef HEXFLIP_DECLARE_IMAGE

// The digit strip's ten cells, 0 to 9.
extern int DigitImages[10];
// Refilled for every title visit and match.
extern int BackgroundImage;
extern int BoardOverlayImage;

// One start-up image of the catalogue: where its handle is kept, and its file.
struct CatalogueEntry {
  int* handle;
  const char* file;
};
// Every start-up image but the digits, in loading order.
const CatalogueEntry* CatalogueEntries(std::size_t* count);

// Loads every start-up image in the catalogue's order.
void LoadImageCatalogue();
// Every handle back to -1, as before the catalogue is loaded. It releases
// nothing: for a kit that has started afresh, whose handles the old ones are not.
void ForgetImageCatalogue();
// Refills a slot (background or overlay): releases the image it held, then loads path.
void RefillImageSlot(int* slot, const char* path);
