#pragma once
// The type-ahead search of the boxes that take a number or an address (the
// call dock's New call box, a call's transfer box): how long it waits after
// the last key before it searches, and how many matches each source gives.

#include <cstddef>

namespace VRQ {
namespace Controller {
namespace AddressSearch {

constexpr int kDelayMs = 500;
constexpr std::size_t kMatchesPerSource = 10;

}  // namespace AddressSearch
}  // namespace Controller
}  // namespace VRQ
