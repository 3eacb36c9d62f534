/*
 * Backs the environment editor: open fills eight UTF-8 boxes from WINPRM.cfg or from defaults and
 * reads the direct-printing flag, setText and chooseFolder change only the boxes, and save checks
 * every box before writing WINCTL.cfg, WINPRM.cfg and the client snapshot and changing the current
 * directory. loaded_ keeps the values as read, so that a box left unchanged stores the same bytes.
 * The environmentBoxes table ties each box to its label and its ProgramPaths member for open, save
 * and boxOfTarget.
 */
#include "workbench/logic/environment_editor.h"

#include "platform/base/cp932.h"
#include "platform/base/file_message.h"
#include "platform/base/paths.h"
#include "workbench/logic/client_snapshot.h"

namespace kumi::workbench {
namespace {

using Paths = settings::ProgramPaths;

// The enumerators run 0 to 7 in declaration order, and this is the index into texts_.
size_t index(EnvironmentBox box) { return static_cast<size_t>(box); }

// The current directory as the defaults take it: without its closing
// separator, so that the root gives "/" and not "//".
std::string currentFolderBase() {
  std::string d = platform::currentDirectory();
  if (platform::endsWithSeparator(d)) d.pop_back();
  return d;
}

}  // namespace

const std::array<EnvironmentBoxInfo, kEnvironmentBoxes>& environmentBoxes() {
  // The rows follow the enum's order, so boxes[index(box)] is the row of box, which chooseFolder
  // relies on to find the label.
  static const std::array<EnvironmentBoxInfo, kEnvironmentBoxes> boxes{{
      {EnvironmentBox::DataDir, "Text1", "画像・データファイルパス名：", &Paths::dataDir},
      {EnvironmentBox::ProgramDir, "Text5", "組版実行用プログラムパス名：", &Paths::programDir},
      {EnvironmentBox::ClientProgram, "Text2", "開発実行用プログラムパス名：", &Paths::clientProgram},
      {EnvironmentBox::PageEditProgram, "Text7", "グラフィック編集ツールパス名：", &Paths::pageEditProgram},
      {EnvironmentBox::ImageTool, "Text3", "画像コンバートツールパス名：", &Paths::imageTool},
      {EnvironmentBox::ViewerProgram, "Text4", "ワードパッド等ビューアパス名：", &Paths::viewerProgram},
      {EnvironmentBox::DevProgram, "Text6", "ＭＳＤＥＶ・ＶＢ３２ＥＸＥパス名：", &Paths::devProgram},
      {EnvironmentBox::SpreadsheetProgram, "Text8", "表計算・データベース等パス名：", &Paths::spreadsheetProgram},
  }};
  return boxes;
}

std::string settings::ProgramPaths::*folderTargetField(std::string_view target) {
  if (target == kDataDirTarget) return &Paths::dataDir;
  if (target == "2") return &Paths::clientProgram;
  // Every target other than "1" and "2", kProgramDirTarget "3" and an empty target among them,
  // picks programDir.
  return &Paths::programDir;
}

std::string folderChoiceText(std::string_view folder) {
  std::string text(folder);
  // Example: "C:/data" becomes "C:/data/"; a folder that already ends in a separator is left as it
  // is.
  if (!platform::endsWithSeparator(text)) text += '/';
  return text;
}

Status EnvironmentEditor::open() {
  Status result;
  // loaded_ is cleared first, so when the file is absent or its load fails, every box starts empty
  // and takes the defaults below.
  loaded_ = {};
  if (platform::fileExists(programPathsFile())) {
    result = LoadProgramPaths(settings_);
    if (result) loaded_ = settings_.programs;
  }
  // result keeps the first failure; a later failure is recorded only when nothing failed before
  // it.
  if (Status s = ResolveConfigPaths(paths_); !s && result) result = s;
  for (const EnvironmentBoxInfo& b : environmentBoxes()) texts_[index(b.box)] = toUtf8(loaded_.*b.field);

  // Only these four boxes get defaults. Example: a current directory of "C:/work" gives the client
  // box "C:/work/demo1.exe".
  const std::string here = currentFolderBase();
  auto orDefault = [&](EnvironmentBox box, std::string value) {
    if (texts_[index(box)].empty()) texts_[index(box)] = std::move(value);
  };
  orDefault(EnvironmentBox::DataDir, here + "/");
  orDefault(EnvironmentBox::ProgramDir, here + "/");
  orDefault(EnvironmentBox::ClientProgram, here + "/" + std::string(kDefaultClientName));
  orDefault(EnvironmentBox::PageEditProgram, std::string(kDefaultPageEditProgram));

  directPrint_ = false;
  if (platform::fileExists(paths_.winctl)) {
    WorkbenchSettings flag;
    if (Status s = loadDirectPrint(paths_, flag); !s && result) result = s;
    // Only the exact text "1" turns the flag on; a missing WINCTL.cfg leaves it off.
    directPrint_ = flag.directPrint == "1";
  }
  return result;
}

EnvironmentBox EnvironmentEditor::boxOfTarget(std::string_view target) const {
  const auto field = folderTargetField(target);
  for (const EnvironmentBoxInfo& b : environmentBoxes()) {
    if (b.field == field) return b.box;
  }
  return EnvironmentBox::ProgramDir;
}

SaveOutcome EnvironmentEditor::chooseFolder(std::string_view target, std::string_view text) {
  const EnvironmentBox box = boxOfTarget(target);
  // The check runs without a previous stored value, so the text must be storable on its own. The
  // box keeps the UTF-8 text, and save converts it again.
  const StorableValue v = storableValue(text, environmentBoxes()[index(box)].label);
  if (!v.stored) return SaveOutcome::refused(v.refusal, std::string(kInputErrorCaption));
  texts_[index(box)] = std::string(text);
  return {};
}

SaveOutcome EnvironmentEditor::save() {
  // Every box is checked before anything is written: a value the files
  // cannot hold must not leave half a save behind.
  Paths draft;
  for (const EnvironmentBoxInfo& b : environmentBoxes()) {
    // Passing the loaded value lets an untouched box keep its stored bytes, even ones that are not
    // CP932.
    const StorableValue v = storableValue(texts_[index(b.box)], b.label, loaded_.*b.field);
    if (!v.stored) return SaveOutcome::refused(v.refusal, std::string(kInputErrorCaption));
    draft.*b.field = *v.stored;
  }

  // The flag is written before the required boxes are checked, so a save refused for an empty box
  // has still changed WINCTL.cfg and the store's directPrint.
  const std::string flag = directPrint_ ? "1" : "0";
  if (Status s = saveDirectPrint(paths_, flag); !s) return SaveOutcome::failed(s.error);
  settings_.directPrint = flag;

  for (EnvironmentBox required : {EnvironmentBox::ProgramDir, EnvironmentBox::DataDir, EnvironmentBox::ClientProgram}) {
    if (texts_[index(required)].empty()) {
      return SaveOutcome::refused(std::string(kRequiredMessage), std::string(kInputErrorCaption));
    }
  }

  // The store takes the draft before the write; if the write fails, the store holds the draft
  // while loaded_ keeps the old values.
  settings_.programs = draft;
  if (Status s = saveProgramPaths(paths_.winprm, draft); !s) return SaveOutcome::failed(s.error);
  loaded_ = draft;
  // The snapshot comes after WINPRM.cfg is written, so it is named after the client program just
  // saved.
  if (Status s = SaveClientSnapshot(settings_, paths_); !s) return SaveOutcome::failed(s.error);
  const std::string programDir = platform::openablePath(settings_.programs.programDir);
  // The directory change comes last because reads by bare name, such as WINPRM.cfg and the
  // snapshot, go to the current directory.
  if (!platform::setCurrentDirectory(programDir)) {
    return SaveOutcome::failed(platform::fileMessageText(platform::kPathNotFound, programDir));
  }
  return {};
}

}  // namespace kumi::workbench
