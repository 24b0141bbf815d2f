#include "platform/base/application.h"

#include <signal.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/base/detail/launch.h"
#include "platform/base/log.h"

namespace zg::engine {

namespace {

constexpr std::size_t kMaxAddressLength = 8192;

std::atomic<bool> gQuitting{false};
std::atomic<int> gTargetFrameRate{-1};
std::atomic<ThreadPriority> gLoadingPriority{ThreadPriority::Normal};
std::atomic<bool> gHeadless{false};
std::atomic<int> gQualityLevel{0};
std::atomic<int> gVSyncCount{1};

struct LanguageState {
  std::mutex mutex;
  std::optional<std::string> code;  // normalised; empty until first asked or set
};

LanguageState& Language() {
  static LanguageState* state = new LanguageState();
  return *state;
}

bool IsAlpha(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}
bool IsAlnum(char c) {
  return IsAlpha(c) || IsDigit(c);
}
char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// "es_ES.UTF-8@euro" -> "es-ES", "zh_hant_tw" -> "zh-Hant-TW", "C" -> "en". nullopt when the text
// is not a language tag at all.
std::optional<std::string> NormalizeLanguage(std::string_view raw) {
  std::string_view tag = raw.substr(0, raw.find_first_of(".@"));
  if (tag.empty() || tag == "C" || tag == "POSIX") return "en";
  std::string result;
  bool first = true;
  while (true) {
    const std::size_t end = tag.find_first_of("-_");
    const std::string_view part = tag.substr(0, end);
    if (part.empty() || part.size() > 8 || !std::all_of(part.begin(), part.end(), IsAlnum)) {
      return std::nullopt;
    }
    const bool letters = std::all_of(part.begin(), part.end(), IsAlpha);
    if (first) {
      if (!letters || part.size() < 2) return std::nullopt;
      for (char c : part) result += Lower(c);
    } else {
      result += '-';
      for (std::size_t i = 0; i < part.size(); ++i) {
        const bool upper = letters && (part.size() == 2 || (part.size() == 4 && i == 0));
        result += upper ? Upper(part[i]) : Lower(part[i]);
      }
    }
    first = false;
    if (end == std::string_view::npos) break;
    tag.remove_prefix(end + 1);
  }
  return result;
}

std::string LanguageFromEnvironment() {
  std::string raw;
  if (const char* language = std::getenv("LANGUAGE"); language != nullptr) {
    const std::string_view list(language);
    raw = std::string(list.substr(0, list.find(':')));
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!raw.empty()) break;
    if (const char* value = std::getenv(name); value != nullptr) raw = value;
  }
  if (std::optional<std::string> code = NormalizeLanguage(raw)) return *code;
  Log::Warningf("The locale '{}' from the environment is not a language tag; using 'en'", raw);
  return "en";
}

// The address as it may appear in a log line: control characters escaped, long ones cut.
std::string Printable(std::string_view text) {
  constexpr std::size_t kMax = 300;
  std::string result;
  for (char c : text.substr(0, kMax)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      result += fmt::format("\\x{:02x}", byte);
    } else {
      result += c;
    }
  }
  if (text.size() > kMax) result += "...";
  return result;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// 1 to 65535, digits only.
bool ValidPort(std::string_view port) {
  if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), IsDigit)) {
    return false;
  }
  const int number = std::stoi(std::string(port));
  return number >= 1 && number <= 65535;
}

// Four numbers 0 to 255 (no leading zeros, which some read as octal).
bool ValidIPv4(std::string_view host) {
  int parts = 0;
  while (true) {
    const std::size_t dot = host.find('.');
    const std::string_view part = host.substr(0, dot);
    if (part.empty() || part.size() > 3 || !std::all_of(part.begin(), part.end(), IsDigit) ||
        (part.size() > 1 && part.front() == '0') || std::stoi(std::string(part)) > 255) {
      return false;
    }
    ++parts;
    if (dot == std::string_view::npos) break;
    host.remove_prefix(dot + 1);
  }
  return parts == 4;
}

// A name of labels made of letters, digits and hyphens (not at either end of a label), joined by
// dots; or an IPv4 address when every label is a number.
bool ValidHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  if (!host.empty() && host.back() == '.') host.remove_suffix(1);  // "example.com." is absolute
  bool numeric = true;
  std::string_view rest = host;
  while (true) {
    const std::size_t dot = rest.find('.');
    const std::string_view label = rest.substr(0, dot);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
      return false;
    }
    if (!std::all_of(label.begin(), label.end(), [](char c) { return IsAlnum(c) || c == '-'; })) {
      return false;
    }
    numeric = numeric && std::all_of(label.begin(), label.end(), IsDigit);
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  return !numeric || ValidIPv4(host);
}

// A character allowed in the user part, path, query and fragment: the unreserved and delimiter
// characters of an address, without those a shell or a quoted argument gives a meaning to
// (quotes, $, parentheses, backtick) and without spaces, backslashes and control characters.
bool AddressCharacter(char c) {
  if (IsAlnum(c)) return true;
  return std::string_view("-._~:/?#[]@!&*+,;=%").find(c) != std::string_view::npos;
}

// Every '%' starts an escape of two hexadecimal digits.
bool ValidEscapes(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    if (i + 2 >= text.size()) return false;
    if (std::isxdigit(static_cast<unsigned char>(text[i + 1])) == 0 ||
        std::isxdigit(static_cast<unsigned char>(text[i + 2])) == 0) {
      return false;
    }
    i += 2;
  }
  return true;
}

// The part after "scheme://": [user@]host[:port] then an optional path, query and fragment.
bool ValidAfterScheme(std::string_view rest) {
  if (!std::all_of(rest.begin(), rest.end(), AddressCharacter) || !ValidEscapes(rest)) {
    return false;
  }
  const std::size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    const std::string_view user = authority.substr(0, at);
    if (user.find_first_of("[]") != std::string_view::npos) return false;
    authority.remove_prefix(at + 1);
  }
  if (!authority.empty() && authority.front() == '[') {  // IPv6 literal
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    const std::string_view address = authority.substr(1, close - 1);
    const bool hex = std::all_of(address.begin(), address.end(), [](char c) {
      return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == ':' || c == '.';
    });
    const std::string_view after = authority.substr(close + 1);
    return hex && address.find(':') != std::string_view::npos &&
           (after.empty() || (after.front() == ':' && ValidPort(after.substr(1))));
  }
  std::string_view host = authority;
  if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
    if (!ValidPort(host.substr(colon + 1))) return false;
    host = host.substr(0, colon);
  }
  if (host.find_first_of("[]") != std::string_view::npos) return false;
  return ValidHostName(host);
}

}  // namespace

void Application::Quit() {
  gQuitting = true;
}
bool Application::IsQuitting() {
  return gQuitting;
}
void Application::ResetQuit() {
  gQuitting = false;
}

int Application::targetFrameRate() {
  return gTargetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
  gTargetFrameRate = fps > 0 ? fps : -1;
}

ThreadPriority Application::backgroundLoadingPriority() {
  return gLoadingPriority;
}
void Application::SetBackgroundLoadingPriority(ThreadPriority priority) {
  gLoadingPriority = priority;
}

void Application::SetDeviceLanguage(std::string code) {
  if (std::optional<std::string> normalised = NormalizeLanguage(code)) {
    code = std::move(*normalised);
  } else {
    Log::Warningf("'{}' is not a language code; using 'en'", Printable(code));
    code = "en";
  }
  LanguageState& state = Language();
  std::lock_guard lock(state.mutex);
  state.code = std::move(code);
}

std::string Application::DeviceLanguageCode() {
  LanguageState& state = Language();
  std::lock_guard lock(state.mutex);
  if (!state.code) state.code = LanguageFromEnvironment();
  return *state.code;
}

SystemLanguage Application::systemLanguage() {
  const std::string code = DeviceLanguageCode();
  const std::string_view primary = std::string_view(code).substr(0, code.find('-'));
  if (primary == "es") return SystemLanguage::Spanish;
  if (primary == "en") return SystemLanguage::English;
  return SystemLanguage::Other;
}

std::string Application::operatingSystem() {
  utsname name{};
  if (::uname(&name) != 0) return "Unknown OS";
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

std::string Application::deviceModel() {
  static const std::string model = [] {
    std::ifstream in("/sys/class/dmi/id/product_name");
    std::string product;
    std::getline(in, product);
    const auto notSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) == 0; };
    product.erase(product.begin(), std::find_if(product.begin(), product.end(), notSpace));
    product.erase(std::find_if(product.rbegin(), product.rend(), notSpace).base(), product.end());
    // Placeholders that board makers leave in the firmware tell us nothing.
    for (const char* placeholder :
         {"", "To Be Filled By O.E.M.", "System Product Name", "Default string"}) {
      if (product == placeholder) return std::string("PC");
    }
    return product;
  }();
  return model;
}

void Application::SetHeadless(bool headless) {
  gHeadless = headless;
}
bool Application::IsHeadless() {
  return gHeadless;
}

bool Application::IsWebAddress(std::string_view url) {
  if (url.size() > kMaxAddressLength) return false;
  // Spaces, quotes and control characters never belong in an address; a backslash is read as '/'
  // by some browsers and not others, which could change the host. ValidAfterScheme allows only
  // the characters an address is made of.
  std::string_view rest;
  if (StartsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else if (StartsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else {
    return false;
  }
  return ValidAfterScheme(rest);
}

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Warningf("Refused to open '{}': not an http:// or https:// address", Printable(url));
    return false;
  }
  if (IsHeadless()) {
    Log::Infof("Headless: not opening '{}'", url);
    return true;
  }
  detail::LaunchBrowser(std::string(url));
  return true;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  const int level = std::clamp(index, 0, static_cast<int>(names().size()) - 1);
  if (level != index) Log::Warningf("Quality level {} is out of range; using {}", index, level);
  gQualityLevel = level;
  Log::Infof("Quality level {}", level);
}

int QualitySettings::GetQualityLevel() {
  return gQualityLevel;
}

int QualitySettings::vSyncCount() {
  return gVSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
  gVSyncCount = std::clamp(count, 0, 4);
}

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> kNames = {"Very Low", "Low",       "Medium",
                                                  "High",     "Very High", "Ultra"};
  return kNames;
}

}  // namespace zg::engine
