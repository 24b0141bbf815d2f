// The single facade through which the game reads and changes the player's data. It owns the
// world description, the progress models (user, countries, homes, sections), the collectables
// model and a game task model; keeps the player's position, country, home and open sections in
// memory for quick reads; and strings the models' steps together: start-up initialisation, moving
// to or unlocking a country, opening a level and storing a level result.
//
// Threads. The user, home and sections reads run on worker threads and call back there, so the
// in-memory records are replaced under the facade's own lock (the readers below return copies)
// and InitModelsData's progress is reported from those threads; the game manager moves the
// follow-up to the main thread. Everything else runs and calls back on the caller's thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/collectables_data.h"
#include "data/collectables_model.h"
#include "data/country_model.h"
#include "data/game_task_manager.h"
#include "data/home_model.h"
#include "data/level.h"
#include "data/level_data.h"
#include "data/levels_manager.h"
#include "data/modify_builder.h"
#include "data/section_model.h"
#include "data/user_model.h"
#include "data/world_entities.h"
#include "data/world_records.h"
#include "platform/core/math.h"

namespace zg::_02_Scripts::GameManager {

class DataManager {
 public:
  using UserData = Model::entities::Tables::Data::UserData;
  using CountryData = Model::entities::Tables::Data::CountryData;
  using HomeData = Model::entities::Tables::Data::HomeData;
  using SectionData = Model::entities::Tables::Data::SectionData;
  using LevelData = Model::entities::Tables::Data::LevelData;
  using CollectablesData = Model::entities::CollectablesData;
  using CollectablesCallback = std::function<void(CollectablesData)>;
  using Country = Model::entities::Country;
  using Home = Model::entities::Home;
  using Section = Model::entities::Section;
  using Level = Model::entities::Level;

  // The facade of this run, created on first use. It belongs to the data folder in use when it
  // was made: once another folder is set (tests, tools), the next call makes a new facade for
  // it. Facades that are replaced stay alive, since their worker threads may still answer.
  static DataManager& Instance();
  // Tests and tools: the next Instance() builds a new facade that reads the files afresh, as at
  // the next start of the game.
  static void ResetInstance();
  // Frees the facades ResetInstance and a change of folder replaced. Only for a tool that reads
  // folder after folder in one process (the fuzz target of the save files), once every worker
  // thread has ended (WorkerThreads::JoinAll), since a worker may answer through an old facade.
  static void FreeReplacedInstances();

  DataManager(const DataManager&) = delete;
  DataManager& operator=(const DataManager&) = delete;

  // --- World and progress

  // Loads the player's position and records. progress receives percentages: 0, then after each
  // of the four steps (user, country, home, sections) the share finished, with a second 0 right
  // after the user step; 100 exactly once, by whichever of the last two steps ends last.
  void InitModelsData(std::function<void(int)> progress);
  // Moves the player to a country, opening it first (country, home, section, section file)
  // when needed; then runs callback. A country outside the world is refused with a warning and
  // callback is not run.
  void MoveToCountry(int index, std::function<void()> callback);
  // Opens a country without moving, then runs callback; a country already open is left alone
  // and callback is not run.
  void UnlockCountry(int index, std::function<void()> callback);

  // Worker thread: the user record.
  void GetUser(std::function<void(UserData)> callback);
  // The country record for the player's country (none when it has no record).
  void GetCountry(const std::function<void(std::optional<CountryData>)>& callback);
  // Every country record, in stored order.
  void GetCountries(const std::function<void(std::vector<CountryData>)>& callback);
  const std::vector<Country>& GetCountriesDescription() const;
  // Worker thread: the player's home record (opened when it has none).
  void GetHome(std::function<void(HomeData)> callback);
  // Worker thread: the open sections of the player's home.
  void GetSections(std::function<void(std::vector<SectionData>)> callback);

  // The records of the last initialisation (copies).
  UserData GetUserData() const;
  CountryData GetCurrentCountry() const;
  HomeData GetCurrentHomeData() const;
  std::vector<SectionData> GetSections() const;
  // The entry of the open sections with idSection s.
  std::optional<SectionData> GetSectionData(int s) const;

  // The world description of the current country and its home.
  const Country& GetCurrentCountryDescription() const;
  const Home& GetCurrentHomeDescription() const;
  std::string GetCurrentHomeSceneName() const;
  // Section s of the current home, and its scene.
  const Section& GetSectionDescription(int s) const;
  std::string GetSectionSceneName(int s) const;
  // Level l of section s of the current home, and its scene.
  const Level& GetLevelDescription(int s, int l) const;
  std::string GetLevelSceneName(int s, int l) const;

  // The saved progress of level l of section s; a level without a record is opened and its new
  // record returned.
  LevelData GetLevelData(int s, int l);
  // Opens level l of section s of the current home, then refreshes the open sections.
  LevelData UnlockLevel(int s, int l);
  // Stores a level result; when saved, refreshes the open sections. Without stars the level
  // keeps its stars and is not marked finished.
  void UpdateScoreLevel(int s, int l, std::optional<std::vector<int>> stars,
                        std::optional<int> score = {}, std::optional<int> time = {});
  // Remembers a one-time item taken in the level (a balloon's key).
  void RegisterEventTriggered(int s, int l, const std::string& key);
  bool IsTutorial() const { return false; }

  // --- Collectables: each change is saved, then callback receives a copy of the record. A
  // Use... of more than is held is refused: false, nothing changed (callback still runs).

  void GetScore(const CollectablesCallback& callback);
  void AddCoins(int n, const CollectablesCallback& callback);
  bool UseCoins(int n, const CollectablesCallback& callback);
  void AddBones(int n, const CollectablesCallback& callback);
  bool UseBones(int n, const CollectablesCallback& callback);
  void AddBalloons(int n, const CollectablesCallback& callback);
  void AddVelocity(int n, const CollectablesCallback& callback);
  bool UseVelocity(int n, const CollectablesCallback& callback);
  void AddMagnet(int n, const CollectablesCallback& callback);
  bool UseMagnet(int n, const CollectablesCallback& callback);
  void AddInvincibility(int n, const CollectablesCallback& callback);
  bool UseInvincibility(int n, const CollectablesCallback& callback);
  void AddStar(int n, const CollectablesCallback& callback);
  // Energy.
  void AddGixo(int n, const CollectablesCallback& callback);
  bool UseGixo(int n, const CollectablesCallback& callback);
  // Replaces the experience (it does not add).
  void UpdateExperience(int e, const CollectablesCallback& callback);
  void UpdateBestPosition(const engine::Vector3& p, const CollectablesCallback& callback);
  void UpdateBestScore(int s, const CollectablesCallback& callback);
  // Applies a batch as one transaction with one save, then runs cb (no record); false when it
  // spends more than is held, and then nothing is changed.
  bool ExecuteOperation(const Model::ModifyBuilder& builder, const std::function<void()>& cb);

  // The models, for tests and tools.
  Model::UserModel& GetUserModel() { return *userModel; }
  Model::CollectablesModel& GetCollectablesModel() { return *collectablesModel; }
  Model::CountryModel& GetCountryModel() { return *countryModel; }
  Model::HomeModel& GetHomeModel() { return *homeModel; }
  Model::SectionModel& GetSectionModel() { return *sectionModel; }

 private:
  DataManager();

  // The follow-up steps of one InitModelsData.
  struct InitRun;
  void FinishStep(const std::shared_ptr<InitRun>& run);
  // Unlocks a closed country step by step, each step starting once the previous one has saved.
  // move: the player is moving there (the section model then serves its file); otherwise the
  // section model goes on serving the player's file.
  void OpenCountryChain(int index, bool move, std::function<void()> then);
  // Refreshes currentSections from the section model (worker thread).
  void RefreshSections();
  // Reads the open sections on a worker and keeps them unless a later read was kept already
  // (several refreshes may run at once); then runs then.
  void ReadSections(std::function<void()> then);
  bool InWorld(int index) const;
  // The section description under the current home's country; the caller holds _lock.
  const Section& SectionDescriptionLocked(int s) const;

  std::filesystem::path folder_;  // the data folder the models were made for

  Levels::LevelsManager levels;
  std::unique_ptr<Model::UserModel> userModel;
  std::unique_ptr<Model::CollectablesModel> collectablesModel;
  std::unique_ptr<Model::CountryModel> countryModel;
  std::unique_ptr<Model::HomeModel> homeModel;
  std::unique_ptr<Model::SectionModel> sectionModel;
  std::unique_ptr<Modules::GameTask::Data::GameTaskModel> _taskModel;

  mutable std::mutex _lock;  // guards the four records below
  UserData user;
  CountryData currentCountry;
  HomeData currentHome;
  std::vector<SectionData> currentSections;
  std::uint64_t sectionsRead_ = 0;  // the section model's read that currentSections came from
};

}  // namespace zg::_02_Scripts::GameManager
