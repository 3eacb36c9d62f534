#pragma once
// What every program says about a page name or a page range it cannot use:
// the print program for its arguments, the viewer for winpage.cfg and for a
// typed range. One wording, whichever program the user meets it in.
#include <string>
#include <string_view>

namespace kumi::settings {

// A range whose first page comes after its last: nothing would be printed,
// and a message that no page metafile can be printed would send the user
// looking for files that exist.
inline constexpr std::string_view kBackwardsRangeText = "開始ページが終了ページより後です。";

// "ページ名が正しくありません。" and, on the next line, the name as it stands:
// printable ASCII as it is, any other byte as \xNN, at most 40 bytes of it
// followed by "…", so that a hostile name cannot fill the box.
std::string badPageNameText(std::string_view name);

}  // namespace kumi::settings
