#include "viewer/logic/copy_image.h"

#include <gtest/gtest.h>

namespace kumi::viewer {
namespace {

TEST(ImageFactor, PercentagesWithTheirLimits) {
  struct Case { const char* text; double factor; };
  const Case cases[] = {{"100", 1},  {"0", 1},   {"", 1},     {"abc", 1},  {"5", 0.1},
                        {"9.9", 0.1}, {"10", 0.1}, {"250", 2.5}, {"400", 4}, {"1000", 4},
                        {"-50", 0.1}, {" 50%", 0.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(imageFactor(c.text), c.factor) << c.text;
}

TEST(ImageWindow, MarginsAreTheDesignLessTheImage) {
  EXPECT_EQ(imageWindowMargins({0, 0}), (SizeD{555, 1095}));
  EXPECT_EQ(imageWindowMargins({120, 480}), (SizeD{675, 1575}));
}

TEST(ImageWindow, SizeIsImagePlusMarginWithinTheLimits) {
  const SizeD margins{675, 1575};
  struct Case { SizeD natural; double f; SizeD image; SizeD window; };
  const Case cases[] = {
      {{3000, 4000}, 1, {3000, 4000}, {3675, 5575}},
      {{3000, 4000}, 0.1, {300, 400}, {3615, 2535}},       // the least window
      {{11906, 16838}, 1, {11906, 16838}, {11900, 8550}},  // an A4 page: top-left part only
      {{3000, 4000}, 2.5, {7500, 10000}, {8175, 8550}},
      {{1000.4, 1000.6}, 1, {1000.4, 1000.6}, {3615, 2576}},  // 2575.6 rounds to 2576
  };
  for (const Case& c : cases) {
    const ImageWindowLayout l = layoutImageWindow(c.natural, c.f, margins);
    EXPECT_EQ(l.image, c.image) << c.f;
    EXPECT_EQ(l.window, c.window) << c.natural.width << " x " << c.natural.height << " at " << c.f;
  }
}

TEST(Drag, TheGrabbedPointEndsUnderThePointer) {
  // Grabbed by its centre (2000, 1500) and dropped on the background at (5000, 4000).
  const DragStart start = dragStartAt({2000.4, 1499.6});
  EXPECT_EQ(start.x, 2000);
  EXPECT_EQ(start.y, 1500);
  const PointD on = dropOnBackground({5000, 4000}, start);
  EXPECT_EQ(on, (PointD{3000, 2500}));
  // Dropped on the image itself (at (660, 600)) at (2300, 1400) inside it: the
  // same window point, the same place.
  EXPECT_EQ(dropOnImage({660, 600}, {2300, 1400}, start), dropOnBackground({2960, 2000}, start));
  EXPECT_EQ(dropOnImage({660, 600}, {2300, 1400}, start), (PointD{960, 500}));
}

TEST(Drag, AGrabBeyondSixteenBitsOfTwipsLandsWhereItWasTaken) {
  // An A4 page at 400 % is some 47600 twips wide; moved left, its far part can
  // be grabbed. A 16-bit start would wrap and throw the image far away.
  const DragStart start = dragStartAt({40000, 50000});
  EXPECT_EQ(dropOnImage({-36000, -45000}, {40000, 50000}, start), (PointD{-36000, -45000}));
  EXPECT_EQ(dropOnBackground({4100, 5200}, start), (PointD{-35900, -44800}));
}

TEST(BitmapName, CutAtTheFirstDotOfTheFileName) {
  struct Case { const char* path; std::optional<std::string> bmp; };
  const Case cases[] = {
      {"C:\\DATA\\0003.emf", "C:\\DATA\\0003.bmp"},
      {"/data/0003.emf", "/data/0003.bmp"},
      {"/data/page.1.wmf", "/data/page.bmp"},
      // A folder with a dot is kept whole: cutting there would write beside
      // the folder, over whatever file has that name.
      {"/home/u/v1.2/0003.emf", "/home/u/v1.2/0003.bmp"},
      {"C:\\kumi.data\\0003.emf", "C:\\kumi.data\\0003.bmp"},
      {"/data/v1.2/README", std::nullopt},
      {"0003", std::nullopt},
      {"0003.emf", "0003.bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(bitmapPathFor(c.path), c.bmp) << c.path;
}

}  // namespace
}  // namespace kumi::viewer
