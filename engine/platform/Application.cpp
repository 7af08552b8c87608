#include "engine/platform/Application.h"

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/platform/sdl/SdlPlatform.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace eng {

namespace {

std::string environmentLocale() {
  // Earlier names win, following the POSIX precedence, and a variable that is set but empty counts
  // as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return value;
  return "";
}

}  // namespace

std::string languageCodeFromLocale(const std::string& locale) {
  // The encoding and modifier go before the comparison below, so "C.UTF-8" becomes "C" and yields
  // "en". With neither present, find_first_of returns npos and substr keeps the whole name.
  const std::string name = locale.substr(0, locale.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en";
  const std::string language = name.substr(0, name.find_first_of("_-"));
  if (language == "zh") {
    // Script or region decides: "zh_HK" gives "zh-Hant", while "zh_CN" or a bare "zh" falls
    // through to "zh-Hans".
    for (const char* traditional : {"TW", "HK", "MO", "Hant"})
      if (name.find(traditional) != std::string::npos) return "zh-Hant";
    return "zh-Hans";
  }
  // Phones report Indonesian by its legacy code.
  if (language == "id") return "in";
  // Empty when the name starts with a separator, as in "_US".
  return language.empty() ? "en" : language;
}

void Application::configure(const RunOptions& options) {
  m_options = options;
  // A language given in the options is used exactly as written; only the environment's locale is
  // converted.
  m_languageCode = options.lang.empty() ? languageCodeFromLocale(environmentLocale()) : options.lang;
  m_frameIndex = 0;
}

std::string Application::deviceModel() const { return std::string("Desktop ") + SdlPlatform::platformName(); }

void Application::openURL(const std::string& url) {
  log("Open URL: %s", url.c_str());
  if (!hasRealWindow()) return;
  // xdg-open's own output, a dozen lines when no browser is installed, becomes one line of ours.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  const int error = posix_spawnp(&pid, "xdg-open", &quiet, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (error != 0) {
    log("Open URL: no browser opened it (xdg-open cannot start: %s)", std::strerror(error));
    return;
  }
  std::thread([pid] {  // reaped without blocking the frame; the log is the main thread's, stderr is not
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      std::fprintf(stderr, "Open URL: no browser opened it (xdg-open exit status %d)\n",
                   WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  })
      .detach();
}

bool Application::hasRealWindow() const { return m_platform && m_platform->hasRealWindow(); }

bool Application::setClipboardText(const std::string& utf8) {
  return hasRealWindow() && m_platform->setClipboardText(utf8);
}

void Application::quit() {
  if (m_platform) m_platform->quit();
}

void Application::injectTouch(TouchPhase phase, int id, Vec2 location) {
  if (m_platform) m_platform->pushTouch(phase, id, location);
}

void Application::injectKey(KeyCode key) {
  if (!m_platform) return;
  m_platform->pushKey(key, true);
  m_platform->pushKey(key, false);
}

void Application::injectText(const std::string& utf8) {
  if (m_platform) m_platform->pushText(utf8);
}

void Application::injectBackground() {
  if (m_platform) m_platform->pushBackground();
}

void Application::injectForeground() {
  if (m_platform) m_platform->pushForeground();
}

bool Application::saveScreenshot(const std::string& path) {
  if (!m_platform) {
    log("Screenshot %s: no frame drawn", path.c_str());
    return false;
  }
  return m_platform->saveScreenshot(path);
}

void prepareGraphics(const RunOptions& options) { SdlPlatform::prepareVideo(options); }

int runApplication(ApplicationDelegate& delegate, const RunOptions& options) {
  Application& app = context().application();
  app.configure(options);
  for (const std::string& error : options.errors) log("Option %s", error.c_str());
  Files& files = context().files();
  // The path must be settled before the delegate launches, since its start-up work may already use
  // files.
  if (!options.writableDir.empty()) files.setWritablePath(options.writableDir);
  if (!files.writablePath().empty()) files.createDirectory(files.writablePath());

  delegate.applicationWillLaunch();
  SdlPlatform platform(options);
  if (!platform.open()) return 1;
  app.m_platform = &platform;
  const int code = platform.run(delegate);
  // The platform is destroyed on return, so the pointer must be cleared first or later calls would
  // reach a dead object.
  app.m_platform = nullptr;
  return code;
}

}  // namespace eng
