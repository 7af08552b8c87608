/*
 * Binds libcurl at run time: the constructor opens the shared library, looks up its functions and
 * runs curl's global initialisation, then records the outcome through setUsable().
 */
#include "engine/net/CurlLibrary.h"

namespace eng {

const CurlLibrary& CurlLibrary::get() {
  static const CurlLibrary library(kFileName);
  return library;
}

CurlLibrary::CurlLibrary(const char* fileName) : SharedLibrary(fileName) {
  // The order matters: global_init is a null pointer until findFunctions() fills it, so a failed
  // open or lookup has to end the chain before the call.
  setUsable(isOpen() && findFunctions() && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK, "did not initialise");
}

bool CurlLibrary::findFunctions() {
  // Stops at the first name not found, so a single missing function makes the whole library
  // unusable.
  return find("curl_global_init", global_init) && find("curl_easy_init", easy_init) &&
         find("curl_easy_setopt", easy_setopt) && find("curl_easy_getinfo", easy_getinfo) &&
         find("curl_easy_cleanup", easy_cleanup) && find("curl_easy_strerror", easy_strerror) &&
         find("curl_slist_append", slist_append) && find("curl_slist_free_all", slist_free_all) &&
         find("curl_multi_init", multi_init) && find("curl_multi_add_handle", multi_add_handle) &&
         find("curl_multi_remove_handle", multi_remove_handle) &&
         find("curl_multi_perform", multi_perform) && find("curl_multi_poll", multi_poll) &&
         find("curl_multi_info_read", multi_info_read) &&
         find("curl_multi_wakeup", multi_wakeup) && find("curl_multi_cleanup", multi_cleanup);
}

}  // namespace eng
