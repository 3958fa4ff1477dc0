// Corrections to the C library's arithmetic for the qiro87 program, where
// its result can differ from the correctly rounded one that the software
// arithmetic of qiro gives.
#include "platform/real.h"

#if !QIRO_SOFT

#include <cstdint>

namespace {

// A whole number of up to 8192 bits, least significant limb first.
constexpr int kLimbs = 129;
constexpr long kMaxWholeExponent = 4096;

struct Big {
    uint64_t d[kLimbs];
    int n = 0;  // limbs in use; the top one is not 0
};

// p *= m; false when the product would outgrow the limbs.
bool multiply(Big& p, uint64_t m)
{
    unsigned __int128 carry = 0;
    for (int i = 0; i < p.n; ++i) {
        const unsigned __int128 t = static_cast<unsigned __int128>(p.d[i]) * m + carry;
        p.d[i] = static_cast<uint64_t>(t);
        carry = t >> 64;
    }
    if (carry) {
        if (p.n == kLimbs) return false;
        p.d[p.n++] = static_cast<uint64_t>(carry);
    }
    return true;
}

long bitLength(const Big& p) { return (p.n - 1) * 64L + (64 - __builtin_clzll(p.d[p.n - 1])); }

bool bitAt(const Big& p, long i) { return i >= 0 && i < p.n * 64L && ((p.d[i / 64] >> (i % 64)) & 1); }

bool anyBitBelow(const Big& p, long i)
{
    for (long w = 0; w < i / 64 && w < p.n; ++w)
        if (p.d[w]) return true;
    return i / 64 < p.n && (i % 64) && (p.d[i / 64] & ((uint64_t{1} << (i % 64)) - 1));
}

// The count bits (at most 64) of p from bit lo upwards.
uint64_t bitsFrom(const Big& p, long lo, long count)
{
    uint64_t r = 0;
    for (long i = count - 1; i >= 0; --i) r = (r << 1) | (bitAt(p, lo + i) ? 1 : 0);
    return r;
}

bool lessThan(const Big& a, const Big& b)
{
    if (a.n != b.n) return a.n < b.n;
    for (int i = a.n - 1; i >= 0; --i)
        if (a.d[i] != b.d[i]) return a.d[i] < b.d[i];
    return false;
}

void subtract(Big& a, const Big& b)  // a -= b, with a >= b
{
    uint64_t borrow = 0;
    for (int i = 0; i < a.n; ++i) {
        const uint64_t bi = i < b.n ? b.d[i] : 0;
        const uint64_t t = a.d[i] - bi - borrow;
        borrow = (a.d[i] < bi || (a.d[i] == bi && borrow)) ? 1 : 0;
        a.d[i] = t;
    }
    while (a.n > 0 && a.d[a.n - 1] == 0) --a.n;
}

void doubleIt(Big& a)  // a *= 2; the caller leaves room for the carry
{
    uint64_t carry = 0;
    for (int i = 0; i < a.n; ++i) {
        const uint64_t top = a.d[i] >> 63;
        a.d[i] = (a.d[i] << 1) | carry;
        carry = top;
    }
    if (carry) a.d[a.n++] = carry;
}

// The double nearest to (p + a little more, when sticky) * 2^scale, ties to
// even, with subnormal results and overflow to infinity as IEEE has them.
double roundScaled(const Big& p, long scale, bool sticky)
{
    const long length = bitLength(p);
    long keep = length + scale + 1074;  // the bits at or above 2^-1074
    if (keep > 53) keep = 53;
    const long drop = length - keep;
    if (drop <= 0) return std::ldexp(static_cast<double>(p.d[0]), static_cast<int>(scale));
    uint64_t q = keep > 0 ? bitsFrom(p, drop, keep) : 0;
    if (bitAt(p, drop - 1) && (sticky || anyBitBelow(p, drop - 1) || (q & 1))) ++q;
    long exponent = scale + drop;
    if (exponent > 2048) exponent = 2048;
    return std::ldexp(static_cast<double>(q), static_cast<int>(exponent));
}

// x^k for a whole k other than 0 from the exact value of |x|^|k|; false when
// that value has too many bits.
bool wholePower(double x, long k, double& result)
{
    // |x| = m * 2^e with m odd.
    int e = 0;
    const double f = std::frexp(std::fabs(x), &e);
    uint64_t m = static_cast<uint64_t>(std::ldexp(f, 53));
    e -= 53;
    while ((m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    const long n = k < 0 ? -k : k;
    Big p;
    p.d[0] = 1;
    p.n = 1;
    for (long i = 0; i < n; ++i)
        if (!multiply(p, m)) return false;
    double r;
    if (k > 0) {
        r = roundScaled(p, e * n, false);
    } else {
        // 2^-(e*n) / p: the quotient to 56 bits and whether a remainder is left.
        const long length = bitLength(p);
        if (length >= (kLimbs - 1) * 64) return false;
        Big rem;
        rem.n = static_cast<int>(length / 64 + 1);
        for (int i = 0; i < rem.n; ++i) rem.d[i] = 0;
        rem.d[length / 64] = uint64_t{1} << (length % 64);
        subtract(rem, p);  // 2^length > p, so the first quotient bit is 1
        uint64_t q = 1;
        for (int i = 0; i < 55; ++i) {
            doubleIt(rem);
            q <<= 1;
            if (!lessThan(rem, p)) {
                subtract(rem, p);
                q |= 1;
            }
        }
        Big quotient;
        quotient.d[0] = q;
        quotient.n = 1;
        r = roundScaled(quotient, -e * n - length - 55, rem.n != 0);
    }
    result = (x < 0 && (n & 1)) ? -r : r;
    return true;
}

}  // namespace

namespace hwfp {

double pow(double x, double y)
{
    if (x != 0 && std::isfinite(x) && y != 0 && std::fabs(y) <= kMaxWholeExponent && y == std::trunc(y)) {
        // Far beyond the double range the library's infinity or 0 is exact.
        const double magnitude = y * std::log2(std::fabs(x));
        double r;
        if (magnitude < 1100 && magnitude > -1200 && wholePower(x, static_cast<long>(y), r)) return r;
    }
    // Extended precision, rounded once, as for the other functions.
    return static_cast<double>(std::pow(static_cast<long double>(x), static_cast<long double>(y)));
}

}  // namespace hwfp

#endif
