// The coupling server's messages, frames and calls without a server: the
// reader refuses what is malformed, frames that are cut, late or too long are
// told apart, every call checks its arguments before it is made, and the
// socket's folder is private.

#include "coupling/server/coupling_server.h"
#include "coupling/server/server_calls.h"
#include "coupling/server/velda_coupling_client.h"
#include "coupling/server/wire_format.h"
#include "frontend/shell/temp_folder.h"

#include <gtest/gtest.h>

#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velda::frontend::wire {
namespace {

TEST(CouplingWireFormat, TextsMustBeUtf8WithoutNul)
{
    struct Case {
        std::string text;
        bool good;
    };
    const Case cases[] = {
        {"", true},
        {"Biological reactor", true},
        {"\xc3\xa5ngstr\xc3\xb6m", true},    // two-byte forms
        {"\xe6\xb1\xa1\xe6\xb0\xb4", true},  // three-byte forms
        {"\xf0\x9f\x92\xa7", true},          // four bytes
        {std::string("a\0b", 3), false},     // a NUL would end the C text early
        {"\xff", false},
        {"\xc3", false},              // cut at the end
        {"\xc3\x28", false},          // no continuation byte
        {"\xc0\xaf", false},          // overlong
        {"\xe0\x80\xaf", false},      // overlong
        {"\xed\xa0\x80", false},      // a surrogate
        {"\xf4\x90\x80\x80", false},  // past U+10FFFF
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsUtf8Text(c.text), c.good) << ::testing::PrintToString(c.text);
}

TEST(CouplingWireFormat, TheReaderTakesWhatTheWriterWroteAndRefusesTheRest)
{
    Writer out;
    out.Int(-100);
    out.Double(0.25);
    out.Text("Influent");
    out.Text(static_cast<const char*>(nullptr));
    const double values[] = {1.5, -999};
    out.Doubles(values, 2);
    out.Doubles(nullptr, 3);
    out.Buffer(values, 7);
    Reader in(out.Bytes());
    EXPECT_EQ(in.Int(), -100);
    EXPECT_EQ(in.Double(), 0.25);
    EXPECT_EQ(in.Text(), "Influent");
    EXPECT_EQ(in.Text(), std::nullopt);
    const DoubleArray array = in.Doubles();
    EXPECT_EQ(array.values, (std::vector<double>{1.5, -999}));
    const DoubleArray absent = in.Doubles();
    EXPECT_EQ(absent.count, 3);
    EXPECT_EQ(absent.data(), nullptr);
    const BufferRequest buffer = in.Buffer();
    EXPECT_TRUE(buffer.present);
    EXPECT_EQ(buffer.count, 7);
    EXPECT_TRUE(in.Finish());

    // A text longer than the bytes, a count larger than the bytes, bytes left over.
    Writer longText;
    longText.Int(1000);
    longText.Byte('x');
    Reader a(longText.Bytes());
    a.Text();
    EXPECT_FALSE(a.Finish());
    EXPECT_EQ(a.Why(), "the request ends early");

    Writer bigCount;
    bigCount.Int(kMaxCount);
    bigCount.Byte(1);
    bigCount.Double(1);
    Reader b(bigCount.Bytes());
    EXPECT_TRUE(b.Doubles().values.empty());
    EXPECT_EQ(b.Why(), "a count is out of range");

    Writer extra;
    extra.Int(1);
    extra.Byte(0);
    Reader c(extra.Bytes());
    c.Int();
    EXPECT_FALSE(c.Finish());
    EXPECT_EQ(c.Why(), "bytes follow the request");
    EXPECT_EQ(c.Int(), 0);  // a failed reader reads nothing more
}

struct SocketPair {
    SocketPair() { ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends); }
    ~SocketPair()
    {
        for (int end : ends)
            if (end >= 0)
                ::close(end);
    }
    void CloseWriter()
    {
        ::close(ends[1]);
        ends[1] = -1;
    }
    void Send(const std::vector<std::uint8_t>& bytes) { ::send(ends[1], bytes.data(), bytes.size(), 0); }
    int ends[2] = {-1, -1};
};

TEST(CouplingWireFormat, FramesThatAreWholeCutLateOrTooLong)
{
    using namespace std::chrono_literals;
    std::vector<std::uint8_t> payload;
    {
        SocketPair pair;
        ASSERT_TRUE(WriteFrame(pair.ends[1], {1, 2, 3}));
        ASSERT_TRUE(WriteFrame(pair.ends[1], {}));
        EXPECT_EQ(ReadFrame(pair.ends[0], payload, 1000ms), FrameStatus::Ok);
        EXPECT_EQ(payload, (std::vector<std::uint8_t>{1, 2, 3}));
        EXPECT_EQ(ReadFrame(pair.ends[0], payload, 1000ms), FrameStatus::Ok);
        EXPECT_TRUE(payload.empty());
        pair.CloseWriter();
        EXPECT_EQ(ReadFrame(pair.ends[0], payload, 1000ms), FrameStatus::Closed);
    }
    {
        SocketPair pair;
        pair.Send({0xff, 0xff, 0xff, 0xff});
        EXPECT_EQ(ReadFrame(pair.ends[0], payload, 1000ms), FrameStatus::TooLong);
        EXPECT_TRUE(payload.empty());
    }
    {
        SocketPair pair;
        pair.Send({10, 0, 0, 0, 1, 2});
        EXPECT_EQ(ReadFrame(pair.ends[0], payload, 50ms), FrameStatus::TimedOut);
    }
    {
        SocketPair pair;
        pair.Send({10, 0});
        pair.CloseWriter();
        EXPECT_EQ(ReadFrame(pair.ends[0], payload, 1000ms), FrameStatus::Cut);
    }
    {
        SocketPair pair;
        ::close(pair.ends[0]);
        pair.ends[0] = -1;
        EXPECT_FALSE(WriteFrame(pair.ends[1], {1}));  // no SIGPIPE either
    }
}

}  // namespace
}  // namespace velda::frontend::wire

namespace velda::frontend::server {
namespace {

TEST(CouplingServerCalls, EachCallHasOneEntryAndReadsItsArgumentsBeforeItIsMade)
{
    // The calls that take no arguments: for them an empty request is whole.
    const std::set<std::string_view> withoutArguments = {"velda_omi_perform_time_step", "velda_omi_finish",
                                                         "velda_omi_dispose"};
    std::set<std::string_view> names;
    for (const ServerCall& call : ServerCalls()) {
        EXPECT_TRUE(names.insert(call.name).second) << call.name;
        EXPECT_EQ(FindCall(call.name), &call);
        EXPECT_NE(call.name, kEndServerCall);
        // The component's calls are made on its handle and answer with its message.
        EXPECT_EQ(call.face == CallFace::OpenMI, call.name.rfind("velda_omi_", 0) == 0) << call.name;
        // Without its arguments no call is made: a null handle would answer VELDA_BAD_HANDLE.
        const std::vector<std::uint8_t> oneByteMore{0};
        wire::Reader in(withoutArguments.contains(call.name) ? std::span<const std::uint8_t>(oneByteMore)
                                                             : std::span<const std::uint8_t>{});
        wire::Writer out;
        EXPECT_EQ(call.run(ClientHandles{}, in, out), VELDA_BAD_REQUEST) << call.name;
        EXPECT_EQ(in.Why(),
                  withoutArguments.contains(call.name) ? "bytes follow the request" : "the request ends early")
            << call.name;
    }
    // The coupling's twelve, the definition file's seven and the component's twenty.
    EXPECT_EQ(names.size(), 39u);
    EXPECT_EQ(FindCall("velda_open"), nullptr);
    EXPECT_EQ(FindCall("velda_omi_open"), nullptr);
    EXPECT_EQ(FindCall("velda_omi_close"), nullptr);

    // Arguments whole: the call is made, and answers for itself.
    wire::Writer works;
    works.Int(1);
    wire::Reader in(works.Bytes());
    wire::Writer out;
    EXPECT_EQ(FindCall("velda_set_works")->run(ClientHandles{}, in, out), VELDA_BAD_HANDLE);
    wire::Reader none(std::span<const std::uint8_t>{});
    EXPECT_EQ(FindCall("velda_omi_finish")->run(ClientHandles{}, none, out), VELDA_BAD_HANDLE);
}

TEST(CouplingServerCalls, TheSocketFolderIsPrivate)
{
    const std::filesystem::path fallback = std::filesystem::path("/tmp") / ("velda-" + std::to_string(::getuid()));
    testing::TempFolder runtime;  // made 0700
    std::string why;
    EXPECT_EQ(SocketFolder(runtime.path().c_str(), why), runtime.path());

    testing::TempFolder open;
    ::chmod(open.path().c_str(), 0755);
    for (const char* given : {open.path().c_str(), "relative/run", "", static_cast<const char*>(nullptr)}) {
        const std::optional<std::filesystem::path> folder = SocketFolder(given, why);
        ASSERT_TRUE(folder.has_value()) << why;
        EXPECT_EQ(*folder, fallback);
        struct stat st {};
        ASSERT_EQ(::lstat(folder->c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
}

}  // namespace
}  // namespace velda::frontend::server
