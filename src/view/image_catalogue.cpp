// The image handles, each stored as the kit returned it (-1 draws nothing).
#include "view/image_catalogue.h"

#include <initializer_list>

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
int BackgroundImage = -1;
int BoardOverlayImage = -1;

void LoadImageCatalogue() {
  GridImage = LoadImage("image/grid.img");
  BlackStoneImage = LoadImage("image/black.img");
  WhiteStoneImage = LoadImage("image/white.img");
  TurningStoneImages[0] = LoadImage("image/wb0.img");
  TurningStoneImages[1] = LoadImage("image/wb1.img");
  TurningStoneImages[2] = LoadImage("image/wb2.img");
  BlackOrbImage = LoadImage("image/blackorb.img");
  WhiteOrbImage = LoadImage("image/whiteorb.img");
  BarHighlightImage = LoadImage("image/bargreen.img");
  LoadImageStrip("image/numbers.img", 10, 10, 1, 19, 26, DigitImages);
  PlayAgainPlateImage = LoadImage("image/plateplay.img");
  TitlePlateImage = LoadImage("image/platetitle.img");
  ExitPlateImage = LoadImage("image/plateexit.img");
  HoverMarkImage = LoadImage("image/emeraldorb2.img");
  SelectionMarkImage = LoadImage("image/emeraldorb3.img");
  TotalBlackImage = LoadImage("image/totalblack.img");
  TotalWhiteImage = LoadImage("image/totalwhite.img");
  BlackWinsImage = LoadImage("image/winblack.img");
  WhiteWinsImage = LoadImage("image/winwhite.img");
  DrawnMatchImage = LoadImage("image/windraw.img");
  TitleImage = LoadImage("image/title256.img");
  TitleBarComputerImage = LoadImage("image/titlebarcom.img");
  TitleBarHumansImage = LoadImage("image/titlebarhuman.img");
  TitleBarExitImage = LoadImage("image/titlebarexit.img");
  ChoiceImage = LoadImage("image/choice.img");
}

// The slot's old image is released, so refilling it every match leaks nothing.
void RefillImageSlot(int* slot, const char* path) {
  ReleaseImage(*slot);
  *slot = LoadImage(path);
}

void ForgetImageCatalogue() {
  for (int* handle :
       {&GridImage,       &BlackStoneImage,       &WhiteStoneImage,     &BlackOrbImage,
        &WhiteOrbImage,   &BarHighlightImage,     &PlayAgainPlateImage, &TitlePlateImage,
        &ExitPlateImage,  &HoverMarkImage,        &SelectionMarkImage,  &TotalBlackImage,
        &TotalWhiteImage, &BlackWinsImage,        &WhiteWinsImage,      &DrawnMatchImage,
        &TitleImage,      &TitleBarComputerImage, &TitleBarHumansImage, &TitleBarExitImage,
        &ChoiceImage,     &BackgroundImage,       &BoardOverlayImage})
    *handle = -1;
  for (int& handle : TurningStoneImages) handle = -1;
  for (int& handle : DigitImages) handle = -1;
}
