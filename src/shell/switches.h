// The switch dispatcher for statements that begin with "/".
#pragma once

struct Calc;

int calswitch(Calc& c, char* text);
