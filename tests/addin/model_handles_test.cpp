#include "addin/model_handles.h"

#include <gtest/gtest.h>

using namespace velquor;

namespace {

// Counts how often models of this type are deleted.
struct counted_model : base_c {
    static int deleted;
    int value = 0;
    explicit counted_model(int v = 0) : value(v) {}
    ~counted_model() override { ++deleted; }
};
int counted_model::deleted = 0;

using H = handle_c<counted_model>;

// The base's protected members, for the no-delete flag that no typed handle sets.
struct raw_handle : base_handle_c {
    raw_handle(base_c* body, bool no_delete) : base_handle_c(body, no_delete) {}
    using base_handle_c::use_count;
};

class ModelHandles : public ::testing::Test {
protected:
    void SetUp() override { counted_model::deleted = 0; }
};

TEST_F(ModelHandles, LastCopyDeletesOnce) {
    {
        H* first = new H(new counted_model(7));
        H copy(*first);
        EXPECT_EQ(copy.use_count(), 2);
        delete first;
        EXPECT_EQ(counted_model::deleted, 0);
        EXPECT_EQ(copy->value, 7);
        EXPECT_EQ(copy.use_count(), 1);
    }
    EXPECT_EQ(counted_model::deleted, 1);
}

TEST_F(ModelHandles, NoDeleteFlagKeepsObject) {
    counted_model on_stack;
    { raw_handle h(&on_stack, true); }
    EXPECT_EQ(counted_model::deleted, 0);
}

TEST_F(ModelHandles, AssignmentCounts) {
    H a(new counted_model(1));
    H a2(a);
    H b(new counted_model(2));
    // Same object: nothing changes.
    a = a2;
    a = a;
    EXPECT_EQ(a.use_count(), 2);
    // A (X, count 2) from B (Y, count 1): X keeps count 1, Y has 2.
    a = b;
    EXPECT_EQ(a2.use_count(), 1);
    EXPECT_EQ(b.use_count(), 2);
    EXPECT_EQ(a->value, 2);
    EXPECT_EQ(counted_model::deleted, 0);
    // The only handle of X from a handle of Y deletes X.
    a2 = b;
    EXPECT_EQ(counted_model::deleted, 1);
    EXPECT_EQ(b.use_count(), 3);
}

TEST_F(ModelHandles, EmptyHandle) {
    { H empty; EXPECT_TRUE(empty.is_empty()); }
    EXPECT_EQ(counted_model::deleted, 0);
    H full(new counted_model);
    EXPECT_FALSE(full.is_empty());
}

TEST_F(ModelHandles, NumbersSharedByCopiesAndNeverReused) {
    H a(new counted_model);
    H copy(a);
    EXPECT_EQ(a.handle_number(), copy.handle_number());
    std::uint64_t before = a.handle_number();
    std::uint64_t last = before;
    for (int k = 0; k < 1000; ++k) {
        H temp(new counted_model);  // created and freed at once: its storage is reused, its number is not
        EXPECT_GT(temp.handle_number(), last);
        last = temp.handle_number();
    }
}

// A model that holds a handle to the next one: assigning a list's only handle from the handle
// inside the object it holds must not read that handle after the object is gone.
struct node_model : base_c {
    static int deleted;
    int value;
    handle_c<node_model> next;
    node_model(int v, handle_c<node_model> n) : value(v), next(n) {}
    ~node_model() override { ++deleted; }
};
int node_model::deleted = 0;

TEST_F(ModelHandles, AssignFromHandleInsideReleasedObject) {
    node_model::deleted = 0;
    handle_c<node_model> head(new node_model(1, handle_c<node_model>(new node_model(2, handle_c<node_model>()))));
    head = head->next;
    EXPECT_EQ(node_model::deleted, 1);
    EXPECT_EQ(head->value, 2);
    EXPECT_EQ(head.use_count(), 1);
}

}  // namespace
