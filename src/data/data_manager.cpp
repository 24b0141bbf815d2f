#include "data/data_manager.h"

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "common/global_settings.h"
#include "platform/base/files.h"
#include "platform/base/log.h"

namespace zg::_02_Scripts::GameManager {

namespace {

// Never destroyed: worker threads of a facade may still answer while the program ends.
struct InstanceSlot {
  std::mutex mutex;
  DataManager* current = nullptr;
  std::vector<DataManager*> retired;
};

InstanceSlot& Slot() {
  static auto* slot = new InstanceSlot();
  return *slot;
}

constexpr int kInitSteps = 4;

}  // namespace

struct DataManager::InitRun {
  std::function<void(int)> progress;
  std::mutex reporting;  // steps end on different workers: their reports go out one at a time
  int finished = 0;

  void Report(int percent) {
    std::lock_guard guard(reporting);
    if (progress) progress(percent);
  }
  // Counts a finished step and reports the share done, in order: 100 is always the last report.
  void FinishStep(int steps) {
    std::lock_guard guard(reporting);
    ++finished;
    if (progress) progress(finished * 100 / steps);
  }
};

DataManager& DataManager::Instance() {
  InstanceSlot& slot = Slot();
  std::lock_guard guard(slot.mutex);
  if (slot.current != nullptr && slot.current->folder_ != engine::DataFolder::Get()) {
    slot.retired.push_back(std::exchange(slot.current, nullptr));
  }
  if (slot.current == nullptr) slot.current = new DataManager();
  return *slot.current;
}

void DataManager::ResetInstance() {
  InstanceSlot& slot = Slot();
  std::lock_guard guard(slot.mutex);
  if (slot.current != nullptr) slot.retired.push_back(std::exchange(slot.current, nullptr));
}

void DataManager::FreeReplacedInstances() {
  InstanceSlot& slot = Slot();
  std::lock_guard guard(slot.mutex);
  for (DataManager* replaced : slot.retired) delete replaced;
  slot.retired.clear();
}

DataManager::DataManager()
    : folder_(engine::DataFolder::Get()),
      userModel(std::make_unique<Model::UserModel>()),
      collectablesModel(std::make_unique<Model::CollectablesModel>()),
      countryModel(std::make_unique<Model::CountryModel>()),
      homeModel(std::make_unique<Model::HomeModel>()),
      sectionModel(std::make_unique<Model::SectionModel>()),
      _taskModel(std::make_unique<Modules::GameTask::Data::GameTaskModel>()) {
  // A user record is only worth using in a place of the world that is open to the player.
  userModel->SetPlaceRule([this](int country, int home) -> std::string {
    if (country < 0 || static_cast<std::size_t>(country) >= levels.GetCountries().size()) {
      return "country " + std::to_string(country) + " is not in the world";
    }
    if (home != 0) {  // every country of the world has one home
      return "country " + std::to_string(country) + " has no home " + std::to_string(home);
    }
    std::optional<CountryData> record;
    countryModel->GetCountryData(
        country, [&record](std::optional<CountryData> found) { record = std::move(found); });
    if (!record || !record->available) {
      return "country " + std::to_string(country) + " is locked";
    }
    return {};
  });
}

// ---------------------------------------------------------------------------------------------
// Initialisation and country moves

void DataManager::InitModelsData(std::function<void(int)> progress) {
  auto run = std::make_shared<InitRun>();
  run->progress = std::move(progress);
  run->Report(0);
  // Step 1 on a worker; steps 2 to 4 follow from its thread.
  GetUser([this, run](UserData loaded) {
    FinishStep(run);
    {
      std::lock_guard guard(_lock);
      user = loaded;
    }
    run->Report(0);
    GetCountry([this, run, &loaded](std::optional<CountryData> country) {
      {
        std::lock_guard guard(_lock);
        if (country) {
          currentCountry = std::move(*country);
        } else {
          engine::Log::Warningf("[DataManager] The player's country {} has no stored record",
                                loaded.countryIndex);
          currentCountry = CountryData{loaded.countryIndex, false, {}};
        }
      }
      FinishStep(run);
    });
    GetHome([this, run](HomeData home) {
      {
        std::lock_guard guard(_lock);
        currentHome = std::move(home);
      }
      FinishStep(run);
    });
    sectionModel->SetContext(loaded.countryIndex, loaded.homeIndex);
    ReadSections([this, run] { FinishStep(run); });
  });
}

void DataManager::FinishStep(const std::shared_ptr<InitRun>& run) {
  run->FinishStep(kInitSteps);
}

bool DataManager::InWorld(int index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < levels.GetCountries().size()) return true;
  engine::Log::Warningf("[DataManager] There is no country {} in the world", index);
  return false;
}

void DataManager::OpenCountryChain(int index, bool move, std::function<void()> then) {
  countryModel->unLockCountry(index);
  homeModel->unlockHome(index, 0, [this, index, move, then = std::move(then)] {
    homeModel->unlockSectionHome(index, 0, 0, [this, index, move, &then] {
      if (move) {
        sectionModel->AddSectionFile(index, 0, 0, then);
      } else {
        sectionModel->AddOtherSectionFile(index, 0, 0, then);
      }
    });
  });
}

void DataManager::MoveToCountry(int index, std::function<void()> callback) {
  if (!InWorld(index)) return;
  std::optional<CountryData> record;
  countryModel->GetCountryData(
      index, [&record](std::optional<CountryData> found) { record = std::move(found); });
  if (record && record->available) {
    userModel->MoveToCountry(index, callback);
    return;
  }
  OpenCountryChain(index, true, [this, index, callback = std::move(callback)] {
    userModel->MoveToCountry(index, callback);
  });
}

void DataManager::UnlockCountry(int index, std::function<void()> callback) {
  if (!InWorld(index)) return;
  std::optional<CountryData> record;
  countryModel->GetCountryData(
      index, [&record](std::optional<CountryData> found) { record = std::move(found); });
  if (record && record->available) return;
  // The player stays where they are: the new country's section file is written while the
  // section model goes on serving the player's (a refresh of the player's sections may be
  // reading on a worker thread meanwhile, as after a won last level).
  OpenCountryChain(index, false, std::move(callback));
}

// ---------------------------------------------------------------------------------------------
// Reads

void DataManager::GetUser(std::function<void(UserData)> callback) {
  userModel->GetUserAsync(std::move(callback));
}

void DataManager::GetCountry(const std::function<void(std::optional<CountryData>)>& callback) {
  const int index = GetUserData().countryIndex;
  countryModel->GetCountryData(index, callback);
}

void DataManager::GetCountries(const std::function<void(std::vector<CountryData>)>& callback) {
  countryModel->GetCountriesData(callback);
}

const std::vector<DataManager::Country>& DataManager::GetCountriesDescription() const {
  return levels.GetCountries();
}

void DataManager::GetHome(std::function<void(HomeData)> callback) {
  const UserData where = GetUserData();
  homeModel->GetHomeData(where.countryIndex, where.homeIndex, std::move(callback));
}

void DataManager::GetSections(std::function<void(std::vector<SectionData>)> callback) {
  const UserData where = GetUserData();
  sectionModel->GetSectionsAvailablesData(where.countryIndex, where.homeIndex, std::move(callback));
}

DataManager::UserData DataManager::GetUserData() const {
  std::lock_guard guard(_lock);
  return user;
}

DataManager::CountryData DataManager::GetCurrentCountry() const {
  std::lock_guard guard(_lock);
  return currentCountry;
}

DataManager::HomeData DataManager::GetCurrentHomeData() const {
  std::lock_guard guard(_lock);
  return currentHome;
}

std::vector<DataManager::SectionData> DataManager::GetSections() const {
  std::lock_guard guard(_lock);
  return currentSections;
}

std::optional<DataManager::SectionData> DataManager::GetSectionData(int s) const {
  std::lock_guard guard(_lock);
  for (const auto& section : currentSections) {
    if (section.idSection == s) return section;
  }
  return std::nullopt;
}

const DataManager::Country& DataManager::GetCurrentCountryDescription() const {
  std::lock_guard guard(_lock);
  return levels.GetCountry(currentCountry.idCountry);
}

const DataManager::Home& DataManager::GetCurrentHomeDescription() const {
  return GetCurrentCountryDescription().GetHome();
}

std::string DataManager::GetCurrentHomeSceneName() const {
  return GlobalSettings::COUNTRY_HOME_SCENE;
}

const DataManager::Section& DataManager::SectionDescriptionLocked(int s) const {
  return levels.GetCountry(currentHome.idCountry).GetHome().GetSection(s);
}

const DataManager::Section& DataManager::GetSectionDescription(int s) const {
  std::lock_guard guard(_lock);
  return SectionDescriptionLocked(s);
}

std::string DataManager::GetSectionSceneName(int s) const {
  return GetSectionDescription(s).GetScene();
}

const DataManager::Level& DataManager::GetLevelDescription(int s, int l) const {
  return GetSectionDescription(s).GetLevel(l);
}

std::string DataManager::GetLevelSceneName(int s, int l) const {
  return GetLevelDescription(s, l).GetScene();
}

// ---------------------------------------------------------------------------------------------
// Level progress

DataManager::LevelData DataManager::GetLevelData(int s, int l) {
  {
    std::lock_guard guard(_lock);
    for (const auto& section : currentSections) {
      if (section.idSection != s) continue;
      for (const auto& record : section.levels) {
        if (record.idLevel == l) return record;
      }
    }
  }
  return UnlockLevel(s, l);
}

DataManager::LevelData DataManager::UnlockLevel(int s, int l) {
  int country = 0;
  int home = 0;
  {
    std::lock_guard guard(_lock);
    country = currentCountry.idCountry;
    home = currentHome.idHome;
  }
  std::optional<LevelData> opened = sectionModel->UnlockLevel(country, home, s, l);
  RefreshSections();
  if (opened) return *opened;
  LevelData closed;  // the section is not open: a record that says so
  closed.idLevel = l;
  closed.available = false;
  return closed;
}

void DataManager::UpdateScoreLevel(int s, int l, std::optional<std::vector<int>> stars,
                                   std::optional<int> score, std::optional<int> time) {
  int country = 0;
  int home = 0;
  {
    std::lock_guard guard(_lock);
    country = currentCountry.idCountry;
    home = currentHome.idHome;
  }
  sectionModel->updateScore(country, home, s, l, std::move(stars), score, time,
                            [this] { RefreshSections(); });
}

void DataManager::RegisterEventTriggered(int s, int l, const std::string& key) {
  int country = 0;
  int home = 0;
  {
    std::lock_guard guard(_lock);
    country = currentCountry.idCountry;
    home = currentHome.idHome;
  }
  sectionModel->RegisterEventTriggered(country, home, s, l, key);
  // A replay of the level reads the taken items from the open sections: keep them current.
  RefreshSections();
}

void DataManager::RefreshSections() {
  ReadSections(nullptr);
}

void DataManager::ReadSections(std::function<void()> then) {
  const UserData where = GetUserData();
  sectionModel->GetSectionsAvailablesDataInOrder(
      where.countryIndex, where.homeIndex,
      [this, then = std::move(then)](std::vector<SectionData> sections, std::uint64_t readNumber) {
        {
          std::lock_guard guard(_lock);
          if (readNumber > sectionsRead_) {
            sectionsRead_ = readNumber;
            currentSections = std::move(sections);
          }
        }
        if (then) then();
      });
}

// ---------------------------------------------------------------------------------------------
// Collectables

void DataManager::GetScore(const CollectablesCallback& callback) {
  collectablesModel->GetCollectables(callback);
}

void DataManager::AddCoins(int n, const CollectablesCallback& callback) {
  collectablesModel->AddCoins(n);
  GetScore(callback);
}

bool DataManager::UseCoins(int n, const CollectablesCallback& callback) {
  const bool spent = collectablesModel->UseCoins(n);
  GetScore(callback);
  return spent;
}

void DataManager::AddBones(int n, const CollectablesCallback& callback) {
  collectablesModel->AddBones(n);
  GetScore(callback);
}

bool DataManager::UseBones(int n, const CollectablesCallback& callback) {
  const bool spent = collectablesModel->UseBones(n);
  GetScore(callback);
  return spent;
}

void DataManager::AddBalloons(int n, const CollectablesCallback& callback) {
  collectablesModel->AddBallons(n);
  GetScore(callback);
}

void DataManager::AddVelocity(int n, const CollectablesCallback& callback) {
  collectablesModel->AddVelocity(n);
  GetScore(callback);
}

bool DataManager::UseVelocity(int n, const CollectablesCallback& callback) {
  const bool spent = collectablesModel->UseVelocity(n);
  GetScore(callback);
  return spent;
}

void DataManager::AddMagnet(int n, const CollectablesCallback& callback) {
  collectablesModel->AddMagnet(n);
  GetScore(callback);
}

bool DataManager::UseMagnet(int n, const CollectablesCallback& callback) {
  const bool spent = collectablesModel->UseMagnet(n);
  GetScore(callback);
  return spent;
}

void DataManager::AddInvincibility(int n, const CollectablesCallback& callback) {
  collectablesModel->AddInvincibility(n);
  GetScore(callback);
}

bool DataManager::UseInvincibility(int n, const CollectablesCallback& callback) {
  const bool spent = collectablesModel->UseInvincibility(n);
  GetScore(callback);
  return spent;
}

void DataManager::AddStar(int n, const CollectablesCallback& callback) {
  collectablesModel->AddStar(n);
  GetScore(callback);
}

void DataManager::AddGixo(int n, const CollectablesCallback& callback) {
  collectablesModel->AddPaw(n);
  GetScore(callback);
}

bool DataManager::UseGixo(int n, const CollectablesCallback& callback) {
  const bool spent = collectablesModel->UsePaw(n);
  GetScore(callback);
  return spent;
}

void DataManager::UpdateExperience(int e, const CollectablesCallback& callback) {
  collectablesModel->RegisterExperience(e);
  GetScore(callback);
}

void DataManager::UpdateBestPosition(const engine::Vector3& p,
                                     const CollectablesCallback& callback) {
  collectablesModel->UpdateBestPosition(p);
  GetScore(callback);
}

void DataManager::UpdateBestScore(int s, const CollectablesCallback& callback) {
  collectablesModel->UpdateBestScore(s);
  GetScore(callback);
}

bool DataManager::ExecuteOperation(const Model::ModifyBuilder& builder,
                                   const std::function<void()>& cb) {
  return collectablesModel->ProcessTransaction(builder, cb);
}

}  // namespace zg::_02_Scripts::GameManager
