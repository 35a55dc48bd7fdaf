/*
 * Reads whole files under a size limit and parses JSON under a nesting limit. A file is opened,
 * checked through its descriptor and then read in chunks, with failures returned as a ReadProblem.
 * JSON text is scanned for depth before the library parses it, and both kinds of failure there are
 * thrown as std::runtime_error.
 */
#include "engine/DataFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {

namespace {

std::string systemMessage(int error) { return std::generic_category().message(error); }

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Owns an open descriptor and closes it on every way out of the reader. Copying is deleted because
// two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

// Appends until read reports the end of the file. The total is checked before each append, so
// contents never exceeds maxBytes, but after a failure it keeps the chunks already read.
std::optional<ReadProblem> readAll(int descriptor, std::size_t maxBytes, std::string& contents) {
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) return std::nullopt;
        if (count < 0) {
            // A signal interrupted the call before any data arrived, so it is tried again.
            if (errno == EINTR) continue;
            return ReadProblem{false, systemMessage(errno)};
        }
        // The file may have grown since it was measured.
        if (contents.size() + static_cast<std::size_t>(count) > maxBytes) return tooLargeToRead(maxBytes);
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

}  // namespace

ReadProblem tooLargeToRead(std::size_t maxBytes) {
    return ReadProblem{false, "larger than the " + describeSize(maxBytes) + " such a file may hold"};
}

std::optional<ReadProblem> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string& contents) {
    contents.clear();
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (descriptor.get() < 0) {
        // Saved at once, since later calls may overwrite errno.
        const int error = errno;
        // ENOTDIR counts as missing too: a component on the way is a file, so nothing can exist
        // below it.
        return ReadProblem{error == ENOENT || error == ENOTDIR, systemMessage(error)};
    }
    struct stat status {};
    // Asks about the open descriptor, not the path, so what is checked is what will be read even
    // if the path is replaced meanwhile.
    if (::fstat(descriptor.get(), &status) != 0) return ReadProblem{false, systemMessage(errno)};
    if (!S_ISREG(status.st_mode)) return ReadProblem{false, std::string(kindOf(status.st_mode)) + ", not a regular file"};
    if (static_cast<std::uintmax_t>(status.st_size) > maxBytes) return tooLargeToRead(maxBytes);
    // The size check above keeps this reservation within maxBytes.
    contents.reserve(static_cast<std::size_t>(status.st_size));
    return readAll(descriptor.get(), maxBytes, contents);
}

// Counts open brackets outside strings. With maxDepth 1, "[[1]]" reaches depth 2 at the second
// bracket and gives 1.
std::optional<std::size_t> nestingTooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++at;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return at;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closers never take the depth below zero, and bracket kinds are not matched
            // here; malformed text is left to the parser.
            --depth;
        }
    }
    return std::nullopt;
}

nlohmann::json parseJson(std::string_view text, int maxDepth) {
    // Tests whether an offset is present, not its value, so an offset of 0 still counts.
    if (const auto at = nestingTooDeepAt(text, maxDepth)) {
        throw std::runtime_error("nested deeper than " + std::to_string(maxDepth) + " arrays and objects at byte " +
                                 std::to_string(*at));
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Drop the library's "[json.exception.parse_error.101] " prefix. Not only parse errors: a
        // number beyond a double's range is an out_of_range one.
        const std::string_view message = error.what();
        const auto prefixEnd = message.find("] ");
        throw std::runtime_error(std::string(prefixEnd == message.npos ? message : message.substr(prefixEnd + 2)));
    }
}

// Uses a larger unit only for exact multiples: 2048 gives "2 KiB", 2049 gives "2049 bytes".
std::string describeSize(std::size_t bytes) {
    constexpr std::size_t mebibyte = std::size_t{1} << 20;
    constexpr std::size_t kibibyte = std::size_t{1} << 10;
    if (bytes >= mebibyte && bytes % mebibyte == 0) return std::to_string(bytes / mebibyte) + " MiB";
    if (bytes >= kibibyte && bytes % kibibyte == 0) return std::to_string(bytes / kibibyte) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace engine
