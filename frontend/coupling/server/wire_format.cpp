/*
 * Turns values into little-endian bytes and back, and moves those bytes over a socket as
 * length-prefixed frames. Writer only appends to its vector, while Reader walks a span it does not
 * own, so the bytes must outlive it. Reads must come in the order of the writes, since nothing in
 * the bytes names a type. Each Reader method goes through Take, which holds the bounds check; the
 * first failure sticks, so a caller can read a whole request and ask Finish once at the end.
 * ReadFrame and WriteFrame know nothing of the content.
 */
#include "coupling/server/wire_format.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velda::frontend::wire {

namespace {

constexpr std::uint32_t kNoText = 0xFFFFFFFFu;

void PutU32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    // Lowest byte first, whatever the machine's own order: 0x01020304 is appended as 04 03 02 01,
    // and GetU32 puts it together again.
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return value;
}

}  // namespace

bool IsUtf8Text(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0)
            return false;
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t more = 0;
        std::uint32_t code = 0;
        // C0 and C1 are left out because they could only start overlong forms of ASCII; a stray
        // continuation byte (80 to BF) falls through to the refusal too.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + more is the index of the sequence's last byte. A three-byte lead at index 4 of a
        // 6-byte text needs index 6, so it is refused before the loop below reads past the end.
        if (i + more >= text.size())
            return false;
        for (std::size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((more == 2 && code < 0x800) || (more == 3 && code < 0x10000) || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

void Writer::Int(std::int32_t value) { PutU32(bytes_, static_cast<std::uint32_t>(value)); }

void Writer::Double(double value)
{
    std::uint64_t bits = 0;
    // Copies the bit pattern, so NaN payloads, infinities and negative zero travel unchanged. The
    // low half goes first, as Reader::Double expects.
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(bytes_, static_cast<std::uint32_t>(bits));
    PutU32(bytes_, static_cast<std::uint32_t>(bits >> 32));
}

void Writer::Text(const char* text)
{
    // Null and empty stay distinct on the wire: null is the marker alone, "" is a length of 0.
    if (text == nullptr) {
        PutU32(bytes_, kNoText);
        return;
    }
    // The explicit string_view selects the other overload; passing the pointer on would call this
    // one again without end.
    Text(std::string_view(text));
}

void Writer::Text(std::string_view text)
{
    PutU32(bytes_, static_cast<std::uint32_t>(text.size()));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

// A negative count goes as an array that is not there: the call refuses it as
// it refuses it in the caller's own process, and no reader takes it for a size.
void Writer::Doubles(const double* values, std::int32_t count)
{
    const bool present = values != nullptr && count >= 0;
    // The count is sent as given, even when negative or without an array, so the reading side sees
    // what the caller passed.
    Int(count);
    Byte(present ? 1 : 0);
    if (present)
        for (std::int32_t i = 0; i < count; ++i)
            Double(values[i]);
}

void Writer::Buffer(const void* place, std::int32_t count)
{
    // Only the request for room is sent, no elements: five bytes in all.
    Int(count);
    Byte(place != nullptr && count >= 0 ? 1 : 0);
}

void Reader::Fail(std::string why)
{
    // Keeps the first reason, since later ones merely follow from it. The reason must not be
    // empty: Failed() is judged by this string.
    if (why_.empty())
        why_ = std::move(why);
}

bool Reader::Take(std::size_t n, const std::uint8_t*& at)
{
    if (Failed())
        return false;
    // at_ never passes the size, so this subtraction cannot wrap, whereas at_ + n could for a huge
    // n.
    if (bytes_.size() - at_ < n) {
        Fail("the request ends early");
        return false;
    }
    at = bytes_.data() + at_;
    at_ += n;
    return true;
}

std::uint8_t Reader::Byte()
{
    const std::uint8_t* at = nullptr;
    return Take(1, at) ? *at : 0;
}

std::int32_t Reader::Int()
{
    const std::uint8_t* at = nullptr;
    return Take(4, at) ? static_cast<std::int32_t>(GetU32(at)) : 0;
}

double Reader::Double()
{
    const std::uint8_t* at = nullptr;
    if (!Take(8, at))
        return 0;
    const std::uint64_t bits = GetU32(at) | (static_cast<std::uint64_t>(GetU32(at + 4)) << 32);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::optional<std::string> Reader::Text()
{
    const std::uint8_t* at = nullptr;
    if (!Take(4, at))
        return std::nullopt;
    const std::uint32_t length = GetU32(at);
    // Must be tested before the length is used, or an absent text would fail as a request that
    // ends early. An absent text and a failed read both give nullopt; Failed() tells them apart.
    if (length == kNoText)
        return std::nullopt;
    // The length is held against the remaining bytes before the string is allocated.
    if (!Take(length, at))
        return std::nullopt;
    std::string text(reinterpret_cast<const char*>(at), length);
    if (!IsUtf8Text(text)) {
        Fail("a text is not UTF-8 or holds a NUL");
        return std::nullopt;
    }
    return text;
}

DoubleArray Reader::Doubles()
{
    DoubleArray array;
    array.count = Int();
    array.present = Flag();
    // An absent array is no failure, whatever its count; the count is kept for the caller to
    // judge.
    if (Failed() || !array.present)
        return array;
    // Eight bytes per value must follow, which also bounds what is allocated.
    if (array.count < 0 || array.count > kMaxCount || static_cast<std::size_t>(array.count) * 8 > bytes_.size() - at_) {
        Fail("a count is out of range");
        return array;
    }
    array.values.reserve(static_cast<std::size_t>(array.count));
    for (std::int32_t i = 0; i < array.count; ++i)
        array.values.push_back(Double());
    return array;
}

TextArray Reader::Texts()
{
    TextArray array;
    array.count = Int();
    array.present = Flag();
    if (Failed() || !array.present)
        return array;
    // Every text takes at least its 4-byte length, so a count of 3 needs 12 more bytes. This
    // bounds the loop before it starts.
    if (array.count < 0 || array.count > kMaxCount || static_cast<std::size_t>(array.count) * 4 > bytes_.size() - at_) {
        Fail("a count is out of range");
        return array;
    }
    // After a failure, values is shorter than or as long as count and ends in a nullopt; check
    // Failed() before using it.
    for (std::int32_t i = 0; i < array.count && !Failed(); ++i)
        array.values.push_back(Text());
    return array;
}

BufferRequest Reader::Buffer()
{
    BufferRequest buffer;
    buffer.count = Int();
    buffer.present = Flag();
    // No elements follow that could bound the count, so kMaxCount alone limits it.
    if (!Failed() && buffer.present && (buffer.count < 0 || buffer.count > kMaxCount))
        Fail("a count is out of range");
    return buffer;
}

bool Reader::Finish()
{
    // Call it after the last read: bytes still unread at this point turn a good request into a
    // failed one.
    if (!Failed() && at_ != bytes_.size())
        Fail("bytes follow the request");
    return !Failed();
}

namespace {

using Clock = std::chrono::steady_clock;

// Reads n bytes; the deadline applies once `started` is true.
FrameStatus ReadBytes(int socket, std::uint8_t* into, std::size_t n, bool started, bool timed,
                      Clock::time_point deadline)
{
    std::size_t done = 0;
    while (done < n) {
        if (timed) {
            // Worked out anew each round, so interruptions and small pieces do not extend the
            // deadline. The cast drops fractions: less than a millisecond left counts as timed
            // out.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return FrameStatus::TimedOut;
            pollfd wait{socket, POLLIN, 0};
            const int ready = ::poll(&wait, 1, static_cast<int>(left));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready < 0)
                return FrameStatus::Failed;
            if (ready == 0)
                return FrameStatus::TimedOut;
        }
        const ssize_t got = ::recv(socket, into + done, n - done, 0);
        // Neither is an error of the connection: the loop goes round, and a timed read waits in
        // poll again.
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got < 0)
            return FrameStatus::Failed;
        // Zero from recv means the other end has closed. It is a clean end only if no byte of the
        // frame has arrived, here or in an earlier call.
        if (got == 0)
            return started || done > 0 ? FrameStatus::Cut : FrameStatus::Closed;
        done += static_cast<std::size_t>(got);
    }
    return FrameStatus::Ok;
}

}  // namespace

FrameStatus ReadFrame(int socket, std::vector<std::uint8_t>& payload, std::chrono::milliseconds timeout)
{
    payload.clear();
    const bool timed = timeout.count() >= 0;
    const Clock::time_point deadline = Clock::now() + (timed ? timeout : std::chrono::milliseconds(0));
    std::uint8_t header[4];
    if (FrameStatus status = ReadBytes(socket, header, 1, false, false, deadline); status != FrameStatus::Ok)
        return status;
    if (FrameStatus status = ReadBytes(socket, header + 1, 3, true, timed, deadline); status != FrameStatus::Ok)
        return status;
    const std::uint32_t length = GetU32(header);
    // Checked before the resize, so a length from the other end cannot ask for more than
    // kMaxFrame. The payload stays unread in the socket, so the next read would not start at a
    // frame.
    if (length > kMaxFrame)
        return FrameStatus::TooLong;
    payload.resize(length);
    return length == 0 ? FrameStatus::Ok : ReadBytes(socket, payload.data(), length, true, timed, deadline);
}

bool WriteFrame(int socket, const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> frame;
    frame.reserve(payload.size() + 4);
    PutU32(frame, static_cast<std::uint32_t>(payload.size()));
    frame.insert(frame.end(), payload.begin(), payload.end());
    std::size_t done = 0;
    while (done < frame.size()) {
        // MSG_NOSIGNAL makes a vanished peer an error return instead of SIGPIPE, which would end
        // the process by default. send may take only part, hence the loop.
        const ssize_t sent = ::send(socket, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace velda::frontend::wire
