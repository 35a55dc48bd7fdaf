/*
 * Hands each log line to one replaceable sink, with the stderr writer standing in for an empty
 * one.
 */
#include "engine/Log.hpp"

#include <cstdio>

namespace engine {

namespace {
void writeToStderr(Log::Level level, std::string_view text) {
    // A string_view need not end in a zero byte, so its length bounds the print.
    std::fprintf(stderr, "%s %.*s\n", level == Log::Level::Debug ? "debug" : "error",
                 static_cast<int>(text.size()), text.data());
}
}  // namespace

Log::Log() : sink_(writeToStderr) {}

Log::Log(Sink sink) { setSink(std::move(sink)); }

void Log::write(Level level, std::string_view text) const { sink_(level, text); }

void Log::setSink(Sink sink) { sink_ = sink ? std::move(sink) : Sink(writeToStderr); }

}  // namespace engine
