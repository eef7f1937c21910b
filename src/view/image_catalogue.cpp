// The image handles, each stored as the kit returned it (-1 draws nothing).
#include "view/image_catalogue.h"

#include "platform/platform.h"

// Each image list is a macro that applies its argument to every entry. Here that defines the
// handles, and further down the same lists become table rows, so a new list entry gets both its
// variable and its loading from one place.
#define HEXFLIP_DEFINE_IMAGE(handle, file, width, height) int handle = -1;
HEXFLIP_IMAGES_BEFORE_DIGITS(HEXFLIP_DEFINE_IMAGE)
HEXFLIP_IMAGES_AFTER_DIGITS(HEXFLIP_DEFINE_IMAGE)
HEXFLIP_REVIEW_IMAGES(HEXFLIP_DEFINE_IMAGE)
#undef HEXFLIP_DEFINE_IMAGE

int DigitImages[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int ReviewDigitImages[10] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int ReviewWordImages[REVIEW_WORD_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1, -1, -1, -1, -1, -1, -1};
int BackgroundImage = -1;
int BoardOverlayImage = -1;

namespace {

// A row keeps the handle's address, so the tables stay const while loading and forgetting write
// through them to the globals.
#define HEXFLIP_CATALOGUE_ROW(handle, file, width, height) {&handle, file, width, height},
const CatalogueEntry CATALOGUE[] = {HEXFLIP_IMAGES_BEFORE_DIGITS(HEXFLIP_CATALOGUE_ROW)
                                        HEXFLIP_IMAGES_AFTER_DIGITS(HEXFLIP_CATALOGUE_ROW)};
#define HEXFLIP_COUNT_IMAGE(handle, file, width, height) +1
// Each entry expands to +1, so the nine images ahead of the digit strip give 0 +1 ... +1 = 9, the
// index where the second group starts.
enum { BEFORE_DIGITS = 0 HEXFLIP_IMAGES_BEFORE_DIGITS(HEXFLIP_COUNT_IMAGE) };
#undef HEXFLIP_COUNT_IMAGE

enum { CATALOGUE_SIZE = sizeof CATALOGUE / sizeof CATALOGUE[0] };

const CatalogueEntry REVIEW_CATALOGUE[] = {HEXFLIP_REVIEW_IMAGES(HEXFLIP_CATALOGUE_ROW)};
enum { REVIEW_CATALOGUE_SIZE = sizeof REVIEW_CATALOGUE / sizeof REVIEW_CATALOGUE[0] };
enum { REVIEW_DIGIT_WIDTH = 11, REVIEW_DIGIT_HEIGHT = 16, REVIEW_WORD_WIDTH = 104 };
enum { REVIEW_WORD_HEIGHT = 18 };

// One call for a whole group, so that the kit can decode them side by side.
void LoadGroup(const CatalogueEntry* group, int count) {
  // Both arrays are sized for the whole start-up table, so count must not exceed CATALOGUE_SIZE;
  // the five review images fit easily.
  ImageFile files[CATALOGUE_SIZE];
  int handles[CATALOGUE_SIZE];
  for (int k = 0; k < count; ++k) files[k] = {group[k].file, group[k].width, group[k].height};
  LoadImages(count, files, handles);
  for (int k = 0; k < count; ++k) *group[k].handle = handles[k];
}

}  // namespace

#undef HEXFLIP_CATALOGUE_ROW

const CatalogueEntry* CatalogueEntries(std::size_t* count) {
  *count = CATALOGUE_SIZE;
  return CATALOGUE;
}

void LoadImageCatalogue() {
  LoadGroup(CATALOGUE, BEFORE_DIGITS);
  LoadImageStrip("image/numbers.img", 10, 10, 1, 19, 26, DigitImages);
  // Picks up at entry 9, just after the first group, so the digit strip loads between the two
  // without a row of its own.
  LoadGroup(CATALOGUE + BEFORE_DIGITS, CATALOGUE_SIZE - BEFORE_DIGITS);
}

const CatalogueEntry* ReviewCatalogueEntries(std::size_t* count) {
  *count = REVIEW_CATALOGUE_SIZE;
  return REVIEW_CATALOGUE;
}

void LoadReviewImages() {
  // The panel's handle stands for the whole review set; ForgetImageCatalogue puts it back to -1,
  // which lets the next call load again.
  if (ReviewPanelImage != -1) return;
  LoadGroup(REVIEW_CATALOGUE, REVIEW_CATALOGUE_SIZE);
  LoadImageStrip("image/reviewdigits.img", 10, 10, 1, REVIEW_DIGIT_WIDTH, REVIEW_DIGIT_HEIGHT,
                 ReviewDigitImages);
  LoadImageStrip("image/reviewwords.img", REVIEW_WORD_COUNT, 1, REVIEW_WORD_COUNT,
                 REVIEW_WORD_WIDTH, REVIEW_WORD_HEIGHT, ReviewWordImages);
}

// The slot's old image is released, so refilling it every match leaks nothing.
void RefillImageSlot(int* slot, const char* path) {
  ReleaseImage(*slot);
  *slot = LoadImage(path);
}

void ForgetImageCatalogue() {
  for (const CatalogueEntry& entry : CATALOGUE) *entry.handle = -1;
  for (int& handle : DigitImages) handle = -1;
  for (const CatalogueEntry& entry : REVIEW_CATALOGUE) *entry.handle = -1;
  for (int& handle : ReviewDigitImages) handle = -1;
  for (int& handle : ReviewWordImages) handle = -1;
  // These two slots are in no table, so they are reset by name; otherwise the next RefillImageSlot
  // would release a handle from before the restart.
  BackgroundImage = -1;
  BoardOverlayImage = -1;
}
