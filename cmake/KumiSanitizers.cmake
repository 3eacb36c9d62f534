# The test build runs every test under ASan and UBSan: set KUMI_SANITIZE=ON.
if(KUMI_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build instruments every library for coverage and sanitizers, so
# libFuzzer sees inside the code it drives, not just the target's own file.
# At -O0 the instrumented container code is most of each run (a page is
# written a word at a time); -O1 keeps stacks readable and runs several
# times as many inputs a second.
if(KUMI_FUZZ)
  # Undefined behaviour stops the run, so libFuzzer keeps the input that
  # showed it (as the test build stops a test).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -O1
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
