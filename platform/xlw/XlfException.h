// The kit's exceptions. The XlfException kinds stand for Excel's answers "uncalculated",
// "abort" and "stack overflow": the wrapper returns no value for them. The general exception
// derives from std::runtime_error (not from XlfException), so its text reaches the cell.
#pragma once

#include <stdexcept>
#include <string>

namespace xlw {

class XlfException {
public:
    explicit XlfException(std::string what = std::string()) : what_(std::move(what)) {}
    virtual ~XlfException() = default;
    const char* what() const noexcept { return what_.c_str(); }

private:
    std::string what_;
};

class XlfExceptionUncalculated : public XlfException {
public:
    XlfExceptionUncalculated() : XlfException("uncalculated cell") {}
};

class XlfExceptionAbort : public XlfException {
public:
    XlfExceptionAbort() : XlfException("abort") {}
};

class XlfExceptionStackOverflow : public XlfException {
public:
    XlfExceptionStackOverflow() : XlfException("stack overflow") {}
};

class XlfGeneralException : public std::runtime_error {
public:
    explicit XlfGeneralException(const std::string& what) : std::runtime_error(what) {}
};

class XlfNeverGetHere : public std::runtime_error {
public:
    explicit XlfNeverGetHere(const std::string& what) : std::runtime_error(what) {}
};

// Turns Excel's return code of a refused call into the kit's failure: the three XlfException
// kinds, or a general exception whose text is the reason, ", " and the argument's name (when
// one is given), a blank and the conversion's name. Success returns.
void ThrowOnError(int xlret, const char* argument_name, const char* conversion);

}  // namespace xlw
