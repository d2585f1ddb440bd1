#include "VRQSoap/ClientApiFaults.h"

#include "VRQSoap/ClientApiTypes.h"

#include <cstdio>
#include <vector>

namespace VRQSoap {

namespace {

// One row per kind of error; the numbers are the runtime's.
struct FaultRow
{
    int error;
    const char *format;
};

const FaultRow kFaults[] = {
    {SOAP_TAG_MISMATCH, "Tag mismatch: element '%s' does not correspond to expected element"},
    {SOAP_TYPE, "Data type '%s' mismatch in element '%s'"},
    {SOAP_DUPLICATE_ID, "Non-unique id attribute"},
    {SOAP_MISSING_ID, "Missing id: referenced data is missing or had to be ignored"},
    {SOAP_HREF, "Invalid XML: object reference with href attribute is incompatible with actual object referred to"},
    {SOAP_MUSTUNDERSTAND, "The data in element '%s' must be understood but cannot be handled"},
    {SOAP_EOM, "Out of memory"},
    {SOAP_NO_TAG, "No XML element tag found"},
    {SOAP_NO_METHOD, "Method '%s' not implemented"},
    {SOAP_VERSIONMISMATCH, "SOAP version mismatch or invalid SOAP message"},
    {SOAP_SYNTAX_ERROR, "XML syntax error"},
};

// The runtime reports through this hook before it picks a code and text of
// its own, and picks neither once the hook set the text; the code of an
// element not understood is SOAP's own.
void setFaultText(struct soap *context, const char **code, const char **text)
{
    if (*text || !faultFormat(context->error))
        return;
    *text = soap_strdup(context, faultText(*context).c_str());
    if (!*code && context->error == SOAP_MUSTUNDERSTAND)
        *code = "SOAP-ENV:MustUnderstand";
    if (!*code && context->error == SOAP_VERSIONMISMATCH)
        *code = "SOAP-ENV:VersionMismatch";
}

} // namespace

const char *faultFormat(int error)
{
    for (const FaultRow &row : kFaults)
        if (row.error == error)
            return row.format;
    return nullptr;
}

std::string faultText(const struct soap &context)
{
    const char *format = faultFormat(context.error);
    if (!format)
        return std::string();
    const char *tag = context.tag;
    const char *type = context.type;
    // The type mismatch names the xsi:type first, then the element; the
    // others name the element alone.
    const char *first = context.error == SOAP_TYPE ? type : tag;
    const char *second = tag;
    const int size = std::snprintf(nullptr, 0, format, first, second);
    std::vector<char> text(static_cast<std::size_t>(size) + 1);
    std::snprintf(text.data(), text.size(), format, first, second);
    return std::string(text.data(), static_cast<std::size_t>(size));
}

void installFaultTexts(struct soap &context) { context.fseterror = setFaultText; }

} // namespace VRQSoap
