/*
 * Checks which addresses the game may hand to the platform. A table of strings runs through
 * isOpenableUrl on its own, then the engine is asked to open one good and one bad address, to show
 * that a refused one stops before the backend and leaves a log line.
 */
#include "engine/url.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "engine_fixture.h"

struct UrlCase {
  const char* url;
  bool openable;
};

class UrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlTest, OnlyPlainHttpAndHttpsAddressesAreOpenable) {
  EXPECT_EQ(isOpenableUrl(GetParam().url), GetParam().openable) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlTest,
    ::testing::Values(UrlCase{"https://example.org/app?id=1&x=%20", true},
                      UrlCase{"HTTP://example.org", true}, UrlCase{"http://user@host:8080/", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"https://", false}, UrlCase{"https:///path", false},
                      UrlCase{"https://host/a b", false}, UrlCase{"https://host/\n--flag", false},
                      UrlCase{"-https://host", false}, UrlCase{"https://hôst.vn", false},
                      UrlCase{"", false}));

TEST_F(EngineTest, OpenUrlPassesOnlyValidAddressesToTheBackend) {
  logging::Capture log;
  EXPECT_TRUE(engine.openUrl("https://example.org/rate"));
  EXPECT_FALSE(engine.openUrl("file:///etc/passwd"));
  // Fatal on purpose: the next line indexes the first entry, which must exist. A count of one also
  // proves the file address was not passed on.
  ASSERT_EQ(backend.openedUrls().size(), 1u);
  EXPECT_EQ(backend.openedUrls()[0], "https://example.org/rate");
  EXPECT_TRUE(log.contains("Refused to open \"file:///etc/passwd\""));
}
