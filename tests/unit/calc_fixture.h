// A fresh calculator for each test: its output collected in `out`, the store
// holding its built-ins.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "calc.h"

class CalcTest : public ::testing::Test {
protected:
    Calc c;
    std::string out;

    void SetUp() override
    {
        c.out.toString(&out);
        initdatalist(c);
    }
};
