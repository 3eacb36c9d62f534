#include "platform/player/font_book.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPainterPath>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <hb-ot.h>
#include <hb.h>
#include <mutex>
#include <optional>
#include <set>

#include "platform/base/message_box.h"
#include "platform/player/face_map.h"
#include "platform/player/font_files.h"
#include "platform/player/one_to_one_font.h"

namespace kumi::platform::player {
namespace {

// Metrics and outlines are taken at this size and scaled: one size's
// numbers serve every size of a face.
constexpr double kDesignSize = 1000;
// Raw fonts kept per face before the cache starts again.
constexpr size_t kMaxSizes = 48;
// Face names remembered with what they map to before that starts again.
constexpr size_t kMaxNames = 1024;
// Font files are a few megabytes; a file far larger is not read.
constexpr qint64 kMaxFontBytes = 256 << 20;

int16_t be16(const QByteArray& t, int at) {
  if (at < 0 || at + 2 > t.size()) return 0;
  return static_cast<int16_t>((uint8_t(t[at]) << 8) | uint8_t(t[at + 1]));
}

// The em box: the OS/2 typographic ascender and descender where the font
// has them (CJK faces put the ideographic em box there), else the hhea ones,
// scaled to add up to one em.
EmBox emBoxOf(const QRawFont& raw) {
  double asc = 0, desc = 0;
  const QByteArray os2 = raw.fontTable("OS/2");
  if (os2.size() >= 72) {
    asc = be16(os2, 68);
    desc = -be16(os2, 70);
  }
  if (asc <= 0 || desc < 0) {
    const QByteArray hhea = raw.fontTable("hhea");
    asc = be16(hhea, 4);
    desc = -be16(hhea, 6);
  }
  if (asc <= 0 || desc < 0 || asc + desc <= 0) return {};
  return {asc / (asc + desc), desc / (asc + desc)};
}

char32_t codePointAt(const std::u16string& s, size_t i, size_t& units) {
  const char16_t c = s[i];
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
    units = 2;
    return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
  }
  units = 1;
  return c;
}

// The glyph each character of a face is drawn with. A vertical face takes
// the vertical form (the `vert` feature, as HarfBuzz's vertical shaping
// applies it) of every full-width glyph; half-width glyphs lie on the
// baseline as GDI sets them, in their own form.
std::map<char32_t, uint16_t> glyphsOf(const QByteArray& data, unsigned index, bool vertical) {
  std::map<char32_t, uint16_t> glyphs;
  hb_blob_t* blob = hb_blob_create(data.constData(), static_cast<unsigned>(data.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, index);
  hb_blob_destroy(blob);
  hb_font_t* font = hb_font_create(face);
  hb_set_t* chars = hb_set_create();
  hb_face_collect_unicodes(face, chars);
  for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(chars, &c);) {
    hb_codepoint_t g = 0;
    if (hb_font_get_nominal_glyph(font, c, &g) && g != 0 && g <= 0xFFFF) glyphs[c] = uint16_t(g);
  }
  hb_set_destroy(chars);
  if (vertical) {
    hb_set_t* lookups = hb_set_create();
    const hb_tag_t features[] = {HB_TAG('v', 'e', 'r', 't'), HB_TAG('v', 'r', 't', '2'), HB_TAG_NONE};
    hb_ot_layout_collect_lookups(face, HB_OT_TAG_GSUB, nullptr, nullptr, features, lookups);
    hb_set_t* substituted = hb_set_create();
    for (hb_codepoint_t l = HB_SET_VALUE_INVALID; hb_set_next(lookups, &l);) {
      hb_ot_layout_lookup_collect_glyphs(face, HB_OT_TAG_GSUB, l, nullptr, substituted, nullptr, nullptr);
    }
    const double fullWidth = 0.75 * hb_face_get_upem(face);
    hb_buffer_t* buf = hb_buffer_create();
    for (auto& [c, g] : glyphs) {
      if (!hb_set_has(substituted, g) || hb_font_get_glyph_h_advance(font, g) < fullWidth) continue;
      hb_buffer_clear_contents(buf);
      const uint32_t cp = c;
      hb_buffer_add_codepoints(buf, &cp, 1, 0, 1);
      hb_buffer_set_direction(buf, HB_DIRECTION_TTB);
      hb_buffer_set_language(buf, hb_language_from_string("ja", -1));
      hb_buffer_guess_segment_properties(buf);
      hb_shape(font, buf, nullptr, 0);
      unsigned n = 0;
      const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
      if (n == 1 && info[0].codepoint != 0 && info[0].codepoint <= 0xFFFF) g = uint16_t(info[0].codepoint);
    }
    hb_buffer_destroy(buf);
    hb_set_destroy(substituted);
    hb_set_destroy(lookups);
  }
  hb_font_destroy(font);
  hb_face_destroy(face);
  return glyphs;
}

// A font file registered with the toolkit, rebuilt for one direction.
struct Registered {
  QString family;
  std::shared_ptr<const GlyphMap> glyphs;
  std::shared_ptr<const pdf::FontSource> program;
};

// Fonts belong to the process (the toolkit's font database is one), so the
// files found and the fonts registered from them are kept here, whatever
// book asks.
struct Registry {
  std::mutex lock;
  std::map<std::string, std::optional<FontFile>> files;
  std::map<std::tuple<std::string, unsigned, bool>, std::optional<Registered>> fonts;
  std::set<std::string> reported;
  std::set<std::string> names;  // the private families given out
  bool missing = false;
};

Registry& registry() {
  static auto* r = new Registry;  // outlives every book; never destroyed
  return *r;
}

std::optional<FontFile> fileOf(Registry& r, const std::string& family) {
  auto it = r.files.find(family);
  if (it == r.files.end()) it = r.files.emplace(family, findFontFile(family)).first;
  return it->second;
}

// The private family name of a rebuilt font: ASCII (it becomes the PDF's
// font name), and no installed font's.
QString privateName(Registry& r, const std::string& family, bool vertical) {
  std::string base;
  for (char c : family) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) base += c;
  }
  if (base.empty()) base = "Face";
  base += vertical ? "-KumiV" : "-KumiH";
  std::string name = base;
  for (int n = 2; r.names.contains(name); ++n) name = base + std::to_string(n);
  return QString::fromStdString(name);
}

std::optional<Registered> registerFont(Registry& r, const std::string& family, bool vertical) {
  const auto file = fileOf(r, family);
  if (!file) return std::nullopt;
  const auto key = std::make_tuple(file->path, file->index, vertical);
  if (auto it = r.fonts.find(key); it != r.fonts.end()) return it->second;
  std::optional<Registered> done;
  QFile in(QString::fromStdString(file->path));
  // Mapped, not read: the file's pages leave memory with the mapping.
  uchar* mapped = in.open(QIODevice::ReadOnly) && in.size() <= kMaxFontBytes && in.size() > 0
                      ? in.map(0, in.size())
                      : nullptr;
  if (mapped != nullptr) {
    const QByteArray source = QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), in.size());
    const QString name = privateName(r, family, vertical);
    const std::string ascii = name.toStdString();
    const auto own = glyphsOf(source, file->index, vertical);
    const auto rebuilt = makeOneToOneFont(
        std::span(reinterpret_cast<const uint8_t*>(source.constData()), size_t(source.size())),
        file->index, own, ascii, ascii);
    if (rebuilt) {
      auto program = std::make_shared<pdf::FontSource>();
      program->bytes = std::move(rebuilt->bytes);
      program->postscriptName = ascii;
      // The toolkit reads the font from the same bytes a PDF embeds: the
      // registry keeps them for the life of the process.
      const int id = QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
          reinterpret_cast<const char*>(program->bytes.data()), qsizetype(program->bytes.size())));
      if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(name)) {
        r.names.insert(ascii);
        auto glyphs = std::make_shared<GlyphMap>();
        for (const auto& [c, g] : rebuilt->cmap) {
          glyphs->emplace(c, CharGlyphs{g, own.at(c)});
          program->glyphToChar.emplace_back(g, c);
        }
        std::sort(program->glyphToChar.begin(), program->glyphToChar.end());
        done = Registered{name, std::move(glyphs), std::move(program)};
      } else if (id >= 0) {
        QFontDatabase::removeApplicationFont(id);
      }
    }
  }
  r.fonts.emplace(key, done);
  return done;
}

// The file the faces of a required family come from, for the message.
const char* fileNameOf(std::string_view family) {
  if (family == kMinchoFamily) return "ipam.ttf";
  if (family == kGothicFamily) return "ipag.ttf";
  return nullptr;
}

void reportMissing(Registry& r, const std::string& family) {
  r.missing = true;
  if (!r.reported.insert(family).second) return;
  std::string text = "フォント " + family;
  text += fileNameOf(family) != nullptr ? std::string("（") + fileNameOf(family) + "）" : std::string(" ");
  text += "が見つかりません。fonts-ipafont パッケージをインストールしてください。";
  // Inside a running event loop (a window painting) a modal box would paint
  // again from within the painting: it is shown once the loop is free.
  QCoreApplication* app = QCoreApplication::instance();
  if (app != nullptr && QThread::currentThread() == app->thread() && app->thread()->loopLevel() > 0) {
    QMetaObject::invokeMethod(app, [text] { messageBox(text, "フォントがありません"); }, Qt::QueuedConnection);
    return;
  }
  messageBox(text, "フォントがありません");
}

FontBook* g_book = nullptr;

}  // namespace

FontFace::FontFace(const QFont& font, std::shared_ptr<const GlyphMap> glyphs, bool vertical)
    : font_(font), vertical_(vertical), bold_(font.weight() >= QFont::Bold) {
  base_ = QRawFont::fromFont(font);
  // The toolkit answers a family it does not have with another: only the
  // registered font itself will do.
  if (!base_.isValid() || base_.familyName() != font.family()) return;
  base_.setPixelSize(kDesignSize);
  box_ = emBoxOf(base_);
  glyphs_ = std::move(glyphs);
}

void FontFace::shape(const std::u16string& text, std::vector<GlyphSlot>& glyphSlots,
                     std::vector<quint32>& glyphs, bool forText) {
  glyphSlots.clear();
  glyphs.clear();
  for (size_t i = 0; i < text.size();) {
    size_t units = 1;
    const char32_t c = codePointAt(text, i, units);
    quint32 g = 0;
    if (glyphs_ != nullptr) {
      if (auto it = glyphs_->find(c); it != glyphs_->end()) g = forText ? it->second.text : it->second.own;
    }
    auto adv = advances_.find(g);
    if (adv == advances_.end()) {
      double a = c < 0x100 ? 0.5 : 1.0;  // without the font: its usual widths
      if (glyphs_ != nullptr) {
        const auto list = base_.advancesForGlyphIndexes(QList<quint32>{g}, QRawFont::UseDesignMetrics);
        a = list.isEmpty() ? 0.0 : list.front().x() / kDesignSize;
      }
      adv = advances_.emplace(glyphs_ != nullptr ? g : quint32(c), a).first;
    }
    GlyphSlot s{i, units, adv->second, false};
    // Full-width glyphs of a vertical face turn; half-width ones lie on the
    // baseline as GDI sets them.
    if (vertical_ && s.advance >= 0.75) s.turned = true;
    glyphSlots.push_back(s);
    glyphs.push_back(g);
    i += units;
  }
}

const QRawFont& FontFace::atSize(double pixels) {
  const int key = static_cast<int>(std::lround(std::clamp(pixels, 0.25, 1e5) * 4));
  auto it = sizes_.find(key);
  if (it != sizes_.end()) return it->second;
  if (sizes_.size() >= kMaxSizes) sizes_.clear();
  QRawFont raw;
  if (bold_) {
    // A raw font resized keeps its weight but loses the emboldening a face
    // without a bold gets: bold ones are made at whole pixel sizes (the
    // caller scales by what it got).
    QFont f = font_;
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(key / 4.0))));
    raw = QRawFont::fromFont(f);
  } else {
    raw = base_;
    raw.setPixelSize(key / 4.0);
  }
  return sizes_.emplace(key, std::move(raw)).first->second;
}

const QPainterPath& FontFace::outline(quint32 glyph) {
  auto it = outlines_.find(glyph);
  if (it != outlines_.end()) return it->second;
  QPainterPath p;
  if (available()) {
    p = base_.pathForGlyph(glyph);
    p = QTransform::fromScale(1 / kDesignSize, 1 / kDesignSize).map(p);
  }
  return outlines_.emplace(glyph, std::move(p)).first->second;
}

FontBook::FontBook() = default;
FontBook::~FontBook() = default;

bool FontBook::installed(std::string_view family) const {
  Registry& r = registry();
  const std::lock_guard hold(r.lock);
  return registerFont(r, std::string(family), false).has_value();
}

FontFace& FontBook::face(const LogFont& lf) {
  // Weights above semi-bold draw bold (emboldened when the face has none);
  // italic is slanted by the layout, so it is no part of the key.
  const int weight = lf.weight >= 600 ? 700 : 400;
  auto named = choices_.find(lf.faceName);
  if (named == choices_.end()) {
    if (choices_.size() >= kMaxNames) choices_.clear();
    named = choices_.emplace(lf.faceName, mapFace(lf.faceName, [this](std::string_view f) {
                               return installed(f);
                             })).first;
  }
  const FaceChoice& choice = named->second;
  const auto key = std::make_tuple(choice.family, choice.vertical, weight);
  auto it = faces_.find(key);
  if (it != faces_.end()) return *it->second;
  Registry& r = registry();
  const std::lock_guard hold(r.lock);
  std::unique_ptr<FontFace> face;
  if (const auto font = registerFont(r, choice.family, choice.vertical)) {
    QFont qfont(font->family);
    qfont.setWeight(static_cast<QFont::Weight>(weight));
    qfont.setPixelSize(static_cast<int>(kDesignSize));
    face = std::make_unique<FontFace>(qfont, font->glyphs, choice.vertical);
    face->setProgram(font->program);
  }
  if (!face || !face->available()) {
    reportMissing(r, choice.family);
    face = std::make_unique<FontFace>();
  }
  return *faces_.emplace(key, std::move(face)).first->second;
}

FontBook& defaultFontBook() {
  if (g_book == nullptr) {
    g_book = new FontBook;
    qAddPostRoutine([] {
      delete g_book;
      g_book = nullptr;
    });
  }
  return *g_book;
}

bool pageFontsPresent() {
  Registry& r = registry();
  const std::lock_guard hold(r.lock);
  bool all = true;
  for (std::string_view family : {kMinchoFamily, kGothicFamily}) {
    if (!registerFont(r, std::string(family), false)) {
      reportMissing(r, std::string(family));
      all = false;
    }
  }
  return all;
}

bool fontsMissing() {
  Registry& r = registry();
  const std::lock_guard hold(r.lock);
  return r.missing;
}

}  // namespace kumi::platform::player
