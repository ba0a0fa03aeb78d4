#pragma once
// System information through WMI (COM: IWbemLocator, root\cimv2, WQL queries) and
// GlobalMemoryStatusEx. The object keeps COM initialised on its thread and its connection to
// WMI open from the first query on; use it on one thread (the program's UI thread).
#include "platform/system_info.h"

struct IWbemServices;

namespace rw {

class Win32SystemInfo : public SystemInfo {
 public:
  Win32SystemInfo();
  ~Win32SystemInfo() override;
  Win32SystemInfo(const Win32SystemInfo&) = delete;
  Win32SystemInfo& operator=(const Win32SystemInfo&) = delete;

  std::vector<WmiObject> Query(const std::string& wql) override;
  MemoryStatus Memory() override;

 private:
  // Opens the connection to root\cimv2 (raises when it cannot).
  IWbemServices& Services();

  bool com_initialised_ = false;
  IWbemServices* services_ = nullptr;
};

}  // namespace rw
