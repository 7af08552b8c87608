// SharedLibrary: a library opened at run time (dlopen) rather than linked, for the heavy ones a run
// needs only later, if at all, so that they and their dependencies do not lengthen every start.
// Never closed: the functions it hands out stay valid for the whole process. A library's table of
// functions derives from it, looks them up in its constructor and says whether it is usable.
#pragma once

#include <string>

namespace eng {

class SharedLibrary {
 public:
  // Opens `fileName` wherever dlopen finds it.
  explicit SharedLibrary(const char* fileName);

  bool isOpen() const { return m_handle != nullptr; }
  // Opened, with every function found (and whatever the table needs done once done).
  bool usable() const { return m_usable; }
  // Why it is not usable: it did not open, lacked a function, or failed as the table said.
  const std::string& error() const { return m_error; }

  // Looks `name` up into `slot` as linking would bind it (a preloaded definition first, then the
  // library's); false, with the reason in error(), when the library lacks it.
  template <typename Function>
  bool find(const char* name, Function& slot) {
    slot = reinterpret_cast<Function>(symbol(name));
    return slot != nullptr;
  }

 protected:
  // The table's verdict; `why` is kept when nothing before it went wrong.
  void setUsable(bool usable, const char* why) {
    m_usable = usable;
    if (!usable && m_error.empty()) m_error = m_fileName + " " + why;
  }

 private:
  void* symbol(const char* name);

  bool m_usable = false;

  void* m_handle = nullptr;
  std::string m_fileName;
  std::string m_error;
};

}  // namespace eng
