/*
 * Exercises starting a Java VM: failure gives null and a problem text beginning with the reason,
 * while a later start in the same process gives back the VM already running.
 */
#include <gtest/gtest.h>

#include "JvmFixture.hpp"

namespace {

TEST(JavaVmLauncher, WithoutAJavaVmLibraryThereIsNoVmAndItSaysWhy) {
    struct Case {
        std::vector<std::filesystem::path> libraries;
        std::string problemStart;
    };
    const Case cases[] = {
        {{}, "no Java VM found"},
        {{"/nonexistent/libjvm.so"}, "no Java VM found (/nonexistent/libjvm.so: cannot open shared object file"},
        {{"libc.so.6"}, "libc.so.6 is no Java VM library"},
    };
    for (const Case& c : cases) {
        std::string problem;
        EXPECT_EQ(host::JavaVmLauncher::start({c.libraries, "", {}}, problem), nullptr);
        EXPECT_TRUE(problem.starts_with(c.problemStart)) << problem;
    }
}

TEST(JavaVmLauncher, AProcessKeepsItsOneVm) {
    JavaVM& first = jvmtest::testVm();
    std::string problem;
    // These settings differ from the running VM's on purpose; the first VM must come back all the
    // same.
    host::JavaVmSettings other{host::JavaVmLauncher::usualLibraries(), "/elsewhere.jar", {"-Dother=1"}};
    EXPECT_EQ(host::JavaVmLauncher::start(other, problem), &first) << problem;
}

}  // namespace
