/*
 * Routes each page record to the character, shape and image drawers, building a fresh context for
 * each from the page geometry and the settings. Characters are held back, so every shape and image
 * record flushes them first, and pageClosing flushes the rest. Later drawing then lies over them.
 * ImageFill lets a character's image fill draw through the image drawer, and that image becomes
 * the current one there. A batch run ends by deleting the mask-pair files.
 */
#include "renderer/platemaker/page_drawing.h"

#include "renderer/platemaker/run_mode.h"

namespace kumi::renderer {
namespace {

shapes::ShapeContext shapeContext(const DrawingContext& ctx) {
  const PageGeometry& g = ctx.geometry;
  // The shape drawer is told whether this is a batch run.
  return {ctx.dc,
          {g.pageScale, g.sizeDivisor, g.pw, g.ph, g.ox, g.oy, ctx.runMode == kBatchMode},
          ctx.settings};
}

images::ImageContext imageContext(const DrawingContext& ctx) {
  return {ctx.dc, {ctx.geometry.pageScale, ctx.geometry.pw, ctx.geometry.ph}, ctx.settings};
}

// The image-filled text effect draws through the images part, which keeps
// the image it draws as the current one.
class ImageFill final : public drawing::ImageFillPainter {
 public:
  // ctx_ refers to the context built in character(), so an ImageFill must not outlive that call.
  ImageFill(images::ImageDrawer& images, const images::ImageContext& ctx)
      : images_(images), ctx_(ctx) {}
  void drawImageFill(platform::DeviceContext&, const std::string& path, int32_t x, int32_t y,
                     int32_t width, int32_t height) override {
    // The device context passed in goes unused; the drawing goes to the dc in ctx_.
    images_.drawBitmapAt(ctx_, path, x, y, width, height);
  }

 private:
  images::ImageDrawer& images_;
  const images::ImageContext& ctx_;
};

}  // namespace

PageDrawing::PageDrawing(int64_t tintDotsPerPage) : shapes_(tintDotsPerPage) {}
PageDrawing::~PageDrawing() = default;

const drawing::CharacterSettings& PageDrawing::characterSettings(
    const settings::RenderSettings& s) {
  // The settings are built on the first call and kept. Later calls return the same object whatever
  // settings they pass.
  if (!characterSettings_) {
    drawing::CharacterSettings c;
    c.fontFaces = s.fontFaces;
    // The loop runs over c.userColors, so s.userColors needs at least as many entries.
    for (size_t i = 0; i < c.userColors.size(); ++i) {
      c.userColors[i] = platform::rgb(s.userColors[i].red, s.userColors[i].green,
                                      s.userColors[i].blue);
    }
    characterSettings_ = std::move(c);
  }
  return *characterSettings_;
}

void PageDrawing::pageOpened(const DrawingContext&) {
  characters_.pageOpened();
  shapes_.pageOpened();
}

void PageDrawing::character(const pagefile::RecordBytes& r, const DrawingContext& ctx) {
  const drawing::PageUnits units{ctx.geometry.pageScale, ctx.geometry.sizeDivisor,
                                 ctx.geometry.fontCorrection};
  const shapes::RuleState& rules = shapes_.state();
  // Without an outline colour, the flag is set and black stands in as the colour.
  const drawing::RuleOutline outline{rules.storedWidth, !rules.outlineColour.has_value(),
                                     rules.outlineColour.value_or(shapes::kBlack)};
  const images::ImageContext imageCtx = imageContext(ctx);
  ImageFill imageFill(images_, imageCtx);
  const drawing::CharacterContext cc{ctx.dc, units, characterSettings(ctx.settings), outline,
                                     &imageFill};
  characters_.draw(pagefile::decodeCharacter(r), cc);
}

void PageDrawing::pageClosing(const DrawingContext& ctx) { characters_.flush(ctx.dc); }

// The characters held back are drawn before anything else the page gets, so
// that what is drawn later lies over them as before.
void PageDrawing::ruleAttributes(const pagefile::RecordBytes& r, const DrawingContext& ctx) {
  // The flush comes before the attributes are applied.
  characters_.flush(ctx.dc);
  shapes_.attributes(r, shapeContext(ctx));
}

void PageDrawing::shape(const pagefile::RecordBytes& r, const DrawingContext& ctx) {
  characters_.flush(ctx.dc);
  shapes_.draw(r, shapeContext(ctx));
}

void PageDrawing::imagePlace(const pagefile::RecordBytes& r, const DrawingContext& ctx) {
  characters_.flush(ctx.dc);
  images_.place(r, imageContext(ctx));
}
void PageDrawing::imageSize(const pagefile::RecordBytes& r, const DrawingContext& ctx) {
  characters_.flush(ctx.dc);
  images_.size(r, imageContext(ctx));
}
void PageDrawing::imageName(const pagefile::RecordBytes& r, const DrawingContext& ctx) {
  characters_.flush(ctx.dc);
  images_.name(r, imageContext(ctx));
}

void PageDrawing::runEnded(char runMode) {
  // Only a batch run deletes the files. Other modes leave them for later.
  if (runMode == kBatchMode) images_.deleteMaskPairFiles();
}

}  // namespace kumi::renderer
