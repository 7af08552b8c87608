// HttpClient where libcurl cannot be opened (CTest puts a file that is no library first on the
// search path): every request, sent before or after the client found out, is answered with the
// reason on a later delivery, and nothing hangs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpClient.h"
#include "engine/net/LoopbackServer.h"

namespace eng {
namespace {

TEST(HttpClientWithoutCurl, EveryRequestIsAnsweredWithTheReason) {
  ASSERT_FALSE(CurlLibrary::get().usable());
  HttpClient client;
  std::vector<HttpResponse> got;
  const auto keep = [&](const HttpResponse& response) { got.push_back(response); };
  HttpRequest request;
  request.url = "http://127.0.0.1:9/";
  request.tag = 1;
  client.send(request, keep);  // likely before the worker tried the library
  ASSERT_TRUE(testing::pumpUntil(client, [&] { return got.size() == 1; }));
  request.tag = 2;
  client.send(request, keep);  // after
  EXPECT_TRUE(got.size() == 1) << "delivered inside send()";
  ASSERT_TRUE(testing::pumpUntil(client, [&] { return got.size() == 2; }));
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].tag, int(i) + 1);
    EXPECT_FALSE(got[i].ok());
    EXPECT_EQ(got[i].status, 0);
    EXPECT_NE(got[i].error.find("HTTP is not available: "), std::string::npos) << got[i].error;
    EXPECT_NE(got[i].error.find(CurlLibrary::kFileName), std::string::npos) << got[i].error;
  }
}

TEST(CurlLibrary, AMissingLibraryIsNotUsableAndSaysWhy) {
  const CurlLibrary missing("libwobbleparade-no-such-library.so");
  EXPECT_FALSE(missing.usable());
  EXPECT_NE(missing.error().find("libwobbleparade-no-such-library.so"), std::string::npos) << missing.error();
}

}  // namespace
}  // namespace eng
