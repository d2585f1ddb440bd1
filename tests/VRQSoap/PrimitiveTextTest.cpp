// The text forms of the schema's scalar types, and how their readers take
// nil, self-closed, empty and untyped elements.

#include "SoapTestSupport.h"

#include "VRQSoap/ClientApiTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace VRQClientAPI;
using VRQSoapTest::Context;

namespace {

// The content of the one element in `xml`: what lies between its start and end tags.
std::string contentOf(const std::string &xml)
{
    const std::size_t start = xml.find('>', xml.find("<v")) + 1;
    if (xml[start - 2] == '/')
        return std::string();
    return xml.substr(start, xml.rfind("</") - start);
}

struct TextCase
{
    const char *what;
    std::string text;
    // Writes the value as "v" and reads it back, true when it came back unchanged.
    std::function<std::string(Context &)> write;
    std::function<bool(Context &, const std::string &)> readsBack;
};

template <typename T, typename Out, typename In>
TextCase textCase(const char *what, T value, const char *type, std::string text, Out out, In in)
{
    return TextCase{what, std::move(text),
                    [=](Context &context) {
                        return context.write([&](struct soap *soap) { return out(soap, "v", -1, &value, type); });
                    },
                    [=](Context &context, const std::string &xml) {
                        T back{};
                        return context.read(xml, [&](struct soap *soap) { return in(soap, "v", &back, type) != nullptr; }) ==
                                   SOAP_OK &&
                               back == value;
                    }};
}

TEST(PrimitiveTextTest, valuesAreWrittenInTheirTextFormAndReadBack)
{
    const TextCase cases[] = {
        textCase("largest unsigned 64-bit", ULONG64(18446744073709551615ull), "xsd:unsignedLong",
                 "18446744073709551615", soap_out_xsd__unsignedLong, soap_in_xsd__unsignedLong),
        textCase("largest unsigned 32-bit", 4294967295u, "xsd:unsignedInt", "4294967295", soap_out_xsd__unsignedInt,
                 soap_in_xsd__unsignedInt),
        textCase("minus one", -1, "xsd:int", "-1", soap_out_xsd__int, soap_in_xsd__int),
        textCase("true", true, "xsd:boolean", "true", soap_out_xsd__boolean, soap_in_xsd__boolean),
        textCase("false", false, "xsd:boolean", "false", soap_out_xsd__boolean, soap_in_xsd__boolean),
        textCase("wide text", std::wstring(L"\u00e9 \U0001F600 < > & \r \n \t"), "xsd:string",
                 "\xc3\xa9 \xf0\x9f\x98\x80 &lt; &gt; &amp; &#xD; \n \t", soap_out_std__wstring, soap_in_std__wstring),
        textCase("empty wide text", std::wstring(), "xsd:string", "", soap_out_std__wstring, soap_in_std__wstring),
        textCase("narrow text in UTF-8", std::string("caf\xc3\xa9 \xf0\x9f\x98\x80"), "xsd:string",
                 "caf\xc3\xa9 \xf0\x9f\x98\x80", soap_out_std__string, soap_in_std__string),
        textCase("the epoch", time_t(0), "xsd:time", "1970-01-01T00:00:00Z", soap_out_xsd__time, soap_in_xsd__time),
        textCase("a time", time_t(1700000000), "xsd:time", "2023-11-14T22:13:20Z", soap_out_xsd__time,
                 soap_in_xsd__time),
        textCase("a second before the epoch", time_t(-1), "xsd:time", "1969-12-31T23:59:59Z", soap_out_xsd__time,
                 soap_in_xsd__time),
    };
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.what);
        Context writer;
        const std::string xml = c.write(writer);
        EXPECT_EQ(c.text, contentOf(xml));
        Context reader;
        EXPECT_TRUE(c.readsBack(reader, xml)) << xml;
    }
}

// A member element that is nil or self-closed leaves the member as it was;
// empty content is the default value.
struct MemberCase
{
    const char *member;
    const char *type;
    std::function<std::string(Context &, const std::string &)> readMember;
    std::string filled;
};

template <typename Class, typename T>
MemberCase memberCase(const char *member, const char *type, T Class::*field, T filled)
{
    return MemberCase{member, type,
                      [=](Context &context, const std::string &xml) {
                          Class object;
                          object.soap_default(context.get());
                          object.*field = filled;
                          if (context.read(xml, [&](struct soap *soap) {
                                  return object.soap_in(soap, "object", nullptr) != nullptr;
                              }) != SOAP_OK)
                              return std::string("refused");
                          return object.*field == filled ? std::string("kept")
                                                         : object.*field == T() ? std::string("default")
                                                                                : std::string("changed");
                      },
                      ""};
}

TEST(PrimitiveTextTest, nilAndSelfClosedMembersKeepTheirValueAndEmptyOnesTakeTheDefault)
{
    const MemberCase cases[] = {
        memberCase("id", "xsd:int", &API__CallLogEntry::id, 7),
        memberCase("locationId", "xsd:unsignedInt", &API__LocationNode::locationId, 7u),
        memberCase("taskId", "xsd:unsignedLong", &API__CollabTaskEventBase::taskId, ULONG64(7)),
        memberCase("isIncoming", "xsd:boolean", &API__CallLogEntry::isIncoming, true),
        memberCase("startTime", "xsd:time", &API__CallLogEntry::startTime, time_t(7)),
        memberCase("quality", "API:AudioQuality", &API__NewCallParams::quality, 2),
    };
    for (const MemberCase &c : cases) {
        SCOPED_TRACE(c.member);
        const std::string open = "<object" + VRQSoapTest::namespaceDeclarations() + ">";
        const std::string name = c.member;
        const std::string typed = " xsi:type=\"" + std::string(c.type) + "\"";
        Context nil, selfClosed, empty;
        EXPECT_EQ("kept", c.readMember(nil, open + "<" + name + " xsi:nil=\"true\"/></object>"));
        EXPECT_EQ("kept", c.readMember(selfClosed, open + "<" + name + typed + "/></object>"));
        EXPECT_EQ("default", c.readMember(empty, open + "<" + name + typed + "></" + name + "></object>"));
    }
}

TEST(PrimitiveTextTest, anEmptyTelvoxModeIsModeZero)
{
    Context reader;
    API__TelvoxModeList modes;
    modes.soap_default(reader.get());
    ASSERT_EQ(SOAP_OK,
              reader.read("<modes" + VRQSoapTest::namespaceDeclarations() +
                              "><listMember xsi:type=\"xsd:int\">3</listMember><listMember "
                              "xsi:type=\"xsd:int\"></listMember><listMember/></modes>",
                          [&](struct soap *soap) { return modes.soap_in(soap, "modes", nullptr) != nullptr; }));
    EXPECT_EQ((std::list<int>{3, 0, 0}), modes.listMember);
}

// "video" of "API:Answer" and "tone" of "API:SendDTMFTone" are declared
// without a type and read whatever type they carry; a typed member still
// refuses a type other than its own.
TEST(PrimitiveTextTest, theUntypedRequestMembersAcceptAnyTypeOrNone)
{
    struct Case
    {
        const char *typeAttribute;
        int expected;
    };
    const Case cases[] = {
        {"", SOAP_OK},
        {" xsi:type=\"xsd:string\"", SOAP_OK},
        {" xsi:type=\"xsd:int\"", SOAP_OK},
        {" xsi:type=\"API:DialogId\"", SOAP_OK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typeAttribute);
        const std::string ns = VRQSoapTest::namespaceDeclarations();

        Context answerReader;
        struct API__Answer answer;
        soap_default_API__Answer(answerReader.get(), &answer);
        EXPECT_EQ(c.expected, answerReader.read("<API:Answer" + ns + "><video" + c.typeAttribute + ">true</video></API:Answer>",
                                                [&](struct soap *soap) {
                                                    return soap_get_API__Answer(soap, &answer, "API:Answer", nullptr) !=
                                                           nullptr;
                                                }));
        EXPECT_TRUE(answer.video);

        Context toneReader;
        struct API__SendDTMFTone tone;
        soap_default_API__SendDTMFTone(toneReader.get(), &tone);
        EXPECT_EQ(c.expected,
                  toneReader.read("<API:SendDTMFTone" + ns + "><tone" + c.typeAttribute + ">9</tone></API:SendDTMFTone>",
                                  [&](struct soap *soap) {
                                      return soap_get_API__SendDTMFTone(soap, &tone, "API:SendDTMFTone", nullptr) !=
                                             nullptr;
                                  }));
        EXPECT_EQ(9, tone.tone);
    }

    Context typedReader;
    struct API__Mute mute;
    soap_default_API__Mute(typedReader.get(), &mute);
    EXPECT_EQ(SOAP_TYPE, typedReader.read("<API:Mute" + VRQSoapTest::namespaceDeclarations() +
                                              "><mute xsi:type=\"xsd:string\">true</mute></API:Mute>",
                                          [&](struct soap *soap) {
                                              return soap_get_API__Mute(soap, &mute, "API:Mute", nullptr) != nullptr;
                                          }));
}

} // namespace
