/*
 * Turns a recorded match into text and back. When reading, parseText runs one Parser over the
 * whole text, checks every line and keeps only where each frame begins; frame later starts a new
 * Parser at such a place to read that frame again. The parser throws Bad, which parseText turns
 * into a message with name and line. The writers each put out one piece, so the caller must keep
 * the order: header, each frame's actions before its frame line, then the end.
 */
#include "engine/replay/ReplayFile.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

constexpr std::string_view magic = "velostra-replay";

struct ActionWord {
    std::string_view word;
    ControlAction action;
};
// Serves both directions: wordOf takes the word to write from here and readAction the action to
// read. The list of known words in readAction's error message is kept separately.
constexpr ActionWord actionWords[] = {
    {"press", ControlAction::Press}, {"release", ControlAction::Release},
    {"release-away", ControlAction::ReleaseAway}, {"up", ControlAction::Up}, {"click", ControlAction::Click},
    {"call", ControlAction::Call},
};

std::string_view wordOf(ControlAction action) {
    for (const ActionWord& a : actionWords) {
        if (a.action == action) return a.word;
    }
    return "click";
}

/// Thrown inside the parser with what is wrong; the caller adds the file and line.
struct Bad {
    std::string what;
};

// Runs of spaces give no empty words, so a line of spaces gives an empty list. The words are views
// into the line's text and must not outlive it.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start < line.size()) {
        if (line[start] == ' ') {
            ++start;
            continue;
        }
        // After the last word find returns npos, which min turns into the end of the line.
        const std::size_t end = std::min(line.find(' ', start), line.size());
        out.push_back(line.substr(start, end - start));
        start = end;
    }
    return out;
}

// from_chars stops at the first character it cannot use, so the whole word must be consumed: "12x"
// stops after two characters and is refused. A value too large for the type comes back as an error
// and is refused too.
template <class Number>
Number number(std::string_view text, std::string_view what) {
    Number value{};
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || stop != text.data() + text.size() || error != std::errc{})
        throw Bad{std::string(what) + " must be a number, not \"" + std::string(text) + "\""};
    if constexpr (std::is_floating_point_v<Number>) {
        // from_chars also reads "inf" and "nan". A NaN would slip through inRange, where both
        // comparisons with it are false.
        if (!std::isfinite(value)) throw Bad{std::string(what) + " must be a finite number"};
    }
    return value;
}

float inRange(std::string_view text, std::string_view what, float low, float high) {
    const float value = number<float>(text, what);
    if (value < low || value > high)
        throw Bad{std::string(what) + " " + std::string(text) + " is outside " + std::to_string(low) + " to " +
                  std::to_string(high)};
    return value;
}

// Takes lower case only. The hash stays text and playback compares it as text, so letter case
// matters.
bool isHash(std::string_view text) {
    if (text.size() != 16) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// The count includes the keyword itself: "seed" with 2 means one value after it.
void expectKeyword(const std::vector<std::string_view>& w, std::string_view keyword, std::size_t count) {
    if (w.empty() || w[0] != keyword || w.size() != count)
        throw Bad{"expected \"" + std::string(keyword) + "\" and " + std::to_string(count - 1) + " value(s) here"};
}

/// Reads a replay's text line by line: the header, then one frame's lines at a time. Started
/// where a frame's lines begin, it reads that frame again.
class Parser {
public:
    // The line is the number of lines already read, so the first one read from here is line + 1.
    explicit Parser(std::string_view text, std::size_t offset = 0, int line = 0)
        : text_(text), offset_(offset), line_(line) {}

    // Blank lines may stand between these three, as next skips them. The version is checked before
    // the seed is read, so a replay of another version is refused for that and not for some later
    // line.
    void readHeader(Replay& replay) {
        auto w = next("the first line \"velostra-replay 1\"");
        if (w.size() != 2 || w[0] != magic) throw Bad{"not a replay: the first line is not \"velostra-replay 1\""};
        if (number<int>(w[1], "the version") != Replay::version)
            throw Bad{"replay version " + std::string(w[1]) + " is not one this game reads (it reads " +
                      std::to_string(Replay::version) + ")"};
        w = next("the seed");
        expectKeyword(w, "seed", 2);
        replay.seed = number<std::uint64_t>(w[1], "the seed");
        w = next("the scene");
        expectKeyword(w, "scene", 2);
        replay.scene = number<int>(w[1], "the scene");
        if (replay.scene < 0 || replay.scene > Replay::maxScene) throw Bad{"the scene " + std::string(w[1]) + " is out of range"};
    }

    /// The next frame's control lines and frame line into `frame`; false at the end line, which
    /// must count `framesBefore` frames and have nothing but blank lines after it.
    bool readFrame(ReplayFrame& frame, std::size_t framesBefore) {
        // The caller passes the same frame again and again; clearing drops the last frame's
        // entries.
        frame.actions.clear();
        frame.keys.clear();
        for (;;) {
            // next returns at least one word, so w[0] exists.
            const auto w = next("\"end FRAMES\" (the replay is cut short)");
            if (w[0] == "end") {
                readEnd(w, frame, framesBefore);
                return false;
            }
            if (w[0] == "frame") {
                // framesBefore leaves out the frame at hand: with 999,999 before it the millionth
                // is still read, and the one after is refused.
                if (framesBefore >= Replay::maxFrames)
                    throw Bad{"more than " + std::to_string(Replay::maxFrames) + " frames"};
                readFrameLine(w, frame);
                return true;
            }
            frame.actions.push_back(readAction(w));
            // Tested after the push, so 64 control lines pass and the 65th is refused.
            if (frame.actions.size() > Replay::maxActionsPerFrame)
                throw Bad{"more than " + std::to_string(Replay::maxActionsPerFrame) + " control lines before one frame"};
        }
    }

    std::size_t offset() const { return offset_; }
    int line() const { return line_; }

private:
    void readEnd(const std::vector<std::string_view>& w, const ReplayFrame& frame, std::size_t framesBefore) {
        expectKeyword(w, "end", 2);
        // Control lines belong to the frame line after them, and here none follows.
        if (!frame.actions.empty()) throw Bad{"control lines after the last frame"};
        if (number<std::size_t>(w[1], "the frame count") != framesBefore)
            throw Bad{"the replay says " + std::string(w[1]) + " frames but has " + std::to_string(framesBefore)};
        // Uses nextLine because running out of text is the proper end here, while next would
        // throw.
        for (std::string_view rest; nextLine(rest);) {
            if (!words(rest).empty()) throw Bad{"lines after \"end\""};
        }
    }

    // The path is cut from the raw line, since the split words have lost its spacing. In "press
    // Menu/Play Button" the word is found at 0 and is 5 long, so the path starts at 6. Words are
    // compared whole, so "release" does not match "release-away".
    ReplayAction readAction(const std::vector<std::string_view>& w) {
        for (const ActionWord& a : actionWords) {
            if (w[0] != a.word) continue;
            // The path is the rest of the line, spaces and all.
            const std::size_t at = lineText_.find(a.word) + a.word.size() + 1;
            if (w.size() < 2 || at >= lineText_.size()) throw Bad{"\"" + std::string(a.word) + "\" needs the control's path"};
            // The player splits this text at its first space, so exactly a class and a method must
            // follow.
            if (a.action == ControlAction::Call && w.size() != 3) throw Bad{"usage: call CLASS METHOD"};
            return {a.action, std::string(lineText_.substr(at)), line_};
        }
        throw Bad{"unknown line \"" + std::string(w[0]) + "\" (known: press, release, release-away, up, click, call, frame, end)"};
    }

    void readFrameLine(const std::vector<std::string_view>& w, ReplayFrame& frame) {
        if (w.size() < 6) throw Bad{"usage: frame SECONDS STEER THROTTLE BRAKE HASH [KEY...]"};
        frame.line = line_;
        frame.seconds = number<float>(w[1], "the frame time");
        if (!(frame.seconds > 0 && frame.seconds <= Replay::maxFrameSeconds))
            throw Bad{"the frame time " + std::string(w[1]) + " is not above 0 and at most " +
                      std::to_string(static_cast<int>(Replay::maxFrameSeconds)) + " s"};
        frame.steer = inRange(w[2], "the steering", -1, 1);
        frame.throttle = inRange(w[3], "the throttle", 0, 1);
        frame.brake = inRange(w[4], "the brake", 0, 1);
        if (!isHash(w[5])) throw Bad{"the state hash \"" + std::string(w[5]) + "\" is not 16 hex digits"};
        frame.stateHash.assign(w[5]);
        // There are at least 6 words by now, so the subtraction cannot wrap below zero.
        if (w.size() - 6 > Replay::maxKeysPerFrame)
            throw Bad{"more than " + std::to_string(Replay::maxKeysPerFrame) + " keys in one frame"};
        for (std::size_t i = 6; i < w.size(); ++i) {
            if (w[i].size() > Replay::maxKeyBytes) throw Bad{"a key name longer than " + std::to_string(Replay::maxKeyBytes) + " bytes"};
            frame.keys.emplace_back(w[i]);
        }
    }

    /// The next line without its line break; false at the end of the text.
    bool nextLine(std::string_view& line) {
        if (offset_ >= text_.size()) return false;
        const std::size_t end = std::min(text_.find('\n', offset_), text_.size());
        line = text_.substr(offset_, end - offset_);
        // Steps over the line break. After a last line without one the offset is one past the
        // size, which the test at the top also takes as the end.
        offset_ = end + 1;
        ++line_;
        return true;
    }

    // Skips blank lines and leaves the raw line in lineText_ for readAction. The words returned
    // point into the replay's text, so reading another line does not spoil them.
    std::vector<std::string_view> next(const std::string& wanted) {
        for (;;) {
            if (!nextLine(lineText_)) throw Bad{"the file ends where " + wanted + " should be"};
            if (lineText_.size() > Replay::maxLineBytes)
                throw Bad{"the line is longer than " + std::to_string(Replay::maxLineBytes) + " bytes"};
            // Drops the carriage return of a Windows line ending; the check below would refuse it
            // as a control character.
            if (!lineText_.empty() && lineText_.back() == '\r') lineText_.remove_suffix(1);
            for (const char c : lineText_) {
                // Without the cast, bytes of UTF-8 names from 0x80 up would be negative where char
                // is signed, and so be refused.
                if (static_cast<unsigned char>(c) < 0x20) throw Bad{"a control character in the line"};
            }
            auto w = words(lineText_);
            if (!w.empty()) return w;
        }
    }

    std::string_view text_;
    std::size_t offset_;
    int line_;
    std::string_view lineText_;
};

}  // namespace

std::optional<Replay> Replay::parseText(std::string text, const std::string& name, std::string& problem) {
    if (text.size() > maxFileBytes) {
        problem = name + ":0: the replay has more than the " + std::to_string(maxFileBytes) + " bytes a replay may have";
        return std::nullopt;
    }
    Replay replay;
    Parser parser(text);
    try {
        parser.readHeader(replay);
        ReplayFrame frame;
        for (;;) {
            // Noted before readFrame moves the parser on. The file limit of 64 MiB keeps both the
            // offset and the line count within 32 bits.
            const FrameStart start{static_cast<std::uint32_t>(parser.offset()), static_cast<std::uint32_t>(parser.line())};
            if (!parser.readFrame(frame, replay.frames_.size())) break;
            replay.frames_.push_back(start);
        }
    } catch (const Bad& bad) {
        problem = name + ":" + std::to_string(parser.line()) + ": " + bad.what;
        return std::nullopt;
    }
    replay.frames_.shrink_to_fit();
    // Moved only once parsing is done, as the parser reads from this string. The frame starts stay
    // right because they are offsets, not pointers.
    replay.text_ = std::move(text);
    return replay;
}

// An index past the last frame makes at throw std::out_of_range. The index also serves as the
// count of frames before this one.
void Replay::frame(std::size_t index, ReplayFrame& frame) const {
    const FrameStart start = frames_.at(index);
    Parser parser(text_, start.offset, static_cast<int>(start.line));
    try {
        parser.readFrame(frame, index);
    } catch (const Bad& bad) {
        throw std::logic_error("frame " + std::to_string(index + 1) + " of a replay checked whole reads differently: " +
                               bad.what);
    }
}

// A short last chunk makes read report failure while gcount still tells how many bytes came;
// testing both keeps that tail.
std::optional<Replay> Replay::parse(std::istream& in, const std::string& name, std::string& problem) {
    std::string text;
    char buffer[1 << 16];
    // Read on to one chunk past what a replay may have: enough to refuse it.
    while (text.size() <= maxFileBytes && (in.read(buffer, sizeof buffer) || in.gcount() > 0))
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    return parseText(std::move(text), name, problem);
}

std::optional<Replay> Replay::load(const std::filesystem::path& file, std::string& problem) {
    std::error_code error;
    // Asked before opening, so a file over the limit is refused without making room for it.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    const auto cannot = [&](const std::string& why) {
        problem = "cannot read the replay " + file.string() + ": " + why;
        return std::nullopt;
    };
    if (error) return cannot(error.message());
    if (size > maxFileBytes) {
        problem = "the replay " + file.string() + " is " + std::to_string(size) + " bytes, more than the " +
                  std::to_string(maxFileBytes) + " a replay may have";
        return std::nullopt;
    }
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return cannot("it cannot be opened");
        std::string text(static_cast<std::size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(size));
        // A file that shrank after its size was taken gives fewer bytes and is refused here.
        if (static_cast<std::uintmax_t>(in.gcount()) != size || in.bad())
            return cannot("only " + std::to_string(in.gcount()) + " of its " + std::to_string(size) + " bytes could be read");
        return parseText(std::move(text), file.string(), problem);
    } catch (const std::bad_alloc&) {
        return cannot("not enough memory for its " + std::to_string(size) + " bytes");
    } catch (const std::exception& e) {
        return cannot(e.what());
    }
}

void Replay::writeHeader(std::ostream& out, std::uint64_t seed, int scene) {
    out << magic << ' ' << version << "\nseed " << seed << "\nscene " << scene << '\n';
}

// The control goes last on the line because readAction takes everything after the word as the
// path.
void Replay::writeAction(std::ostream& out, ControlAction action, std::string_view control) {
    out << wordOf(action) << ' ' << control << '\n';
}

void Replay::writeFrame(std::ostream& out, const ReplayFrame& frame) {
    // Nine significant digits read back as the same float, bit for bit.
    char numbers[96];
    // A float takes at most 15 characters in this format, so four of them with spaces fit the
    // buffer.
    std::snprintf(numbers, sizeof numbers, "%.9g %.9g %.9g %.9g", frame.seconds, frame.steer, frame.throttle, frame.brake);
    out << "frame " << numbers << ' ' << frame.stateHash;
    for (const std::string& key : frame.keys) out << ' ' << key;
    out << '\n';
}

// Must be the number of frame lines written, or readEnd refuses the replay.
void Replay::writeEnd(std::ostream& out, std::size_t frames) { out << "end " << frames << '\n'; }

}  // namespace engine
