/*
 * Tests xml_node handles and the free functions on them: child lookups by name, by index and by
 * numeric-predictor position, attribute values, the order list of texts, clears and children, and
 * the reference counts that let a handle outlive its document. Names in lookups compare without
 * regard to case. The empty node is the value these lookups return on a miss, and the functions
 * accept it as input. Trees are built either with xml_parse_string or directly with
 * xml_node_create and the add functions.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/xml/xml_node.h"
#include "data/xml/xml_parser.h"

using namespace velquor;

namespace {

// Parses with default options and fails the test on any nonzero error code, so each document below
// is known to parse.
xml_node parse(const char* text) {
    xml_results r;
    xml_node node = xml_parse_string(text, nullptr, &r);
    EXPECT_EQ(r.error, 0) << text;
    return node;
}

// Reads the name through the node's record, with a marker for the empty node.
std::string name_of(const xml_node& node) { return node.is_empty() ? "<empty>" : *node.data()->name; }
std::string attr(const xml_node& node, const char* name) { return xml_attribute_value(node, name).value_or("<absent>"); }

const char* k_table =
    "<RegressionTable><NumericPredictor name='a'/><numericpredictor name='b'/><Other/>"
    "<NUMERICPREDICTOR name='c'/></RegressionTable>";

TEST(XmlNode, LookUpsIgnoreCaseAndKeepDocumentOrder) {
    xml_node table = parse(k_table);
    // All three children match despite their different cases; Other is not counted.
    EXPECT_EQ(xml_child_count(table, "numericpredictor"), 3);
    EXPECT_EQ(xml_child_count(table, "Missing"), 0);

    int32_t cursor = 0;
    std::string visited;
    // Each hit moves the cursor past the child it found, and the loop stops on the first miss.
    for (xml_node n; !(n = xml_child_by_name(table, "NumericPredictor", &cursor)).is_empty();) visited += attr(n, "name");
    // Hits at child indices 0, 1 and 3 give the names in document order.
    EXPECT_EQ(visited, "abc");
    EXPECT_EQ(cursor, 4);  // a miss leaves the cursor where the last hit put it

    // An index of -1 picks the last predictor, and other indices count predictors only, starting
    // from 0. Attribute names also compare without case.
    EXPECT_EQ(attr(xml_nth_numeric_predictor(table, -1), "name"), "c");
    EXPECT_EQ(attr(xml_nth_numeric_predictor(table, 1), "NAME"), "b");
    EXPECT_EQ(xml_nth_numeric_predictor(table, 3), xml_empty_node());

    // Index lookups count every child, so index 2 is Other; -1 and 4 are out of range.
    EXPECT_EQ(name_of(xml_child_by_index(table, 2)), "Other");
    EXPECT_EQ(xml_child_by_index(table, -1), xml_empty_node());
    EXPECT_EQ(xml_child_by_index(table, 4), xml_empty_node());
}

TEST(XmlNode, EmptyNodeAnswersEmpty) {
    const xml_node& empty = xml_empty_node();
    EXPECT_EQ(xml_child_count(empty, "a"), 0);
    EXPECT_TRUE(xml_child_by_name(empty, "a").is_empty());
    EXPECT_TRUE(xml_child_by_index(empty, 0).is_empty());
    EXPECT_TRUE(xml_nth_numeric_predictor(empty, -1).is_empty());
    EXPECT_FALSE(xml_attribute_value(empty, "a").has_value());
    // Releasing a copy of the empty node leaves that copy empty.
    xml_node copy = empty;
    xml_node_release(copy);
    EXPECT_TRUE(copy.is_empty());
}

TEST(XmlNode, AttributeWithoutValueIsAbsentLikeAMissingOne) {
    xml_node n = parse("<r flag b=\"1\"/>");
    // flag has no value, so it reads as absent even though it is counted among the two attributes.
    EXPECT_FALSE(xml_attribute_value(n, "flag").has_value());
    EXPECT_FALSE(xml_attribute_value(n, "nothere").has_value());
    EXPECT_EQ(n.data()->attribute_count(), 2);
    EXPECT_EQ(attr(n, "B"), "1");
}

TEST(XmlNode, LookUpResultOutlivesTheDocument) {
    xml_node doc = parse(k_table);
    // The looked-up handle holds its own reference, so it survives the document's release,
    // detached with no parent.
    xml_node last = xml_nth_numeric_predictor(doc, -1);
    xml_node_release(doc);
    ASSERT_FALSE(last.is_empty());
    EXPECT_EQ(last.data()->parent, nullptr);
    EXPECT_EQ(attr(last, "name"), "c");
    EXPECT_EQ(last.data()->references, 1);

    xml_node& same = last;
    last = same;  // assigning a handle to itself keeps its record
    ASSERT_FALSE(last.is_empty());
    EXPECT_EQ(last.data()->references, 1);
    // A copy adds one reference, and overwriting the copy with the empty node takes that reference
    // away.
    xml_node copy = last;
    EXPECT_EQ(last.data()->references, 2);
    copy = xml_empty_node();
    EXPECT_EQ(last.data()->references, 1);
}

TEST(XmlNode, PredictorIndexFollowsAddedChildren) {
    xml_node root = xml_node_create(nullptr, std::string("t"), false);
    xml_add_child(root, std::string("NumericPredictor"), false);
    // With only one predictor, index 1 is past the end; after a second is added it is both index 1
    // and the last.
    EXPECT_EQ(xml_nth_numeric_predictor(root, 1), xml_empty_node());
    xml_node second = xml_add_child(root, std::string("NumericPredictor"), false);
    EXPECT_EQ(xml_nth_numeric_predictor(root, 1), second);
    EXPECT_EQ(xml_nth_numeric_predictor(root, -1), second);
    // A child without a name is not added: the result is empty and the count stays at 2.
    EXPECT_TRUE(xml_add_child(root, std::nullopt, false).is_empty());
    EXPECT_EQ(root.data()->child_count(), 2);
}

TEST(XmlNode, NthPredictorMatchesTheCursorWalkOnManyChildren) {
    std::string doc = "<RegressionTable>";
    for (int i = 0; i < 1000; ++i) {
        doc += "<NumericPredictor name=\"p" + std::to_string(i) + "\"/>";
        // A CategoricalPredictor after every seventh predictor must be skipped by the index lookup
        // just as the cursor walk skips it.
        if (i % 7 == 0) doc += "<CategoricalPredictor/>";
    }
    doc += "</RegressionTable>";
    xml_node table = parse(doc.c_str());
    int32_t cursor = 0;
    for (int j = 0; j < 1000; ++j) {
        xml_node walked = xml_child_by_name(table, "NumericPredictor", &cursor);
        xml_node nth = xml_nth_numeric_predictor(table, j);
        ASSERT_EQ(nth, walked);
        ASSERT_EQ(attr(nth, "name"), "p" + std::to_string(j));
    }
    EXPECT_TRUE(xml_nth_numeric_predictor(table, 1000).is_empty());
}

TEST(XmlNode, OrderListTracksKindsAndDeletedClears) {
    xml_node n = xml_node_create(nullptr, std::string("r"), false);
    xml_add_text(n, std::string("t0"));
    xml_add_clear(n, std::string("c0"));
    xml_add_child(n, std::string("k"), false);
    xml_add_clear(n, std::string("c1"), "<!--", "-->");
    xml_add_text(n, std::nullopt);
    xml_add_attribute(n, std::string("a"), std::string("v"));
    const auto& order = n.data()->order;
    // Each entry is index * 4 + kind within its own list: kind 2 for texts, 3 for clears and 0 for
    // children. A text without a value adds nothing, and attributes do not enter the list.
    EXPECT_EQ(order, (std::vector<int32_t>{0 * 4 + 2, 0 * 4 + 3, 0 * 4 + 0, 1 * 4 + 3}));
    // A clear added without markers gets the CDATA markers.
    EXPECT_STREQ(n.data()->clears[0].open_marker, "<![CDATA[");
    EXPECT_STREQ(n.data()->clears[0].close_marker, "]]>");

    xml_delete_clear(n, 0);
    // Deleting clear 0 removes its entry and renumbers the later clears, so c1's entry drops from
    // 1 * 4 + 3 to 3.
    EXPECT_EQ(order, (std::vector<int32_t>{2, 0, 0 * 4 + 3}));
    EXPECT_EQ(n.data()->clears[0].value, "c1");

    xml_add_text(n, std::string("t1"));
    xml_add_clear(n, std::string("note"), "<!--", "-->");
    // The last entry is the note comment and a text comes before it, so the new text joins t1 and
    // the comment is removed, leaving one clear.
    EXPECT_TRUE(xml_join_text_over_comment(n, "+more"));
    EXPECT_EQ(n.data()->texts[1], "t1+more");
    EXPECT_EQ(n.data()->clear_count(), 1);
    EXPECT_FALSE(xml_join_text_over_comment(n, "x"));  // last entry is now a text
}

TEST(XmlNode, ReleasingAVeryDeepTreeDoesNotRecurse) {
    xml_node root = xml_node_create(nullptr, std::string("r"), false);
    xml_node at = root;
    // Builds a chain 100000 levels deep, replacing the handle with each new child.
    for (int i = 0; i < 100000; ++i) at = xml_add_child(at, std::string("d"), false);
    xml_node_release(at);
    // Reaching the end of the test is the check.
    xml_node_release(root);
    SUCCEED();
}

TEST(XmlNode, ErrorTexts) {
    EXPECT_STREQ(xml_error_text(0), "No error");
    EXPECT_STREQ(xml_error_text(11), "Error: First Tag not found");
    EXPECT_STREQ(xml_error_text(13), "Error: Character code above 255 is forbidden in MultiByte char mode.");
    EXPECT_STREQ(xml_error_text(20), "Error: Base64 decode output buffer is too small");
    EXPECT_STREQ(xml_error_text(21), "Error: Elements nested too deeply");
    // Codes past the table, and negative codes, both give Unknown.
    EXPECT_STREQ(xml_error_text(25), "Unknown");
    EXPECT_STREQ(xml_error_text(-1), "Unknown");
}

}  // namespace
