#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace eng {

SharedLibrary::SharedLibrary(const char* fileName)
    : m_handle(dlopen(fileName, RTLD_NOW | RTLD_LOCAL)), m_fileName(fileName) {
  if (!m_handle) m_error = dlerror();
}

void* SharedLibrary::symbol(const char* name) {
  void* found = m_handle ? dlsym(m_handle, name) : nullptr;
  if (!found && m_handle) m_error = m_fileName + " lacks " + name;
  return found;
}

}  // namespace eng
