#include "platform/base/culture.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/fmtable.h>
#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <type_traits>
#include <utility>

#include "platform/base/application.h"
#include "platform/base/charconv.h"
#include "platform/base/log.h"

namespace zg::engine {

namespace {

using SysTime = std::chrono::system_clock::time_point;

constexpr std::size_t kMaxCachedNumberFormats = 64;
constexpr std::size_t kMaxWarnedPatterns = 256;
constexpr int kMaxAlignment = 1000;
constexpr int kMaxArgIndex = 1000000;

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

icu::UnicodeString FromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}

// "es_ES.UTF-8@euro" -> "es-ES"; nullopt when the text is no language tag.
std::optional<icu::Locale> LocaleFromCode(std::string_view raw) {
  std::string tag(raw.substr(0, raw.find_first_of(".@")));
  if (tag == "C" || tag == "POSIX") tag = "en-US";
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  if (tag.empty()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status) || locale.isBogus() || locale.getLanguage()[0] == '\0') {
    return std::nullopt;
  }
  return locale;
}

std::string TagOf(const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  std::string tag = locale.toLanguageTag<std::string>(status);
  return U_SUCCESS(status) ? tag : std::string(locale.getName());
}

// The culture's short date gets a four-digit year ("M/d/yy" -> "M/d/y"); the narrow and
// non-breaking spaces some cultures put before the day period become plain spaces, so texts
// can be typed and compared by people.
icu::UnicodeString PlainPattern(const icu::UnicodeString& pattern) {
  icu::UnicodeString out;
  bool quoted = false;
  for (std::int32_t i = 0; i < pattern.length(); ++i) {
    const char16_t c = pattern.charAt(i);
    if (c == u'\'') quoted = !quoted;
    if (c == u'\u202F' || c == u'\u00A0') {
      out.append(u' ');
      continue;
    }
    if (!quoted && c == u'y') {
      std::int32_t run = 1;
      while (i + run < pattern.length() && pattern.charAt(i + run) == u'y') ++run;
      out.append(u'y');
      if (run > 2) out.append(icu::UnicodeString(run - 1, u'y', run - 1));
      i += run - 1;
      continue;
    }
    out.append(c);
  }
  return out;
}

icu::UnicodeString PatternOf(const icu::DateFormat* format) {
  icu::UnicodeString pattern;
  if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format)) {
    simple->toPattern(pattern);
  }
  return pattern;
}

// Everything that depends on the culture, built when the culture is first used.
struct CultureData {
  std::string requested;  // the code it was built for, as given
  std::string code;       // normalised
  icu::Locale locale;
  std::unique_ptr<icu::SimpleDateFormat> dateTime;  // writes and reads the general format
  std::unique_ptr<icu::DecimalFormatSymbols> symbols;
  std::map<std::string, std::unique_ptr<icu::DecimalFormat>, std::less<>> numbers;
};

struct CultureState {
  std::mutex mutex;
  std::optional<std::string> chosen;  // SetCulture's code; unset follows the device
  std::string zone;                   // empty: the device's
  std::unique_ptr<CultureData> data;
  std::set<std::string, std::less<>> warnedPatterns;
};

CultureState& State() {
  static CultureState* state = new CultureState();  // also usable during shutdown
  return *state;
}

icu::TimeZone* CreateZone(const std::string& zone) {
  if (zone.empty()) return icu::TimeZone::createDefault();
  return icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone));
}

std::unique_ptr<CultureData> Build(const std::string& wanted, const std::string& zone) {
  auto data = std::make_unique<CultureData>();
  std::optional<icu::Locale> locale = LocaleFromCode(wanted);
  if (!locale) {
    Log::Warningf("Culture '{}' is not a language tag; using en-US", wanted);
    locale = icu::Locale("en", "US");
  }
  data->requested = wanted;
  data->locale = *locale;
  data->code = TagOf(data->locale);

  std::unique_ptr<icu::DateFormat> date(
      icu::DateFormat::createDateInstance(icu::DateFormat::kShort, data->locale));
  std::unique_ptr<icu::DateFormat> time(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, data->locale));
  const icu::UnicodeString datePattern = PlainPattern(PatternOf(date.get()));
  const icu::UnicodeString timePattern = PlainPattern(PatternOf(time.get()));
  UErrorCode status = U_ZERO_ERROR;
  if (!datePattern.isEmpty() && !timePattern.isEmpty()) {
    icu::UnicodeString pattern = datePattern;
    pattern.append(u' ');
    pattern.append(timePattern);
    data->dateTime = std::make_unique<icu::SimpleDateFormat>(pattern, data->locale, status);
  }
  if (!data->dateTime || U_FAILURE(status)) {
    Log::Errorf("Culture '{}': no date format ({}); using a fixed one", data->code,
                u_errorName(status));
    status = U_ZERO_ERROR;
    data->dateTime = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"M/d/y h:mm:ss a"),
                                                             icu::Locale("en", "US"), status);
  }
  data->dateTime->setLenient(false);
  data->dateTime->adoptTimeZone(CreateZone(zone));

  status = U_ZERO_ERROR;
  data->symbols = std::make_unique<icu::DecimalFormatSymbols>(data->locale, status);
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    data->symbols = std::make_unique<icu::DecimalFormatSymbols>(icu::Locale::getRoot(), status);
  }
  return data;
}

// The current culture's data, rebuilt when the culture (or the device language it follows)
// changed. Call with the lock held.
CultureData& Current(CultureState& state) {
  const std::string wanted = state.chosen ? *state.chosen : Application::DeviceLanguageCode();
  if (!state.data || state.data->requested != wanted) state.data = Build(wanted, state.zone);
  return *state.data;
}

double ToUDate(SysTime t) {
  const auto ms = std::chrono::floor<std::chrono::milliseconds>(t.time_since_epoch());
  return static_cast<double>(ms.count());
}

std::optional<SysTime> FromUDate(double udate) {
  using Ms = std::chrono::milliseconds;
  // The clock's range in milliseconds, with a margin so that the conversion cannot overflow.
  const double limit =
      static_cast<double>(std::chrono::duration_cast<Ms>(SysTime::duration::max()).count()) / 2.0;
  if (!std::isfinite(udate) || std::fabs(udate) > limit) return std::nullopt;
  return SysTime(std::chrono::duration_cast<SysTime::duration>(
      Ms(static_cast<std::int64_t>(std::llround(udate)))));
}

std::string_view TrimSpaces(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// ------------------------------------------------------------------------------------------
// Composite formatting

void WarnPattern(CultureState& state, std::string_view pattern, const std::string& problem) {
  {
    std::lock_guard lock(state.mutex);
    if (state.warnedPatterns.size() >= kMaxWarnedPatterns) return;
    if (!state.warnedPatterns.emplace(pattern).second) return;  // each pattern once
  }
  Log::Warningf("Text pattern \"{}\": {}", pattern, problem);
}

// The ICU pattern for a number format, or nullopt when the format is not one we support.
std::optional<std::string> NumberPattern(std::string_view format, bool integral) {
  if (format.empty()) return std::nullopt;
  const char letter = format[0];
  const std::string_view digits = format.substr(1);
  const bool allDigits =
      digits.size() <= 2 &&
      std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
    if (!allDigits) return std::nullopt;
    int count = -1;
    if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), count);
    const auto decimals = [](int n) { return n > 0 ? "." + std::string(n, '0') : std::string(); };
    switch (letter) {
      case 'F':
      case 'f':
        return "0" + decimals(count < 0 ? 2 : count);
      case 'N':
      case 'n':
        return "#,##0" + decimals(count < 0 ? 2 : count);
      case 'D':
      case 'd':
        if (!integral) return std::nullopt;
        return std::string(static_cast<std::size_t>(std::max(count, 1)), '0');
      default:
        return std::nullopt;
    }
  }
  // A custom pattern: digit places, separators, percent and quoted literals.
  bool quoted = false;
  bool hasDigit = false;
  for (char c : format) {
    if (c == '\'') {
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    if (c == '0' || c == '#') {
      hasDigit = true;
      continue;
    }
    if (std::string_view(".,%;-+ ").find(c) == std::string_view::npos) return std::nullopt;
  }
  if (quoted || !hasDigit) return std::nullopt;
  return std::string(format);
}

// The shortest text that reads back to the same value, as the default number texts are: plain
// digits, or "1E+15" style from 10^15 up (10^7 for floats) and below 10^-4.
template <class F>
std::string ShortestNumber(F value, const icu::DecimalFormatSymbols& symbols) {
  if (std::isnan(value)) return ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kNaNSymbol));
  if (std::isinf(value)) {
    std::string inf = ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kInfinitySymbol));
    return value < 0 ? "-" + inf : inf;
  }
  char buf[64];
  const auto res = engine::ToChars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));  // "-1.25e+03"
  const bool negative = sci.front() == '-';
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  const std::string_view exp = sci.substr(e + 1);
  std::from_chars(exp.data() + (exp.front() == '+' ? 1 : 0), exp.data() + exp.size(), exponent);
  const std::string decimal =
      ToUtf8(symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
  const int scientificFrom = std::is_same_v<F, float> ? 7 : 15;
  std::string out = negative ? "-" : "";
  if (value != 0 && (exponent >= scientificFrom || exponent < -4)) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += decimal + digits.substr(1);
    const std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
    out += std::string("E") + (exponent < 0 ? "-" : "+") + (magnitude.size() < 2 ? "0" : "") +
           magnitude;
  } else if (exponent >= 0) {
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() < whole) digits.append(whole - digits.size(), '0');
    out += digits.substr(0, whole);
    if (digits.size() > whole) out += decimal + digits.substr(whole);
  } else {
    out += "0" + decimal + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}

// Formats one number with a format string; nullopt when the format is not supported.
std::optional<std::string> FormatNumber(CultureData& data, const Culture::Arg& arg,
                                        std::string_view format) {
  const bool integral = std::holds_alternative<int>(arg);
  std::optional<std::string> pattern = NumberPattern(format, integral);
  if (!pattern) return std::nullopt;
  auto it = data.numbers.find(*pattern);
  if (it == data.numbers.end()) {
    if (data.numbers.size() >= kMaxCachedNumberFormats) data.numbers.clear();
    UErrorCode status = U_ZERO_ERROR;
    auto decimal =
        std::make_unique<icu::DecimalFormat>(icu::UnicodeString::fromUTF8(*pattern),
                                             new icu::DecimalFormatSymbols(*data.symbols), status);
    if (U_FAILURE(status)) return std::nullopt;
    decimal->setRoundingMode(icu::DecimalFormat::kRoundHalfUp);  // halves away from zero
    decimal->setMinimumGroupingDigits(1);                        // 1.000 as well as 10.000
    it = data.numbers.emplace(*pattern, std::move(decimal)).first;
  }
  UErrorCode status = U_ZERO_ERROR;
  icu::Formattable number;
  if (integral) {
    number = icu::Formattable(static_cast<std::int32_t>(std::get<int>(arg)));
  } else {
    const double value =
        std::holds_alternative<float>(arg) ? std::get<float>(arg) : std::get<double>(arg);
    if (!std::isfinite(value)) {
      number = icu::Formattable(value);
    } else {
      // Through the shortest decimal text, so 2.675f rounds as the 2.675 people see.
      char buf[64];
      const auto res = std::holds_alternative<float>(arg)
                           ? engine::ToChars(buf, buf + sizeof buf, std::get<float>(arg))
                           : engine::ToChars(buf, buf + sizeof buf, value);
      number =
          icu::Formattable(icu::StringPiece(buf, static_cast<std::int32_t>(res.ptr - buf)), status);
      if (U_FAILURE(status)) return std::nullopt;
    }
  }
  icu::UnicodeString out;
  it->second->format(number, out, status);
  if (U_FAILURE(status)) return std::nullopt;
  return ToUtf8(out);
}

std::string DefaultText(CultureData& data, const Culture::Arg& arg) {
  return std::visit(
      [&data](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return value;
        } else if constexpr (std::is_same_v<T, int>) {
          return std::to_string(value);
        } else {
          return ShortestNumber(value, *data.symbols);
        }
      },
      arg);
}

std::size_t CodePoints(std::string_view text) {
  std::size_t n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
  return n;
}

bool IsDigitChar(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// ------------------------------------------------------------------------------------------

std::string Culture::FormatDateTime(SysTime t) {
  CultureState& state = State();
  std::lock_guard lock(state.mutex);
  CultureData& data = Current(state);
  icu::UnicodeString out;
  data.dateTime->format(ToUDate(t), out);
  return ToUtf8(out);
}

namespace {

// Only the exact form FormatDateTime writes counts: this refuses extra zeros, and local times
// skipped when the clocks go forward. Call with the lock held.
std::optional<SysTime> ParseWith(const CultureData& data, std::string_view raw) {
  const std::string_view text = TrimSpaces(raw);
  if (text.empty() || text.size() > 256) return std::nullopt;
  const icu::UnicodeString input = FromUtf8(text);
  icu::ParsePosition position(0);
  const UDate udate = data.dateTime->parse(input, position);
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  icu::UnicodeString again;
  data.dateTime->format(udate, again);
  if (again != input) return std::nullopt;
  return FromUDate(udate);
}

}  // namespace

std::optional<SysTime> Culture::ParseDateTime(std::string_view raw) {
  CultureState& state = State();
  std::lock_guard lock(state.mutex);
  return ParseWith(Current(state), raw);
}

std::optional<SysTime> Culture::ParseDateTime(std::string_view raw, std::string_view cultureCode) {
  if (!LocaleFromCode(cultureCode)) return std::nullopt;
  CultureState& state = State();
  std::lock_guard lock(state.mutex);
  const std::unique_ptr<CultureData> data = Build(std::string(cultureCode), state.zone);
  return ParseWith(*data, raw);
}

std::string Culture::ToUpper(std::string_view text) {
  icu::Locale locale;
  {
    CultureState& state = State();
    std::lock_guard lock(state.mutex);
    locale = Current(state).locale;
  }
  icu::UnicodeString u = FromUtf8(text);
  return ToUtf8(u.toUpper(locale));
}

std::string Culture::ToUpper(std::string_view text, std::string_view cultureCode) {
  const icu::Locale locale = LocaleFromCode(cultureCode).value_or(icu::Locale::getRoot());
  icu::UnicodeString u = FromUtf8(text);
  return ToUtf8(u.toUpper(locale));
}

void Culture::SetCulture(std::string code) {
  CultureState& state = State();
  std::lock_guard lock(state.mutex);
  if (code.empty()) {
    state.chosen.reset();
  } else {
    state.chosen = std::move(code);
  }
  state.data.reset();
}

std::string Culture::code() {
  CultureState& state = State();
  std::lock_guard lock(state.mutex);
  return Current(state).code;
}

void Culture::SetTimeZone(std::string zone) {
  if (!zone.empty()) {
    std::unique_ptr<icu::TimeZone> probe(CreateZone(zone));
    if (!probe || *probe == icu::TimeZone::getUnknown()) {
      Log::Warningf("Unknown time zone '{}'; keeping the current one", zone);
      return;
    }
  }
  CultureState& state = State();
  std::lock_guard lock(state.mutex);
  state.zone = std::move(zone);
  if (state.data) state.data->dateTime->adoptTimeZone(CreateZone(state.zone));
}

std::chrono::local_seconds Culture::ToLocal(SysTime t) {
  CultureState& state = State();
  std::unique_ptr<icu::TimeZone> zone;
  {
    std::lock_guard lock(state.mutex);
    zone.reset(CreateZone(state.zone));
  }
  const auto seconds = std::chrono::floor<std::chrono::seconds>(t.time_since_epoch());
  std::int32_t raw = 0;
  std::int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  if (zone) zone->getOffset(ToUDate(t), false, raw, dst, status);
  if (U_FAILURE(status)) raw = dst = 0;
  const auto offset =
      std::chrono::floor<std::chrono::seconds>(std::chrono::milliseconds(raw + dst));
  return std::chrono::local_seconds(seconds + offset);
}

SysTime Culture::FromLocal(std::chrono::local_seconds t) {
  CultureState& state = State();
  std::unique_ptr<icu::TimeZone> zone;
  {
    std::lock_guard lock(state.mutex);
    zone.reset(CreateZone(state.zone));
  }
  const SysTime asUtc{t.time_since_epoch()};
  std::int32_t raw = 0;
  std::int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  if (zone) zone->getOffset(ToUDate(asUtc), true, raw, dst, status);
  if (U_FAILURE(status)) raw = dst = 0;
  return asUtc - std::chrono::milliseconds(raw + dst);
}

std::string Culture::Format(std::string_view pattern, const std::vector<Arg>& args) {
  CultureState& state = State();
  std::string out;
  std::string problem;
  out.reserve(pattern.size() + 16);
  std::unique_lock lock(state.mutex);
  CultureData& data = Current(state);
  const std::size_t n = pattern.size();
  std::size_t i = 0;
  while (i < n) {
    const char c = pattern[i];
    if (c == '}') {
      if (i + 1 < n && pattern[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      if (problem.empty()) problem = "unmatched '}' at " + std::to_string(i);
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < n && pattern[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // An item: {index[,alignment][:format]}
    std::size_t j = i + 1;
    const auto skipSpaces = [&] {
      while (j < n && pattern[j] == ' ') ++j;
    };
    bool ok = j < n && IsDigitChar(pattern[j]);
    int index = 0;
    while (ok && j < n && IsDigitChar(pattern[j])) {
      index = std::min(index * 10 + (pattern[j] - '0'), kMaxArgIndex);
      ++j;
    }
    skipSpaces();
    int width = 0;
    bool left = false;
    if (ok && j < n && pattern[j] == ',') {
      ++j;
      skipSpaces();
      if (j < n && pattern[j] == '-') {
        left = true;
        ++j;
      }
      ok = j < n && IsDigitChar(pattern[j]);
      while (ok && j < n && IsDigitChar(pattern[j])) {
        width = std::min(width * 10 + (pattern[j] - '0'), kMaxAlignment);
        ++j;
      }
      skipSpaces();
    }
    std::string_view format;
    if (ok && j < n && pattern[j] == ':') {
      const std::size_t start = ++j;
      while (j < n && pattern[j] != '}' && pattern[j] != '{') ++j;
      format = pattern.substr(start, j - start);
    }
    ok = ok && j < n && pattern[j] == '}';
    if (!ok) {
      if (problem.empty()) problem = "malformed item at " + std::to_string(i);
      out += '{';
      ++i;
      continue;
    }
    const std::string_view item = pattern.substr(i, j + 1 - i);
    i = j + 1;
    if (static_cast<std::size_t>(index) >= args.size()) {
      if (problem.empty()) {
        problem = std::string(item) + " has no value (" + std::to_string(args.size()) + " given)";
      }
      out += item;
      continue;
    }
    const Arg& arg = args[static_cast<std::size_t>(index)];
    std::string text;
    if (!format.empty() && !std::holds_alternative<std::string>(arg)) {
      if (std::optional<std::string> number = FormatNumber(data, arg, format)) {
        text = std::move(*number);
      } else {
        if (problem.empty()) problem = "unsupported format '" + std::string(format) + "'";
        text = DefaultText(data, arg);
      }
    } else {
      text = DefaultText(data, arg);
    }
    const std::size_t length = CodePoints(text);
    if (static_cast<std::size_t>(width) > length) {
      const std::string pad(static_cast<std::size_t>(width) - length, ' ');
      if (left) {
        text += pad;
      } else {
        text.insert(0, pad);
      }
    }
    out += text;
  }
  lock.unlock();
  if (!problem.empty()) WarnPattern(state, pattern, problem);
  return out;
}

// ------------------------------------------------------------------------------------------

namespace {

struct ClockState {
  std::mutex mutex;
  std::optional<SysTime> fixed;
};

ClockState& Clocks() {
  static ClockState* state = new ClockState();
  return *state;
}

}  // namespace

SysTime Clock::Now() {
  ClockState& state = Clocks();
  std::lock_guard lock(state.mutex);
  return state.fixed ? *state.fixed : std::chrono::system_clock::now();
}

void Clock::SetForTests(std::optional<SysTime> fixed) {
  ClockState& state = Clocks();
  std::lock_guard lock(state.mutex);
  state.fixed = fixed;
}

void Clock::Simulate(std::optional<SysTime> now) {
  SetForTests(now);
}

}  // namespace zg::engine
