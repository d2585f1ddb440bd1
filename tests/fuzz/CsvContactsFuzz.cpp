// Arbitrary bytes as a CSV file of contacts: read as a whole, every contact
// looked at. Nothing may crash, hang or leak, whatever the encoding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vrqimport/CsvContactReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace VRQ::ImportContacts;
  std::vector<ImportedContact> contacts;
  const CsvResult result = readCsvContacts(std::string(reinterpret_cast<const char*>(data), size), contacts);
  std::size_t characters = csvResultText(result).size();
  for (const ImportedContact& contact : contacts) characters += contact.nickname.size() + contact.mobile.size();
  return characters == static_cast<std::size_t>(-1) ? 1 : 0;
}
