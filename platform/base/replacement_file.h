#pragma once
// A file written beside the one it replaces and renamed over it only when
// complete, so readers see the old contents or the new, never half; after
// the rename the folder is flushed too, so a crash just after a save keeps
// the new file.
//
// The new file is ".NAME.XXXXXX" in the folder of NAME (mkstemp's six
// letters and digits), held under an exclusive lock while it is written. A
// writer that dies leaves its temporary behind, unlocked: a later run
// removes such leftovers with removeStaleReplacements, never a file a live
// writer is still writing, and never a file of any other name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kumi::platform {

// When a commit flushes the folder: at once, or later by the caller with
// flushFolder, once for many files renamed into the same folder (each
// folder flush costs as much as a file's).
enum class FolderFlush { Now, ByCaller };

class ReplacementFile {
 public:
  ReplacementFile() = default;
  ~ReplacementFile();  // not committed: the new file is removed, the old one stays
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the new file in the folder of `openablePath` (a path of this
  // system). An existing file's permissions carry over; a new one gets what
  // the umask allows.
  bool create(const std::string& openablePath);
  bool write(std::string_view bytes);
  // Flushes the new file to disk, renames it over the old one and flushes
  // the folder (or leaves that to the caller). False (and nothing in place)
  // when any step but the last fails; the file is in place but perhaps not
  // yet durable when only the folder's flush fails.
  bool commit(FolderFlush flush = FolderFlush::Now);
  // Removes the new file; the old one stays.
  void discard();

  bool isOpen() const { return fd_ >= 0; }
  // Hands the written file to a batch (below), unflushed; the batch puts it
  // in place with the others. `label` names it in the batch's report. False
  // (and the new file gone) when closing failed or a folder holds the name,
  // which no rename could replace: that is known now, not at the commit.
  bool addTo(class ReplacementBatch& batch, std::string label = {});
  // The system's description of the last failure, with the path.
  const std::string& error() const { return error_; }

 private:
  bool fail();

  std::string path_;
  std::string temp_;
  std::string error_;
  int fd_ = -1;
};

// Files of one folder put in place together, for a run that writes many
// (the page metafiles): a flush per file would cost far more than the
// files. Each is written to its temporary and closed without a flush;
// commit() flushes them all with one flush of their file system, renames
// them in the order they came and flushes the folder. Until then every old
// file stays as it was, and a crash leaves only temporaries, which
// removeStaleReplacements takes (no lock holds them once closed).
class ReplacementBatch {
 public:
  ReplacementBatch() = default;
  ~ReplacementBatch();  // not committed: the temporaries are removed
  ReplacementBatch(const ReplacementBatch&) = delete;
  ReplacementBatch& operator=(const ReplacementBatch&) = delete;

  // False, with the system's description in *error, when a step failed:
  // the files renamed before it are in place, the rest are removed.
  bool commit(const std::string& openableDir, std::string* error = nullptr);
  size_t size() const { return files_.size(); }
  // After a failed commit: the label of the file that could not take its
  // name; empty when the failure was the flush, before any rename.
  const std::string& failedLabel() const { return failedLabel_; }

 private:
  friend class ReplacementFile;
  struct Staged {
    std::string temp;
    std::string path;
    std::string label;
  };
  std::string failedLabel_;
  void removeAll();
  std::vector<Staged> files_;
};

// Flushes a folder's entries to disk, so that files renamed into it stay
// after a crash. False (with the system's description) when that failed.
bool flushFolder(const std::string& openableDir, std::string* error = nullptr);

// The final name a temporary of ours stands for: "0001.emf" for
// ".0001.emf.Ab3xYz"; empty when `fileName` is no such temporary.
std::string replacedNameOf(std::string_view fileName);

// Removes from the folder `openableDir` the temporaries that writers which
// died left behind, for the final names `whose` accepts: regular files of
// our temporary pattern only, and only those no live writer holds. Returns
// how many were removed.
int removeStaleReplacements(const std::string& openableDir,
                            const std::function<bool(std::string_view finalName)>& whose);

}  // namespace kumi::platform
