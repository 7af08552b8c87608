#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace eng {

SharedLibrary::SharedLibrary(const char* fileName)
    : m_handle(dlopen(fileName, RTLD_NOW | RTLD_LOCAL)), m_fileName(fileName) {
  if (!m_handle) m_error = dlerror();
}

void* SharedLibrary::symbol(const char* name) {
  // As the dynamic linker would bind a linked library's function: a definition the process
  // preloaded (a tracer, a probe) comes before the library's own.
  void* found = m_handle ? dlsym(RTLD_DEFAULT, name) : nullptr;
  if (!found && m_handle) found = dlsym(m_handle, name);
  if (!found && m_handle) m_error = m_fileName + " lacks " + name;
  return found;
}

}  // namespace eng
