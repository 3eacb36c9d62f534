// cdemo_fixture FILE COUNT: writes the tests' sample.dat with COUNT members.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "samples/cdemo/tests/member_fixture.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: cdemo_fixture FILE COUNT\n";
    return 2;
  }
  using namespace kumi::samples::cdemo::testing;
  std::ofstream(argv[1], std::ios::binary)
      << sampleFile(kFixtureTitle, fixtureMembers(std::atoi(argv[2])));
  return 0;
}
