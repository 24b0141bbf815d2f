// Gameplay analytics, appended to a JSON-lines file: one object per line,
//   {"event": name, "time": <seconds since the Unix epoch>, "data": {...}}
// Safe to call from any thread; each line is written with a single append, so lines never mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zg::engine {

class Analytics {
 public:
  // Opens (appending, creating if needed) the events file, usually
  // DataFolder::File("analytics.jsonl"), and logs "Analytics initialised". If it cannot be opened
  // an error is logged and events are dropped. Calling it again switches to the new file.
  static void Initialize(const std::filesystem::path& file);
  static bool IsInitialized();
  // Closes the file; later events are dropped.
  static void Shutdown();

  // Events while not initialised are dropped, with one warning until the next Initialize.
  // data should be an object; null counts as an empty object, any other value is kept under
  // "value" with a warning. A line that cannot be written is logged as an error (once until a line
  // is written again).
  static void CustomEvent(std::string_view name,
                          const nlohmann::ordered_json& data = nlohmann::ordered_json::object());

  enum class ProgressionStatus { Start, Complete, Fail };
  // "progression": {"status": "start"|"complete"|"fail", "progression01": p1,
  //                 "progression02": p2, "progression03": p3[, "score": n]}
  static void ProgressionEvent(ProgressionStatus status, std::string_view p1, std::string_view p2,
                               std::string_view p3, std::optional<int> score = {});

  // "level_complete" / "level_fail": {"level_name": name, "level_index": i, ...data}. Keys in data
  // that repeat the standard ones are dropped with a warning.
  static void LevelComplete(std::string_view levelName, int levelIndex,
                            const nlohmann::ordered_json& data);
  static void LevelFail(std::string_view levelName, int levelIndex,
                        const nlohmann::ordered_json& data);

  // "store_opened": {"store_type": t, ...data}
  static void StoreOpened(int storeType, const nlohmann::ordered_json& data);
  // "store_item_click": {"store_type", "item_id", "item_name"}
  static void StoreItemClick(int storeType, std::string_view itemId, std::string_view itemName);
  // "iap_transaction": {"context", "price", "item_id", "item_name", "transaction_id"}
  static void IapTransaction(std::string_view context, float price, std::string_view itemId,
                             std::string_view itemName, std::string_view transactionId);

  enum class AdEvent { Offer, Start, Complete, Skip };
  // "ad_offer" / "ad_start" / "ad_complete" / "ad_skip": {"rewarded": bool, "placement_id": id}
  static void Ad(AdEvent kind, bool rewarded, std::string_view placementId);
};

}  // namespace zg::engine
