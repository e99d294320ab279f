// Web pages: only http and https addresses are opened; the recorded run opens nothing and asks
// no network; the desktop finds the host and port of an address for its reachability check.
#include "platform/services/Web.h"

#include <gtest/gtest.h>

#include "platform/services/DesktopWeb.h"
#include "tests/services/ServicesFixture.h"

namespace {

using kp::services::CountCalls;

class Web : public kptest::ServicesTest {};

TEST_F(Web, OnlyHttpAndHttpsAddressesAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  } cases[] = {
      {"https://www.facebook.com/KobbinPlane", true},
      {"HTTP://example.org/a?b=c#d", true},
      {"fb://page/104857600654321", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http://a b", false},
      {"http://example.org/\n--new-window", false},
      {"/usr/bin/xterm", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Without this, the calls of earlier rows would still be in the list compared below.
    recorded.calls.clear();
    EXPECT_EQ(kp::services::OpenUrl(c.url), c.opened);
    EXPECT_EQ(recorded.calls,
              c.opened ? std::vector<std::string>{"open " + c.url} : std::vector<std::string>{});
  }
}

TEST_F(Web, ARecordedRunAnswersUnreachableWithItsReasonAndNoAppInstalled) {
  std::string reason;
  EXPECT_FALSE(kp::services::IsReachable("https://www.google.com", &reason));
  EXPECT_EQ(reason, "no network checks in a recorded run");
  EXPECT_FALSE(kp::services::IsAppInstalled("com.facebook.katana"));
  recorded.reachable = true;
  recorded.installedApps = {"com.facebook.katana"};
  EXPECT_TRUE(kp::services::IsReachable("https://www.google.com", &reason));
  // The reason still held the text of the first check, so this shows that a success empties it.
  EXPECT_EQ(reason, "");
  EXPECT_TRUE(kp::services::IsAppInstalled("com.facebook.katana"));
  // The recorded answer is still "reachable" here, so the refusal can only come from the address
  // itself.
  EXPECT_FALSE(kp::services::IsReachable("gopher://x", &reason)) << "not a web address";
  EXPECT_EQ(reason, "not an http or https address");
}

// Without a port in the address the scheme decides, 443 for https and 80 for http; a written one
// wins, as 8443 does. The user part before "@" and the brackets around "::1" are dropped.
TEST(WebAddress, HostAndPortAreTakenFromTheAddress) {
  struct Case {
    const char *url, *host, *port;
  } cases[] = {
      {"https://www.google.com", "www.google.com", "443"},
      {"http://example.org/path?q", "example.org", "80"},
      {"https://user@example.org:8443/x", "example.org", "8443"},
      {"http://[::1]/", "::1", "80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::string host, port;
    ASSERT_TRUE(kp::services::HostAndPort(c.url, &host, &port));
    EXPECT_EQ(host, c.host);
    EXPECT_EQ(port, c.port);
  }
}

}  // namespace
