// The scenario's sections on what the service keeps for a user: lists,
// list state, presence rules, requests to watch, refused stores and global
// address books, checked value by value like the rest of the scenario.

#include <iterator>

#include "Misc/StringUtils.h"
#include "ScenarioReader.h"
#include "ServerStoreScenario.h"

namespace VRQ {
namespace Net {

namespace {

// The LL makes the product 64-bit where days are multiplied by it: 30 days come to 2,592,000,000
// ms, more than a 32-bit int holds.
constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
// Far more than a demo needs, far less than would make a start slow.
constexpr std::int64_t kMaxGenerated = 200000;


// Steps [{"at": ms, "<key>": ...}] that go forward in time; `read` takes each
// step's time, its value of `key` and that value's path.
template <class Read>
void readSteps(const ScenarioReader& r, const json& v, const std::string& p, const char* key, Read read) {
  r.array(v, p);
  // Starting at 0 allows a first step at time 0, and equal times are allowed too: 0, 500, 500
  // passes and keeps its written order, while 500, 400 fails at the second step's "at".
  std::int64_t last = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string sp = p + "/" + std::to_string(i);
    const json& step = r.object(v[i], sp, {"at", key});
    const json* at = r.find(step, "at");
    const json* value = r.find(step, key);
    if (at == nullptr || value == nullptr) r.fail(sp, std::string("a step needs \"at\" and \"") + key + "\"");
    const std::int64_t atMs = r.delay(*at, sp + "/at");
    if (atMs < last) r.fail(sp + "/at", "steps go forward in time");
    last = atMs;
    read(atMs, *value, sp + "/" + key);
  }
}

// Reads one contact list in its written order; an empty array gives an empty list. With `pending`
// set, an entry carries its answer state in `text`: "false" when "postponed" is absent, otherwise
// what "postponed" says.
std::vector<XCAPTypes::ListEntry> readEntries(const ScenarioReader& r, const json& v, const std::string& p,
                                              bool pending) {
  std::vector<XCAPTypes::ListEntry> entries;
  r.array(v, p);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string ep = p + "/" + std::to_string(i);
    const json& e = r.object(v[i], ep, {"uri", "name", "postponed", "requestTime"});
    XCAPTypes::ListEntry entry(r.text(e, ep, "uri", true), r.text(e, ep, "name"));
    if (entry.uri.empty()) r.fail(ep + "/uri", "an entry needs an address");
    // A request to watch stays to be answered until the user postpones it.
    if (pending) entry.text = L"false";
    // Read after the default above, so a written value wins. It is taken in the other lists as
    // well, where an entry without the key keeps the `text` its constructor gave.
    if (const json* x = r.find(e, "postponed")) entry.text = r.boolean(*x, ep + "/postponed") ? L"true" : L"false";
    entry.requestTime = r.text(e, ep, "requestTime");
    entries.push_back(entry);
  }
  return entries;
}

XCAPTypes::IdentityList readIdentities(const ScenarioReader& r, const json& v, const std::string& p) {
  XCAPTypes::IdentityList list;
  r.array(v, p);
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_string()) r.fail(p + "/" + std::to_string(i), "expected a string");
    list.push_back(XCAPTypes::IdentityEntry{fromUtf8(v[i].get<std::string>())});
  }
  return list;
}

// {"domain": [excepted addresses], ...}
XCAPTypes::DomainMap readDomains(const ScenarioReader& r, const json& v, const std::string& p) {
  XCAPTypes::DomainMap map;
  // The keys are domain names of the scenario's choosing, so `object`, which refuses unlisted
  // keys, cannot do this check. A domain with an empty array is still entered, as one without
  // exceptions.
  if (!v.is_object()) r.fail(p, "expected an object");
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (it.key().empty()) r.fail(p, "a domain needs a name");
    map[fromUtf8(it.key())] = readIdentities(r, it.value(), p + "/" + it.key());
  }
  return map;
}

XCAPTypes::PresRules readRules(const ScenarioReader& r, const json& v, const std::string& p) {
  r.object(v, p, {"allow", "allowDomains", "block", "blockDomains"});
  XCAPTypes::PresRules rules;
  if (const json* x = r.find(v, "allow")) rules.allowedIdentities = readIdentities(r, *x, p + "/allow");
  if (const json* x = r.find(v, "allowDomains")) rules.allowedDomains = readDomains(r, *x, p + "/allowDomains");
  if (const json* x = r.find(v, "block")) rules.blockedIdentities = readIdentities(r, *x, p + "/block");
  if (const json* x = r.find(v, "blockDomains")) rules.blockedDomains = readDomains(r, *x, p + "/blockDomains");
  return rules;
}

// No field is required: an absent one becomes an empty string. A value that is there must be a
// string, so a phone number written as a JSON number fails. A new field needs its key in the list
// as well as a line below, or the check of unknown keys refuses it first.
Opi::Contact readGabEntry(const ScenarioReader& r, const json& v, const std::string& p) {
  r.object(v, p,
           {"id", "firstName", "lastName", "nickname", "sipAddress", "email", "businessPhone", "homePhone",
            "mobilePhone", "pager", "fax", "photoURL"});
  Opi::Contact e;
  e.entryID = r.text(v, p, "id");
  e.firstName = r.text(v, p, "firstName");
  e.lastName = r.text(v, p, "lastName");
  e.nickname = r.text(v, p, "nickname");
  e.sipAddress = r.text(v, p, "sipAddress");
  e.email = r.text(v, p, "email");
  e.businessPhone = r.text(v, p, "businessPhone");
  e.homePhone = r.text(v, p, "homePhone");
  e.mobilePhone = r.text(v, p, "mobilePhone");
  e.pager = r.text(v, p, "pager");
  e.fax = r.text(v, p, "fax");
  e.photoURL = r.text(v, p, "photoURL");
  return e;
}

void readBooks(const ScenarioReader& r, const json& v, const std::string& p, UserStore& store) {
  r.object(v, p, {"limit", "books"});
  if (const json* x = r.find(v, "limit")) store.gabLimit = static_cast<int>(r.integer(*x, p + "/limit", 1, 10000));
  const json* books = r.find(v, "books");
  if (books == nullptr) return;
  r.array(*books, p + "/books");
  for (std::size_t i = 0; i < books->size(); ++i) {
    const std::string bp = p + "/books/" + std::to_string(i);
    const json& b = r.object((*books)[i], bp, {"name", "down", "entries", "generate"});
    UserStore::Book book;
    book.name = r.text(b, bp, "name", true);
    if (book.name.empty()) r.fail(bp + "/name", "a book needs a name");
    // Only the finished books are in the store at this point, so a book is not compared with
    // itself. Names are compared exactly: "Sales" and "sales" are two books.
    for (const UserStore::Book& other : store.books)
      if (other.name == book.name) r.fail(bp + "/name", "a second book with this name");
    if (const json* x = r.find(b, "down")) book.down = r.boolean(*x, bp + "/down");
    if (const json* es = r.find(b, "entries")) {
      r.array(*es, bp + "/entries");
      for (std::size_t j = 0; j < es->size(); ++j)
        book.entries.push_back(readGabEntry(r, (*es)[j], bp + "/entries/" + std::to_string(j)));
    }
    // Only the recipe is checked and kept here; `allEntries` makes the entries from it later. A
    // book may have both "entries" and "generate".
    if (const json* g = r.find(b, "generate")) {
      const std::string gp = bp + "/generate";
      r.object(*g, gp, {"count", "seed", "domain", "pictures", "pictureBase"});
      const json* count = r.find(*g, "count");
      if (count == nullptr) r.fail(gp, "missing \"count\"");
      const auto n = static_cast<std::size_t>(r.integer(*count, gp + "/count", 0, kMaxGenerated));
      std::uint32_t seed = 1;
      if (const json* x = r.find(*g, "seed")) seed = static_cast<std::uint32_t>(r.integer(*x, gp + "/seed", 0, 0xFFFFFFFFLL));
      auto generated = std::make_shared<UserStore::Book::Generated>();
      generated->count = n;
      generated->seed = seed;
      generated->domain = r.text(*g, gp, "domain");
      if (generated->domain.empty()) generated->domain = L"example.test";
      if (const json* x = r.find(*g, "pictures"))
        generated->pictures = static_cast<std::size_t>(r.integer(*x, gp + "/pictures", 0, kMaxGenerated));
      generated->pictureBase = r.text(*g, gp, "pictureBase");
      book.generate = std::move(generated);
    }
    store.books.push_back(std::move(book));
  }
}

// Reads device records into a map by device type. As a later record would replace an earlier one
// with the same key, a second record for a type is an error: devices 6, 3, 6 fail at "/2/device".
// An empty array gives an empty map.
std::map<int, PresenceStatusInfo> readDevices(const ScenarioReader& r, const json& v, const std::string& p) {
  std::map<int, PresenceStatusInfo> devices;
  r.array(v, p);
  for (std::size_t i = 0; i < v.size(); ++i) {
    const std::string dp = p + "/" + std::to_string(i);
    const json& d = r.object(v[i], dp, {"device", "state", "note"});
    const json* device = r.find(d, "device");
    if (device == nullptr) r.fail(dp, "missing \"device\"");
    const int type = static_cast<int>(r.integer(*device, dp + "/device", 0, 255));
    if (devices.count(type) != 0) r.fail(dp + "/device", "a second record for this device");
    PresenceStatusInfo status;
    if (const json* x = r.find(d, "state")) status.setPresenceState(static_cast<int>(r.integer(*x, dp + "/state", 0, 7)));
    status.setNote(r.text(d, dp, "note"));
    status.setDeviceType(type);
    devices[type] = status;
  }
  return devices;
}

// Maps a word to the AttendedCall state it stands for; "ended" is 0, which a step uses for the end
// of a call. The words are matched exactly, and a value that is not a string falls through to the
// same error. `fail` never returns, so no value is needed at the end.
int callState(const ScenarioReader& r, const json& v, const std::string& p) {
  if (v.is_string()) {
    const std::string word = v.get<std::string>();
    if (word == "talking") return AttendedCall::Talking;
    if (word == "ringing") return AttendedCall::Ringing;
    if (word == "held") return AttendedCall::Held;
    if (word == "parked") return AttendedCall::Parked;
    if (word == "ended") return 0;
  }
  r.fail(p, "expected \"ringing\", \"talking\", \"held\", \"parked\" or \"ended\"");
}

// Reads one attended user with the scripts of its calls. The calls stay beside the user, in
// `calls`, and only "uri" is required, so a user without calls is valid.
UserStore::Attended readAttended(const ScenarioReader& r, const json& v, const std::string& p) {
  r.object(v, p, {"uri", "name", "order", "presence", "routeEnabled", "calls"});
  UserStore::Attended a;
  a.user.address = r.text(v, p, "uri", true);
  if (a.user.address.empty()) r.fail(p + "/uri", "an attended user needs an address");
  a.user.displayName = r.text(v, p, "name");
  if (const json* x = r.find(v, "order")) a.user.order = static_cast<int>(r.integer(*x, p + "/order", 0, 1000000));
  if (const json* x = r.find(v, "presence")) {
    r.object(*x, p + "/presence", {"state", "note"});
    if (const json* st = r.find(*x, "state"))
      a.user.presence.setPresenceState(static_cast<int>(r.integer(*st, p + "/presence/state", 0, 7)));
    a.user.presence.setNote(r.text(*x, p + "/presence", "note"));
  }
  if (const json* x = r.find(v, "routeEnabled")) a.user.routeEnabled = r.boolean(*x, p + "/routeEnabled");
  if (const json* cs = r.find(v, "calls")) {
    r.array(*cs, p + "/calls");
    for (std::size_t i = 0; i < cs->size(); ++i) {
      const std::string cp = p + "/calls/" + std::to_string(i);
      const json& c = r.object((*cs)[i], cp, {"id", "remote", "remoteName", "picture", "steps"});
      UserStore::AttendedCallScript call;
      call.id = r.text(c, cp, "id", true);
      // `call` joins `a.calls` only at the end of the loop's body, so the ids compared are those
      // of this user's earlier calls; another attended user may use the same id.
      for (const auto& other : a.calls)
        if (other.id == call.id) r.fail(cp + "/id", "a second call with this id");
      call.remoteAddress = r.text(c, cp, "remote", true);
      call.remoteDisplayName = r.text(c, cp, "remoteName");
      call.remotePictureURL = r.text(c, cp, "picture");
      const json* steps = r.find(c, "steps");
      if (steps == nullptr) r.fail(cp, "missing \"steps\"");
      // `readSteps` runs the lambda before it returns, so holding `call` by reference works here.
      // Each word is turned into its state at once, and a wrong one is reported at its own path,
      // such as "/steps/1/state".
      readSteps(r, *steps, cp + "/steps", "state", [&](std::int64_t atMs, const json& value, const std::string& at) {
        call.steps.push_back(UserStore::AttendedCallScript::Step{atMs, callState(r, value, at)});
      });
      a.calls.push_back(call);
    }
  }
  return a;
}

}  // namespace

// Returns the entries to search. A book without a recipe gives its written entries without
// locking; otherwise the first call builds the joined list and later calls return it. The
// reference belongs to the Book, so it must not outlive it.
const std::vector<Opi::Contact>& UserStore::Book::allEntries() const {
  if (generate == nullptr) return entries;
  std::lock_guard<std::mutex> lock(*making_);
  if (!generated_) {
    made_.reserve(entries.size() + generate->count);
    // An assignment, not an append: should `generateBook` throw, `generated_` is still false and
    // the next call starts over from the written entries without doubling them.
    made_ = entries;
    std::vector<Opi::Contact> more =
        generateBook(generate->count, generate->seed, generate->domain, generate->pictures, generate->pictureBase);
    made_.insert(made_.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    generated_ = true;
  }
  return made_;
}

std::map<int, PresenceStatusInfo> readDeviceRecords(const ScenarioReader& r, const json& v, const std::string& path) {
  return readDevices(r, v, path);
}

// Builds the store from the sections that are present and leaves the defaults for the others. A
// value at fault leaves by the ScenarioError that `fail` throws, so a half-filled store is never
// returned.
std::shared_ptr<const UserStore> readUserStore(const ScenarioReader& r, const json& v, const std::string& p) {
  if (!v.is_object()) return nullptr;
  // A key counts as present whatever its value: "lists" set to null makes a store and then fails
  // as not an object. A new section needs its key in this list too, or a user with that section
  // alone gets null and it is ignored.
  bool any = false;
  for (const char* key :
       {"lists", "listsState", "presRules", "watchRequests", "pendingKeptDays", "refuseStores", "globalAddressBooks",
        "ownDevices", "onDemand", "attendedUsers"})
    any = any || r.find(v, key) != nullptr;
  if (!any) return nullptr;
  auto store = std::make_shared<UserStore>();
  if (const json* l = r.find(v, "lists")) {
    const std::string lp = p + "/lists";
    r.object(*l, lp, {"presence", "favorites", "allowed", "blocked", "pending", "offline"});
    // The index ties each name to its place in `store->lists`, so the order must follow the list
    // constants of XCAPTypes, with a name for every index below `ListCount`.
    const char* names[] = {"presence", "favorites", "allowed", "blocked", "pending"};
    for (int i = 0; i < XCAPTypes::ListCount; ++i)
      if (const json* x = r.find(*l, names[i]))
        store->lists[i] = readEntries(r, *x, lp + "/" + names[i], i == XCAPTypes::PendingList);
    if (const json* x = r.find(*l, "offline")) store->alwaysOffline = readEntries(r, *x, lp + "/offline", false);
  }
  if (const json* s = r.find(v, "listsState")) {
    const std::string sp = p + "/listsState";
    // A plain number is the state for the whole run. Anything else must be an array of steps, so a
    // state written as a string is refused here.
    if (s->is_number()) {
      store->listsState = static_cast<int>(r.integer(*s, sp, 0, 3));
    } else {
      readSteps(r, *s, sp, "state", [&](std::int64_t atMs, const json& value, const std::string& at) {
        const int state = static_cast<int>(r.integer(value, at, 0, 3));
        // Steps at time 0 set the starting state instead of a change: 2 at 0 and 3 at 5000 give
        // `listsState` 2 and one change. Of several steps at 0 the last one wins.
        if (atMs == 0 && store->stateChanges.empty())
          store->listsState = state;
        else
          store->stateChanges.push_back(UserStore::StateChange{atMs, state});
      });
    }
  }
  if (const json* x = r.find(v, "presRules")) {
    const std::string rp = p + "/presRules";
    r.object(*x, rp, {"global", "admin", "watchAuthorization"});
    if (const json* g = r.find(*x, "global")) store->globalRules = readRules(r, *g, rp + "/global");
    if (const json* a = r.find(*x, "admin")) store->adminRules = readRules(r, *a, rp + "/admin");
    if (const json* w = r.find(*x, "watchAuthorization"))
      store->watchAuthorization = r.boolean(*w, rp + "/watchAuthorization");
  }
  if (const json* ws = r.find(v, "watchRequests")) {
    const std::string wp = p + "/watchRequests";
    r.array(*ws, wp);
    for (std::size_t i = 0; i < ws->size(); ++i) {
      const std::string ep = wp + "/" + std::to_string(i);
      const json& e = r.object((*ws)[i], ep, {"at", "uri", "name", "requestTime"});
      UserStore::WatchRequest request;
      const json* at = r.find(e, "at");
      if (at == nullptr) r.fail(ep, "missing \"at\"");
      request.atMs = r.delay(*at, ep + "/at");
      request.uri = r.text(e, ep, "uri", true);
      if (request.uri.empty()) r.fail(ep + "/uri", "a request needs an address");
      request.name = r.text(e, ep, "name");
      request.requestTime = r.text(e, ep, "requestTime");
      store->watchRequests.push_back(request);
    }
  }
  if (const json* x = r.find(v, "pendingKeptDays"))
    store->pendingKeptMs = r.integer(*x, p + "/pendingKeptDays", 1, 3650) * kDayMs;
  if (const json* x = r.find(v, "refuseStores")) {
    const std::string fp = p + "/refuseStores";
    r.object(*x, fp, {"times", "error"});
    // The section itself means one refusal, so an empty object refuses one store with the default
    // error 409; "times" may raise this or set it to 0.
    store->storeRefusals = 1;
    if (const json* t = r.find(*x, "times")) store->storeRefusals = static_cast<int>(r.integer(*t, fp + "/times", 0, 100));
    if (const json* e = r.find(*x, "error")) store->storeError = static_cast<int>(r.integer(*e, fp + "/error", 300, 699));
  }
  if (const json* x = r.find(v, "globalAddressBooks")) readBooks(r, *x, p + "/globalAddressBooks", *store);
  if (const json* os = r.find(v, "ownDevices"))
    readSteps(r, *os, p + "/ownDevices", "devices", [&](std::int64_t atMs, const json& value, const std::string& at) {
      store->ownDevices.push_back(UserStore::OwnDevices{atMs, readDevices(r, value, at)});
    });
  if (const json* as = r.find(v, "attendedUsers")) {
    r.array(*as, p + "/attendedUsers");
    for (std::size_t i = 0; i < as->size(); ++i) {
      const std::string ap = p + "/attendedUsers/" + std::to_string(i);
      store->attended.push_back(readAttended(r, (*as)[i], ap));
      // The new user is already the last element, so `j + 1 < size` leaves it out of the
      // comparison. Unlike book names, addresses match without regard to case.
      for (std::size_t j = 0; j + 1 < store->attended.size(); ++j)
        if (equalsIgnoreCase(store->attended[j].user.address, store->attended.back().user.address))
          r.fail(ap + "/uri", "a second attended user with this address");
    }
  }
  if (const json* ds = r.find(v, "onDemand")) {
    const std::string dp = p + "/onDemand";
    r.array(*ds, dp);
    for (std::size_t i = 0; i < ds->size(); ++i) {
      const std::string ep = dp + "/" + std::to_string(i);
      const json& e = r.object((*ds)[i], ep, {"uri", "respond", "devices"});
      UserStore::OnDemand answer;
      answer.uri = r.text(e, ep, "uri", true);
      if (const json* x = r.find(e, "respond")) {
        // "none" is the only word for no answer and becomes 0, which a number cannot give as the
        // range starts at 200. Other strings go through `integer`, so "404" is read as 404.
        if (x->is_string() && x->get<std::string>() == "none")
          answer.respond = 0;
        else
          answer.respond = static_cast<int>(r.integer(*x, ep + "/respond", 200, 699));
        // Narrows the range to the answers the scenario may give: 200 and 404 pass, 202 and 302
        // fail. The test for 0 keeps "none" from failing with them.
        if (answer.respond != 0 && answer.respond != 200 && answer.respond < 400)
          r.fail(ep + "/respond", "200, a refusal from 400 up, or \"none\"");
      }
      if (const json* x = r.find(e, "devices")) answer.devices = readDevices(r, *x, ep + "/devices");
      store->onDemand.push_back(answer);
    }
  }
  return store;
}

}  // namespace Net
}  // namespace VRQ
