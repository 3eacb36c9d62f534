#pragma once
// A sample.dat of our own making for the tests: fictitious members, with the
// awkward cases a real list has (an address too long for its line, members
// without postal codes or company, one- and four-character family names).
#include <string>
#include <vector>

namespace kumi::samples::cdemo::testing {

// Texts in UTF-8; the file holds them in Shift_JIS.
struct FixtureMember {
  std::string name, homePostalCode, homeAddress, homeTelephone, year, club;
  std::string companyTelephone, companyPostalCode, companyAddress;
};

inline constexpr const char* kFixtureTitle = "さくら会　会員名簿";

// `count` members, the same for the same count.
std::vector<FixtureMember> fixtureMembers(int count);

// The whole file: the title record, then one record per member.
std::string sampleFile(const std::string& title, const std::vector<FixtureMember>& members);

}  // namespace kumi::samples::cdemo::testing
