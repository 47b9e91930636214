// An add-in loaded once for a test program and closed (xlAutoClose) before the program ends,
// as a GoogleTest environment: the program's tests call through `addin()`.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/addin.h"

class loaded_addin : public testing::Environment {
public:
    explicit loaded_addin(std::string file) : file_(std::move(file)) {}
    void SetUp() override {
        addin_ = std::make_unique<velquor::host::AddIn>(file_);
        ASSERT_TRUE(addin_->open());
    }
    void TearDown() override { addin_.reset(); }
    velquor::host::AddIn& addin() { return *addin_; }

    // Registers the environment; the pointer stays valid for the program's run.
    static loaded_addin* add(std::string file) {
        return static_cast<loaded_addin*>(testing::AddGlobalTestEnvironment(new loaded_addin(std::move(file))));
    }

private:
    std::string file_;
    std::unique_ptr<velquor::host::AddIn> addin_;
};
