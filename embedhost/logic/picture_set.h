#pragma once
// The picture set: embedhost's own file, every embedded page metafile with
// its place in the window, in one file.
//
// Layout, little-endian:
//   "KUMISET1"                     8 bytes
//   count                          u32, at most kMaxPictures
//   per picture:
//     name length, name            u32 (at most kMaxNameBytes), UTF-8
//     left, top, width, height     i32 each: the picture's window in the host
//     metafile length, metafile    u32 (at most kMaxMetafileBytes), the bytes as embedded
// The file is read as untrusted bytes: every length is checked against what
// is left before it is used, and the whole file must be taken up exactly.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kumi::embedhost {

inline constexpr size_t kMaxPictures = 256;
inline constexpr size_t kMaxNameBytes = 1024;
inline constexpr size_t kMaxMetafileBytes = 64u << 20;
inline constexpr size_t kMaxSetBytes = 256u << 20;
inline constexpr int32_t kMaxExtent = 100000;  // pixels, either way

struct EmbeddedPicture {
  std::string name;  // the file it was embedded from, for the window's title
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> metafile;
  friend bool operator==(const EmbeddedPicture&, const EmbeddedPicture&) = default;
};

using PictureSet = std::vector<EmbeddedPicture>;

std::vector<uint8_t> encodePictureSet(const PictureSet& set);
// nullopt with a reason for the user when the bytes are no picture set.
std::optional<PictureSet> decodePictureSet(std::span<const uint8_t> bytes, std::string* error = nullptr);

// The file at `path` (a path of this system), replaced whole: written beside
// it and renamed into place. False with the system's reason.
bool savePictureSet(const std::string& path, const PictureSet& set, std::string* error = nullptr);
std::optional<PictureSet> loadPictureSet(const std::string& path, std::string* error = nullptr);

// A whole file of at most `limit` bytes; nullopt with a reason otherwise.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, size_t limit, std::string* error);

}  // namespace kumi::embedhost
