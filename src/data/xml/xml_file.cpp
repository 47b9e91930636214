/*
 * Loads an XML file whole into memory and hands it to xml_parse_string. Files that test as UTF-16
 * are first converted under the multi-byte setting, and a UTF-8 byte-order mark is skipped.
 * xml_open_file first guesses the encoding from up to 200 leading bytes. That guess sets the
 * process-wide setting, which the conversion and the parser's character stepping then use; any
 * nonzero result code is turned into a thrown error.
 */
#include "data/xml/xml_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/error.h"
#include "data/xml/unicode_text.h"
#include "core/file_names.h"

namespace velquor {

namespace {

constexpr std::size_t k_sample_max = 200;
constexpr std::size_t k_sample_min = 25;

struct file_closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

// Opens a regular file for binary reading (a folder does not count as a file).
file_ptr open_binary(const std::string& name) {
    file_ptr f(open_file(name, "rb"));
    struct stat info;
    // The handle is dropped when fstat fails or the path is not a regular file, so a folder looks
    // like a file that could not be opened.
    if (f && (fstat(fileno(f.get()), &info) != 0 || !S_ISREG(info.st_mode))) f.reset();
    return f;
}

// The whole file followed by four zero bytes; false when it cannot be read. Reads until the
// end rather than trusting the size, which only sets the first allocation.
bool read_all(std::FILE* f, std::vector<unsigned char>& buffer) {
    struct stat info;
    std::size_t expected = fstat(fileno(f), &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    // Four zero bytes always follow the data: they end the parse text and give the UTF-16 scan a
    // zero unit whatever the byte count.
    buffer.assign(expected + 4, 0);
    std::size_t used = 0;
    for (;;) {
        // When no byte of room is left, the buffer grows by half plus 4096, so a file longer than
        // its reported size is still read whole. Example: a 10-byte file gets 14 bytes; after 10
        // are read only the 4 reserve bytes remain, the buffer grows to 4117, and the next read
        // returns 0 and ends the loop.
        if (buffer.size() - used < 4 + 1) buffer.resize(buffer.size() + buffer.size() / 2 + 4096, 0);
        std::size_t room = buffer.size() - used - 4;
        std::size_t got = std::fread(buffer.data() + used, 1, room, f);
        used += got;
        if (got < room) break;
    }
    // A short read ends the loop at end of file; only a stream error makes the read fail.
    if (std::ferror(f)) return false;
    buffer.resize(used + 4);
    std::fill(buffer.end() - 4, buffer.end(), 0);
    return true;
}

void guess_encoding_from(const std::string& file_name) {
    file_ptr f = open_binary(file_name);
    if (!f) return;
    unsigned char sample[k_sample_max];
    std::size_t got = std::fread(sample, 1, sizeof sample, f.get());
    // Fewer than 25 bytes gives undetermined, which xml_set_encoding rejects, leaving the setting
    // unchanged.
    xml_set_encoding(got >= k_sample_min ? xml_guess_encoding(sample, got) : xml_encoding_undetermined);
}

}  // namespace

std::optional<std::string> xml_wide_to_multibyte(const unsigned char* utf16le) {
    std::u16string units;
    // Pairs are read low byte first; the trailing zero bytes from read_all give the loop a zero
    // unit to stop at.
    for (const unsigned char* p = utf16le; p[0] != 0 || p[1] != 0; p += 2)
        units.push_back(static_cast<char16_t>(p[0] | (p[1] << 8)));
    const unsigned code_page = xml_current_encoding() == xml_encoding_utf8 ? k_code_page_utf8 : k_code_page_ansi;
    std::string out;
    if (!wide_char_to_multi_byte(code_page, units.data(), units.size(), out)) return std::nullopt;
    return out;
}

xml_node xml_parse_file(const std::string& file_name, const char* first_tag, xml_results* results) {
    xml_results local;
    xml_results& r = results ? *results : local;
    // The results are reset so that fields from an earlier call do not carry into this one.
    r = xml_results{};
    file_ptr f = open_binary(file_name);
    std::vector<unsigned char> buffer;
    if (!f || !read_all(f.get(), buffer)) {
        r.error = xml_error_file_not_found;
        return xml_node();
    }
    f.reset();
    const std::size_t size = buffer.size() - 4;
    if (size == 0) {
        r.error = xml_error_no_data;
        return xml_node();
    }
    const unsigned char* data = buffer.data();
    if (is_text_unicode(data, size)) {
        // An FF FE mark is skipped; without one, conversion starts at the first unit.
        const std::size_t mark = (data[0] == 0xFF && data[1] == 0xFE) ? 2 : 0;
        std::optional<std::string> text = xml_wide_to_multibyte(data + mark);
        if (!text) {
            r.error = xml_error_wide_conversion;
            return xml_node();
        }
        // The raw bytes are freed before the converted copy is parsed.
        std::vector<unsigned char>().swap(buffer);
        return xml_parse_string(text->c_str(), first_tag, &r);
    }
    const std::size_t mark = (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) ? 3 : 0;
    return xml_parse_string(reinterpret_cast<const char*>(data + mark), first_tag, &r);
}

std::string xml_failure_message(const std::string& file_name, const std::string& first_tag,
                                const xml_results& results) {
    std::string message = "XML Parsing error inside file '";
    message += file_name;
    message += "'. ";
    message += xml_error_text(results.error);
    message += ". At line " + std::to_string(results.line) + ", column " + std::to_string(results.column) + ". ";
    if (results.error == xml_error_first_tag_not_found) message += "First Tag should be '" + first_tag + "'.\n";
    return message;
}

xml_node xml_open_file(const std::string& file_name, const std::string& first_tag) {
    guess_encoding_from(file_name);
    xml_results results;
    xml_node node = xml_parse_file(file_name, first_tag.c_str(), &results);
    if (results.error != xml_no_error) {
        // The partial tree is released before the error is thrown.
        node.release();
        throw velquor::error(xml_failure_message(file_name, first_tag, results));
    }
    return node;
}

}  // namespace velquor
