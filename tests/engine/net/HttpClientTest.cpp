// HttpClient against a loopback server: replies, failures of every kind, methods and headers,
// delivery on the calling thread only from deliverCompleted(), and shutdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/net/LoopbackServer.h"

namespace eng {
namespace {

using testing::LoopbackServer;
using testing::pumpUntil;

class HttpClientTest : public ::testing::Test {
 protected:
  // Sends one request and pumps until its completion ran.
  HttpResponse fetch(HttpRequest request) {
    // The completion runs inside pumpUntil() on this thread, so `got` needs no lock.
    std::optional<HttpResponse> got;
    client.send(std::move(request), [&](const HttpResponse& response) { got = response; });
    EXPECT_TRUE(pumpUntil(client, [&] { return got.has_value(); }));
    // If the pump ran out of time, the caller gets an empty response and its own checks fail,
    // instead of the test reading an empty optional.
    return got.value_or(HttpResponse{});
  }
  HttpRequest get(const std::string& path) {
    HttpRequest request;
    request.url = server.url(path);
    return request;
  }

  // Declared before the client and therefore destroyed after it: the client closes down while the
  // server is still running.
  LoopbackServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, GetDeliversStatusBodyAndTagOnTheCallingThreadOnlyWhenPumped) {
  std::optional<HttpResponse> got;
  std::thread::id ranOn;
  HttpRequest request = get("/redirect/0");
  request.tag = 42;
  client.send(request, [&](const HttpResponse& response) {
    got = response;
    ranOn = std::this_thread::get_id();
  });
  // Gives the transfer time to finish without being pumped. A client that ran completions from its
  // worker would be caught by the next check.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(got) << "delivered outside deliverCompleted()";
  ASSERT_TRUE(pumpUntil(client, [&] { return got.has_value(); }));
  EXPECT_TRUE(got->ok());
  EXPECT_EQ(got->status, 200);
  EXPECT_EQ(got->body, "arrived");
  EXPECT_EQ(got->tag, 42);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HttpClientTest, FailuresAreReportedAndNeverOk) {
  struct Case {
    const char* path;
    long status;        // expected status
    bool transportError;  // a reply did not arrive whole
  };
  // The status and the error text are independent. A 404 is a whole reply: not ok, but without an
  // error. /stall/3 times out before any status, so it stays 0. /bytes/5000 has already sent its
  // 200 when the body passes 4096 bytes, and the two redirect cases keep the 302 of the last hop
  // when the limit of 3 stops them.
  const Case cases[] = {
      {"/status/404", 404, false},
      {"/status/500", 500, false},
      {"/stall/3", 0, true},
      {"/bytes/5000", 200, true},
      {"/loop", 302, true},
      {"/redirect/4", 302, true},  // one over the limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpRequest request = get(c.path);
    // All three limits are set for every case, so a case must trip just the one it is meant for.
    request.totalTimeoutMs = 300;
    request.maxBodyBytes = 4096;
    request.maxRedirects = 3;
    const HttpResponse response = fetch(request);
    EXPECT_FALSE(response.ok());
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(!response.error.empty(), c.transportError) << response.error;
    // A body that was cut short is dropped, so a caller can't take part of it for the whole.
    if (c.transportError) {
      EXPECT_TRUE(response.body.empty());
    }
  }
}

TEST_F(HttpClientTest, LimitsAllowWhatFitsWithin) {
  HttpRequest request = get("/bytes/4096");
  // Both limits are inclusive: 4096 bytes pass a limit of 4096, and 3 redirects pass a limit of 3.
  request.maxBodyBytes = 4096;
  EXPECT_EQ(fetch(request).body.size(), 4096u);
  request = get("/redirect/3");
  request.maxRedirects = 3;
  EXPECT_EQ(fetch(request).body, "arrived");
}

TEST_F(HttpClientTest, ConnectFailureIsAnErrorWithoutStatus) {
  HttpRequest request;
  // Relies on nothing listening on port 1 of the local machine, so the connection fails before
  // there is any HTTP status.
  request.url = "http://127.0.0.1:1/";
  const HttpResponse response = fetch(request);
  EXPECT_FALSE(response.ok());
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, PostAndPutSendBodyAndHeaders) {
  for (auto method : {HttpRequest::Method::Post, HttpRequest::Method::Put}) {
    HttpRequest request = get("/echo");
    request.method = method;
    request.headers = {"X-Test: wobble"};
    // The length 17 is 12 for the JSON text, 1 for the zero byte and 4 for "tail". A client that
    // treated the body as a C string would send just 12 bytes.
    request.body = std::string("{\"score\":12}\0tail", 17);
    const std::string name = method == HttpRequest::Method::Post ? "POST" : "PUT";
    // The echo is the method, the X-Test value and the body, joined by newlines, so one comparison
    // checks all three.
    EXPECT_EQ(fetch(request).body, name + "\nwobble\n" + request.body);
  }
}

TEST_F(HttpClientTest, ManyRequestsAllCompleteWithTheirOwnTags) {
  std::vector<int> tags;
  for (int tag = 0; tag < 8; ++tag) {
    HttpRequest request = get("/redirect/1");
    request.tag = tag;
    client.send(request, [&tags](const HttpResponse& response) { tags.push_back(response.tag); });
  }
  ASSERT_TRUE(pumpUntil(client, [&] { return tags.size() == 8; }));
  // Transfers may finish in any order, so the tags are sorted first. A duplicated or lost tag
  // still shows.
  std::sort(tags.begin(), tags.end());
  EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(HttpClientTest, ShutdownCancelsInFlightAndDeliversNothingAfterwards) {
  // Covers three states at shutdown: a request that finished but was never pumped, one still in
  // flight, and one sent afterwards. None may run its completion, not even to report an error.
  int delivered = 0;
  auto count = [&delivered](const HttpResponse&) { ++delivered; };
  client.send(get("/status/200"), count);
  client.send(get("/stall/30"), count);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the quick one has finished
  client.shutdown();
  client.deliverCompleted();
  client.send(get("/status/200"), count);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  client.deliverCompleted();
  EXPECT_EQ(delivered, 0);
}

TEST_F(HttpClientTest, ACompletionThatShutsDownStopsTheRestOfTheDelivery) {
  // Several of the three replies may be waiting in the same deliverCompleted() call. The first
  // completion shuts the client down from inside that call, so the delivery loop has to notice
  // this before it runs the next one.
  int delivered = 0;
  for (int i = 0; i < 3; ++i) {
    client.send(get("/status/204"), [&](const HttpResponse&) {
      ++delivered;
      client.shutdown();
    });
  }
  ASSERT_TRUE(pumpUntil(client, [&] { return delivered > 0; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  client.deliverCompleted();
  EXPECT_EQ(delivered, 1);
}

}  // namespace
}  // namespace eng

TEST(PercentEncodeTest, OnlyUnreservedCharactersStayAsTheyAre) {
  // Encoding works byte by byte with upper-case hex, so the two-byte letter C3 A9 becomes %C3%A9.
  // Dots stay but the slash doesn't: "../x" gives "..%2Fx", which remains one path segment. The
  // fourth-last case pairs with this: a percent sign is itself encoded, as %25. The explicit
  // length 4 keeps the leading zero byte in the input.
  const std::pair<std::string, std::string> cases[] = {
      {"Abc-0.9_~", "Abc-0.9_~"},
      {"a/b?c=d&e#f", "a%2Fb%3Fc%3Dd%26e%23f"},
      {"../x", "..%2Fx"},
      {"sp ace%", "sp%20ace%25"},
      {std::string("\0\x1f\x7f\xff", 4), "%00%1F%7F%FF"},
      {"\xC3\xA9", "%C3%A9"},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(eng::percentEncode(text), encoded) << text;
}
