// The requests that reach the coupling server from its client: the call's name
// and its arguments, read by the call's entry of the dispatch table. On a null
// handle (neither the coupling's nor the component's) every call that is made answers VELDA_BAD_HANDLE at once, so the
// harness sees only the reading: an input must be refused as malformed
// exactly when its reader failed, and anything else must reach the call.

#include "coupling/server/server_calls.h"
#include "coupling/server/velda_coupling_client.h"
#include "coupling/server/wire_format.h"
#include "reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velda::frontend;
  if (size > wire::kMaxFrame) return 0;
  wire::Reader in(std::span<const std::uint8_t>(data, size));
  const std::optional<std::string> name = in.Text();
  if (!name) return 0;
  if (!wire::IsUtf8Text(*name))
    reader_fuzz::Fail("requests", "a call name that is no UTF-8 was taken");
  const server::ServerCall* call = server::FindCall(*name);
  if (call == nullptr) return 0;
  reader_fuzz::Expect<std::bad_alloc>("requests", [&] {
    wire::Writer out;
    const std::int32_t status = call->run(server::ClientHandles{}, in, out);
    if (in.Failed() != (status == VELDA_BAD_REQUEST))
      reader_fuzz::Fail("requests",
                        "a malformed request reached the call, or a good one was refused");
    if (!in.Failed() && status != VELDA_BAD_HANDLE)
      reader_fuzz::Fail("requests", "a call on no handle answered other than VELDA_BAD_HANDLE");
  });
  return 0;
}
