#include "shell/complete.h"

#include <algorithm>
#include <cstring>

#include "calc.h"
#include "eval/function_table.h"
#include "files/files.h"
#include "platform/ascii.h"
#include "shell/switches.h"
#include "store/state.h"

namespace {

bool startsWithNoCase(const std::string& s, const std::string& prefix)
{
    if (prefix.size() > s.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (upcase(s[i]) != upcase(prefix[i])) return false;
    return true;
}

// The candidates that begin with word, letter case ignored, each without
// its first cut characters: those stand before readline's word and stay.
void keepMatching(const std::vector<std::string>& all, const std::string& word, size_t cut,
                  std::vector<std::string>& out)
{
    for (const std::string& s : all)
        if (startsWithNoCase(s, word) && std::find(out.begin(), out.end(), s.substr(cut)) == out.end())
            out.push_back(s.substr(cut));
}

std::vector<std::string> expressionNames(Calc& c)
{
    std::vector<std::string> names;
    for (const char* f : kFunctionNames)
        if (isLetter(f[0])) names.push_back(std::string(f) + "(");
    for (Variable* v = c.store.varFirst; v; v = v->next) {
        // A macro with parameters carries its list in its name: KM(@1).
        const char* open = std::strchr(v->name, '(');
        names.push_back(open ? std::string(v->name, static_cast<size_t>(open + 1 - v->name))
                             : std::string(v->name));
    }
    return names;
}

}  // namespace

std::vector<std::string> completions(Calc& c, const char* line, int start, int end)
{
    std::vector<std::string> out;
    if (start < 0 || end < start || static_cast<size_t>(end) > std::strlen(line)) return out;
    // The statement the cursor is in begins after the last blank.
    int stmt = start;
    while (stmt > 0 && !isWhite(line[stmt - 1])) --stmt;
    std::string before(line + stmt, line + start);
    std::string word(line + start, line + end);
    // Inside a string there is nothing to complete.
    if (std::count(before.begin(), before.end(), '"') % 2 != 0) return out;

    if (line[stmt] == '/') {
        // Help topics: after "/H:" up to the cursor, split by commas. A
        // topic may hold a "/" of its own (/H:/W), so this comes first.
        size_t help = std::string::npos;
        for (size_t i = 0; i + 2 < before.size() && help == std::string::npos; ++i)
            if (before[i] == '/' && upcase(before[i + 1]) == 'H' && before[i + 2] == ':') help = i + 3;
        if (help != std::string::npos) {
            std::string topics = before.substr(help);
            if (topics.find_first_of("@\"") != std::string::npos) return out;
            size_t comma = topics.rfind(',');
            std::string typed = comma == std::string::npos ? topics : topics.substr(comma + 1);
            keepMatching(helptopics(c), typed + word, typed.size(), out);
            return out;
        }
        size_t slash = before.rfind('/');
        std::string typed = before.substr(slash + 1);
        keepMatching(switchForms(), typed + word, typed.size(), out);
        return out;
    }

    // A name begins with a letter; a word that begins with a digit is a number.
    if (!word.empty() && !isLetter(word[0])) return out;
    keepMatching(expressionNames(c), word, 0, out);
    return out;
}
