// The API classes as values: built, copied, cloned, reset and destroyed.
// Run under the sanitizers (scripts/sanitize.sh), the destructions through
// a base pointer are checked for leaks as well.

#include "SchemaTable.h"
#include "SchemaValues.h"

#include "VRQSoap/ClientApiTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

using namespace VRQClientAPI;
using VRQSoapTest::expectSame;
using VRQSoapTest::filled;
using VRQSoapTest::printed;

namespace {

// Every member changed: texts and lists grow, numbers and flags flip.
void change(std::wstring &value) { value += L"!"; }
void change(std::string &value) { value += "!"; }
// As a non-template this wins over the arithmetic template for bool. There, += 1 would leave true
// as true, and the change would not show.
void change(bool &value) { value = !value; }
// Limited to arithmetic types so that it does not compete for the API classes, which have their
// own overloads.
template <typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value>> void change(T &value) { value += 1; }
// Declared ahead of its definition because the generated class overloads call it for their list
// members, while its own body needs those overloads declared first.
template <typename T> void change(std::list<T> &list);

// Declares an overload for each schema class before any is defined, so a class may hold members of
// another class whatever their order in the table. The member list is not needed here, hence the
// empty second argument below.
#define DECLARE_CHANGE(Class, name, members) void change(Class &object);
VRQSOAP_SCHEMA_CLASSES(DECLARE_CHANGE, )
#undef DECLARE_CHANGE

#define CHANGE_MEMBER(member) change(object.member);
#define DEFINE_CHANGE(Class, name, members)                                                                       \
    void change(Class &object)                                                                                    \
    {                                                                                                             \
        (void)object;                                                                                             \
        members                                                                                                   \
    }
VRQSOAP_SCHEMA_CLASSES(DEFINE_CHANGE, CHANGE_MEMBER)
#undef DEFINE_CHANGE
#undef CHANGE_MEMBER

template <typename T> void change(std::list<T> &list)
{
    // Existing items are changed before the new one is added, so a list of two ends with two
    // changed items and a default one. Even an empty list comes out different.
    for (T &item : list)
        change(item);
    list.emplace_back();
}

// Every member at its zero value: empty texts and lists, 0 and false.
void expectZero(const std::wstring &value, const std::string &path) { EXPECT_TRUE(value.empty()) << path; }
void expectZero(const std::string &value, const std::string &path) { EXPECT_TRUE(value.empty()) << path; }
// Covers bool as well, since T() is false there; unlike change, no separate overload is needed.
template <typename T, typename = std::enable_if_t<std::is_arithmetic<T>::value>>
void expectZero(T value, const std::string &path)
{
    EXPECT_EQ(T(), value) << path;
}
template <typename T> void expectZero(const std::list<T> &list, const std::string &path)
{
    EXPECT_TRUE(list.empty()) << path;
}

// The path grows by one member name at each level, so a failure inside a nested record reads like
// "reset.redirectedIMSources.listMember".
#define DECLARE_ZERO(Class, name, members) void expectZero(const Class &object, const std::string &path);
VRQSOAP_SCHEMA_CLASSES(DECLARE_ZERO, )
#undef DECLARE_ZERO

#define ZERO_MEMBER(member) expectZero(object.member, path + "." #member);
#define DEFINE_ZERO(Class, name, members)                                                                         \
    void expectZero(const Class &object, const std::string &path)                                                 \
    {                                                                                                             \
        (void)object, (void)path;                                                                                 \
        members                                                                                                   \
    }
VRQSOAP_SCHEMA_CLASSES(DEFINE_ZERO, ZERO_MEMBER)
#undef DEFINE_ZERO
#undef ZERO_MEMBER

struct ClassCase
{
    // One row per schema class. The templated checks are stored as plain functions, so ordinary
    // tests can loop over classes of different types.
    const char *name;
    bool event;
    // Clones a filled object of the class through a pointer to API__Event
    // and checks the clone (events only).
    std::function<void()> cloneThroughTheRoot;
    // Checks default construction and soap_default.
    std::function<void()> defaults;
    // Copies and assigns a filled object and changes the copies.
    std::function<void()> copies;
};

// For a class not derived from API__Event the body is discarded at compile time, which leaves an
// empty function that still fits the table; without that, the casts would not compile.
template <typename T> void cloneThroughTheRoot()
{
    if constexpr (std::is_base_of<API__Event, T>::value) {
        std::unique_ptr<API__Event> source(new T(filled<T>()));
        // clone hands over a new object that the caller must delete, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<API__Event> clone(source->clone());
        ASSERT_NE(nullptr, clone);
        ASSERT_NE(source.get(), clone.get());
        const API__Event &original = *source, &copy = *clone;
        // On a polymorphic reference typeid gives the class of the object itself, so a clone cut
        // down to its base would show here.
        EXPECT_EQ(typeid(original), typeid(copy));
        EXPECT_EQ(source->soap_type(), clone->soap_type());
        EXPECT_EQ(printed(*source), printed(*clone));
        expectSame(static_cast<const T &>(*source), static_cast<const T &>(*clone), "clone");

        // The clone shares nothing: changing every member of it, its texts
        // and lists included, leaves the source as it was built.
        change(static_cast<T &>(*clone));
        // A freshly filled object serves as the reference, which requires filled to give equal
        // values on each call.
        expectSame(filled<T>(), static_cast<const T &>(*source), "source");
        // Destroyed through the root, as the event queue does.
        clone.reset();
        // Checked again after the clone is gone, since storage shared by the two would have been
        // freed with it.
        expectSame(filled<T>(), static_cast<const T &>(*source), "source");
    }
}

template <typename T> void defaults()
{
    // Built without an initializer, so the zeros must come from the class's own construction.
    const T built;
    expectZero(built, "built");

    // Filled first, so that soap_default has something to clear in the members; on a new object
    // the check would pass even if it did nothing.
    T reset = filled<T>();
    reset.soap_default(nullptr);
    expectZero(reset, "reset");
}

template <typename T> void copies()
{
    std::unique_ptr<T> source(new T(filled<T>()));
    T copy(*source);
    expectSame(*source, copy, "copy");
    T assigned;
    // Assigned to an object that already exists, which exercises the assignment operator and not
    // the copy constructor used above.
    assigned = *source;
    expectSame(*source, assigned, "assigned");

    change(copy);
    change(assigned);
    // Both copies have been changed by now, so any text or list shared with the source would
    // differ from a fresh fill.
    expectSame(filled<T>(), *source, "source");
    // Nothing of the copies lives in the source's storage.
    source.reset();
    // The expected value goes through the same steps as the copies, filled and then changed once.
    // Comparing after the source is freed makes a copy that still points into it show up.
    T changed = filled<T>();
    change(changed);
    expectSame(changed, copy, "copy");
    expectSame(changed, assigned, "assigned");
}

// Turns a line of the schema table into a row, with the class name as text and each check
// instantiated for that class.
#define CLASS_CASE(Class, name, members)                                                                          \
    ClassCase{#Class, std::is_base_of<API__Event, Class>::value, cloneThroughTheRoot<Class>, defaults<Class>,     \
              copies<Class>},
const std::vector<ClassCase> &classCases()
{
    // Built on the first call and kept, so the references the tests iterate over stay valid.
    static const std::vector<ClassCase> cases = {VRQSOAP_SCHEMA_CLASSES(CLASS_CASE, )};
    return cases;
}
#undef CLASS_CASE

TEST(ApiObjectTest, everyEventClonesWholeAsItsOwnClassThroughTheRoot)
{
    for (const ClassCase &c : classCases()) {
        // Other classes have an empty clone check, so running it would prove nothing.
        if (!c.event)
            continue;
        SCOPED_TRACE(c.name);
        c.cloneThroughTheRoot();
    }
}

TEST(ApiObjectTest, theEventsWithoutFieldsCloneAsTheirOwnClasses)
{
    const API__Event root;
    const API__EventSvrReady ready;
    // The cast gives both items the type const API__Event *; a braced list in a range-for needs a
    // single type.
    for (const API__Event *event : {&root, static_cast<const API__Event *>(&ready)}) {
        std::unique_ptr<API__Event> clone(event->clone());
        const API__Event &cloned = *clone;
        EXPECT_EQ(typeid(*event), typeid(cloned));
        EXPECT_EQ(event->soap_type(), clone->soap_type());
    }
}

TEST(ApiObjectTest, anEventDestroyedThroughItsIntermediateBaseReleasesItsOwnMembers)
{
    // The class's own members (a nested record, texts, a list) are beyond
    // the base's: a leak or a bad free here shows under the sanitizers.
    std::unique_ptr<API__CallEventBase> call(new API__NewCallEvent(filled<API__NewCallEvent>()));
    // The pointer has the type of the intermediate base, so releasing the members of the derived
    // class depends on a virtual destructor.
    std::unique_ptr<API__CollabTaskEventBase> task(
        new API__IncomingFileTransferDoneEvent(filled<API__IncomingFileTransferDoneEvent>()));
    // The filled object is a temporary that dies at the end of this statement, so the clone must
    // own everything it holds.
    std::unique_ptr<API__IMEventBase> im(static_cast<API__IMEventBase *>(filled<API__NewIMEvent>().clone()));
    const API__IMEventBase &cloned = *im;
    EXPECT_EQ(typeid(API__NewIMEvent), typeid(cloned));
}

TEST(ApiObjectTest, aCopiedContactListHoldsItsOwnContactsInOrder)
{
    std::unique_ptr<API__ContactList> source(new API__ContactList);
    for (const wchar_t *nickname : {L"ann", L"bob", L"cy"}) {
        API__Contact contact = filled<API__Contact>();
        contact.nickname = nickname;
        source->listMember.push_back(contact);
    }

    API__ContactList copy(*source);
    // Changes the copy alone; the source must still begin with "ann".
    copy.listMember.front().nickname = L"changed";
    EXPECT_EQ(L"ann", source->listMember.front().nickname);

    // The copy is read only after its source has been destroyed, so contacts still belonging to
    // the source would show as a bad access under the sanitizers.
    source.reset();
    std::vector<std::wstring> nicknames;
    for (const API__Contact &contact : copy.listMember)
        nicknames.push_back(contact.nickname);
    EXPECT_EQ((std::vector<std::wstring>{L"changed", L"bob", L"cy"}), nicknames);
    // The nickname is set by hand above; the city shows that the other texts of a contact are
    // copied too, down to the last one in the list.
    EXPECT_EQ(filled<API__Contact>().city, copy.listMember.back().city);
}

TEST(ApiObjectTest, everyClassCopiesAndAssignsWholeAndSharesNothing)
{
    for (const ClassCase &c : classCases()) {
        SCOPED_TRACE(c.name);
        c.copies();
    }
}

TEST(ApiObjectTest, everyClassIsBuiltAtZeroAndResetToZero)
{
    for (const ClassCase &c : classCases()) {
        SCOPED_TRACE(c.name);
        c.defaults();
    }
}

TEST(ApiObjectTest, resetEmptiesTheUserPrefsListAndZeroesEveryServicePackageRecord)
{
    API__UserPrefsEvent prefs = filled<API__UserPrefsEvent>();
    // Without an item to begin with, the emptiness checked after the reset would say nothing.
    ASSERT_FALSE(prefs.redirectedIMSources.listMember.empty());
    prefs.soap_default(nullptr);
    EXPECT_TRUE(prefs.redirectedIMSources.listMember.empty());

    API__ServicePackageEvent package = filled<API__ServicePackageEvent>();
    package.soap_default(nullptr);
    // The checks sample members of different nested records as well as the event's own fields, so
    // a reset that stopped at the outer object would be noticed.
    EXPECT_EQ(0, package.qosParams.qos8021p);
    EXPECT_EQ(0, package.presencePrefs.buddiesPerUser);
    EXPECT_FALSE(package.allowedClientsParams.haveMOC);
    EXPECT_FALSE(package.CLIDPrefs.mediaPrivacy);
    EXPECT_TRUE(package.meetMeParams.chairPin.empty());
    EXPECT_TRUE(package.serverURL.empty());
    EXPECT_FALSE(package.isDefaultServicePackage);
}

} // namespace
