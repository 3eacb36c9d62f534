#pragma once
// "ＷＯＲＤへ" on this platform: the desktop's word processor opened on a new
// document with the page pasted in.
//
// The word processor is LibreOffice Writer when it is installed. It has no
// automation here that the viewer could drive step by step, so the page
// goes in as a document of its own: a flat OpenDocument text holding the
// picture (as the viewer draws it, so vertical text stands as on screen),
// which Writer opens as the template of a new, untitled document.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/logic/program_launcher.h"
#include "viewer/logic/preview_layout.h"

namespace kumi::viewer {

inline constexpr std::string_view kWordCaption = "ＷＯＲＤへ";
inline constexpr std::string_view kNoWordProcessorText =
    "ワープロ (LibreOffice Writer) がインストールされていません。\n"
    "ページはクリップボードに書き込みましたので、ほかのプログラムに貼り付けることができます。";

// The word processor's program, looked up on PATH (`path`, the variable's
// value): Writer's own starter, lowriter, which Debian installs with Writer
// alone (the suite's soffice is there with any of its programs, Writer or
// not); nullopt when there is none.
std::optional<std::string> findWordProcessor(std::string_view path);
using WordProcessorLookup = std::function<std::optional<std::string>()>;

// The picture's size in the document: its own size in millimetres, made
// smaller (never larger) to fit an A4 page's text area.
SizeD pictureSizeInDocument(SizeD pictureMm);

// A flat OpenDocument text on A4 with one paragraph holding the PNG image
// `png` at `sizeMm`.
std::string writerDocument(std::string_view png, SizeD sizeMm);

// The command that opens `documentPath` as a new document in `program`.
Command wordProcessorCommand(const std::string& program, const std::string& documentPath,
                             const std::string& folder);

std::string base64(std::string_view bytes);

}  // namespace kumi::viewer
