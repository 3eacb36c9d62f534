/*
 * Builds the scratch folders a platemaker run expects and writes its input files. The constructor
 * enters the program folder as the current directory and points KUMI_PROFILE at a freshly written
 * profile; the destructor clears both variables it manages. The settings, sk.dat and script
 * writers then fill the folders before the program starts.
 */
#include "renderer/platemaker/tests/run_folder.h"

#include <cstdlib>
#include <fstream>

#include <sys/stat.h>

#include "testing/records.h"

namespace kumi::renderer::testing {

namespace fs = std::filesystem;

// 4960 by 7014 dots at 600 dpi is about 210 by 297 mm. The 100-dot offset on each side leaves 4760
// by 6814 dots printable, about 201 by 288 mm.
const char* const kA4Profile =
    "[Windows]\ndevice=Test A4,TESTDRV,FILE:\n"
    "[Printer Test A4]\nPHYSICALWIDTH=4960\nPHYSICALHEIGHT=7014\nPHYSICALOFFSETX=100\n"
    "PHYSICALOFFSETY=100\nHORZRES=4760\nVERTRES=6814\nHORZSIZE=201\nVERTSIZE=288\n"
    "LOGPIXELSX=600\nLOGPIXELSY=600\n";

using kumi::testing::windowsShape;

namespace {

fs::path made(const fs::path& dir) {
  fs::create_directories(dir);
  return dir;
}

}  // namespace

// Members are built in declaration order, so both folders exist before inside_ enters the program
// folder.
RunFolder::RunFolder(const std::string& name)
    : root_("platemaker_" + name),
      program_(made(root_.path() / "prog")),
      data_(made(root_.path() / "data")),
      inside_(program_) {
  writeProfile(kA4Profile);
  ::setenv("KUMI_PROFILE", profilePath().c_str(), 1);
  ::unsetenv("KUMI_MSGBOX_ANSWER");
}

RunFolder::~RunFolder() {
  ::unsetenv("KUMI_PROFILE");
  ::unsetenv("KUMI_MSGBOX_ANSWER");
}

std::string RunFolder::storedProgramDir() const { return windowsShape(program_); }
std::string RunFolder::storedDataDir() const { return windowsShape(data_); }

void RunFolder::writeSettings(char directPrint) const {
  auto write = [this](const char* name, const std::string& text) {
    std::ofstream(program_ / name, std::ios::binary) << text;
  };
  // Key 3 leads. Each counted file holds exactly as many lines as its reader takes, so loading
  // shows no message.
  write("WINPRM.cfg", "3,\"" + storedDataDir() + "\"\r\n4,\"\"\r\n5,\"\"\r\n1,\"\"\r\n2,\"" +
                          storedProgramDir() + "\"\r\n7,\"\"\r\n6,\"\"\r\n8,\"\"\r\n");
  write("WINCTL.cfg", std::string("\"") + directPrint + "\"\r\n");
  std::string fonts;
  for (int i = 1; i <= 9; ++i) fonts += "\"F" + std::to_string(i) + "\",\"\"\r\n";
  write("WINFONT.cfg", fonts);
  std::string colours;
  for (int i = 0; i < 7; ++i) colours += "\"000000\"\r\n";
  write("WINCOLOR.cfg", colours);
  write("WINKEI.cfg", "\"1\"\r\n\"2\"\r\n\"3\"\r\n\"4\"\r\n\"5\"\r\n\"6\"\r\n\"7\"\r\n\"8\"\r\n\"15\"\r\n");
}

void RunFolder::writeProfile(const std::string& text) const {
  std::ofstream(profilePath(), std::ios::binary) << text;
}

void RunFolder::writeSkDat(const std::vector<pagefile::RecordBytes>& records) const {
  kumi::testing::writeRecords(data_ / "sk.dat", records);
}

void RunFolder::writeProgram(const std::string& name, const std::string& body) const {
  const fs::path p = program_ / name;
  // Made executable so that platemaker can start the script by its path.
  std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
  ::chmod(p.c_str(), 0755);
}

pagefile::RecordBytes characterAt(std::string_view page, int32_t x, int32_t y) {
  return pagefile::encode(kumi::testing::characterAt(page, x, y));
}

}  // namespace kumi::renderer::testing
