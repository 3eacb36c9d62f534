/*
 * Holds the texts of the workbench's function list: for each of the twelve entries, a name, a
 * heading and up to two description lines. It also builds the text shown for one entry and gives
 * the fixed purpose text. helpTopicForFile picks the help topic from a help file's name.
 */
#include "workbench/logic/function_list.h"

#include "workbench/logic/path_helpers.h"

namespace kumi::workbench {

const std::array<FunctionEntry, kFunctionCount>& functionEntries() {
  // The leading spaces are part of the texts, ideographic (U+3000) and ASCII
  // as they stand.
  static const std::array<FunctionEntry, kFunctionCount> entries{{
      {"組版", " 組  版：", "　　 編集プログラムにより実際に組版を行います。", "　　 組版レコードを出力します。"},
      {"出力変換", " 出力変換：", "　　 組版レコードを印刷用に変換を行います。",
       "　　 ダイレクト印刷も可能です。環境設定で指示できます。"},
      {"印刷", " 印  刷：", "　　 印刷には直接印刷とプレビューの２種類があります。",
       "　　 いずれの場合もページ指定による出力が可能です。"},
      {"ＯＬＥ", " ＯＬＥ：", "　　 ＯＬＥ専用のプログラムを起動します。", "　　 このソフトではメタファイル保存が可能です。"},
      {"ページ削除", " ページ削除：", "　　 不要になったページを削除します。", "　　 ページ一覧表にて確認してください。"},
      {"ページ編集", " ページ編集：", "　　 組版されたデータをさらに編集したい場合に使用します。",
       "　　 ワード等のソフトが利用できます。あらかじめ、環境設定でパスを設定してください。"},
      {"フォント設定", " フォント設定：", "      ９書体まで設定可能です。", "      あらかじめ先に登録して下さい。"},
      {"罫線設定", " 罫線設定：", "      ８種類の罫線（実線）の太さを設定します。", "      あらかじめ先に登録して下さい。"},
      {"カラー設定", " カラー設定：", "  　 文字、罫線で使用する色の設定を行います。", "     あらかじめ先に登録して下さい。"},
      {"プリンタ設定", " プリンタ設定：", "　　　あらかじめ印刷で使用するプリンターの種類、用紙サイズ及び用紙の向き",
       "　　　を設定して下さい。"},
      {"環境設定", " 環境設定：", "　　　データファイルパス、画像ファイルパス、実行ファイル名パス等の",
       "　　　パス名を登録することができます。"},
      {"終了", " 終  了：", "　　　プログラムを終了します。", ""},
  }};
  return entries;
}

std::string descriptionText(size_t index) {
  // An index past the last entry, such as 12, gives an empty text rather than an error.
  if (index >= kFunctionCount) return {};
  const FunctionEntry& e = functionEntries()[index];
  // The parts are joined by bare CR: the heading, an empty line, then line1. An entry with an
  // empty line2, such as "終了", ends after line1 with no trailing CR.
  std::string text = std::string(e.heading) + "\r\r" + std::string(e.line1);
  if (!e.line2.empty()) text += "\r" + std::string(e.line2);
  return text;
}

std::string purposeText() {
  // Unlike descriptionText, these lines end with CR LF.
  return "　　　　文字・罫線・イメージを、用紙の任意の位置に出力します。\r\n"
         "　　　　組版に使うのは、クライアントプログラムを書く言語の\r\n"
         "　　　　基本的な命令だけです。特別な組版言語は要りません。";
}

}  // namespace kumi::workbench

namespace kumi::workbench {

HelpTopic helpTopicForFile(std::string_view helpFile) {
  // Only the BaseNameOf results are compared, so any path whose base name matches the workbench
  // help file's gives Workbench, whatever its directory; all others give Guide.
  return BaseNameOf(helpFile) == BaseNameOf(kWorkbenchHelpFile) ? HelpTopic::Workbench : HelpTopic::Guide;
}

}  // namespace kumi::workbench
