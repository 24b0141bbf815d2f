// The input bindings file (assets/input/bindings.json). A text either gives bindings or says
// what is wrong, never both; loading the file gives those bindings or, when it is damaged, the
// built-in table. Every binding the file gives is then pressed and let go through the mapper,
// with every stick moved both ways, so the mapper sees what the reader let through.
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/input/desktop_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zg::engine;
  const std::string_view text = zg::fuzz::Text(data, size);
  std::string error;
  const std::optional<InputBindings> parsed = ParseBindings(text, error);
  if (parsed.has_value() == !error.empty()) std::abort();
  const auto file = zg::fuzz::Scratch::Write("bindings.json", text);
  if (LoadBindings(file) != (parsed ? *parsed : DefaultBindings())) std::abort();
  if (!parsed) return 0;

  InputState input;
  BindingMapper mapper(*parsed);
  for (const bool held : {true, false}) {
    for (const auto& binding : parsed->keyButtons) mapper.KeyChanged(input, binding.key, held);
    for (const auto& binding : parsed->keyAxes) mapper.KeyChanged(input, binding.key, held);
    for (const auto& binding : parsed->padButtons) {
      mapper.PadButtonChanged(input, 0, binding.pad, held);
    }
    for (const auto& binding : parsed->padKeys)
      mapper.PadButtonChanged(input, 1, binding.pad, held);
    for (const auto& binding : parsed->padAxes)
      mapper.PadButtonChanged(input, 0, binding.pad, held);
    for (const auto& binding : parsed->stickAxes) {
      mapper.PadStickMoved(input, 0, binding.stick, held ? 1.0f : -1.0f);
    }
    input.BeginFrame();
  }
  mapper.PadRemoved(input, 0);
  mapper.ReleaseAll(input);
  input.BeginFrame();
  return 0;
}
