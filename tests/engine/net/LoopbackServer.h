// LoopbackServer: runs loopback_server.py (path and interpreter from the environment CTest sets)
// on 127.0.0.1 with a free port for the lifetime of the object, and stops it on destruction.
// pumpUntil() drives an HttpClient the way the frame loop does until a condition holds.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "engine/net/HttpClient.h"
#include "support/TestSetting.h"

namespace eng::testing {

class LoopbackServer {
 public:
  explicit LoopbackServer(const std::string& root = ".") {
    const std::string python = TestPython();
    const std::string script = TestSetting("WP_LOOPBACK_SERVER", WP_SOURCE_DIR "/tests/engine/net/loopback_server.py");
    int fds[2];
    if (::pipe(fds) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execl(python.c_str(), python.c_str(), script.c_str(), "--root", root.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    FILE* out = ::fdopen(fds[0], "r");
    if (std::fscanf(out, "%d", &m_port) != 1) ADD_FAILURE() << "loopback server did not start";
    std::fclose(out);
  }
  ~LoopbackServer() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }

 private:
  pid_t m_pid = -1;
  int m_port = 0;
};

// Calls deliverCompleted() every few milliseconds until `done` holds or `limit` passes.
inline bool pumpUntil(HttpClient& client, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    client.deliverCompleted();
  }
  return true;
}

}  // namespace eng::testing
