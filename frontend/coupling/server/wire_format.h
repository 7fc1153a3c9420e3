#pragma once
// The messages between the coupling server and its client: frames of a
// 4-byte little-endian length and that many bytes. A request is the call's
// name and its arguments; an answer is the status, the message and, when the
// call was made, its results. Numbers are little-endian (int32, IEEE double),
// a text is its byte length and its UTF-8 bytes (length 0xFFFFFFFF: no text),
// an array is its count, whether it is there (1 byte) and its elements.
//
// The reader checks everything it is handed: a value past the end, a count
// larger than the bytes that follow, a text that is no UTF-8 or holds a NUL,
// and bytes left over all make the request malformed, never a crash.

#include <chrono>
#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velda::frontend::wire {

inline constexpr std::uint32_t kMaxFrame = 4u << 20;   // bytes of one frame
inline constexpr std::int32_t kMaxCount = 100000;      // items, values or buffers of one call
inline constexpr std::int32_t kMaxTextBuffer = 65536;  // bytes of one output text buffer
inline constexpr std::int32_t kProtocolVersion = 1;
// An int result that the call did not write; the client then leaves its own.
inline constexpr std::int32_t kUnwritten = INT32_MIN;

// True when the bytes are well-formed UTF-8 without a NUL.
bool IsUtf8Text(std::string_view text);

class Writer {
public:
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Int(std::int32_t value);
    void Double(double value);
    void Text(const char* text);  // null: no text
    void Text(std::string_view text);
    // An array given by the caller (null: not there).
    void Doubles(const double* values, std::int32_t count);
    // A place for count results (null: not there).
    void Buffer(const void* place, std::int32_t count);
    void Append(const std::vector<std::uint8_t>& bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    const std::vector<std::uint8_t>& Bytes() const noexcept { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// An array read from a request: its count, whether it was there, its values.
struct DoubleArray {
    std::int32_t count = 0;
    bool present = false;
    std::vector<double> values;
    const double* data() const { return present ? values.data() : nullptr; }
};
struct TextArray {
    std::int32_t count = 0;
    bool present = false;
    std::vector<std::optional<std::string>> values;
};
struct BufferRequest {
    std::int32_t count = 0;
    bool present = false;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Each read gives a zero value once the reader has failed; Finish says whether all went well.
    std::uint8_t Byte();
    bool Flag() { return Byte() != 0; }
    std::int32_t Int();
    double Double();
    std::optional<std::string> Text();
    // An array of at most kMaxCount elements.
    DoubleArray Doubles();
    TextArray Texts();
    BufferRequest Buffer();

    // Whether every value was read well and nothing is left over.
    bool Finish();
    bool Failed() const noexcept { return !why_.empty(); }
    // Bytes not read yet.
    std::size_t Left() const noexcept { return bytes_.size() - at_; }
    // What was wrong, in words ("" when nothing).
    const std::string& Why() const noexcept { return why_; }
    void Fail(std::string why);

private:
    bool Take(std::size_t n, const std::uint8_t*& at);

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string why_;
};

enum class FrameStatus {
    Ok,
    Closed,    // the other end went away before a frame began
    Cut,       // the other end went away inside a frame
    TimedOut,  // a frame began but did not end in time
    TooLong,   // the length says more than kMaxFrame
    Failed,    // the socket failed
};

// Reads one frame. A negative timeout waits for ever; otherwise the whole
// frame must arrive within it once its first byte is there.
FrameStatus ReadFrame(int socket, std::vector<std::uint8_t>& payload, std::chrono::milliseconds timeout);
// Writes one frame whole; false when the socket failed (never a signal).
bool WriteFrame(int socket, const std::vector<std::uint8_t>& payload);

}  // namespace velda::frontend::wire
