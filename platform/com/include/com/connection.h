#pragma once
// Outgoing interfaces: an object's connection points, to which clients
// advise their sinks. Each advise gets a cookie (never 0) that unadvises it;
// the point calls its sinks in the order they were advised.

#include <com/unknown.h>

#include <utility>
#include <vector>

#define CONNECT_E_NOCONNECTION ((HRESULT)0x80040200L)
#define CONNECT_E_CANNOTCONNECT ((HRESULT)0x80040202L)

extern const IID IID_IConnectionPointContainer;
extern const IID IID_IConnectionPoint;

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
  virtual HRESULT GetConnectionInterface(IID* pIID) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** ppCPC) = 0;
  virtual HRESULT Advise(IUnknown* pUnkSink, DWORD* pdwCookie) = 0;
  virtual HRESULT Unadvise(DWORD dwCookie) = 0;

 protected:
  ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
  virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) = 0;

 protected:
  ~IConnectionPointContainer() = default;
};

namespace win {

// The sinks of one connection point, each held by one reference, with the
// interface the point asked each of them for.
class ConnectionSinks {
 public:
  ConnectionSinks() = default;
  ConnectionSinks(const ConnectionSinks&) = delete;
  ConnectionSinks& operator=(const ConnectionSinks&) = delete;
  ~ConnectionSinks() { clear(); }

  // Asks the sink for `iid`; CONNECT_E_CANNOTCONNECT when it lacks it.
  HRESULT advise(IUnknown* sink, REFIID iid, DWORD* cookie);
  // CONNECT_E_NOCONNECTION for a cookie not advised.
  HRESULT unadvise(DWORD cookie);
  void clear();
  // The sinks' interfaces in advise order, each with a reference the caller
  // releases: a sink may unadvise while it is called.
  std::vector<IUnknown*> snapshot() const;
  bool empty() const { return sinks_.empty(); }

 private:
  std::vector<std::pair<DWORD, IUnknown*>> sinks_;
  DWORD next_ = 1;
};

}  // namespace win
