// The page's console notices: each in both languages, filling in the same
// names in both, under a code of its own.
#include "form/page_notices.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Every notice must have non-empty Italian and English texts that differ and use the same
// placeholders. std::set::insert returning false flags a code that appears twice.
TEST(PageNotices, EachInBothLanguagesWithTheSamePlaceholders) {
    std::set<std::string_view> codes;
    for (const form::PageNotice& notice : form::PAGE_NOTICES) {
        EXPECT_FALSE(notice.text.italian.empty()) << notice.code;
        EXPECT_FALSE(notice.text.english.empty()) << notice.code;
        EXPECT_NE(notice.text.italian, notice.text.english) << notice.code;
        EXPECT_TRUE(form::samePlaceholders(notice.text)) << notice.code;
        EXPECT_TRUE(codes.insert(notice.code).second) << notice.code << " twice";
    }
}

// Placeholder names are compared as a multiset: their order may differ, but a name used twice in
// one text and once in the other fails. An unclosed brace fails even when both texts share it.
TEST(PageNotices, PlaceholdersMatchOnlyWhenBothTextsFillInTheSameNames) {
    struct Case {
        form::Phrase phrase;
        bool same;
    };
    const Case cases[] = {
        {{"nessun {value}", "no {value}"}, true},
        {{"{codes}: {value}", "{value} of {codes}"}, true},
        {{"senza segnaposto", "no placeholder"}, true},
        {{"nessun {value}", "no {codes}"}, false},
        {{"{value} e {value}", "{value}"}, false},
        {{"{value}", "no value"}, false},
        {{"aperta {value", "open {value"}, false},
    };
    for (const Case& each : cases)
        EXPECT_EQ(form::samePlaceholders(each.phrase), each.same) << each.phrase.italian << " / " << each.phrase.english;
}

}  // namespace
