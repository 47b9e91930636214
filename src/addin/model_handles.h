// Reference-counted owning handles to models. A model is deleted, through base_c's virtual
// destructor, when its last handle goes. Each family of copies carries a number from a
// counter that is never reused, so a handle text can never come to name a different model.
// The counter starts anew with each load of the add-in at a number drawn from the system's
// random source (or VELQUOR_FIRST_HANDLE, for reproducible output): a workbook keeps the
// handle texts of the session that saved it, and those must name no model of a later session.
// Counts are plain integers: Excel calls the add-in one call at a time.
#pragma once

#include <cstdint>

namespace velquor {

// The first number of a load lies in 1..k_max_first_handle_number, leaving a billion numbers
// before the handle texts outgrow a positive 32-bit number.
constexpr std::uint64_t k_max_first_handle_number = std::uint64_t(1) << 30;

// The root of every model class and of the cache machinery.
class base_c {
public:
    virtual ~base_c() = default;
};

class base_handle_c : public base_c {
protected:
    // Holds the object (which may be null) with a new shared counter at 1 and a new number.
    base_handle_c(base_c* body, bool no_delete);
    base_handle_c(const base_handle_c& other);
    ~base_handle_c() override;
    base_handle_c& operator=(const base_handle_c& other);

    bool is_empty() const { return m_body == nullptr; }
    base_c* operator->() const { return m_body; }
    const base_c& getBody() const { return *m_body; }
    base_c& getBodyVolatile() const { return *m_body; }
    // The number shared by every copy of this handle.
    std::uint64_t handle_number() const { return m_reference_count->number; }
    // The number of live handles sharing this one's counter.
    std::int32_t use_count() const { return m_reference_count->count; }

private:
    struct shared_count {
        std::int32_t count;
        std::uint64_t number;
    };
    void release();

    base_c* m_body;
    shared_count* m_reference_count;
    bool m_no_delete;
};

// The typed handle of a model of type T (T derives publicly from base_c).
template <typename T>
class handle_c : private base_handle_c {
public:
    // Owns the model; a null pointer gives the empty handle.
    explicit handle_c(T* model = nullptr) : base_handle_c(model, false) {}
    handle_c(const handle_c& other) = default;
    handle_c& operator=(const handle_c& other) = default;
    ~handle_c() override = default;

    T* operator->() { return static_cast<T*>(base_handle_c::operator->()); }
    const T* operator->() const { return static_cast<const T*>(base_handle_c::operator->()); }
    const T& getBody() const { return static_cast<const T&>(base_handle_c::getBody()); }
    T& getBodyVolatile() const { return static_cast<T&>(base_handle_c::getBodyVolatile()); }

    using base_handle_c::handle_number;
    using base_handle_c::is_empty;
    using base_handle_c::use_count;
};

}  // namespace velquor
