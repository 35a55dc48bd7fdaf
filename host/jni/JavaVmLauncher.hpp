#pragma once

#include <jni.h>

#include <filesystem>
#include <string>
#include <vector>

namespace host {

struct JavaVmSettings {
    std::vector<std::filesystem::path> libraries;  // libjvm candidates, tried in order
    std::string classPath;  // as Java writes it: jars and folders joined by ":"
    std::vector<std::string> options;  // further VM options, e.g. "-Xrs" or "-Dname=value"
};

/// Starts a desktop's Java VM through the invocation API. libjvm is loaded when asked for, not
/// linked, so the game still starts on a machine without Java. A phone's VM comes from the
/// platform instead: the host bridge takes a VM from anywhere.
class JavaVmLauncher {
public:
    /// The process's VM: the one already running (a process can hold only one, ever; its class
    /// path stays as it was), else a new one. Null, with `problem` saying why, when none can be had.
    /// The VM, and the library, stay for the life of the process.
    static JavaVM* start(const JavaVmSettings& settings, std::string& problem);

    /// Where libjvm usually is: only $VELOSTRA_LIBJVM when that is set; else where the build found
    /// it, under $JAVA_HOME, and wherever the dynamic loader looks.
    static std::vector<std::filesystem::path> usualLibraries();
};

}  // namespace host
