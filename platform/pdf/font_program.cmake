# The font programs a PDF embeds: TrueType metrics for the font descriptor
# and widths, a subset keeping the glyph ids, the ToUnicode map. Plain C++
# over untrusted bytes, no Qt.
add_library(kumi_pdf_font STATIC font_program.cpp)
target_include_directories(kumi_pdf_font PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kumi_pdf_font PRIVATE kumi_warnings)

if(KUMI_TESTS)
  # FreeType reads the subsets back the way a PDF viewer would.
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PDF_FONT_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  add_executable(pdf_font_program_tests tests/font_program_test.cpp)
  target_link_libraries(pdf_font_program_tests PRIVATE kumi_pdf_font PkgConfig::PDF_FONT_FREETYPE
                        kumi_warnings GTest::gtest_main)
  gtest_discover_tests(pdf_font_program_tests NO_PRETTY_VALUES)
endif()
