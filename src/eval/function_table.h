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

// What a handler is given. A function outside the angle family gets its
// arguments and their long conversions (a one-argument function its
// argument twice). A handler of the angle family gets the argument x as
// written in a, the argument in radians in b (1/x for an inverse
// reciprocal), 1 in la in degree mode and 1 in lb for an inverse
// reciprocal; it gives the inverse function's value in the angle unit, or
// the direct function's (that of COS for SEC), and reports their failures.
struct FunctionArgs {
    Real a, b;
    int32_t la, lb;
};
using FunctionHandler = Real (*)(Calc&, const FunctionArgs&);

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
    FunctionHandler run;  // what computes it (null for the end entry)
};

constexpr int16_t kFirstFunction = 300;
// The angle family: kAngleBases base functions, then the same with the
// suffix 2 (the result squared) and 3 (cubed).
constexpr int kAngleBases = 24;
constexpr int kAnglePowers = 3;

// The handlers. The angle family's twelve compute the elementary function
// that a pair of rows shares (ACOS and ASEC both take an arc cosine).
namespace fn {
Real acos(Calc&, const FunctionArgs&);
Real asin(Calc&, const FunctionArgs&);
Real atan(Calc&, const FunctionArgs&);
Real acosh(Calc&, const FunctionArgs&);
Real asinh(Calc&, const FunctionArgs&);
Real atanh(Calc&, const FunctionArgs&);
Real cos(Calc&, const FunctionArgs&);
Real sin(Calc&, const FunctionArgs&);
Real tan(Calc&, const FunctionArgs&);
Real cosh(Calc&, const FunctionArgs&);
Real sinh(Calc&, const FunctionArgs&);
Real tanh(Calc&, const FunctionArgs&);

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

struct FunctionEntry {
    const char* name;
    uint8_t arity;
    Family family;
    FunctionHandler run;
};

constexpr Family kInv = Family::kInverse;
constexpr Family kInvRecip = Family::kInverseReciprocal;
constexpr Family kDir = Family::kDirect;
constexpr Family kDirRecip = Family::kDirectReciprocal;
constexpr Family kPlain = Family::kPlain;

// Order-dependent: the position is the function code (traces print it), and
// trans reads an angle function's power from it. New functions go before
// the end entry.
// clang-format off
constexpr FunctionEntry kEntries[] = {
    {"ACOS",   1, kInv,      fn::acos},  {"ASIN",   1, kInv,      fn::asin},  {"ATAN",   1, kInv,      fn::atan},
    {"ACOT",   1, kInvRecip, fn::atan},  {"ASEC",   1, kInvRecip, fn::acos},  {"ACSC",   1, kInvRecip, fn::asin},
    {"ACOSH",  1, kInv,      fn::acosh}, {"ASINH",  1, kInv,      fn::asinh}, {"ATANH",  1, kInv,      fn::atanh},
    {"ACOTH",  1, kInvRecip, fn::atanh}, {"ASECH",  1, kInvRecip, fn::acosh}, {"ACSCH",  1, kInvRecip, fn::asinh},
    {"COS",    1, kDir,      fn::cos},   {"SIN",    1, kDir,      fn::sin},   {"TAN",    1, kDir,      fn::tan},
    {"COT",    1, kDirRecip, fn::tan},   {"SEC",    1, kDirRecip, fn::cos},   {"CSC",    1, kDirRecip, fn::sin},
    {"COSH",   1, kDir,      fn::cosh},  {"SINH",   1, kDir,      fn::sinh},  {"TANH",   1, kDir,      fn::tanh},
    {"COTH",   1, kDirRecip, fn::tanh},  {"SECH",   1, kDirRecip, fn::cosh},  {"CSCH",   1, kDirRecip, fn::sinh},

    {"ACOS2",  1, kInv,      fn::acos},  {"ASIN2",  1, kInv,      fn::asin},  {"ATAN2",  1, kInv,      fn::atan},
    {"ACOT2",  1, kInvRecip, fn::atan},  {"ASEC2",  1, kInvRecip, fn::acos},  {"ACSC2",  1, kInvRecip, fn::asin},
    {"ACOSH2", 1, kInv,      fn::acosh}, {"ASINH2", 1, kInv,      fn::asinh}, {"ATANH2", 1, kInv,      fn::atanh},
    {"ACOTH2", 1, kInvRecip, fn::atanh}, {"ASECH2", 1, kInvRecip, fn::acosh}, {"ACSCH2", 1, kInvRecip, fn::asinh},
    {"COS2",   1, kDir,      fn::cos},   {"SIN2",   1, kDir,      fn::sin},   {"TAN2",   1, kDir,      fn::tan},
    {"COT2",   1, kDirRecip, fn::tan},   {"SEC2",   1, kDirRecip, fn::cos},   {"CSC2",   1, kDirRecip, fn::sin},
    {"COSH2",  1, kDir,      fn::cosh},  {"SINH2",  1, kDir,      fn::sinh},  {"TANH2",  1, kDir,      fn::tanh},
    {"COTH2",  1, kDirRecip, fn::tanh},  {"SECH2",  1, kDirRecip, fn::cosh},  {"CSCH2",  1, kDirRecip, fn::sinh},

    {"ACOS3",  1, kInv,      fn::acos},  {"ASIN3",  1, kInv,      fn::asin},  {"ATAN3",  1, kInv,      fn::atan},
    {"ACOT3",  1, kInvRecip, fn::atan},  {"ASEC3",  1, kInvRecip, fn::acos},  {"ACSC3",  1, kInvRecip, fn::asin},
    {"ACOSH3", 1, kInv,      fn::acosh}, {"ASINH3", 1, kInv,      fn::asinh}, {"ATANH3", 1, kInv,      fn::atanh},
    {"ACOTH3", 1, kInvRecip, fn::atanh}, {"ASECH3", 1, kInvRecip, fn::acosh}, {"ACSCH3", 1, kInvRecip, fn::asinh},
    {"COS3",   1, kDir,      fn::cos},   {"SIN3",   1, kDir,      fn::sin},   {"TAN3",   1, kDir,      fn::tan},
    {"COT3",   1, kDirRecip, fn::tan},   {"SEC3",   1, kDirRecip, fn::cos},   {"CSC3",   1, kDirRecip, fn::sin},
    {"COSH3",  1, kDir,      fn::cosh},  {"SINH3",  1, kDir,      fn::sinh},  {"TANH3",  1, kDir,      fn::tanh},
    {"COTH3",  1, kDirRecip, fn::tanh},  {"SECH3",  1, kDirRecip, fn::cosh},  {"CSCH3",  1, kDirRecip, fn::sinh},

    {"ABS",    1, kPlain,    fn::abs},
    {"DEG",    1, kPlain,    fn::deg},
    {"EXP",    1, kPlain,    fn::exp},
    {"EXP10",  1, kPlain,    fn::exp10},
    {"EXP2",   1, kPlain,    fn::exp2},
    {"INT",    1, kPlain,    fn::trunc},
    {"FRAC",   1, kPlain,    fn::frac},
    {"LOG",    1, kPlain,    fn::log},
    {"LOG10",  1, kPlain,    fn::log10},
    {"LOG2",   1, kPlain,    fn::log2},
    {"FACTOR", 1, kPlain,    fn::factor},
    {"RAD",    1, kPlain,    fn::rad},
    {"RAND",   1, kPlain,    fn::rand},
    {"ROUND",  1, kPlain,    fn::round},
    {"SQRT",   1, kPlain,    fn::sqrt},
    {"SIGN",   1, kPlain,    fn::sign},
    {"TRUNC",  1, kPlain,    fn::trunc},
    {"GCD",    2, kPlain,    fn::gcd},
    {"LCM",    2, kPlain,    fn::lcm},
    {"COMB",   2, kPlain,    fn::comb},
    {"PERM",   2, kPlain,    fn::perm},
    {"PRIMES", 2, kPlain,    fn::primes},

    {"???????????", 0, Family::kEnd, nullptr},
};
// clang-format on

constexpr size_t kEntryCount = sizeof kEntries / sizeof kEntries[0];

constexpr std::array<FunctionRow, kEntryCount> numbered()
{
    std::array<FunctionRow, kEntryCount> rows{};
    for (size_t i = 0; i < kEntryCount; ++i) {
        const FunctionEntry& e = kEntries[i];
        rows[i] = {e.name, static_cast<int16_t>(kFirstFunction + static_cast<int>(i)), e.arity, e.family,
                   e.run};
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
            if (f.family >= Family::kPlain || f.family != plain.family || f.run != plain.run || f.arity != 1)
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
// with a letter, no longer than a name may be; every function has a handler.
constexpr bool namesAreScannable()
{
    for (size_t i = 0; i + 1 < kFunctions.size(); ++i) {
        const std::string_view name = kFunctions[i].name;
        if (name.empty() || name.size() > static_cast<size_t>(kMaxNameLength) || name[0] < 'A' ||
            name[0] > 'Z')
            return false;
        for (char ch : name)
            if (!((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))) return false;
        if (kFunctions[i].family == Family::kEnd || !kFunctions[i].run) return false;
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
                  functionCode("ABS") == 372,
              "function codes show in traces");
