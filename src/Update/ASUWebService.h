#pragma once
// The client of the update helper's protocol: one process-wide proxy with
// one SOAP context, so calls run one at a time. Each call returns 0 when
// the helper's answer was received and read whole, another status when not;
// callers treat every non-zero status alike and use nothing of the answer.
//
// Connect, send and receive have time-outs long enough for the slowest
// operation: a helper that hangs must not freeze the client's user-interface
// thread for good.

#include <mutex>
#include <string>

#include "Update/HelperProtocolTypes.h"

class ASUWebService {
 public:
  typedef ASUProtocol::ASU__response Response;

  // The default endpoint until the executor starts a helper.
  static const char* const kDefaultEndpoint;
  static const int kDefaultTimeoutSeconds = 60;

  ASUWebService();
  virtual ~ASUWebService();
  ASUWebService(const ASUWebService&) = delete;
  ASUWebService& operator=(const ASUWebService&) = delete;

  // The process-wide proxy.
  static ASUWebService& instance();

  void setEndpoint(const std::string& endpoint);
  std::string endpoint() const;
  // Connect, send and receive time-outs (tests shorten them).
  void setTimeout(int seconds);
  bool hasContext() const { return soap_ != nullptr; }

  virtual int moveFile(const std::wstring& from, const std::wstring& to, Response& response);
  virtual int copyFile(const std::wstring& from, const std::wstring& to, Response& response);
  virtual int deleteFile(const std::wstring& file, Response& response);
  virtual int createDir(const std::wstring& path, Response& response);
  virtual int deleteDir(const std::wstring& path, Response& response);
  virtual int registerDLL(const std::wstring& dllName, const std::wstring& user, Response& response);
  virtual int unregisterDLL(const std::wstring& dllName, Response& response);
  virtual int createRollbackInfoFile(const std::wstring& rollbackInfoFile, const std::wstring& from,
                                     const std::wstring& to, Response& response);
  virtual int addToRollbackInfoFile(const std::wstring& rollbackInfoFile, const std::wstring& fileName,
                                    Response& response);
  virtual int installDriverNetService(int install, const std::wstring& infFile, const std::wstring& componentId,
                                      unsigned int flags, Response& response);
  virtual int updateMsiCache(const std::wstring& productCode, const std::wstring& updateQuery, const std::wstring& user,
                             Response& response);
  // `result` is written only when the whole answer was read.
  virtual int terminate(int& result);

  // Reads an answer from the context's input (HTTP head, envelope, body):
  // the body's first element must be the expected one in the protocol's
  // namespace, and an xsi:type on it must name the same type; anything else
  // is read as a fault. The record is reset first.
  static int readResponse(struct soap* soap, Response& response);
  static int readTerminateResponse(struct soap* soap, ASUProtocol::ASU__terminateResponse& response);

 private:
  template <typename Call>
  int call(Call call);

  mutable std::mutex mutex_;
  struct soap* soap_;
  std::string endpoint_;
};
