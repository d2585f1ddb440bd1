// The update helper's protocol: soapcpp2's input, never compiled as C++.
//
// The build generates the records, their serializers, the client's call
// functions and the helper's request dispatcher from this file
// (src/Update/CMakeLists.txt), in the C++ namespace ASUProtocol; the SOAP
// envelope, header and fault serializers are the shared environment module's
// (src/VRQSoap). Code includes the generated code through
// Update/HelperProtocolTypes.h only.
//
// RPC style, SOAP encoding. Request children are unqualified and stand in
// wire order. Text fields travel with xsi:type="xsd:string"; `install`,
// `flags` and `needReboot` have serializers written by hand
// (HelperProtocolPrimitives.cpp): the two numbers travel without xsi:type,
// and a peer may send the flag as any decimal number.

//gsoap ASU service name: ASUWebService
//gsoap ASU service namespace: urn:ASUWebService
//gsoap ASU service style: rpc
//gsoap ASU service encoding: encoded

namespace ASUProtocol {

#include <string>

// Text: xsi:type="xsd:string", every character outside ASCII as a decimal
// character reference; read with any xsi:type or none.
extern typedef std::wstring ASUText;
// Written without xsi:type, read with any.
extern typedef int ASUPlainInt;
// 32 bits, read with any xsi:type (the client's is xsd:unsignedLong).
extern typedef unsigned int ASUPlainUnsigned;
// xsd:boolean; "true", "false" or a decimal number (non-zero is true) in.
extern typedef bool ASUBoolean;

// The answer to every operation but terminate.
struct ASU__response {
  int result;
  int lastError;
  ASUBoolean needReboot;
};

struct ASU__terminateResponse {
  int result;
};

int ASU__moveFile(ASUText from, ASUText to, struct ASU__response &response);
int ASU__copyFile(ASUText from, ASUText to, struct ASU__response &response);
int ASU__deleteFile(ASUText file, struct ASU__response &response);
int ASU__createDir(ASUText path, struct ASU__response &response);
int ASU__deleteDir(ASUText path, struct ASU__response &response);
int ASU__registerDLL(ASUText dllName, ASUText user, struct ASU__response &response);
int ASU__unregisterDLL(ASUText dllName, struct ASU__response &response);
int ASU__createRollbackInfoFile(ASUText rollbackInfoFile, ASUText from, ASUText to,
                                struct ASU__response &response);
int ASU__addToRollbackInfoFile(ASUText rollbackInfoFile, ASUText fileName,
                               struct ASU__response &response);
int ASU__installDriverNetService(ASUPlainInt install, ASUText infFile, ASUText componentId,
                                 ASUPlainUnsigned flags, struct ASU__response &response);
int ASU__updateMsiCache(ASUText productCode, ASUText updateQuery, ASUText user,
                        struct ASU__response &response);
int ASU__terminate(struct ASU__terminateResponse &response);

}  // namespace ASUProtocol
