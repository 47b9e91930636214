#include "model_handles.h"

namespace velquor {

namespace {
// Numbers start at 1 and only grow; 64 bits never wrap in a process's life.
std::uint64_t next_handle_number() {
    static std::uint64_t last = 0;
    return ++last;
}
}  // namespace

base_handle_c::base_handle_c(base_c* body, bool no_delete)
    : m_body(body), m_reference_count(new shared_count{1, next_handle_number()}), m_no_delete(no_delete) {}

base_handle_c::base_handle_c(const base_handle_c& other)
    : base_c(), m_body(other.m_body), m_reference_count(other.m_reference_count), m_no_delete(other.m_no_delete) {
    ++m_reference_count->count;
}

base_handle_c::~base_handle_c() { release(); }

void base_handle_c::release() {
    if (--m_reference_count->count != 0) return;
    if (!m_no_delete) delete m_body;
    delete m_reference_count;
}

base_handle_c& base_handle_c::operator=(const base_handle_c& other) {
    // The same object (or both empty): the counts stay as they are.
    if (m_body == other.m_body) return *this;
    // Take the other's share first: releasing this object may destroy the other handle (when
    // this object owns it).
    base_c* body = other.m_body;
    shared_count* count = other.m_reference_count;
    bool no_delete = other.m_no_delete;
    ++count->count;
    release();
    m_body = body;
    m_reference_count = count;
    m_no_delete = no_delete;
    return *this;
}

}  // namespace velquor
