// The level editor's MS-NRBF reader (platform/base/nrbf.h): any bytes are read as one string or
// refused with a reason. A string it reads is one the writer takes, and the writer's stream reads
// back as the same string.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/base/nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace nrbf = zg::engine::nrbf;
  std::string error;
  const auto read = nrbf::ReadString(zg::fuzz::Text(data, size), error);
  if (!read) {
    if (error.empty()) std::abort();  // a refusal says why
    return 0;
  }
  const auto written = nrbf::WriteString(*read, error);
  if (!written) std::abort();
  if (nrbf::ReadString(*written, error) != read) std::abort();
  return 0;
}
