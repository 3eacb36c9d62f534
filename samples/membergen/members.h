#pragma once
// Fictitious members for the sample clients, made from a seed: the same seed
// and number give the same member, whatever the file's length, so a file of
// 1,200 members starts with the 120 of the smaller one.
//
// Every tenth member or so is awkward the way real directories are: an
// address too long for its line, no postal code, no workplace, a family name
// of one or of four characters.
#include <cstdint>
#include <string>
#include <vector>

namespace kumi::samples {

// All texts are UTF-8; the file writers convert them to code page 932.
struct Member {
  std::string name;  // family name, an ideographic space, given name
  std::string homePostal, homeAddress[3], homeTel;
  std::string club, year;
  std::string workplace, position, workPostal, workAddress[3], workTel;
};

struct Titles {
  std::string first = "会員名簿";
  std::string page = "さくら会　会員名簿　２０２６年版";
};

Member makeMember(uint32_t seed, uint32_t index);
std::vector<Member> makeMembers(uint32_t seed, uint32_t count);

// The directory sample's SAMPLE.DAT: records of 1000 bytes, 16 fields padded
// with zero bytes; record 1 holds the titles.
std::vector<uint8_t> directoryFile(const Titles& titles, const std::vector<Member>& members);
// The member list sample's sample.dat: records of 1000 bytes, the title in
// the first record at offset 150.
std::vector<uint8_t> memberListFile(const Titles& titles, const std::vector<Member>& members);

// Writes `text` (UTF-8) as code page 932 into `room` bytes at `offset`, cut
// after its last whole character; zero bytes fill the rest, at least one.
void putField(std::vector<uint8_t>& record, size_t offset, size_t room, const std::string& text);

}  // namespace kumi::samples
