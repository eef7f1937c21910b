// Handles of every image the game draws, loaded once at start-up, except the
// background and board overlay slots, which each title visit and match refill.
// A handle of -1 (a file that failed to load) draws nothing.
#pragma once

#include <cstddef>

// The start-up images in the order they are loaded, the digit strip between
// the two groups: IMAGE(handle, file, width, height), the size the game draws
// it at (a file may be at most twice that). Each handle is declared, defined
// and loaded from this one list.
#define HEXFLIP_IMAGES_BEFORE_DIGITS(IMAGE)          \
  IMAGE(GridImage, "image/grid.img", 640, 480)       \
  IMAGE(BlackStoneImage, "image/black.img", 32, 32)  \
  IMAGE(WhiteStoneImage, "image/white.img", 32, 32)  \
  IMAGE(TurningStoneImage0, "image/wb0.img", 48, 48) \
  IMAGE(TurningStoneImage1, "image/wb1.img", 48, 48) \
  IMAGE(TurningStoneImage2, "image/wb2.img", 48, 48) \
  IMAGE(BlackOrbImage, "image/blackorb.img", 32, 32) \
  IMAGE(WhiteOrbImage, "image/whiteorb.img", 32, 32) \
  IMAGE(BarHighlightImage, "image/bargreen.img", 353, 10)

#define HEXFLIP_IMAGES_AFTER_DIGITS(IMAGE)                           \
  IMAGE(PlayAgainPlateImage, "image/plateplay.img", 136, 110)        \
  IMAGE(TitlePlateImage, "image/platetitle.img", 136, 110)           \
  IMAGE(ExitPlateImage, "image/plateexit.img", 136, 110)             \
  IMAGE(HoverMarkImage, "image/emeraldorb2.img", 32, 32)             \
  IMAGE(SelectionMarkImage, "image/emeraldorb3.img", 32, 32)         \
  IMAGE(TotalBlackImage, "image/totalblack.img", 640, 480)           \
  IMAGE(TotalWhiteImage, "image/totalwhite.img", 640, 480)           \
  IMAGE(BlackWinsImage, "image/winblack.img", 454, 172)              \
  IMAGE(WhiteWinsImage, "image/winwhite.img", 454, 172)              \
  IMAGE(DrawnMatchImage, "image/windraw.img", 454, 172)              \
  IMAGE(TitleImage, "image/title256.img", 640, 480)                  \
  IMAGE(TitleBarComputerImage, "image/titlebarcom.img", 240, 46)     \
  IMAGE(TitleBarHumansImage, "image/titlebarhuman.img", 240, 46)     \
  IMAGE(TitleBarExitImage, "image/titlebarexit.img", 240, 46)        \
  IMAGE(ChoiceImage, "image/choice.img", 640, 480)                   \
  IMAGE(LevelClassicImage, "image/levelclassic.img", 180, 32)        \
  IMAGE(LevelCasualImage, "image/levelcasual.img", 180, 32)          \
  IMAGE(LevelSteadyImage, "image/levelsteady.img", 180, 32)          \
  IMAGE(LevelSharpImage, "image/levelsharp.img", 180, 32)            \
  IMAGE(LevelStrongImage, "image/levelstrong.img", 180, 32)          \
  IMAGE(LevelMasterImage, "image/levelmaster.img", 180, 32)          \
  IMAGE(LegalMarkImage, "image/marklegal.img", 32, 32)               \
  IMAGE(LastMoveMarkImage, "image/marklast.img", 32, 32)             \
  IMAGE(HintMarkImage, "image/markhint.img", 32, 32)                 \
  IMAGE(CursorMarkImage, "image/markcursor.img", 32, 32)             \
  IMAGE(BlackPassesImage, "image/passblack.img", 200, 44)            \
  IMAGE(WhitePassesImage, "image/passwhite.img", 200, 44)            \
  IMAGE(TitleContinueImage, "image/titlecontinue.img", 200, 46)      \
  IMAGE(OptionOnImage, "image/valueon.img", 180, 32)                 \
  IMAGE(OptionOffImage, "image/valueoff.img", 180, 32)               \
  IMAGE(OptionWindowImage, "image/valuewindow.img", 180, 32)         \
  IMAGE(OptionFullscreenImage, "image/valuefullscreen.img", 180, 32) \
  IMAGE(OptionNormalImage, "image/valuenormal.img", 180, 32)         \
  IMAGE(OptionFastImage, "image/valuefast.img", 180, 32)             \
  IMAGE(OptionShowImage, "image/valueshow.img", 180, 32)             \
  IMAGE(OptionsMarkImage, "image/optionsmark.img", 40, 40)           \
  IMAGE(KeysImage, "image/keys.img", 440, 372)                       \
  IMAGE(SavingFailsImage, "image/savingfailing.img", 200, 44)        \
  IMAGE(SavingWorksAgainImage, "image/savingagain.img", 200, 44)

// The review's pictures, loaded when a review is first offered (the game
// need not load them otherwise): the same form, then its two strips.
#define HEXFLIP_REVIEW_IMAGES(IMAGE)                            \
  IMAGE(ReviewButtonImage, "image/reviewbutton.img", 88, 34)    \
  IMAGE(ReviewPanelImage, "image/reviewpanel.img", 116, 428)    \
  IMAGE(ReviewKeysImage, "image/reviewkeys.img", 116, 190)      \
  IMAGE(ReviewBlackStoneImage, "image/reviewblack.img", 18, 18) \
  IMAGE(ReviewWhiteStoneImage, "image/reviewwhite.img", 18, 18)

#define HEXFLIP_DECLARE_IMAGE(handle, file, width, height) extern int handle;
HEXFLIP_IMAGES_BEFORE_DIGITS(HEXFLIP_DECLARE_IMAGE)
HEXFLIP_IMAGES_AFTER_DIGITS(HEXFLIP_DECLARE_IMAGE)
HEXFLIP_REVIEW_IMAGES(HEXFLIP_DECLARE_IMAGE)
#undef HEXFLIP_DECLARE_IMAGE

// The review's small digits (ten cells of 11 by 16 in one row of
// "image/reviewdigits.img") and its words (cells of 104 by 18, one under
// another in "image/reviewwords.img", in the order of tools/art/review.py).
enum { REVIEW_WORD_COUNT = 16 };
extern int ReviewDigitImages[10];
extern int ReviewWordImages[REVIEW_WORD_COUNT];

// The digit strip's ten cells, 0 to 9.
extern int DigitImages[10];
// Refilled for every title visit and match.
extern int BackgroundImage;
extern int BoardOverlayImage;

// One start-up image of the catalogue: where its handle is kept, its file and
// the size it is drawn at.
struct CatalogueEntry {
  int* handle;
  const char* file;
  int width, height;
};
// Every start-up image but the digits, in loading order.
const CatalogueEntry* CatalogueEntries(std::size_t* count);

// Loads every start-up image in the catalogue's order.
void LoadImageCatalogue();
// Loads the review's pictures, the first time only.
void LoadReviewImages();
// The review's pictures, as LoadReviewImages asks for them.
const CatalogueEntry* ReviewCatalogueEntries(std::size_t* count);
// Every handle back to -1, as before the catalogue is loaded. It releases
// nothing: for a kit that has started afresh, whose handles the old ones are not.
void ForgetImageCatalogue();
// Refills a slot (background or overlay): releases the image it held, then loads path.
void RefillImageSlot(int* slot, const char* path);
