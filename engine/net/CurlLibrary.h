// CurlLibrary: libcurl, opened the first time an HTTP client needs it instead of when the program
// starts: the library and its many dependencies (TLS, Kerberos, LDAP, SSH...) would add several
// milliseconds to every start-up, and a run sends its first request well after its first frame.
// Holds the functions the HTTP client calls, looked up once; curl_global_init has run when it is
// usable. Thread-safe.
#pragma once

#include "engine/base/SharedLibrary.h"

#include <curl/curl.h>

namespace eng {

class CurlLibrary : public SharedLibrary {
 public:
  // The process's copy of the library named by kFileName, opened on the first call (from any
  // thread; later calls wait for the first).
  static const CurlLibrary& get();
  // Opens `fileName`; not usable (error() says why) when it cannot.
  explicit CurlLibrary(const char* fileName);

  static constexpr const char* kFileName = "libcurl.so.4";

  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_slist_append) slist_append = nullptr;
  decltype(&curl_slist_free_all) slist_free_all = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_poll) multi_poll = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;
  decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;

 private:
  bool findFunctions();
};

}  // namespace eng
