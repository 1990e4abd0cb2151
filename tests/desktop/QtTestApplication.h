#pragma once
// One QApplication for the whole test binary, made when the tests start (not when they are only
// listed), drawing offscreen unless the environment chose another platform.

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace desktoptest {

class QtTestApplication : public ::testing::Environment {
public:
    static int& argc() {
        static int count = 1;
        return count;
    }
    static char** argv() {
        static char name[] = "desktop_tests";
        static char* args[] = {name, nullptr};
        return args;
    }

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = std::make_unique<QApplication>(argc(), argv());
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QApplication> app_;
};

inline const ::testing::Environment* const kQtTestApplication =
    ::testing::AddGlobalTestEnvironment(new QtTestApplication);

} // namespace desktoptest
