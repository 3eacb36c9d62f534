/*
 * Renders page metafiles to PNG files. exportPage reads the file, renders it as EMF when
 * readPictureInfo recognises it and as WMF otherwise, and saves the image to the path pngPathFor
 * gives. A page is refused when the player reports missing fonts, even if it rendered. renderWmf
 * decides the WMF image size from the placeable header or the picture's box.
 */
#include "tools/pageexport/page_export.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/player/emf_player.h"
#include "platform/player/font_book.h"
#include "platform/player/player.h"
#include "platform/player/wmf_player.h"

namespace kumi::tools {
namespace {

// This is the same upper bound that the usage text and the --dpi error message state.
constexpr double kMaxDpi = 4800;
// A Windows Metafile without a placeable header has no size of its own:
// its window is taken as pixels at this resolution.
constexpr double kScreenDpi = 96;

// Only a failed open sets the error. Whatever bytes the stream yields are taken as the file.
bool readFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::optional<QImage> renderWmf(std::span<const uint8_t> bytes, const ExportOptions& o,
                                std::string& error) {
  const auto pic = platform::player::readWmfPicture(bytes, &error);
  if (!pic) return std::nullopt;
  // With neither a placeable header nor a box, the picture is sized as one inch square.
  double wIn = 1, hIn = 1;
  if (pic->placeable && pic->placeable->inch != 0) {
    const auto& p = *pic->placeable;
    // For example, a placeable width of 1440 units at 1440 per inch is 1 inch, which is 150 pixels
    // at 150 dpi. Without a header, a box 960 units wide is 10 inches, or 1500 pixels.
    wIn = std::abs(p.right - p.left) / double(p.inch);
    hIn = std::abs(p.bottom - p.top) / double(p.inch);
  } else if (pic->box) {
    wIn = std::abs(pic->box->right - pic->box->left) / kScreenDpi;
    hIn = std::abs(pic->box->bottom - pic->box->top) / kScreenDpi;
  }
  const double w = std::round(wIn * o.dpi), h = std::round(hIn * o.dpi);
  // The negated form also rejects NaN. The 30000 cap bounds the image allocation.
  if (!(w >= 1 && h >= 1 && w <= 30000 && h <= 30000)) {
    error = "the picture is too large or too small at this resolution";
    return std::nullopt;
  }
  // RGB32 has no alpha, so the picture is painted onto white.
  QImage img(int(w), int(h), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  platform::player::PaintOptions po;
  po.antialias = o.antialias;
  if (!platform::player::paintWmf(p, bytes, QRectF(0, 0, w, h), po, &error)) return std::nullopt;
  return img;
}

}  // namespace

const char* const kExportUsage =
    "使い方: pageexport [--dpi N] [--antialias] [--out DIR] FILE...\n"
    "  ページメタファイル (.emf、または .wmf) をそれぞれ PNG 画像にして、\n"
    "  同じフォルダーか DIR に書きます。ウィンドウは要りません。\n"
    "  --dpi N       解像度 (1 から 4800、既定は 150)\n"
    "  --antialias   図形の縁をなめらかにします (既定ではにじませずに描きます)\n"
    "  --out DIR     PNG 画像を書くフォルダー\n";

// A later --dpi or --out overrides an earlier one. strtod must use up the whole value, so "150dpi"
// is rejected. Any other argument starting with '-' is an error, and every remaining argument
// becomes an input.
bool parseExportArgs(const std::vector<std::string>& args, ExportOptions& out, std::string& message) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--dpi" || a == "--out") {
      if (i + 1 >= args.size()) {
        message = a + " には値が要ります。";
        return false;
      }
      const std::string& v = args[++i];
      if (a == "--out") {
        out.outDir = v;
        continue;
      }
      char* end = nullptr;
      out.dpi = std::strtod(v.c_str(), &end);
      if (end == v.c_str() || *end != '\0' || !(out.dpi > 0 && out.dpi <= kMaxDpi)) {
        message = "--dpi には 1 から 4800 の解像度を指定してください。";
        return false;
      }
    } else if (a == "--antialias") {
      out.antialias = true;
    } else if (!a.empty() && a[0] == '-') {
      message = "認識できないオプションです: " + a;
      return false;
    } else {
      out.inputs.push_back(a);
    }
  }
  if (out.inputs.empty()) {
    message = "ページメタファイルを指定してください。";
    return false;
  }
  return true;
}

// For example, "a/b.emf" becomes "a/b.png", or "out/b.png" when outDir is "out".
std::string pngPathFor(const std::string& input, const std::string& outDir) {
  std::filesystem::path p(input);
  p.replace_extension(".png");
  if (!outDir.empty()) p = std::filesystem::path(outDir) / p.filename();
  return p.string();
}

bool exportPage(const std::string& input, const ExportOptions& o, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!readFile(input, bytes, error)) return false;
  std::optional<QImage> img;
  platform::player::PaintOptions po;
  po.antialias = o.antialias;
  if (platform::player::readPictureInfo(bytes)) {
    img = platform::player::renderEmf(bytes, o.dpi, po, &error);
  } else {
    img = renderWmf(bytes, o, error);
  }
  if (!img) {
    // The input path is prefixed so that main's one-line message names the file that failed.
    error = input + ": " + error;
    return false;
  }
  if (platform::player::fontsMissing()) {
    // An image without its text is no export of the page.
    error = input + ": フォントがないため文字を描けません。";
    return false;
  }
  const std::string out = pngPathFor(input, o.outDir);
  if (!img->save(QString::fromStdString(out), "PNG")) {
    error = "cannot write " + out;
    return false;
  }
  return true;
}

}  // namespace kumi::tools
