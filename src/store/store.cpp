/*
 * Keeps the calculator's named entries in a doubly linked list in creation order, packs their
 * names and texts into one buffer in that same order, and finds them through hash chains. addata
 * removes a matching entry and appends the new one at varTop. deldata closes the gap it leaves, so
 * the name and text pointers of later entries move while their Variable nodes stay where they are.
 * List order and buffer order must agree, because deldata adjusts just the entries behind the
 * deleted one.
 */
#include "store/store.h"

#include <cstring>
#include <new>

#include "calc.h"
#include "platform/ascii.h"
#include "platform/real.h"
#include "report/messages.h"
#include "store/state.h"

const char kNumericText[] = "NULL";

namespace {

// Counts both terminating zeros, but no text for a numeric entry, whose shared kNumericText lies
// outside the buffer. CalExit with its text '/S:Q' takes 8 + 7 = 15 bytes.
size_t bytesOf(const Variable* v)
{
    size_t n = std::strlen(v->name) + 1;
    if (v->text != kNumericText) n += std::strlen(v->text) + 1;
    return n;
}

// Walks both names to the first difference, then requires each to stand at its end or at "(". So
// anylog matches AnyLog(@1,@2), but Any does not, since the stored name still has "L" there.
bool namesMatch(const char* q, const char* n)
{
    while (*q && isAlnum(*q) && *n) {
        if (upcase(*q) != upcase(*n)) break;
        ++q;
        ++n;
    }
    return (*q == '\0' || *q == '(') && (*n == '\0' || *n == '(');
}

// The bucket of a name: a hash of its letters and digits before "(" or the
// end, case folded, which is all that a match compares. False for a name
// that matches nothing (another character comes first).
bool bucketOf(const char* name, size_t& bucket)
{
    uint32_t h = 0;
    for (; *name && *name != '('; ++name) {
        if (!isAlnum(*name)) return false;
        h = h * 131u + static_cast<unsigned char>(upcase(*name));
    }
    bucket = ((h * 2654435761u) >> 16) % Store::kBuckets;
    return true;
}

}  // namespace

Store::~Store()
{
    Variable* v = varFirst;
    while (v) {
        Variable* next = v->next;
        delete v;
        v = next;
    }
}

void initdatalist(Calc& c)
{
    tracef(c, 4, " initdatalist()");
    Store& s = c.store;
    while (s.varFirst) {
        Variable* next = s.varFirst->next;
        delete s.varFirst;
        s.varFirst = next;
    }
    s.varLast = nullptr;
    s.varTop = 0;
    // The chains still point at the freed entries, and the first addata below already looks its
    // name up in them.
    for (Variable*& b : s.bucket) b = nullptr;
    // Pi has to be added first, because deldata protects whichever entry heads the list.
    addata(c, "Pi", kNumericText, 3.141592653589793);
    addata(c, "AnyLog(@1,@2)", "'log(@1)/log(@2)'", 0);
    addata(c, "CalExit", "'/S:Q'", 0);
    addata(c, "CalPrompt", "Qiro>", 0);
    addata(c, "CalVer", "QIRO V4.0 beta  Buffer=4kb  ", 0);
    addata(c, "CalEPrefix", kNumericText, 0);
    addata(c, "CalESuffix", kNumericText, 0);
    addata(c, "CalOPrefix", kNumericText, 0);
    addata(c, "CalOSuffix", kNumericText, 0);
}

// The first entry in creation order that matches the name: a chain holds
// its entries in that order.
Variable* findVariable(Store& s, const char* name)
{
    size_t b = 0;
    if (!bucketOf(name, b)) return nullptr;
    for (Variable* v = s.bucket[b]; v; v = v->sameKey)
        if (namesMatch(name, v->name)) return v;
    return nullptr;
}

Variable* getdata(Calc& c, const char* name)
{
    tracef(c, 4, " getdata(%s=", name);
    if (Variable* v = findVariable(c.store, name)) {
        tracef(c, 4, "%g=%s)", toD(v->value), v->text);
        return v;
    }
    tracef(c, 4, "Not Found)");
    return nullptr;
}

Variable* addata(Calc& c, const char* name, const char* text, Real value)
{
    tracef(c, 4, " addata(%s,%s,%g)", name, text, toD(value));
    Store& s = c.store;
    // Deleting first lets the old entry's bytes count as free space below. It also shifts the
    // buffer, so name and text must not point into it when an entry is replaced.
    if (Variable* old = getdata(c, name)) deldata(c, old);
    size_t need = std::strlen(name) + 1;
    if (text != kNumericText) need += std::strlen(text) + 1;
    // varTop never exceeds the buffer size, so the subtraction cannot wrap. At varTop 4090, 6
    // bytes still fit and 7 do not.
    if (need > kVarBufferSize - s.varTop) {
        calerror(c, msg::kStoreFull);
        return nullptr;
    }
    Variable* v = new (std::nothrow) Variable();
    if (!v) {
        calerror(c, msg::kNoMemory);
        return nullptr;
    }
    v->prev = s.varLast;
    if (s.varLast)
        s.varLast->next = v;
    else
        s.varFirst = v;
    s.varLast = v;
    size_t n = std::strlen(name) + 1;
    v->name = s.varBuffer + s.varTop;
    std::memcpy(v->name, name, n);
    s.varTop += n;
    if (text == kNumericText) {
        v->text = kNumericText;
    } else {
        size_t m = std::strlen(text) + 1;
        std::memcpy(s.varBuffer + s.varTop, text, m);
        v->text = s.varBuffer + s.varTop;
        s.varTop += m;
    }
    v->value = value;
    // A name that no look-up can match stays out of the chains.
    size_t b = 0;
    if (bucketOf(v->name, b)) {
        Variable** at = &s.bucket[b];
        while (*at) at = &(*at)->sameKey;
        *at = v;
    }
    // macro() compares this count to learn whether its Variable pointer must be looked up again
    // after a run.
    ++s.generation;
    return v;
}

void deldata(Calc& c, Variable* v)
{
    tracef(c, 4, " deldata(%s) ", v->name);
    Store& s = c.store;
    if (v == s.varFirst) {
        calerror(c, msg::kPermanentPi);
        return;
    }
    if (v->prev) v->prev->next = v->next;
    if (v->next) v->next->prev = v->prev;
    if (v == s.varLast) s.varLast = v->prev;
    size_t b = 0;
    // Unchaining needs the name to find the bucket, so it comes before the memmove that overwrites
    // it.
    if (bucketOf(v->name, b)) {
        Variable** at = &s.bucket[b];
        while (*at && *at != v) at = &(*at)->sameKey;
        if (*at) *at = v->sameKey;
    }
    size_t count = bytesOf(v);
    char* from = v->name + count;
    // Source and target may overlap, which memcpy does not allow.
    std::memmove(v->name, from, static_cast<size_t>(s.varBuffer + s.varTop - from));
    // With the built-ins just loaded, deleting CalExit removes 15 bytes at offset 35, and
    // CalPrompt's name moves from offset 50 to 35.
    for (Variable* w = v->next; w; w = w->next) {
        w->name -= count;
        if (w->text != kNumericText) w->text -= count;
    }
    s.varTop -= count;
    ++s.generation;
    delete v;
}

int16_t positionIgnoringCase(Calc& c, const char* s, const char* t)
{
    tracef(c, 4, "\nstrcis(\"%s\",\"%s\")=", s, t);
    size_t i = 0, j = 0;
    while (s[i] && t[j]) {
        if (upcase(s[i]) == upcase(t[j])) {
            ++j;
        } else {
            // Goes back to where this attempt began; the ++i below then starts one character
            // later. For "aab" and "ab" the second attempt matches and ends with i = 3 and j = 2,
            // giving position 2.
            i -= j;
            j = 0;
        }
        ++i;
    }
    int16_t r = 0;
    if (j > 0 && t[j] == '\0') r = static_cast<int16_t>(i - j + 1);
    tracef(c, 4, "%d  ", r);
    return r;
}
