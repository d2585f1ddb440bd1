#include "SchemaValues.h"

#include <sstream>

namespace VRQSoapTest {

using namespace VRQClientAPI;

void fill(std::wstring &value, int &seed) { value = L"w" + std::to_wstring(seed++) + L" \u00e9<&>"; }
void fill(std::string &value, int &seed) { value = "n" + std::to_string(seed++) + " \xc3\xa9"; }
void fill(int &value, int &seed) { value = seed % 2 ? seed : -seed; ++seed; }
void fill(unsigned int &value, int &seed) { value = 4000000000u + static_cast<unsigned int>(seed++); }
void fill(ULONG64 &value, int &seed) { value = 18000000000000000000ull + static_cast<ULONG64>(seed++); }
void fill(bool &value, int &seed) { value = true, ++seed; }
void fill(time_t &value, int &seed) { value = 1700000000 + seed++; }

std::string printed(const VRQ::Printable &object, const std::string &indent)
{
    std::ostringstream text;
    object.print(text, indent);
    return text.str();
}

#define FILL_MEMBER(member) fill(object.member, seed);
#define DEFINE_FILL(Class, name, members)                                                                         \
    void fill(Class &object, int &seed)                                                                         \
    {                                                                                                             \
        (void)object, (void)seed;                                                                                 \
        members                                                                                                   \
    }
VRQSOAP_SCHEMA_CLASSES(DEFINE_FILL, FILL_MEMBER)
#undef DEFINE_FILL
#undef FILL_MEMBER

#define SAME_MEMBER(member) expectSame(expected.member, actual.member, path + "." #member);
#define DEFINE_SAME(Class, name, members)                                                                         \
    void expectSame(const Class &expected, const Class &actual, const std::string &path)                          \
    {                                                                                                             \
        (void)expected, (void)actual, (void)path;                                                                 \
        members                                                                                                   \
    }
VRQSOAP_SCHEMA_CLASSES(DEFINE_SAME, SAME_MEMBER)
#undef DEFINE_SAME
#undef SAME_MEMBER

} // namespace VRQSoapTest
