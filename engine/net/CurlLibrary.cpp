#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

namespace eng {

namespace {

// Looks `name` up into `slot`; false (with the reason) when the library lacks it.
template <typename Function>
bool find(void* library, const char* name, Function& slot, std::string& error) {
  slot = reinterpret_cast<Function>(dlsym(library, name));
  if (!slot) error = std::string("the curl library lacks ") + name;
  return slot != nullptr;
}

}  // namespace

const CurlLibrary& CurlLibrary::get() {
  static const CurlLibrary library(kFileName);
  return library;
}

CurlLibrary::CurlLibrary(const char* fileName) {
  void* library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    m_error = dlerror();
    return;
  }
  m_usable = findFunctions(library) && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (!m_usable && m_error.empty()) m_error = std::string(fileName) + " did not initialise";
}

bool CurlLibrary::findFunctions(void* library) {
  return find(library, "curl_global_init", global_init, m_error) &&
         find(library, "curl_easy_init", easy_init, m_error) &&
         find(library, "curl_easy_setopt", easy_setopt, m_error) &&
         find(library, "curl_easy_getinfo", easy_getinfo, m_error) &&
         find(library, "curl_easy_cleanup", easy_cleanup, m_error) &&
         find(library, "curl_easy_strerror", easy_strerror, m_error) &&
         find(library, "curl_slist_append", slist_append, m_error) &&
         find(library, "curl_slist_free_all", slist_free_all, m_error) &&
         find(library, "curl_multi_init", multi_init, m_error) &&
         find(library, "curl_multi_add_handle", multi_add_handle, m_error) &&
         find(library, "curl_multi_remove_handle", multi_remove_handle, m_error) &&
         find(library, "curl_multi_perform", multi_perform, m_error) &&
         find(library, "curl_multi_poll", multi_poll, m_error) &&
         find(library, "curl_multi_info_read", multi_info_read, m_error) &&
         find(library, "curl_multi_wakeup", multi_wakeup, m_error) &&
         find(library, "curl_multi_cleanup", multi_cleanup, m_error);
}

}  // namespace eng
