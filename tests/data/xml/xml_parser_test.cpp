#include <gtest/gtest.h>

#include <random>
#include <string>

#include "data/xml/xml_encoding.h"
#include "data/xml/xml_parser.h"

using namespace velquor;

namespace {

class XmlParser : public ::testing::Test {
protected:
    void SetUp() override { xml_set_encoding(xml_encoding_utf8); }
    void TearDown() override { xml_set_encoding(xml_encoding_utf8); }
};

std::string attr(const xml_node& node, const char* name) { return xml_attribute_value(node, name).value_or("<absent>"); }

const char* k_pmml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<PMML version=\"4.1\" xmlns=\"http://www.dmg.org/PMML-4_1\">\n"
    "  <Header copyright=\"none\"/>\n"
    "  <!-- fitted by least squares -->\n"
    "  <RegressionModel functionName=\"regression\">\n"
    "    <RegressionTable intercept=\"1.5\">\n"
    "      <NumericPredictor name=\"x1\" exponent=\"1\" coefficient=\"2.5\"/>\n"
    "      <NumericPredictor name=\"x2\" exponent=\"1\" coefficient=\"-0.75\"/>\n"
    "    </RegressionTable>\n"
    "  </RegressionModel>\n"
    "</PMML>\n";

TEST_F(XmlParser, PmmlDocumentBehindTheDeclaration) {
    xml_results r;
    xml_node pmml = xml_parse_string(k_pmml, "PMML", &r);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.line, 0);
    ASSERT_FALSE(pmml.is_empty());
    EXPECT_EQ(*pmml.data()->name, "PMML");
    EXPECT_EQ(pmml.data()->parent, nullptr);  // detached when the declaration went
    EXPECT_EQ(attr(pmml, "version"), "4.1");

    xml_node table = xml_child_by_name(xml_child_by_name(pmml, "RegressionModel"), "RegressionTable");
    EXPECT_EQ(attr(table, "intercept"), "1.5");
    EXPECT_EQ(xml_child_count(table, "NumericPredictor"), 2);
    EXPECT_EQ(attr(xml_nth_numeric_predictor(table, 1), "coefficient"), "-0.75");

    // Without a first tag the top declaration is the result and holds everything after it.
    xml_node top = xml_parse_string(k_pmml, nullptr, &r);
    EXPECT_EQ(r.error, 0);
    EXPECT_TRUE(top.data()->is_declaration);
    EXPECT_EQ(*top.data()->name, "xml");
    EXPECT_EQ(attr(top, "encoding"), "UTF-8");
    EXPECT_EQ(top.data()->attribute_count(), 2);
    EXPECT_EQ(*xml_child_by_index(top, 0).data()->name, "PMML");
}

TEST_F(XmlParser, FirstTagChoice) {
    struct Case {
        const char* text;
        int32_t error;
        const char* found;  // name of the result, nullptr for the empty node
    } cases[] = {
        {"<pmml a='1'/>", 0, "pmml"},
        {"<Top><x/><PMML/></Top>", 0, "PMML"},
        {"<Top><x><PMML/></x></Top>", 11, nullptr},
        {"<=", 11, nullptr},                   // malformed first element: no element at all
        {"</x><PMML/>", 11, nullptr},          // a stray end tag ends the parse
        {"<a/><PMML/>", 0, "PMML"},            // two top elements: the root is the candidate
        {"text only", 11, nullptr},
    };
    for (const Case& c : cases) {
        xml_results r;
        xml_node n = xml_parse_string(c.text, "PMML", &r);
        EXPECT_EQ(r.error, c.error) << c.text;
        if (c.found) {
            ASSERT_FALSE(n.is_empty()) << c.text;
            EXPECT_EQ(*n.data()->name, c.found) << c.text;
        } else {
            EXPECT_TRUE(n.is_empty()) << c.text;
            EXPECT_EQ(r.line, 0) << c.text;
            EXPECT_EQ(r.column, 0) << c.text;
        }
    }
}

// Positions by hand: columns count characters from 1, a line feed starts a new line.
TEST_F(XmlParser, ErrorCodesWithLineAndColumn) {
    struct Case {
        const char* text;
        int32_t error, line, column;
        bool tree_kept;
    } cases[] = {
        {"<a>", 1, 1, 4, true},                      // left open: end of the text
        {"<o>\n<i></o>", 1, 2, 8, true},             // after the outer end tag's '>'
        {"", 2, 1, 1, true},
        {"hello", 2, 1, 6, true},
        {"<r><=</r>", 4, 1, 6, false},
        {"<r><?", 4, 1, 6, false},
        {"<r></>", 5, 1, 7, false},
        {"<r></r x>", 5, 1, 9, false},
        {"<a>\n</b>", 6, 2, 5, false},
        {"<a>\r</b>", 6, 1, 9, false},               // a lone carriage return is a column
        {"<r><!-- x", 7, 1, 8, false},
        {"<r><![CDATA[abc", 7, 1, 13, false},
        {"<r><!DOCTYPE x", 7, 1, 13, false},
        {"<r><!DOCTYPE x [ <!ENTITY e 'v'>", 7, 1, 13, false},
        {"<r a \"q\">", 8, 1, 9, false},            // quoted text where '=' was expected
        {"<r \"q\">", 8, 1, 7, false},
        {"<r a=>", 8, 1, 7, false},
        {"<r a", 8, 1, 5, false},                    // the text ends inside a tag
        {"<r>AT&T</r>", 12, 1, 10, false},
        {"<r a='&x;'/>", 12, 1, 11, false},
        {"<r>&#300;</r>", 13, 1, 12, false},
        {"<r>\xC3\xA9", 1, 1, 5, true},              // one column for a two-byte character
    };
    for (const Case& c : cases) {
        xml_results r;
        xml_node n = xml_parse_string(c.text, nullptr, &r);
        EXPECT_EQ(r.error, c.error) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_EQ(r.column, c.column) << c.text;
        EXPECT_EQ(!n.is_empty(), c.tree_kept) << c.text;
    }
    xml_results r;
    EXPECT_TRUE(xml_parse_string(nullptr, "PMML", &r).is_empty());
    EXPECT_EQ(r.error, 9);
    EXPECT_EQ(r.line, 0);
}

TEST_F(XmlParser, MismatchedEndTagClosesBothElements) {
    xml_results r;
    xml_node root = xml_parse_string("<o><i></o><after/>", nullptr, &r);
    EXPECT_EQ(r.error, 1);
    EXPECT_EQ(r.column, 11);
    ASSERT_EQ(root.data()->child_count(), 2);  // <after/> follows <o> in the root
    xml_node outer = xml_child_by_index(root, 0);
    EXPECT_EQ(*outer.data()->name, "o");
    EXPECT_EQ(xml_child_count(outer, "i"), 1);
    EXPECT_EQ(*xml_child_by_index(root, 1).data()->name, "after");
}

TEST_F(XmlParser, CharacterDataEntitiesAndSections) {
    struct Case {
        const char* content;
        const char* text;
    } cases[] = {
        {"x &AMP; y", "x & y"},
        {"&lt;&gt;&quot;&apos;&Amp;", "<>\"'&"},
        {"&#x41;&#X4a;&#66;", "AJB"},
        {"&#233;", "\xE9"},  // one byte, not its UTF-8 form
        {"  padded\t\n", "padded"},
        {"x <!-- note --> y", "xy"},
    };
    for (const Case& c : cases) {
        std::string doc = std::string("<r>") + c.content + "</r>";
        xml_results r;
        xml_node n = xml_parse_string(doc.c_str(), nullptr, &r);
        ASSERT_EQ(r.error, 0) << doc;
        ASSERT_EQ(n.data()->text_count(), 1) << doc;
        EXPECT_EQ(n.data()->texts[0], c.text) << doc;
        EXPECT_EQ(n.data()->clear_count(), 0) << doc;
    }

    xml_node empty_comment = xml_parse_string("<r>x<!---->y<![CDATA[]]></r>", nullptr, nullptr);
    EXPECT_EQ(empty_comment.data()->texts, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(empty_comment.data()->clear_count(), 0);

    // Joins over comments keep the order list in step: child, text "ab", the CDATA, text "ce".
    xml_node joined = xml_parse_string("<r><k/>a<!--c-->b<![CDATA[z]]>c<!--d-->e</r>", nullptr, nullptr);
    EXPECT_EQ(joined.data()->texts, (std::vector<std::string>{"ab", "ce"}));
    ASSERT_EQ(joined.data()->clear_count(), 1);
    EXPECT_EQ(joined.data()->clears[0].value, "z");
    EXPECT_EQ(joined.data()->order, (std::vector<int32_t>{0 * 4 + 0, 0 * 4 + 2, 0 * 4 + 3, 1 * 4 + 2}));

    xml_node cdata = xml_parse_string("<r><![CDATA[ a < b &amp; ]]><PRE> <x> </PRE></r>", nullptr, nullptr);
    ASSERT_EQ(cdata.data()->clear_count(), 2);
    EXPECT_EQ(cdata.data()->clears[0].value, " a < b &amp; ");
    EXPECT_STREQ(cdata.data()->clears[0].open_marker, "<![CDATA[");
    EXPECT_EQ(cdata.data()->clears[1].value, " <x> ");
    EXPECT_STREQ(cdata.data()->clears[1].close_marker, "</PRE>");
    EXPECT_EQ(cdata.data()->child_count(), 0);
}

TEST_F(XmlParser, AttributeForms) {
    xml_node n = xml_parse_string("<r a b=\"1\" c=2 d='x y' e=\"&lt;\" f=3/>", nullptr, nullptr);
    ASSERT_FALSE(n.is_empty());
    EXPECT_FALSE(xml_attribute_value(n, "a").has_value());
    EXPECT_EQ(attr(n, "b"), "1");
    EXPECT_EQ(attr(n, "c"), "2");
    EXPECT_EQ(attr(n, "d"), "x y");
    EXPECT_EQ(attr(n, "e"), "<");
    EXPECT_EQ(attr(n, "f"), "3");  // an unquoted value ends before "/>"
    EXPECT_EQ(n.data()->attribute_count(), 6);
}

TEST_F(XmlParser, DeclarationQuirks) {
    // Nested two levels down, "?>" closes the declaration; at the top it never does.
    xml_node a = xml_parse_string("<a><b><?pi x=\"1\"?><c/></b></a>", nullptr, nullptr);
    xml_node b = xml_child_by_name(a, "b");
    EXPECT_EQ(b.data()->child_count(), 2);
    xml_node pi = xml_child_by_index(b, 0);
    EXPECT_TRUE(pi.data()->is_declaration);
    EXPECT_EQ(pi.data()->child_count(), 0);
    EXPECT_EQ(pi.data()->attribute_count(), 1);

    xml_node top = xml_parse_string("<?xml version=1.0?><r/>", nullptr, nullptr);
    EXPECT_EQ(attr(top, "version"), "1.0");  // the '?' ending an unquoted value is dropped
    EXPECT_EQ(xml_child_count(top, "r"), 1);

    // A lower-case doctype is an element that is never closed.
    xml_results r;
    xml_node doctype = xml_parse_string("<!doctype html>\n<r/>", nullptr, &r);
    EXPECT_EQ(r.error, 1);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.column, 5);
    EXPECT_EQ(*doctype.data()->name, "!doctype");
    EXPECT_EQ(xml_child_count(doctype, "r"), 1);
}

TEST_F(XmlParser, DoctypeIsCopiedAndExternalEntitiesAreNeverResolved) {
    const char* with_subset = "<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>plain</r>";
    xml_results r;
    xml_node root = xml_parse_string(with_subset, "r", &r);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(root.data()->texts[0], "plain");
    xml_node whole = xml_parse_string(with_subset, nullptr, &r);
    ASSERT_EQ(whole.data()->clear_count(), 1);
    EXPECT_EQ(whole.data()->clears[0].value, " r [<!ENTITY x SYSTEM \"file:///etc/passwd\">");
    EXPECT_STREQ(whole.data()->clears[0].close_marker, "]>");

    xml_node refused = xml_parse_string("<!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>", "r", &r);
    EXPECT_TRUE(refused.is_empty());
    EXPECT_EQ(r.error, 12);
}

std::string nested(int depth, bool closed) {
    std::string doc;
    for (int i = 0; i < depth; ++i) doc += "<a>";
    if (closed)
        for (int i = 0; i < depth; ++i) doc += "</a>";
    return doc;
}

TEST_F(XmlParser, DeepNestingFailsCleanly) {
    xml_results r;
    for (bool closed : {false, true}) {
        std::string deep = nested(10000, closed);
        EXPECT_TRUE(xml_parse_string(deep.c_str(), "a", &r).is_empty());
        EXPECT_EQ(r.error, 21);
        EXPECT_EQ(r.line, 1);
        EXPECT_EQ(r.column, 3 * xml_max_depth + 3);  // just after the name of the first tag too deep
    }
    std::string limit = nested(xml_max_depth, true);
    EXPECT_FALSE(xml_parse_string(limit.c_str(), "a", &r).is_empty());
    EXPECT_EQ(r.error, 0);
}

TEST_F(XmlParser, EncodingSettingDecidesCharacters) {
    EXPECT_TRUE(xml_set_encoding(0));
    EXPECT_TRUE(xml_set_encoding(7));
    EXPECT_EQ(xml_current_encoding(), xml_encoding_utf8);
    EXPECT_FALSE(xml_set_encoding(xml_encoding_single_byte));
    EXPECT_EQ(xml_current_encoding(), xml_encoding_single_byte);

    xml_results r;
    xml_parse_string("<r>\xC3\xA9", nullptr, &r);
    EXPECT_EQ(r.column, 6);  // two single-byte characters

    // A Shift-JIS character whose second byte is '@' steps as one character.
    xml_set_encoding(xml_encoding_shift_jis);
    xml_parse_string("<r>\x81@", nullptr, &r);
    EXPECT_EQ(r.column, 5);

    // A lead byte at the very end never carries a scan past the terminator.
    xml_set_encoding(xml_encoding_utf8);
    xml_node n = xml_parse_string("<r a=\xF0", nullptr, &r);
    EXPECT_EQ(r.error, 8);
    EXPECT_EQ(r.column, 7);
}

// Damaged documents under every encoding: the parser must end with a known code and, under
// the sanitizers, never read outside the text.
TEST_F(XmlParser, DamagedDocumentsEndWithAKnownCode) {
    std::mt19937 random(12345);
    const std::string pmml = k_pmml;
    const std::string alphabet = "<>/?=!-[]&#;'\" \n\x81\xC3\xE0\xF0\xFF";
    for (int encoding = xml_encoding_utf8; encoding <= xml_encoding_gbk; ++encoding) {
        xml_set_encoding(encoding);
        for (int trial = 0; trial < 300; ++trial) {
            std::string doc = pmml.substr(0, random() % (pmml.size() + 1));
            for (int edits = random() % 6; edits > 0 && !doc.empty(); --edits)
                doc[random() % doc.size()] = alphabet[random() % alphabet.size()];
            xml_results r;
            xml_parse_string(doc.c_str(), trial % 2 ? "PMML" : nullptr, &r);
            EXPECT_TRUE((r.error >= 0 && r.error <= 8) || (r.error >= 11 && r.error <= 13)) << r.error;
            EXPECT_GE(r.line, 0);
        }
    }
}

}  // namespace
