// A small HTTP server on 127.0.0.1 (a free port) for tests: each request, read whole, is recorded
// and answered by the test's handler, one connection at a time. Stops when destroyed.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SHttpExchange {
    std::string m_strMethod;
    std::string m_strTarget;  // path and query
    std::string m_strHeaders;  // the header lines as received
    std::string m_strBody;
};

struct SHttpAnswer {
    int m_nStatus = 200;
    std::string m_strBody;
    int m_nDelayMs = 0;  // waits this long before answering
};

class CLoopbackHttpServer {
public:
    using Handler = std::function<SHttpAnswer(const SHttpExchange&)>;

    explicit CLoopbackHttpServer(Handler fnHandler);
    ~CLoopbackHttpServer();

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_nPort); }
    std::vector<SHttpExchange> Requests() const;

private:
    void Serve();
    void Answer(int nSocket);

    Handler m_fnHandler;
    int m_nListen = -1;
    int m_nPort = 0;
    std::atomic<bool> m_bStopping{false};
    mutable std::mutex m_mutex;
    std::vector<SHttpExchange> m_vecRequests;
    std::thread m_thread;
};
