// The number labels of CHART: five characters at most, large values with K, M or G.
#include <gtest/gtest.h>

#include "library/chart_label.h"

namespace {

struct LabelCase {
    double value;
    const char* label;
};

TEST(ChartLabel, ScalesAndCuts) {
    const LabelCase cases[] = {
        {12, "12"},           {3.14159, "3.141"},   {-0.5, "-0.5"},      {9999.5, "9999."},
        {31000, "31K"},       {123456.789, "123K"}, {-12345, "-12K"},    {4500, "4500"},
        {12000000, "12M"},    {10800000, "10.8M"},  {9999999, "9999K"},  {1.5e10, "15G"},
        {-2.25e11, "-225G"},  {1e10, "10G"},
    };
    for (const LabelCase& c : cases) EXPECT_EQ(chart_label(c.value), c.label) << c.value;
}

}  // namespace
