#pragma once
// A test on a fresh in-memory settings store, with the log captured from a clean start and kept off the
// terminal.

#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/storage/SettingsStore.h"

namespace rt::testing {

class InMemorySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Log::SetEchoToStderr(false);
        Log::Clear();
    }
    void TearDown() override {
        SettingsStore::SetCurrent(nullptr);
        Log::SetEchoToStderr(true);
    }
};

}  // namespace rt::testing
