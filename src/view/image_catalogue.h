// Handles of every image the game draws, loaded once at start-up, except the
// background and board overlay slots, which each title visit and match refill.
// A handle of -1 (a file that failed to load) draws nothing.
#pragma once

extern int GridImage;
extern int BlackStoneImage;
extern int WhiteStoneImage;
extern int TurningStoneImages[3];  // wb0, wb1, wb2
extern int BlackOrbImage;
extern int WhiteOrbImage;
extern int BarHighlightImage;
extern int DigitImages[10];
extern int PlayAgainPlateImage;
extern int TitlePlateImage;
extern int ExitPlateImage;
extern int HoverMarkImage;
extern int SelectionMarkImage;
extern int TotalBlackImage;
extern int TotalWhiteImage;
extern int BlackWinsImage;
extern int WhiteWinsImage;
extern int DrawnMatchImage;
extern int TitleImage;
extern int TitleBarComputerImage;
extern int TitleBarHumansImage;
extern int TitleBarExitImage;
extern int ChoiceImage;
// The computer levels' names, with their ratings, for the side choice's level
// control, weakest first: Classic, Casual, Steady, Sharp, Strong, Master.
extern int LevelNameImages[6];
extern int BackgroundImage;
extern int BoardOverlayImage;

// Loads every start-up image in the catalogue's order.
void LoadImageCatalogue();
// Every handle back to -1, as before the catalogue is loaded. It releases
// nothing: for a kit that has started afresh, whose handles the old ones are not.
void ForgetImageCatalogue();
// Refills a slot (background or overlay): releases the image it held, then loads path.
void RefillImageSlot(int* slot, const char* path);
