// Model caches: one most-recently-used list per model type. A builder hands its model's handle
// to <Model>Handle_to_string and writes the returned text in its report; scoring functions turn
// the text back with string_to_<Model>Handle. Text: type name, "-" unless the name holds ':',
// ">", the handle's number.
//
// A model type is a class of its own (its name is the type name the handle text starts with)
// holding one record of its subsystem. A subsystem adds its type and cache without touching
// this folder:
//   // model header:  VELQUOR_DECLARE_MODEL(linearRegModel, linearRegResult)
//   // one .cpp file: VELQUOR_MODEL_CACHE(linearRegModel)
// The capacity comes from model_cache_capacity (16384 for linearRegModel, 100 for the others).
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/error.h"
#include "model_handles.h"
#include "core/string_c.h"

namespace velquor {

// The 18 model types, in the order their caches were created originally.
#define VELQUOR_MODEL_TYPES(X)                                                               \
    X(linearRegModel) X(plsRegModel) X(polyRegModel) X(logisticRegModel) X(woeXcontYbinModel) \
    X(woeXcontYcontModel) X(woeXcatYbinModel) X(woeXcatYcontModel)                           \
    X(logisticRegBoostingTreeModel) X(lsRegBoostingTreeModel) X(regressionTreeModel)         \
    X(classificationTreeModel) X(neuralNetModel) X(svmModel) X(piecewiseLinearRegModel)      \
    X(naiveBayesClassificationModel) X(ldaModel) X(qdaModel)

#define VELQUOR_MODEL_TYPE_NAME(Model) #Model,
inline constexpr const char* model_type_names[] = {VELQUOR_MODEL_TYPES(VELQUOR_MODEL_TYPE_NAME)};
#undef VELQUOR_MODEL_TYPE_NAME

// True for one of the 18 type names.
constexpr bool is_model_type_name(std::string_view type_name) {
    for (const char* name : model_type_names)
        if (type_name == name) return true;
    return false;
}

constexpr int model_cache_capacity(std::string_view type_name) {
    return type_name == "linearRegModel" ? 16384 : 100;
}

// The handle text of a number in a cache of the given type name.
string_c model_handle_text(const string_c& type_name, std::uint64_t number);
// The key under which a handle text is indexed: a to z upper-cased, as the texts compare.
std::string model_handle_key(const string_c& text);
// "Error: could not find \"<key>\" for <type>; please rebuild the model."
std::string model_not_found_message(const string_c& key, const string_c& type_name);

template <typename T>
class entry_c : public base_c {
public:
    entry_c(const handle_c<T>& handle, const string_c& type_name)
        : m_name(make_name(type_name, handle)), m_handle(handle) {}
    entry_c(const entry_c& other) = default;

    static string_c make_name(const string_c& type_name, const handle_c<T>& handle) {
        return model_handle_text(type_name, handle.handle_number());
    }
    string_c get_name() const { return m_name; }
    handle_c<T> get_handle() const { return m_handle; }

private:
    string_c m_name;
    handle_c<T> m_handle;
};

template <typename T>
class mru_list_c : public base_c {
public:
    mru_list_c(int capacity, const string_c& type_name) : m_capacity(capacity), m_type_name(type_name) {}
    mru_list_c(const mru_list_c&) = delete;
    mru_list_c& operator=(const mru_list_c&) = delete;

    // Puts the handle in front and returns its text; when the list grows past its capacity the
    // back entry goes (never the new one). The same handle inserted again only moves to the front.
    string_c insert(const handle_c<T>& handle) {
        string_c name = entry_c<T>::make_name(m_type_name, handle);
        std::string key = model_handle_key(name);
        auto known = m_index.find(key);
        if (known != m_index.end()) {
            m_entries.splice(m_entries.begin(), m_entries, known->second);
            return name;
        }
        m_entries.emplace_front(handle, m_type_name);
        m_index.emplace(std::move(key), m_entries.begin());
        if (m_entries.size() > 1 && m_entries.size() > static_cast<std::size_t>(m_capacity)) evict_last();
        return name;
    }

    // The model whose whole text matches the key without regard to case, moved to the front. A
    // miss gives the empty handle when empty_on_miss, else throws model_not_found_message.
    handle_c<T> find(const string_c& key, bool empty_on_miss) {
        auto hit = m_index.find(model_handle_key(key));
        if (hit == m_index.end()) {
            if (empty_on_miss) return handle_c<T>();
            throw velquor::error(model_not_found_message(key, m_type_name));
        }
        m_entries.splice(m_entries.begin(), m_entries, hit->second);
        return hit->second->get_handle();
    }

    void evict_last() {
        if (m_entries.empty()) return;
        m_index.erase(model_handle_key(m_entries.back().get_name()));
        m_entries.pop_back();
    }

    std::size_t size() const { return m_entries.size(); }
    int capacity() const { return m_capacity; }
    const string_c& type_name() const { return m_type_name; }
    // The texts from the most recently used to the least.
    std::vector<string_c> names() const {
        std::vector<string_c> out;
        for (const auto& e : m_entries) out.push_back(e.get_name());
        return out;
    }

private:
    std::list<entry_c<T>> m_entries;
    int m_capacity;
    string_c m_type_name;
    std::unordered_map<std::string, typename std::list<entry_c<T>>::iterator> m_index;
};

// A model: one record, never changed after construction; get_result hands out copies.
template <typename Record>
class model_c : public base_c {
public:
    using record_type = Record;
    explicit model_c(Record result) : m_result(std::move(result)) {}
    Record get_result() const { return m_result; }

private:
    Record m_result;
};

// The process-wide cache of a model type; defined for each type by VELQUOR_MODEL_CACHE.
template <typename T>
mru_list_c<T>& model_cache();

// A copy of the record of the model a handle text names (the text as the scoring road passes it);
// throws the cache's "could not find" error when the model is gone.
template <typename Model>
auto record_of(const std::string& model) {
    return model_cache<Model>().find(string_c(model.c_str()), false)->get_result();
}

// Puts a new model holding a copy of the record into its type's cache and returns the handle
// text. The builder's handle goes at return; the cache's copy keeps the model alive.
template <typename Model, typename Record>
std::string cache_new_model(const Record& result) {
    const handle_c<Model> handle(new Model(result));
    return std::string(model_cache<Model>().insert(handle));
}

// In the model's header.
#define VELQUOR_DECLARE_MODEL_CACHE(Model)                                 \
    template <>                                                            \
    mru_list_c<Model>& model_cache<Model>();                               \
    string_c Model##Handle_to_string(const handle_c<Model>& handle);       \
    handle_c<Model> string_to_##Model##Handle(const string_c& key, bool empty_on_miss = false);

// The model type holding a Record, and its cache; in the model's header.
#define VELQUOR_DECLARE_MODEL(Model, Record)          \
    class Model : public model_c<Record> {            \
    public:                                           \
        using model_c::model_c;                       \
    };                                                \
    VELQUOR_DECLARE_MODEL_CACHE(Model)

// In one source file of the model's subsystem. The cache is created while the library loads
// and destroyed (deleting the models it alone holds) when it unloads.
#define VELQUOR_MODEL_CACHE(Model) VELQUOR_MODEL_CACHE_WITH_CAPACITY(Model, model_cache_capacity(#Model))

#define VELQUOR_MODEL_CACHE_WITH_CAPACITY(Model, capacity)                                        \
    static_assert(is_model_type_name(#Model), "not one of the model types");                    \
    template <>                                                                                   \
    mru_list_c<Model>& model_cache<Model>() {                                                     \
        static mru_list_c<Model> cache(capacity, #Model);                                         \
        return cache;                                                                             \
    }                                                                                             \
    namespace {                                                                                   \
    [[maybe_unused]] const bool Model##_cache_created = (model_cache<Model>(), true);            \
    }                                                                                             \
    string_c Model##Handle_to_string(const handle_c<Model>& handle) {                             \
        return model_cache<Model>().insert(handle);                                               \
    }                                                                                             \
    handle_c<Model> string_to_##Model##Handle(const string_c& key, bool empty_on_miss) {          \
        return model_cache<Model>().find(key, empty_on_miss);                                     \
    }

}  // namespace velquor
