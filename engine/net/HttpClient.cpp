#include "engine/net/HttpClient.h"

#include "engine/net/CurlLibrary.h"

#include <cctype>

#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace eng {

namespace {

// Opened by the first client's worker, off the main thread.
const CurlLibrary& curl() { return CurlLibrary::get(); }

}  // namespace

// The main thread owns the completions (keyed by request id); the worker only sees ids, requests
// and responses, handed over through the two queues under the mutex.
struct HttpClient::Impl {
  struct Pending {
    unsigned id;
    HttpRequest request;
  };
  struct Finished {
    unsigned id;
    HttpResponse response;
  };
  // One transfer on the worker thread.
  struct Transfer {
    unsigned id = 0;
    HttpRequest request;
    HttpResponse response;
    curl_slist* headers = nullptr;
    bool overCap = false;
  };

  std::mutex mutex;
  std::deque<Pending> pending;
  std::vector<Finished> finished;
  bool stopping = false;
  CURLM* multi = nullptr;  // made by the worker once the library is open
  std::string unavailable;  // why requests cannot be sent, once the worker found out
  std::thread worker;  // started after the first request: a client that sends nothing costs nothing

  // Main thread only.
  std::unordered_map<unsigned, Completion> completions;
  unsigned nextId = 1;
  bool shutDown = false;
  int deliveriesWaited = 0;  // while requests wait for the worker to start

  // Main thread. The worker, and with it libcurl, starts on the second delivery after the first
  // request, one whole frame later: loading the library and its two dozen dependencies while the
  // first frame is made (a request sent as the program starts) slows that frame by several ms.
  void startWorkerAfterAFrame() {
    if (worker.joinable() || completions.empty() || ++deliveriesWaited < 2) return;
    worker = std::thread([this] { run(); });
  }

  // A response to a request that cannot be sent.
  static HttpResponse unsent(const HttpRequest& request, const std::string& why) {
    HttpResponse response;
    response.tag = request.tag;
    response.error = "HTTP is not available: " + why;
    return response;
  }

  // Opens the library and makes the multi handle; without them, what is pending (and what is sent
  // later) is answered with the reason. Under the mutex.
  bool openMulti() {
    if (curl().usable()) multi = curl().multi_init();
    if (multi) return true;
    unavailable = curl().usable() ? "the curl library made no multi handle" : curl().error();
    for (Pending& item : pending) finished.push_back({item.id, unsent(item.request, unavailable)});
    pending.clear();
    return false;
  }

  static size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->response.body.size() + bytes > transfer->request.maxBodyBytes) {
      transfer->overCap = true;
      return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    transfer->response.body.append(data, bytes);
    return bytes;
  }

  static CURL* makeEasy(Transfer& transfer) {
    const HttpRequest& request = transfer.request;
    CURL* easy = curl().easy_init();
    curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl().easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.maxRedirects > 0 ? 1L : 0L);
    curl().easy_setopt(easy, CURLOPT_MAXREDIRS, request.maxRedirects);
    curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxBodyBytes));
    curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    for (const std::string& header : request.headers) {
      transfer.headers = curl().slist_append(transfer.headers, header.c_str());
    }
    curl().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);
    switch (request.method) {
      case HttpRequest::Method::Get:
        break;
      case HttpRequest::Method::Post:
      case HttpRequest::Method::Put:
        curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST,
                         request.method == HttpRequest::Method::Post ? "POST" : "PUT");
        curl().easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
        break;
    }
    return easy;
  }

  static void finish(Transfer& transfer, CURL* easy, CURLcode code) {
    HttpResponse& response = transfer.response;
    response.tag = transfer.request.tag;
    curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (transfer.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      response.error =
          "body over " + std::to_string(transfer.request.maxBodyBytes) + " bytes";
    } else if (code != CURLE_OK) {
      response.error = curl().easy_strerror(code);
    }
    if (!response.error.empty()) response.body.clear();
  }

  static void release(CURLM* multi, CURL* easy) {
    Transfer* transfer = nullptr;
    curl().easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
    curl().multi_remove_handle(multi, easy);
    curl().easy_cleanup(easy);
    curl().slist_free_all(transfer->headers);
    delete transfer;
  }

  // Moves newly sent requests into the multi handle; false once stopping.
  bool admit(std::unordered_set<CURL*>& running) {
    std::deque<Pending> taken;
    {
      std::lock_guard lock(mutex);
      if (stopping) return false;
      taken.swap(pending);
    }
    for (Pending& item : taken) {
      auto* transfer = new Transfer{item.id, std::move(item.request), {}, nullptr, false};
      CURL* easy = makeEasy(*transfer);
      curl().multi_add_handle(multi, easy);
      running.insert(easy);
    }
    return true;
  }

  void collect(std::unordered_set<CURL*>& running) {
    int left = 0;
    while (CURLMsg* message = curl().multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      Transfer* transfer = nullptr;
      curl().easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
      finish(*transfer, easy, message->data.result);
      {
        std::lock_guard lock(mutex);
        finished.push_back({transfer->id, std::move(transfer->response)});
      }
      running.erase(easy);
      release(multi, easy);
    }
  }

  void run() {
    curl();  // opens the library (the first time) outside the lock: send() does not wait for it
    {
      std::lock_guard lock(mutex);
      if (!openMulti()) return;
    }
    std::unordered_set<CURL*> running;
    while (admit(running)) {
      int active = 0;
      curl().multi_perform(multi, &active);
      collect(running);
      curl().multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (CURL* easy : running) release(multi, easy);
  }

  void stop() {
    CURLM* running = nullptr;
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      stopping = true;
      pending.clear();
      finished.clear();
      running = multi;
    }
    if (running) curl().multi_wakeup(running);
    if (worker.joinable()) worker.join();
    if (multi) curl().multi_cleanup(multi);
    multi = nullptr;
  }
};

HttpClient::HttpClient() : m_impl(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(HttpRequest request, Completion completion) {
  if (m_impl->shutDown) return;
  const unsigned id = m_impl->nextId++;
  m_impl->completions.emplace(id, std::move(completion));
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->unavailable.empty()) {
      m_impl->finished.push_back({id, Impl::unsent(request, m_impl->unavailable)});
      return;
    }
    m_impl->pending.push_back({id, std::move(request)});
    multi = m_impl->multi;
  }
  // Before the worker has its multi handle, it admits what is pending once it has.
  if (multi) curl().multi_wakeup(multi);
}

void HttpClient::deliverCompleted() {
  m_impl->startWorkerAfterAFrame();
  std::vector<Impl::Finished> ready;
  {
    std::lock_guard lock(m_impl->mutex);
    ready.swap(m_impl->finished);
  }
  for (Impl::Finished& item : ready) {
    // A completion may shut the client down; the rest is then dropped.
    if (m_impl->shutDown) return;
    auto found = m_impl->completions.find(item.id);
    Completion completion = std::move(found->second);
    m_impl->completions.erase(found);
    if (completion) completion(item.response);
  }
}

void HttpClient::shutdown() {
  if (m_impl->shutDown) return;
  m_impl->shutDown = true;
  m_impl->stop();
  m_impl->completions.clear();
}

std::string percentEncode(const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace eng
