/*
 * Tests xml_open_file, which reads a file, works out its encoding, parses it and returns the root
 * node when its tag matches the one asked for, throwing velquor::error otherwise. Error messages
 * are compared whole: a prefix naming the file, the error text, then the line and column. The
 * encoding setting is shared by the whole process and each opened file may change it, so the
 * fixture resets it to UTF-8 before and after every test. Other tests call xml_guess_encoding on
 * raw leading bytes and is_text_unicode on byte buffers directly.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/error.h"
#include "tests/support/scratch_folder.h"
#include "data/xml/unicode_text.h"
#include "data/xml/xml_file.h"
#include "core/text_codec.h"

using namespace velquor;

namespace fs = std::filesystem;

namespace {

// A minimal PMML regression model whose modelName holds bytes above 127, so the tests can see how
// each encoding path carries non-ASCII text.
const char* k_pmml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<PMML version=\"4.1\">\n"
    "  <RegressionModel functionName=\"regression\" modelName=\"caf\xC3\xA9\">\n"
    "    <RegressionTable intercept=\"1.5\">\n"
    "      <NumericPredictor name=\"x1\" exponent=\"1\" coefficient=\"2.5\"/>\n"
    "    </RegressionTable>\n"
    "  </RegressionModel>\n"
    "</PMML>\n";

class XmlFile : public ::testing::Test {
protected:
    // Resets the shared encoding setting so no test starts with whatever an earlier test left
    // behind.
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        xml_set_encoding(xml_encoding_utf8);
    }
    void TearDown() override { xml_set_encoding(xml_encoding_utf8); }

    std::string write(const std::string& name, const std::string& bytes) { return scratch_.write(name, bytes); }

    // The text as little-endian UTF-16, with or without the mark FF FE.
    std::string write_utf16(const std::string& name, const std::u16string& units, bool mark) {
        // Each unit is written low byte first, the little-endian order that the FF FE mark
        // announces.
        std::string bytes = mark ? "\xFF\xFE" : "";
        for (char16_t u : units) {
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>(u >> 8));
        }
        return write(name, bytes);
    }

    // The message xml_open_file throws, or "" when it returns a node.
    static std::string failure(const std::string& path, const std::string& first_tag = "PMML") {
        try {
            xml_open_file(path, first_tag);
        } catch (const velquor::error& e) {
            return e.what();
        }
        return "";
    }

    static std::string model_name(const std::string& path) {
        xml_node pmml = xml_open_file(path, "PMML");
        // A missing attribute shows up as "<absent>" in the comparison instead of as an empty
        // optional.
        return xml_attribute_value(xml_child_by_name(pmml, "RegressionModel"), "modelName").value_or("<absent>");
    }

    scratch_folder scratch_;
    const fs::path& dir_ = scratch_.path();
};

std::string prefix(const std::string& path) { return "XML Parsing error inside file '" + path + "'. "; }

TEST_F(XmlFile, MessagesForFilesThatCannotBeRead) {
    std::string missing = (dir_ / "missing.xml").string();
    EXPECT_EQ(failure(missing), prefix(missing) + "Error: File not found. At line 0, column 0. ");
    EXPECT_EQ(failure(dir_.string()), prefix(dir_.string()) + "Error: File not found. At line 0, column 0. ");

    std::string empty = write("empty.xml", "");
    // A zero-byte file opens but fails with an error of its own.
    EXPECT_EQ(failure(empty), prefix(empty) + "Error: No XML data. At line 0, column 0. ");

    // Conversion characters in a file name are only text.
    std::string odd = (dir_ / "100%s %n %d.xml").string();
    EXPECT_EQ(failure(odd), prefix(odd) + "Error: File not found. At line 0, column 0. ");
}

TEST_F(XmlFile, MessagesForParseFailures) {
    std::string other = write("other.xml", "<Top><x><PMML/></x></Top>");
    // PMML nested below another root does not count, because only the top element is compared with
    // the first tag. This message alone adds the expected tag and a line end.
    EXPECT_EQ(failure(other),
              prefix(other) + "Error: First Tag not found. At line 0, column 0. First Tag should be 'PMML'.\n");

    std::string open = write("open.xml", "<PMML>\n  <Header>\n</PMML>");
    // An open Header closed by </PMML> is reported as a warning, yet xml_open_file still fails
    // with it.
    EXPECT_EQ(failure(open), prefix(open) + "Warning: Unmatched end tag. At line 3, column 8. ");

    std::string entity = write("entity.xml", "<PMML>\n <x a='AT&T'/></PMML>");
    // An ampersand that starts no entity the parser knows is an error placed at its line and
    // column.
    EXPECT_EQ(failure(entity), prefix(entity) + "Error: Unknown character entity. At line 2, column 13. ");

    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "<PMML>";
    for (int i = 0; i < 10000; ++i) deep += "</PMML>";
    std::string deep_path = write("deep.xml", deep);
    // Each open tag is six characters long, so column 6 * xml_max_depth + 6 is the end of the tag
    // one level past the limit. Nesting 10000 levels therefore goes beyond it.
    EXPECT_EQ(failure(deep_path), prefix(deep_path) + "Error: Elements nested too deeply. At line 1, column " +
                                      std::to_string(6 * xml_max_depth + 6) + ". ");
}

TEST_F(XmlFile, ByteOrderMarkOfUtf8IsSkipped) {
    std::string plain = write("plain.xml", k_pmml);
    std::string marked = write("marked.xml", std::string("\xEF\xBB\xBF") + k_pmml);
    // The UTF-8 mark is removed before parsing, so both files give the same bytes for the model
    // name.
    EXPECT_EQ(model_name(plain), "caf\xC3\xA9");
    EXPECT_EQ(model_name(marked), "caf\xC3\xA9");

    // The mark does not count in the column of an error on the first line.
    std::string bad = "<PMML \"v\"/>";
    std::string bad_plain = write("bad_plain.xml", bad);
    std::string bad_marked = write("bad_marked.xml", "\xEF\xBB\xBF" + bad);
    EXPECT_EQ(failure(bad_plain), prefix(bad_plain) + "Error: Unexpected token found. At line 1, column 10. ");
    EXPECT_EQ(failure(bad_marked), prefix(bad_marked) + "Error: Unexpected token found. At line 1, column 10. ");
}

TEST_F(XmlFile, Utf16LittleEndianWithAndWithoutMark) {
    std::u16string units = text_codec::utf8_to_utf16(k_pmml);
    std::string with_mark = write_utf16("marked16.xml", units, true);
    std::string without_mark = write_utf16("plain16.xml", units, false);
    // The UTF-16 files are converted to UTF-8 text before parsing, with or without the mark, and
    // the setting stays UTF-8.
    EXPECT_EQ(model_name(with_mark), "caf\xC3\xA9");
    EXPECT_EQ(model_name(without_mark), "caf\xC3\xA9");
    EXPECT_EQ(xml_current_encoding(), xml_encoding_utf8);

    // Under a single-byte setting (left by an earlier file) the text converts to the ANSI page.
    xml_set_encoding(xml_encoding_single_byte);
    // Under the single-byte setting the converted name takes one byte per character, and opening a
    // UTF-16 file does not change that setting.
    EXPECT_EQ(model_name(with_mark), "caf\xE9");
    EXPECT_EQ(xml_current_encoding(), xml_encoding_single_byte);

    // Positions count in the converted text, after the mark.
    std::string bad = write_utf16("bad16.xml", u"<PMML>\n<x \"v\"/></PMML>", true);
    EXPECT_EQ(failure(bad), prefix(bad) + "Error: Unexpected token found. At line 2, column 7. ");

    std::u16string broken = u"<PMML name='";
    broken += char16_t(0xD800);
    broken += u"'/>";
    std::string unpaired = write_utf16("broken16.xml", broken, true);
    EXPECT_EQ(failure(unpaired),
              prefix(unpaired) + "Error: unable to convert between WideChar and MultiByte chars. At line 0, column 0. ");
}

TEST_F(XmlFile, EncodingGuessFromTheFirstBytes) {
    // The guess sees only the bytes passed in and their count.
    auto guess = [](const std::string& sample) {
        return xml_guess_encoding(reinterpret_cast<const unsigned char*>(sample.data()), sample.size());
    };
    const std::string head = "<?xml version=\"1.0\" encoding=";
    struct Case {
        std::string sample;
        xml_encoding expected;
    } cases[] = {
        {head + "'ISO-8859-1'?><PMML/>", xml_encoding_single_byte},
        {head + "\"windows-1252\"?><PMML/>", xml_encoding_single_byte},
        {head + "\"UTF-8\"?><PMML/>", xml_encoding_utf8},
        {head + "\" utf8\"?><PMML/>", xml_encoding_utf8},
        {head + "\"UTF-8\"?><PMML a='\xE9t\xE9'/>", xml_encoding_undetermined},  // declared, not valid
        {head + "\"Shift_JIS\"?><PMML/>", xml_encoding_single_byte},
        {head + "\"shift-jis\"?><PMML/>", xml_encoding_shift_jis},
        {head + "\"SJIS\"?><PMML/>", xml_encoding_shift_jis},
        {head + "\"gb2312\"?><PMML/>", xml_encoding_gb2312},
        {head + "\"big5\"?><PMML/>", xml_encoding_big5},
        {head + "\"gbk\"?><PMML/>", xml_encoding_gbk},
        {"<?xml version=\"1.0\"?><PMML a='\xE9t\xE9'/>", xml_encoding_single_byte},  // no declaration
        {"<?xml version=\"1.0\"?><PMML a='caf\xC3\xA9'/>", xml_encoding_utf8},
        {"\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"latin1\"?>", xml_encoding_utf8},
        {"<?xml version=\"1.0\" Encoding=\"latin1\"?><PMML/>", xml_encoding_utf8},  // the word is case-sensitive
        {"<PMML note='nothing declared here' encoding", xml_encoding_utf8},          // cut at the sample's end
        {"<PMML note='nothing declared here' encoding = ", xml_encoding_utf8},
        {std::string("<PMML note='after a zero byte'\0 encoding='GBK'", 46), xml_encoding_utf8},
        {std::string("<\0P\0M\0M\0L\0 \0e\0n\0c\0o\0d\0i\0n\0g\0=\0'\0G\0B\0K\0'\0", 40), xml_encoding_undetermined},
    };
    // The rows show that spelling matters. Shift_JIS with an underscore counts as single byte,
    // while shift-jis and SJIS select Shift JIS. A UTF-8 declaration over bytes that are not valid
    // UTF-8 is undetermined. Without a declaration, valid UTF-8 gives UTF-8 and other high bytes
    // give single byte. A UTF-8 mark outranks the declaration, scanning stops at a zero byte, and
    // text with zero bytes between its characters is undetermined.
    for (const Case& c : cases) EXPECT_EQ(guess(c.sample), c.expected) << c.sample;
}

TEST_F(XmlFile, EncodingSettingFollowsOpenedFiles) {
    std::string latin = write("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><PMML a='caf\xE9'/>");
    // An ISO-8859-1 declaration leaves the attribute's bytes as they are and switches the shared
    // setting to single byte.
    EXPECT_EQ(xml_attribute_value(xml_open_file(latin, "PMML"), "a").value_or(""), "caf\xE9");
    EXPECT_EQ(xml_current_encoding(), xml_encoding_single_byte);

    // Fewer than 25 bytes, or a false "utf-8" declaration, leave the earlier setting in force.
    std::string tiny = write("tiny.xml", "<PMML a='1'/>");
    xml_open_file(tiny, "PMML");
    EXPECT_EQ(xml_current_encoding(), xml_encoding_single_byte);
    std::string liar = write("liar.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><PMML a='caf\xE9'/>");
    // The false declaration makes the guess undetermined, and an undetermined guess keeps the
    // current setting.
    xml_open_file(liar, "PMML");
    EXPECT_EQ(xml_current_encoding(), xml_encoding_single_byte);

    std::string utf8 = write("utf8.xml", k_pmml);
    // A valid UTF-8 file switches the setting back to UTF-8.
    xml_open_file(utf8, "PMML");
    EXPECT_EQ(xml_current_encoding(), xml_encoding_utf8);
}

TEST_F(XmlFile, Utf16Test) {
    // Windows answers with its own statistical test: only a leading FF FE (in an even count of
    // bytes) and plain ASCII text are fixed there; the other rows are the stand-in's rules.
    struct Case {
        // Each row holds the bytes to test, the expected answer, and whether the row is skipped on
        // Windows.
        std::string bytes;
        bool unicode;
        bool stand_in_only;
    } cases[] = {
        {"\xFF\xFE", true, false},
        {"\xFF\xFE<\0", true, true},  // three bytes: an odd length, which Windows refuses
        {std::string("<\0P\0>\0", 6), true, true},
        {std::string("<\0P\0\xE9\x4E", 6), true, true},
        {"plain ASCII text", false, false},
        {"caf\xC3\xA9 au lait!", false, true},
        {std::string("<\0P\0\0\0>\0", 8), false, true},  // a zero unit inside the text
        {std::string("<\0P\0>", 5), false, true},
        {"<", false, true},
    };
#if defined(_WIN32)
    // Chosen at compile time so the loop can skip rows by platform.
    constexpr bool windows = true;
#else
    constexpr bool windows = false;
#endif
    for (const Case& c : cases) {
        if (!(windows && c.stand_in_only)) {
            EXPECT_EQ(is_text_unicode(c.bytes.data(), c.bytes.size()), c.unicode) << c.bytes;
        }
    }
}

}  // namespace
