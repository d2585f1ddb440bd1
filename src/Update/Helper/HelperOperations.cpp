// The helper's answers to the protocol's operations. Each does what the
// engine would do in its own process, with the engine's own file functions,
// so that a result means what the local one means; `lastError` is the
// thread's last error after it. A request for a path outside the helper's
// reach, or naming another user, is refused with lastError 5 and the result
// that means failure for it: 2 (access denied) where the result is a file
// result, 0 where any other value means success.

#include <kernel/errors.h>

#include <cstring>

#include "Update/ASUScriptExecutor.h"
#include "Update/FileUtils.h"
#include "Update/NetService.h"
#include "Update/Helper/HelperState.h"
#include "Update/Logger.h"
#include "Update/RollbackInfo.h"

namespace ASUProtocol {

namespace {

const ASUHelper::AccessPolicy& policyOf(struct soap* soap) {
  return static_cast<ASUHelper::HelperState*>(soap->user)->policy;
}

void answer(ASU__response& response, int result) {
  response.result = result;
  response.lastError = static_cast<int>(GetLastError());
  response.needReboot = false;
}

// Operations whose result is a file result; the others answer success by
// any non-zero result.
bool answersFileResult(const char* operation) {
  return std::strcmp(operation, "moveFile") == 0 || std::strcmp(operation, "copyFile") == 0 ||
         std::strcmp(operation, "deleteFile") == 0;
}

void refuse(ASU__response& response, const char* operation, const std::wstring& what) {
  ASUScriptEngine::logLine("Orrick: %s refused: %s", operation, what);
  response.result = answersFileResult(operation) ? FileUtils::AccessDenied : 0;
  response.lastError = ERROR_ACCESS_DENIED;
  response.needReboot = false;
}

// True when every path is within reach; otherwise the answer is the refusal.
bool allowed(struct soap* soap, ASU__response& response, const char* operation,
             std::initializer_list<const std::wstring*> paths) {
  for (const std::wstring* path : paths) {
    if (!policyOf(soap).allowsPath(*path)) {
      refuse(response, operation, *path);
      return false;
    }
  }
  return true;
}


// The library's own entry point, as the engine calls it; the answer's error
// is the Windows error the HRESULT carries.
void registration(ASU__response& response, const std::wstring& library, bool doRegister) {
  SetLastError(0);
  const HRESULT hr = FileUtils::registerDLL(library, doRegister);
  ASUScriptEngine::logLine("Orrick: %s %s: %#x", doRegister ? "registerDLL" : "unregisterDLL", library,
                           static_cast<unsigned>(hr));
  if (hr < 0 && (static_cast<unsigned>(hr) & 0xFFFF0000u) == 0x80070000u)
    SetLastError(static_cast<DWORD>(hr) & 0xFFFFu);
  answer(response, hr >= 0 ? 1 : 0);
}

}  // namespace

int ASU__moveFile(struct soap* soap, std::wstring from, std::wstring to, ASU__response& response) {
  if (!allowed(soap, response, "moveFile", {&from, &to})) return SOAP_OK;
  SetLastError(0);
  answer(response, FileUtils::moveFile(from, to));
  return SOAP_OK;
}

int ASU__copyFile(struct soap* soap, std::wstring from, std::wstring to, ASU__response& response) {
  if (!allowed(soap, response, "copyFile", {&from, &to})) return SOAP_OK;
  SetLastError(0);
  answer(response, FileUtils::copyFile(from, to));
  return SOAP_OK;
}

int ASU__deleteFile(struct soap* soap, std::wstring file, ASU__response& response) {
  if (!allowed(soap, response, "deleteFile", {&file})) return SOAP_OK;
  SetLastError(0);
  answer(response, FileUtils::deleteFile(file));
  return SOAP_OK;
}

int ASU__createDir(struct soap* soap, std::wstring path, ASU__response& response) {
  if (!allowed(soap, response, "createDir", {&path})) return SOAP_OK;
  SetLastError(0);
  const unsigned long error = FileUtils::createDirectories(path);
  if (error != 0) SetLastError(error);
  answer(response, error == 0 ? 1 : 0);
  return SOAP_OK;
}

int ASU__deleteDir(struct soap* soap, std::wstring path, ASU__response& response) {
  if (!allowed(soap, response, "deleteDir", {&path})) return SOAP_OK;
  SetLastError(0);
  answer(response, FileUtils::deleteDir(path) ? 1 : 0);
  return SOAP_OK;
}

int ASU__registerDLL(struct soap* soap, std::wstring dllName, std::wstring user, ASU__response& response) {
  if (!policyOf(soap).allowsUser(user)) {
    refuse(response, "registerDLL for another user", user);
    return SOAP_OK;
  }
  if (!allowed(soap, response, "registerDLL", {&dllName})) return SOAP_OK;
  registration(response, dllName, true);
  return SOAP_OK;
}

int ASU__unregisterDLL(struct soap* soap, std::wstring dllName, ASU__response& response) {
  if (!allowed(soap, response, "unregisterDLL", {&dllName})) return SOAP_OK;
  registration(response, dllName, false);
  return SOAP_OK;
}

int ASU__createRollbackInfoFile(struct soap* soap, std::wstring rollbackInfoFile, std::wstring from, std::wstring to,
                                ASU__response& response) {
  if (!allowed(soap, response, "createRollbackInfoFile", {&rollbackInfoFile})) return SOAP_OK;
  SetLastError(0);
  answer(response, ASUScriptEngine::writeRollbackInfoHead(rollbackInfoFile, from, to) ? 1 : 0);
  return SOAP_OK;
}

int ASU__addToRollbackInfoFile(struct soap* soap, std::wstring rollbackInfoFile, std::wstring fileName,
                               ASU__response& response) {
  if (!allowed(soap, response, "addToRollbackInfoFile", {&rollbackInfoFile})) return SOAP_OK;
  SetLastError(0);
  answer(response, ASUScriptEngine::appendRollbackInfoNewFile(rollbackInfoFile, fileName) ? 1 : 0);
  return SOAP_OK;
}

int ASU__installDriverNetService(struct soap* soap, int install, std::wstring infFile, std::wstring componentId,
                                 unsigned int flags, ASU__response& response) {
  // The driver package comes from the installation or the user's folders.
  if (!allowed(soap, response, "installDriverNetService", {&infFile})) return SOAP_OK;
  SetLastError(0);
  ASUScriptEngine::NetService service(infFile, componentId);
  bool restart = false;
  const bool done = install != 0 ? service.install(restart, flags) : service.uninstall(restart, flags);
  answer(response, done ? 1 : 0);
  response.needReboot = restart;
  return SOAP_OK;
}

// Runs no statement a caller writes: only the engine's fixed forms, their
// values bound as parameters, on a product the calling user installed for
// himself; what he could change in his own product, nothing more.
int ASU__updateMsiCache(struct soap* soap, std::wstring productCode, std::wstring updateQuery, std::wstring user,
                        ASU__response& response) {
  if (!policyOf(soap).allowsUser(user)) {
    refuse(response, "updateMsiCache for another user", user);
    return SOAP_OK;
  }
  ASUScriptEngine::MsiCacheStatement statement;
  if (!ASUScriptEngine::parseMsiCacheStatement(updateQuery, statement)) {
    refuse(response, "updateMsiCache of a statement it does not run", updateQuery);
    return SOAP_OK;
  }
  if (!ASUScriptEngine::isInstalledForUser(productCode, user)) {
    refuse(response, "updateMsiCache of a product not installed for the user alone", productCode);
    return SOAP_OK;
  }
  SetLastError(0);
  std::wstring message;
  const bool done = ASUScriptEngine::runMsiCacheStatement(productCode, user, statement, message);
  ASUScriptEngine::logLine("Orrick: updateMsiCache %s: %s", productCode, message);
  answer(response, done ? 1 : 0);
  return SOAP_OK;
}

int ASU__terminate(struct soap* soap, ASU__terminateResponse& response) {
  ASUScriptEngine::logLine("Orrick: terminate");
  response.result = 0;
  static_cast<ASUHelper::HelperState*>(soap->user)->terminated = true;
  return SOAP_OK;
}

}  // namespace ASUProtocol
