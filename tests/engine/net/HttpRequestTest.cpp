/*
 * Checks the text a request is built from, with no network involved: percent-encoding of single
 * strings, joining of form fields, and what the two factories fill in.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpRequest.h"

namespace {

using engine::HttpFields;
using engine::HttpRequest;

struct EscapeCase {
    const char* text;
    const char* expected;
};

class HttpEscapeTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(HttpEscapeTest, PercentEncodesAllButUnreservedCharacters) {
    EXPECT_EQ(HttpRequest::Escape(GetParam().text), GetParam().expected);
}

// The tests are named by position, because the texts hold characters that are not allowed in a
// test name. The two bytes of the UTF-8 letter are escaped one by one, and a space becomes %20,
// not a plus sign.
INSTANTIATE_TEST_SUITE_P(
    Texts, HttpEscapeTest,
    testing::Values(EscapeCase{"", ""}, EscapeCase{"plain-Text_1.2~", "plain-Text_1.2~"},
                    EscapeCase{"a b", "a%20b"}, EscapeCase{"a&b=c", "a%26b%3Dc"},
                    EscapeCase{"1+1", "1%2B1"}, EscapeCase{"50%", "50%25"},
                    EscapeCase{"\xc3\xa9", "%C3%A9"}, EscapeCase{"line\nbreak", "line%0Abreak"},
                    EscapeCase{"/?#[]@", "%2F%3F%23%5B%5D%40"}),
    [](const auto& p) { return "Case" + std::to_string(p.index); });

TEST(HttpRequestTest, EncodeFormKeepsFieldOrderAndEmptyValues) {
    // A repeated key, an unsorted order and an empty value must all survive; the empty one still
    // gets its equals sign.
    HttpFields fields = {{"zeta", "1"}, {"alpha", "two words"}, {"empty", ""}, {"zeta", "again"}};
    EXPECT_EQ(HttpRequest::EncodeForm(fields), "zeta=1&alpha=two%20words&empty=&zeta=again");
    EXPECT_EQ(HttpRequest::EncodeForm({}), "");
}

TEST(HttpRequestTest, FactoriesSetMethodUrlAndForm) {
    HttpRequest get = HttpRequest::Get("http://host/a");
    EXPECT_EQ(get.method, engine::HttpMethod::Get);
    EXPECT_EQ(get.url, "http://host/a");

    HttpRequest post = HttpRequest::Post("http://host/b", {{"k", "v"}});
    EXPECT_EQ(post.method, engine::HttpMethod::Post);
    ASSERT_EQ(post.form.size(), 1u);
    EXPECT_EQ(post.form[0].second, "v");
}

}  // namespace
