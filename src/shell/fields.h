// The field scanner: where one command ends and where its parts begin.
#pragma once

struct Calc;

struct FieldSet {
    char* nameStart = nullptr;   // name of an assignment
    char* paramOpen = nullptr;   // "(" of the list after the leading name
    char* assignSign = nullptr;  // the "=" of an assignment
    char* valueStart = nullptr;  // start of the value or expression
    char* firstComma = nullptr;  // first "," at the first level of the list
    char* argClose = nullptr;    // ")" closing the list
};

char* findccp(Calc& c, char* text, FieldSet& f);
