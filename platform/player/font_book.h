#pragma once
// FontBook: the fonts a metafile's LOGFONTs come to, with what the player
// needs of each: glyphs, advances, the em box, outlines, and for the
// vertical ("@") faces the vertical forms of the font's `vert` feature.
//
// A face is drawn from exactly one file, found through fontconfig and
// checked to be the family (font_files.h): the metric grid of the pages was
// made from IPAMincho and IPAGothic, and a look-alike the font system would
// offer in their place draws other glyphs at other widths. The file is
// given to the toolkit rebuilt with a cmap of its own (one_to_one_font.h):
// under a private family name, so that nothing else answers to it, and with
// one glyph per character, so that a PDF's text gives back the characters
// drawn. A vertical face bakes its vertical forms into its cmap.
//
// When the file of a face is missing, its text is not drawn, and the user
// is told once a process which font and package are missing.
//
// Fonts are found once per face name and weight and kept; raw fonts are
// kept per pixel size, since a page draws the same few sizes many times.
#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/emf/gdi_types.h"
#include "platform/pdf/pdf_document.h"
#include "platform/player/face_map.h"
#include "platform/player/text_layout.h"

namespace kumi::platform::player {

// Each character's glyphs in a rebuilt font: the one named by that
// character alone (for output that keeps text, a PDF), and the font's own
// glyph it copies (for pixels: a rasteriser that hints by script, as
// FreeType's auto-hinter does from the cmap, would treat a copy reached
// from another script otherwise).
struct CharGlyphs {
  quint32 text = 0;
  quint32 own = 0;
};
using GlyphMap = std::unordered_map<char32_t, CharGlyphs>;

class FontFace {
 public:
  // A face whose font is missing: it measures, draws nothing.
  FontFace() = default;
  // `font` names a family registered from a rebuilt file whose glyphs for
  // each character `glyphs` gives.
  FontFace(const QFont& font, std::shared_ptr<const GlyphMap> glyphs, bool vertical);
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  bool available() const { return glyphs_ != nullptr; }
  bool vertical() const { return vertical_; }
  // Emboldened by the rasteriser: the face has no bold of its own.
  bool bold() const { return bold_; }
  // The rebuilt font the glyphs of shape() belong to, for a PDF to embed.
  const std::shared_ptr<const pdf::FontSource>& program() const { return program_; }
  void setProgram(std::shared_ptr<const pdf::FontSource> program) { program_ = std::move(program); }
  const EmBox& emBox() const { return box_; }
  QString family() const { return base_.familyName(); }
  // Glyph slots for a run's text (one per code point) and their glyph ids
  // (`forText`: the glyphs that name their characters, see CharGlyphs);
  // full-width glyphs of a vertical face are turned (and are already their
  // vertical forms).
  void shape(const std::u16string& text, std::vector<GlyphSlot>& glyphSlots,
             std::vector<quint32>& glyphs, bool forText = false);
  // The face at a pixel size (an em of that many device pixels).
  const QRawFont& atSize(double pixels);
  // Outline of a glyph in em units, y down.
  const QPainterPath& outline(quint32 glyph);

 private:
  QFont font_;
  QRawFont base_;  // at kDesignSize pixels, design metrics
  std::shared_ptr<const GlyphMap> glyphs_;
  std::shared_ptr<const pdf::FontSource> program_;
  bool vertical_ = false;
  bool bold_ = false;
  EmBox box_;
  std::unordered_map<quint32, double> advances_;
  std::unordered_map<quint32, QPainterPath> outlines_;
  std::map<int, QRawFont> sizes_;
};

class FontBook {
 public:
  FontBook();
  ~FontBook();
  // The face a LOGFONT asks for (mapped as face_map.h says).
  FontFace& face(const LogFont& font);
  // Whether a family's own file is installed and can be drawn with.
  bool installed(std::string_view family) const;

 private:
  // Names to installed faces, and one face per installed family, direction
  // and weight: a file naming thousands of faces makes no more of them.
  std::map<std::string, FaceChoice> choices_;
  std::map<std::tuple<std::string, bool, int>, std::unique_ptr<FontFace>> faces_;
};

// A font book for the process, made on first use and released when the Qt
// application ends.
FontBook& defaultFontBook();

// Whether the files every page is drawn with (IPAMincho and IPAGothic) are
// there and load; when not, the user is told (once) which are missing. For
// a program to check before it starts a print job.
bool pageFontsPresent();

// Whether a face had to be left undrawn in this process for lack of its
// font (the user has been told which).
bool fontsMissing();

}  // namespace kumi::platform::player
