// The switch dispatcher for statements that begin with "/".
#pragma once

#include <string>
#include <vector>

struct Calc;

int calswitch(Calc& c, char* text);
// Every switch form as the help writes them (B, D:, NB, S:E, ...), a ":"
// where a value follows: what the prompt offers to complete.
std::vector<std::string> switchForms();
