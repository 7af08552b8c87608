/*
 * A small HTTP server on the loopback address that records requests and answers them through a
 * handler given by its user. One background thread accepts connections and serves them one after
 * another, one request each. The request list is shared with the calling thread under m_mutex, and
 * m_bStopping ends the thread's loops.
 */
#include "score/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

CLoopbackHttpServer::CLoopbackHttpServer(Handler fnHandler) : m_fnHandler(std::move(fnHandler))
{
    m_nListen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_nListen, 8);
    // The port was left at 0, so the system picked a free one; it has to be read back here, before
    // the thread starts.
    socklen_t nLength = sizeof address;
    ::getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &nLength);
    m_nPort = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

CLoopbackHttpServer::~CLoopbackHttpServer()
{
    // The thread must have ended before the listening socket is closed, since it polls that
    // socket.
    m_bStopping = true;
    m_thread.join();
    ::close(m_nListen);
}

std::vector<SHttpExchange> CLoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_vecRequests;
}

void CLoopbackHttpServer::Serve()
{
    while (!m_bStopping) {
        pollfd waiting{m_nListen, POLLIN, 0};
        // Waking every 50 ms lets the loop notice m_bStopping when no client connects.
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int nSocket = ::accept(m_nListen, nullptr, nullptr);
        if (nSocket < 0) continue;
        Answer(nSocket);
        ::close(nSocket);
    }
}

void CLoopbackHttpServer::Answer(int nSocket)
{
    std::string strData;
    char buffer[4096];
    size_t nHeaderEnd = std::string::npos;
    size_t nWanted = 0;
    while (true) {
        if (nHeaderEnd == std::string::npos && (nHeaderEnd = strData.find("\r\n\r\n")) != std::string::npos) {
            const size_t nAt = strData.find("Content-Length:");
            // Header end, its four bytes, then the body: with the end at 100 and a length of 20,
            // 124 bytes are wanted. Without the field nAt is npos and the body counts as empty.
            nWanted = nHeaderEnd + 4 + (nAt < nHeaderEnd ? std::strtoul(strData.c_str() + nAt + 15, nullptr, 10) : 0);
        }
        if (nHeaderEnd != std::string::npos && strData.size() >= nWanted) break;
        const ssize_t nRead = ::recv(nSocket, buffer, sizeof buffer, 0);
        if (nRead <= 0) return;
        strData.append(buffer, static_cast<size_t>(nRead));
    }
    SHttpExchange exchange;
    const size_t nSpace = strData.find(' ');
    const size_t nSecondSpace = strData.find(' ', nSpace + 1);
    exchange.m_strMethod = strData.substr(0, nSpace);
    exchange.m_strTarget = strData.substr(nSpace + 1, nSecondSpace - nSpace - 1);
    exchange.m_strHeaders = strData.substr(0, nHeaderEnd);
    exchange.m_strBody = strData.substr(nHeaderEnd + 4);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_vecRequests.push_back(exchange);
    }
    // Called after the lock is released, so the handler may itself call Requests(), which already
    // holds this exchange.
    const SHttpAnswer answer = m_fnHandler(exchange);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(answer.m_nDelayMs);
    // The delay is slept in slices of 10 ms, so that the destructor need not wait for all of it.
    while (!m_bStopping && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string strReply = "HTTP/1.1 " + std::to_string(answer.m_nStatus) + " X\r\nContent-Type: application/json\r\n"
                                 "Content-Length: " + std::to_string(answer.m_strBody.size()) +
                                 "\r\nConnection: close\r\n\r\n" + answer.m_strBody;
    size_t nSent = 0;
    while (nSent < strReply.size()) {
        // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error instead of a signal that would end the process.
        const ssize_t n = ::send(nSocket, strReply.data() + nSent, strReply.size() - nSent, MSG_NOSIGNAL);
        if (n <= 0) return;
        nSent += static_cast<size_t>(n);
    }
}
