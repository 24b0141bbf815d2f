// The seven save records read through JsonRecord::FromJson, the first byte choosing the record.
// A text that gives a record must give one that writes a text which reads back to the same
// record: what the game saves it can load again.
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/collectables_data.h"
#include "data/game_task_data.h"
#include "data/messages_model.h"
#include "data/world_records.h"
#include "fuzz_support.h"
#include "platform/core/reflect.h"

namespace {

template <class T>
void ReadBack(std::string_view text) {
  using zg::engine::JsonRecord;
  T record{};
  std::string error;
  if (!JsonRecord::FromJson(text, record, &error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return;
  }
  const std::string written = JsonRecord::ToJson(record);
  T again{};
  if (!JsonRecord::FromJson(written, again) || JsonRecord::ToJson(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace tables = zg::_02_Scripts::GameManager::Model::entities::Tables;
  if (size == 0) return 0;
  zg::fuzz::Scratch::Folder();
  const std::string_view text = zg::fuzz::Text(data + 1, size - 1);
  switch (data[0] % 7) {
    case 0:
      ReadBack<tables::Data::UserData>(text);
      break;
    case 1:
      ReadBack<tables::CountryStorage>(text);
      break;
    case 2:
      ReadBack<tables::HomeStorage>(text);
      break;
    case 3:
      ReadBack<tables::SectionStorage>(text);
      break;
    case 4:
      ReadBack<zg::_02_Scripts::GameManager::Model::entities::CollectablesData>(text);
      break;
    case 5:
      ReadBack<zg::_10_Modules::Messages::Data::MessagesStorage>(text);
      break;
    default:
      ReadBack<zg::Modules::GameTask::Data::GameTaskStorage>(text);
      break;
  }
  return 0;
}
