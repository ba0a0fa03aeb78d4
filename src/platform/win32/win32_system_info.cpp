#include "platform/win32/win32_system_info.h"

#include "platform/win32/windows_headers.h"

#include <oleauto.h>
#include <wbemidl.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/error.h"
#include "platform/win32/wide_text.h"

namespace rw {

namespace {

// How long one step through a query's objects may take before the query counts as failed:
// a stuck WMI service must not freeze the program for good.
constexpr long kNextTimeoutMs = 20000;

[[noreturn]] void RaiseHresult(HRESULT hr, const char* what) {
  char text[96];
  std::snprintf(text, sizeof text, "%s (0x%08lX)", what, static_cast<unsigned long>(hr));
  Raise(static_cast<int>(hr), text);
}

// Releases a COM interface when it goes out of scope.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (p_ != nullptr) p_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  T** out() { return &p_; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }

 private:
  T* p_ = nullptr;
};

class Bstr {
 public:
  explicit Bstr(const wchar_t* s) : b_(SysAllocString(s)) {
    if (b_ == nullptr) Raise(kErrOutOfMemory);
  }
  ~Bstr() { SysFreeString(b_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR get() const { return b_; }

 private:
  BSTR b_;
};

template <typename T>
std::string DecimalText(T v) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

// A property's value as text. WMI hands unsigned 16- and 32-bit properties over in signed
// variants (a 4 GB AdapterRAM would read negative); the CIM type tells them apart. 64-bit
// properties already come as decimal text.
std::string VariantText(const VARIANT& v, CIMTYPE type) {
  if ((v.vt & VT_ARRAY) != 0) return {};
  const CIMTYPE base = type & ~CIM_FLAG_ARRAY;
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return {};
    case VT_BSTR:
      return v.bstrVal == nullptr ? std::string() : win32::Narrow(v.bstrVal);
    case VT_BOOL:
      return v.boolVal != VARIANT_FALSE ? "True" : "False";
    case VT_UI1:
      return DecimalText(static_cast<unsigned>(v.bVal));
    case VT_I1:
      return DecimalText(static_cast<int>(v.cVal));
    case VT_I2:
      if (base == CIM_UINT16)
        return DecimalText(static_cast<unsigned>(static_cast<uint16_t>(v.iVal)));
      return DecimalText(static_cast<int>(v.iVal));
    case VT_UI2:
      return DecimalText(static_cast<unsigned>(v.uiVal));
    case VT_I4:
    case VT_INT:
      if (base == CIM_UINT32 || base == CIM_UINT16)
        return DecimalText(static_cast<uint32_t>(v.lVal));
      return DecimalText(static_cast<int32_t>(v.lVal));
    case VT_UI4:
    case VT_UINT:
      return DecimalText(static_cast<uint32_t>(v.ulVal));
    case VT_I8:
      return DecimalText(static_cast<int64_t>(v.llVal));
    case VT_UI8:
      return DecimalText(static_cast<uint64_t>(v.ullVal));
    case VT_R4:
      return DecimalText(v.fltVal);
    case VT_R8:
      return DecimalText(v.dblVal);
    default:
      break;
  }
  // Anything else as the system words it, in the invariant locale.
  VARIANT text;
  VariantInit(&text);
  std::string out;
  // The source is only read; the API just lacks the const.
  if (SUCCEEDED(
          VariantChangeTypeEx(&text, const_cast<VARIANT*>(&v), LOCALE_INVARIANT, 0, VT_BSTR)) &&
      text.vt == VT_BSTR && text.bstrVal != nullptr)
    out = win32::Narrow(text.bstrVal);
  VariantClear(&text);
  return out;
}

// Every non-system property of one object.
WmiObject ObjectProperties(IWbemClassObject& object) {
  WmiObject row;
  if (FAILED(object.BeginEnumeration(WBEM_FLAG_NONSYSTEM_ONLY))) return row;
  for (;;) {
    BSTR name = nullptr;
    VARIANT value;
    VariantInit(&value);
    CIMTYPE type = CIM_EMPTY;
    if (object.Next(0, &name, &value, &type, nullptr) != WBEM_S_NO_ERROR) break;
    try {
      row[name == nullptr ? std::string() : win32::Narrow(name)] = VariantText(value, type);
    } catch (...) {
      SysFreeString(name);
      VariantClear(&value);
      object.EndEnumeration();
      throw;
    }
    SysFreeString(name);
    VariantClear(&value);
  }
  object.EndEnumeration();
  return row;
}

// Lets the calls on a proxy impersonate the caller, as WMI wants; objects that are no proxy
// (an in-process provider) refuse it, which is harmless.
void SetCallSecurity(IUnknown* proxy) {
  CoSetProxyBlanket(proxy, RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_CALL,
                    RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
}

}  // namespace

Win32SystemInfo::Win32SystemInfo() {
  // The same apartment as the shell's: whichever comes first initialises it, both balance.
  const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  com_initialised_ = SUCCEEDED(hr);
}

Win32SystemInfo::~Win32SystemInfo() {
  if (services_ != nullptr) services_->Release();
  if (com_initialised_) CoUninitialize();
}

IWbemServices& Win32SystemInfo::Services() {
  if (services_ != nullptr) return *services_;
  ComRef<IWbemLocator> locator;
  HRESULT hr = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(locator.out()));
  if (FAILED(hr)) RaiseHresult(hr, "WMI is not available");
  const Bstr ns(L"ROOT\\CIMV2");
  IWbemServices* services = nullptr;
  hr = locator->ConnectServer(ns.get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services);
  if (FAILED(hr) || services == nullptr)
    RaiseHresult(hr, "The WMI namespace root\\cimv2 cannot be opened");
  SetCallSecurity(services);
  services_ = services;
  return *services_;
}

std::vector<WmiObject> Win32SystemInfo::Query(const std::string& wql) {
  IWbemServices& services = Services();
  const Bstr language(L"WQL");
  const std::wstring wide = win32::Widen(wql);
  const Bstr query(wide.c_str());
  ComRef<IEnumWbemClassObject> objects;
  HRESULT hr = services.ExecQuery(language.get(), query.get(),
                                  WBEM_FLAG_FORWARD_ONLY | WBEM_FLAG_RETURN_IMMEDIATELY, nullptr,
                                  objects.out());
  if (FAILED(hr) || objects.get() == nullptr) RaiseHresult(hr, "The WMI query failed");
  SetCallSecurity(objects.get());

  std::vector<WmiObject> rows;
  for (;;) {
    ComRef<IWbemClassObject> object;
    ULONG returned = 0;
    hr = objects->Next(kNextTimeoutMs, 1, object.out(), &returned);
    if (FAILED(hr)) RaiseHresult(hr, "The WMI query failed");
    if (returned == 0 || object.get() == nullptr) {
      if (hr == WBEM_S_TIMEDOUT) RaiseHresult(hr, "The WMI query timed out");
      break;
    }
    rows.push_back(ObjectProperties(*object.get()));
  }
  return rows;
}

MemoryStatus Win32SystemInfo::Memory() {
  // The extended status: the classic 32-bit record caps at 4 GB and overflows beyond it.
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) {
    const DWORD error = GetLastError();
    RaiseHresult(HRESULT_FROM_WIN32(error), "GlobalMemoryStatusEx failed");
  }
  MemoryStatus m;
  m.memory_load = status.dwMemoryLoad;
  m.total_physical = status.ullTotalPhys;
  m.available_physical = status.ullAvailPhys;
  return m;
}

}  // namespace rw
