#include "tessaluna/platform/foundation/URL.h"

#include <gtest/gtest.h>

using namespace tessaluna::platform;

namespace {

struct Parts {
  std::optional<std::string_view> scheme, user, host, port;
  std::string_view path;
  std::optional<std::string_view> query, fragment;
  friend bool operator==(const Parts&, const Parts&) = default;
};

Parts partsOf(const URL& url) {
  return {url.scheme(), url.user(), url.host(), url.port(), url.path(), url.query(), url.fragment()};
}

bool isURL(std::string_view text) { return URL::URLWithString(text).has_value(); }

}  // namespace

TEST(URL, IsTakenApartIntoItsParts) {
  constexpr auto none = std::nullopt;
  const struct {
    std::string_view text;
    Parts parts;
  } cases[] = {
      {"https://me:secret@example.org:8080/a/b;c?d=e/f?#g?h",
       {"https", "me:secret", "example.org", "8080", "/a/b;c", "d=e/f?", "g?h"}},
      {"http://example.org", {"http", none, "example.org", none, "", none, none}},
      {"http://example.org?q", {"http", none, "example.org", none, "", "q", none}},
      {"http://example.org:", {"http", none, "example.org", "", "", none, none}},
      {"file:///home/me/a%20song.flac", {"file", none, "", none, "/home/me/a%20song.flac", none, none}},
      {"mailto:me@example.org", {"mailto", none, none, none, "me@example.org", none, none}},
      {"urn:isbn:0451450523", {"urn", none, none, none, "isbn:0451450523", none, none}},
      {"x:", {"x", none, none, none, "", none, none}},
      {"http://[2001:db8::7]:80/x", {"http", none, "[2001:db8::7]", "80", "/x", none, none}},
      {"www.example.org/a", {none, none, none, none, "www.example.org/a", none, none}},
      {"//example.org/a", {none, none, "example.org", none, "/a", none, none}},
      {"/a:b", {none, none, none, none, "/a:b", none, none}},
      {"./a:b", {none, none, none, none, "./a:b", none, none}},
      {"?q", {none, none, none, none, "", "q", none}},
      {"#f", {none, none, none, none, "", none, "f"}},
      {"a?#", {none, none, none, none, "a", "", ""}},
  };
  for (const auto& [text, parts] : cases) {
    const std::optional<URL> url = URL::URLWithString(text);
    ASSERT_TRUE(url) << text;
    EXPECT_TRUE(partsOf(*url) == parts) << text;
    EXPECT_EQ(url->absoluteString(), text);
  }
}

TEST(URL, ATextThatIsNotAURLGivesNone) {
  static constexpr std::string_view texts[] = {"",
                                               " ",
                                               "a b",
                                               " http://example.org",
                                               "http://example.org ",
                                               "http://exa mple.org",
                                               "http://example.org/\xC3\xA9",
                                               "http://ex\xC3\xA4mple.org",
                                               "a\nb",
                                               std::string_view("a\0b", 3),
                                               "<a>",
                                               "\"a\"",
                                               "a\\b",
                                               "a^b",
                                               "a`b",
                                               "a{b}",
                                               "a|b",
                                               "100%",
                                               "%4",
                                               "%zz",
                                               "a%2",
                                               "a#b#c",
                                               "1:2",
                                               ":a",
                                               "a_b:c",
                                               "\xC3\xA9:b",
                                               "http://example.org:80a",
                                               "http://a:b:c",
                                               "http://a@b@c",
                                               "[a]",
                                               "/a[1]",
                                               "?a[1]",
                                               "#a]",
                                               "http://[",
                                               "http://[]",
                                               "http://[::1",
                                               "http://[::1]a",
                                               "http://a[::1]"};
  for (const std::string_view text : texts) EXPECT_FALSE(isURL(text)) << text;
}

TEST(URL, AnAddressInBracketsIsOfIPv6OrOfTheFuture) {
  for (const std::string_view address :
       {"::", "::1", "1::", "1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7::", "::2:3:4:5:6:7:8", "1::8", "::ffff:192.0.2.1",
        "1:2:3:4:5:6:1.2.3.4", "fe80::ABCD", "::255.255.255.255", "v1.a:b", "VF.~"})
    EXPECT_TRUE(isURL("http://[" + std::string(address) + "]/")) << address;
  for (const std::string_view address : {"1:2:3:4:5:6:7",
                                         "1:2:3:4:5:6:7:8:9",
                                         "1:2:3:4:5:6:7:8::",
                                         "1::2::3",
                                         ":::",
                                         "1:",
                                         ":1",
                                         "12345::",
                                         "g::",
                                         "1.2.3.4",
                                         "::1.2.3",
                                         "::1.2.3.256",
                                         "::1.2.3.04",
                                         "::1.2.3.4:5",
                                         "1:2:3:4:5:6:7:1.2.3.4",
                                         "fe80::1%25eth0",
                                         "v.a",
                                         "v1.",
                                         "vg.a",
                                         "v1.%41"})
    EXPECT_FALSE(isURL("http://[" + std::string(address) + "]/")) << address;
}

TEST(URL, IsEqualToOneOfTheSameText) {
  EXPECT_EQ(URL::URLWithString("http://a"), URL::URLWithString("http://a"));
  EXPECT_NE(URL::URLWithString("http://a"), URL::URLWithString("http://A"));
}

TEST(URL, ACopyOutlivesTheOriginal) {
  std::optional<URL> original = URL::URLWithString("http://example.org/a");
  const URL copy = *original;
  original.reset();
  EXPECT_EQ(copy.host(), "example.org");
}
