/*
 * Checks the per-type model caches. Each cache holds handles in most-recently-used order up to its
 * capacity, and gives each stored model a text key made of its type name and handle number.
 * Looking a key up gives the handle back or fails with a rebuild message. Eviction drops only the
 * cache's own reference. The test model types are declared inside velquor, so the cache macros
 * define their conversions there, and the deletion counters show when a model is actually freed.
 */
#include "addin/model_cache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "range_builder.h"

using namespace velquor;

namespace {
// Records its id on deletion, so tests can tell exactly which models were freed, for instance by
// eviction.
struct tracked : base_c {
    static std::multiset<int> deleted;
    int id;
    explicit tracked(int i) : id(i) {}
    ~tracked() override { deleted.insert(id); }
};
std::multiset<int> tracked::deleted;
}  // namespace

// Test model types, added the way a model subsystem adds its own.
namespace velquor {
struct linearRegModel : tracked {
    using tracked::tracked;
};
struct svmModel : tracked {
    using tracked::tracked;
};
// Says on the error stream when it is deleted, so a child process can show it at its exit.
struct qdaModel : base_c {
    // Writes to stderr when deleted, which the exit test below matches.
    ~qdaModel() override { std::fputs("qdaModel deleted\n", stderr); }
};
VELQUOR_DECLARE_MODEL_CACHE(linearRegModel)
VELQUOR_DECLARE_MODEL_CACHE(svmModel)
VELQUOR_DECLARE_MODEL_CACHE(qdaModel)
VELQUOR_MODEL_CACHE(linearRegModel)
VELQUOR_MODEL_CACHE(svmModel)
VELQUOR_MODEL_CACHE(qdaModel)
}  // namespace velquor

namespace {

// Copies by data and size, so the result does not depend on a terminating NUL.
std::string text_of(const string_c& s) { return std::string(s.data(), s.size()); }

// Counts deletions for tests that build their own mru_list_c.
struct probe : base_c {
    static int deleted;
    ~probe() override { ++deleted; }
};
int probe::deleted = 0;

class ModelCache : public ::testing::Test {
protected:
    // The deletion counters are process-wide statics, so each test starts them from empty.
    void SetUp() override {
        tracked::deleted.clear();
        probe::deleted = 0;
    }
};

// The linear regression cache holds 16384 models and the SVM cache 100. Exactly one listed type
// has the large capacity, and the 18 type names are distinct.
TEST_F(ModelCache, CapacitiesAndNames) {
    EXPECT_EQ(model_cache<linearRegModel>().capacity(), 16384);
    EXPECT_EQ(model_cache<svmModel>().capacity(), 100);
    EXPECT_EQ(text_of(model_cache<svmModel>().type_name()), "svmModel");
    int big = 0;
    for (const char* name : model_type_names) big += model_cache_capacity(name) == 16384;
    EXPECT_EQ(big, 1);
    EXPECT_EQ(std::set<std::string>(std::begin(model_type_names), std::end(model_type_names)).size(), 18u);
}

// A key is "svmModel->" followed by the handle number. The upper-cased key resolves to the same
// model, so the lookup ignores case.
TEST_F(ModelCache, TextFormAndRoundTrip) {
    handle_c<svmModel> h(new svmModel(1));
    std::string text = text_of(svmModelHandle_to_string(h));
    EXPECT_EQ(text, "svmModel->" + std::to_string(h.handle_number()));
    EXPECT_EQ(string_to_svmModelHandle(string_c(text.c_str()))->id, 1);
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(string_to_svmModelHandle(string_c(upper.c_str()))->id, 1);
    // A type name containing ':' is joined to the number by '>' alone ("a:b" and 7 give "a:b>7"),
    // while "lda" and 12 give "lda->12".
    EXPECT_EQ(text_of(model_handle_text("a:b", 7)), "a:b>7");
    EXPECT_EQ(text_of(model_handle_text("lda", 12)), "lda->12");
}

TEST_F(ModelCache, NotFoundTexts) {
    handle_c<svmModel> h(new svmModel(1));
    std::string text = text_of(svmModelHandle_to_string(h));
    // The number is the text after '>', so "svmModel->0" + number is the same key with a leading
    // zero.
    std::string number = text.substr(text.find('>') + 1);
    // Extra blanks, a leading zero in the number and another type's prefix must all fail, so apart
    // from case the lookup is exact.
    const std::string bad[] = {" " + text, text + " ", "svmModel->0" + number, "linearRegModel->" + number};
    for (const std::string& key : bad)
        EXPECT_EQ(failure_of([&] { string_to_svmModelHandle(string_c(key.c_str())); }),
                  "Error: could not find \"" + key + "\" for svmModel; please rebuild the model.");
    // A text of one type given to another type's cache names the other type.
    EXPECT_EQ(failure_of([&] { string_to_linearRegModelHandle(string_c(text.c_str())); }),
              "Error: could not find \"" + text + "\" for linearRegModel; please rebuild the model.");
    // With true as the second argument, an unknown key gives an empty handle instead of failing.
    EXPECT_TRUE(string_to_svmModelHandle(string_c("nothing"), true).is_empty());
}

// Insertion puts the newest key first, and finding p moves it ahead of q. Inserting r into this
// capacity-2 cache then drops the least recent entry, q.
TEST_F(ModelCache, MruOrderAndEviction) {
    mru_list_c<probe> cache(2, "probe");
    string_c p = cache.insert(handle_c<probe>(new probe));
    string_c q = cache.insert(handle_c<probe>(new probe));
    cache.find(p, false);
    EXPECT_EQ(cache.names(), (std::vector<string_c>{p, q}));
    string_c r = cache.insert(handle_c<probe>(new probe));
    EXPECT_EQ(probe::deleted, 1);  // Q fell out and nothing else held it
    EXPECT_EQ(cache.names(), (std::vector<string_c>{r, p}));
    EXPECT_TRUE(cache.find(q, true).is_empty());
    EXPECT_EQ(cache.size(), 2u);
}

// Eviction releases only the cache's reference: the held copy keeps the model alive, but its key
// no longer resolves. Dropping that copy deletes it.
TEST_F(ModelCache, EvictedModelLivesWhileHeldButNoLongerResolves) {
    mru_list_c<probe> cache(1, "probe");
    handle_c<probe> held(new probe);
    string_c first = cache.insert(held);
    cache.insert(handle_c<probe>(new probe));
    EXPECT_EQ(probe::deleted, 0);
    EXPECT_TRUE(cache.find(first, true).is_empty());
    held = handle_c<probe>();
    EXPECT_EQ(probe::deleted, 1);
}

// With capacity 1, each of the 200 inserts evicts the previous model: the first time old, then 199
// fresh ones, which gives 200 deletions. Handle numbers are not reused, so old never names a newer
// model.
TEST_F(ModelCache, StaleTextNeverNamesANewerModel) {
    mru_list_c<probe> cache(1, "probe");
    string_c old = cache.insert(handle_c<probe>(new probe));
    for (int k = 0; k < 200; ++k) {
        string_c fresh = cache.insert(handle_c<probe>(new probe));
        EXPECT_NE(fresh, old);
        EXPECT_TRUE(cache.find(old, true).is_empty());
    }
    EXPECT_EQ(probe::deleted, 200);
}

// The temporary handles leave the cache as each model's only holder, so eviction deletes it. Ids
// above 1000 must not be deleted, so only the first of ours, id 1000, fell out.
TEST_F(ModelCache, HundredAndFirstModelPushesOutTheFirst) {
    std::vector<std::string> texts;
    // The process-wide cache may hold models of earlier tests: they go first; count ours only.
    for (int k = 0; k < 101; ++k)
        texts.push_back(text_of(svmModelHandle_to_string(handle_c<svmModel>(new svmModel(1000 + k)))));
    EXPECT_EQ(tracked::deleted.count(1000), 1u);
    EXPECT_EQ(tracked::deleted.upper_bound(1000), tracked::deleted.end());
    EXPECT_EQ(failure_of([&] { string_to_svmModelHandle(string_c(texts[0].c_str())); }),
              "Error: could not find \"" + texts[0] + "\" for svmModel; please rebuild the model.");
    for (int k = 1; k < 101; ++k) EXPECT_EQ(string_to_svmModelHandle(string_c(texts[k].c_str()))->id, 1000 + k);
}

// No other test here stores a linear regression model, so 16385 inserts into 16384 slots evict
// exactly the model with id 0.
TEST_F(ModelCache, LinearRegressionKeeps16384) {
    std::vector<std::string> texts;
    for (int k = 0; k < 16385; ++k)
        texts.push_back(text_of(linearRegModelHandle_to_string(handle_c<linearRegModel>(new linearRegModel(k)))));
    EXPECT_EQ(model_cache<linearRegModel>().size(), 16384u);
    EXPECT_EQ(tracked::deleted, (std::multiset<int>{0}));
    EXPECT_TRUE(string_to_linearRegModelHandle(string_c(texts[0].c_str()), true).is_empty());
    EXPECT_EQ(string_to_linearRegModelHandle(string_c(texts[1].c_str()))->id, 1);
}

// Inserting a handle that is already cached returns its existing key, adds no entry and moves it
// to the front.
TEST_F(ModelCache, SameHandleTwiceIsOneEntry) {
    mru_list_c<probe> cache(3, "probe");
    handle_c<probe> h(new probe);
    string_c a = cache.insert(h);
    cache.insert(handle_c<probe>(new probe));
    EXPECT_EQ(cache.insert(h), a);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.names().front(), a);
}

// The caches go with the library: the process's exit handlers delete the models they alone hold.
TEST(ModelCacheDeathTest, UnloadDeletesCachedModels) {
    // The block runs in a child process: the temporary handle is released at once, leaving the
    // cache as the only holder, and std::exit runs the exit handlers that delete the cached model,
    // whose stderr line must match.
    EXPECT_EXIT(
        {
            qdaModelHandle_to_string(handle_c<qdaModel>(new qdaModel));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "qdaModel deleted");
}

}  // namespace
