// Input scripts: any text is either a script or one "script FILE:LINE: problem" message per bad
// line, never both, never neither. A script that parses is then run for a few frames in an empty
// headless engine, so the runner sees what the parser let through.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_support.h"
#include "platform/base/application.h"
#include "platform/core/engine.h"
#include "platform/input/input_script.h"

namespace {

constexpr int kFramesRun = 24;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  zg::fuzz::Scratch::Folder();
  Application::SetHeadless(true);
  std::vector<std::string> errors;
  std::optional<InputScript> script =
      ParseInputScript(zg::fuzz::Text(data, size), "fuzz.txt", errors);
  if (script.has_value() != errors.empty()) std::abort();
  for (const std::string& error : errors) {
    if (error.rfind("script fuzz.txt:", 0) != 0) std::abort();
  }
  if (script) {
    Engine engine;
    engine.drawingEnabled = false;
    ScriptRunner runner(std::move(*script));
    for (int frame = 0; frame < kFramesRun; ++frame) {
      if (runner.BeforeFrame(engine) != ScriptRunner::Step::RunFrame) break;
      engine.Frame(1.0f / 30.0f);
    }
    runner.Finish();
  }
  Application::ResetQuit();
  zg::fuzz::Scratch::Reset();
  return 0;
}
