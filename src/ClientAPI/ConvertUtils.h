#pragma once
// Conversions between the client API's records and the client's own: the
// directory's contacts, the network library's call parameters and the
// directory's search filter, the call log's entries.

#include <list>
#include <string>
#include <utility>

#include "VRQSoap/ClientApiTypes.h"
#include "vrqdata/Directory.h"
#include "vrqdata/SessionLog.h"

namespace VRQ {
namespace Net {
struct NewCallParams;
}
namespace ClientAPI {

class ConvertUtils {
 public:
  // Field by field; a directory field without an API counterpart is neither
  // read nor written, and the API-to-directory form keeps the record's own
  // preferred phone type.
  static void convertContact(VRQClientAPI::API__Contact& to, const Data::Directory::Contact& from);
  static void convertContact(Data::Directory::Contact& to, const VRQClientAPI::API__Contact& from);
  // Append to what the target holds, in the source's order.
  static void convertContactList(VRQClientAPI::API__ContactList& to, const std::list<Data::Directory::Contact>& from);
  static void convertContactList(std::list<Data::Directory::Contact>& to, const VRQClientAPI::API__ContactList& from);
  // The renamed groups as (first, second), and the modified contacts as
  // (nickname, contact converted as above); appended in the source's order.
  static void convertPairList(std::list<std::pair<std::wstring, std::wstring>>& to,
                              const VRQClientAPI::API__GroupNamePairList& from);
  static void convertPairList(std::list<std::pair<std::wstring, Data::Directory::Contact>>& to,
                              const VRQClientAPI::API__NickNameContactPairList& from);

  // Into parameters just constructed; the related call and the desk-phone
  // flag are not carried (the caller sets the flag).
  static void populateNewCallParams(Net::NewCallParams& to, const VRQClientAPI::API__NewCallParams& from);

  // The field specification as the directory's field bits, in both of the
  // filter's bit sets; the text unchanged.
  static Data::Directory::FieldFilter convertFieldFilter(const VRQClientAPI::API__FieldFilter& from);

  // Into records just constructed: addresses as their full text, times as
  // the log holds them.
  static void convertCallLogEntry(VRQClientAPI::API__CallLogEntry& to, const Data::CallLogger::CallLogEntry& from);
  static void convertMostRecentEntry(VRQClientAPI::API__SimpleLogEntry& to,
                                     const Data::CallLogger::MostRecentEntry& from);
};

}  // namespace ClientAPI
}  // namespace VRQ
