// XML files of fuzzed bytes (UTF-16 ones included) opened as a model file is opened, then
// walked with every look-up the model readers use.
#include <string>

#include "core/error.h"
#include "data/xml/xml_file.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

const char* const k_names[] = {"PMML", "DataDictionary", "DataField", "Value", "NumericPredictor",
                               "RegressionTable", "name", "value", "x", ""};
constexpr std::size_t k_name_count = sizeof k_names / sizeof k_names[0];

void walk(const xml_node& node, fuzz_bytes& in, int depth) {
    if (node.is_empty()) return;
    const xml_node_data& d = *node.data();
    FUZZ_CHECK(d.order.size() == d.children.size() + d.texts.size() + d.clears.size());
    const char* name = k_names[in.pick(k_name_count)];
    const int32_t count = xml_child_count(node, name);
    FUZZ_CHECK(count >= 0 && count <= d.child_count());
    int32_t cursor = 0;
    for (int32_t i = 0; i < count; ++i) FUZZ_CHECK(!xml_child_by_name(node, name, &cursor).is_empty());
    FUZZ_CHECK(xml_child_by_name(node, name, &cursor).is_empty());
    xml_nth_numeric_predictor(node, static_cast<int32_t>(in.byte()) - 2);
    xml_child_by_index(node, d.child_count());
    xml_child_by_index(node, -1);
    xml_attribute_value(node, k_names[in.pick(k_name_count)]);
    if (!d.attributes.empty()) {
        const xml_attribute& a = d.attributes.front();
        FUZZ_CHECK(xml_attribute_value(node, a.name.c_str()) == a.value);
    }
    for (int32_t i = 0; i < d.child_count(); ++i) {
        xml_node child = xml_child_by_index(node, i);
        FUZZ_CHECK(child == d.children[static_cast<std::size_t>(i)]);
        FUZZ_CHECK(child.data()->parent == &d);
        if (depth < xml_max_depth) walk(child, in, depth + 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static scratch_folder folder;
    fuzz_bytes in(data, size);
    // The encoding setting is process-wide and a file whose first bytes give no guess keeps
    // the one before it: each input chooses it, so that every input replays alone.
    xml_set_encoding(static_cast<int32_t>(xml_encoding_utf8 + in.pick(xml_encoding_gbk)));
    const std::string first_tag = k_names[in.pick(k_name_count)];
    const std::string choices = in.text(16);
    const std::string path = folder.write("model.xml", std::string(in.rest()));
    xml_node top;
    try {
        top = xml_open_file(path, first_tag);
    } catch (const velquor::error& e) {
        FUZZ_CHECK(e.message().rfind("XML Parsing error inside file '", 0) == 0);
        return 0;
    }
    fuzz_bytes pick(reinterpret_cast<const std::uint8_t*>(choices.data()), choices.size());
    // What the file gives is a root: a record the caller alone holds.
    FUZZ_CHECK(!top.is_empty() && top.data()->parent == nullptr && top.data()->references == 1);
    walk(top, pick, 0);
    return 0;
}
