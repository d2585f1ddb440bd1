// The contact records of the API and of the directory, both ways, and the
// conversions of the call parameters and the search filter.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>
#include <string>

#include "ClientAPI/ConvertUtils.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQTest {
namespace {

using VRQ::ClientAPI::ConvertUtils;
using VRQ::Data::Directory;
using VRQClientAPI::API__Contact;

// Every field the two records share, with a value of its own.
struct SharedField {
  // The two setters write the same value, and the check compares the records with each other. A
  // field that is not copied is noticed only if its value differs from what a fresh record holds,
  // so a new row needs such a value.
  const char* name;
  std::function<void(API__Contact&)> setApi;
  std::function<void(Directory::Contact&)> setRecord;
  std::function<bool(const API__Contact&, const Directory::Contact&)> same;
};

// The API's and the directory's field names are separate arguments, so a pair named differently
// can be added too. The value is pasted into lambdas that capture nothing, so it has to be a
// constant, and a comma in it outside parentheses would split the macro's arguments.
#define TEXT_FIELD(api, record, value)                                                                                 \
  SharedField {                                                                                                        \
#api,                                                                                                              \
        [](API__Contact &                                                                                              \
           c) { c.api = value; },                                                                                      \
                               [](Directory::Contact &                                                                 \
                                  c) { c.record = value; },                                                            \
                                                         [](const API__Contact& a,                                     \
                                                            const Directory::Contact& d) { return a.api == d.record; } \
  }

// The preferred phone type is left out because it is copied in one direction only and has a test
// of its own. The timestamp fills all 64 bits, so passing it through a 32-bit type would lose its
// upper half, and one name has a letter outside ASCII.
const std::vector<SharedField>& sharedFields() {
  static const std::vector<SharedField> fields = {
      TEXT_FIELD(nickname, nickname, L"ann"),
      TEXT_FIELD(entryID, entryID, L"cn=ann"),
      TEXT_FIELD(primaryContact, primaryContact, L"sip:ann@example.test"),
      TEXT_FIELD(group, group, L"Friends"),
      TEXT_FIELD(firstName, firstName, L"Ann"),
      TEXT_FIELD(lastName, lastName, L"Åberg"),
      TEXT_FIELD(emailAddress, emailAddress, L"ann@example.test"),
      TEXT_FIELD(businessPhoneNumber, businessPhoneNumber, L"+15550101"),
      TEXT_FIELD(homePhoneNumber, homePhoneNumber, L"+15550102"),
      TEXT_FIELD(mobile, mobile, L"+15550103"),
      TEXT_FIELD(pager, pager, L"+15550104"),
      TEXT_FIELD(fax, fax, L"+15550105"),
      TEXT_FIELD(extension, extension, L"105"),
      TEXT_FIELD(homeAddress, homeAddress, L"1 Main St"),
      TEXT_FIELD(city, city, L"Springfield"),
      TEXT_FIELD(state, state, L"IL"),
      TEXT_FIELD(zip, zip, L"62701"),
      TEXT_FIELD(webAddress, webAddress, L"https://ann.example.test/"),
      TEXT_FIELD(photoURL, photoURL, L"https://ann.example.test/ann.png"),
      TEXT_FIELD(localPhotoPath, localPhotoPath, L"/tmp/ann.png"),
      TEXT_FIELD(ringSoundPath, ringSoundPath, L"/tmp/ann.wav"),
      TEXT_FIELD(buddy, buddy, true),
      TEXT_FIELD(trusted, trusted, true),
      TEXT_FIELD(timestamp, timestamp, std::uint64_t{0xFEDCBA9876543210ull}),
  };
  return fields;
}

// Each round uses fresh records with a single field set. A value copied into the wrong field
// therefore leaves the right one at its default, and the trace names the field.
TEST(ConvertUtils, EveryFieldTheRecordsShareIsCopiedBothWays) {
  for (const SharedField& field : sharedFields()) {
    SCOPED_TRACE(field.name);
    Directory::Contact record;
    field.setRecord(record);
    API__Contact api;
    ConvertUtils::convertContact(api, record);
    EXPECT_TRUE(field.same(api, record)) << "directory to API";

    // The target comes first in both overloads, so the argument types alone decide the direction
    // of the copy.
    API__Contact from;
    field.setApi(from);
    Directory::Contact to;
    ConvertUtils::convertContact(to, from);
    EXPECT_TRUE(field.same(from, to)) << "API to directory";
  }
}

// The directory holds a signed int and the API an unsigned 64-bit number. -1 becomes 2^64 - 1,
// ending in 615, and -2 one less, ending in 614. Going through an unsigned 32-bit type would turn
// -1 into 4294967295 instead.
TEST(ConvertUtils, ThePreferredPhoneTypeIsSignExtendedAndNeverWrittenBack) {
  const struct {
    int type;
    std::uint64_t expected;
  } cases[] = {{-1, 18446744073709551615ull}, {0, 0}, {3, 3}, {-2, 18446744073709551614ull}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Directory::Contact record;
    record.preferredPhoneType = c.type;
    API__Contact api;
    ConvertUtils::convertContact(api, record);
    EXPECT_EQ(c.expected, api.preferredPhoneType);
  }

  // A record filled from the API keeps its own phone type and every field
  // the API has not.
  API__Contact api;
  // All the shared fields are filled at once, so the record goes through a full conversion and not
  // an empty one before its own fields are checked.
  for (const SharedField& field : sharedFields()) field.setApi(api);
  api.preferredPhoneType = 3;
  Directory::Contact record;
  record.preferredPhoneType = Directory::MobilePhone;
  // Notes and the favorite flag are set before the conversion, because a converter that replaced
  // the whole record instead of writing field by field would wipe them.
  record.notes = L"kept";
  record.favorite = true;
  ConvertUtils::convertContact(record, api);
  EXPECT_EQ(Directory::MobilePhone, record.preferredPhoneType);
  EXPECT_EQ(L"kept", record.notes);
  EXPECT_TRUE(record.favorite);
  // The remaining flags are compared with a fresh record rather than with literals, so the test
  // still holds if their defaults change.
  const Directory::Contact defaults;
  EXPECT_EQ(defaults.flagged, record.flagged);
  EXPECT_EQ(defaults.notWatched, record.notWatched);
  EXPECT_EQ(defaults.collapsed, record.collapsed);
}

TEST(ConvertUtils, ListsAppendAfterWhatTheTargetHolds) {
  Directory::Contact ann;
  ann.nickname = L"ann";
  Directory::Contact bob;
  bob.nickname = L"bob";
  VRQClientAPI::API__ContactList apiList;
  apiList.listMember.emplace_back();
  apiList.listMember.back().nickname = L"first";
  // The entry already in the list stays in front and the source follows in its own order: "first",
  // then ann and bob, makes three.
  ConvertUtils::convertContactList(apiList, std::list<Directory::Contact>{ann, bob});
  ASSERT_EQ(3u, apiList.listMember.size());
  EXPECT_EQ(L"first", apiList.listMember.front().nickname);
  EXPECT_EQ(L"bob", apiList.listMember.back().nickname);

  // The result of the first conversion is now the source. One record plus three gives four, with
  // ann in it twice: entries are appended without looking for duplicates.
  std::list<Directory::Contact> records{ann};
  ConvertUtils::convertContactList(records, apiList);
  ASSERT_EQ(4u, records.size());
  EXPECT_EQ(L"ann", records.front().nickname);
  EXPECT_EQ(L"first", (++records.begin())->nickname);

  // An empty source leaves the target as it was.
  ConvertUtils::convertContactList(records, VRQClientAPI::API__ContactList());
  EXPECT_EQ(4u, records.size());
  ConvertUtils::convertContactList(apiList, std::list<Directory::Contact>());
  EXPECT_EQ(3u, apiList.listMember.size());
}

// The six single bits 1, 2, 4, 8, 16 and 32 add up to the 63 of all fields. The name has its own
// bit, 1, and is not the first and last name together, which would be 24. The values 99 and -1
// match no field of the API and fall back to all fields rather than to none, so the filter still
// searches.
TEST(ConvertUtils, TheSearchFiltersFieldIsTheDirectorysBitInBothSets) {
  const struct {
    int field;
    unsigned bits;
  } cases[] = {
      {VRQClientAPI::FSAllFields, 63},
      {VRQClientAPI::FSNickName, 32},
      {VRQClientAPI::FSName, 1},
      {VRQClientAPI::FSFirstName, 8},
      {VRQClientAPI::FSLastName, 16},
      {VRQClientAPI::FSPhoneNumber, 2},
      {VRQClientAPI::FSSIPAddress, 4},
      {99, 63},
      {-1, 63},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    VRQClientAPI::API__FieldFilter filter;
    // The field is a plain number in the request, so a client can send one outside the
    // enumeration; the last two rows stand for that.
    filter.field = c.field;
    filter.str = L"Ann";
    const Directory::FieldFilter converted = ConvertUtils::convertFieldFilter(filter);
    // The directory's filter has two sets of bits, and the converter has to fill both alike.
    EXPECT_EQ(c.bits, converted.matchFields);
    EXPECT_EQ(c.bits, converted.searchField);
    EXPECT_EQ(L"Ann", converted.searchText);
  }
}

TEST(ConvertUtils, TheNewCallParametersCarryTheRequestButNotItsRelatedCall) {
  VRQClientAPI::API__NewCallParams request;
  request.contact = L"sips:bob@example.test";
  request.subject = L"Budget";
  request.video = true;
  // The API's enumerator comes out as the plain number 2 in the call parameters, checked below.
  request.quality = VRQClientAPI::AQCurrentQuality;
  request.autohold = true;
  request.voiceMail = true;
  request.automatedDTMF = L"1234#";
  // The request names the related call by its identity, while the call parameters hold a pointer.
  // The identity is filled in here so that the null pointer expected below shows it was passed
  // over, and not that there was nothing to convert. Code that needs the related call has to find
  // it and set it itself.
  request.relatedCall.callId = "earlier-call";
  VRQ::Net::NewCallParams params;
  ConvertUtils::populateNewCallParams(params, request);
  EXPECT_EQ(L"sips:bob@example.test", params.target);
  EXPECT_EQ(L"Budget", params.subject);
  EXPECT_TRUE(params.video);
  EXPECT_EQ(2, params.quality);
  EXPECT_TRUE(params.autoHold);
  EXPECT_TRUE(params.voiceMail);
  EXPECT_EQ(L"1234#", params.automatedDtmf);
  // The test sets no protocol in the request, so 1 is what the parameters hold without one.
  EXPECT_EQ(1, params.protocol);
  EXPECT_EQ(nullptr, params.relatedCall);
  EXPECT_FALSE(params.deskPhoneActive) << "the operation's to set";
}

}  // namespace
}  // namespace VRQTest
