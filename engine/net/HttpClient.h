// HttpClient: HTTP requests over libcurl, run off the main thread. It owns its worker thread
// (started, and libcurl opened, on the second delivery after the first request) and the requests
// in flight; it does not know what the bodies mean. send() may be called on the main thread only;
// completions run on the main thread, from a later frame's step (never inside send()), in the order
// the requests finished. Destroying the client (or shutdown()) cancels what is in flight and
// delivers nothing afterwards.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct HttpRequest {
  enum class Method { Get, Post, Put };
  Method method = Method::Get;
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent with Post and Put
  int tag = 0;                       // handed back with the response
  long connectTimeoutMs = 5000;
  long totalTimeoutMs = 15000;
  std::size_t maxBodyBytes = 1 << 20;  // a longer reply is cut off and reported as an error
  long maxRedirects = 3;
};

struct HttpResponse {
  int tag = 0;
  long status = 0;    // HTTP status, 0 when no reply arrived
  std::string body;
  std::string error;  // empty when a reply arrived whole; otherwise what went wrong
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  void send(HttpRequest request, Completion completion);
  // Runs the completions of the requests that have finished; the frame loop calls it once a frame.
  void deliverCompleted();
  // Cancels every request in flight and stops the worker; nothing is delivered afterwards.
  void shutdown();

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// Every byte but the unreserved characters (letters, digits, - . _ ~) as %XX, so a value cannot
// change the shape of the address it goes into (a path segment or a query value).
std::string percentEncode(const std::string& text);

}  // namespace eng
