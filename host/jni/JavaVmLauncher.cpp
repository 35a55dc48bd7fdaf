/*
 * Loads a Java VM library at run time and obtains a VM through two functions looked up in it by
 * name. start takes the first candidate that loads, returns a VM already running in the process if
 * there is one, and otherwise creates one from the class path and options. A failure comes back as
 * null with its reason in problem.
 */
#include "host/jni/JavaVmLauncher.hpp"

#include <dlfcn.h>

#include <cstdlib>

namespace host {

namespace {

using CreatedVms = jint(JNICALL*)(JavaVM**, jsize, jsize*);
using CreateVm = jint(JNICALL*)(JavaVM**, void**, void*);

/// The first candidate that loads; null with `problem` naming each failure.
void* loadLibrary(const std::vector<std::filesystem::path>& candidates, std::filesystem::path& loaded,
                  std::string& problem) {
    std::string failures;
    for (const std::filesystem::path& candidate : candidates) {
        // RTLD_NOW resolves the library's symbols at once, so one with missing dependencies fails
        // here and the next candidate gets its turn.
        if (void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            loaded = candidate;
            return library;
        }
        // dlerror clears its message when read, so it is called once per failure; should it give
        // null, the path is reported instead.
        const char* why = dlerror();
        failures += (failures.empty() ? "" : "; ") + std::string(why ? why : candidate.c_str());
    }
    problem = "no Java VM found" + (failures.empty() ? "" : " (" + failures + ")");
    return nullptr;
}

}  // namespace

JavaVM* JavaVmLauncher::start(const JavaVmSettings& settings, std::string& problem) {
    std::filesystem::path loaded;
    void* library = loadLibrary(settings.libraries, loaded, problem);
    if (!library) return nullptr;
    const auto created = reinterpret_cast<CreatedVms>(dlsym(library, "JNI_GetCreatedJavaVMs"));
    const auto create = reinterpret_cast<CreateVm>(dlsym(library, "JNI_CreateJavaVM"));
    // A library that loads but lacks these functions ends the search: later candidates are not
    // tried.
    if (!created || !create) {
        problem = loaded.string() + " is no Java VM library";
        return nullptr;
    }
    JavaVM* vm = nullptr;
    jsize count = 0;
    // The options in settings have no effect on a VM that is already running.
    if (created(&vm, 1, &count) == JNI_OK && count > 0) return vm;

    std::vector<std::string> texts{"-Djava.class.path=" + settings.classPath};
    texts.insert(texts.end(), settings.options.begin(), settings.options.end());
    std::vector<JavaVMOption> options(texts.size());
    // The options point into the strings of texts, so texts must be complete before this loop and
    // must live until create returns.
    for (std::size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = static_cast<jint>(options.size());
    arguments.options = options.data();
    // An option the VM does not know makes the start fail instead of being skipped.
    arguments.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (const jint result = create(&vm, &env, &arguments); result != JNI_OK) {
        problem = "the Java VM of " + loaded.string() + " did not start (JNI error " + std::to_string(result) + ")";
        return nullptr;
    }
    return vm;
}

std::vector<std::filesystem::path> JavaVmLauncher::usualLibraries() {
    // A variable set to an empty string counts as not set, here and for JAVA_HOME below.
    if (const char* chosen = std::getenv("VELOSTRA_LIBJVM"); chosen && *chosen) return {chosen};
    std::vector<std::filesystem::path> candidates;
#ifdef VELOSTRA_BUILD_LIBJVM
    candidates.emplace_back(VELOSTRA_BUILD_LIBJVM);
#endif
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        candidates.push_back(std::filesystem::path(home) / "lib" / "server" / "libjvm.so");
    candidates.emplace_back("libjvm.so");
    return candidates;
}

}  // namespace host
