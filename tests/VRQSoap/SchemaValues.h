#pragma once

// Objects of every schema class filled with values unlike their defaults,
// and compared member by member.

#include "SchemaTable.h"

#include "VRQSoap/ClientApiTypes.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace VRQSoapTest {

// Non-default values, different for every member: `seed` counts the members
// filled. A list gets two items.
void fill(std::wstring &value, int &seed);
void fill(std::string &value, int &seed);
void fill(int &value, int &seed);
void fill(unsigned int &value, int &seed);
void fill(ULONG64 &value, int &seed);
void fill(bool &value, int &seed);
void fill(time_t &value, int &seed);
template <typename T> void fill(std::list<T> &list, int &seed);

#define VRQSOAP_DECLARE_FILL(Class, name, members) void fill(VRQClientAPI::Class &object, int &seed);
VRQSOAP_SCHEMA_CLASSES(VRQSOAP_DECLARE_FILL, )
#undef VRQSOAP_DECLARE_FILL

template <typename T> void fill(std::list<T> &list, int &seed)
{
    list.assign(2, T());
    for (T &item : list)
        fill(item, seed);
}

// A filled object of the class, seeded from 1.
template <typename T> T filled()
{
    T object;
    int seed = 1;
    fill(object, seed);
    return object;
}

// The object's print at an indent.
std::string printed(const VRQ::Printable &object, const std::string &indent = "");

// Member by member (GoogleTest expectations), naming the path of the first
// difference.
template <typename T> void expectSame(const T &expected, const T &actual, const std::string &path);
template <typename T> void expectSame(const std::list<T> &expected, const std::list<T> &actual, const std::string &path);

#define VRQSOAP_DECLARE_SAME(Class, name, members) \
    void expectSame(const VRQClientAPI::Class &, const VRQClientAPI::Class &, const std::string &);
VRQSOAP_SCHEMA_CLASSES(VRQSOAP_DECLARE_SAME, )
#undef VRQSOAP_DECLARE_SAME

template <typename T> void expectSame(const T &expected, const T &actual, const std::string &path)
{
    EXPECT_EQ(expected, actual) << path;
}

template <typename T> void expectSame(const std::list<T> &expected, const std::list<T> &actual, const std::string &path)
{
    ASSERT_EQ(expected.size(), actual.size()) << path;
    auto item = actual.begin();
    for (const T &expectedItem : expected)
        expectSame(expectedItem, *item++, path + "[]");
}

} // namespace VRQSoapTest
