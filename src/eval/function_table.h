// The function-name table: every built-in function once, as data. The
// scanner's look-up, the evaluator's two-argument test, operate's dispatch
// and every function code are derived from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/real.h"
#include "store/store.h"

struct Calc;

// What a function outside the angle family is given: its arguments and
// their long conversions (a one-argument function gets its argument twice).
struct FunctionArgs {
    Real a, b;
    int32_t la, lb;
};
using FunctionHandler = Real (*)(Calc&, const FunctionArgs&);

// What a function of the angle family is given: the argument x as written,
// y, the argument in radians (1/x for an inverse reciprocal), the angle
// unit, and whether it is an inverse reciprocal. Its handler gives the
// inverse function's value in the angle unit, or the direct function's
// (that of COS for SEC), and reports their failures.
struct AngleArgs {
    Real x, y;
    bool degrees;
    bool reciprocal;
};
using AngleHandler = Real (*)(Calc&, const AngleArgs&);

enum class Family : uint8_t {
    kInverse,            // gives an angle: ACOS, ASINH, ...
    kInverseReciprocal,  // the same of 1/x: ACOT, ASEC, ACSC and the hyperbolic three
    kDirect,             // takes an angle: COS, SINH, ...
    kDirectReciprocal,   // 1 over the direct function: COT, SEC, CSC and the hyperbolic three
    kPlain,              // the handler computes it all
    kEnd,                // the end entry, which no name matches
};

struct FunctionRow {
    const char* name;     // upper case, as names are matched and traced
    int16_t code;         // kFirstFunction + position
    uint8_t arity;        // arguments in the parentheses
    Family family;        // how operate applies it
    FunctionHandler run;  // what computes a function outside the angle family (null in it)
    AngleHandler angle;   // what computes one of the angle family (null outside it)
};

constexpr int16_t kFirstFunction = 300;
// The angle family: kAngleBases base functions, then the same with the
// suffix 2 (the result squared) and 3 (cubed).
constexpr int kAngleBases = 24;
constexpr int kAnglePowers = 3;

// An angle function's base function (its position among the first
// kAngleBases) and the power its result is raised to (1, 2 or 3).
constexpr int angleBase(int code) { return (code - kFirstFunction) % kAngleBases; }
constexpr int anglePower(int code) { return (code - kFirstFunction) / kAngleBases + 1; }

// The handlers. The angle family's twelve compute the elementary function
// that a pair of rows shares (ACOS and ASEC both take an arc cosine).
namespace fn {
Real acos(Calc&, const AngleArgs&);
Real asin(Calc&, const AngleArgs&);
Real atan(Calc&, const AngleArgs&);
Real acosh(Calc&, const AngleArgs&);
Real asinh(Calc&, const AngleArgs&);
Real atanh(Calc&, const AngleArgs&);
Real cos(Calc&, const AngleArgs&);
Real sin(Calc&, const AngleArgs&);
Real tan(Calc&, const AngleArgs&);
Real cosh(Calc&, const AngleArgs&);
Real sinh(Calc&, const AngleArgs&);
Real tanh(Calc&, const AngleArgs&);

Real abs(Calc&, const FunctionArgs&);
Real deg(Calc&, const FunctionArgs&);
Real exp(Calc&, const FunctionArgs&);
Real exp10(Calc&, const FunctionArgs&);
Real exp2(Calc&, const FunctionArgs&);
Real trunc(Calc&, const FunctionArgs&);
Real frac(Calc&, const FunctionArgs&);
Real log(Calc&, const FunctionArgs&);
Real log10(Calc&, const FunctionArgs&);
Real log2(Calc&, const FunctionArgs&);
Real factor(Calc&, const FunctionArgs&);
Real rad(Calc&, const FunctionArgs&);
Real rand(Calc&, const FunctionArgs&);
Real round(Calc&, const FunctionArgs&);
Real sqrt(Calc&, const FunctionArgs&);
Real sign(Calc&, const FunctionArgs&);
Real gcd(Calc&, const FunctionArgs&);
Real lcm(Calc&, const FunctionArgs&);
Real comb(Calc&, const FunctionArgs&);
Real perm(Calc&, const FunctionArgs&);
Real primes(Calc&, const FunctionArgs&);
}  // namespace fn

namespace detail {

struct AngleEntry {
    const char* name;
    Family family;
    AngleHandler run;
};

struct PlainEntry {
    const char* name;
    uint8_t arity;
    FunctionHandler run;
};

constexpr Family kInv = Family::kInverse;
constexpr Family kInvRecip = Family::kInverseReciprocal;
constexpr Family kDir = Family::kDirect;
constexpr Family kDirRecip = Family::kDirectReciprocal;

// Order-dependent: a function's position in the table is its code, which
// traces print, which the operator codes after the functions follow and
// from which angleBase and anglePower read. The table is the angle
// family's base functions three times (as named here, then with the suffix
// 2, then with 3), the other functions, and the end entry. A new function
// goes at the end of kPlainEntries.
// clang-format off
constexpr AngleEntry kAngleEntries[kAngleBases] = {
    {"ACOS",  kInv,      fn::acos},  {"ASIN",  kInv,      fn::asin},  {"ATAN",  kInv,      fn::atan},
    {"ACOT",  kInvRecip, fn::atan},  {"ASEC",  kInvRecip, fn::acos},  {"ACSC",  kInvRecip, fn::asin},
    {"ACOSH", kInv,      fn::acosh}, {"ASINH", kInv,      fn::asinh}, {"ATANH", kInv,      fn::atanh},
    {"ACOTH", kInvRecip, fn::atanh}, {"ASECH", kInvRecip, fn::acosh}, {"ACSCH", kInvRecip, fn::asinh},
    {"COS",   kDir,      fn::cos},   {"SIN",   kDir,      fn::sin},   {"TAN",   kDir,      fn::tan},
    {"COT",   kDirRecip, fn::tan},   {"SEC",   kDirRecip, fn::cos},   {"CSC",   kDirRecip, fn::sin},
    {"COSH",  kDir,      fn::cosh},  {"SINH",  kDir,      fn::sinh},  {"TANH",  kDir,      fn::tanh},
    {"COTH",  kDirRecip, fn::tanh},  {"SECH",  kDirRecip, fn::cosh},  {"CSCH",  kDirRecip, fn::sinh},
};

constexpr PlainEntry kPlainEntries[] = {
    {"ABS",    1, fn::abs},
    {"DEG",    1, fn::deg},
    {"EXP",    1, fn::exp},
    {"EXP10",  1, fn::exp10},
    {"EXP2",   1, fn::exp2},
    {"INT",    1, fn::trunc},
    {"FRAC",   1, fn::frac},
    {"LOG",    1, fn::log},
    {"LOG10",  1, fn::log10},
    {"LOG2",   1, fn::log2},
    {"FACTOR", 1, fn::factor},
    {"RAD",    1, fn::rad},
    {"RAND",   1, fn::rand},
    {"ROUND",  1, fn::round},
    {"SQRT",   1, fn::sqrt},
    {"SIGN",   1, fn::sign},
    {"TRUNC",  1, fn::trunc},
    {"GCD",    2, fn::gcd},
    {"LCM",    2, fn::lcm},
    {"COMB",   2, fn::comb},
    {"PERM",   2, fn::perm},
    {"PRIMES", 2, fn::primes},
};
// clang-format on

constexpr size_t kAngleCount = size_t{kAngleBases} * kAnglePowers;
constexpr size_t kPlainCount = sizeof kPlainEntries / sizeof kPlainEntries[0];
constexpr size_t kEntryCount = kAngleCount + kPlainCount + 1;

// The angle family's names: COS, COS2, COS3 (each with room for the
// longest, ACOSH3, and its end).
constexpr size_t kAngleNameSize = 8;
inline constexpr auto kAngleNames = [] {
    std::array<std::array<char, kAngleNameSize>, kAngleCount> names{};
    for (size_t i = 0; i < kAngleCount; ++i) {
        const std::string_view base = kAngleEntries[i % kAngleBases].name;
        const size_t power = i / kAngleBases + 1;
        if (base.size() + 2 > kAngleNameSize) throw "an angle function's name is too long";
        base.copy(names[i].data(), base.size());
        if (power > 1) names[i][base.size()] = static_cast<char>('0' + power);
    }
    return names;
}();

constexpr std::array<FunctionRow, kEntryCount> numbered()
{
    std::array<FunctionRow, kEntryCount> rows{};
    for (size_t i = 0; i < kEntryCount; ++i) {
        const int16_t code = static_cast<int16_t>(kFirstFunction + static_cast<int>(i));
        if (i < kAngleCount) {
            const AngleEntry& e = kAngleEntries[i % kAngleBases];
            rows[i] = {kAngleNames[i].data(), code, 1, e.family, nullptr, e.run};
        } else if (i < kAngleCount + kPlainCount) {
            const PlainEntry& e = kPlainEntries[i - kAngleCount];
            rows[i] = {e.name, code, e.arity, Family::kPlain, e.run, nullptr};
        } else {
            rows[i] = {"???????????", code, 0, Family::kEnd, nullptr, nullptr};  // the end entry
        }
    }
    return rows;
}

}  // namespace detail

inline constexpr std::array<FunctionRow, detail::kEntryCount> kFunctions = detail::numbered();
constexpr int kFunctionTableSize = static_cast<int>(kFunctions.size());
// The code of the last function: the end entry comes after it.
constexpr int16_t kLastFunction = static_cast<int16_t>(kFirstFunction + kFunctionTableSize - 2);

// The names alone, in table order.
inline constexpr std::array<const char*, kFunctions.size()> kFunctionNames = [] {
    std::array<const char*, kFunctions.size()> names{};
    for (size_t i = 0; i < kFunctions.size(); ++i) names[i] = kFunctions[i].name;
    return names;
}();

constexpr bool isFunctionCode(int code) { return code >= kFirstFunction && code <= kLastFunction; }
constexpr const FunctionRow& functionRow(int code)
{
    return kFunctions[static_cast<size_t>(code - kFirstFunction)];
}
constexpr const char* functionName(int code) { return functionRow(code).name; }
constexpr bool isAngleFunction(int code)
{
    return isFunctionCode(code) && functionRow(code).family < Family::kPlain;
}
constexpr bool takesTwoArguments(int code) { return isFunctionCode(code) && functionRow(code).arity == 2; }

// The code of a function by its name, for the few places that name one.
constexpr int16_t functionCode(std::string_view name)
{
    for (const FunctionRow& f : kFunctions)
        if (f.family != Family::kEnd && name == f.name) return f.code;
    throw "no function of that name";  // at compile time: the build stops here
}

// What the table's users rely on.
namespace detail {

constexpr bool angleFamilyRepeatsWithSuffixes()
{
    constexpr std::string_view kSuffix[kAnglePowers] = {"", "2", "3"};
    for (size_t power = 0; power < kAnglePowers; ++power) {
        for (size_t base = 0; base < kAngleBases; ++base) {
            const FunctionRow& plain = kFunctions[base];
            const FunctionRow& f = kFunctions[power * kAngleBases + base];
            const std::string_view name = f.name;
            if (f.family >= Family::kPlain || f.family != plain.family || f.angle != plain.angle ||
                f.arity != 1)
                return false;
            if (angleBase(f.code) != static_cast<int>(base) ||
                anglePower(f.code) != static_cast<int>(power) + 1)
                return false;
            if (name.substr(0, name.size() - kSuffix[power].size()) != plain.name ||
                name.substr(name.size() - kSuffix[power].size()) != kSuffix[power])
                return false;
        }
    }
    return true;
}

constexpr bool onlyTheAngleFamilyBeforeThePlainFunctions()
{
    for (size_t i = size_t{kAngleBases} * kAnglePowers; i < kFunctions.size(); ++i)
        if (kFunctions[i].family < Family::kPlain) return false;
    return true;
}

// Names the scanner can collect and match: letters and digits, starting
// with a letter, no longer than a name may be; every function has the
// handler of its kind and no other.
constexpr bool namesAreScannable()
{
    for (size_t i = 0; i + 1 < kFunctions.size(); ++i) {
        const std::string_view name = kFunctions[i].name;
        if (name.empty() || name.size() > static_cast<size_t>(kMaxNameLength) || name[0] < 'A' ||
            name[0] > 'Z')
            return false;
        for (char ch : name)
            if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
        const FunctionRow& f = kFunctions[i];
        if (f.family == Family::kEnd) return false;
        if (f.family < Family::kPlain ? !f.angle || f.run : !f.run || f.angle) return false;
        if (kFunctions[i].arity != 1 && kFunctions[i].arity != 2) return false;
    }
    return true;
}

constexpr bool namesAreUnique()
{
    for (size_t i = 0; i < kFunctions.size(); ++i)
        for (size_t j = i + 1; j < kFunctions.size(); ++j)
            if (std::string_view(kFunctions[i].name) == kFunctions[j].name) return false;
    return true;
}

}  // namespace detail

static_assert(detail::angleFamilyRepeatsWithSuffixes(),
              "positions 0-71: 24 angle bases, then with 2, then with 3");
static_assert(detail::onlyTheAngleFamilyBeforeThePlainFunctions());
static_assert(detail::namesAreScannable());
static_assert(detail::namesAreUnique());
static_assert(kFunctions.back().family == Family::kEnd, "the end entry comes last");
static_assert(functionCode("ACOS") == kFirstFunction && functionCode("SIN") == 313 &&
                  functionCode("SIN2") == 337 && functionCode("CSCH3") == 371 && functionCode("ABS") == 372 &&
                  functionCode("PRIMES") == 393 && kLastFunction == 393,
              "function codes show in traces");
