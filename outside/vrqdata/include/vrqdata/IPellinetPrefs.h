#pragma once
// The desk-phone preferences as the driver library reads them.

#include <string>

namespace VRQ {
namespace Data {

class IPellinetPrefs {
 public:
  // 0 no desk phone chosen, 1 the stimulus desk phone of the driver
  // library, 2 a SIP desk phone.
  enum PellinetType { NoPhone = 0, StimulusPhone = 1, SipPhone = 2 };

  virtual std::string getMacAddress() const = 0;
  virtual PellinetType getPellinetType() const = 0;
  virtual int getPort() const = 0;

 protected:
  ~IPellinetPrefs() = default;
};

}  // namespace Data
}  // namespace VRQ
